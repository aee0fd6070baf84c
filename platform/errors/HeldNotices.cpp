#include "HeldNotices.h"

namespace platform {

namespace {

// The innermost HeldNotices alive on this thread.
thread_local HeldNotices* current = nullptr;

} // namespace

HeldNotices::HeldNotices() : outer_(current) { current = this; }

HeldNotices::~HeldNotices()
{
    // Held no longer: what is told from here on (and these) goes out.
    current = outer_;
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
