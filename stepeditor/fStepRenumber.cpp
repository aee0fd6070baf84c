// fStep: the renumbering of the step references (jumps, calls and step
// conditions) after rows were inserted or removed, each change confirmed
// in fDlgReplace when the options ask for it.

#include "fStep.h"

#include "ProgramState.h"
#include "fDlgReplace.h"
#include "fMain.h"
#include "grid/StepColumns.h"
#include "mMOD.h"
#include "stepeditor/messages/MessageNumbers.h"

#include "platform/grid/FlexGrid.h"
#include "platform/text/Val.h"
#include "platform/ui/Ui.h"
#include "util/method/Trap.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace QelmStp {

namespace {

// A step name carries its number in its last three characters. CreateNewDigital pads a new number
// with zeros back to this width.
constexpr int kNumberDigits = 3;

// Only outputs of category JMP or CALL name a step in the output column. Outputs of any other
// category are left alone by the renumbering.
bool isReferenceOutput(const QString& category)
{
    return category == QLatin1String("JMP") || category == QLatin1String("CALL");
}

} // namespace

// The dialog is made on first use and then kept, so its last answer lives on from one renumbering
// to the next. AdjustRow resets that answer before each walk.
fDlgReplace& fStep::dlgReplace()
{
    if (!dlgReplace_)
        dlgReplace_ = new fDlgReplace(this);
    return *dlgReplace_;
}

int32_t fStep::StepNumberOf(const QString& name)
{
    // A name ending in "045" gives 45. Whatever stands before the last three characters plays no
    // part in the number.
    return platform::ValAs<int32_t>(QStringView(name).right(kNumberDigits));
}

QString fStep::CreateNewDigital(const QString& name, int32_t shift)
{
    // The new name keeps only the first character of the old one, then a minus sign if the number
    // is negative, then the digits padded with zeros to three. A name ending in 045 shifted by 2
    // ends in 047; shifted by -50 it ends in -005. A number of four digits, such as 1000, is
    // written unpadded.
    return Ostrel7::trapped(reporter_, QStringLiteral("CreateNewDigital"), [&] {
        // Built by hand in one piece: a renumbering of a full program makes thousands.
        const int32_t number = StepNumberOf(name) + shift;
        char digits[16];
        // The absolute value is taken on a 64-bit value, so the magnitude of the most negative
        // int32 still fits. The 16 chars easily hold its digits.
        const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, std::abs(int64_t{number}));
        const auto count = static_cast<qsizetype>(written.ptr - digits);
        QString renamed;
        // The reserved room covers the first character, a possible sign and at least three digits.
        renamed.reserve(1 + 1 + std::max<qsizetype>(count, kNumberDigits));
        renamed += QStringView(name).left(1);
        if (number < 0)
            renamed += QLatin1Char('-');
        for (qsizetype i = count; i < kNumberDigits; ++i)
            renamed += QLatin1Char('0');
        renamed += QLatin1String(digits, count);
        return renamed;
    });
}

void fStep::AdjustRow(int32_t start, int32_t shift, int32_t end)
{
    Ostrel7::trapped(reporter_, QStringLiteral("AdjustRow"), [&] {
        // With the option off, every reference keeps its old number.
        if (!state().DoesReplaceFunction)
            return;
        // The cell in question is shown selected alone.
        fg_->data().setSelectionMode(platform::grid::selFree);
        fDlgReplace& dialog = dlgReplace();
        // The answer is reset so that a Yes-to-all or No-to-all from an earlier walk does not
        // carry over. When the options don't ask, eYes stays, and every change that passes the
        // checks is written.
        dialog.setRet(fDlgReplace::eYes);
        for (int32_t row = 1; row <= kStepRows; ++row) {
            // In each row the output cell is handled first, then each input group of that row.
            if (isReferenceOutput(cells_->OutCategory(row))) {
                ReplaceValue(row, eColOutput, start, shift, end);
                // No-to-all ends the whole walk at once. Any other answer goes on to the next
                // reference.
                if (dialog.Ret() == fDlgReplace::eAllNo)
                    return;
            }
            for (int32_t group = 1; group <= kInputGroups; ++group) {
                const int32_t col = groupColumn(group);
                // Most conditions are empty: no list lookup for them.
                if (fg_->data().TextMatrix(row, col).isEmpty()
                    || cells_->InpCategory(row, col) != QLatin1String("STEP"))
                    continue;
                ReplaceValue(row, col, start, shift, end);
                if (dialog.Ret() == fDlgReplace::eAllNo)
                    return;
            }
        }
    });
}

void fStep::ReplaceValue(int32_t row, int32_t col, int32_t start, int32_t shift, int32_t end)
{
    // Example: deleting rows 5 to 7 calls AdjustRow(5, -3, 7). A reference to step 9 becomes 6.
    // One to step 6 is refused, since its step was removed. One to step 3 lies below start and is
    // kept. Inserting two rows at 4 calls AdjustRow(4, 2, 0), so 4 becomes 6.
    Ostrel7::trapped(reporter_, QStringLiteral("ReplaceValue"), [&] {
        platform::grid::GridData& g = fg_->data();
        const QString old = g.TextMatrix(row, col);
        const int32_t number = StepNumberOf(old);
        if (number < start)
            return;
        const QString renamed = CreateNewDigital(old, shift);
        if (renamed.isEmpty())
            return;
        // A reference pushed past the last step row would point at no row, so the cell is shown
        // and left as it was.
        if (StepNumberOf(renamed) > kStepRows) {
            showFaultyCell(row, col);
            mMOD::ShowMessage(Msg::kCannotReplacePastLastStep, MsgKind::kExclamation, old);
            return;
        }
        // This check holds only for a deletion: a reference into the removed range has no step
        // left to follow. Here number >= start already holds.
        if (shift < 0 && number >= start && number <= end) {
            showFaultyCell(row, col);
            mMOD::ShowMessage(Msg::kCannotReplaceRemovedStep, MsgKind::kExclamation, old);
            return;
        }
        // Only a name the cell would take when typed is written.
        if (const StepCellJudge::Verdict verdict = editing_->TextVerdict(row, col, renamed)) {
            showFaultyCell(row, col);
            CellEditing::ShowVerdict(verdict);
            return;
        }
        fDlgReplace& dialog = dlgReplace();
        // When asking is on, the cell is shown even after Yes-to-all, but the dialog is then
        // skipped.
        if (state().DoesAskInReplacing) {
            showFaultyCell(row, col);
            if (dialog.Ret() != fDlgReplace::eAllYes) {
                dialog.setData(old + QStringLiteral(" -> ") + renamed);
                dialog.Form_Load();
                platform::ui().runDialog(dialog);
            }
        }
        // When asking is off, the answer is still the eYes set by AdjustRow, so the new name is
        // written.
        if (dialog.Ret() == fDlgReplace::eYes || dialog.Ret() == fDlgReplace::eAllYes)
            g.setTextMatrix(row, col, renamed);
    });
}

} // namespace QelmStp
