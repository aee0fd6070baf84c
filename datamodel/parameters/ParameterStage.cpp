#include "ParameterStage.h"

#include "datamodel/parameters/colclsDigital.h"
#include "datamodel/parameters/colclsSelection.h"

#include <algorithm>

namespace Telva27 {

ParameterStage::ParameterStage(colclsFunction& model) : model_(model) {}

ParameterStage::~ParameterStage()
{
    // Not committed: the noted states go back, the latest first, so a
    // parameter noted twice ends as it was before the first.
    for (auto it = noted_.rbegin(); it != noted_.rend(); ++it) {
        if (!it->kept) {
            it->parameter->setDetailAdvice(QString());
            it->parameter->setSelections(nullptr);
            continue;
        }
        Kept& kept = *it->kept;
        it->parameter->setDetailAdvice(std::move(kept.detailAdvice));
        if (kept.selections && kept.choices)
            *kept.selections = std::move(*kept.choices);
        it->parameter->setSelections(std::move(kept.selections));
    }
}

void ParameterStage::copyGroups()
{
    if (copied_)
        return;
    groups_.Reserve(model_.Count());
    for (const auto& group : model_) {
        const auto staged = groups_.Add(group->FunctionName(), group->TOPKMK());
        *staged->Items() = *group->Items();
    }
    copied_ = true;
    applyRemovals();
    group_.reset();
    parameter_ = nullptr;
}

void ParameterStage::applyRemovals()
{
    // A group is known by its name and a parameter by its own in its list, in
    // the staged copies as in the model.
    for (const Removal& removal : removals_) {
        const auto group = copied_ ? groups_.Item(removal.group->FunctionName()) : removal.group;
        group->Items()->Remove(removal.parameter->Digital());
    }
    removals_.clear();
}

bool ParameterStage::removeParameter(const QString& sDigital)
{
    if (copied_)
        return groups_.Delete_Digital(sDigital);
    std::shared_ptr<clsFunction> group;
    const auto taken = [this](const clsDigital& digital) {
        return std::any_of(removals_.begin(), removals_.end(),
                           [&](const Removal& r) { return r.parameter.get() == &digital; });
    };
    auto found = model_.findDigital(sDigital, &group, taken);
    if (!found)
        return false;
    removals_.push_back({std::move(group), std::move(found)});
    return true;
}

colclsFunction& ParameterStage::groups()
{
    copyGroups();
    return groups_;
}

colclsDigital& ParameterStage::items(QStringView sFunctionName)
{
    copyGroups();
    // Names are compared exactly here; one that differs only in letter case
    // finds the same group through the lookup.
    if (!group_ || group_->FunctionName() != sFunctionName)
        group_ = groups_.Item(sFunctionName);
    return *group_->Items();
}

clsDigital& ParameterStage::parameter(QStringView sFunctionName, QStringView sDigital)
{
    // Parameters to be taken out are no longer there to be found.
    if (!removals_.empty())
        copyGroups();
    if (parameter_ && group_->FunctionName() == sFunctionName && parameter_->Digital() == sDigital)
        return *parameter_;
    if (!group_ || group_->FunctionName() != sFunctionName)
        group_ = lookupGroups().Item(sFunctionName);
    auto found = group_->Items()->Item(sDigital);
    std::unique_ptr<Kept> kept;
    if (!found->DetailAdvice().isNull() || found->hasSelections()) {
        kept = std::make_unique<Kept>(Kept{found->DetailAdvice(), nullptr, nullptr});
        if (found->hasSelections()) {
            kept->selections = found->Selections();
            kept->choices = std::make_unique<colclsSelection>(*kept->selections);
        }
    }
    parameter_ = found.get();
    noted_.push_back({std::move(found), std::move(kept)});
    return *parameter_;
}

void ParameterStage::commit()
{
    applyRemovals();
    if (copied_) {
        // The staged groups begin with the model's, in its order; the rest are new.
        const int32_t existing = model_.Count();
        for (int32_t i = 1; i <= existing; ++i)
            *model_.Item(i)->Items() = std::move(*groups_.Item(i)->Items());
        for (int32_t i = existing + 1; i <= groups_.Count(); ++i) {
            const auto group = groups_.Item(i);
            model_.KeyedCollection<clsFunction>::Add(group, group->FunctionName());
        }
        groups_.Clear();
        copied_ = false;
    }
    noted_.clear();
    parameter_ = nullptr;
    group_.reset();
}

} // namespace Telva27
