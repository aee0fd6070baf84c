// The main window's toolbars and menus, driven by their keys as a user clicks them.

#include "MainWindowFixture.h"

#include "ReportedErrors.h"
#include "TableChoice.h"

#include "common/ProgramLaunch.h"
#include "datamodel/common/Enums.h"
#include "datamodel/customize/colclsStyle.h"
#include "platform/settings/Settings.h"
#include "setting/EditingWindow.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>

using namespace testsupport;
using settingtest::MainWindowFixture;

namespace {

// A window whose Save click does nothing, so answering Yes cannot clear its change.
class TestWindow final : public QelmSet::EditingWindow {
public:
    explicit TestWindow(const QString& tag) : EditingWindow(QStringLiteral("fParam")) { setTag(tag); }
    bool Update_Variable() override { return true; }
    void BTN_Click(int) override {}
};

} // namespace

class MainWindowCommands : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        ASSERT_TRUE(start());
        window().show();
    }
    // Looks up a toolbar or menu key by its object name. A missing name fails the test with that
    // name shown.
    QAction& key(const char* name)
    {
        QAction* action = window().toolKey(QLatin1String(name));
        EXPECT_NE(action, nullptr) << name;
        return *action;
    }
    bool enabled(const char* name) { return key(name).isEnabled(); }
    void click(const char* name) { key(name).trigger(); }
};

TEST_F(MainWindowCommands, FileButtonsNeedBothFilesAndShowThem)
{
    // These keys wait until both files are loaded.
    const char* const dependent[] = {"keySAVE",    "keySTD",        "keyUSR",       "keyPARAM",
                                     "keyHEADDER", "keyOKURIPARAM", "keyCUSTOMIZE", "keyWARRANGE"};
    // These keys are usable with no file loaded.
    const char* const always[] = {"keyCLOSE", "keyOPEN", "DataCopy", "keySTEPSEQUENCE"};
    auto expectReady = [&](bool ready) {
        for (const char* name : dependent)
            EXPECT_EQ(enabled(name), ready) << name;
        for (const char* name : always)
            EXPECT_TRUE(enabled(name)) << name;
    };
    expectReady(false);
    window().ReadQELMData(Telva27::eSTD, dataCopy("DEMO_STD.etb"));
    // The STD table alone is not enough, but its button already shows the file's name.
    expectReady(false);
    EXPECT_EQ(key("keySTD").text(), QStringLiteral("DEMO_STD.etb"));

    // An eight-table .stg file with its .SEK beside it, both under new names.
    const QString stg = dataCopy("DEMO.stg", QStringLiteral("user.stg"));
    dataCopy("DEMO.SEK", QStringLiteral("user.SEK"));
    chooseTable(3);
    window().ReadQELMData(Telva27::eUSR, stg);
    expectReady(true);
    // For an eight-table file, the chosen table is appended to the name, and the full path is kept
    // in the action's data.
    EXPECT_EQ(key("keyUSR").text(), QStringLiteral("user.stg (3)"));
    EXPECT_EQ(key("keyUSR").data().toString(), stg);
    EXPECT_EQ(window().windowTitle(), state().RegAppName + QStringLiteral(" Ver1.28"));

    // "Save as other table" is offered for an eight-table USR file only.
    emit key("keySAVE").menu()->aboutToShow();
    // The Save menu decides on this item as it is about to show, so the signal is emitted before
    // each check.
    EXPECT_TRUE(enabled("keySAVEASOTHERTB"));
    window().ReadQELMData(Telva27::eUSR, dataCopy("DEMO_USR.etb"));
    emit key("keySAVE").menu()->aboutToShow();
    EXPECT_FALSE(enabled("keySAVEASOTHERTB"));
}

TEST_F(MainWindowCommands, UsrFileAloneEnablesNothing)
{
    window().ReadQELMData(Telva27::eUSR, dataCopy("DEMO_USR.etb"));
    EXPECT_EQ(key("keyUSR").text(), QStringLiteral("DEMO_USR.etb"));
    for (const char* name : {"keySAVE", "keyUSR", "keyPARAM", "keyCUSTOMIZE"})
        EXPECT_FALSE(enabled(name)) << name;
}

TEST_F(MainWindowCommands, ParameterMenuHoldsTheGroups)
{
    const struct {
        int index;
        const char* caption;
        const char* tag;
    } items[] = {{1, "01  All", "AllFunctions"},
                 {2, "02  Difference", "ViewDif"},
                 {4, "04  Sewing speed", "SPEED"},
                 {9, "09  SPECIAL", "SPECIAL"}};
    for (const auto& item : items) {
        EXPECT_EQ(window().mnuParamContent(item.index)->text(), QLatin1String(item.caption));
        EXPECT_EQ(window().mnuParamContent(item.index)->data().toString(), QLatin1String(item.tag));
    }
    EXPECT_TRUE(window().mnuParamContent(3)->isSeparator());
    EXPECT_FALSE(window().mnuParamContent(0)->isVisible());
}

TEST_F(MainWindowCommands, OpenAsksAboutChangesFirst)
{
    auto* changed = new TestWindow(QStringLiteral("SPEED"));
    window().mdiArea().addSubWindow(changed)->show();
    changed->ControlChange(true);

    // Cancel: nothing is closed or read.
    scriptedUi().answerMessageBox(platform::vbCancel);
    click("keyOPEN");
    EXPECT_TRUE(window().ExistForm(QStringLiteral("SPEED")));
    EXPECT_TRUE(scriptedUi().callsOf(UiCall::OpenFile).empty());

    // Yes, and the save fails: the command stops there too.
    scriptedUi().answerMessageBox(platform::vbYes);
    // BTN_Click does nothing here, so the save fails and Open stops before any file dialog.
    click("keyOPEN");
    EXPECT_TRUE(window().ExistForm(QStringLiteral("SPEED")));
    EXPECT_TRUE(scriptedUi().callsOf(UiCall::OpenFile).empty());

    // No: the changes are dropped, the window closes without a question, both dialogs follow.
    scriptedUi().answerMessageBox(platform::vbNo);
    scriptedUi().answerOpenFile(QString());
    scriptedUi().answerOpenFile(QString());
    // No drops the change. Both file dialogs are then shown, each answered with an empty choice.
    click("keyOPEN");
    EXPECT_FALSE(window().ExistForm(QStringLiteral("SPEED")));
    const auto dialogs = scriptedUi().callsOf(UiCall::OpenFile);
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[0].text, QStringLiteral("Open std file"));
    EXPECT_EQ(dialogs[1].text, QStringLiteral("Open user file"));
    // Each of the three clicks asked exactly once.
    EXPECT_EQ(scriptedUi().callsOf(UiCall::MessageBox).size(), 3u);
}

TEST_F(MainWindowCommands, ReadingPathIsChosenAndKept)
{
    scriptedUi().answerFolder(QStringLiteral("/data/tables"));
    key("keyREADINITIALPATH").trigger();
    EXPECT_EQ(state().StdReadingPath, QStringLiteral("/data/tables"));
    EXPECT_EQ(
        platform::settings::read(state().RegAppName, QStringLiteral("FileInfo"), QStringLiteral("StdReadingPath")),
        QStringLiteral("/data/tables"));
    // An empty answer is a cancelled folder choice and keeps the previous path.
    scriptedUi().answerFolder(QString());
    key("keyREADINITIALPATH").trigger();
    EXPECT_EQ(state().StdReadingPath, QStringLiteral("/data/tables"));
}

// Without an eight-table source, the data copy reads one from beside the
// tables open here: the USR file's folder, else the STD file's, else home.
TEST_F(MainWindowCommands, DataCopyReadsItsSourceFromBesideTheOpenTables)
{
    // The two tables in folders of their own, to tell them apart.
    const auto copyInto = [&](const char* folder, const char* name) {
        // Each table goes into its own folder under the data path, so the starting folder shows
        // which table it came from.
        EXPECT_TRUE(QDir().mkpath(dataPath(QLatin1String(folder))));
        return dataCopy(name, QLatin1String(folder) + QLatin1Char('/') + QLatin1String(name));
    };
    const QString factory = copyInto("factory", "DEMO_STD.etb");
    const QString user = copyInto("user", "DEMO_USR.etb");
    const struct {
        const char* what;
        std::function<void()> open;
        QString startsIn;
    } cases[] = {
        {"no table open", [] {}, QDir::homePath()},
        {"the STD table alone", [&] { window().ReadQELMData(Telva27::eSTD, factory); }, dataPath("factory")},
        {"both tables", [&] { window().ReadQELMData(Telva27::eUSR, user); }, dataPath("user")},
    };
    // The cases build on each other: STD is loaded in the second case, and USR is added in the
    // third.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.open();
        scriptedUi().clearCalls();
        // Inside the data copy dialog, the reference-file button opens one file dialog, answered
        // empty. The dialog is then rejected.
        scriptedUi().answerDialog([](QDialog& d) {
            scriptedUi().answerOpenFile(QString());
            d.findChild<QPushButton*>(QStringLiteral("btnReadReferFile"))->click();
            d.reject();
        });
        click("DataCopy");
        const auto opened = scriptedUi().callsOf(UiCall::OpenFile);
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0].fileRequest.initialFolder, c.startsIn);
    }
    // No case produced a message box.
    EXPECT_TRUE(scriptedUi().messageTexts().isEmpty());
}

TEST_F(MainWindowCommands, StepEditorIsFoundThroughItsRecordedFolder)
{
    const QString editor = programPath(QStringLiteral("QELM_STP"));
    writeFile(editor, "#!/bin/sh\n");
    // The editor's folder is recorded under QELM_STP, SETTING, MYPATH, and the Step button looks
    // there first.
    platform::settings::write(QStringLiteral("QELM_STP"), QStringLiteral("SETTING"), QStringLiteral("MYPATH"),
                              programFolder_.path());
    // Started minimised: the request travels in the environment the editor inherits.
    QByteArray inherited;
    // The callback runs while the program is being started, and captures the start-state variable
    // at that moment.
    scriptedUi().answerStartProgram(true, [&] { inherited = qgetenv(QelmCommon::kStartStateVariable); });
    click("keySTEPSEQUENCE");
    auto started = scriptedUi().callsOf(UiCall::StartProgram);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].text, editor);
    EXPECT_TRUE(started[0].arguments.isEmpty());
    EXPECT_EQ(started[0].style, 1); // minimised
    EXPECT_EQ(inherited, QByteArray(QelmCommon::kStartMinimized));
    // The variable is set only for the launch and removed afterwards.
    EXPECT_FALSE(qEnvironmentVariableIsSet(QelmCommon::kStartStateVariable));

    // A program that cannot be started is reported.
    scriptedUi().answerStartProgram(false);
    click("keySTEPSEQUENCE");
    // A failed start is reported once, under the handler's label.
    const auto reports = reportedErrors().take();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].label, QStringLiteral("tBar2_ButtonClick"));

    // Found nowhere: message 51.
    QFile::remove(editor);
    // With the editor found nowhere, the user is told to start it once.
    scriptedUi().answerMessageBox(platform::vbOK);
    click("keySTEPSEQUENCE");
    EXPECT_EQ(scriptedUi().callsOf(UiCall::MessageBox).back().text,
              QStringLiteral("At least once, you must start QELM_STP.exe"));
}

TEST_F(MainWindowCommands, StepEditorBesideTheSettingProgramIsTheLastResort)
{
    // The build and an install put both programs in one folder: an editor that
    // never ran (nothing published) is found there; a published one comes first.
    const QTemporaryDir publishedFolder;
    const QString published = QDir(publishedFolder.path()).filePath(QStringLiteral("QELM_STP"));
    const QString beside = programPath(QStringLiteral("QELM_STP"));
    const struct {
        const char* what;
        bool publishes;
        bool publishedThere;
        QString expected;
    } cases[] = {
        {"nothing published", false, false, beside},
        {"the published folder lacks it", true, false, beside},
        {"the published one first", true, true, published},
    };
    // The copy beside the setting program exists in every case.
    writeFile(beside, "#!/bin/sh\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases build on each other: the setting written in the second case stays for the
        // third.
        if (c.publishes)
            platform::settings::write(QStringLiteral("QELM_STP"), QStringLiteral("SETTING"), QStringLiteral("MYPATH"),
                                      publishedFolder.path());
        if (c.publishedThere)
            writeFile(published, "#!/bin/sh\n");
        scriptedUi().answerStartProgram(true);
        click("keySTEPSEQUENCE");
        const auto started = scriptedUi().callsOf(UiCall::StartProgram);
        ASSERT_FALSE(started.empty());
        EXPECT_EQ(started.back().text, c.expected);
    }
    EXPECT_TRUE(scriptedUi().callsOf(UiCall::MessageBox).empty());
}

TEST_F(MainWindowCommands, PitchWindowOpensOnlyWithShiftAndCtrlHeld)
{
    loadDemoTables();
    auto pitchWindows = [&] {
        int count = 0;
        for (QMdiSubWindow* frame : window().mdiArea().subWindowList())
            count += frame->widget()->objectName() == QLatin1String("fOkuriParam");
        return count;
    };
    const struct {
        Qt::KeyboardModifiers held;
        int answer; // 0: no question
        int opened;
        const char* message;
    } cases[] = {
        {Qt::ShiftModifier, 0, 0, "You have not right to use this function."},
        {Qt::ControlModifier, 0, 0, "You have not right to use this function."},
        {Qt::ShiftModifier | Qt::ControlModifier, platform::vbNo, 0, "Great risk to edit this mode."},
        {Qt::ShiftModifier | Qt::ControlModifier, platform::vbYes, 1, "Great risk to edit this mode."},
        // A second opening shows the open window again.
        {Qt::ShiftModifier | Qt::ControlModifier, platform::vbYes, 1, "Great risk to edit this mode."},
    };
    for (const auto& c : cases) {
        // The held modifiers are injected, so the check needs no real keyboard state.
        window().heldModifiers = [&] { return c.held; };
        // When no question is asked, this OK answers the refusal box instead.
        scriptedUi().answerMessageBox(c.answer ? c.answer : platform::vbOK);
        click("keyOKURIPARAM");
        EXPECT_EQ(pitchWindows(), c.opened);
        // Only Shift with Ctrl held leads to the risk question, and only Yes opens the window. A
        // second Yes shows the open window again, so the count stays at 1.
        EXPECT_TRUE(scriptedUi().callsOf(UiCall::MessageBox).back().text.startsWith(QLatin1String(c.message)));
    }
}

TEST_F(MainWindowCommands, SpecialGroupNeedsThePassword)
{
    const auto openTags = [&] {
        QStringList tags;
        for (QMdiSubWindow* frame : window().mdiArea().subWindowList())
            tags << static_cast<QelmSet::EditingWindow*>(frame->widget())->Tag();
        return tags;
    };
    // A wrong password opens nothing and shows a message.
    scriptedUi().answerInput(QStringLiteral("0000"));
    scriptedUi().answerMessageBox(platform::vbOK);
    window().mnuParamContent(9)->trigger();
    EXPECT_TRUE(openTags().isEmpty());
    EXPECT_EQ(scriptedUi().callsOf(UiCall::MessageBox).back().text, QStringLiteral("You missed password."));

    // With this password the SPECIAL group opens and its menu item is checked.
    scriptedUi().answerInput(QStringLiteral("4829"));
    window().mnuParamContent(9)->trigger();
    EXPECT_EQ(openTags(), QStringList{QStringLiteral("SPECIAL")});
    EXPECT_TRUE(window().mnuParamContent(9)->isChecked());

    // A second choice of an open group brings it forward instead of opening another.
    window().mnuParamContent(4)->trigger();
    // Choosing an open group again brings it forward, so SPEED appears once.
    window().mnuParamContent(4)->trigger();
    EXPECT_EQ(openTags(), (QStringList{QStringLiteral("SPECIAL"), QStringLiteral("SPEED")}));
    EXPECT_TRUE(window().mnuParamContent(4)->isChecked());
}

TEST_F(MainWindowCommands, CustomizeMenuOpensOneWindowPerConnector)
{
    // Triggered twice, it still opens a single fCusData window tagged 3. It also enables the
    // wiring arrangement key.
    QAction* terminal1 = window().mnuCustomize().actions()[4]; // item 5, connector id 3
    terminal1->trigger();
    terminal1->trigger();
    QStringList opened;
    for (QMdiSubWindow* frame : window().mdiArea().subWindowList())
        opened << frame->widget()->objectName() + QLatin1Char(' ')
                + static_cast<QelmSet::EditingWindow*>(frame->widget())->Tag();
    EXPECT_EQ(opened, QStringList{QStringLiteral("fCusData 3")});
    EXPECT_TRUE(terminal1->isChecked());
    EXPECT_TRUE(enabled("keyWARRANGE"));
}

TEST_F(MainWindowCommands, FileButtonShowsTheFilesPathAndDate)
{
    const QString usr = dataCopy("DEMO_USR.etb");
    // The same copy is loaded as both tables, so both file buttons are enabled.
    window().ReadQELMData(Telva27::eSTD, usr);
    window().ReadQELMData(Telva27::eUSR, usr);
    scriptedUi().answerMessageBox(platform::vbOK);
    click("keyUSR");
    const auto boxes = scriptedUi().callsOf(UiCall::MessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    // The information box starts with the full path, then a blank line and the update date.
    EXPECT_TRUE(
        boxes[0].text.startsWith(QStringLiteral("[Full path] ") + usr + QStringLiteral("\r\n\r\n[Date update] ")))
        << boxes[0].text.toStdString();
    EXPECT_EQ(platform::msgIcon(boxes[0].style), platform::vbInformation);
}

// The Close command hides the main window when nothing is changed.
TEST_F(MainWindowCommands, CloseEndsTheProgram)
{
    click("keyCLOSE");
    EXPECT_FALSE(window().isVisible());
}
