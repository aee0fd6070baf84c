#pragma once
// A file that several processes change by reading it, changing it and
// replacing it whole (the settings store, the error log) is changed only while
// the process holds its lock. Without it, two processes that read the same
// content each put back only their own change, and one change is lost.
//
// The lock is the kernel's (flock) on the file itself: it ends with the
// process that holds it, however that ends (a crash, a kill), and no file is
// made beside the target that could outlive its process and hold anyone out.
// Holders keep it for a few milliseconds and never across anything that
// waits for the user.
//
// The file is replaced by renaming a new one over it, which a lock does not
// follow: a process that waited on the old file finds, once it holds that
// one, that the name now stands for another file, and locks that one. While
// the file is missing its folder is locked instead, and a process that waited
// on the folder finds the file made and locks the file. So the rename (or
// removal) that changes what the name stands for must be the holder's last
// act under the lock.

#include <QString>
#include <chrono>

namespace platform {

class FileLock {
public:
    // How long a change waits for another process's change: holders keep the
    // lock for milliseconds, so a wait this long means the holder is stuck.
    static constexpr std::chrono::milliseconds kPatience{1000};

    // Takes the lock of the file at path (a link of this user's: of the file
    // it leads to), waiting up to `patience` while another process holds it;
    // held() tells whether it was had. Throws RuntimeError when the file can't
    // be opened to be locked: it is no regular file, a link another user made,
    // its folder is missing, or it (or, while it is missing, its folder) may
    // not be opened at all.
    explicit FileLock(const QString& path, std::chrono::milliseconds patience = kPatience);
    ~FileLock(); // gives the lock back
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // False when another process kept the lock past the patience. On a file
    // system that keeps no locks the change goes on unguarded, and this is true.
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

} // namespace platform
