#pragma once
// The end of the desktop session and an end by a signal. A program with
// unsaved work asks its user first at a session's end, as closing its main
// window does, and a refusal keeps the session (and the program with all its
// windows) going. An end by a signal (SIGTERM at a logout or shutdown, SIGHUP,
// SIGINT) asks nothing: nobody is there to answer.

#include <functional>

class QGuiApplication;
class QObject;

namespace QelmCommon {

// `mayEnd` asks the user about unsaved work and answers whether the program may
// end; it tears nothing down. Connected for as long as `window` lives.
void AskBeforeSessionEnds(QGuiApplication& app, QObject& window, std::function<bool()> mayEnd);

// Writes what the program kept in memory for later, however it ends: the
// settings changes and error reports that a stuck program kept from their
// files, and the reports whose boxes are still open. The end waits for other
// programs' locks FileLock::kPatienceAtEnd in all, shared with an end by a
// signal that comes meanwhile. Each store and log is tried whatever became of
// the others, and nothing it meets ends the program: a fault of the program is
// reported (platform::guarded). The user is told of what could not be written,
// and of the faults, once everything is written; nothing is shown once a
// signal has asked the program to end (platform/errors/HeldNotices.h).
void WriteWhatWasKept() noexcept;

// The end by a signal, where the signal is taken (platform/ProgramEnd.h): the
// unsaved work is dropped as it stands, nothing is shown (nobody is there to
// answer, and a box's loop would let the interrupted widgets go on), what was
// kept is written, the working folder and the one-running-copy lock (when a
// SingleInstance still holds it) are removed, and the process exits with 0
// from here. It leans on nothing of the run it ends, and so may come at any
// moment: before the Qt application exists, or once the window and the lock
// are gone. Never returns.
[[noreturn]] void EndWhereTheSignalIsTaken();

} // namespace QelmCommon
