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
//
// Once it is gone the signals end the process at once again, as before; a
// program's own EndSignals instead leaves them ignored (Afterwards::Ignored),
// so that one coming while the program takes down the rest of its run (its
// working folder, the Qt application, the exit) cannot cut that short.

#include <functional>
#include <memory>

class QSocketNotifier;

namespace platform {

class EndSignals {
public:
    // What the signals it caught do once it is gone.
    enum class Afterwards {
        FormerWays, // what they did before it: the default ends the process
        Ignored,    // nothing, until the process exits
    };

    // `onEnd` gets the number of the first signal. Made once the Qt
    // application exists; one EndSignals at a time.
    explicit EndSignals(std::function<void(int signal)> onEnd, Afterwards afterwards = Afterwards::FormerWays);
    // The signals it caught take up what `afterwards` says.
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
    Afterwards afterwards_;
    bool ended_ = false;
};

} // namespace platform
