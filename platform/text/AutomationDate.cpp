/*
 * Converts between automation dates and calendar fields, and reads date texts. Each conversion
 * first maps the double to a signed count of milliseconds from day 0 (linearOf). It then works on
 * that straight line or on QDate/QTime fields and maps back with serialOf, so the
 * backwards-counting whole part before day 0 never meets plain arithmetic. Range checks throw
 * RuntimeError on the way in and on the way out. The text reader first takes out a time of day
 * with takeTime, then splits the rest into tokens and settles year, month and day by digit counts,
 * the locale's short date order and month names.
 */
#include "AutomationDate.h"

#include "platform/Clock.h"
#include "platform/errors/RuntimeError.h"

#include <QRegularExpression>
#include <QStringList>
#include <array>
#include <cmath>
#include <vector>

namespace platform::oadate {

namespace {

constexpr int64_t kMsPerDay = 86'400'000;
constexpr int64_t kFirstDay = -657'434; // 1 January 100
constexpr int64_t kLastDay = 2'958'465; // 31 December 9999
constexpr int kFirstYear = 100;
constexpr int kLastYear = 9999;

// Division that rounds toward negative infinity, so a moment before day 0 falls on the day before:
// floorDiv(-1, kMsPerDay) is -1, where plain division gives 0.
int64_t floorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

bool inRange(int64_t linear) { return linear >= kFirstDay * kMsPerDay && linear < (kLastDay + 1) * kMsPerDay; }

// Milliseconds since day 0 on a straight time line, where the double's two
// directions (whole part and fraction) are made one.
int64_t linearOf(double serial)
{
    // Checked first so that the conversion to int64 below never meets NaN, infinity or a huge
    // value.
    if (!isValid(serial))
        throw RuntimeError(errOverflow);
    // The fraction counts forward from its day's midnight whatever the sign. For -1.25 the whole
    // part is -1 and the fraction 0.25, giving -86 400 000 + 21 600 000 = -64 800 000, which is
    // 06:00 on day -1.
    const double whole = std::trunc(serial);
    const auto msecs = static_cast<int64_t>(std::llround(std::fabs(serial - whole) * kMsPerDay));
    const int64_t linear = static_cast<int64_t>(whole) * kMsPerDay + msecs;
    // Rounding to the millisecond can carry a fraction up to a whole day, which pushes a value
    // just under the upper bound past it.
    if (!inRange(linear))
        throw RuntimeError(errOverflow);
    return linear;
}

double serialOf(int64_t linear)
{
    const int64_t day = floorDiv(linear, kMsPerDay);
    const double fraction = static_cast<double>(linear - day * kMsPerDay) / kMsPerDay;
    // Undoes linearOf: -64 800 000 has day -1 and fraction 0.25, answered as -1 - 0.25 = -1.25. A
    // serial of -0.25 lands on the same point of the line as 0.25 and comes back as 0.25.
    return day >= 0 ? static_cast<double>(day) + fraction : static_cast<double>(day) - fraction;
}

QDate dateOfLinear(int64_t linear) { return epoch().addDays(floorDiv(linear, kMsPerDay)); }

QTime timeOfLinear(int64_t linear)
{
    // Because of floorDiv this is never negative: the millisecond within the day runs from 0 to 86
    // 399 999 and fits an int.
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(linear - floorDiv(linear, kMsPerDay) * kMsPerDay));
}

int64_t linearOfFields(const QDate& date, const QTime& time)
{
    if (!date.isValid() || !time.isValid() || date.year() < kFirstYear || date.year() > kLastYear)
        throw RuntimeError(errOverflow);
    return epoch().daysTo(date) * kMsPerDay + time.msecsSinceStartOfDay();
}

// --- reading date texts -------------------------------------------------------

struct Field {
    int value;
    // The count of digits as written, so "05" and "5" both window to 2005 while "005" stays year
    // 5, which makeDate then refuses.
    int digits;
};

enum class Part { Year, Month, Day };
using Order = std::array<Part, 3>;

constexpr Order kYMD{Part::Year, Part::Month, Part::Day};
constexpr Order kMDY{Part::Month, Part::Day, Part::Year};
constexpr Order kDMY{Part::Day, Part::Month, Part::Year};

// The order of year, month and day in the locale's short date format.
Order localeOrder(const QLocale& locale)
{
    const QString format = locale.dateFormat(QLocale::ShortFormat);
    const qsizetype y = format.indexOf(u'y');
    const qsizetype m = format.indexOf(u'M');
    const qsizetype d = format.indexOf(u'd');
    // The order follows the first position of each letter: "dd.MM.yyyy" gives day-month-year and
    // "M/d/yy" gives month-day-year.
    if (y < 0 || m < 0 || d < 0)
        return kYMD;
    if (y < m && m < d)
        return kYMD;
    if (d < m)
        return kDMY;
    return kMDY;
}

int yearOf(const Field& field) { return field.digits <= 2 ? windowedYear(field.value) : field.value; }

std::optional<QDate> makeDate(int year, int month, int day)
{
    const QDate date(year, month, day);
    if (!date.isValid() || year < kFirstYear || year > kLastYear)
        return std::nullopt;
    return date;
}

std::optional<QDate> dateInOrder(const std::vector<Field>& f, const Order& order)
{
    int year = 0, month = 0, day = 0;
    // Field i takes the part that order[i] names, so f must hold at least three fields.
    for (size_t i = 0; i < 3; ++i) {
        switch (order[i]) {
        case Part::Year: year = yearOf(f[i]); break;
        case Part::Month: month = f[i].value; break;
        case Part::Day: day = f[i].value; break;
        }
    }
    return makeDate(year, month, day);
}

int currentYear() { return now().date().year(); }

// Three numbers: a leading field of three or more digits is a year followed by
// month and day; otherwise the locale's order, then the usual others.
std::optional<QDate> threeFields(const std::vector<Field>& f, const QLocale& locale)
{
    // No other order is tried after a three-digit lead, so a bad month or day there gives no date.
    if (f[0].digits >= 3)
        return dateInOrder(f, kYMD);
    // The first order that gives a real date wins: "13/1/2020" in a month-first locale fails as
    // month-day-year and is read as 13 January 2020.
    for (const Order& order : {localeOrder(locale), kMDY, kDMY, kYMD})
        if (auto date = dateInOrder(f, order))
            return date;
    return std::nullopt;
}

// Two numbers: year and month (day 1) when one of them is plainly a year,
// else month and day of this year in the locale's order.
std::optional<QDate> twoFields(const std::vector<Field>& f, const QLocale& locale)
{
    // A value beyond 31 cannot be a day, so "5 45" is 1 May 1945.
    const auto isYear = [](const Field& x) { return x.digits >= 3 || x.value > 31; };
    if (isYear(f[0]))
        return makeDate(yearOf(f[0]), f[1].value, 1);
    if (isYear(f[1]))
        return makeDate(yearOf(f[1]), f[0].value, 1);
    const bool dayFirst = localeOrder(locale) == kDMY;
    const Field& first = dayFirst ? f[1] : f[0];
    const Field& second = dayFirst ? f[0] : f[1];
    // When the locale's reading fails, the two are swapped: "13/5" in a month-first locale is 13
    // May of this year.
    if (auto date = makeDate(currentYear(), first.value, second.value))
        return date;
    return makeDate(currentYear(), second.value, first.value);
}

std::optional<Field> numberField(const QString& token)
{
    // At most four ASCII digits; a longer run is no number and then fails as a month name.
    if (token.isEmpty() || token.size() > 4)
        return std::nullopt;
    for (QChar c : token)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    return Field{token.toInt(), static_cast<int>(token.size())};
}

// 1-12 for a month name (full or abbreviated) of the locale or of English.
int monthNumber(const QString& word, const QLocale& locale)
{
    // The locale's names are compared first, then the C locale's English ones, in format and
    // standalone forms, long and short, without regard to case.
    for (const QLocale& names : {locale, QLocale::c()}) {
        for (int month = 1; month <= 12; ++month) {
            for (auto format : {QLocale::LongFormat, QLocale::ShortFormat}) {
                if (word.compare(names.monthName(month, format), Qt::CaseInsensitive) == 0
                    || word.compare(names.standaloneMonthName(month, format), Qt::CaseInsensitive) == 0)
                    return month;
            }
        }
    }
    return 0;
}

std::optional<QDate> withMonthName(const QStringList& tokens, const QLocale& locale)
{
    int month = 0;
    std::vector<Field> numbers;
    for (const QString& token : tokens) {
        if (auto field = numberField(token)) {
            numbers.push_back(*field);
        } else {
            // Only one word may appear, and it must name a month; a second word or an unknown one
            // gives no date.
            if (month != 0 || (month = monthNumber(token, locale)) == 0)
                return std::nullopt;
        }
    }
    const auto isYear = [](const Field& x) { return x.digits >= 3 || x.value > 31; };
    // One number is either a year (the day becomes 1) or a day of this year. With two numbers, the
    // first is the year only when it looks like one: "March 5 20" is 5 March 2020.
    if (numbers.size() == 1)
        return isYear(numbers[0]) ? makeDate(yearOf(numbers[0]), month, 1)
                                  : makeDate(currentYear(), month, numbers[0].value);
    if (numbers.size() == 2) {
        const bool yearFirst = isYear(numbers[0]);
        return makeDate(yearOf(numbers[yearFirst ? 0 : 1]), month, numbers[yearFirst ? 1 : 0].value);
    }
    return std::nullopt;
}

std::optional<QDate> parseDatePart(QString text, const QLocale& locale)
{
    // The Japanese marks are separators like "/"; the closing day mark ends the date.
    text.replace(QString::fromUtf8("年"), QStringLiteral("/")).replace(QString::fromUtf8("月"), QStringLiteral("/"));
    if (text.endsWith(QString::fromUtf8("日")))
        text.chop(1);
    static const QRegularExpression separators(QStringLiteral("[\\s,./-]+"));
    const QStringList tokens = text.trimmed().split(separators, Qt::SkipEmptyParts);
    bool allNumbers = true;
    std::vector<Field> fields;
    for (const QString& token : tokens) {
        if (auto field = numberField(token))
            fields.push_back(*field);
        else
            allNumbers = false;
    }
    // Any token that is not a number sends the whole text to the month-name reading.
    if (!allNumbers)
        return withMonthName(tokens, locale);
    if (fields.size() == 3)
        return threeFields(fields, locale);
    if (fields.size() == 2)
        return twoFields(fields, locale);
    return std::nullopt;
}

// Finds a time of day in the text, takes it out, and answers it; a text with
// no time answers midnight, one with a time that does not exist answers nothing.
std::optional<QTime> takeTime(QString& text)
{
    // The hour and minutes are one or two digits with no digits next to them. The marker must not
    // run on into a letter, so in "3:00 Apr" the "A" is not taken as AM and the time stays
    // unmarked.
    static const QRegularExpression pattern(
        QStringLiteral("(?<!\\d)(午前|午後)?\\s*(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?(?!\\d)"
                       "\\s*(AM|PM|A|P)?(?![A-Za-z])"),
        QRegularExpression::CaseInsensitiveOption);
    const auto match = pattern.match(text);
    if (!match.hasMatch())
        return QTime(0, 0);
    int hour = match.captured(2).toInt();
    const int minute = match.captured(3).toInt();
    const int second = match.captured(4).isEmpty() ? 0 : match.captured(4).toInt();
    const QString marker = match.captured(5).toUpper() + match.captured(1);
    const bool pm = marker.startsWith(u'P') || marker == QString::fromUtf8("午後");
    const bool am = marker.startsWith(u'A') || marker == QString::fromUtf8("午前");
    if (pm || am) {
        // With a marker the hour must be 1 to 12: 12 AM becomes 0, 12 PM stays 12 and 3 PM becomes
        // 15.
        if (hour < 1 || hour > 12)
            return std::nullopt;
        hour = (hour % 12) + (pm ? 12 : 0);
    }
    // Only the first time found is taken out; any later one stays in the text and reaches the date
    // reader.
    text.remove(match.capturedStart(), match.capturedLength());
    const QTime time(hour, minute, second);
    // Without a marker, an hour past 23 or minutes or seconds past 59 give no time, and then the
    // whole text is no date.
    return time.isValid() ? std::optional<QTime>(time) : std::nullopt;
}

} // namespace

QDate epoch() { return QDate(1899, 12, 30); }

bool isValid(double serial)
{
    // Values just above kFirstDay - 1 are allowed because their fraction still counts forward
    // within kFirstDay; linearOf then checks the exact millisecond range.
    return std::isfinite(serial) && serial > static_cast<double>(kFirstDay - 1)
        && serial < static_cast<double>(kLastDay + 1);
}

QDate toDate(double serial) { return dateOfLinear(linearOf(serial)); }

QTime toTime(double serial) { return timeOfLinear(linearOf(serial)); }

QDateTime toDateTime(double serial)
{
    const int64_t linear = linearOf(serial);
    // Built from the wall-clock fields alone, in QDateTime's default local time.
    return QDateTime(dateOfLinear(linear), timeOfLinear(linear));
}

double fromDate(const QDate& date, const QTime& time) { return serialOf(linearOfFields(date, time)); }

double fromDateTime(const QDateTime& moment)
{
    if (!moment.isValid())
        throw RuntimeError(errOverflow);
    // Only the date and time fields are used, so the moment's time zone or offset plays no part.
    return fromDate(moment.date(), moment.time());
}

int windowedYear(int year)
{
    if (year >= 0 && year <= 29)
        return 2000 + year;
    if (year >= 30 && year <= 99)
        return 1900 + year;
    return year;
}

double dateSerial(int year, int month, int day)
{
    // Months are counted on one line so that any month, negative ones included, rolls into years
    // by floorDiv. For example, (2020, 13) gives 24 252 months, which is January 2021, and (2020,
    // 0) gives 24 239, which is December 2019.
    const int64_t months = int64_t{windowedYear(year)} * 12 + (int64_t{month} - 1);
    const int64_t y = floorDiv(months, 12);
    // One year beyond each end is let through because the day offset can still bring the date back
    // into range; fromDate makes the final check.
    if (y < kFirstYear - 1 || y > kLastYear + 1)
        throw RuntimeError(errOverflow);
    const QDate first(static_cast<int>(y), static_cast<int>(months - y * 12) + 1, 1);
    // The day is added as an offset from the 1st, so day 0 is the last day of the previous month
    // and day 32 runs into the next one.
    return fromDate(first.addDays(int64_t{day} - 1));
}

double addDays(double serial, int64_t days)
{
    const int64_t linear = linearOf(serial);
    // The day count is bounded before it is multiplied, so days * kMsPerDay cannot overflow int64.
    if (days > kLastDay - kFirstDay || days < kFirstDay - kLastDay || !inRange(linear + days * kMsPerDay))
        throw RuntimeError(errInvalidCall);
    return serialOf(linear + days * kMsPerDay);
}

double addMonths(double serial, int months)
{
    const int64_t linear = linearOf(serial);
    // 31 January plus one month lands on the last day of February.
    const QDate moved = dateOfLinear(linear).addMonths(months);
    if (!moved.isValid() || moved.year() < kFirstYear || moved.year() > kLastYear)
        throw RuntimeError(errInvalidCall);
    return serialOf(linearOfFields(moved, timeOfLinear(linear)));
}

// Each end is floored to its whole second first: from 999 ms to 1000 ms crosses one boundary, and
// 1 ms before day 0 counts as -1 from day 0.
int64_t secondsBetween(double from, double to) { return floorDiv(linearOf(to), 1000) - floorDiv(linearOf(from), 1000); }

std::optional<double> parse(QStringView text, const QLocale& locale)
{
    QString rest = text.trimmed().toString();
    if (rest.isEmpty())
        return std::nullopt;
    // The time is taken out first so that its colon and marker never reach the date splitter; a
    // time alone leaves nothing, and the date falls on day 0.
    const std::optional<QTime> time = takeTime(rest);
    if (!time)
        return std::nullopt;
    rest = rest.trimmed();
    const std::optional<QDate> date = rest.isEmpty() ? std::optional<QDate>(epoch()) : parseDatePart(rest, locale);
    if (!date)
        return std::nullopt;
    // makeDate has already kept the year in range and the time is valid, so fromDate does not
    // throw here.
    return fromDate(*date, *time);
}

double fromText(QStringView text, const QLocale& locale)
{
    if (const auto serial = parse(text, locale))
        return *serial;
    throw RuntimeError(errTypeMismatch);
}

} // namespace platform::oadate
