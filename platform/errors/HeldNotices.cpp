#include "HeldNotices.h"

#include "PlainRefusal.h"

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
    for (const QString& notice : std::as_const(notices_)) {
        try {
            tellPlainNotice(notice);
        } catch (...) {
            // A box that can't be shown must not end the program.
        }
    }
}

bool HeldNotices::hold(const QString& notice)
{
    if (!current)
        return false;
    current->notices_.append(notice);
    return true;
}

} // namespace platform
