/*
 * Parses A1-style range addresses into areas and names columns. readAreas splits the text at
 * commas, readArea splits each part at a colon, and readRef reads each corner. The kinds of
 * corners found decide whether the area is cells, whole columns or whole rows. Any text that does
 * not fit throws a RuntimeError quoting the whole address.
 */
#include "platform/workbook/Address.h"

#include "platform/errors/RuntimeError.h"
#include "platform/workbook/XlConstants.h"

#include <QStringList>
#include <algorithm>

namespace platform::workbook::address {

namespace {

// One side of a range reference: a column, a row or both (0 = absent).
struct Ref {
    int32_t column = 0;
    int32_t row = 0;
};

// The message always quotes the whole address, not just the part that failed.
[[noreturn]] void refuse(const QString& text)
{
    throw RuntimeError(kApplicationError, QStringLiteral("Invalid range address \"%1\"").arg(text));
}

bool isLetter(QChar ch) { return (ch >= u'A' && ch <= u'Z') || (ch >= u'a' && ch <= u'z'); }
bool isDigit(QChar ch) { return ch >= u'0' && ch <= u'9'; }

// Reads "[$]letters[$]digits" with either part optional; false when the text
// is not of that form or a part is out of the sheet.
bool readRef(const QString& text, Ref& ref)
{
    // An optional "$" before the letters and another after them are skipped; they mark absolute
    // references and change nothing here.
    qsizetype i = 0;
    if (i < text.size() && text[i] == u'$')
        ++i;
    int64_t column = 0;
    qsizetype letters = 0;
    // At most four letters are read; a fifth is left unread and so fails the end check. For
    // example, "AB" gives 1*26 + 2 = 28.
    for (; i < text.size() && isLetter(text[i]) && letters < 4; ++i, ++letters)
        column = column * 26 + (text[i].toUpper().unicode() - u'A' + 1);
    if (letters > 0 && i < text.size() && text[i] == u'$')
        ++i;
    int64_t row = 0;
    qsizetype digits = 0;
    // At most eight digits are read, which keeps the value far from overflowing int64 before the
    // sheet-limit check.
    for (; i < text.size() && isDigit(text[i]) && digits < 8; ++i, ++digits)
        row = row * 10 + (text[i].unicode() - u'0');
    // Trailing text, or an empty corner such as the one in "A1,,B2", is rejected.
    if (i != text.size() || (letters == 0 && digits == 0))
        return false;
    // Row 0, as in "A0", is rejected; a row of 0 with no digits just means the row is absent.
    if (column > kMaxColumns || row > kMaxRows || (digits > 0 && row < 1))
        return false;
    ref.column = int32_t(column);
    ref.row = int32_t(row);
    return true;
}

enum class Kind { Cells, Columns, Rows };

// Corners are sorted, so "C3:A1" and "A1:C3" give the same area.
Area ordered(int32_t top, int32_t left, int32_t bottom, int32_t right)
{
    return Area{std::min(top, bottom), std::min(left, right), std::max(top, bottom), std::max(left, right)};
}

// One area ("B2", "A1:C3", "C:E", "1:3"; a single column or row only where
// the caller reads columns or rows); its kind must be among `allowed`.
Area readArea(const QString& part, const QString& whole, std::initializer_list<Kind> allowed, bool singleLines)
{
    const QStringList corners = part.split(u':');
    if (corners.size() > 2)
        refuse(whole);
    Ref a, b;
    if (!readRef(corners[0], a) || (corners.size() == 2 && !readRef(corners[1], b)))
        refuse(whole);
    if (corners.size() == 1)
        b = a;
    // Mixed corners such as "A1:C" or "A:3" match none of the kinds and are refused.
    const bool cells = a.column && a.row && b.column && b.row;
    const bool columns = a.column && !a.row && b.column && !b.row;
    const bool rows = !a.column && a.row && !b.column && b.row;
    const bool single = corners.size() == 1;
    auto allows = [&](Kind k) { return std::find(allowed.begin(), allowed.end(), k) != allowed.end(); };
    if (cells && allows(Kind::Cells))
        return ordered(a.row, a.column, b.row, b.column);
    // A lone "C" is taken only when singleLines is set, so parseRange refuses "C" but accepts
    // "C:C".
    if (columns && allows(Kind::Columns) && (!single || singleLines))
        return ordered(1, a.column, kMaxRows, b.column);
    if (rows && allows(Kind::Rows) && (!single || singleLines))
        return ordered(a.row, 1, b.row, kMaxColumns);
    refuse(whole);
}

std::vector<Area> readAreas(const QString& text, std::initializer_list<Kind> allowed, bool singleLines)
{
    if (text.isEmpty())
        refuse(text);
    std::vector<Area> areas;
    for (const QString& part : text.split(u','))
        areas.push_back(readArea(part, text, allowed, singleLines));
    return areas;
}

} // namespace

std::vector<Area> parseRange(const QString& text)
{
    return readAreas(text, {Kind::Cells, Kind::Columns, Kind::Rows}, false);
}

std::vector<Area> parseColumns(const QString& text) { return readAreas(text, {Kind::Columns}, true); }

std::vector<Area> parseRows(const QString& text) { return readAreas(text, {Kind::Rows}, true); }

// Bijective base 26 with no zero digit: 28 gives 'B' (27 % 26 = 1), then column becomes 27 / 26 =
// 1, which gives 'A', so the name is "AB". A column of 0 or less gives "".
QString columnName(int32_t column)
{
    QString name;
    for (; column > 0; column = (column - 1) / 26)
        name.prepend(QChar(u'A' + (column - 1) % 26));
    return name;
}

} // namespace platform::workbook::address
