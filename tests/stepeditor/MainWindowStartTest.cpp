// The step editor's start-up and shut-down, run on the demo archive.

#include "StepEditorFixture.h"
#include "UnusableFiles.h"
#include "UnusableTemporaryFolder.h"

#include "datamodel/customize/colclsCusSelection.h"
#include "datamodel/steps/colclsStep.h"
#include "dialogs/clsPrint.h"
#include "dialogs/clsSelectKino.h"
#include "dialogs/clsSelectTable.h"
#include "platform/SingleInstance.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/ScreenDepth.h"
#include "stepeditor/WaitMessageBox.h"
#include "stepeditor/mMOD.h"
#include "util/file/clsFILE.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QTest>
#include <QToolBar>

#include <functional>

using namespace testsupport;
using steptest::StepEditorFixture;

namespace {

bool anySettingFileIn(const QString& folder)
{
    for (int i = 1; i <= 10; ++i)
        if (QFileInfo::exists(QDir(folder).filePath(QStringLiteral("Set%1.e").arg(i, 2, 10, QLatin1Char('0')))))
            return true;
    return false;
}

} // namespace

class StepMainWindowStart : public StepEditorFixture {};

TEST_F(StepMainWindowStart, ReadsTheSelectionListsAndShowsTheUserWindow)
{
    ASSERT_TRUE(start());
    EXPECT_TRUE(scriptedUi().callsOf(UiCall::MessageBox).empty());
    EXPECT_EQ(window().windowTitle(), QStringLiteral("Step sequence Ver 1.18"));
    EXPECT_EQ(state().AppPath, programFolder_.path() + QLatin1Char('/'));
    EXPECT_EQ(state().AppName, QelmStp::mMOD::ProgramName());
    EXPECT_GT(state().selectKino->stpinp().Count(), 0);
    EXPECT_GT(state().selectKino->stpout().Count(), 0);
    // The extracted files are removed once read.
    EXPECT_FALSE(anySettingFileIn(platform::folders::libraryFolder()));

    // Every object of the run exists, the reference window unloaded until a
    // reference file is opened.
    const QelmStp::ProgramState& s = state();
    EXPECT_TRUE(s.file && s.method && s.property && s.string && s.resource && s.selectTable && s.stepUsr && s.stepStd
                && s.frmStd && s.frmUsr && s.selectKino && s.print && s.waitBox);
    EXPECT_NE(s.stepUsr, s.stepStd);
    EXPECT_FALSE(s.frmStd->IsLoaded());

    QelmStp::fStep& user = userWindow();
    EXPECT_EQ(user.STDUSR(), 0);
    EXPECT_TRUE(user.IsLoaded());
    EXPECT_FALSE(user.IsChanged());
    EXPECT_TRUE(window().isVisible());
    ASSERT_EQ(window().mdiArea().subWindowList().size(), 1);
    QMdiSubWindow* frame = window().mdiArea().subWindowList().front();
    EXPECT_EQ(frame->widget(), &user);
    EXPECT_TRUE(frame->isVisible());
    // It starts an empty program.
    EXPECT_EQ(user.windowTitle(), QStringLiteral("STEP SEQUENCE"));
    EXPECT_EQ(user.CurrentStarting(), 0);
    // Tiled: the only window fills the area.
    EXPECT_EQ(frame->geometry(), window().mdiArea().viewport()->rect());
    EXPECT_TRUE(state().UsrFullFname.isEmpty());
}

// The area's size at start is an estimate until the window manager frames the
// main window: the step window follows the area's later sizes, until the user
// acts in the main window or places the window himself.
TEST_F(StepMainWindowStart, TheFirstStepWindowFollowsTheAreaUntilTheUserActsInTheWindow)
{
    QWidget elsewhere; // another window of the program, a dialog asking at start
    const struct {
        const char* name;
        std::function<void()> before;
        bool follows;
    } cases[] = {
        {"the area alone changes", [] {}, true},
        {"a key in another window", [&] { QTest::keyClick(&elsewhere, Qt::Key_A); }, true},
        // Events the program sends itself are no user's.
        {"a key the program sends the step window",
         [this] {
             QKeyEvent key(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
             QCoreApplication::sendEvent(userWindow().fg().viewport(), &key);
         },
         true},
        {"a click the program sends the step window",
         [this] {
             QWidget* viewport = userWindow().fg().viewport();
             QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), viewport->mapToGlobal(QPointF(5, 5)),
                               Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
             QCoreApplication::sendEvent(viewport, &press);
             QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), viewport->mapToGlobal(QPointF(5, 5)),
                                 Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
             QCoreApplication::sendEvent(viewport, &release);
         },
         true},
        {"a key in the step window", [this] { QTest::keyClick(userWindow().fg().viewport(), Qt::Key_Down); }, false},
        {"a click in the step window",
         [this] { QTest::mouseClick(userWindow().fg().viewport(), Qt::LeftButton, {}, QPoint(5, 5)); }, false},
        {"the window moved by the user", [this] { window().mdiArea().subWindowList().front()->move(8, 8); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(start());
        window().resize(900, 700);
        QMdiArea& area = window().mdiArea();
        QMdiSubWindow* frame = area.subWindowList().front();
        ASSERT_TRUE(QTest::qWaitFor([&] { return frame->geometry() == area.viewport()->rect(); }));
        c.before();
        window().resize(760, 560);
        const bool followed = QTest::qWaitFor([&] { return frame->geometry() == area.viewport()->rect(); }, 300);
        EXPECT_EQ(followed, c.follows) << "window " << frame->width() << "x" << frame->height() << ", area "
                                       << area.viewport()->width() << "x" << area.viewport()->height();
        window_.reset();
    }
}

TEST_F(StepMainWindowStart, MissingArchiveEndsTheStartNamingIt)
{
    QFile::remove(programPath(QStringLiteral("QEL.e")));
    scriptedUi().answerMessageBox(platform::vbOK);
    EXPECT_FALSE(start());
    const auto boxes = scriptedUi().callsOf(UiCall::MessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Cannot find following file. Cannot load.\r\n\r\n") + programPath("QEL.e"));
    EXPECT_EQ(platform::msgIcon(boxes[0].style), platform::vbCritical);
    EXPECT_FALSE(window().isVisible());
}

// A damaged archive is told naming it and saying what to do, never in the
// error report, then message 19; the windows still open. A file named on the
// command line is not opened: without the function lists it could only be
// refused for what the archive lacks, blaming a good file.
TEST_F(StepMainWindowStart, ADamagedArchiveIsToldNamingItAndTheWindowsStillOpen)
{
    const QString stp = dataCopy("DEMO.stp");
    dataCopy("DEMO.BIN");
    const QByteArray demo = readFile(programPath(QStringLiteral("QEL.e")));
    for (const QByteArray& archive : {demo.left(demo.size() / 2), QByteArray("Set01.e\tSPEED\r\n").repeated(4)}) {
        window_.reset();
        writeFile(programPath(QStringLiteral("QEL.e")), archive);
        scriptedUi().clearCalls();
        scriptedUi().answerMessageBox(platform::vbOK);
        scriptedUi().answerMessageBox(platform::vbOK); // message 19
        // The function dialogs, which would find no categories in the empty
        // lists, are not built until the user asks for one.

        ASSERT_TRUE(start(stp));
        const auto boxes = scriptedUi().callsOf(UiCall::MessageBox);
        ASSERT_EQ(boxes.size(), 2u);
        expectToldDamagedArchive(boxes[0], programPath(QStringLiteral("QEL.e")));
        EXPECT_EQ(boxes[1].text, QStringLiteral("Failed to read data."));
        EXPECT_EQ(platform::msgIcon(boxes[1].style), platform::vbCritical);
        EXPECT_EQ(boxes[1].title, QelmStp::mMOD::ProgramName());
        EXPECT_TRUE(window().isVisible());
        EXPECT_TRUE(userWindow().IsLoaded());
        EXPECT_NE(window().toolKey(QStringLiteral("keyCLOSE")), nullptr);
        EXPECT_TRUE(state().UsrFullFname.isEmpty());
        EXPECT_TRUE(scriptedUi().callsOf(UiCall::InputBox).empty());

        // A step file opened later is not blamed for the missing lists.
        scriptedUi().clearCalls();
        scriptedUi().answerMessageBox(platform::vbOK);
        EXPECT_FALSE(userWindow().ReadStep(Telva27::eUSR, 0, stp));
        const auto told = scriptedUi().callsOf(UiCall::MessageBox);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_TRUE(told[0].text.startsWith(QStringLiteral("Failed to read data.\r\n\r\n") + stp))
            << told[0].text.toStdString();
        EXPECT_TRUE(told[0].text.contains(QStringLiteral("QEL.e could not be read"))) << told[0].text.toStdString();
        EXPECT_TRUE(state().UsrFullFname.isEmpty());
    }
}

TEST_F(StepMainWindowStart, SecondCopyIsRefusedWithItsOwnText)
{
    const platform::SingleInstance first(QStringLiteral("QELM_STP_test"));
    const platform::SingleInstance second(QStringLiteral("QELM_STP_test"));
    EXPECT_TRUE(QelmStp::fMain::MDIForm_Initialize(first));
    EXPECT_TRUE(scriptedUi().callsOf(UiCall::MessageBox).empty());

    scriptedUi().answerMessageBox(platform::vbOK);
    EXPECT_FALSE(QelmStp::fMain::MDIForm_Initialize(second));
    const auto boxes = scriptedUi().callsOf(UiCall::MessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("This S/W runs already!\""));
    EXPECT_EQ(boxes[0].text.size(), 23);
    EXPECT_EQ(platform::msgIcon(boxes[0].style), platform::vbExclamation);
    EXPECT_EQ(boxes[0].title, QelmStp::mMOD::ProgramName());
}

TEST_F(StepMainWindowStart, CommandLineNamingAStepFileOpensItsFirstTableInTheUserWindow)
{
    const QString stp = dataCopy("DEMO.stp");
    const QString note = dataCopy("DEMO.BIN");
    // A step file under another extension, with its note file.
    const QString other = dataCopy("DEMO.stp", QStringLiteral("program.txt"));
    dataCopy("DEMO.BIN", QStringLiteral("program.BIN"));
    const QString bare = dataCopy("DEMO.stp", QStringLiteral("program"));
    // A step file named as a note file, in either letter case.
    const QString namedAsNote = dataCopy("DEMO.stp", QStringLiteral("steps.bin"));
    QByteArray shortBytes = readFile(stp);
    shortBytes.chop(1);
    const QString shortFile = dataPath(QStringLiteral("short.txt"));
    writeFile(shortFile, shortBytes);
    dataCopy("DEMO.BIN", QStringLiteral("short.BIN"));
    const QString missing = dataPath(QStringLiteral("missing.stp"));
    const QString ownNote = QStringLiteral("it is a note file, not a step file");
    const struct {
        QString commandLine;
        bool opened;
        QStringList messages; // what the user is told: the start of each box, and what the box says after it
        QString problem = {};
    } cases[] = {
        {stp, true, {}},
        // Any extension, or none, opens.
        {other, true, {}},
        {bare, true, {}},
        // The size test stays.
        {shortFile, false, {QelmStp::mMOD::MessageText(9, shortFile)}},
        // A note file would be read as its own notes and written over by them.
        {note, false, {QelmStp::mMOD::MessageText(4, note)}, ownNote},
        {namedAsNote, false, {QelmStp::mMOD::MessageText(4, namedAsNote)}, ownNote},
        // The whole text is one path, here naming nothing.
        {QStringLiteral("\"%1\"").arg(stp), false, {QelmStp::mMOD::MessageText(4)}, QStringLiteral("does not exist")},
        {stp + QLatin1Char(' ') + other, false, {QelmStp::mMOD::MessageText(4)}, QStringLiteral("does not exist")},
        {dataFolder_.path(), false, {QelmStp::mMOD::MessageText(4, dataFolder_.path())}, QStringLiteral("folder")},
        {missing, false, {QelmStp::mMOD::MessageText(4, missing)}, QStringLiteral("does not exist")},
        {QString(), false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.commandLine.toStdString());
        scriptedUi().reset();
        for (int i = 0; i < c.messages.size(); ++i)
            scriptedUi().answerMessageBox(platform::vbOK);
        if (c.opened)
            scriptedUi().answerInput(QLatin1String(kPassword));
        ASSERT_TRUE(start(c.commandLine));
        QStringList told;
        for (const UiCall& call : scriptedUi().callsOf(UiCall::MessageBox))
            told << call.text;
        ASSERT_EQ(told.size(), c.messages.size());
        for (int i = 0; i < told.size(); ++i) {
            EXPECT_TRUE(told[i].startsWith(c.messages[i])) << told[i].toStdString();
            EXPECT_TRUE(told[i].contains(c.problem)) << told[i].toStdString();
        }
        EXPECT_EQ(scriptedUi().callsOf(UiCall::OpenFile).size(), 0u);
        EXPECT_EQ(scriptedUi().callsOf(UiCall::Dialog).size(), 0u);
        QelmStp::fStep& user = userWindow();
        EXPECT_EQ(state().UsrFullFname, c.opened ? c.commandLine : QString());
        EXPECT_EQ(user.CurrentStarting(), c.opened ? 8193 : 0);
        EXPECT_EQ(user.cboTable().isEnabled(), c.opened);
        EXPECT_EQ(user.fg().data().TextMatrix(1, 2), c.opened ? QStringLiteral("REG01") : QString());
        EXPECT_EQ(user.windowTitle(),
                  c.opened ? c.commandLine + QStringLiteral(" written by QD10DemoTeam")
                           : QStringLiteral("STEP SEQUENCE"));
        window_.reset();
    }

    // A path relative to the working folder is kept whole, so that the title
    // and a later save name the same file wherever the working folder is.
    const QString working = QDir::currentPath();
    QDir::setCurrent(dataFolder_.path());
    scriptedUi().reset();
    scriptedUi().answerInput(QLatin1String(kPassword));
    const bool started = start(QStringLiteral("DEMO.stp"));
    QDir::setCurrent(working);
    ASSERT_TRUE(started);
    EXPECT_EQ(state().UsrFullFname, stp);
    EXPECT_EQ(userWindow().windowTitle(), stp + QStringLiteral(" written by QD10DemoTeam"));
}

// The pictures of the grid need 16-bit colour: a screen showing fewer
// colours is warned of once, when the user window loads.
TEST_F(StepMainWindowStart, AScreenOfFewerThan16BitColourIsWarnedOfOnce)
{
    struct ScreenDepth {
        ~ScreenDepth() { platform::setScreenDepthForTesting({}); }
    } restore;
    const struct {
        int bits;
        bool warned;
    } cases[] = {{8, true}, {15, true}, {16, false}, {24, false}, {32, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bits);
        platform::setScreenDepthForTesting([&] { return c.bits; });
        scriptedUi().reset();
        if (c.warned)
            scriptedUi().answerMessageBox(platform::vbOK);
        ASSERT_TRUE(start());
        // The reference window's load tells no more.
        showReferenceWindow();
        const std::vector<UiCall> boxes = scriptedUi().callsOf(UiCall::MessageBox);
        ASSERT_EQ(boxes.size(), c.warned ? 1u : 0u);
        if (c.warned) {
            EXPECT_EQ(boxes[0].text, QelmStp::mMOD::MessageText(70));
            EXPECT_EQ(platform::msgIcon(boxes[0].style), platform::vbExclamation);
        }
        window_.reset();
    }
}

TEST_F(StepMainWindowStart, ClosingUnloadsTheStepWindowsAndReleasesEverything)
{
    ASSERT_TRUE(start());
    showReferenceWindow();
    QPointer<QelmStp::fStep> user = state().frmUsr;
    QPointer<QelmStp::fStep> reference = state().frmStd;
    window().toolKey(QStringLiteral("keyCLOSE"))->trigger();
    EXPECT_FALSE(window().isVisible());
    EXPECT_TRUE(scriptedUi().callsOf(UiCall::MessageBox).empty());
    EXPECT_TRUE(user.isNull());
    EXPECT_TRUE(reference.isNull());
    EXPECT_FALSE(state().selectKino);
    EXPECT_FALSE(state().method);
    EXPECT_TRUE(window().mdiArea().subWindowList().isEmpty());
}

TEST_F(StepMainWindowStart, TheUserWindowRefusesItsOwnCloseBoxTheReferenceWindowCloses)
{
    ASSERT_TRUE(start());
    scriptedUi().answerMessageBox(platform::vbOK);
    QMdiSubWindow* userFrame = window().mdiArea().subWindowList().front();
    EXPECT_FALSE(userFrame->close());
    auto boxes = scriptedUi().callsOf(UiCall::MessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Cannot close this form."));
    EXPECT_EQ(platform::msgIcon(boxes[0].style), platform::vbExclamation);
    EXPECT_TRUE(userFrame->isVisible());
    EXPECT_TRUE(userWindow().IsLoaded());

    QelmStp::fStep& reference = showReferenceWindow();
    EXPECT_TRUE(reference.IsLoaded());
    auto* referenceFrame = qobject_cast<QMdiSubWindow*>(reference.parentWidget());
    ASSERT_NE(referenceFrame, nullptr);
    EXPECT_TRUE(referenceFrame->close());
    EXPECT_FALSE(reference.IsLoaded());
    EXPECT_FALSE(referenceFrame->isVisible());
    // Opened again later, it loads again.
    reference.Show();
    EXPECT_TRUE(reference.IsLoaded());
    EXPECT_TRUE(referenceFrame->isVisible());
    EXPECT_EQ(scriptedUi().callsOf(UiCall::MessageBox).size(), 1u);
}

TEST_F(StepMainWindowStart, TheWaitBoxShowsItsLineWithoutTakingTheFocus)
{
    ASSERT_TRUE(start());
    QelmStp::WaitMessageBox& box = *state().waitBox;
    box.Prepare(0);
    EXPECT_FALSE(box.isShown());
    box.ShowText(QStringLiteral("Proceeding..."), 0);
    EXPECT_TRUE(box.isShown());
    EXPECT_EQ(box.text(), QStringLiteral("Proceeding..."));
    box.Close();
    EXPECT_FALSE(box.isShown());
}

// A temporary folder that takes no working folder (missing, on a read-only
// disk, not the user's to write), or none of the setting files taken out into
// it (a full disk), ends the start with one plain box naming it, why and the
// remedy that works from there, and the program says no more. The working
// folder is made once per process: each start runs in a child process of its own.
class StepMainWindowStartDeathTest : public StepEditorFixture {};

TEST_F(StepMainWindowStartDeathTest, AnUnusableTemporaryFolderIsToldOnceAndEndsTheStart)
{
    expectEveryUnusableTemporaryFolderToldOnce([this] { return startAndEnd(); });
}
