#pragma once
// Whether the program's end by a signal has begun (a logout's SIGTERM, SIGHUP,
// SIGINT: common/SessionEnd.h). From then on nobody is there to answer: a
// dialog the end interrupts answers as cancelled (platform::QtUi), and no
// user's file is written any more (platform::refuseWritingOnceEnding,
// files/AtomicFile.h), so that the operation behind the dialog ends as a
// Cancel whatever the dialog held. What the program kept for later (its
// settings, its error reports) is still written.

namespace platform {

// Marks the end as begun, for the rest of the process.
void beginEnd();
bool endHasBegun();

// Tests start each case before the end.
void forgetEndForTesting();

} // namespace platform
