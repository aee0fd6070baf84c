#include "StepLineShown.h"

#include "datamodel/customize/colclsCusSelection.h"
#include "datamodel/steps/StepEnums.h"
#include "datamodel/steps/StepLine.h"
#include "datamodel/steps/colclsStepIn.h"

#include <limits>
#include <vector>

namespace Telva27 {

namespace {

constexpr int32_t kGroups = 8;

// The entry listed under a code; a code beyond 16 bits is listed nowhere.
const clsCusSelection* entryOf(int32_t kino, const colclsCusSelection& list)
{
    if (kino < std::numeric_limits<int16_t>::min() || kino > std::numeric_limits<int16_t>::max())
        return nullptr;
    return list.entryByValue(static_cast<int16_t>(kino));
}

// Every condition of a list longer than a line record holds, in order.
std::vector<StepCondition> allConditionsOf(const colclsStepIn& list)
{
    std::vector<StepCondition> all;
    for (const auto& in : list)
        all.push_back(
            {.block = in->block(), .kino = in->Kino(), .rel = in->Rel(), .jyotai = static_cast<uint8_t>(in->Jyotai())});
    return all;
}

// Whether the grid shows these conditions of a line, up to the first END.
bool conditionsShown(const StepCondition* conditions, size_t count, int32_t counterId, const colclsCusSelection& seqinp)
{
    for (size_t i = 0; i < count; ++i) {
        const StepCondition& condition = conditions[i];
        if (condition.block < 1 || condition.block > kGroups)
            return false;
        const bool constant = counterId != -1 && isCounterConstant(counterId, condition.block);
        if (!constant && !shownInput(condition.kino, seqinp))
            return false;
        if (condition.rel == eREL_END)
            break;
    }
    return true;
}

} // namespace

bool isCounterConstant(int32_t counterId, int32_t group)
{
    if (counterId < 0 || counterId >= static_cast<int32_t>(kCounterForms.size()))
        return false;
    const std::string_view form = kCounterForms[static_cast<size_t>(counterId)];
    return group >= 1 && group <= static_cast<int32_t>(form.size()) && form[static_cast<size_t>(group - 1)] == '1';
}

const clsCusSelection* shownOutput(int32_t kino, const colclsCusSelection& seqout) { return entryOf(kino, seqout); }

const clsCusSelection* shownInput(int32_t kino, const colclsCusSelection& seqinp) { return entryOf(kino, seqinp); }

bool isShownWhole(const StepLine& line, const colclsCusSelection& seqout, const colclsCusSelection& seqinp)
{
    if (line.nop)
        return true;
    const clsCusSelection* output = shownOutput(line.kino, seqout);
    if (!output)
        return false;
    if (output->Ditigal() == QLatin1String("RET"))
        return true;
    // The grid shows a line with a counter id as a counter line.
    const int32_t counterId = line.ins ? line.ins->CounterId() : line.conditions.counterId;
    // Most lines are judged without a copy of their conditions.
    StepConditions listed;
    if (const StepConditions* conditions = conditionsOf(line, listed))
        return conditionsShown(conditions->items.data(), conditions->count, counterId, seqinp);
    const std::vector<StepCondition> all = allConditionsOf(*line.ins);
    return conditionsShown(all.data(), all.size(), counterId, seqinp);
}

} // namespace Telva27
