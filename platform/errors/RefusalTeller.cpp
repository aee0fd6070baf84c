#include "RefusalTeller.h"

#include "PlainRefusal.h"

#include "platform/files/FileRefusal.h"
#include "platform/files/ProgramStart.h"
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
            // A refusal that ends the start is told in the one box of its
            // cause, whichever step of the start met it.
            if (teller && !ProgramStart::refusedByTemporaryFolder())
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
