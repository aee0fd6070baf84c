#pragma once
// The signals that ask a program to end: SIGTERM (a logout, a shutdown,
// `kill`), SIGHUP (the terminal or session it ran in went away) and SIGINT
// (Ctrl+C in its terminal). Left alone they end the process at once, and what
// it kept in memory to write later is lost without a word.
//
// A program catches them from its first instruction: the executable's
// .preinit_array calls catchFromNow (common/ProgramMain.h), before the
// constructors of any library. That is once the system has loaded Qt and the
// program's libraries, about 0.1-0.2 s after the start on a quiet machine and
// up to about 1 s under heavy load; a signal before that ends the process by
// its default action (exit status 128 + signal), before the program has made
// anything that could be left behind. Until the program's EndSignals exists the
// handler only notes the first signal, and the start asks whether one came
// (received) at its first chances: before the Qt application is made, once it
// is, and before the window shows.
//
// While an EndSignals lives the handler also writes a byte to a pipe of this
// object's (all a handler may safely do, whatever the program was doing when
// it came); the next event loop to run, the main one or a modal dialog's,
// reads it and calls `onEnd` there, once, however many signals follow. A
// signal noted before it was made reaches that loop too. A signal the process
// was started ignoring (nohup, a background job) stays ignored all the while.
//
// Once it is gone the signals end the process at once again, as they did when
// it started; a program's own EndSignals instead leaves them ignored
// (Afterwards::Ignored) until the process exits. It lives until the program's
// run is done: after a Close, through the writing of what was kept and the
// removal of the working folder and the lock. A signal then does not kill the
// process half way, with what was kept unwritten and working copies left in
// the temporary folder: when that writing shows a box (a store another
// program holds), the box's loop takes it and the end does the rest without
// waiting for an answer; else the run goes on to its own end unchanged. Past
// that, with nothing left for the end to do, a signal changes nothing.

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

    // Catches the signals from now on, noting the first, until an EndSignals
    // takes them over; for the first instruction of a program, which may
    // run before any constructor of this library. A second call changes
    // nothing.
    static void catchFromNow();

    // `onEnd` gets the number of the first signal, one noted since
    // catchFromNow too. Made once the Qt application exists; one EndSignals
    // at a time.
    explicit EndSignals(std::function<void(int signal)> onEnd, Afterwards afterwards = Afterwards::FormerWays);
    // The signals it caught take up what `afterwards` says, and none is noted
    // any more.
    ~EndSignals();
    EndSignals(const EndSignals&) = delete;
    EndSignals& operator=(const EndSignals&) = delete;

    // Whether one of the signals came since they were caught, told at once,
    // before any event loop has run onEnd.
    static bool received();

private:
    void readSignals();

    int pipe_[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> notifier_;
    std::function<void(int signal)> onEnd_;
    Afterwards afterwards_;
    bool ended_ = false;
};

} // namespace platform
