// fStep: the whole-program checks made before the user's grid is saved. The
// cell rules keep single cells valid while editing; these look at whole rows
// for steps left incomplete: a step without an END relation, without logic or
// delay, or with input conditions and no output function. The first faulty
// row stops the check with its offending cell current and in view.

#include "fStep.h"

#include "ProgramState.h"
#include "grid/StepColumns.h"
#include "mMOD.h"

#include "exchange/SelectionVisibility.h"
#include "stepeditor/messages/MessageNumbers.h"

#include "datamodel/steps/StepEnums.h"
#include "datamodel/steps/StepFileFormat.h"
#include "datamodel/steps/colclsStep.h"
#include "dialogs/clsSelectKino.h"
#include "platform/grid/FlexGrid.h"
#include "platform/text/Val.h"
#include "resource/clsResource.h"
#include "util/method/Trap.h"

#include <algorithm>
#include <iterator>

namespace QelmStp {

namespace {

// The output category whose step ends a subroutine: it takes no inputs and no END.
const QString kCategoryReturn = QStringLiteral("RETURN");

// Catalogue texts that name what a save could not keep: "Step", "Input
// note" (the memo), "DISP Counter" and "LCD key" (the titles, numbered from
// 1 as the dialog shows them from the top), "Input password, author".
constexpr int32_t kStepWord = 317;
constexpr int32_t kMemoField = 205;
constexpr int32_t kCounterTitles = 395;
constexpr int32_t kLcdKeyTitles = 396;
constexpr int32_t kPasswordAuthor = 415;

// The first text of the program, beside its steps, that `saved` does not
// hold as it stands, named as the user knows it; "" when every one is held.
QString unsavedField(const Telva27::colclsStep& saved, const Telva27::colclsStep& program,
                     const Resource::clsResource& resource)
{
    // The texts are compared as the file keeps them, without blanks at their ends.
    using Telva27::stepfile::keptText;
    if (saved.Memo() != keptText(program.Memo()))
        return resource.Res(kMemoField);
    const auto firstDifferent = [](const Telva27::colclsStep::Captions& a, const Telva27::colclsStep::Captions& b) {
        return std::mismatch(a.begin(), a.end(), b.begin(),
                             [](const QString& kept, const QString& text) { return kept == keptText(text); })
                   .first
            - a.begin();
    };
    const auto numbered = [&](int32_t title, std::ptrdiff_t index) {
        return resource.Res(title) + QStringLiteral(" %1").arg(index + 1);
    };
    const Telva27::colclsStep::Captions counters = program.arCountCaption();
    if (const auto i = firstDifferent(saved.arCountCaption(), counters); i < std::ssize(counters))
        return numbered(kCounterTitles, i);
    const Telva27::colclsStep::Captions keys = program.arLcdCaption();
    if (const auto i = firstDifferent(saved.arLcdCaption(), keys); i < std::ssize(keys))
        return numbered(kLcdKeyTitles, i);
    if (saved.Author() != program.Author() || saved.Password() != program.Password())
        return resource.Res(kPasswordAuthor);
    return {};
}

} // namespace

bool fStep::ExactInput(std::shared_ptr<Telva27::colclsStep>* converted)
{
    return Ostrel7::trapped(reporter_, QStringLiteral("ExactInput"), [&] {
        // One walk judges and converts the rows. The judge, as a save asks
        // it, refuses every fault the whole-row checks look for (a step
        // without its END, logic or delay; a row without an output holding
        // anything else), so those run only to tell a refused grid's faults
        // in their order.
        StepExchange::Refusal refused;
        std::shared_ptr<Telva27::colclsStep> program = exchange_->ConvertRows(refused);
        if (refused.verdict) {
            if (DoesCheck1() && DoesCheck2())
                showRefusedCell(refused);
            return false;
        }
        if (converted)
            *converted = std::move(program);
        return true;
    });
}

void fStep::showFaultyCell(int32_t row, int32_t col)
{
    fg_->data().Select(row, col);
    fg_->ShowCell(row, col);
}

bool fStep::DoesCheck1()
{
    return Ostrel7::trapped(reporter_, QStringLiteral("DoesCheck1"), [&] {
        const platform::grid::GridData& g = fg_->data();
        for (int32_t row = 1; row <= kStepRows; ++row) {
            // A step is told by its output; a return step is known by its
            // function's category, as the cell rules know it.
            if (g.textAt(row, eColOutput).isEmpty() || cells_->OutCategory(row) == kCategoryReturn)
                continue;
            int32_t forward = 1;
            if (!ExistsEND(row, groupColumn(1), forward)) {
                showFaultyCell(row, groupColumn(1));
                mMOD::ShowMessage(Msg::kEndMissed, MsgKind::kExclamation);
                fg_->setFocus();
                return false;
            }
            if (g.textAt(row, eColLogic).isEmpty() || g.textAt(row, eColDelay).isEmpty()) {
                mMOD::ShowMessage(Msg::kLogicOrDelayMissed, MsgKind::kExclamation);
                showFaultyCell(row, eColLogic);
                return false;
            }
        }
        return true;
    });
}

bool fStep::DoesCheck2()
{
    return Ostrel7::trapped(reporter_, QStringLiteral("DoesCheck2"), [&] {
        const platform::grid::GridData& g = fg_->data();
        const int32_t first = FindFirstInputKinoCol();
        if (first == 0)
            return true; // a grid without input columns holds no conditions
        for (int32_t row = 1; row <= kStepRows; ++row) {
            if (!g.textAt(row, eColOutput).isEmpty())
                continue;
            // Conditions in any group would be dropped by a save that keeps
            // the row as an empty line, so every function cell is looked at.
            for (int32_t col = first; col < g.Cols(); ++col) {
                if (g.ColData(col) != eColFunc || g.textAt(row, col).isEmpty())
                    continue;
                showFaultyCell(row, eColOutput);
                mMOD::ShowMessage(Msg::kOutputMissed, MsgKind::kExclamation);
                fg_->setFocus();
                return false;
            }
        }
        return true;
    });
}

bool fStep::ExistsEND(int32_t row, int32_t startCol, int32_t& direction)
{
    return Ostrel7::trapped(reporter_, QStringLiteral("ExistsEND"), [&] {
        const platform::grid::GridData& g = fg_->data();
        const auto isEnd = [&](int32_t col) {
            return g.ColData(col) == eColRel && platform::Val(g.textAt(row, col)) == double{Telva27::eREL_END};
        };
        if (direction != 0) {
            for (int32_t col = startCol - 1; col < g.Cols(); ++col)
                if (isEnd(col))
                    return true;
        } else {
            for (int32_t col = startCol - 1; col >= groupColumn(1); --col)
                if (isEnd(col))
                    return true;
        }
        return false;
    });
}

int32_t fStep::FindFirstInputKinoCol()
{
    return Ostrel7::trapped(
        reporter_, QStringLiteral("FindFirstInputKinoCol"),
        [&] {
            const platform::grid::GridData& g = fg_->data();
            for (int32_t col = 0; col < g.Cols(); ++col)
                if (g.ColData(col) == eColFunc)
                    return col;
            return int32_t{0};
        },
        int32_t{0});
}

void fStep::showRefusedCell(const StepExchange::Refusal& refused)
{
    showFaultyCell(refused.row, refused.verdict.col);
    CellEditing::ShowVerdict(refused.verdict);
    fg_->setFocus();
}

bool fStep::ProveSaved(const QByteArray& step, const QByteArray& note, int32_t position)
{
    return Ostrel7::trapped(reporter_, QStringLiteral("ProveSaved"), [&] {
        ProgramState& s = state();
        // Reading sets what the function lists offer; the proof leaves them as they were.
        const SelectionVisibility lists(*s.selectKino);
        Telva27::colclsStep readBack;
        if (!readBack.ReadImages(step, &note, position, s.selectKino->stpout(), s.selectKino->stpinp())) {
            mMOD::ShowMessage(Msg::kInformationNotSet, MsgKind::kCritical);
            return false;
        }
        // What would not open as it stands is named, the step and its column
        // or the field, so that the user knows what to change.
        QString place;
        if (const auto [row, col] = exchange_->FirstDifference(fg_->data(), readBack); row != -1) {
            showFaultyCell(row, col);
            place = s.resource->Res(kStepWord) + QStringLiteral(" %1: ").arg(row) + fg_->data().TextMatrix(0, col);
        } else {
            place = unsavedField(readBack, *s.stepUsr, *s.resource);
        }
        if (place.isEmpty())
            return true;
        mMOD::ShowMessage(Msg::kInformationNotSet, MsgKind::kCritical, place);
        return false;
    });
}

} // namespace QelmStp
