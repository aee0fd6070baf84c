#pragma once
// The two-way exchange between a step window's grid and its step program:
// PasteData shows a program in the grid (REM lines marked, counter constants
// as unsigned numbers), Update_step builds a new program back from the grid
// (counter ids and constants included) for saving.
//
// Grid row n is step n; column 1 the remark, 2 the output function, 3 the
// logic, 4 the delay or constant, and input group b its function, state and
// relation in columns 3b+2 to 3b+4. Function cells hold names of the step
// output and input lists; on a counter row, groups 2 and 3 may hold constants.

#include "stepeditor/cells/CounterRows.h"
#include "stepeditor/cells/StepCellJudge.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace Ostrel7 {
class clsMethod;
}
namespace platform::grid {
class FlexGrid;
class GridData;
} // namespace platform::grid
namespace Telva27 {
class clsStepOut;
class colclsCusSelection;
class colclsStep;
class colclsStepIn;
struct StepLine;
} // namespace Telva27

namespace QelmStp {

class CellCategories;

class StepExchange {
public:
    // The fore colour of a step-number cell that marks its row as REM.
    static constexpr uint32_t kRemColor = 255;

    // fg is the step grid, stpout and stpinp the step output and input lists,
    // cells the grid's cell rules (with the judge of its cells); reporter
    // reports the trapped failures.
    StepExchange(platform::grid::FlexGrid& fg, Telva27::colclsCusSelection& stpout, Telva27::colclsCusSelection& stpinp,
                 CellCategories& cells, Ostrel7::clsMethod& reporter);

    // Told False after a program was shown (the window's changed flag).
    std::function<void(bool)> ControlChange;

    // Fills the grid from the program, line by line; a line that can't be
    // shown whole stops at the failing cell and the next line follows.
    void PasteData(const Telva27::colclsStep& program);
    // Fills the grid row of one step line.
    void PasteThisData(const Telva27::clsStepOut& line);
    // The first cell (row, column) in which `shown`, a grid of the step
    // grid's columns, differs from what PasteData would show of `program`:
    // by text, or in the step column by the REM mark the file keeps
    // (KeptREM); row -1 when none does. The grid is left as it is.
    std::pair<int32_t, int32_t> FirstDifference(const platform::grid::GridData& shown,
                                                const Telva27::colclsStep& program);
    // Empties every data cell and clears every REM mark.
    void ClearAll();
    void ClearAllRem();

    // Where the judge of the cells stopped ConvertRows: the row and its verdict.
    struct Refusal {
        int32_t row = -1;
        StepCellJudge::Verdict verdict;
    };
    // The grid's rows as a new step program, in one walk that judges each
    // row as a save judges it (the cells a save refuses and the cells a row
    // still lacks) and converts it at once. Null when the judge refuses a
    // row (the first, told in `refused`; the grid left as it is) or a row
    // can't be converted (reported; `refused` without a verdict when the
    // judge took every row).
    std::shared_ptr<Telva27::colclsStep> ConvertRows(Refusal& refused);
    // Puts `fresh` in `program`'s place, carrying the memo, password, author
    // and counter data of `program` (when there is one) over.
    static void TakeOver(std::shared_ptr<Telva27::colclsStep>& program, std::shared_ptr<Telva27::colclsStep> fresh);
    // ConvertRows, then TakeOver. False when a row can't be converted (a
    // cell the judge of the cells refuses for a save: that cell becomes the
    // current cell); `program` stays as it was then, and the caller tells
    // the user (Msg::kInformationNotSet).
    bool Update_step(std::shared_ptr<Telva27::colclsStep>& program);
    // Converts grid row `row`, whose texts (as views, rowViewsOf) and the
    // REM mark the file keeps of it (KeptREM) the caller has read and the
    // judge of the cells has taken (telling what it looked up in `reading`),
    // and adds it to `into`.
    bool AddValidRow(int32_t row, const StepRowTexts& texts, bool rem, const StepCellJudge::Reading& reading,
                     Telva27::colclsStep& into);

    // The REM mark of a row: the fore colour of its step-number cell.
    void SetREMColor(int32_t row, bool rem);
    bool IsREM(int32_t row) const;
    // The REM mark the file keeps of a row of `shown`: a step's own. A row
    // without an output is saved as an empty line, which keeps its remark
    // and no mark; while editing, the grid keeps such a mark all the same,
    // so that a step whose output is typed again stays disabled.
    static bool KeptREM(const platform::grid::GridData& shown, int32_t row);
    // Clears every mark the file does not keep: once a save has written
    // the grid, the window shows what the next open of the file shows.
    void DropUnkeptREM();

private:
    platform::grid::GridData& grid();
    const platform::grid::GridData& grid() const;
    void fill(platform::grid::GridData& target, const Telva27::colclsStep& program);
    void fillLine(platform::grid::GridData& target, const Telva27::clsStepOut& line);
    // The texts of a row showing the line, written over `texts` (the row as
    // it stood); a code that can't be shown stops the line at its cell.
    void showLine(StepRowTexts& texts, const Telva27::StepLine& line);
    void showInputs(StepRowTexts& texts, const Telva27::StepLine& line);
    static void setRem(platform::grid::GridData& target, int32_t row, bool rem);
    static void clearTexts(platform::grid::GridData& target);
    static void clearRems(platform::grid::GridData& target);
    // The code a function cell stands for: a listed name, a constant, or 0.
    int32_t inputCodeOf(const QString& text);

    platform::grid::FlexGrid& fg_;
    Telva27::colclsCusSelection& stpout_;
    Telva27::colclsCusSelection& stpinp_;
    const StepCellJudge& judge_;
    Ostrel7::clsMethod& reporter_;
    CounterRows counters_;
};

} // namespace QelmStp
