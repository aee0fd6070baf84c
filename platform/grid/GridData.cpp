/*
 * Holds a grid's whole state: row heights, column entries with their texts, cell data and look
 * numbers, the current cell and selection, colours and font. Checks every index and value, and
 * raises RuntimeError when one is out of range. Cell formats are not stored per cell: each cell
 * keeps a number into a shared table of distinct looks, which a hash map keeps free of duplicates
 * and which is compacted once it outgrows a limit. Most setters end in notify, whose flag tells
 * the listener whether counts, sizes or the font changed (true) or only content and colours
 * (false). Moves of the current cell go through moveCurrent, which raises the row/column events in
 * a fixed order.
 */
#include "GridData.h"

#include "GridFile.h"
#include "platform/errors/RuntimeError.h"
#include "platform/text/Val.h"

#include <QFile>

#include <algorithm>

namespace platform::grid {

namespace {

constexpr int32_t errInvalidIndex = 381;
constexpr int32_t errReadOnlyProperty = 383;

// Keeps only the low 32 bits of the number. For example, -1 stored in a 64-bit variant becomes
// 0xFFFFFFFF.
uint32_t colorOf(const QVariant& value) { return static_cast<uint32_t>(value.toLongLong() & 0xFFFFFFFFLL); }

// Look flags are three-state: fontWith treats a negative value as unset, so the font is inherited.
// Writing a flag always stores an explicit 1 or 0.
int8_t flagOf(const QVariant& value) { return value.toBool() ? 1 : 0; }

// Keeps one end of the current cell inside count entries of which fixed are titles:
// -1 when there is no scrollable entry, else moved out of the titles and below the end.
int32_t fitCurrent(int32_t value, int32_t fixed, int32_t count)
{
    if (count <= fixed)
        return -1;
    return std::clamp(value, fixed, count - 1);
}

// Resets the far end of the selection to the current cell when it falls outside count. With count
// 5 and current 4, a value of 9 becomes 4, while 2 stays 2. When there is no current cell, the
// selection end is -1 too.
int32_t fitEnd(int32_t value, int32_t current, int32_t count)
{
    if (current < 0)
        return -1;
    return value < 0 || value >= count ? current : value;
}

} // namespace

GridData::GridData()
{
    // A new grid looks as the designed forms expect before they shape it.
    s_.fixedRows = 1;
    s_.fixedCols = 1;
    // Columns come first so that setRows can size every column's vectors to 50 rows.
    setCols(10);
    setRows(50);
}

// ---- geometry ---------------------------------------------------------------

void GridData::setRows(int32_t rows)
{
    if (rows < 0)
        throw RuntimeError(errInvalidPropertyValue);
    // Row count is the size of rowHeights, so this resize is what changes Rows(). New rows get
    // height -1, which means the default height.
    s_.rowHeights.resize(static_cast<size_t>(rows), -1);
    // Brings each column's text, look and cell data vectors to the new row count. Cells past the
    // end are dropped and new ones get empty text and look 0.
    for (ColEntry& column : s_.colEntries)
        sizeColumn(column);
    // Shrinking below fixedRows lowers fixedRows to match, for example to 2 when rows goes from 10
    // to 2 with 3 fixed.
    s_.fixedRows = std::min(s_.fixedRows, rows);
    keepCurrentCellInside();
    notify(true);
}

void GridData::setCols(int32_t cols)
{
    if (cols < 0)
        throw RuntimeError(errInvalidPropertyValue);
    s_.cols = cols;
    // New column entries are default-constructed. The loop below gives them one entry per existing
    // row.
    s_.colEntries.resize(static_cast<size_t>(cols));
    for (ColEntry& column : s_.colEntries)
        sizeColumn(column);
    s_.fixedCols = std::min(s_.fixedCols, cols);
    keepCurrentCellInside();
    notify(true);
}

void GridData::setFixedRows(int32_t rows)
{
    // Every row may be fixed, in which case keepCurrentCellInside leaves no current cell (-1).
    if (rows < 0 || rows > Rows())
        throw RuntimeError(errInvalidPropertyValue);
    s_.fixedRows = rows;
    keepCurrentCellInside();
    notify(true);
}

void GridData::setFixedCols(int32_t cols)
{
    if (cols < 0 || cols > Cols())
        throw RuntimeError(errInvalidPropertyValue);
    s_.fixedCols = cols;
    keepCurrentCellInside();
    notify(true);
}

int32_t GridData::RowHeight(int32_t row) const
{
    checkRow(row);
    const int32_t height = s_.rowHeights[static_cast<size_t>(row)];
    // A stored -1 means the row has never been sized, so kDefaultRowHeight is returned instead.
    return height < 0 ? kDefaultRowHeight : height;
}

void GridData::setRowHeight(int32_t row, int32_t twips)
{
    // -1 is allowed and restores the default height.
    if (twips < -1)
        throw RuntimeError(errInvalidPropertyValue);
    // Row -1 applies the height to every row.
    if (row == -1) {
        std::fill(s_.rowHeights.begin(), s_.rowHeights.end(), twips);
    } else {
        checkRow(row);
        s_.rowHeights[static_cast<size_t>(row)] = twips;
    }
    notify(true);
}

int32_t GridData::ColWidth(int32_t col) const
{
    checkCol(col);
    const int32_t width = s_.colEntries[static_cast<size_t>(col)].width;
    return width < 0 ? kDefaultColWidth : width;
}

void GridData::setColWidth(int32_t col, int32_t twips)
{
    if (twips < -1)
        throw RuntimeError(errInvalidPropertyValue);
    // Column -1 sets the width of every column, as row -1 does for heights.
    if (col == -1) {
        for (ColEntry& entry : s_.colEntries)
            entry.width = twips;
    } else {
        checkCol(col);
        s_.colEntries[static_cast<size_t>(col)].width = twips;
    }
    notify(true);
}

bool GridData::ColHidden(int32_t col) const
{
    checkCol(col);
    return s_.colEntries[static_cast<size_t>(col)].hidden;
}

void GridData::setColHidden(int32_t col, bool hidden)
{
    checkCol(col);
    s_.colEntries[static_cast<size_t>(col)].hidden = hidden;
    notify(true);
}

bool GridData::ColTipCutText(int32_t col) const
{
    checkCol(col);
    return s_.colEntries[static_cast<size_t>(col)].tipCutText;
}

// Changes no drawing, so no notify is sent.
void GridData::setColTipCutText(int32_t col, bool on)
{
    checkCol(col);
    s_.colEntries[static_cast<size_t>(col)].tipCutText = on;
}

int32_t GridData::ColData(int32_t col) const
{
    checkCol(col);
    return s_.colEntries[static_cast<size_t>(col)].data;
}

// A per-column number that changes no drawing, so no notify is sent.
void GridData::setColData(int32_t col, int32_t value)
{
    checkCol(col);
    s_.colEntries[static_cast<size_t>(col)].data = value;
}

int32_t GridData::ColAlignment(int32_t col) const
{
    checkCol(col);
    return s_.colEntries[static_cast<size_t>(col)].alignment;
}

void GridData::setColAlignment(int32_t col, int32_t alignment)
{
    if (alignment < alignLeftTop || alignment > alignGeneral)
        throw RuntimeError(errInvalidPropertyValue);
    checkCol(col);
    s_.colEntries[static_cast<size_t>(col)].alignment = alignment;
    notify(false);
}

QString GridData::ColComboList(int32_t col) const
{
    checkCol(col);
    return s_.colEntries[static_cast<size_t>(col)].comboList;
}

void GridData::setColComboList(int32_t col, const QString& list)
{
    checkCol(col);
    ColEntry& entry = s_.colEntries[static_cast<size_t>(col)];
    entry.comboList = list;
    // The parsed form is cached here, so painting and editing don't parse the string again.
    entry.parsedList = grid::ComboList::parse(list);
    notify(false);
}

const grid::ComboList& GridData::colComboListParsed(int32_t col) const
{
    checkCol(col);
    return s_.colEntries[static_cast<size_t>(col)].parsedList;
}

grid::ComboList GridData::editList(int32_t row, int32_t col) const
{
    checkCell(row, col);
    // A grid-wide list, when set, takes precedence over the column's list. It is parsed anew on
    // each call.
    if (!s_.comboList.isEmpty())
        return grid::ComboList::parse(s_.comboList);
    return s_.colEntries[static_cast<size_t>(col)].parsedList;
}

// ---- content ----------------------------------------------------------------

QString GridData::TextMatrix(int32_t row, int32_t col) const { return textAt(row, col); }

void GridData::setTextMatrix(int32_t row, int32_t col, const QString& text)
{
    checkCell(row, col);
    // texts holds one entry per row (kept so by sizeColumn), so checkCell makes this index valid.
    s_.colEntries[static_cast<size_t>(col)].texts[static_cast<size_t>(row)] = text;
    notify(false);
}

double GridData::ValueMatrix(int32_t row, int32_t col) const
{
    // The leading number of the text; a text too large to read counts as no number.
    try {
        // An invalid-index error is rethrown so that bad coordinates still fail. Any other
        // RuntimeError from Val makes the value 0.
        return Val(TextMatrix(row, col));
    } catch (const RuntimeError& error) {
        if (error.number() == errInvalidIndex)
            throw;
        return 0;
    }
}

QString GridData::TextDisplay(int32_t row, int32_t col) const
{
    // The column's parsed list maps the stored text to the text shown. For example, a list may
    // store a code but display its entry's text.
    return colComboListParsed(col).displayOf(TextMatrix(row, col));
}

QString GridData::Text() const { return TextMatrix(s_.row, s_.col); }

void GridData::setText(const QString& text) { setTextMatrix(s_.row, s_.col, text); }

QVariant GridData::Cell(CellProperty what, int32_t row, int32_t col) const
{
    checkCell(row, col);
    switch (what) {
    case CellProperty::Text: return TextMatrix(row, col);
    case CellProperty::Alignment: return CellAlignment(row, col);
    case CellProperty::Picture: return QVariant::fromValue(CellPicture(row, col));
    case CellProperty::PictureAlignment: return CellPictureAlignment(row, col);
    case CellProperty::BackColor: return CellBackColor(row, col);
    case CellProperty::ForeColor: return CellForeColor(row, col);
    case CellProperty::FontName: return CellFont(row, col).family();
    case CellProperty::FontSize: return CellFont(row, col).pointSizeF();
    case CellProperty::FontBold: return CellFont(row, col).bold();
    case CellProperty::FontItalic: return CellFont(row, col).italic();
    case CellProperty::FontUnderline: return CellFont(row, col).underline();
    case CellProperty::Value: return ValueMatrix(row, col);
    case CellProperty::TextDisplay: return TextDisplay(row, col);
    case CellProperty::Data: return CellData(row, col);
    }
    // Reached only with a value outside the enumerators, since every case above returns.
    throw RuntimeError(errInvalidPropertyValue);
}

void GridData::setCell(CellProperty what, int32_t row, int32_t col, const QVariant& value)
{
    setCell(what, row, col, row, col, value);
}

void GridData::setCell(CellProperty what, int32_t row1, int32_t col1, int32_t row2, int32_t col2, const QVariant& value)
{
    // Both corners are checked, and the read-only check follows, before anything is written. A
    // failing call therefore leaves the grid unchanged.
    checkCell(row1, col1);
    checkCell(row2, col2);
    if (what == CellProperty::Value || what == CellProperty::TextDisplay)
        throw RuntimeError(errReadOnlyProperty, QStringLiteral("Property is read-only"));
    // Corners may be given in any order. (5,3) to (2,1) covers rows 2..5 and columns 1..3.
    const int32_t top = std::min(row1, row2);
    const int32_t bottom = std::max(row1, row2);
    const int32_t left = std::min(col1, col2);
    const int32_t right = std::max(col1, col2);
    for (int32_t c = left; c <= right; ++c) {
        ColEntry& column = s_.colEntries[static_cast<size_t>(c)];
        if (what == CellProperty::Text) {
            const QString text = value.toString();
            std::fill(column.texts.begin() + top, column.texts.begin() + bottom + 1, text);
        } else if (what == CellProperty::Data) {
            // Cell data is allocated for a column only the first time any of its cells gets some.
            // An empty vector means every cell is an empty QVariant.
            if (column.cellData.empty())
                column.cellData.resize(column.texts.size());
            std::fill(column.cellData.begin() + top, column.cellData.begin() + bottom + 1, value);
        } else {
            relook(column, top, bottom, what, value);
        }
    }
    notify(false);
}

// Gives the cells top to bottom of a column their looks with one format
// changed. Cells of one look get one new look: a range of thousands of cells
// asks the table for a handful of looks.
void GridData::relook(ColEntry& column, int32_t top, int32_t bottom, CellProperty what, const QVariant& value)
{
    if (s_.looks.size() >= lookLimit_)
        dropUnusedLooks();
    // UINT32_MAX never matches a real look number, so the first row always computes its new look.
    uint32_t lastOld = UINT32_MAX;
    uint32_t lastNew = 0;
    for (int32_t r = top; r <= bottom; ++r) {
        uint32_t& number = column.looks[static_cast<size_t>(r)];
        // Consecutive cells sharing a look reuse the last result. For example, looks [3,3,5] set
        // to bold compute a look for 3 (say 7), reuse 7 for the second row, then compute one for
        // 5.
        if (number != lastOld) {
            CellLook changed = s_.looks[number];
            lastOld = number;
            // When the field already has the value, writeLook returns false and the cell keeps its
            // number. No new look is added in that case.
            lastNew = writeLook(changed, what, value) ? lookNumber(changed) : number;
        }
        number = lastNew;
    }
}

bool GridData::writeLook(CellLook& look, CellProperty what, const QVariant& value)
{
    // Stores newValue only when it differs. The return value tells the caller whether a new look
    // is needed.
    const auto set = [](auto& field, auto newValue) {
        if (field == newValue)
            return false;
        field = std::move(newValue);
        return true;
    };
    switch (what) {
    case CellProperty::Alignment: return set(look.alignment, value.toInt());
    case CellProperty::Picture: {
        const QPixmap picture = value.value<QPixmap>();
        // Pixmaps are compared by cache key, so a copy of the same picture counts as unchanged.
        if (picture.cacheKey() == look.picture.cacheKey())
            return false;
        look.picture = picture;
        return true;
    }
    case CellProperty::PictureAlignment: return set(look.pictureAlignment, value.toInt());
    case CellProperty::BackColor: return set(look.backColor, std::optional<uint32_t>(colorOf(value)));
    case CellProperty::ForeColor: return set(look.foreColor, std::optional<uint32_t>(colorOf(value)));
    case CellProperty::FontName: return set(look.font.name, value.toString());
    case CellProperty::FontSize: return set(look.font.size, value.toDouble());
    case CellProperty::FontBold: return set(look.font.bold, flagOf(value));
    case CellProperty::FontItalic: return set(look.font.italic, flagOf(value));
    case CellProperty::FontUnderline: return set(look.font.underline, flagOf(value));
    case CellProperty::Text:
    case CellProperty::Data:
    case CellProperty::Value:
    // These are not part of a look. setCell handles Text and Data itself and throws for Value and
    // TextDisplay.
    case CellProperty::TextDisplay: break;
    }
    return false;
}

bool GridData::CellLook::operator==(const CellLook& other) const
{
    // The picture is compared by cache key, matching writeLook and the hash, so equal looks always
    // hash alike.
    return backColor == other.backColor && foreColor == other.foreColor && font == other.font
        && alignment == other.alignment && pictureAlignment == other.pictureAlignment
        && picture.cacheKey() == other.picture.cacheKey();
}

size_t GridData::CellLookHash::operator()(const CellLook& look) const
{
    // has_value is hashed next to value_or(0), so an unset colour and an explicit colour 0 hash
    // differently. operator== also tells them apart.
    size_t seed = qHashMulti(0, look.backColor.value_or(0), look.backColor.has_value(), look.foreColor.value_or(0),
                             look.foreColor.has_value(), look.font.name, look.font.size, look.font.bold);
    return qHashMulti(seed, look.font.italic, look.font.underline, look.alignment, look.pictureAlignment,
                      look.picture.cacheKey());
}

uint32_t GridData::lookNumber(const CellLook& look)
{
    // Gives a new look the next free number and appends it to the table. A look already present
    // returns its existing number, so equal looks always share one number.
    const auto [it, added] = s_.lookNumbers.try_emplace(look, static_cast<uint32_t>(s_.looks.size()));
    if (added)
        s_.looks.push_back(look);
    return it->second;
}

void GridData::dropUnusedLooks()
{
    std::vector<uint32_t> renumbered(s_.looks.size(), UINT32_MAX);
    std::vector<CellLook> kept;
    // Look 0 keeps its number even when no cell uses it, because new rows, resized columns and
    // Clear all give cells look 0.
    renumbered[0] = 0;
    kept.push_back(s_.looks[0]);
    for (ColEntry& column : s_.colEntries) {
        for (uint32_t& number : column.looks) {
            // Numbers are given out in order of first use, scanning column by column. Each kept
            // look's new number is recorded so that every later cell with the same old number maps
            // alike.
            if (renumbered[number] == UINT32_MAX) {
                renumbered[number] = static_cast<uint32_t>(kept.size());
                kept.push_back(s_.looks[number]);
            }
            number = renumbered[number];
        }
    }
    s_.looks = std::move(kept);
    // The map is rebuilt from the compacted table, since every number has changed.
    s_.lookNumbers.clear();
    for (size_t i = 0; i < s_.looks.size(); ++i)
        s_.lookNumbers.emplace(s_.looks[i], static_cast<uint32_t>(i));
    // The next compaction waits until the table has doubled. For example, with 300 looks in use
    // and a smaller kLookLimit, that is at 600 looks.
    lookLimit_ = std::max(kLookLimit, 2 * s_.looks.size());
}

uint32_t GridData::CellBackColor(int32_t row, int32_t col) const
{
    const CellLook& entry = look(row, col);
    if (entry.backColor)
        return *entry.backColor;
    // A colour set on the cell wins. Otherwise the grid's fixed or scrollable colour is used,
    // depending on where the cell lies.
    return isFixed(row, col) ? s_.backColorFixed : s_.backColor;
}

uint32_t GridData::CellForeColor(int32_t row, int32_t col) const
{
    const CellLook& entry = look(row, col);
    if (entry.foreColor)
        return *entry.foreColor;
    return isFixed(row, col) ? s_.foreColorFixed : s_.foreColor;
}

QVariant GridData::CellData(int32_t row, int32_t col) const
{
    checkCell(row, col);
    const ColEntry& column = s_.colEntries[static_cast<size_t>(col)];
    // When the column has no data vector, the cell's data is an empty QVariant.
    return column.cellData.empty() ? QVariant() : column.cellData[static_cast<size_t>(row)];
}

QFont GridData::CellFont(int32_t row, int32_t col) const { return fontWith(CellFontSettingsOf(row, col)); }

const CellFontSettings& GridData::CellFontSettingsOf(int32_t row, int32_t col) const { return look(row, col).font; }

QFont GridData::fontWith(const CellFontSettings& settings) const
{
    // Starts from the grid font and overrides only the fields the look sets. An empty name, a size
    // of 0 or less, and negative flags all inherit.
    QFont font = s_.font;
    if (!settings.name.isEmpty())
        font.setFamily(settings.name);
    if (settings.size > 0)
        font.setPointSizeF(settings.size);
    if (settings.bold >= 0)
        font.setBold(settings.bold == 1);
    if (settings.italic >= 0)
        font.setItalic(settings.italic == 1);
    if (settings.underline >= 0)
        font.setUnderline(settings.underline == 1);
    return font;
}

int32_t GridData::CellAlignment(int32_t row, int32_t col) const
{
    const CellLook& entry = look(row, col);
    // A negative look alignment falls back to the column's alignment.
    return entry.alignment >= 0 ? entry.alignment : s_.colEntries[static_cast<size_t>(col)].alignment;
}

QPixmap GridData::CellPicture(int32_t row, int32_t col) const { return look(row, col).picture; }

int32_t GridData::CellPictureAlignment(int32_t row, int32_t col) const
{
    const int32_t alignment = look(row, col).pictureAlignment;
    // A cell without its own picture alignment uses alignLeftCenter.
    return alignment >= 0 ? alignment : alignLeftCenter;
}

// ---- current cell and selection ----------------------------------------------

void GridData::setRow(int32_t row)
{
    checkRow(row);
    // Moving the current cell also collapses the selection onto it.
    moveCurrent(row, s_.col, row, s_.col);
}

void GridData::setCol(int32_t col)
{
    checkCol(col);
    moveCurrent(s_.row, col, s_.row, col);
}

void GridData::setRowSel(int32_t row)
{
    checkRow(row);
    // Returns without selChange or a repaint when nothing changes.
    if (row == s_.rowSel)
        return;
    s_.rowSel = row;
    if (events_.selChange)
        events_.selChange();
    notify(false);
}

void GridData::setColSel(int32_t col)
{
    checkCol(col);
    if (col == s_.colSel)
        return;
    s_.colSel = col;
    if (events_.selChange)
        events_.selChange();
    notify(false);
}

bool GridData::Select(int32_t row, int32_t col, int32_t rowSel, int32_t colSel)
{
    checkCell(row, col);
    // A negative end selects just the cell at row, col.
    rowSel = rowSel < 0 ? row : rowSel;
    colSel = colSel < 0 ? col : colSel;
    checkCell(rowSel, colSel);
    return moveCurrent(row, col, rowSel, colSel);
}

bool GridData::moveCurrent(int32_t row, int32_t col, int32_t rowSel, int32_t colSel)
{
    const int32_t oldRow = s_.row;
    const int32_t oldCol = s_.col;
    // beforeRowColChange and afterRowColChange fire only when the current cell itself moves. A
    // pure selection change raises only selChange.
    const bool moves = row != oldRow || col != oldCol;
    if (moves && events_.beforeRowColChange) {
        bool cancel = false;
        events_.beforeRowColChange(oldRow, oldCol, row, col, cancel);
        // A cancel returns before any state is written, so both the current cell and the selection
        // stay as they were.
        if (cancel)
            return false;
    }
    const bool selectionChanges = moves || rowSel != s_.rowSel || colSel != s_.colSel;
    s_.row = row;
    s_.col = col;
    s_.rowSel = rowSel;
    s_.colSel = colSel;
    // The new state is stored before the after-events, so handlers read the new position. The
    // order is afterRowColChange, then selChange, then notify.
    if (moves && events_.afterRowColChange)
        events_.afterRowColChange(oldRow, oldCol, row, col);
    if (selectionChanges && events_.selChange)
        events_.selChange();
    notify(false);
    return true;
}

CellRange GridData::selection() const
{
    // With no current cell, the selection is an empty range.
    if (s_.row < 0 || s_.col < 0)
        return {};
    CellRange range{std::min(s_.row, s_.rowSel), std::min(s_.col, s_.colSel), std::max(s_.row, s_.rowSel),
                    std::max(s_.col, s_.colSel)};
    if (s_.selectionMode == selByRow) {
        // Row selection spans the scrollable columns: from the first scrollable column to the
        // last. When every column is fixed, it starts at column 0.
        range.left = s_.fixedCols < s_.cols ? s_.fixedCols : 0;
        range.right = s_.cols - 1;
    }
    return range;
}

bool GridData::isSelected(int32_t row, int32_t col) const { return selection().contains(row, col); }

void GridData::setSelectionMode(int32_t mode)
{
    if (mode != selFree && mode != selByRow)
        throw RuntimeError(errInvalidPropertyValue);
    s_.selectionMode = mode;
    notify(false);
}

void GridData::keepCurrentCellInside()
{
    // Called after any change of counts or fixed counts. For example, with 5 rows of which 1 is
    // fixed, a current row of 7 becomes 4 and a row of 0 becomes 1.
    s_.row = fitCurrent(s_.row, s_.fixedRows, Rows());
    s_.col = fitCurrent(s_.col, s_.fixedCols, s_.cols);
    // The selection end is checked against the new current cell, so it falls back to it, or to -1,
    // when out of range.
    s_.rowSel = fitEnd(s_.rowSel, s_.row, Rows());
    s_.colSel = fitEnd(s_.colSel, s_.col, s_.cols);
}

// ---- behaviour and look ---------------------------------------------------------

void GridData::setEditable(int32_t mode)
{
    if (mode < editNone || mode > editKbdMouse)
        throw RuntimeError(errInvalidPropertyValue);
    s_.editable = mode;
}

void GridData::setOwnerDraw(bool on)
{
    s_.ownerDraw = on;
    notify(false);
}

void GridData::setRedraw(bool on)
{
    redraw_ = on;
    // Only turning redraw on notifies, with a layout pass. Turning it off sends nothing.
    if (on)
        notify(true);
}

void GridData::setBackColor(uint32_t color)
{
    s_.backColor = color;
    notify(false);
}
void GridData::setForeColor(uint32_t color)
{
    s_.foreColor = color;
    notify(false);
}
void GridData::setBackColorFixed(uint32_t color)
{
    s_.backColorFixed = color;
    notify(false);
}
void GridData::setForeColorFixed(uint32_t color)
{
    s_.foreColorFixed = color;
    notify(false);
}
void GridData::setBackColorSel(uint32_t color)
{
    s_.backColorSel = color;
    notify(false);
}
void GridData::setForeColorSel(uint32_t color)
{
    s_.foreColorSel = color;
    notify(false);
}
void GridData::setGridColor(uint32_t color)
{
    s_.gridColor = color;
    notify(false);
}

void GridData::setFont(const QFont& font)
{
    s_.font = font;
    notify(true);
}

void GridData::setFormatString(const QString& format)
{
    // The format has column titles before a ';' and row titles after it, each separated by '|'.
    // For example, "<Name|^Qty;|A|B" makes 2 columns: "Name" aligned left, "Qty" centred, and row
    // titles "A" and "B" in rows 1 and 2.
    const qsizetype semicolon = format.indexOf(QLatin1Char(';'));
    const QString colPart = semicolon < 0 ? format : format.left(semicolon);
    const QString rowPart = semicolon < 0 ? QString() : format.mid(semicolon + 1);
    if (!colPart.isEmpty()) {
        const QStringList titles = colPart.split(QLatin1Char('|'));
        // The number of titles sets the column count. Row 0 is made to exist so that the titles
        // have a place.
        setCols(static_cast<int32_t>(titles.size()));
        if (Rows() == 0)
            setRows(1);
        for (int32_t c = 0; c < titles.size(); ++c) {
            QString title = titles[c];
            // A leading '<', '^' or '>' sets the column's alignment and is removed from the title.
            // Any other first character is kept as part of the title.
            const QChar mark = title.isEmpty() ? QChar() : title.front();
            const int32_t alignment = mark == QLatin1Char('<') ? alignLeftCenter
                : mark == QLatin1Char('^')                     ? alignCenterCenter
                : mark == QLatin1Char('>')                     ? alignRightCenter
                                                               : -1;
            if (alignment >= 0) {
                setColAlignment(c, alignment);
                title.remove(0, 1);
            }
            setTextMatrix(0, c, title);
        }
    }
    if (!rowPart.isEmpty() && Cols() > 0) {
        const QStringList titles = rowPart.split(QLatin1Char('|'));
        // Rows are only added for row titles, never removed.
        if (Rows() < titles.size())
            setRows(static_cast<int32_t>(titles.size()));
        for (int32_t r = 0; r < titles.size(); ++r)
            if (r > 0 || !titles[r].isEmpty())
                setTextMatrix(r, 0, titles[r]);
    }
    s_.formatString = format;
}

// ---- rows as a whole ------------------------------------------------------------

void GridData::Clear()
{
    for (ColEntry& column : s_.colEntries) {
        // Only contents and looks are cleared. Counts, sizes, fixed counts and the current cell
        // stay.
        std::fill(column.texts.begin(), column.texts.end(), QString());
        std::fill(column.looks.begin(), column.looks.end(), 0);
        column.cellData.clear();
    }
    // With every cell back on look 0, compaction shrinks the table to that look alone.
    dropUnusedLooks();
    notify(false);
}

void GridData::AddItem(const QString& item, int32_t index)
{
    // Index -1 appends after the last row. Any other value must lie in 0..Rows().
    if (index == -1)
        index = Rows();
    if (index < 0 || index > Rows())
        throw RuntimeError(errInvalidIndex);
    // The item's tab-separated parts fill the columns from the left. "a\tb" in 3 columns gives
    // "a", "b" and "". Parts beyond the column count are dropped.
    const QStringList texts = item.split(QLatin1Char('\t'));
    s_.rowHeights.insert(s_.rowHeights.begin() + index, -1);
    for (int32_t c = 0; c < s_.cols; ++c) {
        ColEntry& column = s_.colEntries[static_cast<size_t>(c)];
        column.texts.insert(column.texts.begin() + index, c < texts.size() ? texts[c] : QString());
        column.looks.insert(column.looks.begin() + index, 0);
        // The data vector is extended only when the column already has one, keeping it empty or
        // exactly Rows() long.
        if (!column.cellData.empty())
            column.cellData.insert(column.cellData.begin() + index, QVariant());
    }
    keepCurrentCellInside();
    notify(true);
}

void GridData::RemoveItem(int32_t index)
{
    checkRow(index);
    s_.rowHeights.erase(s_.rowHeights.begin() + index);
    for (ColEntry& column : s_.colEntries) {
        column.texts.erase(column.texts.begin() + index);
        column.looks.erase(column.looks.begin() + index);
        if (!column.cellData.empty())
            column.cellData.erase(column.cellData.begin() + index);
    }
    // Removing a fixed row when every row was fixed lowers the fixed count with the row count.
    s_.fixedRows = std::min(s_.fixedRows, Rows());
    keepCurrentCellInside();
    notify(true);
}

int32_t GridData::FindRow(const QString& text, int32_t startRow, int32_t col, bool caseSensitive, bool fullMatch) const
{
    checkCol(col);
    const Qt::CaseSensitivity cs = caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // A negative startRow starts at the first scrollable row. A match is either the whole text or
    // a prefix, in the chosen case. The result is -1 when nothing matches.
    for (int32_t r = startRow < 0 ? s_.fixedRows : startRow; r < Rows(); ++r) {
        const QString& cellText = s_.colEntries[static_cast<size_t>(col)].texts[static_cast<size_t>(r)];
        if (fullMatch ? cellText.compare(text, cs) == 0 : cellText.startsWith(text, cs))
            return r;
    }
    return -1;
}

// ---- files ----------------------------------------------------------------------

void GridData::SaveGrid(const QString& fileName, int32_t setting) const
{
    // Only setting 0 is accepted. Any other value throws before the file is touched.
    if (setting != 0)
        throw RuntimeError(errInvalidPropertyValue);
    GridFile::save(*this, fileName);
}

void GridData::LoadGrid(const QString& fileName, int32_t setting)
{
    if (setting != 0)
        throw RuntimeError(errInvalidPropertyValue);
    // Loading goes into a fresh grid first, so a load that throws leaves this grid as it was.
    GridData loaded;
    GridFile::load(loaded, fileName);
    // The listener runs before the state is swapped, while this grid still holds the old contents.
    if (replaceListener_)
        replaceListener_();
    // Only s_ is taken over. listener_, replaceListener_, events_ and lookLimit_ stay this grid's
    // own.
    s_ = std::move(loaded.s_);
    notify(true);
}

// ---- helpers ----------------------------------------------------------------------

void GridData::throwInvalidIndex() { throw RuntimeError(errInvalidIndex); }

const GridData::CellLook& GridData::look(int32_t row, int32_t col) const
{
    checkCell(row, col);
    // The cell's look number indexes the shared table. Every stored number is valid, since numbers
    // come only from lookNumber or from the compaction that rebuilds the table.
    return s_.looks[s_.colEntries[static_cast<size_t>(col)].looks[static_cast<size_t>(row)]];
}

void GridData::sizeColumn(ColEntry& column) const
{
    // rowHeights defines the row count, so every column's vectors are sized from it.
    const size_t rows = s_.rowHeights.size();
    column.texts.resize(rows);
    column.looks.resize(rows, 0);
    // Cell data stays empty until first used, so it is resized only when the column already has
    // some.
    if (!column.cellData.empty())
        column.cellData.resize(rows);
}

void GridData::notify(bool layout) const
{
    // Layout is true when counts, sizes or the font change, so positions must be recomputed. false
    // means only texts or colours changed.
    if (listener_)
        listener_(layout);
}

} // namespace platform::grid
