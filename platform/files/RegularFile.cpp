#include "RegularFile.h"

#include "FileRefusal.h"
#include "ReplacementJournal.h"
#include "platform/errors/RuntimeError.h"
#include "platform/text/Counted.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

QString shown(const QString& path) { return QDir::toNativeSeparators(path); }

// What a path that is no regular file is, in the user's words.
QString whatItIs(mode_t mode)
{
    const QString kind = kindOfNonFile(mode);
    return kind.isEmpty() ? QStringLiteral("It is not a file.") : QStringLiteral("It is %1, not a file.").arg(kind);
}

// What keeps a path from being read, in the user's words, after a stat or
// open failed with `error`: only the kind of thing at the path is looked at,
// never its content. "" when the failure is no fault of the surroundings.
RefusalReason whyUnreadable(const QString& path, int error)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat link {};
    struct stat status {};
    if (::lstat(native.constData(), &link) == 0 && S_ISLNK(link.st_mode) && ::stat(native.constData(), &status) != 0)
        return errno == ELOOP ? QStringLiteral("It is a link that never reaches a file.")
                              : QStringLiteral("It is a link to a file that does not exist.");
    if (::stat(native.constData(), &status) == 0 && !S_ISREG(status.st_mode))
        return whatItIs(status.st_mode);
    return reasonOfErrno(error, path, FileAccess::Read);
}

[[noreturn]] void refuse(const QString& path, const QString& why, const RefusalReason& reason)
{
    throw FileRefusal(errPathFileAccess, RuntimeError::standardText(errPathFileAccess) + QStringLiteral(": ") + why,
                      path, reason);
}

// The runtime error for a failed stat or open.
[[noreturn]] void throwFor(int error, const QString& path)
{
    int32_t number = errPathFileAccess;
    switch (error) {
    case ELOOP: // a link that leads back to itself
        refuse(path, QStringLiteral("%1 is a link that never reaches a file").arg(shown(path)),
               whyUnreadable(path, error));
    case ENOENT: number = QFileInfo(path).absoluteDir().exists() ? errFileNotFound : errPathNotFound; break;
    case ENOTDIR: // a part of the folder path is a file
        number = errPathNotFound;
        break;
    case EACCES:
    case EPERM: number = errPermissionDenied; break;
    default: break;
    }
    throwFileError(number, RuntimeError::standardText(number), path, whyUnreadable(path, error), error);
}

// A read that failed part-way.
[[noreturn]] void throwReadFailed(const QString& path)
{
    throw FileRefusal(errDeviceIO, RuntimeError::standardText(errDeviceIO), path,
                      reasonOfErrno(EIO, path, FileAccess::Read));
}

// Refuses anything but a regular file of at most maxBytes.
void checkStatus(const struct stat& status, const QString& path, int64_t maxBytes)
{
    if (!S_ISREG(status.st_mode))
        refuse(path, QStringLiteral("%1 is not a regular file").arg(shown(path)), whatItIs(status.st_mode));
    if (status.st_size > maxBytes) {
        const QString size = counted(status.st_size, u"byte");
        const QString most = counted(maxBytes, u"byte");
        refuse(path, QStringLiteral("%1 is %2; a file of its kind holds at most %3").arg(shown(path), size, most),
               QStringLiteral("It is %1; a file of its kind holds at most %2.").arg(size, most));
    }
}

// Opens and checks the file; answers its size at that moment.
int64_t openChecked(QFile& file, const QString& path, int64_t maxBytes)
{
    // A save of this file's set that was cut off is completed first, so that
    // no reader sees a mixed set.
    recoverFor(path);
    const QByteArray native = QFile::encodeName(path);
    struct stat status {};
    // The type is checked before opening: opening a pipe would wait for a
    // writer, and opening a device may act on it.
    if (::stat(native.constData(), &status) != 0)
        throwFor(errno, path);
    checkStatus(status, path, maxBytes);
    // Should the path have been replaced by a pipe in the meantime, a
    // non-blocking open still returns at once, and what was opened is checked
    // again. The flag has no effect on reading a regular file.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        throwFor(errno, path);
    try {
        if (::fstat(fd, &status) != 0)
            throwReadFailed(path);
        checkStatus(status, path, maxBytes);
        file.setFileName(path);
        if (!file.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle))
            throw RuntimeError(errPathFileAccess);
    } catch (...) {
        ::close(fd);
        throw;
    }
    return status.st_size;
}

} // namespace

void openRegularFile(QFile& file, const QString& path, int64_t maxBytes) { openChecked(file, path, maxBytes); }

int64_t readableFileSize(const QString& path, int64_t maxBytes)
{
    QFile file;
    try {
        return openChecked(file, path, maxBytes);
    } catch (const RuntimeError& e) {
        if (e.description().contains(shown(path)))
            throw;
        const QString named = e.description() + QStringLiteral(": ") + shown(path);
        if (const auto* refusal = dynamic_cast<const FileRefusal*>(&e))
            throw refusal->describedAs(named);
        throw RuntimeError(e.number(), named);
    }
}

QByteArray readWholeFile(const QString& path, int64_t maxBytes)
{
    QFile file;
    // Only the bytes the file held when it was checked are read, however it grows.
    const int64_t size = openChecked(file, path, maxBytes);
    QByteArray bytes(static_cast<qsizetype>(size), Qt::Uninitialized);
    if (size > 0 && file.read(bytes.data(), size) != size)
        throwReadFailed(path);
    return bytes;
}

std::optional<QByteArray> readWholeFileIfAny(const QString& path, int64_t maxBytes)
{
    try {
        return readWholeFile(path, maxBytes);
    } catch (const RuntimeError& e) {
        if (e.number() == errFileNotFound || e.number() == errPathNotFound)
            return std::nullopt;
        throw;
    }
}

} // namespace platform
