// The setting program ended without a question, as an end by a signal ends
// it: first its window's end alone, then the real program
// (ProgramEndChild.cpp) ended by a signal (SignalledEnd.h) while it waits,
// while the question of a Close about an unsaved window is open, or while a
// dialog or question on the way to a save is open. Nobody answers: the column
// width the user changed while another process kept the store (stopped in the
// middle of a change) is written once that process goes on, the unsaved
// window is not saved, whatever the dialog it interrupted held, and neither
// the working folder nor the one-running-copy lock is left. An export of the
// parameter window ended in its file dialog, in the middle of the dialog's
// own Delete or Rename of the user's file or folder, leaves them as they
// were; one ended while its report gathers the data writes no workbook.

#include "MainWindowFixture.h"
#include "SignalledEnd.h"
#include "TestFiles.h"
#include "WindowLook.h"

#include "platform/files/Folders.h"
#include "setting/EditingWindow.h"

#include "platform/settings/Settings.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>
#include <vector>

namespace {

// The speed parameters' item of the parameter menu on the demo tables.
constexpr int32_t kSpeedItem = 4;

// An end and the demo table file the program is started on.
struct SettingEnd {
    testsupport::SignalledEnd end;
    const char* table;
};

// The dialogs and questions on the way to a save of the unsaved window, each
// open when the signal comes (ProgramEndChild.cpp).
const SettingEnd kDialogEnds[] = {
    // Table 5 is ticked, the choice not OKed.
    {{"save as other tables", "dialog", {"ready", "dialog"}, SIGTERM}, "DEMO.stg"},
    {{"save as", "dialog", {"ready", "dialog"}, SIGHUP}, "DEMO_USR.etb"},
    {{"default value", "box", {"ready", "box"}, SIGINT}, "DEMO_USR.etb"},
    {{"copy", "dialog", {"ready", "box", "dialog"}, SIGTERM}, "DEMO_USR.etb"},
    {{"header", "dialog", {"ready", "dialog"}, SIGHUP}, "DEMO_USR.etb"},
};

// An export of the parameter window, ended in the file dialog of its
// workbook on the user's folder, or in its report (ProgramEndChild.cpp).
// Told: the question about the window's unsaved changes, answered No, then
// the export dialog and the file dialog.
const SettingEnd kExportEnds[] = {
    // The file dialog's own question "Are you sure you want to delete ...?" is open.
    {{"delete file", "question", {"ready", "box", "dialog", "dialog", "box", "question"}, SIGTERM}, "DEMO_USR.etb"},
    {{"delete folder", "question", {"ready", "box", "dialog", "dialog", "box", "question"}, SIGHUP}, "DEMO_USR.etb"},
    // A new name typed in the file dialog's rename editor, not confirmed.
    {{"rename", "renaming", {"ready", "box", "dialog", "dialog", "renaming"}, SIGINT}, "DEMO_USR.etb"},
    {{"gathering", "gathering", {"ready", "box", "dialog", "dialog", "gathering"}, SIGTERM}, "DEMO_USR.etb"},
};

// The user's folder the file dialog of an export shows: a workbook and a
// folder with one in it.
QString layOutUsersFolder(const QString& in)
{
    const QDir folder(QDir(in).filePath(QStringLiteral("Reports")));
    folder.mkpath(QStringLiteral("Earlier reports"));
    testsupport::writeFile(folder.filePath(QStringLiteral("Old report.xlsx")), QByteArray("an older workbook"));
    testsupport::writeFile(folder.filePath(QStringLiteral("Earlier reports/Kept.xlsx")), QByteArray("a workbook kept"));
    return folder.path();
}

} // namespace

class SettingProgramEnd : public settingtest::MainWindowFixture {};

TEST_F(SettingProgramEnd, TheEndWithoutAskingClosesTheWindowsUnsavedAndDropsTheWorkingCopies)
{
    const QString table = dataCopy("DEMO_USR.etb");
    ASSERT_TRUE(start(table));
    const QByteArray before = testsupport::readFile(table);
    const ino_t file = testsupport::inodeOf(table);
    window().mnuParamContent(kSpeedItem)->trigger();
    const QList<QMdiSubWindow*> frames = window().mdiArea().subWindowList();
    ASSERT_EQ(frames.size(), 1);
    qobject_cast<QelmSet::EditingWindow*>(frames[0]->widget())->ControlChange(true);
    const QDir working(platform::folders::workingFolder());
    ASSERT_TRUE(working.exists(QStringLiteral("eusr.tmp")));

    window().EndWithoutAsking();
    EXPECT_TRUE(testsupport::scriptedUi().calls().empty()) << "nobody is there to answer";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window().mdiArea().subWindowList().isEmpty());
    EXPECT_EQ(testsupport::readFile(table), before);
    EXPECT_EQ(testsupport::inodeOf(table), file) << "the table file was saved";
    EXPECT_FALSE(working.exists(QStringLiteral("eusr.tmp")));
    EXPECT_FALSE(working.exists(QStringLiteral("estd.tmp")));
}

TEST_F(SettingProgramEnd, ASignalWritesTheKeptWidthAndNotTheUnsavedWindow)
{
    testsupport::EndTestProgram setting{.child = QStringLiteral(QEL_SETTING_END_CHILD),
                                        .app = QStringLiteral("QELM_SET"),
                                        .programFolder = programFolder_.path()};
    // The export's settings are the dialog library's: each run starts on its defaults.
    const QString exportStore = platform::settings::filePath(QStringLiteral("Sorvi27"));
    std::vector<SettingEnd> ends;
    for (const testsupport::SignalledEnd& end : testsupport::kSignalledEnds)
        ends.push_back({end, "DEMO_USR.etb"});
    ends.insert(ends.end(), std::begin(kDialogEnds), std::end(kDialogEnds));
    ends.insert(ends.end(), std::begin(kExportEnds), std::end(kExportEnds));
    for (const SettingEnd& run : ends) {
        SCOPED_TRACE(run.end.scenario);
        QDir(dataFolder_.path()).removeRecursively();
        QDir().mkpath(dataFolder_.path());
        QFile::remove(exportStore);
        const QDir reports(layOutUsersFolder(dataFolder_.path()));
        setting.variables.insert(QStringLiteral("QEL_END_USER_FOLDER"), reports.path());
        const QString table = dataCopy(run.table);
        if (QLatin1String(run.table).endsWith(QLatin1String(".stg")))
            dataCopy("DEMO.SEK");
        const QByteArray tableBytes = testsupport::readFile(table);
        const ino_t tableFile = testsupport::inodeOf(table);
        const std::string userFiles = testsupport::userFilesIn(dataFolder_.path());

        ASSERT_NO_FATAL_FAILURE(testsupport::runSignalledEnd(setting, {table}, run.end));
        EXPECT_EQ(
            platform::settings::read(setting.app, QStringLiteral("Location"), QStringLiteral("wdt_Custom_StdKino")),
            QStringLiteral("1777"));
        EXPECT_EQ(testsupport::readFile(table), tableBytes);
        EXPECT_EQ(testsupport::inodeOf(table), tableFile) << "the table file was saved";
        EXPECT_EQ(testsupport::userFilesIn(dataFolder_.path()), userFiles);
        EXPECT_EQ(testsupport::readFile(reports.filePath(QStringLiteral("Old report.xlsx"))),
                  QByteArray("an older workbook"));
        EXPECT_EQ(testsupport::readFile(reports.filePath(QStringLiteral("Earlier reports/Kept.xlsx"))),
                  QByteArray("a workbook kept"));
        EXPECT_FALSE(reports.exists(QStringLiteral("Renamed report.xlsx")));
        EXPECT_FALSE(reports.exists(QStringLiteral("New report.xlsx"))) << "a workbook was written";
    }
    QFile::remove(exportStore);
}

// The Close of the real program, whose end meets a fault at every write of
// the settings (runRefusedClose): the unsaved window is not saved, the fault
// is told and logged, and the program ends as usual.
TEST_F(SettingProgramEnd, ACloseWhoseEndMeetsAFaultEndsAsUsual)
{
    const testsupport::EndTestProgram setting{.child = QStringLiteral(QEL_SETTING_END_CHILD),
                                              .app = QStringLiteral("QELM_SET"),
                                              .programFolder = programFolder_.path()};
    const QString table = dataCopy("DEMO_USR.etb");
    const QByteArray tableBytes = testsupport::readFile(table);

    ASSERT_NO_FATAL_FAILURE(testsupport::runRefusedClose(setting, {table}));
    EXPECT_EQ(testsupport::readFile(table), tableBytes);
}

// ---- a signal at a box of a save, its files staged ----

// A save that shows a box before it puts its files in place (the table file
// was removed by another program, so the save cannot read the tables it
// keeps) holds no signal up: the program ends at once, nobody answering,
// and leaves nothing of the save beside the user's files.
TEST_F(SettingProgramEnd, ASignalAtTheBoxOfASaveEndsAtOnceLeavingTheFilesAsTheyWere)
{
    // Far above the end's own steps on a busy machine, far below a wait for an answer.
    constexpr std::chrono::seconds kEndsWithin{10};
    const QTemporaryDir library;
    QProcessEnvironment variables;
    variables.insert(QStringLiteral("QEL_END_SCENARIO"), QStringLiteral("read failure"));
    variables.insert(QStringLiteral("QEL_END_PROGRAM_FOLDER"), programFolder_.path());
    variables.insert(QStringLiteral("QEL_END_LIBRARY"), library.path());
    const QString table = dataCopy("DEMO.stg");
    dataCopy("DEMO.SEK");
    // What the user's folder holds once the table file is removed.
    QStringList expected;
    testsupport::listUserFiles(dataFolder_.path(), QString(), expected);
    expected.removeIf([](const QString& file) { return file.startsWith(QLatin1String("DEMO.stg ")); });
    testsupport::RunningProgram running(QStringLiteral(QEL_SETTING_END_CHILD), {table}, variables);

    ASSERT_TRUE(running.waitForLine(QStringLiteral("box"))) << running.lines().join(" | ").toStdString();
    QElapsedTimer sinceSignal;
    sinceSignal.start();
    running.signal(SIGTERM);
    ASSERT_TRUE(running.endedCleanly()) << running.lines().join(" | ").toStdString();
    EXPECT_LT(sinceSignal.elapsed(), std::chrono::milliseconds(kEndsWithin).count());
    EXPECT_EQ(running.lines().join(" | ").toStdString(), "ready | box");
    QStringList files;
    testsupport::listUserFiles(dataFolder_.path(), QString(), files);
    EXPECT_EQ(files.join('\n').toStdString(), expected.join('\n').toStdString());
    EXPECT_TRUE(running.workingFolders().isEmpty()) << running.workingFolders().join(' ').toStdString();
    EXPECT_TRUE(QDir(running.runtimeFolder()).isEmpty()) << "the one-running-copy lock was left";
    EXPECT_FALSE(QFileInfo::exists(QDir(library.path()).filePath(QStringLiteral("Err.log"))))
        << "an error was reported";
}
