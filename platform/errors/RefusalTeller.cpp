#include "RefusalTeller.h"

#include "PlainRefusal.h"

#include "platform/files/FileRefusal.h"

namespace platform {

namespace {

// The innermost teller alive on this thread; each holds the one around it.
thread_local RefusalTeller* innermost = nullptr;

} // namespace

RefusalTeller::RefusalTeller(Tell tell) : tell_(std::move(tell)), outer_(innermost) { innermost = this; }

RefusalTeller::~RefusalTeller() { innermost = outer_; }

bool RefusalTeller::tellCurrent() noexcept
{
    try {
        throw;
    } catch (const FileRefusal& refusal) {
        RefusalTeller* teller = innermost;
        try {
            if (teller)
                teller->tell_(refusal);
            else
                tellPlainly(refusal);
        } catch (...) {
            return false; // not told: the caller reports it as any error
        }
        for (RefusalTeller* alive = teller; alive; alive = alive->outer_)
            alive->told_ = true;
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace platform
