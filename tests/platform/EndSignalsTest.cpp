// The signals that ask a program to end, caught while an EndSignals lives (or
// from the program's start) and handed to the event loop that runs next, once;
// afterwards back to their former ways, or ignored until the process exits.

#include "platform/EndSignals.h"

#include "DefaultDispositions.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <vector>

namespace {

// The disposition of a signal now.
void (*dispositionOf(int signal))(int)
{
    // A null new action makes sigaction only read the current handler, so the check itself changes
    // nothing.
    struct sigaction now {};
    ::sigaction(signal, nullptr, &now);
    return now.sa_handler;
}

} // namespace

// In each pass, raising the signal sets received at once, but the callback runs only later, in the
// event loop.
TEST(EndSignals, EachSignalIsHandledOnceByTheEventLoopThatRunsNext)
{
    const testsupport::DefaultDispositions defaults;
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(strsignal(signal));
        // A nested loop, as a modal dialog's: the end must reach it too.
        QEventLoop loop;
        std::vector<int> ends;
        const platform::EndSignals endSignals([&](int which) {
            ends.push_back(which);
            loop.exit(0);
        });
        EXPECT_FALSE(endSignals.received());
        ASSERT_EQ(::raise(signal), 0);
        EXPECT_TRUE(endSignals.received());
        EXPECT_TRUE(ends.empty()) << "handled inside the signal handler";
        // More while the first waits for the loop.
        ASSERT_EQ(::raise(SIGTERM), 0);
        ASSERT_EQ(::raise(signal), 0);
        // The timer exits with 1 after 60 seconds, so a delivery that never comes fails the test
        // instead of hanging it.
        QTimer::singleShot(60000, &loop, [&] { loop.exit(1); });
        EXPECT_EQ(loop.exec(), 0) << "the loop never handled the signal";
        // Neither the two signals raised while the first waited nor this one after it adds a call,
        // so ends holds only the first signal.
        ASSERT_EQ(::raise(SIGINT), 0);
        QCoreApplication::processEvents();
        EXPECT_EQ(ends, std::vector<int>{signal});
    }
}

// SIGHUP is ignored before the EndSignals exists, so it stays ignored: raising it neither calls
// back nor sets received. SIGTERM is caught while the object lives and gets back the disposition
// read before.
TEST(EndSignals, AnIgnoredSignalStaysIgnoredAndEachSignalsFormerWayComesBack)
{
    const testsupport::DefaultDispositions defaults;
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    ASSERT_EQ(::sigaction(SIGHUP, &ignore, nullptr), 0);
    const auto terminateBefore = dispositionOf(SIGTERM);
    {
        const platform::EndSignals endSignals([](int) { ADD_FAILURE() << "an ignored signal was handled"; });
        EXPECT_NE(dispositionOf(SIGTERM), terminateBefore);
        ASSERT_EQ(::raise(SIGHUP), 0);
        QCoreApplication::processEvents();
        EXPECT_FALSE(endSignals.received());
    }
    EXPECT_EQ(dispositionOf(SIGHUP), SIG_IGN);
    EXPECT_EQ(dispositionOf(SIGTERM), terminateBefore);
}

TEST(EndSignals, ThoseToBeIgnoredAfterwardsAreIgnoredOnceItIsGone)
{
    const testsupport::DefaultDispositions defaults;
    {
        // With Afterwards::Ignored, each of the three signals is caught while the object lives and
        // set to SIG_IGN when it is destroyed.
        const platform::EndSignals endSignals([](int) {}, platform::EndSignals::Afterwards::Ignored);
        for (const int signal : {SIGTERM, SIGHUP, SIGINT})
            EXPECT_NE(dispositionOf(signal), SIG_IGN) << strsignal(signal) << " is not caught while it lives";
    }
    for (const int signal : {SIGTERM, SIGHUP, SIGINT})
        EXPECT_EQ(dispositionOf(signal), SIG_IGN) << strsignal(signal);
}

// catchFromNow catches SIGTERM before any EndSignals exists and leaves the ignored SIGHUP alone.
// Of the SIGINT and SIGTERM raised then, the EndSignals made later finds received already true,
// and its loop gets only SIGINT, the first one raised. When that EndSignals goes, the dispositions
// from before catchFromNow return and received is false again.
TEST(EndSignals, OneCaughtFromTheStartReachesTheLoopAndTheStartsWaysComeBackAfterwards)
{
    const testsupport::DefaultDispositions defaults;
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    ASSERT_EQ(::sigaction(SIGHUP, &ignore, nullptr), 0);
    platform::EndSignals::catchFromNow();
    EXPECT_NE(dispositionOf(SIGTERM), SIG_DFL) << "not caught from the start";
    EXPECT_EQ(dispositionOf(SIGHUP), SIG_IGN);
    ASSERT_EQ(::raise(SIGINT), 0);
    ASSERT_EQ(::raise(SIGTERM), 0);
    EXPECT_TRUE(platform::EndSignals::received());
    {
        QEventLoop loop;
        std::vector<int> ends;
        const platform::EndSignals endSignals([&](int which) {
            ends.push_back(which);
            loop.exit(0);
        });
        EXPECT_TRUE(endSignals.received()) << "the signal of the start was forgotten";
        QTimer::singleShot(60000, &loop, [&] { loop.exit(1); });
        EXPECT_EQ(loop.exec(), 0) << "the loop never handled the signal of the start";
        EXPECT_EQ(ends, std::vector<int>{SIGINT});
    }
    EXPECT_EQ(dispositionOf(SIGTERM), SIG_DFL);
    EXPECT_EQ(dispositionOf(SIGINT), SIG_DFL);
    EXPECT_EQ(dispositionOf(SIGHUP), SIG_IGN);
    EXPECT_FALSE(platform::EndSignals::received());
}
