// The library's own words for a refusal no operation words its own way: the
// file, the reason, and what became of the files, told once in a plain box.

#include "platform/errors/PlainRefusal.h"

#include "ReportedErrors.h"
#include "ScriptedUi.h"
#include "platform/errors/EventGuard.h"
#include "platform/files/FileRefusal.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using testsupport::scriptedUi;
using testsupport::UiCall;

namespace {

const QString kPath = QStringLiteral("/data/out/REP.xlsx");
const QString kReason = QStringLiteral("Its disk can only be read. Use another disk.");

platform::FileRefusal readOnlyDisk()
{
    return platform::FileRefusal(platform::errPermissionDenied, QStringLiteral("Permission denied: ") + kPath, kPath,
                                 kReason);
}

} // namespace

// What withOutcome adds is in the reason a teller shows, and in the description the log keeps.
TEST(PlainRefusal, AnOutcomeIsToldWithTheReason)
{
    const platform::FileRefusal told = readOnlyDisk().withOutcome(platform::noFileChanged());
    EXPECT_EQ(told.reason(), kReason + QStringLiteral(" No file was changed."));
    EXPECT_EQ(told.description(), QStringLiteral("Permission denied: /data/out/REP.xlsx. No file was changed"));
    EXPECT_EQ(told.outcome(), QStringLiteral("No file was changed"));
    EXPECT_EQ(told.path(), kPath);
    EXPECT_EQ(told.number(), platform::errPermissionDenied);
    EXPECT_TRUE(readOnlyDisk().outcome().isEmpty());
}

TEST(PlainRefusal, TheFileTheReasonAndWhatBecameOfTheFiles)
{
    const QString unchanged = QStringLiteral("No file was changed.");
    const QString completedLater = QStringLiteral("The save is completed the next time the file is opened");
    const struct {
        const char* name;
        platform::FileRefusal refusal;
        QString words;
    } cases[] = {
        // The file layer replaces a file whole: a refusal without an outcome left it as it was.
        {"no outcome told", readOnlyDisk(), kPath + QStringLiteral("\r\n\r\n") + kReason + u' ' + unchanged},
        // An outcome told is told once.
        {"that nothing changed", readOnlyDisk().withOutcome(platform::noFileChanged()),
         kPath + QStringLiteral("\r\n\r\n") + kReason + u' ' + unchanged},
        {"another outcome", readOnlyDisk().withOutcome(completedLater),
         kPath + QStringLiteral("\r\n\r\n") + kReason + u' ' + completedLater + u'.'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::plainWordsOf(c.refusal), c.words);
    }
}

// With no teller alive, a refusal met by a guard is told in those words, as
// no fault: no error report, one exclamation box titled with the program's name.
TEST(PlainRefusal, ARefusalWithNoTellerIsToldPlainlyNotReported)
{
    scriptedUi().answerMessageBox(platform::vbOK);
    platform::guarded(QStringLiteral("BTN_Click"), [] { throw readOnlyDisk(); });
    EXPECT_EQ(testsupport::reportedErrors().count(), 0u);
    const auto boxes = scriptedUi().callsOf(UiCall::MessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, platform::plainWordsOf(readOnlyDisk()));
    EXPECT_EQ(boxes[0].style, platform::vbExclamation | platform::vbOKOnly);
    EXPECT_EQ(boxes[0].title, QCoreApplication::applicationName());
}
