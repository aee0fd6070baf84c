#include "ProgramEnd.h"

#include <utility>

namespace platform {

namespace {

// Replacements and the end both run on the main thread, the only one that
// writes the user's files and takes the signals.
int replacementsUnderWay = 0;
std::function<void()> endThatCame;

} // namespace

void endOnceNoReplacementIsUnderWay(std::function<void()> end)
{
    if (replacementsUnderWay == 0) {
        end();
        return;
    }
    if (!endThatCame)
        endThatCame = std::move(end);
}

ReplacementUnderWay::ReplacementUnderWay() { ++replacementsUnderWay; }

ReplacementUnderWay::~ReplacementUnderWay()
{
    if (--replacementsUnderWay == 0 && endThatCame)
        std::exchange(endThatCame, nullptr)();
}

} // namespace platform
