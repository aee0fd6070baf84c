#pragma once
// The signals that ask a program to end: SIGTERM (a logout, a shutdown,
// `kill`), SIGHUP (the terminal or session it ran in went away) and SIGINT
// (Ctrl+C in its terminal). Left alone they end the process at once, and what
// it kept in memory to write later is lost without a word.
//
// While an EndSignals lives they are caught instead. The handler only notes
// the signal and writes a byte to a pipe of this object's (all a handler may
// safely do, whatever the program was doing when it came); the next event
// loop to run, the main one or a modal dialog's, reads it and calls `onEnd`
// there, once, however many signals follow. A signal the process was started
// ignoring (nohup, a background job) stays ignored.

#include <functional>
#include <memory>

class QSocketNotifier;

namespace platform {

class EndSignals {
public:
    // `onEnd` gets the number of the first signal. Made once the Qt
    // application exists; one EndSignals at a time.
    explicit EndSignals(std::function<void(int signal)> onEnd);
    // The signals end the process at once again, as before.
    ~EndSignals();
    EndSignals(const EndSignals&) = delete;
    EndSignals& operator=(const EndSignals&) = delete;

    // Whether one of the signals came, told at once, before any event loop
    // has run onEnd.
    bool received() const;

private:
    void readSignals();

    int pipe_[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> notifier_;
    std::function<void(int signal)> onEnd_;
    bool ended_ = false;
};

} // namespace platform
