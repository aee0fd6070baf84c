#include "CounterRows.h"

#include "stepeditor/grid/StepColumns.h"

#include "datamodel/steps/StepLineShown.h"
#include "platform/grid/GridData.h"
#include "platform/text/Val.h"
#include "util/method/Trap.h"

#include <QString>

namespace QelmStp {

namespace {

QChar flagOf(const QString& text) { return platform::IsNumeric(text) ? u'1' : u'0'; }

} // namespace

CounterRows::CounterRows(const platform::grid::GridData& grid, Ostrel7::clsMethod& reporter)
    : grid_(grid), reporter_(reporter)
{}

int32_t CounterRows::GetCounterId(int32_t row)
{
    return Ostrel7::trapped(
        reporter_, QStringLiteral("GetCounterId"),
        [&] {
            QString pattern = QStringLiteral("0");
            pattern += flagOf(grid_.TextMatrix(row, groupColumn(2)));
            const QString third = grid_.TextMatrix(row, groupColumn(3));
            if (!third.isEmpty())
                pattern += flagOf(third);
            for (size_t id = 0; id < Telva27::kCounterForms.size(); ++id) {
                const std::string_view form = Telva27::kCounterForms[id];
                if (pattern == QLatin1String(form.data(), static_cast<qsizetype>(form.size())))
                    return static_cast<int32_t>(id);
            }
            return int32_t{-1};
        },
        int32_t{-1});
}

bool CounterRows::MustJyosu(int32_t counterId, int32_t group)
{
    return Ostrel7::trapped(reporter_, QStringLiteral("MustJyosu"),
                            [&] { return Telva27::isCounterConstant(counterId, group); });
}

} // namespace QelmStp
