/*
 * Holds one line's input conditions in a shared Store, the first eight slots inline and further
 * ones allocated one by one, so a condition's address never moves. Removal only marks a slot.
 * Position lookup, key lookup, iteration and copyTo all step over marked slots through nextLive.
 * Views from viewOf alias the store and keep it alive apart from the list. copyTo and conditionsOf
 * carry a list back into a line record's fixed StepConditions.
 */
#include "colclsStepIn.h"

#include "platform/errors/RuntimeError.h"

namespace Telva27 {

namespace {

constexpr int32_t kInline = 8;

} // namespace

// A record with no conditions leaves the store unmade, like a default list; otherwise they fill
// the inline slots in order, with used and live both equal to count.
colclsStepIn::colclsStepIn(const StepConditions& conditions) : counterId_(conditions.counterId)
{
    if (conditions.count == 0)
        return;
    store_ = std::make_shared<Store>();
    for (int32_t i = 0; i < conditions.count; ++i)
        store_->first[static_cast<size_t>(i)].condition = conditions.items[static_cast<size_t>(i)];
    store_->used = store_->live = conditions.count;
}

std::shared_ptr<clsStepIn> colclsStepIn::Add(int32_t lngblock, int32_t lngKino, int64_t bytJyotai, int32_t eRel)
{
    Append(lngblock, lngKino, bytJyotai, eRel);
    // Append always fills slot used - 1, even after removals, since slots are never reused.
    return viewOf(store_->used - 1);
}

void colclsStepIn::Append(int32_t lngblock, int32_t lngKino, int64_t bytJyotai, int32_t eRel)
{
    // Narrowed first, so 256 throws before anything changes while 255 is kept.
    const auto jyotai = narrowOrOverflow<uint8_t>(bytJyotai);
    // Only live slots are checked, so a block number whose condition was removed can be added
    // again.
    if (slotOfBlock(lngblock) >= 0)
        throw platform::RuntimeError(platform::errDuplicateKey);
    if (!store_)
        store_ = std::make_shared<Store>();
    const int32_t index = store_->used;
    // Index 8 is the first past the inline array; more grows by exactly one slot per such add, so
    // more[index - 8] exists for slot().
    if (index >= kInline)
        store_->more.push_back(std::make_unique<Slot>());
    slot(index).condition = StepCondition{lngblock, lngKino, eRel, jyotai};
    ++store_->used;
    ++store_->live;
}

QString colclsStepIn::RelJ(int32_t eValue)
{
    // The relation value indexes the table: 3 gives ">=" and 8 gives "-".
    static const std::array<const char*, 9> signs = {"&", "_", "E", ">=", "<=", "=", "!=", "+", "-"};
    if (eValue < 0 || eValue >= static_cast<int32_t>(signs.size()))
        return QString();
    return QString::fromLatin1(signs[static_cast<size_t>(eValue)]);
}

std::shared_ptr<clsStepIn> colclsStepIn::Item(int32_t position) const { return viewOf(slotAtPosition(position)); }

std::shared_ptr<clsStepIn> colclsStepIn::Item(const QString& key) const
{
    const int32_t index = slotOfKey(key);
    if (index < 0)
        throw platform::RuntimeError(platform::errInvalidCall);
    return viewOf(index);
}

bool colclsStepIn::Contains(const QString& key) const { return slotOfKey(key) >= 0; }

void colclsStepIn::Remove(int32_t position) { removeSlot(slotAtPosition(position)); }

void colclsStepIn::Remove(const QString& key)
{
    const int32_t index = slotOfKey(key);
    if (index < 0)
        throw platform::RuntimeError(platform::errInvalidCall);
    removeSlot(index);
}

bool colclsStepIn::copyTo(StepConditions& into) const
{
    // Count() counts live conditions only, so a list that grew past eight fits again once removals
    // bring it to eight or fewer.
    if (Count() > kInline)
        return false;
    into.count = 0;
    into.counterId = counterId_;
    // Live slots are packed in order, closing the gaps that removals left.
    for (int32_t i = nextLive(0); i < used(); i = nextLive(i + 1))
        into.items[into.count++] = slot(i).condition;
    return true;
}

const StepConditions* conditionsOf(const StepLine& line, StepConditions& listed)
{
    // A line without a list keeps its conditions inline and is answered directly, with listed left
    // untouched.
    if (!line.ins)
        return &line.conditions;
    return line.ins->copyTo(listed) ? &listed : nullptr;
}

colclsStepIn::Slot& colclsStepIn::slot(int32_t index) const
{
    return index < kInline ? store_->first[static_cast<size_t>(index)]
                           : *store_->more[static_cast<size_t>(index - kInline)];
}

int32_t colclsStepIn::nextLive(int32_t from) const
{
    while (from < used() && slot(from).removed)
        ++from;
    return from;
}

int32_t colclsStepIn::slotAtPosition(int32_t position) const
{
    if (position < 1 || position > Count())
        throw platform::RuntimeError(platform::errSubscript);
    // After any removal, position p is found by stepping over marked slots: with slot 1 of slots 0
    // to 2 removed, position 2 is slot 2.
    if (store_->live == store_->used) // nothing removed: positions are slots
        return position - 1;
    int32_t index = nextLive(0);
    for (int32_t p = 1; p < position; ++p)
        index = nextLive(index + 1);
    return index;
}

int32_t colclsStepIn::slotOfKey(const QString& key) const
{
    const auto block = numberOfKey(key);
    return block ? slotOfBlock(*block) : -1;
}

int32_t colclsStepIn::slotOfBlock(int32_t block) const
{
    for (int32_t i = nextLive(0); i < used(); i = nextLive(i + 1))
        if (slot(i).condition.block == block)
            return i;
    return -1;
}

std::shared_ptr<clsStepIn> colclsStepIn::viewOf(int32_t index) const
{
    // The view shares the store: it stays valid however long it is held, the list gone or not.
    return std::make_shared<clsStepIn>(std::shared_ptr<StepCondition>(store_, &slot(index).condition));
}

void colclsStepIn::removeSlot(int32_t index)
{
    // Only marked: the slot still counts in used, so views of it remain valid.
    slot(index).removed = true;
    --store_->live;
}

} // namespace Telva27
