#pragma once
// A file that several processes change by reading it, changing it and
// replacing it whole (the settings store, the error log) is changed only while
// the process holds its lock: the file "<path>.lock" beside it, the same lock
// QSettings takes for its own files. Without it, two processes that read the
// same content each put back only their own change, and one change is lost.
//
// The lock is a QLockFile: its file names the owning process, so a lock left
// by a process that died (a crash, a kill) is taken over at once. Holders keep
// it for a few milliseconds and never across anything that waits for the user.

#include <QLockFile>
#include <QString>

namespace platform {

class FileLock {
public:
    // Takes the lock of the file at path, waiting while another process holds
    // it. Throws RuntimeError when it can't be had: 70 when another process
    // keeps it longer than a change takes or the folder refuses the lock
    // file, 75 when the lock file can't be made otherwise (its folder missing).
    explicit FileLock(const QString& path);
    ~FileLock() = default; // removes the lock file
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // The lock file of the file at path.
    static QString lockPathFor(const QString& path);

private:
    QLockFile lock_;
};

} // namespace platform
