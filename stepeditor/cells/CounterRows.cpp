/*
 * Works out a counter row's id from the grid. It reads the function cells of input groups 2 and 3
 * and builds a pattern of '0' and '1' flags, with group 1 always '0' and '1' for a numeric cell.
 * The id is that pattern's index among the data model's counter forms. The trapped members report
 * their failures through the reporter.
 */
#include "CounterRows.h"

#include "stepeditor/grid/StepColumns.h"

#include "datamodel/steps/StepLineShown.h"
#include "platform/grid/GridData.h"
#include "platform/text/Val.h"
#include "util/method/Trap.h"

#include <QString>

namespace QelmStp {

namespace {

char flagOf(const QString& text) { return platform::IsNumeric(text) ? '1' : '0'; }

} // namespace

CounterRows::CounterRows(const platform::grid::GridData& grid, Ostrel7::clsMethod& reporter)
    : grid_(grid), reporter_(reporter)
{}

int32_t CounterRows::GetCounterId(int32_t row)
{
    return Ostrel7::trapped(
        reporter_, QStringLiteral("GetCounterId"),
        [&] { return counterIdOf(grid_.textAt(row, groupColumn(2)), grid_.textAt(row, groupColumn(3))); }, int32_t{-1});
}

int32_t CounterRows::counterIdOf(const QString& second, const QString& third)
{
    // Group 1 is always the counter; the form reads which of groups 2 and 3 hold constants.
    std::array<char, 3> pattern{'0', flagOf(second), '\0'};
    if (!third.isEmpty())
        pattern[2] = flagOf(third);
    // An empty third cell gives a two-flag form: second "100" and third "" compare as "01", while
    // a counter name in the third gives "010".
    const std::string_view shown(pattern.data(), third.isEmpty() ? 2 : 3);
    // The first matching form's index is the id.
    for (size_t id = 0; id < Telva27::kCounterForms.size(); ++id)
        if (shown == Telva27::kCounterForms[id])
            return static_cast<int32_t>(id);
    return -1;
}

bool CounterRows::MustJyosu(int32_t counterId, int32_t group)
{
    return Ostrel7::trapped(reporter_, QStringLiteral("MustJyosu"),
                            [&] { return Telva27::isCounterConstant(counterId, group); });
}

} // namespace QelmStp
