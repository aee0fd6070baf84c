#pragma once
// The program's end by a signal (a logout's or shutdown's SIGTERM, SIGHUP,
// SIGINT: platform/EndSignals.h) runs where the signal is taken, from an event
// loop, and the process exits there: nothing the signal interrupted runs
// again. No dialog returns to its caller, no widget of Qt's own goes on with
// what it was about (a file dialog's Delete after its question, a rename
// editor committing as its dialog closes), no window closes and no destructor
// runs, since any of them could still write a user's file.
//
// A replacement of files under way is the one thing the end waits for: it
// completes first, so that the files end wholly old or wholly new. Nothing
// lets events in while files are replaced, so the end can only meet one on
// the call stack below an event loop that something inside the replacement
// ran; it then comes once the last replacement is done.

#include <functional>

namespace platform {

// Runs `end`, which never returns, at once; or, while a replacement is under
// way, keeps it for the moment the last one is done. Only the first end is
// kept.
void endOnceNoReplacementIsUnderWay(std::function<void()> end);

// Held by a replacement of files for as long as it lives (FileReplacement).
class ReplacementUnderWay {
public:
    ReplacementUnderWay();
    // The last one to go runs the end that came meanwhile.
    ~ReplacementUnderWay();
    ReplacementUnderWay(const ReplacementUnderWay&) = delete;
    ReplacementUnderWay& operator=(const ReplacementUnderWay&) = delete;
};

} // namespace platform
