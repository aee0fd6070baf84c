// The main window's toolbar and its Option menu, driven as a user clicks them.

#include "StepEditorFixture.h"

#include "dialogs/clsSelectKino.h"
#include "dialogs/fCopyData.h"
#include "platform/errors/RuntimeError.h"
#include "platform/grid/FlexGrid.h"
#include "platform/settings/Settings.h"
#include "stepeditor/mMOD.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

using namespace testsupport;
using steptest::StepEditorFixture;

namespace {

// This returns what the settings store holds for a key in a section, under the program's name. The
// option tests compare it with "True" or "False".
std::optional<QString> stored(const char* section, const char* key)
{
    return platform::settings::read(QelmStp::mMOD::ProgramName(), QLatin1String(section), QLatin1String(key));
}

} // namespace

// SetUp starts the editor for every test. The assertion there stops a test whose start fails
// before any toolbar action is used.
class StepMainWindowCommands : public StepEditorFixture {
protected:
    void SetUp() override
    {
        StepEditorFixture::SetUp();
        ASSERT_TRUE(start());
    }
    // This looks up a main-window toolbar action by its object name, and reports the name when the
    // lookup fails.
    QAction& key(const char* name)
    {
        QAction* action = window().toolKey(QLatin1String(name));
        EXPECT_NE(action, nullptr) << name;
        return *action;
    }
    // Opens the Option menu with its button and chooses an entry ("" dismisses it).
    void chooseOption(const QString& entry)
    {
        // The popup answer must be queued before the Option button is triggered, because
        // triggering it is what pops the menu.
        scriptedUi().answerPopupMenu(entry);
        key("keyOption").trigger();
    }
    // A step window's hint band counts as shown whenever its "keyHINT" band is not hidden.
    bool hintBandShown(QelmStp::fStep& w) { return !w.band(QStringLiteral("keyHINT")).isHidden(); }
};

TEST_F(StepMainWindowCommands, TheToolbarHasItsFourButtonsOnTheCoolBar)
{
    // The buttons are nested: the "keytBar" band holds "pictBar", and "pictBar" holds "tBar".
    auto* band = window().findChild<QToolBar*>(QStringLiteral("keytBar"));
    ASSERT_NE(band, nullptr);
    QWidget* pictBar = band->findChild<QWidget*>(QStringLiteral("pictBar"));
    ASSERT_NE(pictBar, nullptr);
    auto* tBar = pictBar->findChild<QToolBar*>(QStringLiteral("tBar"));
    ASSERT_NE(tBar, nullptr);
    const QStringList keys = {QStringLiteral("keyCLOSE"), QStringLiteral("keyOption"), QStringLiteral("DataCopy"),
                              QStringLiteral("keyWARRANGE")};
    // The captions carry trailing blanks and are compared exactly, blanks included.
    const QStringList captions = {QStringLiteral("Close         "), QStringLiteral("Option        "),
                                  QStringLiteral("Data copy"), QStringLiteral("Arrange window  ")};
    ASSERT_EQ(tBar->actions().size(), 4);
    for (int i = 0; i < 4; ++i) {
        const QAction* button = tBar->actions()[i];
        EXPECT_EQ(button->objectName(), keys[i]);
        EXPECT_EQ(button->text(), captions[i]);
        EXPECT_FALSE(button->icon().isNull()) << keys[i].toStdString();
        EXPECT_TRUE(button->isEnabled());
    }
    // No menu bar and no status bar: the Option menu only pops up.
    EXPECT_EQ(window().findChild<QMenuBar*>(), nullptr);
    EXPECT_EQ(window().findChild<QStatusBar*>(), nullptr);
}

TEST_F(StepMainWindowCommands, TheOptionMenuShowsTheOptionsAsTheyStand)
{
    // With both ask-options set false, the checks below show that the menu's check marks follow
    // the program state: only option 1 is checked.
    state().DoesAskInReplacing = false;
    state().selectKino->setDoesAskInEditingMode(false);
    // Dismissing the menu still records one popup call, and its text names the menu that popped.
    chooseOption(QString());
    const auto popups = scriptedUi().callsOf(UiCall::PopupMenu);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].text, QStringLiteral("mnuOption"));
    const QMenu& menu = window().mnuOption();
    ASSERT_EQ(menu.actions().size(), 4);
    EXPECT_EQ(menu.actions()[0]->menu()->title(), QStringLiteral("&View"));
    const char* viewTexts[] = {"&Note column", "&Text on the ToolBar", "&Input Method"};
    const char* optionTexts[] = {"Replace function when insert, remove rows.",
                                 "Ask before replacing function in inserting, removing rows.",
                                 "Ask before entering button-editing mode."};
    const bool optionChecks[] = {true, false, false};
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(window().mnuViewContent(i)->text(), QLatin1String(viewTexts[i - 1]));
        EXPECT_TRUE(window().mnuViewContent(i)->isChecked());
        EXPECT_EQ(window().mnuOptionContent(i)->text(), QLatin1String(optionTexts[i - 1]));
        EXPECT_EQ(window().mnuOptionContent(i)->isChecked(), optionChecks[i - 1]) << i;
    }
    // The second entry of the Option menu is option item 1 itself, right after the View submenu.
    EXPECT_EQ(menu.actions()[1], window().mnuOptionContent(1));
}

TEST_F(StepMainWindowCommands, OptionItemsFlipTheirOptionAndSaveIt)
{
    const struct {
        int index;
        const char* key;
        // Each row reads its option from the program state. The third option lives in selectKino
        // rather than directly in ProgramState.
        std::function<bool(QelmStp::ProgramState&)> value;
    } cases[] = {
        {1, "DoesReplaceFunction", [](QelmStp::ProgramState& s) { return s.DoesReplaceFunction; }},
        {2, "DoesAskInReplacing", [](QelmStp::ProgramState& s) { return s.DoesAskInReplacing; }},
        {3, "DoesAskInEditingMode", [](QelmStp::ProgramState& s) { return s.selectKino->DoesAskInEditingMode(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // Each option starts true. The first choice flips it to false and stores "False"; the
        // second flips it back and stores "True". Every row therefore leaves the state as it found
        // it.
        chooseOption(QStringLiteral("mnuOptionContent%1").arg(c.index));
        EXPECT_FALSE(c.value(state()));
        EXPECT_EQ(stored("General", c.key), QStringLiteral("False"));
        chooseOption(QStringLiteral("mnuOptionContent%1").arg(c.index));
        EXPECT_TRUE(c.value(state()));
        EXPECT_EQ(stored("General", c.key), QStringLiteral("True"));
    }
}

TEST_F(StepMainWindowCommands, NoteColumnItemHidesAndShowsTheRemarkColumnOfBothWindows)
{
    QelmStp::fStep& reference = showReferenceWindow();
    // Column 1 is the remark column. Hiding it applies to both step windows, and showing it again
    // restores a width of 1200 in the user window.
    chooseOption(QStringLiteral("mnuViewContent1"));
    EXPECT_FALSE(state().DoesViewRemarkColumn);
    EXPECT_TRUE(userWindow().fg().data().ColHidden(1));
    EXPECT_TRUE(reference.fg().data().ColHidden(1));
    EXPECT_EQ(stored("General", "DoesViewRemarkColumn"), QStringLiteral("False"));

    chooseOption(QStringLiteral("mnuViewContent1"));
    EXPECT_FALSE(userWindow().fg().data().ColHidden(1));
    EXPECT_FALSE(reference.fg().data().ColHidden(1));
    EXPECT_EQ(userWindow().fg().data().ColWidth(1), 1200);
    EXPECT_EQ(stored("General", "DoesViewRemarkColumn"), QStringLiteral("True"));
}

TEST_F(StepMainWindowCommands, ToolbarTextItemWithoutReferenceWindowChangesOnlyTheUserWindow)
{
    QelmStp::fStep& user = userWindow();
    // A button as the step window's toolbar has them.
    QAction* find = user.tBar().addAction(QString());
    find->setObjectName(QStringLiteral("keyFIND"));
    user.ShowButtonCaption(true);
    EXPECT_EQ(find->text(), QStringLiteral("Find"));

    chooseOption(QStringLiteral("mnuViewContent2"));
    EXPECT_FALSE(state().DoesViewButtonCaption);
    // With captions off, the text moves into the tooltip and the toolbar shows icons only.
    EXPECT_EQ(find->text(), QString());
    EXPECT_EQ(find->toolTip(), QStringLiteral("Find"));
    EXPECT_EQ(user.tBar().toolButtonStyle(), Qt::ToolButtonIconOnly);
    // A reference window that was never loaded is left alone.
    EXPECT_FALSE(state().frmStd->IsLoaded());
    EXPECT_EQ(stored("General", "DoesViewButtonCaption"), QStringLiteral("False"));

    chooseOption(QStringLiteral("mnuViewContent2"));
    EXPECT_EQ(find->text(), QStringLiteral("Find"));
    EXPECT_EQ(user.tBar().toolButtonStyle(), Qt::ToolButtonTextUnderIcon);

    // A loaded reference window follows, its toolbar band as high as the user window's toolbar.
    QelmStp::fStep& reference = showReferenceWindow();
    // The previous toggle turned captions back on, so this one turns them off again, this time in
    // the loaded reference window as well.
    chooseOption(QStringLiteral("mnuViewContent2"));
    EXPECT_EQ(reference.tBar().toolButtonStyle(), Qt::ToolButtonIconOnly);
    // The reference window's toolbar band is sized to match the user window's toolbar height.
    EXPECT_EQ(reference.band(QStringLiteral("keyTOOLBAR")).minimumHeight(), user.tBar().sizeHint().height());
}

TEST_F(StepMainWindowCommands, InputMethodItemNeverShowsTheHintInTheReferenceWindow)
{
    QelmStp::fStep& reference = showReferenceWindow();
    // The hint band shows in the user window at start and never in the reference window. The
    // option toggles it in the user window alone.
    EXPECT_TRUE(hintBandShown(userWindow()));
    EXPECT_FALSE(hintBandShown(reference));
    chooseOption(QStringLiteral("mnuViewContent3"));
    EXPECT_FALSE(hintBandShown(userWindow()));
    EXPECT_EQ(stored("General", "DoesViewInputMethod"), QStringLiteral("False"));
    chooseOption(QStringLiteral("mnuViewContent3"));
    EXPECT_TRUE(hintBandShown(userWindow()));
    EXPECT_FALSE(hintBandShown(reference));
}

TEST_F(StepMainWindowCommands, DataCopyOffersTheUserStepFileAndAsksAboutItsChanges)
{
    const struct {
        QString user;
        bool changed;
        // The user file is offered as the source only when its extension is "stp", in any letter
        // case. A ".stg" file, or a name that merely ends in "stp", gives an empty source.
        QString source; // what the copy dialog starts from
    } cases[] = {
        {QString(), false, QString()},
        {QStringLiteral("/data/a.stp"), false, QStringLiteral("/data/a.stp")},
        {QStringLiteral("/data/a.StP"), true, QStringLiteral("/data/a.StP")},
        {QStringLiteral("/data/a.stg"), true, QString()},
        {QStringLiteral("/data/stp"), false, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.user.toStdString());
        scriptedUi().clearCalls();
        state().UsrFullFname = c.user;
        // Only a changed program raises the question, so the number of message boxes is one or
        // zero depending on this flag.
        userWindow().ControlChange(c.changed);
        if (c.changed) // the copy reads the saved file: go on anyway
            scriptedUi().answerMessageBox(platform::vbYes);
        bool mainShown = true;
        QString source = QStringLiteral("<not shown>");
        scriptedUi().answerDialog([&](QDialog& d) {
            // This records whether the main window is visible while the copy dialog is open. It is
            // expected to be hidden then and visible again afterwards.
            mainShown = window().isVisible();
            // If the dialog is not an fCopyData, the reference cast throws and the test fails.
            auto& copy = dynamic_cast<Sorvi27::fCopyData&>(d);
            source = copy.SrcFileFullFname();
            EXPECT_EQ(copy.STGorSTP(), Sorvi27::eCOPY_STP);
            d.reject();
        });
        key("DataCopy").trigger();
        EXPECT_EQ(scriptedUi().callsOf(UiCall::MessageBox).size(), c.changed ? 1u : 0u);
        EXPECT_EQ(source, c.source);
        EXPECT_FALSE(mainShown);
        EXPECT_TRUE(window().isVisible());
    }
}

// Without a step file as the source, the data copy reads one from beside the
// reference file; with no file open (the editor started by the setting
// program), from the user's home.
TEST_F(StepMainWindowCommands, DataCopyReadsItsSourceFromBesideTheOpenStepFiles)
{
    // The folders are created so that they exist when they become the file dialog's starting
    // folder.
    for (const char* folder : {"user", "reference"})
        ASSERT_TRUE(QDir().mkpath(dataPath(QLatin1String(folder))));
    const struct {
        const char* what;
        QString user;
        QString reference;
        QString startsIn;
    } cases[] = {
        {"no file open", {}, {}, QDir::homePath()},
        {"the reference file alone", {}, dataPath("reference/r.stp"), dataPath("reference")},
        {"both files", dataPath("user/u.stp"), dataPath("reference/r.stp"), dataPath("user")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        scriptedUi().clearCalls();
        state().UsrFullFname = c.user;
        state().StdFullFname = c.reference;
        scriptedUi().answerDialog([](QDialog& d) {
            // An empty answer ends the file request. The btnReadReferFile click still records the
            // request, including its initial folder.
            scriptedUi().answerOpenFile(QString());
            d.findChild<QPushButton*>(QStringLiteral("btnReadReferFile"))->click();
            d.reject();
        });
        key("DataCopy").trigger();
        const auto opened = scriptedUi().callsOf(UiCall::OpenFile);
        ASSERT_EQ(opened.size(), 1u);
        // The user file's folder wins over the reference file's folder. With neither file set, the
        // home folder is used.
        EXPECT_EQ(opened[0].fileRequest.initialFolder, c.startsIn);
    }
}

TEST_F(StepMainWindowCommands, NoToTheChangedSourceQuestionCopiesNothing)
{
    state().UsrFullFname = QStringLiteral("/data/a.stp");
    userWindow().ControlChange(true);
    // Answering No to the question about the changed source ends the copy before any dialog opens.
    scriptedUi().answerMessageBox(platform::vbNo);
    key("DataCopy").trigger(); // no dialog is shown: the scripted Ui would fail an unasked one
    EXPECT_EQ(scriptedUi().callsOf(UiCall::MessageBox).size(), 1u);
    EXPECT_TRUE(window().isVisible());
}

TEST_F(StepMainWindowCommands, ArrangeWindowPutsTheStepWindowsOneAboveTheOther)
{
    QelmStp::fStep& reference = showReferenceWindow();
    auto* userFrame = qobject_cast<QMdiSubWindow*>(userWindow().parentWidget());
    auto* referenceFrame = qobject_cast<QMdiSubWindow*>(reference.parentWidget());
    // The user frame is moved and shrunk first, so that arranging has to place it again.
    userFrame->setGeometry(40, 40, 200, 100);
    key("keyWARRANGE").trigger();
    // Both expected rectangles are computed from the viewport's rectangle.
    const QRect area = window().mdiArea().viewport()->rect();
    const QList<QMdiSubWindow*> frames = window().mdiArea().subWindowList();
    ASSERT_EQ(frames.size(), 2);
    // Halves of the area; the lower one takes an odd pixel, so the two fill it.
    EXPECT_EQ(frames[0]->geometry(), QRect(0, 0, area.width(), area.height() / 2));
    // With a height of 401, for example, the top frame gets 200 pixels and the bottom frame starts
    // at 200 and gets 201.
    EXPECT_EQ(frames[1]->geometry(), QRect(0, area.height() / 2, area.width(), area.height() - area.height() / 2));
    EXPECT_TRUE(frames.contains(userFrame) && frames.contains(referenceFrame));
}
