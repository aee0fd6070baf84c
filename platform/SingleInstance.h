#pragma once
// One running copy per program and user: a lock file named after the program
// in the user's runtime folder (or, without a private one, in a folder of the
// user's own), held for the life of this object. A lock left
// by a copy that crashed is taken over, since its process no longer runs.

#include <QString>
#include <memory>

class QLockFile;

namespace platform {

class SingleInstance {
public:
    explicit SingleInstance(const QString& programName);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // False when another copy of the program holds the lock.
    bool isFirst() const { return first_; }

    // Gives back now (their files removed) the locks that objects of this
    // class hold at this moment, for an end that does not wait for them to
    // go. One that is gone gave its lock back itself and is not touched: each
    // is known here only from when it took its lock until it goes. Main thread
    // only.
    static void releaseHeldLocks();

    // Where the locks are: the runtime folder when it is the user's own with
    // mode 0700, else the suite's folder in the user's cache location.
    static QString lockFolder();

private:
    std::unique_ptr<QLockFile> lock_;
    bool first_ = false;
};

} // namespace platform
