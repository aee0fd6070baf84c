#pragma once
// The widths of texts in one font, in pixels, as they are drawn, for fitting a
// column to its widest text. Each distinct text is measured once. Numbers
// (digits after an optional minus) are not measured one by one: a column of
// thousands of different values would cost thousands of text layouts. A laid
// out line is as wide as the sum of its glyphs' advances, each adjusted by the
// kerning with the glyph after it; so a number is as wide as the sum of what
// each of its characters adds before the one that follows it, plus its last
// digit, and a table of those (one layout a pair met, at most 120 in all)
// gives the width of every number exactly, kerned pairs ("11") included.

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>
#include <QString>

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

class QFont;

namespace QelmSet {

class TextWidths {
public:
    explicit TextWidths(const QFont& font);

    // Whether the text fits room pixels even if each of its characters were the
    // font's widest glyph: such a text needs no measuring.
    bool fitsSurely(const QString& text, int room) const { return text.size() * maxWidth_ <= room; }
    int width(const QString& text);

private:
    // The digits 0-9 are 0-9, the minus sign is kMinus.
    static constexpr size_t kDigits = 10, kMinus = 10;
    static constexpr int32_t kUnknown = std::numeric_limits<int32_t>::min();

    std::optional<int> numberWidth(const QString& text);
    // In the layout's units (1/64 pixel), kerning included.
    int32_t advanceBefore(size_t character, size_t nextDigit);
    int32_t lastDigitAdvance(size_t digit);
    int32_t layoutUnits(const QString& text) const;
    int measure(const QString& text);

    QFontMetrics metrics_;
    QFontMetricsF exactMetrics_;
    int maxWidth_;
    std::array<int32_t, kDigits> lastDigit_;
    std::array<std::array<int32_t, kDigits>, kDigits + 1> beforeDigit_;
    QHash<QString, int> widths_;
    // The texts measured last, looked at before the table: a column repeats a
    // few texts (the names of choices) over and over.
    std::array<std::pair<QString, int>, 4> recent_;
    size_t nextRecent_ = 0;
};

} // namespace QelmSet
