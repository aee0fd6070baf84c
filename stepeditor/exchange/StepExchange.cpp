#include "StepExchange.h"

#include "stepeditor/cells/CellCategories.h"
#include "stepeditor/cells/StepCellJudge.h"
#include "stepeditor/grid/StepColumns.h"

#include "datamodel/customize/colclsCusSelection.h"
#include "datamodel/steps/StepEnums.h"
#include "datamodel/steps/StepFileFormat.h"
#include "datamodel/steps/StepLineShown.h"
#include "datamodel/steps/colclsStep.h"
#include "platform/errors/RuntimeError.h"
#include "platform/grid/FlexGrid.h"
#include "platform/grid/GridData.h"
#include "platform/text/Val.h"
#include "util/method/Trap.h"

#include <algorithm>
#include <array>

namespace QelmStp {

using platform::grid::CellProperty;
using platform::grid::GridData;

namespace {

constexpr uint32_t kNoRemColor = 0;

// A cell's number the way the step cells are read: its leading number rounded
// to a whole number; "***" and an empty cell give 0. Most cells hold a code of
// one or two digits, taken at once: a save reads eighteen of them a row.
template <typename T>
T wholeOf(const QString& text)
{
    if (const std::optional<int32_t> code = platform::plainDigits(text, 2))
        return static_cast<T>(*code);
    return platform::ValAs<T>(text);
}

// A number's text as QString::number writes it. The small numbers of a step
// line (logic, states, relations, most delays) are texts made once over
// digits that live as long as the program: a save's proof writes thousands
// of them, and such a text is copied without counting its holders.
QString numberText(int32_t number)
{
    constexpr int32_t kShared = 1024;
    constexpr size_t kDigits = 4;
    struct Digits {
        std::array<std::array<char16_t, kDigits>, kShared> units{};
        std::array<QString, kShared> texts;
    };
    static const Digits* const shared = [] {
        auto* made = new Digits; // never freed: the texts point into it until the program ends
        for (int32_t n = 0; n < kShared; ++n) {
            const QString text = QString::number(n);
            auto& units = made->units[static_cast<size_t>(n)];
            std::copy(text.utf16(), text.utf16() + text.size(), units.begin());
            made->texts[static_cast<size_t>(n)] =
                QString::fromRawData(reinterpret_cast<const QChar*>(units.data()), text.size());
        }
        return made;
    }();
    return number >= 0 && number < kShared ? shared->texts[static_cast<size_t>(number)] : QString::number(number);
}

// Whether two cell texts are the same. A text an open shows and the grid's
// text of the same cell mostly share their characters (a listed name, a small
// number), which tells at once.
bool sameText(const QString& a, const QString& b)
{
    return a.size() == b.size() && (a.constData() == b.constData() || QStringView(a) == QStringView(b));
}

// The name a function cell shows; a code its list does not hold can't be
// shown, and stops the line there.
const QString& shownName(const Telva27::clsCusSelection* entry)
{
    if (!entry)
        throw platform::RuntimeError(platform::errInvalidCall);
    return entry->Ditigal();
}

} // namespace

StepExchange::StepExchange(platform::grid::FlexGrid& fg, Telva27::colclsCusSelection& stpout,
                           Telva27::colclsCusSelection& stpinp, CellCategories& cells, Ostrel7::clsMethod& reporter)
    : fg_(fg), stpout_(stpout), stpinp_(stpinp), judge_(cells.judge()), reporter_(reporter),
      counters_(fg.data(), reporter)
{}

GridData& StepExchange::grid() { return fg_.data(); }

const GridData& StepExchange::grid() const { return fg_.data(); }

void StepExchange::PasteData(const Telva27::colclsStep& program)
{
    Ostrel7::trapped(reporter_, QStringLiteral("PasteData"), [&] {
        fill(grid(), program);
        fg_.setTopRow(grid().FixedRows());
        if (ControlChange)
            ControlChange(false);
    });
}

void StepExchange::fill(GridData& target, const Telva27::colclsStep& program)
{
    clearTexts(target);
    clearRems(target);
    for (const auto& line : program) {
        // A line under a number the grid has no row for can't be shown;
        // the lines after it still are.
        if (line->Row() < 1 || line->Row() >= target.Rows())
            continue;
        if (!line->NOP())
            fillLine(target, *line);
        target.setTextMatrix(line->Row(), eColRemark, line->Remark());
    }
}

// Flattened, the showing of each line made part of it (see StepCellJudge::judgeRow).
[[gnu::flatten]] std::pair<int32_t, int32_t> StepExchange::FirstDifference(const GridData& shown,
                                                                           const Telva27::colclsStep& program)
{
    // Each row as fill would leave it, made as texts straight from the
    // program's line records: the proof of a save reads every cell, and a
    // grid of its own, or an object for each line, would cost several times more.
    const int32_t cols = std::min<int32_t>(shown.Cols(), kStepGridCols);
    for (int32_t row = shown.FixedRows(); row < shown.Rows(); ++row) {
        StepRowTexts texts;
        bool rem = false;
        if (const Telva27::StepLine* line = row >= 1 ? program.lineOfRow(row) : nullptr) {
            if (!line->nop) {
                rem = line->doesRem;
                showLine(texts, *line);
            }
            texts[eColRemark] = line->remark;
        }
        if (KeptREM(shown, row) != rem)
            return {row, eColOutput};
        static const QString none;
        // A remark is kept without blanks at its ends, as the file keeps it.
        if (shown.Cols() > eColRemark
            && !sameText(Telva27::stepfile::keptText(shown.textAt(row, eColRemark)), texts[eColRemark]))
            return {row, eColRemark};
        for (int32_t col = shown.FixedCols(); col < shown.Cols(); ++col)
            if (col != eColRemark
                && !sameText(shown.textAt(row, col), col < cols ? texts[static_cast<size_t>(col)] : none))
                return {row, col};
    }
    return {-1, -1};
}

void StepExchange::PasteThisData(const Telva27::clsStepOut& line) { fillLine(grid(), line); }

void StepExchange::fillLine(GridData& target, const Telva27::clsStepOut& line)
{
    Ostrel7::trapped(reporter_, QStringLiteral("PasteThisData"), [&] {
        const int32_t row = line.Row();
        setRem(target, row, line.DoesREM());
        StepRowTexts texts = rowTextsOf(target, row);
        showLine(texts, line.record());
        writeRowTexts(target, row, texts);
    });
}

void StepExchange::showLine(StepRowTexts& texts, const Telva27::StepLine& line)
{
    Ostrel7::trapped(reporter_, QStringLiteral("PasteThisData"), [&] {
        texts[eColOutput] = shownName(Telva27::shownOutput(line.kino, stpout_));
        texts[eColLogic] = numberText(line.logic);
        texts[eColDelay] = numberText(line.delayEtc);
        if (texts[eColOutput] != QLatin1String("RET"))
            showInputs(texts, line);
        judge_.markUnused(texts);
    });
}

void StepExchange::showInputs(StepRowTexts& texts, const Telva27::StepLine& line)
{
    const int32_t counterId = line.ins ? line.ins->CounterId() : line.conditions.counterId;
    const bool counterRow = counterId != -1;
    // Shows one condition; false after the END.
    const auto show = [&](const Telva27::StepCondition& in) {
        const int32_t first = groupColumn(in.block);
        if (first < groupColumn(1) || first + 2 >= kStepGridCols)
            throw platform::RuntimeError(platform::errSubscript);
        const auto col = static_cast<size_t>(first);
        if (counterRow && counters_.MustJyosu(counterId, in.block))
            texts[col] = numberText(static_cast<uint16_t>(in.kino));
        else
            texts[col] = shownName(Telva27::shownInput(in.kino, stpinp_));
        texts[col + 1] = numberText(in.jyotai);
        texts[col + 2] = numberText(in.rel);
        return in.rel != Telva27::eREL_END;
    };
    // The conditions as a line record holds them, read without a view of
    // each; a list longer than a record is walked through its views.
    Telva27::StepConditions listed;
    if (const Telva27::StepConditions* conditions = Telva27::conditionsOf(line, listed)) {
        for (size_t i = 0; i < conditions->count; ++i)
            if (!show(conditions->items[i]))
                break;
        return;
    }
    for (const auto& in : *line.ins)
        if (!show(Telva27::StepCondition{in->block(), in->Kino(), in->Rel(), static_cast<uint8_t>(in->Jyotai())}))
            break;
}

void StepExchange::ClearAll()
{
    clearTexts(grid());
    ClearAllRem();
}

void StepExchange::ClearAllRem()
{
    Ostrel7::trapped(reporter_, QStringLiteral("ClearAllRem"), [&] { clearRems(grid()); });
}

void StepExchange::clearTexts(GridData& target)
{
    target.setCell(CellProperty::Text, 1, 1, target.Rows() - 1, target.Cols() - 1, QString());
}

void StepExchange::clearRems(GridData& target)
{
    // One range: a cell at a time asks the grid for a look and tells its view, 192 times.
    if (target.Rows() > target.FixedRows())
        target.setCell(CellProperty::ForeColor, target.FixedRows(), eColStep, target.Rows() - 1, eColStep, kNoRemColor);
}

void StepExchange::SetREMColor(int32_t row, bool rem) { setRem(grid(), row, rem); }

void StepExchange::setRem(GridData& target, int32_t row, bool rem)
{
    target.setCell(CellProperty::ForeColor, row, eColStep, rem ? kRemColor : kNoRemColor);
}

bool StepExchange::IsREM(int32_t row) const { return grid().CellForeColor(row, eColStep) == kRemColor; }

bool StepExchange::KeptREM(const GridData& shown, int32_t row)
{
    return shown.CellForeColor(row, eColStep) == kRemColor && !shown.textAt(row, eColOutput).isEmpty();
}

void StepExchange::DropUnkeptREM()
{
    for (int32_t row = grid().FixedRows(); row < grid().Rows(); ++row)
        if (IsREM(row) && !KeptREM(grid(), row))
            SetREMColor(row, false);
}

std::shared_ptr<Telva27::colclsStep> StepExchange::ConvertRows(Refusal& refused)
{
    return Ostrel7::trapped(reporter_, QStringLiteral("ConvertRows"), [&]() -> std::shared_ptr<Telva27::colclsStep> {
        refused = Refusal{};
        auto fresh = std::make_shared<Telva27::colclsStep>();
        for (int32_t row = 1; row <= kStepRows; ++row) {
            // Only a row the next open shows as it stands is converted. Its
            // texts are read once, for the judge and the conversion.
            const StepRowTexts texts = rowViewsOf(grid(), row);
            const bool rem = KeptREM(grid(), row);
            StepCellJudge::Reading reading;
            if (StepCellJudge::Verdict verdict = judge_.judgeRow(texts, StepCellJudge::Stage::Saving, &reading)) {
                refused = Refusal{row, std::move(verdict)};
                return nullptr;
            }
            // A row that can't be converted (reported) ends the conversion;
            // the rows after it are still judged, so that a refused cell is
            // told wherever it stands.
            if (fresh && !AddValidRow(row, texts, rem, reading, *fresh))
                fresh.reset();
        }
        return fresh;
    });
}

void StepExchange::TakeOver(std::shared_ptr<Telva27::colclsStep>& program, std::shared_ptr<Telva27::colclsStep> fresh)
{
    if (program) {
        fresh->setMemo(program->Memo());
        fresh->setPassword(program->Password());
        fresh->setAuthor(program->Author());
        fresh->setArCountBytes(program->arCountBytes());
        fresh->setArCountCaption(program->arCountCaption());
        fresh->setArLcdCaption(program->arLcdCaption());
    }
    program = std::move(fresh);
}

bool StepExchange::Update_step(std::shared_ptr<Telva27::colclsStep>& program)
{
    return Ostrel7::trapped(reporter_, QStringLiteral("Update_step"), [&] {
        // Built aside and installed only when every row converted, so that a
        // failed conversion leaves the window's program, memo and counter data
        // whole; the first cell the judge refuses becomes the current cell.
        Refusal refused;
        auto fresh = ConvertRows(refused);
        if (!fresh) {
            if (refused.verdict) {
                grid().Select(refused.row, refused.verdict.col);
                fg_.ShowCell(refused.row, refused.verdict.col);
            }
            return false;
        }
        TakeOver(program, std::move(fresh));
        return true;
    });
}

int32_t StepExchange::inputCodeOf(const QString& text)
{
    const int32_t listed = stpinp_.ValueByDigital(text);
    if (listed != -1)
        return listed;
    if (!platform::IsNumeric(text))
        return 0;
    // A constant: the grid shows its 16 bits unsigned, the program keeps them signed.
    const auto number = platform::toWhole<int32_t>(platform::NumberOf(text));
    return number >= 32768 && number <= 65535 ? number - 65536 : number;
}

// Flattened, the reading of each cell made part of it (see StepCellJudge::judgeRow).
[[gnu::flatten]] bool StepExchange::AddValidRow(int32_t row, const StepRowTexts& texts, bool rem,
                                                const StepCellJudge::Reading& reading, Telva27::colclsStep& into)
{
    return Ostrel7::trapped(reporter_, QStringLiteral("AddValidRow"), [&] {
        // The texts are views of the grid's: the remark the program keeps is the grid's own text.
        const QString& remark = grid().textAt(row, eColRemark);
        Telva27::StepConditions conditions;
        conditions.count = kInputGroups;
        // A row without an output is kept as an empty line, its remark only.
        if (texts[eColOutput].isEmpty()) {
            for (int32_t block = 1; block <= kInputGroups; ++block)
                conditions.items[static_cast<size_t>(block - 1)].block = block;
            into.Append(row, 0, 0, 0, conditions, remark, true, false);
            return true;
        }
        // The names the judge found listed are taken by the codes it looked up.
        const auto functionCode = [&](int32_t block) {
            const int16_t listed = reading.functions[static_cast<size_t>(block - 1)];
            return listed != -1 ? int32_t{listed} : inputCodeOf(texts[static_cast<size_t>(groupColumn(block))]);
        };
        const QString& first = texts[groupColumn(1)];
        const QString& category =
            reading.functions[0] != -1 ? categoryOf(stpinp_, reading.functions[0]) : categoryIn(stpinp_, first);
        if (category == QLatin1String("COUNT"))
            conditions.counterId = CounterRows::counterIdOf(texts[groupColumn(2)], texts[groupColumn(3)]);
        for (int32_t block = 1; block <= kInputGroups; ++block) {
            const auto col = static_cast<size_t>(groupColumn(block));
            conditions.items[static_cast<size_t>(block - 1)] = Telva27::StepCondition{
                block, functionCode(block), wholeOf<int32_t>(texts[col + 2]), wholeOf<uint8_t>(texts[col + 1])};
        }
        const int32_t output =
            reading.output != -1 ? int32_t{reading.output} : stpout_.ValueByDigital(texts[eColOutput]);
        into.Append(row, output, wholeOf<int32_t>(texts[eColLogic]), wholeOf<int32_t>(texts[eColDelay]), conditions,
                    remark, false, rem);
        return true;
    });
}

} // namespace QelmStp
