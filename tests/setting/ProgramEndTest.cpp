// The setting program ended without a question, as an end by a signal ends
// it: first its window's end alone, then the real program
// (ProgramEndChild.cpp) ended by a logout's SIGTERM while it waits, or while
// the question of a Close about an unsaved window is open. Nobody answers: the column width
// the user changed while another process kept the store (stopped in the
// middle of a change) is written once that process goes on, the unsaved
// window is not saved, and neither the working folder nor the
// one-running-copy lock is left.

#include "MainWindowFixture.h"
#include "ProcessesAtOnce.h"
#include "RunningProgram.h"
#include "TestFiles.h"
#include "WindowLook.h"

#include "platform/files/Folders.h"
#include "setting/EditingWindow.h"

#include "platform/settings/Settings.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>

using testsupport::RunningProgram;

namespace {

// The file's identity: a save replaces it with a new one, even of the same bytes.
ino_t inodeOf(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

// The speed parameters' item of the parameter menu on the demo tables.
constexpr int32_t kSpeedItem = 4;

} // namespace

class SettingProgramEnd : public settingtest::MainWindowFixture {};

TEST_F(SettingProgramEnd, TheEndWithoutAskingClosesTheWindowsUnsavedAndDropsTheWorkingCopies)
{
    const QString table = dataCopy("DEMO_USR.etb");
    ASSERT_TRUE(start(table));
    const QByteArray before = testsupport::readFile(table);
    const ino_t file = inodeOf(table);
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
    EXPECT_EQ(inodeOf(table), file) << "the table file was saved";
    EXPECT_FALSE(working.exists(QStringLiteral("eusr.tmp")));
    EXPECT_FALSE(working.exists(QStringLiteral("estd.tmp")));
}

TEST_F(SettingProgramEnd, ASignalWritesTheKeptWidthAndNotTheUnsavedWindow)
{
    const struct {
        const char* scenario;
        const char* sentAt;
        QStringList told;
    } cases[] = {
        {"idle", "ready", {"ready", "ended"}},
        {"close", "box", {"ready", "box", "ended"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scenario);
        const QTemporaryDir library;
        const QString table = dataCopy("DEMO_USR.etb");
        const QByteArray tableBytes = testsupport::readFile(table);
        const ino_t tableFile = inodeOf(table);

        const QString store = platform::settings::filePath(QStringLiteral("QELM_SET"));
        QFile::remove(store);
        QDir().mkpath(QFileInfo(store).path());
        testsupport::StoppedHolder holder(store, "[Holder]\r\nKey=1\r\n");
        ASSERT_TRUE(holder.stopped());
        QProcessEnvironment variables;
        variables.insert(QStringLiteral("QEL_END_SCENARIO"), QLatin1String(c.scenario));
        variables.insert(QStringLiteral("QEL_END_PROGRAM_FOLDER"), programFolder_.path());
        variables.insert(QStringLiteral("QEL_END_LIBRARY"), library.path());
        RunningProgram setting(QStringLiteral(QEL_SETTING_END_CHILD), {table}, variables);

        ASSERT_TRUE(setting.waitForLine(QLatin1String(c.sentAt))) << setting.lines().join(" | ").toStdString();
        EXPECT_EQ(setting.workingFolders().size(), 1);
        setting.signal(SIGTERM);
        EXPECT_TRUE(holder.resume());

        ASSERT_TRUE(setting.endedCleanly()) << setting.lines().join(" | ").toStdString();
        EXPECT_EQ(setting.lines(), c.told);
        const auto stored = [](const char* section, const char* key) {
            return platform::settings::read(QStringLiteral("QELM_SET"), QLatin1String(section), QLatin1String(key));
        };
        EXPECT_EQ(stored("Location", "wdt_Custom_StdKino"), QStringLiteral("1777"));
        EXPECT_EQ(stored("Holder", "Key"), QStringLiteral("1"));
        EXPECT_EQ(testsupport::readFile(table), tableBytes);
        EXPECT_EQ(inodeOf(table), tableFile) << "the table file was saved";
        EXPECT_EQ(QDir(dataFolder_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList{QStringLiteral("DEMO_USR.etb")});
        EXPECT_TRUE(setting.workingFolders().isEmpty()) << setting.workingFolders().join(' ').toStdString();
        EXPECT_TRUE(QDir(setting.runtimeFolder()).isEmpty()) << "the one-running-copy lock was left";
    }
}
