#include "SelectionVisibility.h"

#include "platform/errors/EventGuard.h"

namespace QelmStp {

SelectionVisibility::SelectionVisibility(Sorvi27::clsSelectKino& kino) : kino_(kino), before_(kino.StepFlags()) {}

SelectionVisibility::~SelectionVisibility()
{
    // Lists released already (the program's end) refuse it: that is reported.
    if (!done_)
        platform::guarded(QStringLiteral("SelectionVisibility"), [this] { kino_.setStepFlags(before_); });
}

Sorvi27::StepFunctionFlags SelectionVisibility::putBack()
{
    Sorvi27::StepFunctionFlags read = kino_.StepFlags();
    kino_.setStepFlags(before_);
    done_ = true;
    return read;
}

} // namespace QelmStp
