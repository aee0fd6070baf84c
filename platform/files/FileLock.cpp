#include "FileLock.h"

#include "platform/RuntimeError.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QThread>

#include <algorithm>

namespace platform {

namespace {

// How long a change waits for another process's change before it fails: far
// longer than any holder keeps the lock.
constexpr int kPatienceMs = 10000;

// QLockFile's own wait starts at a tenth of a second and doubles; changes of
// other processes end within milliseconds, so the lock is tried again after
// a millisecond first, then a little longer each time.
constexpr unsigned long kFirstPauseMs = 1;
constexpr unsigned long kLongestPauseMs = 10;

[[noreturn]] void refuse(int32_t number, const QString& lockPath, const QString& why)
{
    throw RuntimeError(number,
                       RuntimeError::standardText(number) + QStringLiteral(": ")
                           + QStringLiteral("the lock file %1 %2").arg(QDir::toNativeSeparators(lockPath), why));
}

} // namespace

QString FileLock::lockPathFor(const QString& path) { return path + QStringLiteral(".lock"); }

FileLock::FileLock(const QString& path) : lock_(lockPathFor(path))
{
    const QDeadlineTimer deadline(kPatienceMs);
    for (unsigned long pause = kFirstPauseMs;; pause = std::min(pause * 2, kLongestPauseMs)) {
        // A lock left by a dead process is taken over within this try.
        if (lock_.tryLock(0))
            return;
        switch (lock_.error()) {
        case QLockFile::LockFailedError: break; // held by a live process: wait
        case QLockFile::PermissionError:
            refuse(errPermissionDenied, lockPathFor(path), QStringLiteral("may not be made"));
        case QLockFile::NoError:
        case QLockFile::UnknownError: refuse(errPathFileAccess, lockPathFor(path), QStringLiteral("could not be made"));
        }
        if (deadline.hasExpired())
            refuse(errPermissionDenied, lockPathFor(path), QStringLiteral("is held by another process"));
        QThread::msleep(pause);
    }
}

} // namespace platform
