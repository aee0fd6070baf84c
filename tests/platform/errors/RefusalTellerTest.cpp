// A teller of refusals that fails while it tells one: the refusal is then not
// told, so it is reported as any error is, under the handler's name and with
// its own number and words, and the operation that held the teller knows
// that the user was not told.

#include "platform/errors/RefusalTeller.h"

#include "ReportedErrors.h"
#include "ScriptedUi.h"
#include "platform/errors/EventGuard.h"
#include "platform/files/FileRefusal.h"

#include <gtest/gtest.h>

#include <stdexcept>

using testsupport::reportedErrors;
using testsupport::scriptedUi;
using testsupport::UiCall;

TEST(RefusalTeller, ATellerThatFailsLeavesTheRefusalReported)
{
    const QString file = QStringLiteral("/data/a.stp");
    const platform::FileRefusal refusal(platform::errDiskFull, QStringLiteral("Disk full: ") + file, file,
                                        QStringLiteral("There is no room."));
    {
        const platform::RefusalTeller failing(
            [](const platform::FileRefusal&) { throw std::runtime_error("the message table is gone"); });
        platform::guarded(QStringLiteral("BTN_Click"), [&] { throw refusal; });
        EXPECT_FALSE(failing.told());
    }
    const auto reports = reportedErrors().take();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].number, platform::errDiskFull);
    EXPECT_EQ(reports[0].description, refusal.description());
    EXPECT_EQ(reports[0].label, QStringLiteral("BTN_Click"));
    EXPECT_TRUE(scriptedUi().callsOf(UiCall::MessageBox).empty());
}
