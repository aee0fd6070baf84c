/*
 * Checks that platform::counted writes the count, then the noun, in the singular only for a count
 * of 1. Other counts take the given plural or, when none is given, the noun plus "s". Zero counts
 * as plural, and a 2^40 count is written out in full digits.
 */
#include "platform/text/Counted.h"

#include <gtest/gtest.h>

TEST(Counted, TheNounAgreesWithTheCount)
{
    const struct {
        qint64 count;
        const char* noun;
        const char* plural; // none: the noun with an "s"
        const char* expected;
    } cases[] = {
        {1, "error report", nullptr, "1 error report"},
        {2, "error report", nullptr, "2 error reports"},
        {0, "byte", nullptr, "0 bytes"},
        {int64_t(1) << 40, "byte", nullptr, "1099511627776 bytes"},
        {1, "entry", "entries", "1 entry"},
        {3, "entry", "entries", "3 entries"},
    };
    for (const auto& c : cases) {
        const QString noun = QString::fromUtf8(c.noun);
        // Only the cases that have a plural use the three-argument overload.
        const QString text =
            c.plural ? platform::counted(c.count, noun, QString::fromUtf8(c.plural)) : platform::counted(c.count, noun);
        EXPECT_EQ(text.toStdString(), c.expected);
    }
}
