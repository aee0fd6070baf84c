#include "Val.h"

#include <QString>
#include <QVarLengthArray>

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>

namespace platform {

namespace {

bool isSkipped(QChar c) { return c == u' ' || c == u'\t' || c == u'\n'; }

// The text with blanks, tabs and line feeds taken out, as the reader ignores them.
QString squeezed(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (!isSkipped(c))
            out.append(c);
    return out;
}

// The hexadecimal or octal number the digits begin with; nullopt when it
// needs more than 32 bits.
std::optional<double> radixNumber(QStringView digits, int radix)
{
    uint64_t value = 0;
    for (QChar c : digits) {
        const int d = digitValue(c);
        if (d < 0 || d >= radix)
            break;
        value = value * radix + d;
        if (value > 0xFFFFFFFFull)
            return std::nullopt;
    }
    if (value <= 0xFFFF)
        return static_cast<int16_t>(static_cast<uint16_t>(value));
    return static_cast<int32_t>(static_cast<uint32_t>(value));
}

double radixNumberOrOverflow(QStringView digits, int radix)
{
    const std::optional<double> value = radixNumber(digits, radix);
    if (!value)
        throw RuntimeError(errOverflow);
    return *value;
}

// Whether a decimal number (as decimalNumber hands it to from_chars) that is
// out of a double's range lies below it rather than above: whether its first
// significant digit stands after the decimal point, the exponent counted.
bool belowTheSmallest(std::string_view number)
{
    const auto isDigit = [&](size_t i) { return i < number.size() && number[i] >= '0' && number[i] <= '9'; };
    size_t i = number.starts_with('-') ? 1 : 0;
    bool found = false;
    int64_t significantWholeDigits = 0;
    for (; isDigit(i); ++i) {
        found = found || number[i] != '0';
        significantWholeDigits += found ? 1 : 0;
    }
    // The place of the first significant digit: 0 the units, -1 the tenths.
    int64_t place = significantWholeDigits - 1;
    if (i < number.size() && number[i] == '.')
        for (++i; isDigit(i); ++i) {
            found = found || number[i] != '0';
            place -= found ? 0 : 1;
        }
    if (i < number.size() && number[i] == 'e') {
        ++i;
        const bool negative = i < number.size() && number[i] == '-';
        if (i < number.size() && (number[i] == '-' || number[i] == '+'))
            ++i;
        int64_t exponent = 0; // held short of overflowing: far beyond any double's range
        for (; isDigit(i); ++i)
            exponent = std::min<int64_t>(exponent * 10 + (number[i] - '0'), int64_t{1} << 40);
        place += negative ? -exponent : exponent;
    }
    return place < 0;
}

// The decimal number at the start of a squeezed text: sign, digits, point,
// digits, exponent. Whole numbers are read directly; others through
// from_chars (locale-independent) on the accepted characters, every one of
// them, however long the number is written.
double decimalNumber(QStringView s)
{
    QVarLengthArray<char, 64> buffer; // on the stack for the usual short number
    const auto accept = [&](QChar c) { buffer.append(static_cast<char>(c.unicode())); };
    const auto isDigit = [](QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; };

    qsizetype i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) {
        negative = s[i] == u'-';
        if (negative)
            accept(s[i]);
        ++i;
    }
    bool digits = false;
    bool whole = true;
    uint64_t wholeValue = 0;
    while (i < s.size() && isDigit(s[i])) {
        if (wholeValue < (uint64_t{1} << 52))
            wholeValue = wholeValue * 10 + (s[i].unicode() - u'0');
        else
            whole = false;
        accept(s[i++]);
        digits = true;
    }
    if (i < s.size() && s[i] == u'.') {
        whole = false;
        accept(s[i++]);
        while (i < s.size() && isDigit(s[i])) {
            accept(s[i++]);
            digits = true;
        }
    }
    if (!digits)
        return 0.0;
    if (i < s.size() && (s[i] == u'e' || s[i] == u'E' || s[i] == u'd' || s[i] == u'D')) {
        qsizetype j = i + 1;
        const qsizetype mark = buffer.size();
        accept(QLatin1Char('e'));
        if (j < s.size() && (s[j] == u'+' || s[j] == u'-'))
            accept(s[j++]);
        const qsizetype firstDigit = j;
        while (j < s.size() && isDigit(s[j]))
            accept(s[j++]);
        if (j > firstDigit)
            whole = false;
        else
            buffer.resize(mark); // "1e" is just 1
    }
    if (whole)
        return negative ? -static_cast<double>(wholeValue) : static_cast<double>(wholeValue);
    double value = 0;
    const auto result = std::from_chars(buffer.cbegin(), buffer.cend(), value);
    if (result.ec == std::errc::result_out_of_range && belowTheSmallest({buffer.cbegin(), buffer.cend()}))
        return 0.0; // the nearest a double holds to a number this small
    if (result.ec == std::errc::result_out_of_range || !std::isfinite(value))
        throw RuntimeError(errOverflow);
    return value;
}

} // namespace

double Val(QStringView text)
{
    // Most fields are a few plain digits, read without the general reading.
    if (const std::optional<int32_t> plain = plainDigits(text))
        return *plain;
    // Most other fields have nothing to skip; only then is a squeezed copy made.
    bool hasSkipped = false;
    for (QChar c : text)
        hasSkipped = hasSkipped || isSkipped(c);
    const QString copy = hasSkipped ? squeezed(text) : QString();
    const QStringView s = hasSkipped ? QStringView(copy) : text;
    if (s.size() >= 2 && s[0] == u'&') {
        const QChar kind = s[1].toUpper();
        if (kind == u'H')
            return radixNumberOrOverflow(s.mid(2), 16);
        if (kind == u'O')
            return radixNumberOrOverflow(s.mid(2), 8);
    }
    return decimalNumber(s);
}

namespace {

// The number a whole text stands for (NumberOf), or the error it raises
// instead: asked by IsNumeric for every cell a save judges, so a text that is
// no number is answered without an exception.
struct WholeTextNumber {
    double value = 0;
    int error = 0; // errTypeMismatch or errOverflow when the text has no number
};

WholeTextNumber wholeTextNumber(QStringView text)
{
    const QStringView trimmed = text.trimmed();
    // Plain whole numbers, the usual case, need no general conversion.
    if (!trimmed.isEmpty() && trimmed.size() < 16) {
        int64_t whole = 0;
        bool plain = true;
        for (qsizetype i = trimmed[0] == u'-' ? 1 : 0; i < trimmed.size() && plain; ++i) {
            plain = trimmed[i].unicode() >= u'0' && trimmed[i].unicode() <= u'9';
            whole = whole * 10 + (trimmed[i].unicode() - u'0');
        }
        if (plain && trimmed != u"-")
            return {trimmed[0] == u'-' ? -static_cast<double>(whole) : static_cast<double>(whole)};
    }
    if (trimmed.size() >= 2 && trimmed[0] == u'&') {
        const QChar kind = trimmed[1].toUpper();
        const int radix = kind == u'H' ? 16 : (kind == u'O' ? 8 : 0);
        const QStringView digits = trimmed.mid(2);
        bool allDigits = radix != 0 && !digits.isEmpty();
        for (QChar c : digits)
            allDigits = allDigits && digitValue(c) >= 0 && digitValue(c) < radix;
        if (!allDigits)
            return {0, errTypeMismatch};
        const std::optional<double> value = radixNumber(digits, radix);
        return value ? WholeTextNumber{*value} : WholeTextNumber{0, errOverflow};
    }
    bool ok = false;
    const double value = trimmed.toString().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return {0, errTypeMismatch};
    return {value};
}

} // namespace

bool IsNumeric(QStringView text) { return wholeTextNumber(text).error == 0; }

double NumberOf(QStringView text)
{
    const WholeTextNumber number = wholeTextNumber(text);
    if (number.error != 0)
        throw RuntimeError(number.error);
    return number.value;
}

double roundHalfEven(double value)
{
    return std::nearbyint(value); // the default rounding mode is to nearest, ties to even
}

int digitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

} // namespace platform
