#include "ProgramStart.h"

namespace platform {

namespace {

// The innermost alive on this thread; each holds the one around it.
thread_local ProgramStart* innermost = nullptr;

} // namespace

ProgramStart::ProgramStart() : outer_(innermost) { innermost = this; }

ProgramStart::~ProgramStart() { innermost = outer_; }

bool ProgramStart::underWay() { return innermost != nullptr; }

bool ProgramStart::refusedByTemporaryFolder() { return innermost && innermost->temporaryFolderRefused_; }

void ProgramStart::noteTemporaryFolderRefused()
{
    if (innermost)
        innermost->temporaryFolderRefused_ = true;
}

} // namespace platform
