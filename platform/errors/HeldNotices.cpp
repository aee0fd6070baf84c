#include "HeldNotices.h"

#include "platform/EndSignals.h"
#include "platform/ui/Ui.h"

namespace platform {

namespace {

// The innermost HeldNotices alive on this thread.
thread_local HeldNotices* current = nullptr;

// Once a signal has asked the program to end, what is told goes to nobody:
// the end by the signal would put the quiet service in place anyway, and a
// box shown now would stand until its loop took the signal.
void unshownOnceAnEndSignalCame() noexcept
{
    try {
        if (EndSignals::received())
            installUi(nullptr);
    } catch (...) {
        // Not even the quiet service could be made (out of memory): the boxes
        // show, and the first one's loop takes the signal.
    }
}

} // namespace

HeldNotices::HeldNotices() : outer_(current) { current = this; }

HeldNotices::~HeldNotices()
{
    // Held no longer: what is told from here on (and these) goes out, to
    // nobody once a signal has come.
    current = outer_;
    if (!outer_)
        unshownOnceAnEndSignalCame();
    for (const Telling& telling : std::as_const(tellings_)) {
        try {
            telling();
        } catch (...) {
            // A box that can't be shown must not end the program.
        }
    }
}

bool HeldNotices::hold(Telling telling)
{
    if (!current)
        return false;
    try {
        current->tellings_.append(std::move(telling));
    } catch (...) {
        return false; // not even kept: told now
    }
    return true;
}

} // namespace platform
