#include "FileLock.h"

#include "FileOps.h"
#include "platform/errors/RuntimeError.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Changes of other processes end within milliseconds, so the lock is tried
// again after a millisecond first, then a little longer each time.
constexpr unsigned long kFirstPauseMs = 1;
constexpr unsigned long kLongestPauseMs = 10;

[[noreturn]] void refuse(int32_t number, const QString& path, const QString& why)
{
    throw RuntimeError(number,
                       RuntimeError::standardText(number) + QStringLiteral(": ")
                           + QStringLiteral("%1 %2").arg(QDir::toNativeSeparators(path), why));
}

// The file opened to be locked; its folder while the file is missing, which
// every process that would make the file locks alike. A file this process may
// only read (another user's in a shared folder) is locked all the same: the
// kernel's lock asks for no more than an open file. Never follows a link (the
// path's links are resolved) and never blocks (a pipe put in the file's place
// is refused, not waited on).
int openToLock(const QString& path, bool& onFolder)
{
    const QByteArray native = QFile::encodeName(path);
    constexpr int kFlags = O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW;
    int fd = ::open(native.constData(), O_RDWR | kFlags);
    if (fd < 0 && (errno == EACCES || errno == EPERM)) {
        const int refused = errno;
        fd = ::open(native.constData(), O_RDONLY | kFlags);
        if (fd < 0)
            errno = refused;
    }
    onFolder = fd < 0 && errno == ENOENT;
    if (onFolder)
        fd = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        if (error == ELOOP || error == EISDIR)
            refuse(errPathFileAccess, path, QStringLiteral("is not a regular file"));
        refuse(fileops::errorNumberFor(error, path), path, QStringLiteral("can't be opened to be locked"));
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !(onFolder ? S_ISDIR(status.st_mode) : S_ISREG(status.st_mode))) {
        ::close(fd);
        refuse(errPathFileAccess, path, QStringLiteral("is not a regular file"));
    }
    return fd;
}

// Whether the lock at fd still stands for the path: a holder that replaced
// the file (or made it, while its folder was locked) while this process
// waited leaves the lock of something that no longer counts.
bool stillStandsFor(int fd, bool onFolder, const QString& path)
{
    struct stat open {};
    struct stat named {};
    const bool found = ::stat(QFile::encodeName(path).constData(), &named) == 0;
    if (onFolder)
        return !found && errno == ENOENT;
    return found && ::fstat(fd, &open) == 0 && open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

enum class Taken { Held, Busy, Unsupported };

// One try of the lock, again when a signal cut it short.
Taken tryLock(int fd)
{
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            return Taken::Held;
        if (errno == EINTR)
            continue;
        return errno == EWOULDBLOCK ? Taken::Busy : Taken::Unsupported;
    }
}

} // namespace

FileLock::FileLock(const QString& path, std::chrono::milliseconds patience)
{
    const QString target = fileops::resolveLinks(path);
    const QDeadlineTimer deadline(patience);
    unsigned long pause = kFirstPauseMs;
    for (;;) {
        bool onFolder = false;
        const int fd = openToLock(target, onFolder);
        Taken taken = tryLock(fd);
        while (taken == Taken::Busy && !deadline.hasExpired()) {
            QThread::msleep(pause);
            pause = std::min(pause * 2, kLongestPauseMs);
            taken = tryLock(fd);
        }
        // A file system that keeps no locks (some network file systems) has
        // none to take: the change goes on as it would without locks at all.
        if (taken == Taken::Unsupported || (taken == Taken::Held && stillStandsFor(fd, onFolder, target))) {
            fd_ = fd;
            return;
        }
        ::close(fd);
        if (taken == Taken::Busy)
            return; // held by another process past the patience
    }
}

FileLock::~FileLock()
{
    if (fd_ >= 0)
        ::close(fd_);
}

} // namespace platform
