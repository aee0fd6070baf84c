#include "ProgramEnd.h"

#include <atomic>

namespace platform {

namespace {

// Set from the event loop; read by whatever thread writes a file.
std::atomic<bool> ended{false};

} // namespace

void beginEnd() { ended = true; }

bool endHasBegun() { return ended; }

void forgetEndForTesting() { ended = false; }

} // namespace platform
