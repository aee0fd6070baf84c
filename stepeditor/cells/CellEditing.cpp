// CellEditing: the code lists and hints of the code cells, the function
// choice and what a new function writes into its row, Delete and Space.

#include "CellEditing.h"

#include "CellCategories.h"
#include "CellMessages.h"
#include "CounterRows.h"

#include "stepeditor/grid/StepColumns.h"
#include "stepeditor/messages/MessageNumbers.h"

#include "datamodel/customize/clsCusSelection.h"
#include "datamodel/customize/colclsCusSelection.h"
#include "datamodel/steps/StepEnums.h"
#include "datamodel/steps/clsStepOut.h"
#include "datamodel/steps/colclsStepIn.h"
#include "platform/grid/FlexGrid.h"
#include "platform/text/Val.h"
#include "resource/clsResource.h"
#include "util/method/Trap.h"

#include <QLabel>
#include <QStringList>

#include <initializer_list>

namespace QelmStp {

using platform::grid::CellProperty;
using platform::grid::FlexGrid;
using platform::grid::GridData;

namespace {

// The category text that marks a counter function, in the input list and in the output list alike.
const QLatin1String kCount("COUNT");

QString codeText(int32_t code) { return QString::number(code); }

// A code list in the grid's form, "#code;text" joined by "|": the codes in the
// order offered, each shown by its text.
QString codeList(std::initializer_list<int32_t> codes, QString (*text)(int32_t))
{
    // Example: the codes {a, b} with a text function giving "X" and "Y" yield "#a;X|#b;Y". The
    // brace order is the order of the combo and of its hint, and an empty code list yields "".
    QStringList items;
    for (const int32_t code : codes)
        items << QLatin1Char('#') + codeText(code) + QLatin1Char(';') + text(code);
    return items.join(QLatin1Char('|'));
}

// A relation as its cell offers it: the joining words in full, a counter's
// comparisons and arithmetic by the signs the step model writes.
QString relationText(int32_t code)
{
    // Only AND, OR and END are spelled out here; every other relation code gets the text
    // colclsStepIn::RelJ gives it.
    switch (code) {
    case Telva27::eREL_AND: return QStringLiteral("AND");
    case Telva27::eREL_OR: return QStringLiteral("OR");
    case Telva27::eREL_END: return QStringLiteral("END");
    default: return Telva27::colclsStepIn::RelJ(code);
    }
}

} // namespace

// Built once, when the program starts; every logic, state and relation cell offers one of these
// strings or a column list.
const QString CellEditing::kLogicList =
    codeList({Telva27::eLOGIC_LOW, Telva27::eLOGIC_HIGH, Telva27::eLOGIC_NOT}, &Telva27::clsStepOut::LogicJ);
const QString CellEditing::kCounterLogicList = codeList({Telva27::eLOGIC_INC, Telva27::eLOGIC_DEC, Telva27::eLOGIC_SET,
                                                         Telva27::eLOGIC_CLR, Telva27::eLOGIC_ADD, Telva27::eLOGIC_SUB},
                                                        &Telva27::clsStepOut::LogicJ);
const QString CellEditing::kRelationList =
    codeList({Telva27::eREL_AND, Telva27::eREL_OR, Telva27::eREL_END}, &relationText);
const QString CellEditing::kCounterRelationList = codeList({Telva27::eREL_LEFT, Telva27::eREL_RIGHT, Telva27::eREL_EQU,
                                                            Telva27::eREL_NOT, Telva27::eREL_PLUS, Telva27::eREL_MINUS},
                                                           &relationText);
const QString CellEditing::kCounterCompareList =
    codeList({Telva27::eREL_LEFT, Telva27::eREL_RIGHT, Telva27::eREL_EQU, Telva27::eREL_NOT}, &relationText);

// judge_ is bound to the judge that cells owns, so both objects see the same judge, and cells must
// outlive this object.
CellEditing::CellEditing(FlexGrid& fg, Telva27::colclsCusSelection& stpout, Telva27::colclsCusSelection& stpinp,
                         CellCategories& cells, QLabel& lblHint, Ostrel7::clsMethod& reporter)
    : fg_(fg), stpout_(stpout), stpinp_(stpinp), cells_(cells), judge_(cells.judge()), lblHint_(lblHint),
      reporter_(reporter)
{}

GridData& CellEditing::grid() { return fg_.data(); }

// With no hook set the window counts as editable.
bool CellEditing::isReference() const { return hooks.isReference && hooks.isReference(); }

void CellEditing::changed()
{
    if (hooks.ControlChange)
        hooks.ControlChange(true);
}

void CellEditing::focusGrid()
{
    // While the find dialog is open, the grid is not given the focus.
    if (!(hooks.findLoaded && hooks.findLoaded()))
        fg_.setFocus();
}

QString CellEditing::res(int32_t number) const { return Resource::clsResource().Res(number); }

// Any direction other than eOUTPUT selects the input list.
Telva27::colclsCusSelection& CellEditing::listOf(int32_t direction) { return direction == eOUTPUT ? stpout_ : stpinp_; }

// ---- lists and hints ---------------------------------------------------------------

QString CellEditing::CreateInpList(const QString& list)
{
    QString hint;
    // Example: "#0;LOW|#1;HIGH" gives "[0]LOW [1]HIGH ". An item without ';' gets an empty text,
    // an item without '#' keeps its code as it is, and an empty list gives "".
    for (const QString& item : list.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        const QStringList parts = item.split(QLatin1Char(';'));
        QString code = parts.value(0);
        if (code.startsWith(QLatin1Char('#')))
            code.remove(0, 1);
        hint += QLatin1Char('[') + code + QLatin1Char(']') + parts.value(1) + QLatin1Char(' ');
    }
    return hint;
}

bool CellEditing::ExactSelection(const QString& code, const QString& list)
{
    // The brackets make the match exact, so "1" finds "[1]" but not "[10]"; the hint is cut at
    // spaces because CreateInpList ends each item with one.
    const QString wanted = QLatin1Char('[') + code + QLatin1Char(']');
    for (const QString& piece : list.split(QLatin1Char(' ')))
        if (piece.contains(wanted))
            return true;
    return false;
}

void CellEditing::PrintHint(const QString& text) { lblHint_.setText(text); }

// The hint is the codes framed by resource texts 161 and 162.
void CellEditing::showListHint() { PrintHint(res(161) + sInpList_ + res(162)); }

void CellEditing::SetLogicSelection(int32_t row)
{
    Ostrel7::trapped(reporter_, QStringLiteral("SetLogicSelection"), [&] {
        // With no output function there is nothing to choose. Hint 164 is shown and sInpList_
        // keeps whatever list it held.
        if (grid().TextMatrix(row, eColOutput).isEmpty()) {
            PrintHint(res(164));
            return;
        }
        const QString category = cells_.OutCategory(row);
        if (!CellCategories::HasSelection(category)) {
            // An output without a logic choice offers an empty list and hint 163.
            grid().setComboList(QString());
            PrintHint(res(163));
            return;
        }
        // Every output with a logic choice that is not a counter operation
        // takes LOW, HIGH and NOT, also one whose category has no name.
        const QString& list = category == kCount ? kCounterLogicList : kLogicList;
        grid().setColComboList(eColLogic, list);
        sInpList_ = CreateInpList(list);
        showListHint();
    });
}

void CellEditing::SetJyotaiSelection(int32_t row, int32_t col)
{
    Ostrel7::trapped(reporter_, QStringLiteral("SetJyotaiSelection"), [&] {
        sInpList_.clear();
        // A state cell offers codes only once the function cell just left of it is filled.
        // sInpList_ was cleared first, so typing and Space find no codes.
        if (grid().TextMatrix(row, col - 1).isEmpty()) {
            PrintHint(res(165));
            return;
        }
        // The state codes are the list the column already carries, turned into hint form.
        sInpList_ = CreateInpList(grid().ColComboList(col));
        showListHint();
    });
}

void CellEditing::SetRelSelection(int32_t row, int32_t col)
{
    Ostrel7::trapped(reporter_, QStringLiteral("SetRelSelection"), [&] {
        // Counter rows: group 1's relation offers the counter relations. Group 2's relation offers
        // comparisons only when group 1's relation is a plus or minus sign, and group 3's relation
        // offers nothing. Any other column returns with the list unchanged.
        if (cells_.TopIsCOUNT(row)) {
            if (col == groupColumn(1) + 2)
                SetRelComboList(col, kCounterRelationList);
            else if (col == groupColumn(2) + 2)
                SetRelComboList(col,
                                StepCellJudge::isPlusMinus(grid().TextMatrix(row, groupColumn(1) + 2))
                                    ? kCounterCompareList
                                    : QString());
            else if (col == groupColumn(3) + 2)
                SetRelComboList(col, QString());
            return;
        }
        // A relation cell sits two columns right of its function and offers AND, OR and END only
        // when that function is filled.
        if (!grid().TextMatrix(row, col - 2).isEmpty()) {
            SetRelComboList(col, kRelationList);
            return;
        }
        // Clearing sInpList_ as well keeps Space and typed digits from taking a code.
        grid().setComboList(QString());
        sInpList_.clear();
        PrintHint(res(165));
    });
}

void CellEditing::SetRelComboList(int32_t col, const QString& list)
{
    Ostrel7::trapped(reporter_, QStringLiteral("SetRelComboList"), [&] {
        grid().setColComboList(col, list);
        sInpList_ = CreateInpList(list);
        // An empty list is shown with hint 174, the same hint as a "***" cell.
        if (list.isEmpty())
            PrintHint(res(174));
        else
            showListHint();
    });
}

// ---- function choice -------------------------------------------------------------------

void CellEditing::F2InputOp(int32_t row, int32_t col)
{
    Ostrel7::trapped(reporter_, QStringLiteral("F2InputOp"), [&] {
        if (isReference())
            return;
        // ColData holds the kind of the column, so all the function columns share one branch.
        const int32_t kind = grid().ColData(col);
        if (kind != eColOutput && kind != eColFunc) {
            // A code cell whose row offers no codes has nothing to choose from.
            const bool codeCell = kind == eColLogic || kind == eColState || kind == eColRel;
            // A code cell with no codes, and not marked "***", goes only through the start-edit
            // permission, which shows its refusal; no editor opens and cancel is not read.
            if (codeCell && sInpList_.isEmpty() && !cells_.DoesCannotEdit(row, col)) {
                bool cancel = false;
                cells_.fg_StartEdit(row, col, cancel);
                return;
            }
            fg_.EditCell();
            return;
        }
        bool cancel = false;
        // A function cell first needs permission, then opens the selection dialog with the cell's
        // current name.
        cells_.fg_StartEdit(row, col, cancel);
        if (cancel)
            return;
        UpdateKinoOutInp(1, col, row, grid().TextMatrix(row, col), QString());
    });
}

void CellEditing::UpdateKinoOutInp(int32_t mode, int32_t col, int32_t row, const QString& curText,
                                   const QString& newText)
{
    Ostrel7::trapped(reporter_, QStringLiteral("UpdateKinoOutInp"), [&] {
        // Only the output column uses the output list; every other column is taken as an input
        // function column.
        const int32_t direction = col == eColOutput ? eOUTPUT : eINPUT;
        Telva27::colclsCusSelection& list = listOf(direction);
        // An empty cell has code -1. Otherwise ValueByDigital turns the shown name into its code.
        const int16_t oldCode = curText.isEmpty() ? int16_t(-1) : list.ValueByDigital(curText);
        int16_t newCode = -1;
        if (mode == 1) {
            if (!hooks.GetKinoValue)
                return;
            newCode = hooks.GetKinoValue(direction, oldCode, col, cells_.IsLastGroup(col));
            // The dialog returns org when cancelled, so cancelling and picking the same function
            // both end here without writing anything.
            if (newCode == -1 || newCode == oldCode)
                return;
            // A chosen function meets the rules a typed one meets.
            const auto* item = list.entryByValue(newCode);
            if (!item)
                return;
            // A non-empty verdict refuses the chosen function. editing is false because no cell
            // editor is open.
            if (const StepCellJudge::Verdict verdict = TextVerdict(row, col, item->Ditigal())) {
                refuseFunction(row, col, verdict, false);
                return;
            }
        } else {
            // A typed name becomes its code; a name that is not in the list gives -1 and ends at
            // the next check.
            newCode = list.ValueByDigital(newText);
        }
        if (newCode == -1)
            return;
        // The row is written whole, completion included: what is left is the
        // window's changed flag.
        if (UpdateKinoValue(direction, row, col, newCode, oldCode)) {
            markChange(row, col);
            focusGrid();
        }
    });
}

bool CellEditing::UpdateKinoValue(int32_t eINOUT, int32_t row, int32_t col, int16_t newValue, int16_t orgValue)
{
    return Ostrel7::trapped(reporter_, QStringLiteral("UpdateKinoValue"), [&] {
        // An unchanged code writes nothing and returns false, so callers neither mark the window
        // changed nor move the focus.
        if (newValue == orgValue)
            return false;
        // The row is copied, changed and written back once, so the grid never shows a half-placed
        // function.
        StepRowTexts texts = rowTextsOf(grid(), row);
        placeFunction(texts, eINOUT, col, newValue, orgValue);
        writeRowTexts(grid(), row, texts);
        // The grid is not refreshed while the find dialog is open.
        if (!(hooks.findLoaded && hooks.findLoaded()))
            fg_.Refresh();
        return true;
    });
}

void CellEditing::placeFunction(StepRowTexts& texts, int32_t eINOUT, int32_t col, int16_t newValue, int16_t orgValue)
{
    const auto at = [&](int32_t c) -> QString& { return texts[static_cast<size_t>(c)]; };
    // Kind 2 compares output categories and kind 1 compares counter against non-counter. An
    // orgValue of -1 makes same false, so a function put into an empty cell always resets its
    // cells.
    const bool same = cells_.DoesSameCaegory(eINOUT == eOUTPUT ? 2 : 1, newValue, orgValue);
    clearCells(texts, eINOUT, col, same, newValue, orgValue);
    if (eINOUT == eINPUT) {
        // newValue must be a listed code, because Item's result is used without a check. Both
        // callers get the code from the same list.
        at(col) = stpinp_.Item(QString::number(newValue))->Ditigal();
        // The last group always ends the conditions.
        if (cells_.IsLastGroup(col) && col + 2 < kStepGridCols)
            at(col + 2) = codeText(Telva27::eREL_END);
    } else {
        at(col) = stpout_.Item(QString::number(newValue))->Ditigal();
        // Only a change of category clears the delay and sets the fixed logic of JMP, CALL and
        // RETURN. Other categories keep the logic cell as clearCells left it.
        if (!same) {
            at(eColDelay).clear();
            // The outputs without a logic choice have the one logic that is theirs.
            const QString category = stpout_.CategoryByValue(newValue);
            if (category == QLatin1String("JMP"))
                at(eColLogic) = codeText(Telva27::eLOGIC_JMP);
            else if (category == QLatin1String("CALL"))
                at(eColLogic) = codeText(Telva27::eLOGIC_CALL);
            else if (category == QLatin1String("RETURN"))
                at(eColLogic) = codeText(Telva27::eLOGIC_RET);
        }
    }
    // The cells that depend on the new function are filled last, over the finished resets.
    complete(texts, col);
}

void CellEditing::clearCells(StepRowTexts& texts, int32_t eINOUT, int32_t col, bool keep, int16_t newValue,
                             int16_t orgValue)
{
    // Ranges that run past the row stop at its last column.
    const auto clear = [&](int32_t from, int32_t to) {
        for (int32_t c = from; c <= to && c < kStepGridCols; ++c)
            texts[static_cast<size_t>(c)].clear();
    };
    if (eINOUT == eOUTPUT) {
        if (!keep) {
            // An output of a new category empties the two cells right of it. keep leaves the line
            // as it is.
            clear(col + 1, col + 2);
            // A RETURN line's first inputs were unused; a line of another kind uses them.
            if (orgValue != -1 && stpout_.CategoryByValue(orgValue) == QLatin1String("RETURN"))
                clear(groupColumn(1), groupColumn(1) + 2);
        }
        return;
    }
    // A non-counter input clears its own group's other two cells unless it keeps its category. The
    // "***" groups after it are cleared even when it keeps it, because a group is freed whenever
    // its second cell holds "***".
    if (stpinp_.CategoryByValue(newValue) != kCount) {
        if (!keep)
            clear(col + 1, col + 2);
        // The marks a counter in group 1 left in the next two groups.
        for (int32_t next : {col + 3, col + 6})
            if (next + 1 < kStepGridCols && texts[static_cast<size_t>(next) + 1] == CellCategories::kUnused)
                clear(next, next + 2);
        return;
    }
    // Only a counter newly put into group 1 resets the row: everything right of it is emptied,
    // then group 1's relation gets LEFT, group 2 gets the lowest constant and group 2's relation
    // gets END. A counter in another group clears nothing.
    if (col == groupColumn(1) && !keep) {
        // A new counter row compares its counter with a constant until told otherwise.
        clear(col + 1, kStepGridCols - 1);
        texts[groupColumn(1) + 2] = codeText(Telva27::eREL_LEFT);
        texts[groupColumn(2)] = QString::number(CounterRows::kMinConstant);
        texts[groupColumn(2) + 2] = codeText(Telva27::eREL_END);
    }
}

// ---- Delete -----------------------------------------------------------------------

void CellEditing::DeleteOp(int32_t row, int32_t col)
{
    Ostrel7::trapped(reporter_, QStringLiteral("DeleteOp"), [&] {
        // The reference window shows; nothing in it is cleared.
        if (isReference() || row < grid().FixedRows() || col < grid().FixedCols())
            return;
        // Deleting an empty cell neither shows a message nor marks the window changed.
        if (grid().TextMatrix(row, col).isEmpty())
            return;
        if (MustNotDelete(row, col)) {
            showCellMessage(Msg::kClearFunction);
            focusGrid();
            return;
        }
        clearFunction(row, col);
        // Every completed delete marks the window changed; no texts are compared.
        changed();
    });
}

void CellEditing::clearFunction(int32_t row, int32_t col)
{
    // Deleting the counter of a counter row empties the whole row from that column on, before the
    // group reset below.
    if (col == groupColumn(1) && cells_.TopIsCOUNT(row))
        grid().setCell(CellProperty::Text, row, col, row, grid().Cols() - 1, QString());
    // A remark is cleared alone; every other column clears its three-cell group.
    if (col == eColRemark)
        grid().setTextMatrix(row, col, QString());
    else
        ResetThisColGroup(row, col);
}

bool CellEditing::MustNotDelete(int32_t row, int32_t col)
{
    // The last argument is the result on failure, so an error counts as "must not delete".
    return Ostrel7::trapped(
        reporter_, QStringLiteral("MustNotDelete"),
        [&] {
            const QString text = grid().TextMatrix(row, col);
            // Numbers, such as codes and counter constants, can only be deleted in the remark
            // column; this check runs before the kind check.
            if (platform::IsNumeric(text) && col != eColRemark)
                return true;
            // In a counter row only group 1's function, the counter itself, can be deleted.
            if (cells_.TopIsCOUNT(row) && col != groupColumn(1))
                return true;
            if (text == CellCategories::kUnused && cells_.OutCategory(row) == QLatin1String("RETURN"))
                return true;
            const int32_t kind = grid().ColData(col);
            // Code and delay cells are never deleted; a function name that reaches here may be.
            return kind == eColLogic || kind == eColDelay || kind == eColState || kind == eColRel;
        },
        true);
}

void CellEditing::ResetThisColGroup(int32_t row, int32_t col)
{
    Ostrel7::trapped(reporter_, QStringLiteral("ResetThisColGroup"), [&] {
        GridData& g = grid();
        // Deleting a RETURN output also empties group 1's three cells, which the RETURN had marked
        // unused.
        if (col == eColOutput && cells_.OutCategory(row) == QLatin1String("RETURN"))
            g.setCell(CellProperty::Text, row, groupColumn(1), row, groupColumn(1) + 2, QString());
        // The cleared range is the cell and the two right of it, clamped to the last column.
        const int32_t last = std::min(col + 2, g.Cols() - 1);
        g.setCell(CellProperty::Text, row, col, row, last, QString());
        // The emptied group gets its column colours back through the hook, if one is set.
        if (hooks.colourGroup)
            hooks.colourGroup(row, col);
    });
}

// ---- Space --------------------------------------------------------------------------

void CellEditing::SpaceOp(int32_t /*keyCode*/, int32_t row, int32_t col, const QString& cellText)
{
    Ostrel7::trapped(reporter_, QStringLiteral("SpaceOp"), [&] {
        const int32_t kind = grid().ColData(col);
        // Space acts only on logic, state and relation cells, and never in the reference window.
        if (isReference() || (kind != eColLogic && kind != eColState && kind != eColRel))
            return;
        bool cancel = false;
        cells_.fg_StartEdit(row, col, cancel);
        // Space needs the edit permission and a non-empty list of codes.
        if (cancel || sInpList_.isEmpty())
            return;
        // An empty cell starts from -1, so its first candidate is 0.
        int32_t code = cellText.isEmpty() ? -1 : platform::toWhole<int32_t>(platform::Val(cellText));
        for (int32_t tries = 0; tries <= 10; ++tries) {
            // The code steps through 0 to 9 and wraps. Example: code 2 with "[0]LOW [1]HIGH [2]NOT
            // " tries 3 up to 9 without a match, then finds 0.
            code = code + 1 > 9 || code + 1 < 0 ? 0 : code + 1;
            if (ExactSelection(QString::number(code), sInpList_))
                break;
        }
        // The digit goes through the typed-code path, which remembers the
        // old text, stores the code and completes the row: a real change
        // marks the window changed.
        int keyAscii = '0' + code;
        // The digit's character code is above 32, so fg_KeyPress does not drop it.
        fg_KeyPress(keyAscii);
    });
}

} // namespace QelmStp
