// CellEditing: the keys, the double click and the mouse on the step grid,
// the lists offered when the current cell moves and the hint of the new cell.

#include "CellEditing.h"

#include "CellCategories.h"
#include "CellMessages.h"

#include "stepeditor/grid/StepColumns.h"
#include "stepeditor/messages/MessageNumbers.h"

#include "datamodel/steps/StepEnums.h"
#include "platform/errors/EventGuard.h"
#include "platform/grid/FlexGrid.h"
#include "util/method/Trap.h"

#include <QObject>

namespace QelmStp {

using platform::grid::FlexGrid;

namespace {

// Key codes as the grid's keyDown reports them; kCtrl is the Ctrl bit of the shift state and is
// tested with &.
constexpr int kKeyF = 70;
constexpr int kKeyF2 = 113;
constexpr int kKeyDelete = 46;
constexpr int kKeySpace = 32;
constexpr int kCtrl = 2;
// The most characters the delay editor accepts.
constexpr int kDelayEditorLength = 8;
constexpr int kLeftButton = 1;
constexpr int kRightButton = 2;

} // namespace

void CellEditing::attach()
{
    // Wraps a handler in platform::guarded under its name. The other handlers are connected bare,
    // and keyDown, keyPress and mouseDown trap their own failures.
    auto guard = [](const char* name, auto&& body) {
        platform::guarded(QLatin1String(name), std::forward<decltype(body)>(body));
    };
    // Each connection uses the grid as its context, so it ends with the grid; calling attach twice
    // would run every handler twice.
    QObject::connect(&fg_, &FlexGrid::beforeEdit, &fg_, [this, guard](int row, int col, bool& cancel) {
        guard("fg_BeforeEdit", [&] { fg_BeforeEdit(row, col, cancel); });
    });
    QObject::connect(&fg_, &FlexGrid::validateEdit, &fg_,
                     [this](int row, int col, bool& cancel) { fg_ValidateEdit(row, col, cancel); });
    QObject::connect(&fg_, &FlexGrid::afterEdit, &fg_, [this](int row, int col) { fg_AfterEdit(row, col); });
    QObject::connect(&fg_, &FlexGrid::keyDown, &fg_, [this](int& keyCode, int shift) { fg_KeyDown(keyCode, shift); });
    QObject::connect(&fg_, &FlexGrid::keyPress, &fg_, [this](int& keyAscii) { fg_KeyPress(keyAscii); });
    QObject::connect(&fg_, &FlexGrid::keyPressEdit, &fg_, [this, guard](int row, int col, int& keyAscii) {
        guard("fg_KeyPressEdit", [&] { fg_KeyPressEdit(row, col, keyAscii); });
    });
    QObject::connect(&fg_, &FlexGrid::dblClick, &fg_, [this, guard] { guard("fg_DblClick", [&] { fg_DblClick(); }); });
    QObject::connect(&fg_, &FlexGrid::beforeRowColChange, &fg_,
                     [this, guard](int oldRow, int oldCol, int newRow, int newCol, bool&) {
                         guard("fg_BeforeRowColChange", [&] { fg_BeforeRowColChange(oldRow, oldCol, newRow, newCol); });
                     });
    QObject::connect(&fg_, &FlexGrid::afterRowColChange, &fg_,
                     [this, guard](int oldRow, int oldCol, int newRow, int newCol) {
                         guard("fg_AfterRowColChange", [&] { fg_AfterRowColChange(oldRow, oldCol, newRow, newCol); });
                     });
    QObject::connect(&fg_, &FlexGrid::rowColChange, &fg_,
                     [this, guard] { guard("fg_RowColChange", [&] { fg_RowColChange(); }); });
    QObject::connect(&fg_, &FlexGrid::mouseDown, &fg_,
                     [this](int button, int shift, float x, float y) { fg_MouseDown(button, shift, x, y); });
}

void CellEditing::fg_KeyDown(int& keyCode, int shift)
{
    Ostrel7::trapped(reporter_, QStringLiteral("fg_KeyDown"), [&] {
        // Ctrl+F opens the find command; setting keyCode to 0 keeps the grid from handling the
        // key.
        if (keyCode == kKeyF && (shift & kCtrl)) {
            if (hooks.find)
                hooks.find();
            keyCode = 0;
            return;
        }
        // While a cell is edited its keys belong to the editor (an unused one
        // comes back to the grid): F2, Delete and Space do nothing of their own.
        if (fg_.isEditing())
            return;
        const int32_t row = grid().Row();
        const int32_t col = grid().Col();
        // Keys on header cells do nothing here.
        if (row < grid().FixedRows() || col < grid().FixedCols())
            return;
        if (grid().ColData(col) == eColRemark && CellCategories::MustIMEON(keyCode)) {
            // The key opens the remark's editor and goes into it.
            if (!isReference())
                fg_.EditCell();
            return;
        }
        // F2, Delete and Space are consumed even when their action refuses or does nothing.
        switch (keyCode) {
        case kKeyF2:
            F2InputOp(row, col);
            keyCode = 0;
            break;
        case kKeyDelete:
            DeleteOp(row, col);
            keyCode = 0;
            break;
        case kKeySpace:
            SpaceOp(keyCode, row, col, grid().TextMatrix(row, col));
            keyCode = 0;
            break;
        default: break;
        }
    });
}

void CellEditing::fg_KeyPress(int& keyAscii)
{
    Ostrel7::trapped(reporter_, QStringLiteral("fg_KeyPress"), [&] {
        // Only keyAscii below 0 or above 32 is handled here; control characters and Space are left
        // out, and Space goes through fg_KeyDown.
        if (!(keyAscii < 0 || keyAscii > kKeySpace) || isReference() || fg_.isEditing())
            return;
        const int32_t row = grid().Row();
        const int32_t col = grid().Col();
        if (row < grid().FixedRows() || col < grid().FixedCols())
            return;
        const QString typed = keyAscii > 0 ? QString(QChar(keyAscii)) : QString();
        switch (grid().ColData(col)) {
        case eColLogic:
        case eColState:
        case eColRel: {
            bool cancel = false;
            cells_.fg_StartEdit(row, col, cancel);
            if (cancel)
                return;
            // A code cell takes only one typed character that is a listed code. Example: '1' in
            // "[0]LOW [1]HIGH [2]NOT " is stored and then ended as a finished edit, while anything
            // else shows kNoSuchValue.
            if (!typed.isEmpty() && ExactSelection(typed, sInpList_)) {
                grid().setTextMatrix(row, col, typed);
                fg_AfterEdit(row, col);
            } else {
                showCellMessage(Msg::kNoSuchValue);
                focusGrid();
            }
            break;
        }
        case eColOutput:
        case eColDelay:
        case eColFunc:
            // For function and delay cells the combo is emptied so a text editor opens, and the
            // typed character becomes its first text.
            grid().setComboList(QString());
            fg_.EditCell();
            if (fg_.isEditing())
                fg_.setEditText(typed);
            break;
        default: break;
        }
    });
}

void CellEditing::fg_KeyPressEdit(int32_t /*row*/, int32_t col, int& keyAscii)
{
    // Once the delay editor holds 8 characters, printable keys are dropped; control keys such as
    // Backspace still pass.
    if (grid().ColData(col) == eColDelay && fg_.EditText().size() >= kDelayEditorLength && keyAscii >= kKeySpace)
        keyAscii = 0;
}

void CellEditing::fg_DblClick()
{
    if (isReference())
        return;
    const int32_t kind = grid().ColData(grid().Col());
    // A function cell goes through the F2 key path with its editing and header checks; any other
    // cell calls F2InputOp directly.
    if (kind == eColOutput || kind == eColFunc) {
        int keyCode = kKeyF2;
        fg_KeyDown(keyCode, 0);
    } else {
        F2InputOp(grid().Row(), grid().Col());
    }
}

void CellEditing::fg_BeforeEdit(int32_t /*row*/, int32_t /*col*/, bool& cancel)
{
    // The reference window never opens a cell editor.
    if (isReference())
        cancel = true;
}

void CellEditing::fg_BeforeRowColChange(int32_t /*oldRow*/, int32_t /*oldCol*/, int32_t newRow, int32_t newCol)
{
    // The code lists are set before the move, so the new cell's combo is ready when it becomes
    // current.
    if (newRow < grid().FixedRows() || newCol < 0 || newCol >= grid().Cols())
        return;
    switch (grid().ColData(newCol)) {
    case eColLogic: SetLogicSelection(newRow); break;
    case eColState: SetJyotaiSelection(newRow, newCol); break;
    case eColRel: SetRelSelection(newRow, newCol); break;
    default: break;
    }
}

void CellEditing::fg_AfterRowColChange(int32_t /*oldRow*/, int32_t /*oldCol*/, int32_t newRow, int32_t newCol)
{
    if (newRow < grid().FixedRows() || newCol < grid().FixedCols() || newCol >= grid().Cols())
        return;
    // A "***" cell shows hint 174 whatever its column.
    if (cells_.DoesCannotEdit(newRow, newCol)) {
        PrintHint(res(174));
        return;
    }
    switch (grid().ColData(newCol)) {
    case eColRemark: PrintHint(res(175)); break;
    case eColOutput:
    case eColFunc: PrintHint(res(176)); break;
    case eColDelay: {
        const QString output = grid().TextMatrix(newRow, eColOutput);
        // A pulse output's delay hint names both its upper and lower limits, another output names
        // the upper limit only, and an empty row names the missing output.
        if (Telva27::isPulseOutput(output))
            PrintHint(res(177) + QString::number(Telva27::kPulseDelayMax) + QStringLiteral(" Min") + res(446)
                      + QString::number(Telva27::kPulseDelayMin));
        else if (!output.isEmpty())
            PrintHint(res(177) + QString::number(Telva27::kDelayMax) + res(178));
        else
            PrintHint(res(164));
        break;
    }
    default: break;
    }
}

void CellEditing::fg_RowColChange()
{
    // A delay cell offers no combo list.
    if (grid().Col() >= 0 && grid().ColData(grid().Col()) == eColDelay)
        grid().setComboList(QString());
}

void CellEditing::fg_MouseDown(int button, int /*shift*/, float /*x*/, float /*y*/)
{
    Ostrel7::trapped(reporter_, QStringLiteral("fg_MouseDown"), [&] {
        const int32_t row = fg_.MouseRow();
        const int32_t col = fg_.MouseCol();
        // The step-number column counts from row 0, header rows included.
        const bool overStepNumbers = col == eColStep && row >= 0;
        if (button == kLeftButton) {
            // A step number selects its whole row, a cell selects cells.
            grid().setSelectionMode(overStepNumbers ? platform::grid::selByRow : platform::grid::selFree);
            return;
        }
        if (button != kRightButton)
            return;
        if (overStepNumbers)
            grid().setSelectionMode(platform::grid::selByRow);
        // A click inside the selection keeps it, so the menu's command acts on all of it.
        if (!IsInsideSelection(row, col) && row >= grid().FixedRows()) {
            grid().setRow(row);
            if (col >= grid().FixedCols())
                grid().setCol(col);
        }
        if (hooks.popupMenu)
            hooks.popupMenu();
    });
}

bool CellEditing::IsInsideSelection(int32_t row, int32_t col)
{
    return Ostrel7::trapped(reporter_, QStringLiteral("IsInsideSelection"), [&] {
        const platform::grid::CellRange selection = grid().selection();
        // In any mode other than selFree only the rows are compared, so every column of a selected
        // row lies inside.
        return row >= selection.top && row <= selection.bottom
            && (grid().SelectionMode() != platform::grid::selFree || (col >= selection.left && col <= selection.right));
    });
}

} // namespace QelmStp
