// The setting program ended without a question, as an end by a signal ends
// it: first its window's end alone, then the real program
// (ProgramEndChild.cpp) ended by a signal (SignalledEnd.h) while it waits,
// while the question of a Close about an unsaved window is open, or while a
// dialog or question on the way to a save is open. Nobody answers: the column
// width the user changed while another process kept the store (stopped in the
// middle of a change) is written once that process goes on, the unsaved
// window is not saved, whatever the dialog it interrupted held, and neither
// the working folder nor the one-running-copy lock is left.

#include "MainWindowFixture.h"
#include "SignalledEnd.h"
#include "TestFiles.h"
#include "WindowLook.h"

#include "platform/files/Folders.h"
#include "setting/EditingWindow.h"

#include "platform/settings/Settings.h"

#include <QAction>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <gtest/gtest.h>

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
    const testsupport::EndTestProgram setting{.child = QStringLiteral(QEL_SETTING_END_CHILD),
                                              .app = QStringLiteral("QELM_SET"),
                                              .programFolder = programFolder_.path()};
    std::vector<SettingEnd> ends;
    for (const testsupport::SignalledEnd& end : testsupport::kSignalledEnds)
        ends.push_back({end, "DEMO_USR.etb"});
    ends.insert(ends.end(), std::begin(kDialogEnds), std::end(kDialogEnds));
    for (const SettingEnd& run : ends) {
        SCOPED_TRACE(run.end.scenario);
        QDir(dataFolder_.path()).removeRecursively();
        QDir().mkpath(dataFolder_.path());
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
    }
}
