#include "TextWidths.h"

#include <QFont>

#include <cmath>
#include <optional>

namespace QelmSet {

namespace {

// A layout's width is kept in 1/64 pixel and rounded to a whole pixel, halves up.
constexpr int kUnitsPerPixel = 64;

int roundedPixels(int64_t units) { return static_cast<int>((units + kUnitsPerPixel / 2) / kUnitsPerPixel); }

size_t digitOf(QChar c) { return static_cast<size_t>(c.unicode() - u'0'); }

QChar digitChar(size_t digit) { return QChar(static_cast<char16_t>(u'0' + digit)); }

} // namespace

TextWidths::TextWidths(const QFont& font) : metrics_(font), exactMetrics_(font), maxWidth_(metrics_.maxWidth())
{
    lastDigit_.fill(kUnknown);
    for (auto& row : beforeDigit_)
        row.fill(kUnknown);
}

int TextWidths::width(const QString& text)
{
    const std::optional<int> number = numberWidth(text);
    return number ? *number : measure(text);
}

// A number's width from the table, in one pass over its characters; nothing
// for a text that is no number.
std::optional<int> TextWidths::numberWidth(const QString& text)
{
    const qsizetype first = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    if (text.size() <= first)
        return std::nullopt;
    int64_t units = 0;
    size_t previous = kMinus;
    for (qsizetype i = first; i < text.size(); ++i) {
        const size_t digit = digitOf(text[i]);
        if (digit >= kDigits)
            return std::nullopt;
        if (i > 0)
            units += advanceBefore(previous, digit);
        previous = digit;
    }
    return roundedPixels(units + lastDigitAdvance(previous));
}

// What the character adds to a line when the digit follows it: the width of
// the pair less that of the digit alone.
int32_t TextWidths::advanceBefore(size_t character, size_t nextDigit)
{
    int32_t& known = beforeDigit_[character][nextDigit];
    if (known == kUnknown) {
        const QChar pair[] = {character == kMinus ? QChar(u'-') : digitChar(character), digitChar(nextDigit)};
        known = layoutUnits(QString(pair, 2)) - lastDigitAdvance(nextDigit);
    }
    return known;
}

int32_t TextWidths::lastDigitAdvance(size_t digit)
{
    int32_t& known = lastDigit_[digit];
    if (known == kUnknown)
        known = layoutUnits(QString(digitChar(digit)));
    return known;
}

int32_t TextWidths::layoutUnits(const QString& text) const
{
    return static_cast<int32_t>(std::lround(exactMetrics_.horizontalAdvance(text) * kUnitsPerPixel));
}

int TextWidths::measure(const QString& text)
{
    for (const auto& [recent, width] : recent_)
        if (recent == text)
            return width;
    auto known = widths_.constFind(text);
    if (known == widths_.constEnd())
        known = widths_.insert(text, metrics_.horizontalAdvance(text));
    recent_[nextRecent_] = {text, known.value()};
    nextRecent_ = (nextRecent_ + 1) % recent_.size();
    return known.value();
}

} // namespace QelmSet
