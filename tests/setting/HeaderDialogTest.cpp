// The header dialog: the three header values of the user table, edited and
// saved through the main window, and the model-name rule.

#include "MainWindowFixture.h"

#include "FormLayoutCheck.h"
#include "TableChoice.h"
#include "WindowDriver.h"

#include "datamodel/common/Enums.h"
#include "datamodel/parameters/colclsFunction.h"
#include "setting/mMOD.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

using namespace testsupport;
using settingtest::MainWindowFixture;

namespace {

// A snapshot of the dialog: the table combo's index, the version combo's text, the name box's
// text, and whether Save (BTN1) is enabled.
struct Shown {
    int tableNo;
    QString version;
    QString name;
    bool saveEnabled;
};

// The table number is read as the combo's current index. The tests rely on index n showing table
// n, e.g. stored 3 is shown at index 3.
Shown shownIn(const WindowDriver& w)
{
    return {w.child<QComboBox>(QStringLiteral("cboSettingTableNo"))->currentIndex(),
            w.child<QComboBox>(QStringLiteral("cboDataVersion"))->currentText(),
            w.child<QLineEdit>(QStringLiteral("txtKishuName"))->text(),
            w.child<QPushButton>(QStringLiteral("BTN1"))->isEnabled()};
}

// Empties the name box and types into it key by key.
void typeName(const WindowDriver& w, const QString& keys)
{
    // Ctrl+A then Backspace empties the box through key events, so clearing goes through the same
    // input handling a user's keys do.
    w.press(QStringLiteral("txtKishuName"), Qt::Key_A, Qt::ControlModifier);
    w.press(QStringLiteral("txtKishuName"), Qt::Key_Backspace);
    auto* box = w.child<QLineEdit>(QStringLiteral("txtKishuName"));
    for (const QChar c : keys) {
        // A key event with key code 0 that carries only text delivers the character as typed
        // input. The box's own filtering then decides what stays, e.g. "ab12" ends up as "AB12".
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &press);
    }
}

} // namespace

// Before each test, the fixture loads the demo STD table and then a copy of the one-table USR
// file. usr_ keeps the copy's path so tests can read the saved bytes back.
class HeaderDialog : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        ASSERT_TRUE(start());
        window().show();
        // The STD table is read first. The header button is among the commands that stay disabled
        // until both files are loaded.
        window().ReadQELMData(Telva27::eSTD, dataCopy("DEMO_STD.etb"));
        // Saves go to a copy, so the demo data itself is never rewritten.
        usr_ = dataCopy("DEMO_USR.etb");
        window().ReadQELMData(Telva27::eUSR, usr_);
    }

    // The main window's question before a save overwrites the one-table user
    // file: queued before the click that saves.
    static void answerSave(bool yes) { scriptedUi().answerMessageBox(yes ? platform::vbYes : platform::vbNo); }
    // How many saves were asked for: each asks that question first.
    int saves() const
    {
        // Counts the message boxes whose text is message 45, the question asked once before each
        // save.
        int asked = 0;
        for (const UiCall& call : scriptedUi().callsOf(UiCall::MessageBox))
            asked += call.text == QelmSet::mMOD::MessageText(45) ? 1 : 0;
        return asked;
    }

    // The dialog shows and writes back the header values kept in the program state's functions
    // collection.
    Telva27::colclsFunction& header() { return *state().functions; }

    // The values are set before the dialog opens, so the dialog starts from exactly these.
    void setHeader(int tableNo, int version, const QString& name)
    {
        header().setSettingTableNo(tableNo);
        header().setDataVersion(version);
        header().setKishuName(name);
    }

    // Opens the dialog from its toolbar button and plays the user with drive.
    void openDialog(std::function<void(QDialog&, const WindowDriver&)> drive)
    {
        // The callback is queued before the trigger and runs once the dialog is shown. It gets the
        // dialog plus a WindowDriver bound to it.
        scriptedUi().answerDialog([drive](QDialog& d) { drive(d, WindowDriver(d)); });
        // Each test checks the outcome right after this call, so the dialog's effects are in place
        // once it returns.
        window().toolKey(QStringLiteral("keyHEADDER"))->trigger();
    }

    QString usr_;
};

TEST_F(HeaderDialog, ShowsTheStoredValuesAndSavesNothingOnCancel)
{
    // Version 10 is shown as "A": the version list holds one hex digit per value, so item 15 reads
    // "F".
    setHeader(3, 10, QStringLiteral("QD10"));
    openDialog([&](QDialog& d, const WindowDriver& w) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Setting header"));
        const Shown shown = shownIn(w);
        EXPECT_EQ(shown.tableNo, 3);
        EXPECT_EQ(shown.version, QStringLiteral("A"));
        EXPECT_EQ(shown.name, QStringLiteral("QD10"));
        EXPECT_FALSE(shown.saveEnabled);
        EXPECT_EQ(w.child<QComboBox>(QStringLiteral("cboDataVersion"))->itemText(15), QStringLiteral("F"));
        // Eight table numbers, 0 to 7.
        EXPECT_EQ(w.child<QComboBox>(QStringLiteral("cboSettingTableNo"))->count(), 8);
        testsupport::expectLaidOutCleanly(d);
        // Key Down moves to table 4 and the name becomes X. Both enable Save, yet Cancel leaves
        // the stored values as they were.
        w.press(QStringLiteral("cboSettingTableNo"), Qt::Key_Down);
        typeName(w, QStringLiteral("X"));
        EXPECT_TRUE(shownIn(w).saveEnabled);
        w.cancel();
    });
    EXPECT_EQ(saves(), 0);
    EXPECT_EQ(header().SettingTableNo(), 3);
    EXPECT_EQ(header().KishuName(), QStringLiteral("QD10"));
}

TEST_F(HeaderDialog, RoundTripThroughTheUserFile)
{
    // The save writes the user file through the main window, and it is read back.
    const QString saved = usr_;
    setHeader(3, 10, QStringLiteral("QD10"));
    openDialog([&](QDialog&, const WindowDriver& w) {
        // Typing "5" into the combo selects table 5, and "C" selects version 12.
        w.type(QStringLiteral("cboSettingTableNo"), QStringLiteral("5"));
        w.type(QStringLiteral("cboDataVersion"), QStringLiteral("C"));
        typeName(w, QStringLiteral("ab7"));
        EXPECT_EQ(shownIn(w).name, QStringLiteral("AB7"));
        answerSave(true);
        w.ok();
    });
    EXPECT_EQ(saves(), 1);
    const QByteArray bytes = readFile(saved);
    // A one-table user file is 8192 bytes. Byte 0 holds the table number, and bytes 2 and 3 hold
    // version 12 low byte first (0c 00). The name AB7 appears twice: as digit values at 4 to 6 and
    // as ASCII from byte 8.
    ASSERT_EQ(bytes.size(), 8192);
    EXPECT_EQ(bytes.mid(0, 1).toHex(), QByteArray("05"));
    EXPECT_EQ(bytes.mid(2, 2).toHex(), QByteArray("0c00"));
    EXPECT_EQ(bytes.mid(4, 3).toHex(), QByteArray("0a0b07")); // A = 10, B = 11, 7
    EXPECT_EQ(bytes.mid(8, 3), QByteArray("AB7"));

    // The stored values are cleared, so what the dialog shows next can only come from the file
    // read back.
    setHeader(0, 0, QString());
    window().ReadQELMData(Telva27::eUSR, saved);
    openDialog([&](QDialog&, const WindowDriver& w) {
        const Shown shown = shownIn(w);
        EXPECT_EQ(shown.tableNo, 5);
        EXPECT_EQ(shown.version, QStringLiteral("C"));
        EXPECT_EQ(shown.name, QStringLiteral("AB7"));
        // A freshly opened dialog has no change, so Save starts disabled.
        EXPECT_FALSE(shown.saveEnabled);
        w.cancel();
    });
}

// The cases show the rules: letters are uppercased, anything outside 0-9 and A-Z is dropped
// (fullwidth A and hiragana included), the name is cut to four characters, and an empty name is
// kept empty.
TEST_F(HeaderDialog, TheModelNameTakesFourDigitsOrCapitals)
{
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {
        {"ab12", "AB12"},       {"zZ9", "ZZ9"}, {"a-b_c.d", "ABCD"}, {"12 3", "123"}, {"ABCDE", "ABCD"},
        {"\uFF21\u3042x", "X"}, {"", ""},
    };
    setHeader(1, 1, QStringLiteral("QD10"));
    for (const auto& c : cases) {
        openDialog([&](QDialog&, const WindowDriver& w) {
            typeName(w, QString::fromUtf8(c.typed));
            EXPECT_EQ(shownIn(w).name, QLatin1String(c.shown)) << c.typed;
            // Answering No to the save question still leaves the filtered name in the header, as
            // the check after the dialog shows.
            answerSave(false);
            w.ok();
        });
        EXPECT_EQ(header().KishuName(), QLatin1String(c.shown)) << c.typed;
    }
}

// A pasted "q-1" is only uppercased, so the dash survives. OK then refuses with a length message,
// asks no save question and keeps the dialog open. A valid name afterwards saves normally.
TEST_F(HeaderDialog, APastedNameGetsCapitalsAndAnyOtherCharacterStopsTheSave)
{
    setHeader(1, 1, QStringLiteral("QD10"));
    openDialog([&](QDialog& d, const WindowDriver& w) {
        auto* box = w.child<QLineEdit>(QStringLiteral("txtKishuName"));
        box->selectAll();
        QApplication::clipboard()->setText(QStringLiteral("q-1"));
        w.press(QStringLiteral("txtKishuName"), Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box->text(), QStringLiteral("Q-1"));
        scriptedUi().answerMessageBox(platform::vbOK);
        w.ok();
        // The refused OK leaves the dialog on screen, so the same callback can retype and press OK
        // again.
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(saves(), 0);
        EXPECT_EQ(scriptedUi().callsOf(UiCall::MessageBox).back().text,
                  QStringLiteral("Number of character must be less than as follows.\r\n\r\n4 (0-9, A-Z)"));
        typeName(w, QStringLiteral("q1"));
        answerSave(false);
        w.ok();
    });
    EXPECT_EQ(saves(), 1);
    EXPECT_EQ(header().KishuName(), QStringLiteral("Q1"));
}

// Version 260 is beyond the hex-digit list. It is reported when the dialog opens, the combo stays
// blank, and the value is kept untouched through a save.
TEST_F(HeaderDialog, AVersionTheListCannotShowIsReportedAndKept)
{
    // A table written by something else than this suite: data version 260.
    setHeader(3, 260, QStringLiteral("QD10"));
    // This OK answers the report that comes while the dialog loads, so it is queued before
    // opening.
    scriptedUi().answerMessageBox(platform::vbOK);
    openDialog([&](QDialog&, const WindowDriver& w) {
        const Shown shown = shownIn(w);
        EXPECT_EQ(shown.tableNo, 3);
        EXPECT_EQ(shown.version, QString());
        EXPECT_EQ(shown.name, QStringLiteral("QD10")); // the fields after it are still filled
        EXPECT_FALSE(shown.saveEnabled);
        settingtest::grabIfAsked(w.window(), "fHeader.png");
        w.type(QStringLiteral("cboSettingTableNo"), QStringLiteral("6"));
        answerSave(false);
        w.ok();
    });
    const auto boxes = scriptedUi().callsOf(UiCall::MessageBox);
    // Two boxes: first the report, then the save question.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_TRUE(boxes[0].text.startsWith(QStringLiteral("PasteValue")));
    EXPECT_EQ(saves(), 1);
    EXPECT_EQ(header().SettingTableNo(), 6);
    EXPECT_EQ(header().DataVersion(), 260);
    EXPECT_EQ(header().KishuName(), QStringLiteral("QD10"));
}

// Each demo table, both the one-table file and two tables of the eight-table file, must show its
// version without a message box.
TEST_F(HeaderDialog, EveryDemoTableOpensWithoutAnError)
{
    struct Case {
        const char* file;
        int table; // of an eight-table file, else 0
    };
    const Case cases[] = {{"DEMO_USR.etb", 0}, {"DEMO.stg", 1}, {"DEMO.stg", 7}};
    // The eight-table .stg copies get their .SEK beside them, as in every eight-table read in
    // these tests.
    dataCopy("DEMO.SEK");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.file << " table " << c.table);
        scriptedUi().clearCalls();
        if (c.table > 0)
            chooseTable(c.table);
        window().ReadQELMData(Telva27::eUSR, dataCopy(c.file));
        ASSERT_EQ(window().UsrFilePath(), dataPath(QLatin1String(c.file)));
        openDialog([&](QDialog&, const WindowDriver& w) {
            const Shown shown = shownIn(w);
            // The shown version must be the stored one in uppercase hex, the form the list uses.
            EXPECT_EQ(shown.version, QString::number(header().DataVersion(), 16).toUpper());
            EXPECT_FALSE(shown.version.isEmpty());
            EXPECT_EQ(shown.name, QStringLiteral("QD10"));
            w.cancel();
        });
        EXPECT_TRUE(scriptedUi().callsOf(UiCall::MessageBox).empty());
    }
}

// Any change event enables Save, even one undone later: Down then Up ends on the same table.
// Answering No then closes the dialog without writing the file.
TEST_F(HeaderDialog, SaveStaysEnabledAndAnUnsavedFileKeepsTheNewValues)
{
    setHeader(2, 4, QStringLiteral("QD10"));
    const QByteArray before = readFile(usr_);
    openDialog([&](QDialog& d, const WindowDriver& w) {
        w.press(QStringLiteral("cboSettingTableNo"), Qt::Key_Down);
        EXPECT_TRUE(shownIn(w).saveEnabled);
        w.press(QStringLiteral("cboSettingTableNo"), Qt::Key_Up);
        EXPECT_TRUE(shownIn(w).saveEnabled);
        answerSave(false); // the user answers No to the main window's question
        w.ok();
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(saves(), 1);
    EXPECT_EQ(readFile(usr_), before);
    EXPECT_EQ(header().SettingTableNo(), 2);
    EXPECT_EQ(header().DataVersion(), 4);
    EXPECT_EQ(header().KishuName(), QStringLiteral("QD10"));
}

// Trailing zero bytes of the stored name are not shown and do not count as a change. A save caused
// by another field writes the name back with its zeros intact.
TEST_F(HeaderDialog, TrailingZeroBytesOfAStoredNameAreNoChange)
{
    setHeader(1, 1, QString::fromUtf8("QD\0\0", 4));
    openDialog([&](QDialog&, const WindowDriver& w) {
        EXPECT_EQ(shownIn(w).name, QStringLiteral("QD"));
        EXPECT_FALSE(shownIn(w).saveEnabled);
        w.press(QStringLiteral("cboDataVersion"), Qt::Key_Down);
        answerSave(false);
        w.ok();
    });
    // Key Down on version 1 gives 2.
    EXPECT_EQ(header().DataVersion(), 2);
    EXPECT_EQ(header().KishuName(), QString(QString::fromUtf8("QD\0\0", 4)));
}
