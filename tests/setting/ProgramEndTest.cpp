// The setting program ended without a question, as an end by a signal ends
// it: first its window's end alone, then the real program
// (ProgramEndChild.cpp) ended by a logout's SIGTERM (SignalledEnd.h) while it
// waits, or while the question of a Close about an unsaved window is open.
// Nobody answers: the column width the user changed while another process
// kept the store (stopped in the middle of a change) is written once that
// process goes on, the unsaved window is not saved, and neither the working
// folder nor the one-running-copy lock is left.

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

namespace {

// The speed parameters' item of the parameter menu on the demo tables.
constexpr int32_t kSpeedItem = 4;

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
    for (const testsupport::SignalledEnd& end : testsupport::kSignalledEnds) {
        SCOPED_TRACE(end.scenario);
        const QString table = dataCopy("DEMO_USR.etb");
        const QByteArray tableBytes = testsupport::readFile(table);
        const ino_t tableFile = testsupport::inodeOf(table);

        ASSERT_NO_FATAL_FAILURE(testsupport::runSignalledEnd(setting, {table}, end));
        EXPECT_EQ(
            platform::settings::read(setting.app, QStringLiteral("Location"), QStringLiteral("wdt_Custom_StdKino")),
            QStringLiteral("1777"));
        EXPECT_EQ(testsupport::readFile(table), tableBytes);
        EXPECT_EQ(testsupport::inodeOf(table), tableFile) << "the table file was saved";
        EXPECT_EQ(QDir(dataFolder_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList{QStringLiteral("DEMO_USR.etb")});
    }
}
