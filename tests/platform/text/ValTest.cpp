/*
 * Tests how Val, ValAs, IsNumeric and NumberOf read a number out of text. Val reads only the
 * leading number. Per the tables, it skips blanks before and inside the digits, stops at the first
 * character that cannot continue the number, and accepts &H and &O prefixes and a D exponent.
 * ValAs narrows the result to an integer type, rounding half to even and checking the range. A
 * failure arrives as a RuntimeError, whose number errorOf returns so each case can be compared
 * with an expected error code.
 */
#include "platform/text/Val.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

using platform::Val;
using platform::ValAs;
using testsupport::errorOf;

// Worked cases from the table: "1 2 3" reads 123 because inner spaces are skipped, and "1,5" stops
// at the comma to give 1. "1e" has no exponent digits and gives 1. Four hex digits act as a 16-bit
// value, so &HFFFF is -1 and &H8000 is -32768. &H10000 needs a fifth digit and stays 65536, while
// eight digits act as 32 bits, so &HFFFFFFFF is -1.
TEST(Val, ReadsTheLeadingNumber)
{
    const struct {
        const char16_t* text;
        double expected;
    } cases[] = {
        {u"", 0},
        {u"abc", 0},
        {u"12abc", 12},
        {u"  42", 42},
        {u"1 2 3", 123},
        {u"-7", -7},
        {u"+5", 5},
        {u"3.25x", 3.25},
        {u"1e3", 1000},
        {u"2D2", 200},
        {u"1e", 1},
        {u".5", 0.5},
        {u"&H1F4", 500},
        {u"&h10", 16},
        {u"&HFFFF", -1},
        {u"&H8000", -32768},
        {u"&H10000", 65536},
        {u"&HFFFFFFFF", -1},
        {u"&O17", 15},
        {u"&H", 0},
        {u"\t9\n", 9},
        {u"1,5", 1},
        // Plain digits on either side of what 32 bits hold.
        {u"999999999", 999999999},
        {u"2147483647", 2147483647.0},
        {u"2147483648", 2147483648.0},
        {u"4294967297", 4294967297.0},
        {u"9999999999", 9999999999.0},
        {u"0000000001", 1},
    };
    // Streaming the input text after the check makes a failing row name itself in the report.
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(Val(QStringView(c.text)), c.expected) << QString::fromUtf16(c.text).toStdString();
}

// A long number is read whole, however many digits it has: on either side of
// 64 characters, in its whole part, its fraction and its exponent.
TEST(Val, ALongNumberIsReadWhole)
{
    // Each text is before, then the given number of zeros, then after. For example, "0." with 57
    // zeros and then "1e80" puts the 1 at the 58th decimal place, so 1e-58 times 1e80 gives 1e22.
    // "1e" with 60 zeros and "5" has the exponent 5.
    const struct {
        const char* before;
        int zeros;
        const char* after;
        double expected;
    } cases[] = {
        {"1", 62, "", 1e62},
        {"1", 63, "", 1e63},
        {"1", 70, "", 1e70},
        {"-1", 70, "x", -1e70},
        {"0.", 57, "1e80", 1e22},
        {"0.", 58, "1e80", 1e21},
        {"0.", 70, "1e80", 1e9},
        {"1e", 60, "5", 1e5},
        {"1e", 61, "5", 1e5},
        {"1e", 70, "5", 1e5},
        {"1 ", 70, "", 1e70},
        // Too small for a double: the nearest it holds is 0.
        {"0.", 400, "1", 0},
        {"1e-", 0, "400", 0},
        {"-0.", 70, "1e-300", 0},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromLatin1(c.before) + QString(c.zeros, u'0') + QString::fromLatin1(c.after);
        // The size is printed because the point of each row is its length relative to 64
        // characters.
        EXPECT_DOUBLE_EQ(Val(text), c.expected) << text.size() << " characters: " << text.toStdString();
    }
    // One the target type cannot hold is refused, however it is written.
    EXPECT_EQ(errorOf([] { Val(QString(u'1') + QString(400, u'0')); }), platform::errOverflow);
    EXPECT_EQ(errorOf([] { Val(QString(u'1') + QString(400, u'0') + QStringLiteral("e-5")); }), platform::errOverflow);
    // 1e70 fits a double but not int32_t, so the overflow comes from the narrowing.
    EXPECT_EQ(errorOf([] { ValAs<int32_t>(QString(u'1') + QString(70, u'0')); }), platform::errOverflow);
}

TEST(Val, HexBeyondThirtyTwoBitsOverflows)
{
    // Nine hex digits need 36 bits, more than the 32 that eight digits fill.
    EXPECT_EQ(errorOf([] { Val(u"&H123456789"); }), platform::errOverflow);
}

TEST(Val, WholeNumbersRoundHalfToEvenAndCheckTheirRange)
{
    // Half-to-even rounding gives 2.5 to 2, 3.5 to 4 and -2.5 to -2. The range check comes after
    // rounding, so 32767.5 rounds to the even 32768, which is outside int16_t and throws.
    EXPECT_EQ(ValAs<int16_t>(u"2.5"), 2);
    EXPECT_EQ(ValAs<int16_t>(u"3.5"), 4);
    EXPECT_EQ(ValAs<int16_t>(u"-2.5"), -2);
    EXPECT_EQ(ValAs<uint8_t>(u"255"), 255);
    // &HFFFF already reads as -1, so it fits int16_t without overflow.
    EXPECT_EQ(ValAs<int16_t>(u"&HFFFF"), -1);
    EXPECT_THROW(ValAs<uint8_t>(u"256"), platform::RuntimeError);
    EXPECT_THROW(ValAs<uint8_t>(u"-1"), platform::RuntimeError);
    EXPECT_THROW(ValAs<int16_t>(u"32767.5"), platform::RuntimeError);
    EXPECT_EQ(ValAs<int32_t>(u"&H7FFFFFFF"), 2147483647);
    EXPECT_EQ(ValAs<int32_t>(u"2147483647"), 2147483647);
    EXPECT_THROW(ValAs<int32_t>(u"2147483648"), platform::RuntimeError);
}

TEST(Val, IsNumericTakesOnlyAWholeTextThatIsANumber)
{
    // Surrounding blanks are allowed, as " -3.5 " shows. Trailing text, a lone sign or point, and
    // hex wider than 32 bits all make the text not numeric.
    const struct {
        const char* text;
        bool numeric;
    } cases[] = {{"12", true},   {" -3.5 ", true}, {"&H1F", true}, {"1E3", true},          {"", false},
                 {"12a", false}, {"-", false},     {".", false},   {"&H1FFFFFFFF", false}, {"a", false}};
    for (const auto& c : cases)
        EXPECT_EQ(platform::IsNumeric(QString::fromLatin1(c.text)), c.numeric) << c.text;
    // NumberOf tells the two ways a text is no number apart.
    const auto errorOf = [](const char16_t* text) {
        try {
            platform::NumberOf(text);
        } catch (const platform::RuntimeError& e) {
            return e.number();
        }
        return 0;
    };
    EXPECT_EQ(errorOf(u"12a"), platform::errTypeMismatch);
    EXPECT_EQ(errorOf(u"&H1FFFFFFFF"), platform::errOverflow);
}
