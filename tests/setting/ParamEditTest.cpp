// Editing in the parameter window: typed and chosen values with their checks,
// the write-back into the data model, reset, find, save and close.

#include "ParamWindowFixture.h"
#include "WindowDriver.h"

#include "platform/grid/FlexGrid.h"
#include "setting/mMOD.h"

#include <QComboBox>
#include <QDialog>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>

using namespace testsupport;
using QelmSet::fParam;
using namespace settingtest;

class ParamEditTest : public ParamWindowFixture {
protected:
    // Clicks the row's value and opens its editor, as F2 does.
    void startEdit(fParam& w, const char* name)
    {
        // Scrolled into view first: a long list shows only some of its rows.
        w.grid().ShowCell(rowOf(w, name), fParam::colUser);
        const QRect cell = w.grid().cellRect(rowOf(w, name), fParam::colUser);
        QTest::mouseClick(w.grid().viewport(), Qt::LeftButton, {}, cell.center());
        QTest::keyClick(&w.grid(), Qt::Key_F2);
    }

    // Opens the row's editor, types keys (each one as the keyboard sends it)
    // and presses Enter; the messages shown in between are answered OK.
    void typeValue(fParam& w, const char* name, const QString& keys, int messages = 0)
    {
        startEdit(w, name);
        auto* line = qobject_cast<QLineEdit*>(w.grid().editor());
        ASSERT_NE(line, nullptr);
        line->clear();
        QTest::keyClicks(line, keys);
        for (int i = 0; i < messages; ++i)
            scriptedUi().answerMessageBox(platform::vbOK);
        QTest::keyClick(line, Qt::Key_Return);
    }

    QStringList messages() { return testsupport::scriptedUi().takeMessageTexts(); }

    static QPushButton& button(fParam& w, int index)
    {
        return *w.findChild<QPushButton*>(QStringLiteral("BTN%1").arg(index));
    }
};

TEST_F(ParamEditTest, TypedValuesAreCheckedAgainstTheRange)
{
    const QString outOfRange = QStringLiteral("Input value is out of range.");
    const QString noValue = QStringLiteral("Input value!");
    fParam* w = open(itemTiming); // M06: Min 0, Max 255
    ASSERT_NE(w, nullptr);
    const struct {
        const char* keys;
        const char* pasted; // put into the editor as a paste does, past the key filter
        QStringList shown;
        const char* stored; // nullptr: refused, the editor stays open
    } cases[] = {
        {"0", nullptr, {}, "0"},
        {"255", nullptr, {}, "255"},
        {"256", nullptr, {outOfRange}, nullptr},
        {"", nullptr, {noValue}, nullptr},
        {"-.a", nullptr, {noValue}, nullptr}, // no key of these reaches the editor
        {"1-2.a3", nullptr, {}, "123"},
        {"", "12a", {noValue}, nullptr},
        {"", "99999999999999999999", {outOfRange}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.keys) + "|" + (c.pasted ? c.pasted : ""));
        startEdit(*w, "M06");
        auto* line = qobject_cast<QLineEdit*>(w->grid().editor());
        ASSERT_NE(line, nullptr);
        line->clear();
        QTest::keyClicks(line, QLatin1String(c.keys));
        if (c.pasted)
            line->setText(QLatin1String(c.pasted));
        for (qsizetype i = 0; i < c.shown.size(); ++i)
            scriptedUi().answerMessageBox(platform::vbOK);
        QTest::keyClick(line, Qt::Key_Return);
        EXPECT_EQ(messages(), c.shown);
        EXPECT_EQ(w->grid().isEditing(), c.stored == nullptr);
        if (c.stored) {
            EXPECT_EQ(text(*w, "M06", fParam::colUser), QLatin1String(c.stored));
        }
        w->grid().cancelEdit();
    }

    // An empty value where the minimum is above 0 is out of range as well.
    typeValue(*w, "M03", QString(), 1); // Min 0: one message
    EXPECT_EQ(messages(), QStringList{noValue});
    w->grid().cancelEdit();
    fParam* p = open(itemPresser);
    typeValue(*p, "P02", QString(), 2); // Min 10
    EXPECT_EQ(messages(), (QStringList{noValue, outOfRange}));
    p->grid().cancelEdit();
}

TEST_F(ParamEditTest, WithoutANumericMinimumAnyValueItsWordHoldsPasses)
{
    digital("SPEED", "S07").setMin(QStringLiteral("-"));
    fParam* w = open(itemSpeed);
    ASSERT_NE(w, nullptr);
    typeValue(*w, "S07", QStringLiteral("65535"));
    EXPECT_FALSE(w->grid().isEditing());
    typeValue(*w, "S07", QStringLiteral("65536"), 1);
    EXPECT_TRUE(w->grid().isEditing());
    EXPECT_EQ(messages().back(), QStringLiteral("Input value is out of range."));
    w->grid().cancelEdit();
    EXPECT_TRUE(w->Update_Variable());
    EXPECT_EQ(digital("SPEED", "S07").UserValue(), 65535);
}

// M03 is shown doubled and stored in a byte: its range shows 0-1000, but only
// what the byte holds, twice, can be saved.
TEST_F(ParamEditTest, AValueItsPlaceInTheTableCannotHoldIsOutOfRange)
{
    fParam* w = open(itemTiming);
    ASSERT_NE(w, nullptr);
    typeValue(*w, "M03", QStringLiteral("596"), 1);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Input value is out of range.")});
    EXPECT_TRUE(w->grid().isEditing());
    w->grid().cancelEdit();
    typeValue(*w, "M03", QStringLiteral("511"));
    EXPECT_EQ(text(*w, "M03", fParam::colUser), QStringLiteral("510"));

    saveAndReadAgain();
    w = open(itemTiming);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(text(*w, "M03", fParam::colUser), QStringLiteral("510"));
}

TEST_F(ParamEditTest, ACommittedValueShowsWhatTheSaveStores)
{
    const struct {
        const char* name;
        const char* typed;
        const char* shown;
    } cases[] = {
        {"M03", "101", "100"},     // doubled: half of it is stored
        {"M04", "19999", "19998"}, // in a word
        {"M06", "007", "7"},
    };
    fParam* w = open(itemTiming);
    ASSERT_NE(w, nullptr);
    for (const auto& c : cases) {
        typeValue(*w, c.name, QLatin1String(c.typed));
        EXPECT_EQ(text(*w, c.name, fParam::colUser), QLatin1String(c.shown)) << c.name;
    }
    saveAndReadAgain();
    w = open(itemTiming);
    ASSERT_NE(w, nullptr);
    for (const auto& c : cases)
        EXPECT_EQ(text(*w, c.name, fParam::colUser), QLatin1String(c.shown)) << c.name;
}

TEST_F(ParamEditTest, ShownDoubledValuesAreWrittenBackHalved)
{
    fParam* w = open(itemTrim);
    ASSERT_NE(w, nullptr);
    typeValue(*w, "T02", QStringLiteral("15"));
    typeValue(*w, "T04", QStringLiteral("14"));
    EXPECT_EQ(text(*w, "T04", fParam::colDif), QStringLiteral("DIF"));
    EXPECT_TRUE(w->IsChanged());
    EXPECT_TRUE(button(*w, 1).isEnabled());
    EXPECT_TRUE(w->Update_Variable());
    EXPECT_EQ(digital("TRIM", "T02").UserValue(), 7);
    EXPECT_EQ(digital("TRIM", "T04").UserValue(), 7);
    EXPECT_EQ(digital("TRIM", "T03").UserValue(), 160); // not edited
}

TEST_F(ParamEditTest, AChoiceIsPickedFromTheListAndStoredAsItsValue)
{
    fParam* w = open(itemTrim);
    ASSERT_NE(w, nullptr);
    startEdit(*w, "T01");
    auto* list = qobject_cast<QComboBox*>(w->grid().editor());
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->isEditable());
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->itemText(0), QStringLiteral("OFF"));
    EXPECT_EQ(list->currentText(), QStringLiteral("TRIM"));
    w->grid().setEditText(QStringLiteral("TRIM+WIPE"));
    EXPECT_TRUE(w->grid().commitEdit());
    EXPECT_EQ(text(*w, "T01", fParam::colDif), QString()); // now as the factory value
    // A number row right after gets a plain text box again.
    startEdit(*w, "T02");
    EXPECT_NE(qobject_cast<QLineEdit*>(w->grid().editor()), nullptr);
    w->grid().cancelEdit();
    EXPECT_TRUE(w->Update_Variable());
    EXPECT_EQ(digital("TRIM", "T01").UserValue(), 2);
}

TEST_F(ParamEditTest, EditingBackToTheOldTextChangesNothing)
{
    fParam* w = open(itemSpeed);
    ASSERT_NE(w, nullptr);
    typeValue(*w, "S04", QStringLiteral("3"));
    EXPECT_FALSE(w->IsChanged());
    EXPECT_FALSE(button(*w, 1).isEnabled());
}

TEST_F(ParamEditTest, TwoWindowsOnOneParameterKeepEachOthersEdits)
{
    fParam* speed = open(itemSpeed);
    fParam* all = open(itemAll, "4829");
    ASSERT_NE(speed, nullptr);
    ASSERT_NE(all, nullptr);
    typeValue(*speed, "S04", QStringLiteral("5")); // "all" still shows 3
    typeValue(*all, "S03", QStringLiteral("600"));
    for (fParam* first : {all, speed}) {
        EXPECT_TRUE(first->Update_Variable());
        EXPECT_TRUE((first == all ? speed : all)->Update_Variable());
    }
    EXPECT_EQ(digital("SPEED", "S04").UserValue(), 5);
    EXPECT_EQ(digital("SPEED", "S03").UserValue(), 600);

    // A written edit is not written again over a later one made elsewhere.
    digital("SPEED", "S03").setUserValue(700);
    EXPECT_TRUE(all->Update_Variable());
    EXPECT_EQ(digital("SPEED", "S03").UserValue(), 700);
}

// Whichever window made it, and in whatever order the windows opened, the
// latest edit of a parameter is what every open window shows, a window opened
// later too, and what the save writes. A reset is an edit of the values it
// changes.
TEST_F(ParamEditTest, TheLatestEditOfAParameterIsShownByEveryWindowAndSaved)
{
    fParam* timing = open(itemTiming);
    ASSERT_NE(timing, nullptr);
    const QString factoryM03 = text(*timing, "M03", fParam::colStd);
    ASSERT_NE(factoryM03, QStringLiteral("200"));
    scriptedUi().answerMessageBox(platform::vbYes);
    button(*timing, 3).click(); // reset
    typeValue(*timing, "M06", QStringLiteral("5"));

    // Opened after the edits: it shows them.
    fParam* all = open(itemAll, "4829");
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(text(*all, "M03", fParam::colUser), factoryM03);
    EXPECT_EQ(text(*all, "M06", fParam::colUser), QStringLiteral("5"));
    typeValue(*all, "M03", QStringLiteral("200"));
    typeValue(*all, "M06", QStringLiteral("7"));
    for (fParam* w : {all, timing}) {
        EXPECT_EQ(text(*w, "M03", fParam::colUser), QStringLiteral("200")) << w->Tag().toStdString();
        EXPECT_EQ(text(*w, "M06", fParam::colUser), QStringLiteral("7")) << w->Tag().toStdString();
    }

    saveAndReadAgain();
    timing = open(itemTiming);
    ASSERT_NE(timing, nullptr);
    EXPECT_EQ(text(*timing, "M03", fParam::colUser), QStringLiteral("200"));
    EXPECT_EQ(text(*timing, "M06", fParam::colUser), QStringLiteral("7"));
}

TEST_F(ParamEditTest, ResetShowsTheFactoryValuesEvenInGreyRows)
{
    digital("SPEED", "S03").setAllowEdit(false);
    digital("SPEED", "S03").setUserValue(450);
    fParam* w = open(itemSpeed);
    ASSERT_NE(w, nullptr);
    scriptedUi().answerMessageBox(platform::vbNo);
    button(*w, 3).click();
    EXPECT_EQ(text(*w, "S03", fParam::colUser), QStringLiteral("450"));
    EXPECT_FALSE(w->IsChanged());
    EXPECT_EQ(scriptedUi().callsOf(UiCall::MessageBox).back().text,
              QStringLiteral("Are you sure to reset all value on this window ?"));

    scriptedUi().answerMessageBox(platform::vbYes);
    button(*w, 3).click();
    for (const char* name : {"S01", "S03", "S04", "S05"}) {
        EXPECT_EQ(text(*w, name, fParam::colUser), text(*w, name, fParam::colStd)) << name;
        EXPECT_EQ(text(*w, name, fParam::colDif), QString()) << name;
    }
    EXPECT_TRUE(w->IsChanged());
    EXPECT_EQ(digital("SPEED", "S01").UserValue(), 3200); // the model follows at the write-back
    EXPECT_TRUE(w->Update_Variable());
    for (const char* name : {"S01", "S03", "S04", "S05"})
        EXPECT_EQ(digital("SPEED", name).UserValue(), digital("SPEED", name).StdValue()) << name;
}

// What a window shows of each of its rows: the user value and the difference mark.
static std::vector<std::pair<QString, QString>> shownValues(fParam& w)
{
    std::vector<std::pair<QString, QString>> shown;
    const platform::grid::GridData& g = w.grid().data();
    for (int32_t row = g.FixedRows(); row < g.Rows(); ++row)
        shown.emplace_back(g.TextMatrix(row, fParam::colUser), g.TextMatrix(row, fParam::colDif));
    return shown;
}

// A reset of every parameter is one edit of many rows: each other window,
// whether it shows a few of them, only those that differ or was opened after
// the reset, shows every reset value with its difference mark and holds it
// as a change; closing the resetting window unsaved gives every row of every
// window its earlier value and mark back.
TEST_F(ParamEditTest, AResetOfManyRowsReachesEveryRowOfEveryOtherWindow)
{
    fParam* trim = open(itemTrim);
    ASSERT_NE(trim, nullptr);
    const auto trimBefore = shownValues(*trim);
    button(*trim, 5).click();
    fParam* speed = open(itemSpeed);
    fParam* differences = open(itemDif);
    fParam* all = open(itemAll, "4829");
    ASSERT_NE(speed, nullptr);
    ASSERT_NE(differences, nullptr);
    ASSERT_NE(all, nullptr);
    const auto speedBefore = shownValues(*speed);
    const auto differencesBefore = shownValues(*differences);
    ASSERT_GT(differencesBefore.size(), 2u) << "a reset of several rows";

    scriptedUi().answerMessageBox(platform::vbYes);
    button(*all, 3).click();
    trim = open(itemTrim);
    ASSERT_NE(trim, nullptr);
    for (fParam* w : {speed, differences, trim}) {
        const platform::grid::GridData& g = w->grid().data();
        for (int32_t row = g.FixedRows(); row < g.Rows(); ++row) {
            const QString name = g.TextMatrix(row, fParam::colDigital);
            EXPECT_EQ(g.TextMatrix(row, fParam::colUser), g.TextMatrix(row, fParam::colStd))
                << w->Tag().toStdString() << " " << name.toStdString();
            EXPECT_EQ(g.TextMatrix(row, fParam::colDif), QString())
                << w->Tag().toStdString() << " " << name.toStdString();
        }
        EXPECT_TRUE(w->IsChanged()) << w->Tag().toStdString();
    }
    EXPECT_NE(shownValues(*trim), trimBefore);

    scriptedUi().answerMessageBox(platform::vbNo);
    button(*all, 5).click();
    ASSERT_EQ(windowOf(QStringLiteral("AllFunctions")), nullptr);
    EXPECT_EQ(shownValues(*speed), speedBefore);
    EXPECT_EQ(shownValues(*differences), differencesBefore);
    EXPECT_EQ(shownValues(*trim), trimBefore);
    for (fParam* w : {speed, differences, trim})
        EXPECT_FALSE(w->IsChanged()) << w->Tag().toStdString();
    EXPECT_FALSE(window().IsExistChanged());
}

TEST_F(ParamEditTest, FindSelectsTheDigitalCellOfTheNamedParameter)
{
    fParam* w = open(itemAll, "4829");
    ASSERT_NE(w, nullptr);
    scriptedUi().answerInput(QStringLiteral("f04"));
    button(*w, 4).click();
    EXPECT_EQ(cells(*w).Row(), rowOf(*w, "F04"));
    EXPECT_EQ(cells(*w).Col(), fParam::colDigital);
    EXPECT_EQ(cells(*w).RowSel(), rowOf(*w, "F04"));
    EXPECT_EQ(cells(*w).ColSel(), fParam::colDigital);
    EXPECT_EQ(scriptedUi().callsOf(UiCall::InputBox).back().text, QStringLiteral("Input digital value."));
    for (const char* answer : {"F4", ""}) {
        scriptedUi().answerInput(QLatin1String(answer));
        button(*w, 4).click();
        EXPECT_EQ(cells(*w).Row(), rowOf(*w, "F04")) << answer;
        EXPECT_EQ(cells(*w).Col(), fParam::colDigital) << answer;
    }
}

TEST_F(ParamEditTest, SaveGoesThroughTheMainWindow)
{
    const QString usr = window().UsrFilePath();
    const QByteArray before = readFile(usr);
    fParam* w = open(itemSpeed);
    ASSERT_NE(w, nullptr);
    typeValue(*w, "S04", QStringLiteral("9"));
    // The main window asks before it overwrites the one-table file: No saves nothing.
    scriptedUi().answerMessageBox(platform::vbNo);
    button(*w, 1).click();
    EXPECT_TRUE(w->IsChanged()); // a failed save keeps the edits marked
    EXPECT_EQ(readFile(usr), before);
    scriptedUi().answerMessageBox(platform::vbYes);
    button(*w, 1).click();
    EXPECT_FALSE(w->IsChanged());
    EXPECT_FALSE(button(*w, 1).isEnabled());
    EXPECT_EQ(messages(), QStringList(2, QelmSet::mMOD::MessageText(45)));
    EXPECT_EQ(readFile(usr).at(38), 9) << "S04, a byte at 38";
}

TEST_F(ParamEditTest, ClosingWithEditsAsksFirst)
{
    fParam* w = open(itemSpeed);
    ASSERT_NE(w, nullptr);
    typeValue(*w, "S04", QStringLiteral("9"));
    scriptedUi().answerMessageBox(platform::vbCancel);
    button(*w, 5).click();
    EXPECT_EQ(windowOf(QStringLiteral("SPEED")), w);
    EXPECT_TRUE(messages().back().startsWith(QLatin1String("Data is chaneged on this window. Do you save it ?")));

    scriptedUi().answerMessageBox(platform::vbNo);
    button(*w, 5).click();
    EXPECT_EQ(windowOf(QStringLiteral("SPEED")), nullptr);
    EXPECT_EQ(digital("SPEED", "S04").UserValue(), 3);
}

// An edit shown in every window that shows the parameter is a change of each:
// each offers its Save. Closing the window that made it without saving drops
// it in all of them: they show the file's value again, marked as before, and
// hold no change unless one of their own remains, which the save then writes.
TEST_F(ParamEditTest, AnEditClosedWithoutSavingIsDroppedByEveryWindowShowingIt)
{
    fParam* all = open(itemAll, "4829");
    fParam* speed = open(itemSpeed);
    ASSERT_NE(all, nullptr);
    ASSERT_NE(speed, nullptr);
    const QString difS04 = text(*all, "S04", fParam::colDif);
    typeValue(*speed, "S04", QStringLiteral("5"));
    EXPECT_EQ(text(*all, "S04", fParam::colUser), QStringLiteral("5"));
    EXPECT_TRUE(all->IsChanged());
    EXPECT_TRUE(button(*all, 1).isEnabled());

    scriptedUi().answerMessageBox(platform::vbNo);
    button(*speed, 5).click();
    ASSERT_EQ(windowOf(QStringLiteral("SPEED")), nullptr);
    EXPECT_EQ(text(*all, "S04", fParam::colUser), QStringLiteral("3"));
    EXPECT_EQ(text(*all, "S04", fParam::colDif), difS04);
    EXPECT_FALSE(all->IsChanged());
    EXPECT_FALSE(button(*all, 1).isEnabled());

    // With an edit of its own besides, the window keeps that one and its change.
    speed = open(itemSpeed);
    ASSERT_NE(speed, nullptr);
    typeValue(*speed, "S04", QStringLiteral("5"));
    typeValue(*all, "S03", QStringLiteral("600"));
    scriptedUi().answerMessageBox(platform::vbNo);
    button(*speed, 5).click();
    EXPECT_EQ(text(*all, "S04", fParam::colUser), QStringLiteral("3"));
    EXPECT_EQ(text(*all, "S03", fParam::colUser), QStringLiteral("600"));
    EXPECT_TRUE(all->IsChanged());

    saveAndReadAgain();
    EXPECT_EQ(readFile(window().UsrFilePath()).at(38), 3) << "S04, a byte at 38";
    EXPECT_EQ(digital("SPEED", "S03").UserValue(), 600);
}

// An edit is dropped only while it is the one shown: once another window has
// edited the parameter since, the value is that window's, and closing the
// first window unsaved leaves it shown, changed and saved.
TEST_F(ParamEditTest, AnEditMadeSinceElsewhereOutlivesTheWindowClosedUnsaved)
{
    fParam* speed = open(itemSpeed);
    fParam* all = open(itemAll, "4829");
    ASSERT_NE(speed, nullptr);
    ASSERT_NE(all, nullptr);
    typeValue(*speed, "S04", QStringLiteral("5"));
    typeValue(*all, "S04", QStringLiteral("7"));
    EXPECT_EQ(text(*speed, "S04", fParam::colUser), QStringLiteral("7"));

    scriptedUi().answerMessageBox(platform::vbNo);
    button(*speed, 5).click();
    ASSERT_EQ(windowOf(QStringLiteral("SPEED")), nullptr);
    EXPECT_EQ(text(*all, "S04", fParam::colUser), QStringLiteral("7"));
    EXPECT_TRUE(all->IsChanged());
    EXPECT_TRUE(button(*all, 1).isEnabled());

    saveAndReadAgain();
    EXPECT_EQ(readFile(window().UsrFilePath()).at(38), 7) << "S04, a byte at 38";
}

// A window that shows the edits of two others holds each of them: when one is
// dropped, the other keeps it changed, and closing it with Yes saves what it
// shows.
TEST_F(ParamEditTest, AWindowShowingTwoWindowsEditsStaysChangedWhenOneIsDropped)
{
    fParam* all = open(itemAll, "4829");
    fParam* speed = open(itemSpeed);
    fParam* timing = open(itemTiming);
    ASSERT_NE(all, nullptr);
    ASSERT_NE(speed, nullptr);
    ASSERT_NE(timing, nullptr);
    ASSERT_NE(text(*all, "M06", fParam::colUser), QStringLiteral("5"));
    typeValue(*speed, "S04", QStringLiteral("5"));
    typeValue(*timing, "M06", QStringLiteral("5"));

    scriptedUi().answerMessageBox(platform::vbNo);
    button(*speed, 5).click();
    ASSERT_EQ(windowOf(QStringLiteral("SPEED")), nullptr);
    EXPECT_EQ(text(*all, "S04", fParam::colUser), QStringLiteral("3"));
    EXPECT_EQ(text(*all, "M06", fParam::colUser), QStringLiteral("5"));
    EXPECT_TRUE(all->IsChanged());
    EXPECT_TRUE(button(*all, 1).isEnabled());

    const QString caption = all->windowTitle();
    messages();
    scriptedUi().answerMessageBox(platform::vbYes); // save the window's changes
    scriptedUi().answerMessageBox(platform::vbYes); // overwrite the file
    button(*all, 5).click();
    EXPECT_EQ(windowOf(QStringLiteral("AllFunctions")), nullptr);
    EXPECT_EQ(messages(), (QStringList{QelmSet::mMOD::MessageText(13, caption), QelmSet::mMOD::MessageText(45)}));
    EXPECT_FALSE(timing->IsChanged());
    EXPECT_EQ(readFile(window().UsrFilePath()).at(38), 3) << "S04, a byte at 38";
    ASSERT_TRUE(window().CloseAllForm());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    window().ReadQELMData(Telva27::eUSR, window().UsrFilePath());
    timing = open(itemTiming);
    ASSERT_NE(timing, nullptr);
    EXPECT_EQ(text(*timing, "M06", fParam::colUser), QStringLiteral("5"));
}

// Closing the program, No to one window and then Yes to another: the save the
// Yes makes leaves out the edits of the window answered No.
TEST_F(ParamEditTest, ClosingTheProgramSavesNoEditOfAWindowAnsweredNo)
{
    fParam* speed = open(itemSpeed);
    fParam* all = open(itemAll, "4829");
    ASSERT_NE(speed, nullptr);
    ASSERT_NE(all, nullptr);
    typeValue(*speed, "S04", QStringLiteral("5"));
    typeValue(*all, "S03", QStringLiteral("600"));
    const QString usr = window().UsrFilePath();
    const QByteArray before = readFile(usr);

    scriptedUi().answerMessageBox(platform::vbNo);  // Sewing speed's edits
    scriptedUi().answerMessageBox(platform::vbYes); // All functions' edits saved
    scriptedUi().answerMessageBox(platform::vbYes); // overwrite the file
    EXPECT_TRUE(window().close());

    const QByteArray after = readFile(usr);
    EXPECT_EQ(after.at(38), 3) << "S04, a byte at 38, as the file held it";
    EXPECT_NE(after, before) << "S03 saved";
}

// A window that shows another window's edit asks about it when it closes, and
// Yes saves it; the save leaves no window changed.
TEST_F(ParamEditTest, AWindowShowingAnotherWindowsEditAsksAboutItAndSavesIt)
{
    fParam* all = open(itemAll, "4829");
    fParam* speed = open(itemSpeed);
    ASSERT_NE(all, nullptr);
    ASSERT_NE(speed, nullptr);
    typeValue(*speed, "S04", QStringLiteral("9"));
    const QString caption = all->windowTitle();
    messages();
    scriptedUi().answerMessageBox(platform::vbYes); // save the window's changes
    scriptedUi().answerMessageBox(platform::vbYes); // overwrite the file
    button(*all, 5).click();
    EXPECT_EQ(windowOf(QStringLiteral("AllFunctions")), nullptr);
    EXPECT_EQ(messages(), (QStringList{QelmSet::mMOD::MessageText(13, caption), QelmSet::mMOD::MessageText(45)}));
    EXPECT_EQ(readFile(window().UsrFilePath()).at(38), 9) << "S04, a byte at 38";
    EXPECT_FALSE(speed->IsChanged());
    EXPECT_FALSE(button(*speed, 1).isEnabled());
}

TEST_F(ParamEditTest, PrintingWithUnsavedEditsAsksFirst)
{
    fParam* w = open(itemSpeed);
    ASSERT_NE(w, nullptr);
    int exports = 0;
    const auto closeExport = [&](QDialog& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("fPrint"));
        ++exports;
        WindowDriver(d).cancel();
    };
    scriptedUi().answerDialog(closeExport);
    button(*w, 2).click(); // nothing changed: no question, the export dialog at once
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(exports, 1);

    typeValue(*w, "S04", QStringLiteral("9"));
    scriptedUi().answerMessageBox(platform::vbYes); // abort printing
    button(*w, 2).click();
    const QString question = QStringLiteral("Data is changed. To print what you see, save data.\r\n\r\n"
                                            "Click save all on toolbar.\r\n\r\nDo you abort printing ?");
    EXPECT_EQ(messages(), QStringList{question});
    EXPECT_EQ(exports, 1);

    scriptedUi().answerMessageBox(platform::vbNo); // print what is saved
    scriptedUi().answerDialog(closeExport);
    button(*w, 2).click();
    EXPECT_EQ(exports, 2);
}

TEST_F(ParamEditTest, AFailedWriteBackIsReportedAndAnswersFalse)
{
    fParam* w = open(itemSpeed);
    ASSERT_NE(w, nullptr);
    typeValue(*w, "S03", QStringLiteral("600"));
    typeValue(*w, "S04", QStringLiteral("5"));
    typeValue(*w, "S07", QStringLiteral("900"));
    state().functions->Item(QStringLiteral("SPEED"))->Items()->Remove(QStringLiteral("S04"));
    scriptedUi().answerMessageBox(platform::vbOK);
    EXPECT_FALSE(w->Update_Variable());
    const auto boxes = scriptedUi().callsOf(UiCall::MessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.startsWith(QLatin1String("Update_Variable"))) << boxes[0].text.toStdString();
    EXPECT_EQ(digital("SPEED", "S03").UserValue(), 600); // the rows before the failing one are written
    EXPECT_EQ(digital("SPEED", "S07").UserValue(), 800);
    EXPECT_TRUE(w->IsChanged());
}

// The value columns are measured when the window is filled; a value typed
// later that would be cut off widens its column at once, and a resize, which
// measures nothing, keeps it wide.
TEST_F(ParamEditTest, AValueTypedWiderThanItsColumnWidensItAndAResizeKeepsIt)
{
    fParam* w = open(itemTiming);
    ASSERT_NE(w, nullptr);
    platform::grid::GridData& g = w->grid().data();
    const int32_t row = rowOf(*w, "M06");
    g.setCell(platform::grid::CellProperty::FontSize, row, fParam::colUser, 40);
    const auto fits = [&] {
        const int needed =
            QFontMetrics(g.CellFont(row, fParam::colUser)).horizontalAdvance(g.TextMatrix(row, fParam::colUser));
        return needed < w->grid().cellRect(row, fParam::colUser).width() - 4;
    };
    typeValue(*w, "M06", QStringLiteral("255"));
    ASSERT_EQ(text(*w, "M06", fParam::colUser), QStringLiteral("255"));
    EXPECT_TRUE(fits());
    w->resize(w->width() - 20, w->height());
    EXPECT_TRUE(fits());
}
