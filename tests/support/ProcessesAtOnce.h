#pragma once
// Several processes of the suite using one file at the same moment (both
// programs and the dialog library change one settings store, report into one
// error log), played by forks of the test process.

#include <QByteArray>
#include <QString>

#include <functional>
#include <sys/types.h>

namespace testsupport {

// Runs work(0), work(1), ... work(count - 1), each in a child process of its
// own; the children are released together once all are started, so that their
// work overlaps. Answers true when every child's work returned (a throw, a
// crash or a child still running after a minute answers false).
bool runInProcessesAtOnce(int count, const std::function<void(int child)>& work);

// Another process that holds the lock of the file at path (platform::FileLock)
// from its start until it is killed, as a program of the suite that got stuck
// in the middle of a change would.
class LockHeldElsewhere {
public:
    explicit LockHeldElsewhere(const QString& path);
    ~LockHeldElsewhere(); // kills it
    LockHeldElsewhere(const LockHeldElsewhere&) = delete;
    LockHeldElsewhere& operator=(const LockHeldElsewhere&) = delete;

    // Whether the process got the lock (and so holds it until killed).
    bool held() const { return held_; }
    // Ends the process at once (SIGKILL), as a crash would.
    void kill();

private:
    pid_t pid_ = -1;
    bool held_ = false;
};

// Another process that waits for the lock of the file at path
// (platform::FileLock, patient for a minute) while another process keeps it,
// as a program of the suite waiting behind a stuck one does: it holds the turn
// of the file's folder meanwhile (FileLock.h), so that whoever comes later
// waits for that turn first.
class LockAwaitedElsewhere {
public:
    explicit LockAwaitedElsewhere(const QString& path);
    ~LockAwaitedElsewhere(); // kills it
    LockAwaitedElsewhere(const LockAwaitedElsewhere&) = delete;
    LockAwaitedElsewhere& operator=(const LockAwaitedElsewhere&) = delete;

    // Whether the process was seen waiting, holding the folder's turn.
    bool waiting() const { return waiting_; }

private:
    pid_t pid_ = -1;
    bool waiting_ = false;
};

// Another process in the middle of a change of the file at path, stopped
// (SIGSTOP) as a program stopped from its terminal is: it took the lock
// (platform::FileLock) and read the file, then stopped. resume() continues it:
// it puts back what it read with `added` after it, gives the lock back and
// ends. A change made by anyone else while it was stopped, without waiting for
// its lock, is lost.
class StoppedHolder {
public:
    StoppedHolder(const QString& path, const QByteArray& added);
    ~StoppedHolder(); // kills it when it still runs
    StoppedHolder(const StoppedHolder&) = delete;
    StoppedHolder& operator=(const StoppedHolder&) = delete;

    // Whether the process holds the lock and is stopped.
    bool stopped() const { return stopped_; }
    // Continues it; answers whether it made its change and ended.
    bool resume();

private:
    pid_t pid_ = -1;
    bool stopped_ = false;
};

} // namespace testsupport
