// The traps and the teller of refusals: a refusal by the user's surroundings
// met while an operation holds a teller goes to its innermost teller, never
// to the error report; with no teller alive it is told in the library's plain
// words; every other error is reported as a fault.

#include "util/method/Trap.h"
#include "util/method/clsMethod.h"

#include "ReportedErrors.h"
#include "ScriptedUi.h"
#include "platform/errors/EventGuard.h"
#include "platform/errors/RefusalTeller.h"
#include "platform/files/FileRefusal.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using testsupport::scriptedUi;
using testsupport::UiCall;

namespace {

platform::FileRefusal fullDisk()
{
    return platform::FileRefusal(platform::errDiskFull, QStringLiteral("Disk full: /data/a.stp"),
                                 QStringLiteral("/data/a.stp"), QStringLiteral("There is no room."));
}

// Runs a trapped member that throws `error`; answers its result (neutral -1).
template <typename Error>
int trappedThrowing(const Error& error)
{
    Ostrel7::clsMethod method;
    return Ostrel7::trapped(
        method, QStringLiteral("CopyFiles"), [&]() -> int { throw error; }, -1);
}

} // namespace

TEST(RefusalTeller, ARefusalGoesToTheInnermostTellerAndEveryTellerAroundItKnows)
{
    QStringList toldOuter;
    QStringList toldInner;
    const platform::RefusalTeller outer([&](const platform::FileRefusal& r) { toldOuter << r.path(); });
    {
        const platform::RefusalTeller inner([&](const platform::FileRefusal& r) { toldInner << r.reason(); });
        EXPECT_EQ(trappedThrowing(fullDisk()), -1);
        EXPECT_TRUE(inner.told());
    }
    EXPECT_EQ(toldInner, QStringList{QStringLiteral("There is no room.")});
    EXPECT_TRUE(toldOuter.isEmpty());
    EXPECT_TRUE(outer.told());
    EXPECT_TRUE(scriptedUi().callsOf(UiCall::MessageBox).empty());

    // An event handler's guard hands it over just so.
    platform::guarded(QStringLiteral("BTN_Click"), [] { throw fullDisk(); });
    EXPECT_EQ(toldOuter, QStringList{QStringLiteral("/data/a.stp")});
    EXPECT_EQ(testsupport::reportedErrors().count(), 0u);
}

TEST(RefusalTeller, AFaultOfTheProgramIsReportedAndARefusalWithNoTellerIsToldPlainly)
{
    {
        bool told = false;
        const platform::RefusalTeller teller([&](const platform::FileRefusal&) { told = true; });
        scriptedUi().answerMessageBox(platform::vbOK);
        EXPECT_EQ(trappedThrowing(platform::RuntimeError(platform::errPathFileAccess)), -1);
        EXPECT_FALSE(told);
        EXPECT_FALSE(teller.told());
    }
    scriptedUi().answerMessageBox(platform::vbOK);
    EXPECT_EQ(trappedThrowing(fullDisk()), -1);
    const auto boxes = scriptedUi().callsOf(UiCall::MessageBox);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].title, QStringLiteral("ERROR"));
    // The refusal is no fault: the file, the reason and that nothing changed, in a box of the program's.
    EXPECT_EQ(boxes[1].title, QCoreApplication::applicationName());
    EXPECT_EQ(boxes[1].style, platform::vbExclamation | platform::vbOKOnly);
    EXPECT_EQ(boxes[1].text, QStringLiteral("/data/a.stp\r\n\r\nThere is no room. No file was changed."));
}
