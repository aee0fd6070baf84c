// How both programs end (runProgram), run as a program of the test's own
// (ProgramEndChild.cpp) whose start keeps a setting and an error report for
// later, since the test has stopped another process in the middle of a change
// of the store and of the log. Whether it ends by Close or by a signal (a
// logout's SIGTERM, SIGHUP, Ctrl+C's SIGINT), and whatever it was doing then
// (waiting in the main loop, in a question box, still starting), the end
// writes what was kept once the holders go on, leaves no working folder and
// no lock behind, and asks nothing when a signal ended it; a signal ends it
// where it is taken, so neither the box nor the window's end goes on. A
// signal that comes again while it ends, or as it exits after a Close,
// changes nothing either.

#include "ProcessesAtOnce.h"
#include "RunningProgram.h"
#include "TestFiles.h"

#include "platform/files/FileLock.h"
#include "platform/settings/Settings.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <optional>
#include <ostream>
#include <thread>
#include <vector>

using testsupport::RunningProgram;

namespace {

struct EndCase {
    const char* name;
    const char* scenario;
    // Sent once the program told `sentAt`; then the holders go on.
    const char* sentAt;
    std::vector<int> sent;
    // Sent while the end waits for the holders to write what it kept.
    std::vector<int> whileEnding;
    QStringList told;
    // Sent once the program told "exiting", held at its last step after the
    // end (nothing of the run left behind any more); then it goes on.
    std::vector<int> asItExits = {};
};

void PrintTo(const EndCase& end, std::ostream* out) { *out << end.name; }

const EndCase kEnds[] = {
    {"a Close", "close", "ready", {}, {}, {"ready", "asked", "ended"}},
    // Ended where the signal is taken: the window's end does not run.
    {"SIGTERM", "idle", "ready", {SIGTERM}, {}, {"ready"}},
    {"SIGHUP", "idle", "ready", {SIGHUP}, {}, {"ready"}},
    {"SIGINT", "idle", "ready", {SIGINT}, {}, {"ready"}},
    // The box never returns to the code that asked it.
    {"SIGTERM while a box is open", "box", "box", {SIGTERM}, {}, {"ready", "box"}},
    {"SIGTERM while a box of the start is open", "start box", "box", {SIGTERM}, {}, {"box"}},
    {"signals that come again while it ends", "idle", "ready", {SIGTERM}, {SIGTERM, SIGINT, SIGHUP}, {"ready"}},
    // A desktop that follows its SIGTERM up with a SIGHUP, an impatient Ctrl+C.
    {"SIGHUP while it ends after SIGTERM", "idle", "ready", {SIGTERM}, {SIGHUP}, {"ready"}},
    {"SIGINT while it ends after SIGINT", "idle", "ready", {SIGINT}, {SIGINT}, {"ready"}},
    {"SIGTERM while it ends after SIGHUP", "idle", "ready", {SIGHUP}, {SIGTERM}, {"ready"}},
    {"SIGTERM as it exits after a Close", "close", "ready", {}, {}, {"ready", "asked", "ended", "exiting"}, {SIGTERM}},
};

} // namespace

class ProgramEnd : public testing::TestWithParam<EndCase> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(library_.isValid());
        QDir().mkpath(QFileInfo(store()).path());
        testsupport::writeFile(log(), "earlier report\r\n");
    }

    static QString store() { return platform::settings::filePath(QStringLiteral("EndTest")); }
    QString log() const { return library_.filePath(QStringLiteral("Err.log")); }

    QTemporaryDir library_;
};

TEST_P(ProgramEnd, WritesWhatWasKeptAndLeavesNothingBehind)
{
    const EndCase& c = GetParam();
    testsupport::StoppedHolder storeHolder(store(), "[Holder]\r\nKey=1\r\n");
    testsupport::StoppedHolder logHolder(log(), "held report\r\n");
    ASSERT_TRUE(storeHolder.stopped() && logHolder.stopped());
    QProcessEnvironment variables;
    variables.insert(QStringLiteral("QEL_END_SCENARIO"), QLatin1String(c.scenario));
    variables.insert(QStringLiteral("QEL_END_LIBRARY"), library_.path());
    const QString exitGoesOn = library_.filePath(QStringLiteral("exit.go"));
    if (!c.asItExits.empty())
        variables.insert(QStringLiteral("QEL_END_HOLD"), exitGoesOn);
    RunningProgram program(QStringLiteral(QEL_PROGRAM_END_CHILD), {}, variables);

    ASSERT_TRUE(program.waitForLine(QLatin1String(c.sentAt))) << program.lines().join(" | ").toStdString();
    EXPECT_EQ(program.workingFolders().size(), 1);
    // A program that waits for the signal holds its lock there (one that
    // closes itself may have given it back already).
    if (!c.sent.empty()) {
        EXPECT_TRUE(QFileInfo::exists(QDir(program.runtimeFolder()).filePath(QStringLiteral("EndTest.lock"))));
    }
    for (const int signal : c.sent)
        program.signal(signal);
    if (!c.whileEnding.empty()) {
        // The holders still stop the end's writing: given the time to take
        // the first signal, the end waits for them.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        for (const int signal : c.whileEnding)
            program.signal(signal);
    }
    EXPECT_TRUE(storeHolder.resume());
    EXPECT_TRUE(logHolder.resume());
    if (!c.asItExits.empty()) {
        ASSERT_TRUE(program.waitForLine(QStringLiteral("exiting"))) << program.lines().join(" | ").toStdString();
        // Gone before the process exits, not left to its exit.
        EXPECT_TRUE(program.workingFolders().isEmpty()) << program.workingFolders().join(' ').toStdString();
        EXPECT_TRUE(QDir(program.runtimeFolder()).isEmpty()) << "the one-running-copy lock is still there";
        for (const int signal : c.asItExits)
            program.signal(signal);
        testsupport::writeFile(exitGoesOn, "");
    }

    ASSERT_TRUE(program.endedCleanly()) << program.lines().join(" | ").toStdString();
    EXPECT_EQ(program.lines(), c.told);
    EXPECT_EQ(platform::settings::read(QStringLiteral("EndTest"), QStringLiteral("General"), QStringLiteral("Kept")),
              QStringLiteral("yes"));
    EXPECT_EQ(platform::settings::read(QStringLiteral("EndTest"), QStringLiteral("Holder"), QStringLiteral("Key")),
              QStringLiteral("1"));
    const QList<QByteArray> reports = testsupport::readFile(log()).split('\n');
    ASSERT_EQ(reports.size(), 4) << testsupport::readFile(log()).toStdString();
    EXPECT_EQ(reports[0], "earlier report\r");
    EXPECT_EQ(reports[1], "held report\r");
    EXPECT_TRUE(reports[2].contains("kept report")) << reports[2].toStdString();
    EXPECT_TRUE(program.workingFolders().isEmpty()) << program.workingFolders().join(' ').toStdString();
    EXPECT_TRUE(QDir(program.runtimeFolder()).isEmpty()) << "the one-running-copy lock was left";
}

INSTANTIATE_TEST_SUITE_P(Ends, ProgramEnd, testing::ValuesIn(kEnds), [](const auto& info) {
    std::string name;
    for (const char* c = info.param.name; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c)))
            name += *c;
    return name;
});

// Whatever moment of its run a signal comes at, the end touches only what is
// alive and exits with 0: before the Qt application exists (held there,
// asleep, as a program still loading is), and at a box shown once the window
// and its one-running-copy lock are gone (the writing of what was kept, which
// the test's holder of the store stops until it tells that it waits). A
// signal the program was started ignoring stays ignored all the while.
namespace {

struct Moment {
    // Told by the program once it got there.
    const char* at;
    std::vector<int> sent;
};

struct MomentCase {
    const char* name;
    const char* scenario;
    std::vector<Moment> moments;
    QStringList told;
    // Stopped by another process until the last signal was sent.
    bool storeHeld = false;
    std::vector<int> ignoredFromTheStart = {};
};

void PrintTo(const MomentCase& end, std::ostream* out) { *out << end.name; }

const MomentCase kMoments[] = {
    {"SIGTERM before the application exists", "before the application", {{"holding", {SIGTERM}}}, {"holding"}},
    {"SIGHUP before the application exists", "before the application", {{"holding", {SIGHUP}}}, {"holding"}},
    {"SIGINT before the application exists", "before the application", {{"holding", {SIGINT}}}, {"holding"}},
    {"signals that come again before the application exists",
     "before the application",
     {{"holding", {SIGINT, SIGTERM, SIGHUP}}},
     {"holding"}},
    {"a SIGHUP it was started ignoring, before and after the application exists",
     "before the application",
     {{"holding", {SIGHUP}}, {"ready", {SIGHUP, SIGTERM}}},
     {"holding", "ready"},
     false,
     {SIGHUP}},
    {"SIGTERM at a box after the window is gone",
     "close",
     {{"box", {SIGTERM}}},
     {"ready", "asked", "ended", "box"},
     true},
    {"SIGTERM at a box after a start that failed", "failed start", {{"box", {SIGTERM}}}, {"box"}, true},
};

} // namespace

class ProgramEndAtAnyMoment : public testing::TestWithParam<MomentCase> {
protected:
    QTemporaryDir library_;
};

TEST_P(ProgramEndAtAnyMoment, TouchesOnlyWhatIsAliveAndExitsWithZero)
{
    const MomentCase& c = GetParam();
    ASSERT_TRUE(library_.isValid());
    const QString store = platform::settings::filePath(QStringLiteral("EndTest"));
    QDir().mkpath(QFileInfo(store).path());
    std::optional<testsupport::StoppedHolder> storeHolder;
    if (c.storeHeld) {
        storeHolder.emplace(store, "[Holder]\r\nKey=1\r\n");
        ASSERT_TRUE(storeHolder->stopped());
    }
    QProcessEnvironment variables;
    variables.insert(QStringLiteral("QEL_END_SCENARIO"), QLatin1String(c.scenario));
    variables.insert(QStringLiteral("QEL_END_LIBRARY"), library_.path());
    const QString signalled = library_.filePath(QStringLiteral("signalled"));
    variables.insert(QStringLiteral("QEL_END_SIGNALLED"), signalled);
    RunningProgram program(QStringLiteral(QEL_PROGRAM_END_CHILD), {}, variables, c.ignoredFromTheStart);

    for (const Moment& moment : c.moments) {
        ASSERT_TRUE(program.waitForLine(QLatin1String(moment.at))) << program.lines().join(" | ").toStdString();
        for (const int signal : moment.sent)
            program.signal(signal);
        testsupport::writeFile(signalled, "");
    }
    if (storeHolder) {
        EXPECT_TRUE(storeHolder->resume());
    }

    ASSERT_TRUE(program.endedCleanly()) << program.lines().join(" | ").toStdString();
    EXPECT_EQ(program.lines(), c.told);
    EXPECT_TRUE(program.workingFolders().isEmpty()) << program.workingFolders().join(' ').toStdString();
    EXPECT_TRUE(QDir(program.runtimeFolder()).isEmpty()) << "the one-running-copy lock was left";
}

INSTANTIATE_TEST_SUITE_P(Moments, ProgramEndAtAnyMoment, testing::ValuesIn(kMoments), [](const auto& info) {
    std::string name;
    for (const char* c = info.param.name; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c)))
            name += *c;
    return name;
});

// What the end writes when other programs keep the files it writes to: every
// store and log it kept is written however far the writing of a Close had
// come when the signal came, all of them wait for other programs' locks once,
// not once each, counted from the end's first writing however long the run
// was, and a report whose box was open is logged after those kept before. A
// signal while a Close waits for the locks ends it showing nothing.
class ProgramEndWrites : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(library_.isValid());
        for (const QString& app : {kProgram, kLibrary}) {
            QFile::remove(platform::settings::filePath(app));
            QDir().mkpath(QFileInfo(platform::settings::filePath(app)).path());
        }
        testsupport::writeFile(log(), "earlier report\r\n");
    }

    QProcessEnvironment variables(const char* scenario) const
    {
        QProcessEnvironment variables;
        variables.insert(QStringLiteral("QEL_END_SCENARIO"), QLatin1String(scenario));
        variables.insert(QStringLiteral("QEL_END_LIBRARY"), library_.path());
        return variables;
    }
    static std::optional<QString> kept(const QString& app)
    {
        return platform::settings::read(app, QStringLiteral("General"), QStringLiteral("Kept"));
    }
    static void expectNothingLeft(const RunningProgram& program)
    {
        EXPECT_TRUE(program.workingFolders().isEmpty()) << program.workingFolders().join(' ').toStdString();
        EXPECT_TRUE(QDir(program.runtimeFolder()).isEmpty()) << "the one-running-copy lock was left";
    }
    QString log() const { return library_.filePath(QStringLiteral("Err.log")); }

    // The child's stores: the program's, and the one of its dialog library,
    // which the end writes after the program's.
    const QString kProgram = QStringLiteral("EndTest");
    const QString kLibrary = QStringLiteral("EndTestLibrary");
    QTemporaryDir library_;
};

TEST_F(ProgramEndWrites, AStoreLetGoIsWrittenWhenASignalComesAtTheBoxOfOneStillHeld)
{
    // Both stores are held as the program starts and keeps its changes; the
    // library's holder goes on before the Close, the program's never does, so
    // the end of the Close tells that its changes could not be saved.
    testsupport::StoppedHolder held(platform::settings::filePath(kProgram), "[Holder]\r\nKey=1\r\n");
    testsupport::StoppedHolder letGo(platform::settings::filePath(kLibrary), "[Holder]\r\nKey=2\r\n");
    ASSERT_TRUE(held.stopped() && letGo.stopped());
    RunningProgram program(QStringLiteral(QEL_PROGRAM_END_CHILD), {}, variables("close"));
    ASSERT_TRUE(program.waitForLine(QStringLiteral("ready"))) << program.lines().join(" | ").toStdString();
    EXPECT_TRUE(letGo.resume());

    ASSERT_TRUE(program.waitForLine(QStringLiteral("box"))) << program.lines().join(" | ").toStdString();
    program.signal(SIGTERM);
    ASSERT_TRUE(program.endedCleanly()) << program.lines().join(" | ").toStdString();
    EXPECT_EQ(program.lines(), (QStringList{"ready", "asked", "ended", "box"}));
    EXPECT_EQ(kept(kLibrary), QStringLiteral("yes"));
    EXPECT_EQ(platform::settings::read(kLibrary, QStringLiteral("Holder"), QStringLiteral("Key")), QStringLiteral("2"));
    EXPECT_TRUE(testsupport::readFile(log()).contains("kept report"));
    expectNothingLeft(program);
}

TEST_F(ProgramEndWrites, StoresAndTheLogHeldTheWholeRunCostTheEndOneWaitAndNoBox)
{
    testsupport::StoppedHolder programStore(platform::settings::filePath(kProgram), "[Holder]\r\nKey=1\r\n");
    testsupport::StoppedHolder libraryStore(platform::settings::filePath(kLibrary), "[Holder]\r\nKey=2\r\n");
    testsupport::StoppedHolder logHolder(log(), "held report\r\n");
    ASSERT_TRUE(programStore.stopped() && libraryStore.stopped() && logHolder.stopped());
    RunningProgram program(QStringLiteral(QEL_PROGRAM_END_CHILD), {}, variables("idle"));
    ASSERT_TRUE(program.waitForLine(QStringLiteral("ready"))) << program.lines().join(" | ").toStdString();

    QElapsedTimer ending;
    ending.start();
    program.signal(SIGTERM);
    ASSERT_TRUE(program.endedCleanly()) << program.lines().join(" | ").toStdString();
    // One wait of the end for all three, with room for a busy machine, not one each.
    EXPECT_LT(ending.elapsed(), (platform::FileLock::kPatienceAtEnd + std::chrono::seconds(5)).count());
    EXPECT_EQ(program.lines(), QStringList{"ready"}) << "a box was shown";
    EXPECT_FALSE(kept(kProgram).has_value());
    EXPECT_FALSE(kept(kLibrary).has_value());
    expectNothingLeft(program);
}

TEST_F(ProgramEndWrites, AReportWhoseBoxIsOpenIsLoggedAfterTheReportsKeptBefore)
{
    // The log is held as the program starts: its report is kept, and the one
    // whose box is open when the signal comes was made after it.
    testsupport::StoppedHolder logHolder(log(), "held report\r\n");
    ASSERT_TRUE(logHolder.stopped());
    RunningProgram program(QStringLiteral(QEL_PROGRAM_END_CHILD), {}, variables("report"));
    ASSERT_TRUE(program.waitForLine(QStringLiteral("box"))) << program.lines().join(" | ").toStdString();
    EXPECT_TRUE(logHolder.resume());
    program.signal(SIGTERM);
    ASSERT_TRUE(program.endedCleanly()) << program.lines().join(" | ").toStdString();
    EXPECT_EQ(program.lines(), (QStringList{"ready", "box"}));
    const QList<QByteArray> reports = testsupport::readFile(log()).split('\n');
    ASSERT_EQ(reports.size(), 5) << testsupport::readFile(log()).toStdString();
    EXPECT_EQ(reports[1], "held report\r");
    // In the order they were made.
    EXPECT_TRUE(reports[2].contains("kept report")) << reports[2].toStdString();
    EXPECT_TRUE(reports[3].startsWith(" 321 ")) << reports[3].toStdString();
    EXPECT_TRUE(reports[3].contains("EndTestReport")) << reports[3].toStdString();
    expectNothingLeft(program);
}

TEST_F(ProgramEndWrites, TheWaitOfACloseForOtherProgramsStartsWithItsFirstWriting)
{
    // The program's store is held from before the start, for longer than the
    // end's patience: the run alone takes that long, and the holder goes on
    // a while into the end's wait.
    testsupport::StoppedHolder held(platform::settings::filePath(kProgram), "[Holder]\r\nKey=1\r\n");
    ASSERT_TRUE(held.stopped());
    RunningProgram program(QStringLiteral(QEL_PROGRAM_END_CHILD), {}, variables("close after the patience"));
    ASSERT_TRUE(program.waitForLine(QStringLiteral("ended"))) << program.lines().join(" | ").toStdString();
    std::this_thread::sleep_for(std::chrono::seconds(2));
    EXPECT_TRUE(held.resume());

    ASSERT_TRUE(program.endedCleanly()) << program.lines().join(" | ").toStdString();
    EXPECT_EQ(program.lines().join(" | ").toStdString(), "ready | asked | ended") << "the store was given up";
    EXPECT_EQ(kept(kProgram), QStringLiteral("yes"));
    EXPECT_EQ(platform::settings::read(kProgram, QStringLiteral("Holder"), QStringLiteral("Key")), QStringLiteral("1"));
    expectNothingLeft(program);
}

TEST_F(ProgramEndWrites, ASignalWhileACloseWaitsForOtherProgramsShowsNothing)
{
    // Both stores are held the whole run: the end of the Close waits for
    // them, and the signal comes meanwhile.
    testsupport::StoppedHolder programStore(platform::settings::filePath(kProgram), "[Holder]\r\nKey=1\r\n");
    testsupport::StoppedHolder libraryStore(platform::settings::filePath(kLibrary), "[Holder]\r\nKey=2\r\n");
    ASSERT_TRUE(programStore.stopped() && libraryStore.stopped());
    RunningProgram program(QStringLiteral(QEL_PROGRAM_END_CHILD), {}, variables("close"));
    ASSERT_TRUE(program.waitForLine(QStringLiteral("ended"))) << program.lines().join(" | ").toStdString();
    QElapsedTimer sinceClose;
    sinceClose.start();
    std::this_thread::sleep_for(std::chrono::seconds(1));
    program.signal(SIGTERM);

    ASSERT_TRUE(program.endedCleanly()) << program.lines().join(" | ").toStdString();
    // The one wait of the end, with room for a busy machine.
    EXPECT_LT(sinceClose.elapsed(), (platform::FileLock::kPatienceAtEnd + std::chrono::seconds(5)).count());
    EXPECT_EQ(program.lines().join(" | ").toStdString(), "ready | asked | ended") << "a box was shown";
    EXPECT_FALSE(kept(kProgram).has_value());
    EXPECT_FALSE(kept(kLibrary).has_value());
    expectNothingLeft(program);
}

// A Close whose end has every rename into the settings folder refused, once
// the holders of both stores and of the log let go: a refusal of the user's
// surroundings (EBUSY, as a network home's server answers) or a fault of the
// program (EBADF). Neither ends the program: every store is tried, the log is
// written, each failure is told once both stores were tried, a fault is
// logged too, and the program exits with 0, leaving nothing behind.
class ACloseWhoseEndIsRefused : public ProgramEndWrites, public testing::WithParamInterface<int> {};

TEST_P(ACloseWhoseEndIsRefused, TriesEveryStoreTellsTheFailureAndEndsAsUsual)
{
    const int error = GetParam();
    testsupport::StoppedHolder programStore(platform::settings::filePath(kProgram), "[Holder]\r\nKey=1\r\n");
    testsupport::StoppedHolder libraryStore(platform::settings::filePath(kLibrary), "[Holder]\r\nKey=2\r\n");
    testsupport::StoppedHolder logHolder(log(), "held report\r\n");
    ASSERT_TRUE(programStore.stopped() && libraryStore.stopped() && logHolder.stopped());
    QProcessEnvironment refused = variables("close refused");
    refused.insert(QStringLiteral("QEL_END_REFUSED_ERRNO"), QString::number(error));
    RunningProgram program(QStringLiteral(QEL_PROGRAM_END_CHILD), {}, refused);
    ASSERT_TRUE(program.waitForLine(QStringLiteral("ready"))) << program.lines().join(" | ").toStdString();
    EXPECT_TRUE(programStore.resume());
    EXPECT_TRUE(libraryStore.resume());
    EXPECT_TRUE(logHolder.resume());

    ASSERT_TRUE(program.endedCleanly()) << program.lines().join(" | ").toStdString();
    const QStringList lines = program.lines();
    const auto at = [&](const char* line) { return lines.indexOf(QLatin1String(line)); };
    EXPECT_GE(at("refused EndTest.ini"), 0) << lines.join(" | ").toStdString();
    EXPECT_GE(at("refused EndTestLibrary.ini"), 0) << lines.join(" | ").toStdString();
    // Told once both stores were tried, none of them between the two.
    EXPECT_GT(at("box"), at("refused EndTestLibrary.ini")) << lines.join(" | ").toStdString();
    EXPECT_GT(at("box"), at("refused EndTest.ini")) << lines.join(" | ").toStdString();
    EXPECT_FALSE(kept(kProgram).has_value());
    EXPECT_FALSE(kept(kLibrary).has_value());
    EXPECT_EQ(platform::settings::read(kLibrary, QStringLiteral("Holder"), QStringLiteral("Key")), QStringLiteral("2"));
    const QByteArray logged = testsupport::readFile(log());
    EXPECT_TRUE(logged.contains("kept report")) << logged.toStdString();
    if (error == EBADF) {
        // A fault of the program: its report is logged, once for each store.
        EXPECT_EQ(logged.count("writeKeptChanges"), 2) << logged.toStdString();
    }
    expectNothingLeft(program);
}

INSTANTIATE_TEST_SUITE_P(Errors, ACloseWhoseEndIsRefused, testing::Values(EBUSY, EBADF),
                         [](const auto& info) { return std::string(info.param == EBUSY ? "EBUSY" : "EBADF"); });
