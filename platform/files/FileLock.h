#pragma once
// A file that several processes change by reading it, changing it and
// replacing it whole (the settings store, the error log) is changed only while
// the process holds its lock. Without it, two processes that read the same
// content each put back only their own change, and one change is lost.
//
// The lock is the kernel's (flock) on the file itself: it ends with the
// process that holds it, however that ends (a crash, a kill), and no file is
// made beside the target that could outlive its process and hold anyone out.
// Holders keep it for one change and never across anything that waits for
// the user. A missing file is made (empty, which reads as no content at all)
// so that there is a file to lock.
//
// The file is replaced by renaming a new one over it, which a lock does not
// follow: a process that waited on the old file finds, once it holds that
// one, that the name now stands for another file, and locks that one. So the
// rename (or removal) that changes what the name stands for must be the
// holder's last act under the lock.
//
// Waiters take turns: a process first takes the lock of the file's folder
// (its turn), then the file's, and gives the turn back once it holds the
// file. A holder that comes back for its next change must wait for the turn
// of the process already waiting for the file, so a process that changes the
// file again and again, or slowly, never keeps out one that waits, whose
// place in the queue is not lost when the file is replaced under it.

#include <QDeadlineTimer>
#include <QString>
#include <chrono>

namespace platform {

class FileLock {
public:
    // How long a change waits for the lock while another process keeps it.
    // A holder keeps it for one change; a wait this long means the holder is
    // stuck (stopped, or its disk hangs), and the caller keeps its change for
    // later rather than keep the user waiting.
    static constexpr std::chrono::milliseconds kPatience{1000};
    // How long the program's end waits in all to write what it kept for
    // later, however many files wait: the last chance of those changes, worth
    // a longer wait, but no longer than a logout may be held up. A holder that
    // works gives the lock up within it, however slow its disk: this process
    // is next in turn, after the one change the holder is making.
    static constexpr std::chrono::milliseconds kPatienceAtEnd{10000};

    // Takes the lock of the file at path (a link of this user's: of the file
    // it leads to), waiting until `deadline` at most while another process
    // holds it; held() tells whether it was had. A patience given for the
    // deadline starts now; several locks may share one deadline (the
    // program's end), and one passed already gives one try. Throws a
    // FileRefusal when the file can't be opened to be locked: it is no
    // regular file, a link another user made, its folder is missing or may
    // not be opened, or the file is missing and can't be made there. A file
    // that may only be read (another user's, or on a read-only disk) is
    // locked all the same.
    explicit FileLock(const QString& path, QDeadlineTimer deadline = QDeadlineTimer(kPatience));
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
