/*
 * Checks the platform::oadate conversions between serial day numbers (day 0 is 1899-12-30) and Qt
 * dates and times. The tests cover both-way conversion, range limits, dateSerial rolling,
 * addMonths and addDays, secondsBetween and locale-aware parsing. Each test walks a fixed table of
 * cases through the functions and compares results. errorOf turns a raised platform error into its
 * code, so each failure case checks which of errOverflow, errInvalidCall or errTypeMismatch is
 * raised.
 */
#include "platform/text/AutomationDate.h"

#include "TestFiles.h"
#include "platform/Clock.h"
#include "platform/errors/RuntimeError.h"

#include <cmath>
#include <limits>

namespace oadate = platform::oadate;
using testsupport::errorOf;

namespace {

// Builds a QDateTime from plain numbers; the time parts default to midnight.
QDateTime at(int y, int m, int d, int hh = 0, int mm = 0, int ss = 0)
{
    return QDateTime(QDate(y, m, d), QTime(hh, mm, ss));
}

} // namespace

TEST(AutomationDate, ConvertsBothWaysOnEitherSideOfDayZero)
{
    // Before day 0 the integer part still picks the day and the fraction adds time forwards. For
    // example, -1.25 is day -1 (1899-12-29) plus 0.25 of a day, which gives 06:00 rather than
    // 18:00.
    const struct {
        double serial;
        QDateTime moment;
    } cases[] = {
        {0.0, at(1899, 12, 30)},         {2.0, at(1900, 1, 1)},        {45419.5, at(2024, 5, 7, 12)},
        {45351.75, at(2024, 2, 29, 18)}, {-1.25, at(1899, 12, 29, 6)}, // the fraction counts forwards before day 0 too
        {-0.5, at(1899, 12, 30, 12)},    {-657434.0, at(100, 1, 1)},   {2958465.0, at(9999, 12, 31)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(oadate::toDateTime(c.serial), c.moment) << c.serial;
        // -0.5 and 0.5 both decode to noon of 1899-12-30, and fromDateTime gives back 0.5, so the
        // reverse check would fail for -0.5.
        if (c.serial != -0.5) { // -0.5 and 0.5 are the same moment; 0.5 is its usual form
            EXPECT_DOUBLE_EQ(oadate::fromDateTime(c.moment), c.serial) << c.serial;
        }
    }
    // toTime keeps only the time of day: 13/24 + 2/1440 + 5/86400 of a day is 13:02:05.
    EXPECT_EQ(oadate::toTime(45419.0 + 13.0 / 24 + 2.0 / 1440 + 5.0 / 86400), QTime(13, 2, 5));
}

TEST(AutomationDate, ValuesOutsideTheRangeOverflow)
{
    // The cases are one day past each end of the range, plus NaN and infinity. Each must be
    // reported invalid and make toDate raise errOverflow.
    for (double bad : {2958466.0, -657435.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
        EXPECT_FALSE(oadate::isValid(bad));
        EXPECT_EQ(errorOf([&] { oadate::toDate(bad); }), platform::errOverflow) << bad;
    }
    EXPECT_EQ(errorOf([] { oadate::fromDate(QDate(10000, 1, 1)); }), platform::errOverflow);
    EXPECT_EQ(errorOf([] { oadate::fromDateTime(QDateTime()); }), platform::errOverflow);
}

TEST(AutomationDate, DateSerialRollsMonthsAndDaysAndWindowsShortYears)
{
    const struct {
        int y, m, d;
        QDate expected;
    } cases[] = {
        {2024, 13, 1, QDate(2025, 1, 1)}, {2024, 0, 1, QDate(2023, 12, 1)}, {2024, 3, 0, QDate(2024, 2, 29)},
        {2023, 3, 0, QDate(2023, 2, 28)}, {2024, 2, 30, QDate(2024, 3, 1)}, {24, 2, 1, QDate(2024, 2, 1)},
        {29, 1, 1, QDate(2029, 1, 1)},    {30, 1, 1, QDate(1930, 1, 1)},    {2024, -1, 1, QDate(2023, 11, 1)},
    };
    // dateSerial rolls out-of-range parts into the next or previous unit: month 13 gives January
    // of the next year, and day 0 gives the last day of the previous month. Years 0–29 map to 20xx
    // and 30–99 to 19xx, so 29 gives 2029 and 30 gives 1930.
    for (const auto& c : cases)
        EXPECT_EQ(oadate::toDate(oadate::dateSerial(c.y, c.m, c.d)), c.expected) << c.y << "/" << c.m << "/" << c.d;
    // Month 13 of 9999 rolls into year 10000, which is past the range.
    EXPECT_EQ(errorOf([] { oadate::dateSerial(9999, 13, 1); }), platform::errOverflow);
}

TEST(AutomationDate, MovesKeepTheTimeOfDayAndClampToTheMonthEnd)
{
    // addMonths keeps 12:00 and clamps day 31 to the target month's end: Feb 29 in 2024, Feb 28 in
    // 2023.
    const double noonJan31 = oadate::fromDateTime(at(2024, 1, 31, 12));
    EXPECT_EQ(oadate::toDateTime(oadate::addMonths(noonJan31, 1)), at(2024, 2, 29, 12));
    EXPECT_EQ(oadate::toDateTime(oadate::addMonths(oadate::fromDate(QDate(2023, 1, 31)), 1)), at(2023, 2, 28));
    EXPECT_EQ(oadate::toDateTime(oadate::addMonths(oadate::fromDate(QDate(2024, 3, 31)), -1)), at(2024, 2, 29));
    EXPECT_EQ(oadate::toDateTime(oadate::addMonths(noonJan31, -12)), at(2023, 1, 31, 12));

    // Across day 0 a plain +1.0 would turn 06:00 into 18:00.
    EXPECT_EQ(oadate::toDateTime(oadate::addDays(-1.25, 1)), at(1899, 12, 30, 6));
    EXPECT_EQ(oadate::toDateTime(oadate::addDays(-1.25, 2)), at(1899, 12, 31, 6));
    EXPECT_EQ(oadate::toDateTime(oadate::addDays(1.25, -2)), at(1899, 12, 29, 6));

    // Moves that leave the range raise errInvalidCall, not errOverflow.
    EXPECT_EQ(errorOf([] { oadate::addDays(2958465.0, 1); }), platform::errInvalidCall);
    EXPECT_EQ(errorOf([] { oadate::addMonths(-657434.0, -1); }), platform::errInvalidCall);
}

TEST(AutomationDate, SecondsBetweenCountsSecondBoundaries)
{
    const auto serial = [](const QDateTime& m) { return oadate::fromDateTime(m); };
    // 1 hour + 2 minutes + 3 seconds = 3723 seconds.
    EXPECT_EQ(oadate::secondsBetween(serial(at(2024, 5, 7, 10)), serial(at(2024, 5, 7, 11, 2, 3))), 3723);
    // One second to midnight plus the whole of Feb 29 gives 86401.
    EXPECT_EQ(oadate::secondsBetween(serial(at(2024, 2, 28, 23, 59, 59)), serial(at(2024, 3, 1))), 86401);
    EXPECT_EQ(oadate::secondsBetween(serial(at(2024, 5, 7, 11)), serial(at(2024, 5, 7, 10))), -3600);
    // -1.25 and 0.25 are both 06:00, one day apart, even though the serials differ by 1.5.
    EXPECT_EQ(oadate::secondsBetween(-1.25, 0.25), 86400);
    // 10:00:00.6 to 10:00:01.2 crosses one boundary.
    const double base = serial(at(2024, 5, 7, 10));
    // The result counts whole-second boundaries crossed, not elapsed time, so 0.6 s of elapsed
    // time still gives 1.
    EXPECT_EQ(oadate::secondsBetween(base + 0.6 / 86400, base + 1.2 / 86400), 1);
}

TEST(AutomationDate, ReadsDateTextsInTheLocalesOrder)
{
    // A fixed clock supplies the year 2024 for texts without one, such as "12/25".
    platform::setClockForTesting([] { return at(2024, 6, 1); });
    const QLocale japan(QLocale::Japanese, QLocale::Japan);
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QLocale germany(QLocale::German, QLocale::Germany);
    const struct {
        const char* text;
        QLocale locale;
        QDateTime expected; // invalid: no date
    } cases[] = {
        {"2024/02/29", japan, at(2024, 2, 29)},
        {"2024/2/30", japan, {}},
        {"2023/02/29", us, {}},
        {"2024年05月07日", japan, at(2024, 5, 7)},
        {"99/1/2", japan, at(1999, 1, 2)},
        {"5/7/2024", us, at(2024, 5, 7)},
        {"13/5/2024", us, at(2024, 5, 13)}, // no month 13: read day first
        {"7.5.2024", germany, at(2024, 5, 7)},
        {"2024-05-07 13:05:09", us, at(2024, 5, 7, 13, 5, 9)},
        {"12/25", us, at(2024, 12, 25)},
        {"2024/5", japan, at(2024, 5, 1)},
        {"Feb 29, 2024", us, at(2024, 2, 29)},
        {"7 May 2024", germany, at(2024, 5, 7)},
        {"1:05 PM", us, at(1899, 12, 30, 13, 5)},
        {"12:00 AM", us, at(1899, 12, 30, 0, 0)},
        {"25:00", us, {}},
        {"2024", us, {}},
        {"abc", us, {}},
        {"", us, {}},
        {"2024/05/07 foo", japan, {}},
    };
    for (const auto& c : cases) {
        const auto serial = oadate::parse(QString::fromUtf8(c.text), c.locale);
        // An invalid expected moment means parse must return no value.
        if (!c.expected.isValid()) {
            EXPECT_FALSE(serial.has_value()) << c.text;
            continue;
        }
        ASSERT_TRUE(serial.has_value()) << c.text;
        EXPECT_EQ(oadate::toDateTime(*serial), c.expected) << c.text;
    }
    // fromText raises errTypeMismatch for a text that names no real date.
    EXPECT_EQ(errorOf([] { oadate::fromText(u"2024/02/30"); }), platform::errTypeMismatch);
}
