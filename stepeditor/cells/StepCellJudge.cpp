#include "StepCellJudge.h"

#include "CellCategories.h"
#include "CounterRows.h"

#include "stepeditor/messages/MessageNumbers.h"

#include "datamodel/customize/colclsCusSelection.h"
#include "datamodel/steps/StepEnums.h"
#include "datamodel/steps/StepFileFormat.h"
#include "platform/grid/GridData.h"
#include "platform/text/Cp932.h"
#include "platform/text/Val.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace QelmStp {

namespace {

const QLatin1String kCount("COUNT");
const QLatin1String kJmp("JMP");
const QLatin1String kCall("CALL");
const QLatin1String kReturn("RETURN");

constexpr int32_t kHighestState = Telva27::eNEG_EDG;
// Beyond any value a cell keeps, and within what a whole number shows exactly.
constexpr double kLargestShownNumber = 1e9;

// The code a code cell holds: its whole decimal number, -1 for any other text.
int32_t codeOf(const QString& text)
{
    if (text.isEmpty() || text.size() > 2)
        return -1;
    int32_t code = 0;
    for (const QChar c : text) {
        if (c.unicode() < u'0' || c.unicode() > u'9')
            return -1;
        code = code * 10 + (c.unicode() - u'0');
    }
    return code;
}

bool isOneOf(int32_t code, std::initializer_list<int32_t> codes)
{
    for (const int32_t c : codes)
        if (c == code)
            return true;
    return false;
}

// Logics after which the delay cell holds no value: JMP, INC, DEC, CLR.
bool logicLeavesDelayUnused(const QString& logic)
{
    return isOneOf(codeOf(logic), {Telva27::eLOGIC_JMP, Telva27::eLOGIC_INC, Telva27::eLOGIC_DEC, Telva27::eLOGIC_CLR});
}

// The whole number a numeric text stores, when it has one.
std::optional<double> wholeNumberOf(const QString& text)
{
    // Most are a few plain digits, taken at once; a save asks it of every delay.
    if (const std::optional<int32_t> plain = platform::plainDigits(text))
        return *plain;
    if (!platform::IsNumeric(text))
        return std::nullopt;
    const double n = platform::roundHalfEven(platform::NumberOf(text));
    if (!std::isfinite(n))
        return std::nullopt;
    return n;
}

constexpr int32_t groupOf(int32_t col) { return (col - groupColumn(1)) / 3 + 1; }

constexpr bool isFunctionColumn(int32_t col) { return col >= groupColumn(1) && (col - groupColumn(1)) % 3 == 0; }

} // namespace

StepRowTexts rowTextsOf(const platform::grid::GridData& grid, int32_t row)
{
    StepRowTexts texts;
    const int32_t cols = std::min<int32_t>(grid.Cols(), kStepGridCols);
    for (int32_t col = eColRemark; col < cols; ++col)
        texts[static_cast<size_t>(col)] = grid.textAt(row, col);
    return texts;
}

StepRowTexts rowViewsOf(const platform::grid::GridData& grid, int32_t row)
{
    StepRowTexts texts;
    const int32_t cols = std::min<int32_t>(grid.Cols(), kStepGridCols);
    // Each view made in place, as QString::fromRawData makes it.
    for (int32_t col = eColRemark; col < cols; ++col)
        if (const QString& text = grid.textAt(row, col); !text.isEmpty())
            texts[static_cast<size_t>(col)] = QString(
                QString::DataPointer::fromRawData(reinterpret_cast<const char16_t*>(text.constData()), text.size()));
    return texts;
}

void writeRowTexts(platform::grid::GridData& grid, int32_t row, const StepRowTexts& texts)
{
    const int32_t cols = std::min<int32_t>(grid.Cols(), kStepGridCols);
    for (int32_t col = eColRemark; col < cols; ++col)
        if (grid.textAt(row, col) != texts[static_cast<size_t>(col)])
            grid.setTextMatrix(row, col, texts[static_cast<size_t>(col)]);
}

const QString& categoryIn(const Telva27::colclsCusSelection& list, const QString& name)
{
    return categoryOf(list, codeIn(list, name));
}

int16_t codeIn(const Telva27::colclsCusSelection& list, const QString& name)
{
    const QHash<QString, int16_t>& codes = list.dicDigital();
    const auto code = codes.constFind(name);
    return code == codes.cend() ? int16_t{-1} : *code;
}

const QString& categoryOf(const Telva27::colclsCusSelection& list, int16_t code)
{
    static const QString none;
    // Code -1 stands for no function, as ValueByDigital answers it.
    if (code == -1)
        return none;
    const Telva27::clsCusSelection* entry = list.entryByValue(code);
    return entry ? entry->Category() : none;
}

StepCellJudge::StepCellJudge(Telva27::colclsCusSelection& stpout, Telva27::colclsCusSelection& stpinp,
                             std::function<QString(int32_t col)> title)
    : stpout_(stpout), stpinp_(stpinp), title_(std::move(title))
{}

QString StepCellJudge::outCategory(const StepRowTexts& row) const
{
    const QString& name = row[eColOutput];
    return name.isEmpty() || name == CellCategories::kUnused ? QString() : categoryIn(stpout_, name);
}

QString StepCellJudge::inpCategory(const QString& text) const
{
    return text.isEmpty() || text == CellCategories::kUnused ? QString() : categoryIn(stpinp_, text);
}

StepCellJudge::Shape StepCellJudge::shapeOf(const StepRowTexts& row) const
{
    static const QString none;
    Shape shape;
    // The output's name and the first function's are looked up once, for
    // their categories and for the judge of their cells.
    const QString& output = row[eColOutput];
    if (!output.isEmpty())
        shape.codes.output = codeIn(stpout_, output);
    const QString& out = output == CellCategories::kUnused ? none : categoryOf(stpout_, shape.codes.output);
    if (out == kJmp)
        shape.output = Output::Jmp;
    else if (out == kCall)
        shape.output = Output::Call;
    else if (out == kReturn)
        shape.output = Output::Return;
    else if (out == kCount)
        shape.output = Output::Count;
    const QString& first = row[groupColumn(1)];
    if (!first.isEmpty() && first != CellCategories::kUnused)
        shape.codes.functions[0] = codeIn(stpinp_, first);
    shape.counterRow = categoryOf(stpinp_, shape.codes.functions[0]) == kCount;
    shape.endGroup = firstEndGroup(row);
    shape.unused = unusedCells(row, shape);
    return shape;
}

StepCellJudge::Shape StepCellJudge::judgedShapeOf(const StepRowTexts& row) const
{
    Shape shape = shapeOf(row);
    for (int32_t group = 2; group <= kInputGroups; ++group)
        if (const QString& name = row[groupColumn(group)]; !name.isEmpty() && name != CellCategories::kUnused)
            shape.codes.functions[static_cast<size_t>(group - 1)] = codeIn(stpinp_, name);
    return shape;
}

bool StepCellJudge::isPlusMinus(const QString& relation)
{
    return isOneOf(codeOf(relation), {Telva27::eREL_PLUS, Telva27::eREL_MINUS});
}

bool StepCellJudge::isCounterRow(const StepRowTexts& row) const { return shapeOf(row).counterRow; }

int32_t StepCellJudge::firstEndGroup(const StepRowTexts& row)
{
    for (int32_t group = 1; group <= kInputGroups; ++group)
        if (codeOf(row[groupColumn(group) + 2]) == Telva27::eREL_END)
            return group;
    return kInputGroups + 1;
}

bool StepCellJudge::isUnused(const StepRowTexts& row, int32_t col) const
{
    return col >= 0 && col < kStepGridCols && shapeOf(row).unused[static_cast<size_t>(col)];
}

StepCellJudge::Cells StepCellJudge::unusedCells(const StepRowTexts& row, const Shape& shape)
{
    // The delay and the return line's inputs are unused by what the output
    // is; a row without an output is an empty line in the file, and only
    // its counter operands' states are marked (as typing a counter marks them).
    Cells unused{};
    unused[eColDelay] = !row[eColOutput].isEmpty()
        && (shape.output == Output::Jmp || shape.output == Output::Call || shape.output == Output::Return
            || logicLeavesDelayUnused(row[eColLogic]));
    if (shape.output == Output::Return) {
        for (int32_t col = groupColumn(1); col <= groupColumn(1) + 2; ++col)
            unused[static_cast<size_t>(col)] = true;
        return unused;
    }
    if (!shape.counterRow)
        return unused;
    // A counter row's operands have no state.
    unused[groupColumn(1) + 1] = true;
    unused[groupColumn(2) + 1] = true;
    unused[groupColumn(3) + 1] = isPlusMinus(row[groupColumn(1) + 2]);
    return unused;
}

bool StepCellJudge::keepsNothingIn(const StepRowTexts& row, int32_t col) const
{
    return keepsNothingIn(shapeOf(row), col);
}

bool StepCellJudge::keepsNothingIn(const Shape& shape, int32_t col)
{
    if (col < groupColumn(1))
        return false;
    if (shape.output == Output::Return)
        return groupOf(col) > 1;
    return !shape.counterRow && groupOf(col) > shape.endGroup;
}

// Flattened, every step it takes made part of it: a save's proof marks every
// row it shows, and the calls between the small steps cost more than the steps.
[[gnu::flatten]] void StepCellJudge::markUnused(StepRowTexts& row) const
{
    // The mark goes only into cells that take none: never the output or the
    // first function, so the row keeps its shape.
    const Shape shape = shapeOf(row);
    for (int32_t col = eColDelay; col < kStepGridCols; ++col)
        if (shape.unused[static_cast<size_t>(col)])
            row[col] = CellCategories::kUnused;
}

void StepCellJudge::settleMarks(StepRowTexts& row, const std::array<bool, kStepGridCols>& written) const
{
    // The marks hang on the output, the logic and the first group's
    // function and relation: settled from left to right they follow them.
    for (int32_t col = eColDelay; col < kStepGridCols; ++col) {
        QString& text = row[static_cast<size_t>(col)];
        if (written[static_cast<size_t>(col)] && !text.isEmpty())
            continue;
        if (isUnused(row, col))
            text = CellCategories::kUnused;
        else if (text == CellCategories::kUnused)
            text.clear();
    }
}

QString StepCellJudge::committed(int32_t col, const QString& text)
{
    // A remark takes the form the file keeps, so the cell shows what the next open shows.
    if (col == eColRemark)
        return Telva27::stepfile::keptText(text);
    if (text.isEmpty() || text == CellCategories::kUnused || col < eColRemark)
        return text;
    if (col == eColOutput)
        return text.toUpper();
    const std::optional<double> n = wholeNumberOf(text);
    // A number far too large for the file is left as typed; the judge refuses it.
    if (!n || std::fabs(*n) > kLargestShownNumber)
        return isFunctionColumn(col) ? text.toUpper() : text;
    return QString::number(static_cast<int64_t>(*n));
}

StepCellJudge::Verdict StepCellJudge::counterOrNumber(int32_t col)
{
    return {Msg::kCounterOrNumber, col, QVariant(CounterRows::kMinConstant), QVariant(CounterRows::kMaxConstant)};
}

StepCellJudge::Verdict StepCellJudge::inputFirst(int32_t col, int32_t titleCol) const
{
    return {Msg::kInputFirst, col, QVariant(title_ ? title_(titleCol) : QString()), std::nullopt};
}

StepCellJudge::Verdict StepCellJudge::judgeText(const QString& text, int maxBytes, int16_t tooLong)
{
    // A character the file would write as another is named before any count:
    // its bytes say nothing of what the user typed.
    if (const QString unkept = platform::cp932::firstUnkept(text); !unkept.isEmpty())
        return {Msg::kCharacterNotKept, -1, QVariant(unkept)};
    if (platform::cp932::byteLength(text) > maxBytes)
        return {tooLong, -1, QVariant(maxBytes)};
    return {};
}

StepCellJudge::Verdict StepCellJudge::judgeCell(const StepRowTexts& row, int32_t col, Stage stage) const
{
    return row[col].isEmpty() ? Verdict{} : judgeCell(row, judgedShapeOf(row), col, stage);
}

StepCellJudge::Verdict StepCellJudge::judgeCell(const StepRowTexts& row, const Shape& shape, int32_t col,
                                                Stage stage) const
{
    const QString& text = row[col];
    if (text.isEmpty())
        return {};
    if (col == eColRemark) {
        Verdict verdict = judgeText(text, kRemarkBytes, Msg::kNoteTooLong);
        if (verdict)
            verdict.col = col;
        return verdict;
    }
    if (col == eColOutput)
        return shape.codes.output == -1 ? Verdict{Msg::kNoSuchValue, col} : Verdict{};
    // A cell the row does not use holds only the mark; a used one never does.
    if (shape.unused[static_cast<size_t>(col)])
        return text == CellCategories::kUnused ? Verdict{} : Verdict{Msg::kCannotEdit, col};
    // A row without an output is an empty line in the file: its logic and
    // delay are judged when it has one, and a save refuses them until then.
    if (col == eColLogic || col == eColDelay) {
        if (row[eColOutput].isEmpty())
            return {};
        return col == eColLogic ? judgeLogic(row, shape) : judgeDelay(row, stage);
    }
    return judgeInput(row, shape, col, stage);
}

StepCellJudge::Verdict StepCellJudge::judgeLogic(const StepRowTexts& row, const Shape& shape)
{
    const int32_t logic = codeOf(row[eColLogic]);
    bool listed = false;
    switch (shape.output) {
    case Output::Jmp: listed = logic == Telva27::eLOGIC_JMP; break;
    case Output::Call: listed = logic == Telva27::eLOGIC_CALL; break;
    case Output::Return: listed = logic == Telva27::eLOGIC_RET; break;
    case Output::Count: listed = logic >= Telva27::eLOGIC_INC && logic <= Telva27::eLOGIC_SUB; break;
    case Output::Other: listed = logic >= Telva27::eLOGIC_LOW && logic <= Telva27::eLOGIC_NOT; break;
    }
    return listed ? Verdict{} : Verdict{Msg::kNoSuchValue, eColLogic};
}

StepCellJudge::Verdict StepCellJudge::judgeDelay(const StepRowTexts& row, Stage stage) const
{
    if (row[eColLogic].isEmpty())
        return inputFirst(eColDelay, eColLogic);
    const std::optional<double> n = wholeNumberOf(row[eColDelay]);
    if (!n)
        return {Msg::kNotNumeric, eColDelay};
    const bool pulse = Telva27::isPulseOutput(row[eColOutput]);
    const bool saving = stage == Stage::Saving;
    const int32_t low = pulse ? (saving ? kStoredSignedMin : Telva27::kPulseDelayMin) : Telva27::kDelayMin;
    const int32_t high = pulse ? (saving ? kStoredSignedMax : Telva27::kPulseDelayMax)
                               : (saving ? kStoredUnsignedMax : Telva27::kDelayMax);
    if (*n < low || *n > high)
        return {Msg::kOutOfRange, eColDelay, QVariant(low), QVariant(high)};
    return {};
}

StepCellJudge::Verdict StepCellJudge::judgeInput(const StepRowTexts& row, const Shape& shape, int32_t col,
                                                 Stage stage) const
{
    if (row[col] == CellCategories::kUnused)
        return {Msg::kNoSuchValue, col};
    // A state or relation belongs to its group's function.
    const int32_t function = groupColumn(groupOf(col));
    if (col != function && row[function].isEmpty())
        return inputFirst(function, function);
    if (shape.output == Output::Return)
        return {Msg::kCannotEdit, col};
    return shape.counterRow ? judgeCounterInput(row, shape, col, stage) : judgeOrdinaryInput(row, shape, col);
}

StepCellJudge::Verdict StepCellJudge::judgeOrdinaryInput(const StepRowTexts& row, const Shape& shape, int32_t col) const
{
    const int32_t group = groupOf(col);
    // The file keeps the conditions up to the first END only.
    if (keepsNothingIn(shape, col))
        return {Msg::kCannotEdit, col};
    const int32_t function = groupColumn(group);
    const QString& text = row[col];
    if (col == function) {
        // The row's shape holds the function's code, looked up once.
        const int16_t code = shape.codes.functions[static_cast<size_t>(group - 1)];
        if (code == -1)
            return {Msg::kNoSuchValue, col};
        if (group != 1 && categoryOf(stpinp_, code) == kCount)
            return {Msg::kTopMustBeCount, col};
        return {};
    }
    const int32_t code = codeOf(text);
    if (col == function + 1)
        return code >= Telva27::ePOS_LEV && code <= kHighestState ? Verdict{} : Verdict{Msg::kNoSuchValue, col};
    if (group == kInputGroups && code != Telva27::eREL_END)
        return {Msg::kMustBeEnd, col};
    return code >= Telva27::eREL_AND && code <= Telva27::eREL_END ? Verdict{} : Verdict{Msg::kNoSuchValue, col};
}

StepCellJudge::Verdict StepCellJudge::judgeCounterInput(const StepRowTexts& row, const Shape& shape, int32_t col,
                                                        Stage stage) const
{
    const int32_t group = groupOf(col);
    const bool plusMinus = isPlusMinus(row[groupColumn(1) + 2]);
    const int32_t operands = plusMinus ? 3 : 2;
    if (group > operands)
        return {Msg::kMustBeVacant, col};
    const int32_t function = groupColumn(group);
    const QString& text = row[col];
    if (col == function) {
        if (group == 1)
            return {};
        if (categoryOf(stpinp_, shape.codes.functions[static_cast<size_t>(group - 1)]) == kCount)
            return {};
        const std::optional<double> n = wholeNumberOf(text);
        const int32_t high = stage == Stage::Saving ? kStoredUnsignedMax : CounterRows::kMaxConstant;
        if (!n || *n < CounterRows::kMinConstant || *n > high)
            return counterOrNumber(col);
        return {};
    }
    // The states of the operands are unused (judged above); what is left are relations.
    const int32_t code = codeOf(text);
    if (group == 1)
        return code >= Telva27::eREL_LEFT && code <= Telva27::eREL_MINUS ? Verdict{} : Verdict{Msg::kNoSuchValue, col};
    if (group == operands)
        return code == Telva27::eREL_END ? Verdict{} : Verdict{Msg::kMustBeEnd, col};
    return code >= Telva27::eREL_LEFT && code <= Telva27::eREL_NOT ? Verdict{} : Verdict{Msg::kNoSuchValue, col};
}

// Flattened, every step of the judge made part of it: a save judges every cell
// of every row, and the calls between the judge's small steps cost more than
// the steps.
[[gnu::flatten]] StepCellJudge::Verdict StepCellJudge::judgeRow(const StepRowTexts& row, Stage stage,
                                                                Reading* reading) const
{
    // A row without an output is kept as an empty line: whatever else it
    // holds is told as the output it lacks.
    const Shape shape = judgedShapeOf(row);
    // The last verdict of a row: a row taken is told as it was read.
    const auto last = [&](Verdict verdict) {
        if (!verdict && reading)
            *reading = shape.codes;
        return verdict;
    };
    if (stage == Stage::Saving && row[eColOutput].isEmpty())
        return last(missing(row, shape));
    for (int32_t col = eColRemark; col < kStepGridCols; ++col)
        if (!row[col].isEmpty())
            if (Verdict verdict = judgeCell(row, shape, col, stage))
                return verdict;
    return last(stage == Stage::Saving ? missing(row, shape) : Verdict{});
}

StepCellJudge::Verdict StepCellJudge::missing(const StepRowTexts& row, const Shape& shape) const
{
    if (row[eColOutput].isEmpty()) {
        // The file keeps such a row as an empty line: its remark only, and
        // no REM mark, which belongs to a step (nothing to tell the user).
        if (const Verdict verdict = judgeCell(row, shape, eColRemark, Stage::Editing))
            return verdict;
        for (int32_t col = eColLogic; col < kStepGridCols; ++col)
            if (!row[col].isEmpty())
                return {Msg::kOutputMissed, eColOutput};
        return {};
    }
    for (int32_t col = eColLogic; col < kStepGridCols; ++col)
        if (shape.unused[static_cast<size_t>(col)] && row[col] != CellCategories::kUnused)
            return {Msg::kCannotEdit, col};
    if (shape.output == Output::Return)
        return row[eColLogic].isEmpty() ? Verdict{Msg::kLogicOrDelayMissed, eColLogic} : Verdict{};
    if (const Verdict verdict = shape.counterRow ? missingCounterInputs(row) : missingInputs(row, shape))
        return verdict;
    if (row[eColLogic].isEmpty() || row[eColDelay].isEmpty())
        return {Msg::kLogicOrDelayMissed, eColLogic};
    return {};
}

StepCellJudge::Verdict StepCellJudge::missingInputs(const StepRowTexts& row, const Shape& shape) const
{
    const int32_t last = shape.endGroup;
    if (last > kInputGroups)
        return {Msg::kEndMissed, groupColumn(1)};
    // Every group up to the END is kept whole: an empty cell there would be
    // saved as a condition nobody entered.
    for (int32_t group = 1; group <= last; ++group)
        for (int32_t col = groupColumn(group); col <= groupColumn(group) + 2; ++col)
            if (row[col].isEmpty())
                return inputFirst(col, col);
    return {};
}

StepCellJudge::Verdict StepCellJudge::missingCounterInputs(const StepRowTexts& row) const
{
    const int32_t operands = isPlusMinus(row[groupColumn(1) + 2]) ? 3 : 2;
    for (int32_t group = 1; group <= operands; ++group) {
        const int32_t function = groupColumn(group);
        if (row[function].isEmpty())
            return counterOrNumber(function);
        if (row[function + 2].isEmpty())
            return group == operands ? Verdict{Msg::kEndMissed, function + 2} : inputFirst(function + 2, function + 2);
    }
    return {};
}

} // namespace QelmStp
