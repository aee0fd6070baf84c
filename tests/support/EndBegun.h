#pragma once
// The program's end by a signal begun (platform/ProgramEnd.h) for as long as
// it lives: a test of what the end still writes and what it refuses.

#include "platform/ProgramEnd.h"

namespace testsupport {

class EndBegun {
public:
    EndBegun() { platform::beginEnd(); }
    ~EndBegun() { platform::forgetEndForTesting(); }
    EndBegun(const EndBegun&) = delete;
    EndBegun& operator=(const EndBegun&) = delete;
};

} // namespace testsupport
