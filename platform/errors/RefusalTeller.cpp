#include "RefusalTeller.h"

#include "PlainRefusal.h"
#include "RuntimeError.h"

#include "platform/files/FileRefusal.h"
#include "platform/files/WorkingCopiesOf.h"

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
    } catch (const FileRefusal& thrown) {
        RefusalTeller* teller = innermost;
        try {
            // Told as the user knows it: never naming a working copy.
            const FileRefusal refusal = toldToUser(thrown);
            if (teller)
                teller->tell_(refusal);
            else
                tellPlainly(refusal);
        } catch (...) {
            return false; // not told: the caller reports it as any error
        }
        markTold(teller);
        return true;
    } catch (const RuntimeError& thrown) {
        // The end's refusal is a Cancel: nobody is there to tell, and the
        // operation adds no message of its own either.
        if (thrown.number() != errEndHasBegun)
            return false;
        markTold(innermost);
        return true;
    } catch (...) {
        return false;
    }
}

void RefusalTeller::markTold(RefusalTeller* innermostAlive) noexcept
{
    for (RefusalTeller* alive = innermostAlive; alive; alive = alive->outer_)
        alive->told_ = true;
}

} // namespace platform
