// CellEditing: the checks made when an edit of a cell ends, and the
// completion of the cells that depend on the edited one.

#include "CellEditing.h"

#include "CellCategories.h"
#include "CellMessages.h"
#include "CounterRows.h"

#include "stepeditor/grid/StepColumns.h"
#include "stepeditor/messages/MessageNumbers.h"

#include "datamodel/customize/colclsCusSelection.h"
#include "datamodel/steps/StepEnums.h"
#include "platform/grid/FlexGrid.h"
#include "platform/text/Cp932.h"
#include "platform/text/Val.h"
#include "util/method/Trap.h"

#include <cmath>
#include <utility>

namespace QelmStp {

using platform::grid::CellProperty;
using platform::grid::GridData;

namespace {

const QLatin1String kCount("COUNT");

} // namespace

void CellEditing::fg_ValidateEdit(int32_t row, int32_t col, bool& cancel)
{
    typed_.reset();
    const bool checked = Ostrel7::trapped(reporter_, QStringLiteral("fg_ValidateEdit"), [&] {
        const int32_t kind = grid().ColData(col);
        if (kind == eColOutput || kind == eColFunc)
            fg_.setEditText(fg_.EditText().toUpper());
        if (fg_ValidateEdit_ExistKinoValue(row, col, cancel, fg_.EditText())
            && fg_ValidateEdit_RemarkByteCheck(row, col))
            fg_ValidateEdit_RangeCheck(row, col);
        return true;
    });
    // After a failure nothing half-checked is stored: the cell keeps its text.
    if (!checked && fg_.isEditing())
        fg_.setEditText(grid().TextMatrix(row, col));
}

StepCellJudge::Verdict CellEditing::TextVerdict(int32_t row, int32_t col, const QString& text)
{
    if (hooks.judged)
        hooks.judged();
    StepRowTexts texts = rowTextsOf(grid(), row);
    const QString old = texts[static_cast<size_t>(col)];
    texts[static_cast<size_t>(col)] = StepCellJudge::committed(col, text);
    if (const StepCellJudge::Verdict verdict = judge_.judgeCell(texts, col))
        return verdict;
    // An output of the same category keeps the row's logic and delay, which
    // must stand under the new output too (a pulse output's delay is signed).
    const bool keepsLogic = col == eColOutput && !old.isEmpty()
        && stpout_.CategoryByDigital(old) == stpout_.CategoryByDigital(texts[eColOutput]);
    if (keepsLogic)
        for (const int32_t kept : {int32_t{eColLogic}, int32_t{eColDelay}})
            if (StepCellJudge::Verdict verdict = judge_.judgeCell(texts, kept)) {
                verdict.col = col;
                return verdict;
            }
    return {};
}

void CellEditing::refuseFunction(int32_t row, int32_t col, const StepCellJudge::Verdict& verdict, bool editing)
{
    const int16_t message = verdict.message;
    const bool empties = message == Msg::kMustBeVacant || message == Msg::kTopMustBeCount;
    if (editing) {
        if (empties)
            fg_.setEditText(QString());
        else
            RemainCell(row, col);
    } else if (message == Msg::kMustBeVacant) {
        grid().setTextMatrix(row, col, QString());
    }
    ShowVerdict(verdict);
    if (message == Msg::kTopMustBeCount) {
        grid().setRow(row);
        grid().setCol(groupColumn(1));
    }
    focusGrid();
}

void CellEditing::ShowVerdict(const StepCellJudge::Verdict& verdict)
{
    showCellMessage(verdict.message, verdict.x1, verdict.x2);
}

bool CellEditing::fg_ValidateEdit_ExistKinoValue(int32_t row, int32_t col, bool& /*cancel*/, const QString& text)
{
    return Ostrel7::trapped(reporter_, QStringLiteral("fg_ValidateEdit_ExistKinoValue"), [&] {
        const int32_t kind = grid().ColData(col);
        if (kind != eColOutput && kind != eColFunc)
            return true;
        const QString old = grid().TextMatrix(row, col);
        if (text.isEmpty()) {
            if (old.isEmpty())
                return false;
            // A counter row's operand is a counter or a number, never nothing.
            if (kind == eColFunc && col != groupColumn(1) && CellCategories::ColIs2or3Grp(col)
                && cells_.TopIsCOUNT(row)) {
                refuseFunction(row, col, StepCellJudge::counterOrNumber(col), fg_.isEditing());
                return false;
            }
            // An emptied function takes what depends on it along, as Delete does.
            clearFunction(row, col);
            return false;
        }
        if (const StepCellJudge::Verdict verdict = TextVerdict(row, col, text)) {
            refuseFunction(row, col, verdict, fg_.isEditing());
            return false;
        }
        if (!fg_.isEditing()) {
            UpdateKinoOutInp(0, col, row, old, text);
            return true;
        }
        // The grid stores the name (a counter constant as the number the file
        // holds) as the edit ends, and fg_AfterEdit writes its row around it.
        typed_ = TypedFunction{row, col, old};
        fg_.setEditText(StepCellJudge::committed(col, text));
        return true;
    });
}

bool CellEditing::fg_ValidateEdit_RemarkByteCheck(int32_t row, int32_t col)
{
    return Ostrel7::trapped(reporter_, QStringLiteral("fg_ValidateEdit_RemarkByteCheck"), [&] {
        if (col != eColRemark)
            return true;
        const QString text = fg_.EditText();
        const StepCellJudge::Verdict verdict = TextVerdict(row, col, text);
        if (!verdict) {
            // The cell shows the remark as the file keeps it, as a pasted one.
            fg_.setEditText(StepCellJudge::committed(col, text));
            return true;
        }
        RemainCell(row, col);
        ShowVerdict(verdict);
        return false;
    });
}

bool CellEditing::fg_ValidateEdit_RangeCheck(int32_t row, int32_t col)
{
    return Ostrel7::trapped(reporter_, QStringLiteral("fg_ValidateEdit_RangeCheck"), [&] {
        if (grid().ColData(col) != eColDelay)
            return true;
        const QString text = fg_.EditText();
        const StepCellJudge::Verdict verdict =
            text.isEmpty() ? StepCellJudge::Verdict{Msg::kNotNumeric, col} : TextVerdict(row, col, text);
        if (!verdict) {
            // The cell shows the whole number the file keeps.
            fg_.setEditText(StepCellJudge::committed(col, text));
            return true;
        }
        RemainCell(row, col);
        ShowVerdict(verdict);
        return false;
    });
}

void CellEditing::RemainCell(int32_t row, int32_t col)
{
    Ostrel7::trapped(reporter_, QStringLiteral("RemainCell"), [&] { fg_.setEditText(grid().TextMatrix(row, col)); });
}

bool CellEditing::ExactJyosu(const QString& text)
{
    return Ostrel7::trapped(reporter_, QStringLiteral("ExactJyosu"), [&] {
        if (!platform::IsNumeric(text))
            return false;
        const double n = platform::NumberOf(text);
        if (n >= CounterRows::kMinConstant && n <= CounterRows::kMaxConstant)
            return true;
        focusGrid();
        return false;
    });
}

void CellEditing::markChange(int32_t row, int32_t col)
{
    if (grid().TextMatrix(row, col) != cells_.RememberedText())
        changed();
}

void CellEditing::fg_AfterEdit(int32_t row, int32_t col)
{
    Ostrel7::trapped(reporter_, QStringLiteral("fg_AfterEdit"), [&] {
        const std::optional<TypedFunction> typed = std::exchange(typed_, std::nullopt);
        markChange(row, col);
        if (typed && typed->row == row && typed->col == col) {
            // The function the grid has just stored: its row is written once,
            // completion included. The same name, or a counter's constant,
            // leaves the row to the completion alone.
            const int32_t direction = col == eColOutput ? eOUTPUT : eINPUT;
            Telva27::colclsCusSelection& list = listOf(direction);
            const int16_t newCode = list.ValueByDigital(grid().TextMatrix(row, col));
            const int16_t oldCode = typed->old.isEmpty() ? int16_t(-1) : list.ValueByDigital(typed->old);
            if (newCode != -1 && newCode != oldCode) {
                UpdateKinoValue(direction, row, col, newCode, oldCode);
                focusGrid();
                return;
            }
        } else if (grid().ColData(col) == eColLogic && grid().TextMatrix(row, col) == cells_.RememberedText()) {
            // The logic the cell held already leaves the delay as it is.
            return;
        }
        fg_AfterEdit_CannotEditCell(row, col);
    });
}

void CellEditing::fg_AfterEdit_CannotEditCell(int32_t row, int32_t col)
{
    Ostrel7::trapped(reporter_, QStringLiteral("fg_AfterEdit_CannotEditCell"), [&] {
        StepRowTexts texts = rowTextsOf(grid(), row);
        complete(texts, col);
        writeRowTexts(grid(), row, texts);
    });
}

void CellEditing::complete(StepRowTexts& texts, int32_t col) const
{
    const QString& unused = CellCategories::kUnused;
    auto set = [&](int32_t c, const QString& text) {
        if (c < kStepGridCols)
            texts[static_cast<size_t>(c)] = text;
    };
    const auto text = [&](int32_t c) { return c < kStepGridCols ? texts[static_cast<size_t>(c)] : QString(); };
    const auto code = [&](int32_t c) { return platform::toWhole<int32_t>(platform::Val(text(c))); };
    switch (fg_.data().ColData(col)) {
    case eColOutput: {
        const QString category = judge_.outCategory(texts);
        if (!CellCategories::HasSelection(category))
            set(eColDelay, unused);
        if (category == QLatin1String("RETURN"))
            for (int32_t c = groupColumn(1); c <= groupColumn(1) + 2; ++c)
                set(c, unused);
        break;
    }
    case eColLogic:
        // The logics without a delay (JMP, INC, DEC, CLR) mark it unused; any
        // other starts it again from 0.
        set(eColDelay, judge_.isUnused(texts, eColDelay) ? unused : QString::number(Telva27::kDelayMin));
        break;
    case eColFunc:
        if (col == groupColumn(1) && judge_.inpCategory(text(col)) == kCount) {
            set(groupColumn(1) + 1, unused);
            set(groupColumn(2) + 1, unused);
            bool more = false;
            for (int32_t c = groupColumn(2) + 3; c < kStepGridCols; ++c)
                more = more || !text(c).isEmpty();
            if (more)
                for (int32_t c = groupColumn(3); c < kStepGridCols; ++c)
                    set(c, QString());
        }
        break;
    case eColRel:
        if (text(col - 1) != unused)
            break;
        if (code(col) == Telva27::eREL_PLUS || code(col) == Telva27::eREL_MINUS) {
            // A third operand joins: compared with >=, a constant from 0, and the END.
            set(col + 3, QString::number(Telva27::eREL_LEFT));
            if (col + 4 < kStepGridCols && text(col + 4).isEmpty())
                set(col + 4, QString::number(CounterRows::kMinConstant));
            set(col + 5, unused);
            set(col + 6, QString::number(Telva27::eREL_END));
        } else {
            set(col + 3, QString::number(Telva27::eREL_END));
            set(col + 4, QString());
            set(col + 5, QString());
            set(col + 6, QString());
        }
        break;
    default: break;
    }
}

} // namespace QelmStp
