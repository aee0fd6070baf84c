/*
 * Converts between date serials, which the platform's oadate helpers read and make, and the
 * ranges, second counts, clock texts, yyyymmdd numbers, month lengths and greetings the callers
 * ask for. Most public methods run their body through trapped, with the clsMethod that method()
 * makes on first use and a label naming the method. GetKongetuNissu catches every exception
 * itself, and GetToday runs with no wrapper at all. GetDateStr builds today's text with GetToday
 * and then passes that text to GetKasanStr, which reads it back as a date, so the greeting depends
 * on the format GetToday writes.
 */
#include "clsDATE.h"

#include "platform/Clock.h"
#include "platform/text/AutomationDate.h"
#include "platform/text/Val.h"
#include "platform/ui/Ui.h"
#include "util/method/Trap.h"
#include "util/method/clsMethod.h"
#include "util/need/xNEED.h"

#include <QDate>

namespace Ostrel7 {

namespace oadate = platform::oadate;

namespace {

bool isNull(const QVariant& value) { return !value.isValid() || value.isNull(); }

// "0#": at least two digits, a minus sign in front of negative values.
QString twoDigits(int32_t value)
{
    // Widened to 64 bits so that negating INT32_MIN cannot overflow; e.g. -5 gives "-05", 7 gives
    // "07" and 123 gives "123".
    const int64_t magnitude = value < 0 ? -int64_t{value} : int64_t{value};
    const QString digits = QStringLiteral("%1").arg(magnitude, 2, 10, QLatin1Char('0'));
    return value < 0 ? QLatin1Char('-') + digits : digits;
}

// Each part is padded on its own and hours are never wrapped, so 100 hours gives "100:00:00".
QString clockText(int32_t hours, int32_t minutes, int32_t seconds)
{
    return twoDigits(hours) + QLatin1Char(':') + twoDigits(minutes) + QLatin1Char(':') + twoDigits(seconds);
}

// Only the date of the platform clock is used, so the serial has no time of day.
double today() { return oadate::fromDate(platform::now().date()); }

// Rebuilt from the year and month with day 1; e.g. 15 March gives 1 March.
double firstOfMonth(double date)
{
    const QDate day = oadate::toDate(date);
    return oadate::dateSerial(day.year(), day.month(), 1);
}

// Adds the days left in the month; e.g. 10 Feb 2024 adds 29 - 10 = 19 days and reaches 29 Feb.
double lastOfMonth(double date)
{
    const QDate day = oadate::toDate(date);
    return oadate::addDays(date, day.daysInMonth() - day.day());
}

// A month with an inclusive range of days that gets the text.
struct Greeting {
    int month;
    int firstDay;
    int lastDay;
    const char* text;
};

// The days that get a greeting after today's date; the first matching row wins.
const Greeting kGreetings[] = {
    {1, 1, 7, "  あけましておめでとうございます"},
    {1, 9, 10, "  正月気分も抜けてきました。がんばりましょう。"},
    {7, 7, 7, "  今日は七夕です"},
    {7, 14, 14, "  今日は革命記念日です"},
    {12, 23, 23, "  メリークリスマス！"},
};

// Only QDate and QDateTime values that are valid, and strings that oadate::parse accepts, count as
// dates; numbers and every other type do not.
bool isDateValue(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QDate: return value.toDate().isValid();
    case QMetaType::QDateTime: return value.toDateTime().isValid();
    case QMetaType::QString: return oadate::parse(value.toString()).has_value();
    default: return false;
    }
}

void warnNotADate()
{
    const bool japan = xNEED::IsJapan();
    const QString text =
        japan ? QString::fromUtf8("日付の入力が間違っています！") : QStringLiteral("Date is not correct!");
    const QString title = japan ? QString::fromUtf8("入力エラー") : QStringLiteral("ERROR");
    platform::ui().messageBox(text, platform::vbExclamation | platform::vbOKOnly, title);
}

} // namespace

clsDATE::clsDATE() = default;
clsDATE::~clsDATE() = default;

// Made on first use; every later call reuses the same clsMethod.
clsMethod& clsDATE::method()
{
    if (!method_)
        method_ = std::make_unique<clsMethod>();
    return *method_;
}

void clsDATE::GetSevralDate(ENUM_DATE Which, double& dt1, double& dt2)
{
    trapped(method(), QStringLiteral("GetSevralDate"), [&] {
        double first = dt1;
        double last = dt2;
        // Switching on the plain integer lets values outside the enum reach default, which returns
        // before dt1 and dt2 are written, so they keep the caller's values.
        switch (static_cast<int32_t>(Which)) {
        case wantToday: first = last = today(); break;
        case wantThisMonth:
            first = firstOfMonth(today());
            last = lastOfMonth(today());
            break;
        case wantPrevMonth:
        case wantNextMonth:
            // Snapping to day 1 leaves only the month that addMonths lands in mattering; last is
            // then the end of that same month.
            first = firstOfMonth(oadate::addMonths(today(), Which == wantPrevMonth ? -1 : 1));
            last = lastOfMonth(first);
            break;
        case wantmaxDate:
            first = oadate::fromDate(QDate(1900, 1, 1));
            last = oadate::fromDate(QDate(2999, 1, 1));
            break;
        default: return;
        }
        dt1 = first;
        dt2 = last;
    });
}

int32_t clsDATE::GetSecondsByTime(double timDate)
{
    return trapped(method(), QStringLiteral(" GetSecondsByTime"), [&] {
        const QTime time = oadate::toTime(timDate);
        return int32_t{time.hour() * 3600 + time.minute() * 60 + time.second()};
    });
}

// E.g. 3725 seconds: 3725 / 3600 = 1, 125 / 60 = 2 and 3725 % 60 = 5, giving "01:02:05".
QString clsDATE::CvtToFunByo(int32_t Keika)
{
    return trapped(method(), QStringLiteral("CvtToFunByo"),
                   [&] { return clockText(Keika / 3600, (Keika % 3600) / 60, Keika % 60); });
}

QString clsDATE::CvtToDayFunByo(float Keika)
{
    // Reported under the label of the clock text it shares.
    return trapped(method(), QStringLiteral("CvtToFunByo"), [&] {
        // E.g. 90061 seconds: 1 whole day, with 3661 seconds left over, gives "1days 01:01:01";
        // the day word has no space before it.
        const auto seconds = platform::toWhole<int32_t>(Keika);
        const QString dayWord = xNEED::IsJapan() ? QString::fromUtf8("日") : QStringLiteral("days");
        return QString::number(seconds / 86400) + dayWord + QLatin1Char(' ')
            + clockText((seconds % 86400) / 3600, (seconds % 3600) / 60, (seconds % 3600) % 60);
    });
}

QString clsDATE::GetKeika(double Time1, double Time2)
{
    // Counted exactly in whole seconds: a single-precision detour would lose
    // seconds once the difference passes about 194 days.
    return trapped(method(), QStringLiteral("GetKeika"), [&] {
        // The count is 64-bit and is narrowed to 32 bits only when it is handed to CvtToFunByo.
        const int64_t seconds = oadate::secondsBetween(Time1, Time2);
        return CvtToFunByo(platform::toWhole<int32_t>(static_cast<double>(seconds)));
    });
}

int32_t clsDATE::CvDateToSuji(double dtDate)
{
    return trapped(method(), QStringLiteral("CvDateToSuji"), [&] {
        const QDate date = oadate::toDate(dtDate);
        // E.g. 5 March 2024 gives 2024 * 10000 + 3 * 100 + 5 = 20240305.
        return int32_t{date.year() * 10000 + date.month() * 100 + date.day()};
    });
}

int16_t clsDATE::GetKongetuNissu(int16_t tYear, int16_t tMonth)
{
    // The text "year/month/1" read as a date: two-digit years are windowed, and
    // a month outside 1-12 or a year outside the date range is no date (0, no report).
    try {
        // Rejected before any conversion; an exception thrown by the date helpers also ends in 0,
        // through the catch.
        if (tMonth < 1 || tMonth > 12 || tYear < 0)
            return 0;
        // E.g. year 2024, month 2 gives 29.
        return static_cast<int16_t>(oadate::toDate(oadate::dateSerial(tYear, tMonth, 1)).daysInMonth());
    } catch (...) {
        return 0;
    }
}

QString clsDATE::GetToday()
{
    const QDate date = platform::now().date();
    const auto twoPlaces = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    // The year is unpadded and the month and day take two digits, e.g. 2024年03月05日.
    return QString::number(date.year()) + QString::fromUtf8("年") + twoPlaces(date.month()) + QString::fromUtf8("月")
        + twoPlaces(date.day()) + QString::fromUtf8("日");
}

bool clsDATE::IsExactDate(const QVariant& varDate)
{
    return trapped(method(), QStringLiteral("IsExactDate"), [&] {
        // A null or invalid value is refused silently; only a value that is present but not a date
        // shows the warning box.
        if (isNull(varDate))
            return false;
        if (isDateValue(varDate))
            return true;
        warnNotADate();
        return false;
    });
}

QString clsDATE::GetDateStr(const QString& tStr)
{
    return trapped(method(), QStringLiteral("GetDateStr"), [&] {
        const QString todayText = GetToday();
        // The greeting, when there is one, starts with its own two spaces.
        return tStr + QString::fromUtf8("  本日:") + todayText + GetKasanStr(todayText);
    });
}

QString clsDATE::GetKasanStr(const QString& DateStr)
{
    return trapped(method(), QStringLiteral("GetKasanStr"), [&] {
        const QDate date = oadate::toDate(oadate::fromText(DateStr));
        // Rows are checked in table order with inclusive days; e.g. 5 January matches the first
        // row, while 8 January falls in the gap between rows and gets "".
        for (const Greeting& g : kGreetings)
            if (date.month() == g.month && date.day() >= g.firstDay && date.day() <= g.lastDay)
                return QString::fromUtf8(g.text);
        return QString();
    });
}

double clsDATE::GetEndDate(double dtTarget)
{
    return trapped(method(), QStringLiteral("GetEndDate"), [&] { return lastOfMonth(dtTarget); });
}

} // namespace Ostrel7
