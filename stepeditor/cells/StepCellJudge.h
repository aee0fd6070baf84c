#pragma once
// The one judge of a step cell in the context of its row. Typing, a list
// choice, a paste, a replace, a change of output, the row commands and the
// save all ask it whether a text may stand in a cell, so a cell holds only
// what the step file can keep and the next open shows again as it stands.
//
// It works on the texts of a row, without the grid: a caller judges a row as
// it will stand after its change, before writing anything.

#include "stepeditor/grid/StepColumns.h"

#include <QString>
#include <QVariant>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace Telva27 {
class colclsCusSelection;
}
namespace platform::grid {
class GridData;
}

namespace QelmStp {

// The texts of one step row, by grid column (column 0, the step number, unused).
using StepRowTexts = std::array<QString, kStepGridCols>;

// The texts a grid row holds, and writing them back (only the cells that differ).
StepRowTexts rowTextsOf(const platform::grid::GridData& grid, int32_t row);
void writeRowTexts(platform::grid::GridData& grid, int32_t row, const StepRowTexts& texts);
// The same texts as views of the grid's own, for judging a row at once: a
// save judges every cell, and a copy of each would count one more holder of
// it and one less again. Valid only while the grid's row stays as it is; a
// view is never kept.
StepRowTexts rowViewsOf(const platform::grid::GridData& grid, int32_t row);

// The category of the function a list names so; "" when the name is not
// listed. Found through the list's own lookups (name to code, code to entry),
// which follow every change of the list.
const QString& categoryIn(const Telva27::colclsCusSelection& list, const QString& name);
// The code a list gives a name (-1 for none, as ValueByDigital answers), and
// the category of the function listed under a code ("" for -1 or none):
// categoryIn in its two steps.
int16_t codeIn(const Telva27::colclsCusSelection& list, const QString& name);
const QString& categoryOf(const Telva27::colclsCusSelection& list, int16_t code);

class StepCellJudge {
public:
    // Why a cell may not stand: the message (a Msg:: number) with the values
    // it names, and the cell; message 0 when it may.
    struct Verdict {
        Verdict() = default;
        Verdict(int16_t message_, int32_t col_ = -1, std::optional<QVariant> x1_ = std::nullopt,
                std::optional<QVariant> x2_ = std::nullopt)
            : message(message_), col(col_), x1(std::move(x1_)), x2(std::move(x2_))
        {}
        int16_t message = 0;
        int32_t col = -1;
        std::optional<QVariant> x1;
        std::optional<QVariant> x2;
        explicit operator bool() const { return message != 0; }
    };

    // Msg::kCounterOrNumber for the cell, with the constants a counter compares with.
    static Verdict counterOrNumber(int32_t col);

    // While editing a row may still be incomplete; a saved row must be whole.
    enum class Stage { Editing, Saving };

    // What the judge looked up of a row on its way: the codes the lists give
    // the output's name and each group's function name; -1 where it found
    // none (an empty cell, the unused mark, a name not listed, a constant).
    struct Reading {
        int16_t output = -1;
        std::array<int16_t, kInputGroups> functions{-1, -1, -1, -1, -1, -1, -1, -1};
    };
    static_assert(kInputGroups == 8, "one initial code for each input group");

    // The longest remark, in bytes of the file's code page.
    static constexpr int kRemarkBytes = 20;
    // Whether a text may go into a text field of the file (a remark, the
    // memo, a title) of at most maxBytes bytes: every character kept by the
    // file's code page (else Msg::kCharacterNotKept with the first that is
    // not), then within the limit (else `tooLong` with maxBytes). The cell
    // of the verdict is left to the caller.
    static Verdict judgeText(const QString& text, int maxBytes, int16_t tooLong);
    // What the file's 16 bits keep: signed for a pulse output, else unsigned.
    static constexpr int32_t kStoredSignedMin = -32768;
    static constexpr int32_t kStoredSignedMax = 32767;
    static constexpr int32_t kStoredUnsignedMax = 65535;

    // title gives a column's title, named by Msg::kInputFirst.
    StepCellJudge(Telva27::colclsCusSelection& stpout, Telva27::colclsCusSelection& stpinp,
                  std::function<QString(int32_t col)> title);

    // Whether the text in `col` may stand in the row as the row stands; an
    // empty cell is always taken while editing. A number is held to the range
    // typing takes while editing, and to the range the file keeps when
    // saving (a file may hold a delay or constant typing would refuse).
    Verdict judgeCell(const StepRowTexts& row, int32_t col, Stage stage = Stage::Editing) const;
    // The first cell of the row that may not stand as it is, left to right;
    // when saving, also a cell the row still lacks (END, logic, delay, an
    // output for its other cells). A row's REM mark is never refused: a step
    // keeps it, and a row without an output is an empty line, which keeps
    // none (StepExchange::KeptREM). With `reading`, a row it takes is told
    // there as it was looked up (a save converts it from that).
    Verdict judgeRow(const StepRowTexts& row, Stage stage, Reading* reading = nullptr) const;

    // The cell takes no value in its row and shows the unused mark.
    bool isUnused(const StepRowTexts& row, int32_t col) const;
    // The row keeps nothing in this input cell, so an edit may not start
    // there: an input group of a return line, or one after an ordinary
    // row's first END (the file keeps the conditions up to it).
    bool keepsNothingIn(const StepRowTexts& row, int32_t col) const;
    // Writes the unused mark into every unused cell of the row.
    void markUnused(StepRowTexts& row) const;
    // After a change wrote the columns `written` holds: the cells it left or
    // emptied that the row no longer uses take the mark, and those it left
    // that hold the mark but are used again are emptied. Cells it wrote a
    // text into are left to the judge, which refuses a value in an unused cell.
    void settleMarks(StepRowTexts& row, const std::array<bool, kStepGridCols>& written) const;
    // The text a cell shows once committed: a function name in upper case,
    // a number of the delay or a counter constant as the whole number the
    // file keeps (surrounding blanks and leading zeros gone, halves to even);
    // any other text as it is.
    static QString committed(int32_t col, const QString& text);

    // The row's first input function is a counter.
    bool isCounterRow(const StepRowTexts& row) const;
    // The category of the row's output, of an input function's name; "" for
    // an empty cell, the unused mark or a name not listed.
    QString outCategory(const StepRowTexts& row) const;
    QString inpCategory(const QString& text) const;
    // A counter row's first relation adds or subtracts (+ or -), so the row
    // takes a third operand.
    static bool isPlusMinus(const QString& relation);

private:
    // One flag for each cell of a row, by grid column.
    using Cells = std::array<bool, kStepGridCols>;
    // What the row's output and first input function make of its cells,
    // looked up once for all the cells of the row.
    enum class Output { Other, Jmp, Call, Return, Count };
    struct Shape {
        Output output = Output::Other;
        bool counterRow = false;
        int32_t endGroup = 0; // firstEndGroup
        // The cells the row leaves unused, decided once for all its cells.
        Cells unused{};
        // The output's and the first function's codes; the other functions'
        // only where the row is judged (judgedShapeOf).
        Reading codes;
    };
    Shape shapeOf(const StepRowTexts& row) const;
    // shapeOf with the code of every group's function looked up, once for
    // the judge of each function cell.
    Shape judgedShapeOf(const StepRowTexts& row) const;
    // The cells that take no value in a row of this shape (its output,
    // counter form and, for the delay, its logic).
    static Cells unusedCells(const StepRowTexts& row, const Shape& shape);

    Verdict judgeCell(const StepRowTexts& row, const Shape& shape, int32_t col, Stage stage) const;
    static bool keepsNothingIn(const Shape& shape, int32_t col);
    static Verdict judgeLogic(const StepRowTexts& row, const Shape& shape);
    Verdict judgeDelay(const StepRowTexts& row, Stage stage) const;
    Verdict judgeInput(const StepRowTexts& row, const Shape& shape, int32_t col, Stage stage) const;
    Verdict judgeCounterInput(const StepRowTexts& row, const Shape& shape, int32_t col, Stage stage) const;
    Verdict judgeOrdinaryInput(const StepRowTexts& row, const Shape& shape, int32_t col) const;
    Verdict missing(const StepRowTexts& row, const Shape& shape) const;
    Verdict missingInputs(const StepRowTexts& row, const Shape& shape) const;
    Verdict missingCounterInputs(const StepRowTexts& row) const;
    Verdict inputFirst(int32_t col, int32_t titleCol) const;
    // The group whose relation is the row's first END, kInputGroups + 1 when none.
    static int32_t firstEndGroup(const StepRowTexts& row);

    Telva27::colclsCusSelection& stpout_;
    Telva27::colclsCusSelection& stpinp_;
    std::function<QString(int32_t col)> title_;
};

} // namespace QelmStp
