#include "FileLock.h"

#include "FileOps.h"
#include "FileRefusal.h"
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

// Changes of other processes mostly end within milliseconds, so the lock is
// tried again after a millisecond first, then a little longer each time, but
// never much later than it is given back: waiters take turns, and each turn
// would cost the pause.
constexpr unsigned long kFirstPauseMs = 1;
constexpr unsigned long kLongestPauseMs = 2;

QString description(int32_t number, const QString& path, const QString& why)
{
    return RuntimeError::standardText(number) + QStringLiteral(": ")
        + QStringLiteral("%1 %2").arg(QDir::toNativeSeparators(path), why);
}

// The refusal of a path whose open failed with `error`.
[[noreturn]] void refuseOpen(int error, const QString& path)
{
    if (error == ELOOP || error == EISDIR)
        throw FileRefusal(errPathFileAccess,
                          description(errPathFileAccess, path, QStringLiteral("is not a regular file")), path,
                          QStringLiteral("It is not a file."));
    const int32_t number = fileops::errorNumberFor(error, path);
    throwFileError(number, description(number, path, QStringLiteral("can't be opened to be locked")), path,
                   reasonOfErrno(error, path, FileAccess::Write), error);
}

// The file opened to be locked, made empty when it is missing. A file this
// process may only read (another user's in a shared folder, one on a
// read-only disk) is locked all the same: the kernel's lock asks for no more
// than an open file. Never follows a link (the path's links are resolved) and
// never blocks (a pipe put in the file's place is refused, not waited on).
int openToLock(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    constexpr int kFlags = O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW;
    int fd = ::open(native.constData(), O_RDWR | O_CREAT | kFlags, fileops::newFileMode());
    if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS)) {
        const int refused = errno;
        fd = ::open(native.constData(), O_RDONLY | kFlags);
        if (fd < 0)
            errno = errno == ENOENT ? refused : errno; // missing, and can't be made: the making's refusal
    }
    if (fd < 0)
        refuseOpen(errno, path);
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        refuseOpen(EISDIR, path);
    }
    return fd;
}

// The file's folder, whose lock is the turn of the process that waits for the
// file. A folder this user may pass but not read gives no turns (its opening
// takes no lock), and the file's lock is then raced for.
int openTurn(const QString& path)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 && errno == EACCES)
        fd = ::open(folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        refuseOpen(errno, path);
    return fd;
}

// Whether the lock at fd still stands for the path: a holder that replaced
// the file (or renamed it away) while this process waited leaves the lock of
// something that no longer counts.
bool stillStandsFor(int fd, const QString& path)
{
    struct stat open {};
    struct stat named {};
    return ::stat(QFile::encodeName(path).constData(), &named) == 0 && ::fstat(fd, &open) == 0
        && open.st_dev == named.st_dev && open.st_ino == named.st_ino;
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

// Tries the lock until it is had or the deadline passes.
Taken waitFor(int fd, const QDeadlineTimer& deadline, unsigned long& pause)
{
    Taken taken = tryLock(fd);
    while (taken == Taken::Busy && !deadline.hasExpired()) {
        QThread::msleep(pause);
        pause = std::min(pause * 2, kLongestPauseMs);
        taken = tryLock(fd);
    }
    return taken;
}

// Closes the descriptor when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() { ::close(fd_); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

} // namespace

FileLock::FileLock(const QString& path, QDeadlineTimer deadline)
{
    const QString target = fileops::resolveLinks(path);
    unsigned long pause = kFirstPauseMs;
    // The turn is given back when the constructor ends, had or not: with the file's
    // lock, or with none when the holder kept it past the patience. A folder that
    // keeps no locks gives no turns, and the file's lock is then raced for.
    const Descriptor turn(openTurn(target));
    if (waitFor(turn.get(), deadline, pause) == Taken::Busy)
        return;
    for (;;) {
        const int fd = openToLock(target);
        const Taken taken = waitFor(fd, deadline, pause);
        // A file system that keeps no locks (some network file systems) has
        // none to take: the change goes on as it would without locks at all.
        if (taken == Taken::Unsupported || (taken == Taken::Held && stillStandsFor(fd, target))) {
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
