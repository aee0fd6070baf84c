/*
 * A Range is a worksheet pointer plus one or more rectangular areas, which the constructor checks
 * against the sheet and stores with top ≤ bottom and left ≤ right. Reads such as Value, Row,
 * Column, Height and End look only at the first area, and at its top-left cell where they need a
 * single cell. Writes of values, formats, borders and sizes check their argument first, then pass
 * each area to the Worksheet. The Worksheet stores a format on the sheet, on columns, on rows or
 * on cells, depending on the area's shape. Borders are written as the sides of each cell's
 * CellStyle, so a line between two cells is drawn as one side of each.
 */
#include "platform/workbook/Range.h"

#include "platform/errors/RuntimeError.h"
#include "platform/workbook/Worksheet.h"
#include "platform/workbook/XlConstants.h"

#include <algorithm>

namespace platform::workbook {

namespace {

// Marked noreturn so callers can use it as the last statement of a branch or switch default that
// otherwise yields no value.
[[noreturn]] void refuse(const char* what) { throw RuntimeError(kApplicationError, QString::fromLatin1(what)); }

// Palette indexes run from 1 to 56; callers that also accept the automatic colour test for it
// separately.
bool isColorIndex(int32_t index) { return index >= 1 && index <= 56; }

void checkWeight(int32_t weight)
{
    // Any number other than the four named weights refuses before any area is touched.
    if (weight != xlHairline && weight != xlThin && weight != xlMedium && weight != xlThick)
        refuse("Unable to set the Weight property of the Border class");
}

// These tests match the ones Worksheet::applyStyle uses to choose between a column, row, sheet or
// per-cell format.
bool spansAllRows(const Area& a) { return a.top == 1 && a.bottom == kMaxRows; }
bool spansAllColumns(const Area& a) { return a.left == 1 && a.right == kMaxColumns; }

// Builds a change that sets only the given border sides; the sides passed as empty stay empty in
// the change.
CellStyle sides(std::optional<BorderLine> left, std::optional<BorderLine> top, std::optional<BorderLine> right,
                std::optional<BorderLine> bottom)
{
    CellStyle s;
    s.left = left;
    s.top = top;
    s.right = right;
    s.bottom = bottom;
    return s;
}

} // namespace

// Corners may come in either order. The bounds test uses min and max, and the area is then rebuilt
// with the smaller values first, so Area{5,3,2,1} becomes Area{2,1,5,3}. An empty list or any area
// off the sheet refuses.
Range::Range(Worksheet& sheet, std::vector<Area> areas) : sheet_(&sheet), areas_(std::move(areas))
{
    if (areas_.empty())
        refuse("A range needs at least one area");
    for (Area& a : areas_) {
        if (std::min(a.top, a.bottom) < 1 || std::max(a.top, a.bottom) > kMaxRows || std::min(a.left, a.right) < 1
            || std::max(a.left, a.right) > kMaxColumns)
            refuse("The range lies outside the sheet");
        a = Area{std::min(a.top, a.bottom), std::min(a.left, a.right), std::max(a.top, a.bottom),
                 std::max(a.left, a.right)};
    }
}

// The worksheet keeps a copy of all this range's areas as its selection.
void Range::Select() { sheet_->select(*this); }

// Only the first area's top-left cell is read; an empty cell gives an invalid QVariant, which End
// relies on.
QVariant Range::Value() const { return sheet_->value(Row(), Column()); }

void Range::setValue(const QVariant& value)
{
    for (const Area& a : areas_) {
        // The product is taken in 64 bits, so a whole-sheet area cannot overflow. An area above
        // the limit throws before any of its own cells is written, but areas earlier in the list
        // keep their new values.
        if (int64_t(a.bottom - a.top + 1) * (a.right - a.left + 1) > kMaxCellsPerOperation)
            throw RuntimeError(errOutOfMemory);
        for (int32_t r = a.top; r <= a.bottom; ++r)
            for (int32_t c = a.left; c <= a.right; ++c)
                sheet_->setCellValue(r, c, value);
    }
}

Range Range::End(int32_t direction) const
{
    // Any direction other than xlToRight refuses.
    if (direction != xlToRight)
        refuse("Only the direction to the right is known");
    const int32_t row = Row();
    auto filled = [&](int32_t c) { return sheet_->value(row, c).isValid(); };
    int32_t c = Column();
    // With filled cells in columns 2 to 4 and 8 of this row, starting at 2 gives 4; starting at 4
    // crosses the gap to 8; starting at 8 runs to kMaxColumns.
    if (c < kMaxColumns && filled(c) && filled(c + 1)) {
        // Along a run of filled cells to its last one.
        while (c < kMaxColumns && filled(c + 1))
            ++c;
    } else {
        // Over the gap to the next filled cell, or to the sheet's edge.
        do
            ++c;
        while (c < kMaxColumns && !filled(c));
        // Starting on the last column, the do-while steps once past the sheet; this brings the
        // result back to kMaxColumns.
        c = std::min(c, kMaxColumns);
    }
    // The result is always a single cell in the start row; the other areas of this range play no
    // part.
    return Range(*sheet_, {Area{row, c, row, c}});
}

Range Range::SpecialCells(int32_t type) const
{
    // Every type other than the last cell refuses with this message.
    if (type != xlCellTypeLastCell)
        refuse("No cells were found");
    // Row and column are found independently, so the result can be an empty cell: the last used
    // row paired with the last used column. On an empty sheet both are 1.
    const int32_t row = sheet_->lastUsedRow();
    const int32_t column = sheet_->lastUsedColumn();
    return Range(*sheet_, {Area{row, column, row, column}});
}

// After the constructor's normalization, this is the top of the first area.
int32_t Range::Row() const { return areas_.front().top; }

int32_t Range::Column() const { return areas_.front().left; }

// Starts from rows × common height, then corrects each row in the area that has its own height.
// Example: rows 3 to 5, common 15, row 4 set to 30 gives 3 × 15 + (30 − 15) = 60.
double Range::Height() const
{
    const Area& a = areas_.front();
    const double common = sheet_->allRowsHeight().value_or(Worksheet::kDefaultRowHeight);
    double height = double(a.bottom - a.top + 1) * common;
    const auto& heights = sheet_->rowHeights();
    // lowerBound finds the first row-height entry at or after the top, and the loop stops at the
    // first key past the bottom.
    for (auto it = heights.lowerBound(a.top); it != heights.cend() && it.key() <= a.bottom; ++it)
        height += it.value() - common;
    return height;
}

void Range::setFontSize(double size)
{
    // Written as a negation so that NaN, which fails every comparison, refuses too.
    if (!(size >= 1 && size <= 409))
        refuse("Unable to set the Size property of the Font class");
    applyField(&CellStyle::fontSize, size);
}

void Range::setFontName(const QString& name)
{
    // Names must have 1 to 31 characters.
    if (name.isEmpty() || name.size() > 31)
        refuse("Unable to set the Name property of the Font class");
    applyField(&CellStyle::fontName, name);
}

void Range::setBold(bool bold) { applyField(&CellStyle::bold, bold); }

void Range::setItalic(bool italic) { applyField(&CellStyle::italic, italic); }

void Range::setFontColorIndex(int32_t colorIndex)
{
    // Accepts a palette index from 1 to 56 or the automatic colour.
    if (!isColorIndex(colorIndex) && colorIndex != xlColorIndexAutomatic)
        refuse("Unable to set the ColorIndex property of the Font class");
    applyField(&CellStyle::fontColorIndex, colorIndex);
}

void Range::setHorizontalAlignment(int32_t alignment)
{
    // general, left, centre, right, fill, justify, centre across selection, distributed
    static constexpr int32_t kKnown[] = {1, -4131, -4108, -4152, 5, -4130, 7, -4117};
    // The alignment is checked against the fixed list before any format changes.
    if (std::find(std::begin(kKnown), std::end(kKnown), alignment) == std::end(kKnown))
        refuse("Unable to set the HorizontalAlignment property of the Range class");
    applyField(&CellStyle::horizontalAlignment, alignment);
}

void Range::setVerticalAlignment(int32_t alignment)
{
    // top, centre, bottom, justify, distributed
    static constexpr int32_t kKnown[] = {-4160, -4108, -4107, -4130, -4117};
    if (std::find(std::begin(kKnown), std::end(kKnown), alignment) == std::end(kKnown))
        refuse("Unable to set the VerticalAlignment property of the Range class");
    applyField(&CellStyle::verticalAlignment, alignment);
}

void Range::setWrapText(bool wrap) { applyField(&CellStyle::wrapText, wrap); }

void Range::setInteriorColorIndex(int32_t colorIndex)
{
    CellStyle s;
    // None and automatic clear the colour and the pattern together. A palette index sets only the
    // colour field of the change.
    if (colorIndex == xlNone || colorIndex == xlColorIndexAutomatic) {
        // No colour is no fill at all.
        s.interiorColorIndex = xlNone;
        s.pattern = xlNone;
    } else if (isColorIndex(colorIndex)) {
        s.interiorColorIndex = colorIndex;
    } else {
        refuse("Unable to set the ColorIndex property of the Interior class");
    }
    applyStyle(s);
}

void Range::setInteriorPattern(int32_t pattern)
{
    CellStyle s;
    // Setting no pattern also clears the colour. One of the six listed patterns sets only the
    // pattern.
    if (pattern == xlNone) {
        s.interiorColorIndex = xlNone;
        s.pattern = xlNone;
    } else if (pattern == xlPatternSolid || pattern == xlPatternGray25 || pattern == xlPatternGray50
               || pattern == xlPatternGray75 || pattern == xlPatternGray16 || pattern == xlPatternGray8) {
        s.pattern = pattern;
    } else {
        refuse("Unable to set the Pattern property of the Interior class");
    }
    applyStyle(s);
}

void Range::setInteriorPatternColorIndex(int32_t colorIndex)
{
    if (!isColorIndex(colorIndex) && colorIndex != xlColorIndexAutomatic)
        refuse("Unable to set the PatternColorIndex property of the Interior class");
    applyField(&CellStyle::patternColorIndex, colorIndex);
}

void Range::setBorderWeight(int32_t bordersIndex, int32_t weight)
{
    // The weight is checked first, and lines drawn here always take the automatic colour.
    checkWeight(weight);
    const BorderLine line{weight, xlColorIndexAutomatic};
    for (const Area& a : areas_) {
        switch (bordersIndex) {
        // The xlEdge cases draw only on a one-cell-wide strip. For rows 2 to 4 and columns 2 to 4,
        // the left edge is the left side of the three cells in column 2.
        case xlEdgeLeft: sheet_->applyStyle(Area{a.top, a.left, a.bottom, a.left}, sides(line, {}, {}, {})); break;
        case xlEdgeRight: sheet_->applyStyle(Area{a.top, a.right, a.bottom, a.right}, sides({}, {}, line, {})); break;
        case xlEdgeTop: sheet_->applyStyle(Area{a.top, a.left, a.top, a.right}, sides({}, line, {}, {})); break;
        case xlEdgeBottom:
            sheet_->applyStyle(Area{a.bottom, a.left, a.bottom, a.right}, sides({}, {}, {}, line));
            break;
        case xlInsideVertical: drawInsideVertical(a, line); break;
        case xlInsideHorizontal: drawInsideHorizontal(a, line); break;
        // The xlLeft to xlBottom cases put the side on every cell of the area, not only on its
        // outer strip.
        case xlLeft: sheet_->applyStyle(a, sides(line, {}, {}, {})); break;
        case xlRight: sheet_->applyStyle(a, sides({}, {}, line, {})); break;
        case xlTop: sheet_->applyStyle(a, sides({}, line, {}, {})); break;
        case xlBottom: sheet_->applyStyle(a, sides({}, {}, {}, line)); break;
        // An unknown index refuses while the first area is being drawn, so nothing is drawn at
        // all.
        default: refuse("Unable to get the Borders property of the Range class");
        }
    }
}

// The lines between the columns of an area: the right side of every column
// but the last and the left side of every column but the first. An area of
// one column has none. Over whole rows both sides go on every column, which
// differs only at the sheet's outer edges and keeps the format on the rows.
void Range::drawInsideVertical(const Area& a, const BorderLine& line)
{
    // For columns 2 to 4, the right sides go on columns 2 and 3 and the left sides on 3 and 4.
    // Each of the two inner boundaries then carries a side from both of its cells.
    if (a.left == a.right)
        return;
    // Split strips would no longer span every column, so Worksheet would format them cell by cell
    // and refuse above kMaxCellsPerOperation. Keeping the full width lets them stay row formats.
    if (spansAllColumns(a)) {
        sheet_->applyStyle(a, sides(line, {}, line, {}));
        return;
    }
    sheet_->applyStyle(Area{a.top, a.left, a.bottom, a.right - 1}, sides({}, {}, line, {}));
    sheet_->applyStyle(Area{a.top, a.left + 1, a.bottom, a.right}, sides(line, {}, {}, {}));
}

// The lines between the rows of an area, as drawInsideVertical for columns.
void Range::drawInsideHorizontal(const Area& a, const BorderLine& line)
{
    // An area of one row has no inside horizontal lines.
    if (a.top == a.bottom)
        return;
    // A full-height area keeps both sides on every row, so Worksheet stores them as column formats
    // rather than per cell.
    if (spansAllRows(a)) {
        sheet_->applyStyle(a, sides({}, line, {}, line));
        return;
    }
    sheet_->applyStyle(Area{a.top, a.left, a.bottom - 1, a.right}, sides({}, {}, {}, line));
    sheet_->applyStyle(Area{a.top + 1, a.left, a.bottom, a.right}, sides({}, line, {}, {}));
}

void Range::BorderAround(int32_t weight, int32_t colorIndex)
{
    // The weight and the colour are both checked before any area is drawn.
    checkWeight(weight);
    if (!isColorIndex(colorIndex) && colorIndex != xlColorIndexAutomatic)
        refuse("BorderAround method of Range class failed");
    const BorderLine line{weight, colorIndex};
    // Each area gets its four edge strips in the given colour; for a single cell, all four strips
    // are that cell.
    for (const Area& a : areas_) {
        sheet_->applyStyle(Area{a.top, a.left, a.bottom, a.left}, sides(line, {}, {}, {}));
        sheet_->applyStyle(Area{a.top, a.right, a.bottom, a.right}, sides({}, {}, line, {}));
        sheet_->applyStyle(Area{a.top, a.left, a.top, a.right}, sides({}, line, {}, {}));
        sheet_->applyStyle(Area{a.bottom, a.left, a.bottom, a.right}, sides({}, {}, {}, line));
    }
}

void Range::AutoFitColumns()
{
    // Bounds are checked by the worksheet, which measures only the values inside each area's
    // column span.
    for (const Area& a : areas_)
        sheet_->autoFitColumns(a.left, a.right);
}

void Range::setColumnWidth(double width)
{
    // Worksheet checks each width (0 to 255). A bad width refuses at the first column, before any
    // width is set.
    for (const Area& a : areas_)
        for (int32_t c = a.left; c <= a.right; ++c)
            sheet_->setColumnWidth(c, width);
}

void Range::setRowHeight(double height)
{
    for (const Area& a : areas_) {
        // A full-height area sets the sheet's common height instead, which also drops every row's
        // own height.
        if (spansAllRows(a)) {
            sheet_->setAllRowsHeight(height);
            continue;
        }
        for (int32_t r = a.top; r <= a.bottom; ++r)
            sheet_->setRowHeight(r, height);
    }
}

// The same change goes to every area, in order.
void Range::applyStyle(const CellStyle& change)
{
    for (const Area& a : areas_)
        sheet_->applyStyle(a, change);
}

} // namespace platform::workbook
