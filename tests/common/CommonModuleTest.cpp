// The start-up helpers both programs share.

#include "ReportedErrors.h"
#include "ScriptedUi.h"
#include "TestFiles.h"
#include "ToldRefusals.h"

#include "common/MdiArrangement.h"
#include "common/ProgramLaunch.h"
#include "common/SharedObjects.h"
#include "common/mMODCOMMON.h"
#include "platform/errors/RuntimeError.h"
#include "platform/files/Folders.h"
#include "util/method/clsMethod.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

using namespace testsupport;
namespace common = QelmCommon::mMODCOMMON;

namespace {

QString working(const char* name) { return QDir(platform::folders::workingFolder()).filePath(QLatin1String(name)); }

} // namespace

TEST(CommonModule, WorkingCopyNames)
{
    Ostrel7::clsMethod method;
    EXPECT_EQ(common::CreateParaTempName(method, 0), working("eusr.tmp"));
    EXPECT_EQ(common::CreateParaTempName(method, 1), working("estd.tmp"));
    EXPECT_EQ(common::CreateParaTempName(method, 2), working("eusr.tmp"));
    EXPECT_EQ(common::CreateStepTempName(method, 0, true), working("eusr2.tmp"));
    EXPECT_EQ(common::CreateStepTempName(method, 1, true), working("estd2.tmp"));
    EXPECT_EQ(common::CreateStepTempName(method, 0, false), working("eusr3.tmp"));
    EXPECT_EQ(common::CreateStepTempName(method, 2, true), QString());
    // The working copies live in the process's private folder, never in the shared one.
    EXPECT_NE(QFileInfo(working("eusr.tmp")).absolutePath(), QDir::tempPath());
}

TEST(CommonModule, CopyFromFDToHD)
{
    Ostrel7::clsMethod method;
    QTemporaryDir folder;
    const QString step = folder.filePath(QStringLiteral("A.stp"));
    const QString note = folder.filePath(QStringLiteral("A.BIN"));
    const QString table = folder.filePath(QStringLiteral("T.etb"));
    writeFile(step, "STEP");
    writeFile(note, "NOTE");
    writeFile(table, QByteArray(8192, 'T'));

    EXPECT_EQ(common::CopyFromFDToHD(method, true, 0, step), working("eusr2.tmp"));
    EXPECT_EQ(common::CopyFromFDToHD(method, true, 1, note), working("estd3.tmp"));
    EXPECT_EQ(readFile(working("estd3.tmp")), QByteArray("NOTE"));

    // A read-only copy left from an earlier run is replaced without a word.
    writeFile(working("eusr.tmp"), "OLD");
    QFile::setPermissions(working("eusr.tmp"), QFile::ReadOwner);
    EXPECT_EQ(common::CopyFromFDToHD(method, false, 0, table), working("eusr.tmp"));
    EXPECT_EQ(readFile(working("eusr.tmp")), QByteArray(8192, 'T'));

    EXPECT_EQ(common::CopyFromFDToHD(method, false, 1, folder.filePath(QStringLiteral("none.etb"))), QString());
    EXPECT_TRUE(scriptedUi().calls().empty());
}

TEST(CommonModule, OversizedSourceIsToldAndLeavesTheCopy)
{
    Ostrel7::clsMethod method;
    QTemporaryDir folder;
    const QString big = folder.filePath(QStringLiteral("big.stg"));
    writeFile(big, QByteArray(65537, 'B'));
    writeFile(working("estd.tmp"), "KEPT");
    scriptedUi().answerMessageBox(platform::vbOK); // a refusal of the surroundings, told plainly
    EXPECT_EQ(common::CopyFromFDToHD(method, false, 1, big), QString());
    EXPECT_EQ(testsupport::toldFile(), big);
    EXPECT_EQ(readFile(working("estd.tmp")), QByteArray("KEPT"));
}

TEST(CommonModule, CheckNeedFilesNamesTheMissingArchive)
{
    QTemporaryDir folder;
    scriptedUi().answerMessageBox(platform::vbOK);
    EXPECT_FALSE(common::CheckNeedFiles(folder.path() + QLatin1Char('/')));
    EXPECT_EQ(scriptedUi().callsOf(UiCall::MessageBox)[0].text,
              QStringLiteral("Cannot find following file. Cannot load.\r\n\r\n")
                  + folder.filePath(QStringLiteral("QEL.e")));

    writeFile(folder.filePath(QStringLiteral("QEL.e")), "archive");
    EXPECT_TRUE(common::CheckNeedFiles(folder.path()));
}

TEST(CommonModule, TheFrameOfAMainWindowLiesInsideTheWorkArea)
{
    const struct {
        QRect workArea;
        QRect frame;
    } cases[] = {
        // 5 twips is a third of a pixel: the frame covers the work area to the pixel, 1 pixel shorter.
        {QRect(0, 0, 1280, 800), QRect(0, 0, 1280, 799)},
        {QRect(0, 0, 800, 600), QRect(0, 0, 800, 599)},
        // A panel at the top and one at the left.
        {QRect(64, 27, 1216, 773), QRect(64, 27, 1216, 772)},
    };
    for (const auto& c : cases) {
        const QRect frame = common::WorkAreaFrame(c.workArea);
        EXPECT_EQ(frame, c.frame) << c.workArea.x() << "," << c.workArea.y();
        EXPECT_TRUE(c.workArea.contains(frame));
    }
}

TEST(CommonModule, FitToWorkAreaPlacesTheWholeFrame)
{
    QWidget window;
    window.setWindowTitle(QStringLiteral("main"));
    common::FitToWorkArea(window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QRect area = window.screen()->availableGeometry();
    // Title bar and borders included, not only the inside of the window.
    EXPECT_EQ(window.frameGeometry(), common::WorkAreaFrame(area));
    EXPECT_TRUE(area.contains(window.frameGeometry()));
}

TEST(SharedObjects, TheProgramsOwnObjectsComeAfterTheSharedOnesAndGoBeforeThem)
{
    QelmCommon::SharedObjects objects;
    bool sharedBeforeOwn = false;
    EXPECT_TRUE(QelmCommon::CreateActiveX(objects, [&] { sharedBeforeOwn = objects.method && objects.print; }));
    EXPECT_TRUE(sharedBeforeOwn);
    bool sharedWhileOwnGo = false;
    QelmCommon::ReleaseActiveX(objects, [&] { sharedWhileOwnGo = objects.method && objects.print; });
    EXPECT_TRUE(sharedWhileOwnGo);
    EXPECT_FALSE(objects.file || objects.method || objects.property || objects.string || objects.resource
                 || objects.selectTable || objects.selectKino || objects.print);
}

TEST(SharedObjects, AnObjectThatCannotBeCreatedEndsTheStartWithAReport)
{
    QelmCommon::SharedObjects objects;
    scriptedUi().answerMessageBox(platform::vbOK); // the error report
    EXPECT_FALSE(QelmCommon::CreateActiveX(objects, [] { throw platform::RuntimeError(platform::errOutOfMemory); }));
    EXPECT_TRUE(scriptedUi().callsOf(UiCall::MessageBox)[0].text.startsWith(QStringLiteral("CreateActiveX")));
    QelmCommon::ReleaseActiveX(objects, [] {});
}

// A temporary folder the program cannot write ends the start with a plain
// message naming the folder and what to do, not with an error report. The
// working folder is made once per process: each case starts a fresh one.
TEST(SharedObjectsDeathTest, ATemporaryFolderThatCannotBeWrittenIsToldPlainly)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const QString temp = QDir::tempPath();
    // Starts the shared objects as a program does, with its own library folder
    // and TMPDIR naming `folder`; exits 0 when the start ended with one box and
    // no error report, writing the box to the error output.
    const auto start = [](const QString& folder) {
        qputenv("TMPDIR", QFile::encodeName(folder));
        platform::folders::setLibraryFolderForTesting({});
        QelmCommon::SharedObjects objects;
        scriptedUi().answerMessageBox(platform::vbOK);
        const bool started = QelmCommon::CreateActiveX(objects, [] {});
        const auto shown = scriptedUi().callsOf(UiCall::MessageBox);
        for (const UiCall& box : shown)
            std::fprintf(stderr, "[%s] %s\n", qPrintable(box.title),
                         qPrintable(QString(box.text).replace("\r\n", " ")));
        std::fflush(stderr);
        std::_Exit(!started && shown.size() == 1 && reportedErrors().count() == 0 ? 0 : 1);
    };
    // Each start runs in a process of its own, under a temporary folder of its own.
    EXPECT_EXIT(start(QDir(temp).filePath(QStringLiteral("missing"))), testing::ExitedWithCode(0),
                "\\[" + QCoreApplication::applicationName().toStdString()
                    + "\\] /.*/missing  The program keeps its working copies in this temporary folder and cannot "
                      "write there. It does not exist. Make the folder, or set TMPDIR to a folder you may write, then "
                      "start the program again\\.");
    // A folder it may not write (named to the platform: a test may run as root).
    const QString closed = QDir(temp).filePath(QStringLiteral("closed"));
    QDir().mkpath(closed);
    platform::folders::setUnwritableFolderForTesting(closed);
    EXPECT_EXIT(start(closed), testing::ExitedWithCode(0),
                "/closed  .*You have no permission to write there\\. Make the folder writable for you, or set TMPDIR");
    platform::folders::setUnwritableFolderForTesting({});
    GTEST_FLAG_SET(death_test_style, "fast");
}

// A window's contents that want a height to show all they hold, and may ask
// for a least height of their own.
class Wanting final : public QWidget {
public:
    Wanting(int wants, int least) : wants_(wants), least_(least) {}
    QSize sizeHint() const override { return {100, wants_}; }
    QSize minimumSizeHint() const override { return {100, least_}; }

private:
    int wants_;
    int least_;
};

TEST(MdiArrangement, WindowsShareTheHeightAndStayInsideIt)
{
    // Each window: its least height (0 for none but its title's), the height
    // its contents want and the least they ask for (0 for none).
    struct Window {
        int least;
        int wants;
        int leastInside = 0;
    };
    const struct {
        const char* name;
        std::vector<Window> windows;
        std::vector<int> heights;
    } cases[] = {
        {"equal parts, the last takes the rest", {{50, 0}, {50, 0}, {50, 0}}, {133, 133, 134}},
        {"a tall window keeps its least, the others share", {{300, 0}, {50, 0}, {50, 0}}, {300, 50, 50}},
        {"one window fills the area", {{50, 0}}, {400}},
        {"too many for what they want share equally", {{0, 150}, {0, 150}, {0, 150}}, {133, 133, 134}},
        {"a tall window keeps its least, the others have less than they want",
         {{300, 0}, {0, 150}, {0, 150}},
         {300, 50, 50}},
        {"too many for their least share equally, none beyond the area",
         {{0, 250, 200}, {0, 250, 200}, {0, 250, 200}},
         {133, 133, 134}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QMainWindow main;
        auto* area = new QMdiArea;
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        main.setCentralWidget(area);
        main.resize(500, 400);
        main.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
        ASSERT_EQ(area->maximumViewportSize(), QSize(500, 400));
        for (const Window& w : c.windows) {
            QMdiSubWindow* frame = area->addSubWindow(w.wants > 0 ? new Wanting(w.wants, w.leastInside) : new QWidget);
            if (w.least > 0)
                frame->setMinimumHeight(w.least);
            frame->move(37, 91); // somewhere else first
            frame->show();
        }
        // A minimised or hidden window takes no part.
        area->addSubWindow(new QWidget)->showMinimized();

        QelmCommon::TileHorizontally(*area);
        QCoreApplication::processEvents(); // the area shows or hides its scroll bars
        const int width = 500;
        int top = 0;
        const QList<QMdiSubWindow*> frames = area->subWindowList();
        for (size_t i = 0; i < c.windows.size(); ++i) {
            const QRect placed = frames[static_cast<qsizetype>(i)]->geometry();
            EXPECT_EQ(placed, QRect(0, top, width, c.heights[i])) << i;
            top += c.heights[i];
        }
        EXPECT_FALSE(area->verticalScrollBar()->isVisible());
        EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
        EXPECT_EQ(area->viewport()->width(), width);
        EXPECT_EQ(QelmCommon::WindowWidth(*area), width);
        EXPECT_TRUE(frames.last()->isMinimized());
    }
}

TEST(ProgramLaunch, TheStarterAsksForAMinimisedWindowAndLeavesItsOwnEnvironment)
{
    qunsetenv(QelmCommon::kStartStateVariable);
    QByteArray seen;
    scriptedUi().answerStartProgram(true, [&] { seen = qgetenv(QelmCommon::kStartStateVariable); });
    EXPECT_TRUE(QelmCommon::StartProgramMinimized(QStringLiteral("/opt/qelm/QELM_STP")));
    const auto started = scriptedUi().callsOf(UiCall::StartProgram);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].text, QStringLiteral("/opt/qelm/QELM_STP"));
    EXPECT_TRUE(started[0].arguments.isEmpty());
    EXPECT_EQ(started[0].style, 1); // minimised
    EXPECT_EQ(seen, QByteArray(QelmCommon::kStartMinimized));
    EXPECT_FALSE(qEnvironmentVariableIsSet(QelmCommon::kStartStateVariable));

    // A value this program was itself started with is put back.
    qputenv(QelmCommon::kStartStateVariable, "normal");
    scriptedUi().answerStartProgram(false);
    EXPECT_FALSE(QelmCommon::StartProgramMinimized(QStringLiteral("/opt/qelm/QELM_STP")));
    EXPECT_EQ(qgetenv(QelmCommon::kStartStateVariable), QByteArray("normal"));
    qunsetenv(QelmCommon::kStartStateVariable);
}

TEST(ProgramLaunch, TheStartedProgramShowsItselfAsAsked)
{
    const struct {
        const char* value; // nullptr: not set
        bool minimized;
    } cases[] = {{"minimized", true}, {nullptr, false}, {"maximized", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "not set");
        if (c.value)
            qputenv(QelmCommon::kStartStateVariable, c.value);
        QMainWindow window;
        QelmCommon::ShowMainWindow(window);
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.isMinimized(), c.minimized);
        // Read once: a program started from here does not inherit it.
        EXPECT_FALSE(qEnvironmentVariableIsSet(QelmCommon::kStartStateVariable));
    }
}
