// What a run of file work tells, held until all of it is done: the notices of
// the user's surroundings and the reports of faults alike, in the order they
// came, the inner runs' passed on to the outermost; and nothing shown once a
// signal has asked the program to end, a fault still reported.

#include "platform/errors/HeldNotices.h"

#include "DefaultDispositions.h"
#include "ReportedErrors.h"
#include "ScriptedUi.h"
#include "platform/EndSignals.h"
#include "platform/errors/EventGuard.h"
#include "platform/errors/PlainRefusal.h"
#include "platform/errors/RuntimeError.h"
#include "platform/ui/Ui.h"

#include <gtest/gtest.h>

#include <csignal>
#include <memory>

using testsupport::scriptedUi;
using testsupport::UiCall;

namespace {

// A fault of the program in a step of the work, reported as its guard reports it.
void faultIn(const QString& step)
{
    platform::guarded(step, [] { throw platform::RuntimeError(platform::errDeviceIO); });
}

} // namespace

TEST(HeldNotices, NoticesAndFaultsAreToldInTheirOrderOnceTheOutermostWorkIsDone)
{
    {
        const platform::HeldNotices end;
        platform::tellPlainNotice(QStringLiteral("first store"));
        {
            const platform::HeldNotices store;
            faultIn(QStringLiteral("second store"));
            platform::tellPlainNotice(QStringLiteral("third store"));
        }
        faultIn(QStringLiteral("log"));
        EXPECT_TRUE(scriptedUi().calls().empty()) << "a box stood between two writes";
        EXPECT_EQ(testsupport::reportedErrors().count(), 0u) << "a fault was reported between two writes";
        scriptedUi().answerMessageBox(platform::vbOK);
        scriptedUi().answerMessageBox(platform::vbOK);
    }
    const auto boxes = scriptedUi().callsOf(UiCall::MessageBox);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("first store"));
    EXPECT_EQ(boxes[1].text, QStringLiteral("third store"));
    const auto reports = testsupport::reportedErrors().take();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].label, QStringLiteral("second store"));
    EXPECT_EQ(reports[1].label, QStringLiteral("log"));
}

TEST(HeldNotices, OnceAnEndSignalCameNothingIsShownAndAFaultIsStillReported)
{
    const testsupport::DefaultDispositions defaults;
    {
        // The signal is taken by no event loop here, as in the wait of a Close's end.
        const platform::EndSignals endSignals([](int) { ADD_FAILURE() << "the signal was taken"; });
        const platform::HeldNotices end;
        platform::tellPlainNotice(QStringLiteral("a store kept busy"));
        faultIn(QStringLiteral("log"));
        ASSERT_EQ(::raise(SIGTERM), 0);
        ASSERT_TRUE(platform::EndSignals::received());
    }
    // The scripted service again, in place of the quiet one the end put there.
    platform::installUi(std::shared_ptr<platform::Ui>(&scriptedUi(), [](platform::Ui*) {}));
    EXPECT_TRUE(scriptedUi().calls().empty()) << "a box was shown";
    const auto reports = testsupport::reportedErrors().take();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].label, QStringLiteral("log"));
}
