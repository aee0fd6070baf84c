/*
 * Answers the step grid's questions about categories and editable cells, and decides whether an
 * edit may start. A row's category comes from the code text in its output or input column, looked
 * up in stpout_ or stpinp_. judge_, which reads the header row through a callback, decides which
 * cells a row keeps and marks the rest unused. attach connects the grid's startEdit to
 * fg_StartEdit, which denies editing first and allows it only for the kinds and checks that permit
 * it. Most public methods run inside Ostrel7::trapped with reporter_, while the helpers ending in
 * Of do not, so they can be called inside such a body.
 */
#include "CellCategories.h"

#include "CellMessages.h"

#include "stepeditor/grid/StepColumns.h"
#include "stepeditor/messages/MessageNumbers.h"

#include "datamodel/customize/colclsCusSelection.h"
#include "datamodel/steps/StepEnums.h"
#include "platform/grid/FlexGrid.h"
#include "platform/text/Val.h"
#include "util/method/Trap.h"

namespace QelmStp {

using platform::grid::FlexGrid;
using platform::grid::GridData;

// The marker text of an unusable cell; DoesCannotEdit compares against it.
const QString CellCategories::kUnused = QStringLiteral("***");

namespace {

// The numeric value of a code cell; an empty cell counts as 0.
int32_t codeOf(const GridData& grid, int32_t row, int32_t col)
{
    return platform::toWhole<int32_t>(platform::Val(grid.TextMatrix(row, col)));
}

} // namespace

CellCategories::CellCategories(FlexGrid& fg, Telva27::colclsCusSelection& stpout, Telva27::colclsCusSelection& stpinp,
                               Ostrel7::clsMethod& reporter)
    : fg_(fg), stpout_(stpout), stpinp_(stpinp), reporter_(reporter),
      judge_(stpout, stpinp, [this](int32_t col) { return fg_.data().TextMatrix(0, col); })
{}

void CellCategories::attach()
{
    // fg_ is the connection's context, so the connection ends when the grid is destroyed.
    QObject::connect(&fg_, &FlexGrid::startEdit, &fg_,
                     [this](int row, int col, bool& cancel) { fg_StartEdit(row, col, cancel); });
}

QString CellCategories::outCategoryOf(const GridData& grid, int32_t row)
{
    return categoryIn(stpout_, grid.TextMatrix(row, eColOutput));
}

QString CellCategories::inpCategoryOf(const GridData& grid, int32_t row, int32_t col)
{
    return categoryIn(stpinp_, grid.TextMatrix(row, col));
}

bool CellCategories::topIsCountOf(const GridData& grid, int32_t row)
{
    // The first group's input column decides whether a row counts.
    return inpCategoryOf(grid, row, groupColumn(1)) == QLatin1String("COUNT");
}

QString CellCategories::OutCategory(int32_t row)
{
    return Ostrel7::trapped(reporter_, QStringLiteral("OutCategory"), [&] { return outCategoryOf(fg_.data(), row); });
}

QString CellCategories::InpCategory(int32_t row, int32_t col)
{
    return Ostrel7::trapped(reporter_, QStringLiteral("InpCategory"),
                            [&] { return inpCategoryOf(fg_.data(), row, col); });
}

bool CellCategories::HasSelection(const QString& category)
{
    // Every category other than CALL, JMP and RETURN has a selection, including an empty category.
    return category != QLatin1String("CALL") && category != QLatin1String("JMP") && category != QLatin1String("RETURN");
}

bool CellCategories::DoesSameCaegory(int32_t kind, int32_t newValue, int32_t oldValue)
{
    return Ostrel7::trapped(reporter_, QStringLiteral("DoesSameCaegory"), [&] {
        // An old value of -1 never counts as the same category.
        if (oldValue == -1)
            return false;
        if (kind == 1) {
            const bool newIsCounter = stpinp_.CategoryByValue(newValue) == QLatin1String("COUNT");
            const bool oldIsCounter = stpinp_.CategoryByValue(oldValue) == QLatin1String("COUNT");
            // For inputs only "counter or not" is compared, so two different non-COUNT categories
            // count as the same.
            return newIsCounter == oldIsCounter;
        }
        if (kind == 2)
            return stpout_.CategoryByValue(newValue) == stpout_.CategoryByValue(oldValue);
        // Any kind other than 1 or 2 gives false.
        return false;
    });
}

bool CellCategories::TopIsCOUNT(int32_t row)
{
    return Ostrel7::trapped(reporter_, QStringLiteral("TopIsCOUNT"), [&] { return topIsCountOf(fg_.data(), row); });
}

bool CellCategories::ColIs2or3Grp(int32_t col) { return col == groupColumn(2) || col == groupColumn(3); }

// The last three columns: with 20 columns these are 17, 18 and 19.
bool CellCategories::IsLastGroup(int32_t col) const { return col >= fg_.data().Cols() - 3; }

void CellCategories::SetCellMark(int32_t row, int32_t col, int32_t mark)
{
    Ostrel7::trapped(reporter_, QStringLiteral("SetCellMark"), [&] {
        // Any mark other than empty or unused leaves the cell as it is.
        if (mark == eMarkEmpty)
            fg_.data().setTextMatrix(row, col, QString());
        else if (mark == eMarkUnused)
            fg_.data().setTextMatrix(row, col, kUnused);
    });
}

bool CellCategories::DoesCannotEdit(int32_t row, int32_t col)
{
    return Ostrel7::trapped(reporter_, QStringLiteral("DoesCannotEdit"),
                            [&] { return col <= fg_.data().Cols() - 1 && fg_.data().TextMatrix(row, col) == kUnused; });
}

bool CellCategories::ExistsItem(int32_t row, int32_t col)
{
    return Ostrel7::trapped(reporter_, QStringLiteral("ExistsItem"), [&] {
        const GridData& grid = fg_.data();
        // Only the columns to the right of col are checked, so for the last column the answer is
        // false.
        for (int32_t i = col + 1; i <= grid.Cols() - 1; ++i) {
            if (!grid.TextMatrix(row, i).isEmpty())
                return true;
        }
        return false;
    });
}

bool CellCategories::MustInputCell(int32_t row, int32_t col)
{
    return Ostrel7::trapped(reporter_, QStringLiteral("MustInputCell"), [&] {
        GridData& grid = fg_.data();
        if (!grid.TextMatrix(row, col).isEmpty())
            return true;
        // The column's header text is passed as x1; the cursor then moves to the empty cell and
        // the grid takes the focus.
        showCellMessage(Msg::kInputFirst, QVariant(grid.TextMatrix(0, col)));
        grid.setRow(row);
        grid.setCol(col);
        fg_.setFocus();
        return false;
    });
}

bool CellCategories::CanInputLogic(int32_t row)
{
    return Ostrel7::trapped(reporter_, QStringLiteral("CanInputLogic"), [&] {
        // Logic can be entered only when the output's category has a selection and the output cell
        // is filled.
        if (HasSelection(outCategoryOf(fg_.data(), row)))
            return MustInputCell(row, eColOutput);
        refuse(Msg::kCannotEdit);
        return false;
    });
}

void CellCategories::refuse(int16_t message)
{
    showCellMessage(message);
    fg_.setFocus();
}

void CellCategories::SprashThisRow(GridData& grid, int32_t row)
{
    Ostrel7::trapped(reporter_, QStringLiteral("SprashThisRow"), [&] {
        // The row's texts are copied out, marked by judge_, and written back as a whole.
        StepRowTexts texts = rowTextsOf(grid, row);
        judge_.markUnused(texts);
        writeRowTexts(grid, row, texts);
    });
}

bool CellCategories::MustIMEON(int32_t keyCode)
{
    switch (keyCode) {
    case 0:  // none
    case 8:  // Backspace
    case 9:  // Tab
    case 13: // Enter
    case 16: // Shift
    case 17: // Ctrl
    case 27: // Esc
    case 32: // Space
    case 35: // End
    case 37: // arrows
    case 38:
    case 39:
    case 40:
    case 45: // Insert
    case 46: // Delete
        return false;
    default: return true;
    }
}

bool CellCategories::mayStartRelation(int32_t row, int32_t col)
{
    // The cell two columns to the left must be filled before a relation is entered.
    if (!MustInputCell(row, col - 2))
        return false;
    GridData& grid = fg_.data();
    const bool counterRow = topIsCountOf(grid, row);
    // In a counter row the relation must already be END; an END code, or the column two past the
    // third group's, refuses the edit.
    if (counterRow && (codeOf(grid, row, col) == Telva27::eREL_END || col == groupColumn(3) + 2)) {
        refuse(Msg::kMustBeEnd);
        return false;
    }
    // In the last group END is written into the cell, and the edit is still refused.
    if (IsLastGroup(col)) {
        showCellMessage(Msg::kMustBeEnd);
        grid.setTextMatrix(row, col, QString::number(Telva27::eREL_END));
        fg_.setFocus();
        return false;
    }
    return true;
}

void CellCategories::fg_StartEdit(int32_t row, int32_t col, bool& cancel)
{
    // cancel is set before the trapped body, so the edit stays denied on every path that does not
    // clear it, including an error.
    cancel = true;
    Ostrel7::trapped(reporter_, QStringLiteral("fg_StartEdit"), [&] {
        GridData& grid = fg_.data();
        const int32_t kind = grid.ColData(col);
        // The step column is never editable.
        if (kind == eColStep)
            return;
        if (DoesCannotEdit(row, col)) {
            refuse(Msg::kCannotEdit);
            return;
        }
        const bool inputCell = kind == eColFunc || kind == eColState || kind == eColRel;
        if (inputCell && judge_.keepsNothingIn(rowTextsOf(grid, row), col)) {
            refuse(Msg::kCannotEdit);
            return;
        }
        // The old text is remembered before the decision, even when the edit is then denied.
        remembered_ = grid.TextMatrix(row, col);
        switch (kind) {
        case eColRemark:
        case eColOutput:
        // Remark, output and function cells need no further check.
        case eColFunc: cancel = false; break;
        case eColLogic: cancel = !CanInputLogic(row); break;
        case eColDelay: cancel = !MustInputCell(row, eColLogic); break;
        case eColState: cancel = !MustInputCell(row, col - 1); break;
        case eColRel: cancel = !mayStartRelation(row, col); break;
        // Any other column kind stays denied.
        default: break;
        }
    });
}

} // namespace QelmStp
