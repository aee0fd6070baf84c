#include "FileRefusal.h"

#include "FileOps.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>

namespace platform {

FileRefusal::FileRefusal(int32_t number, const QString& description, const QString& path, const QString& reason)
    : RuntimeError(number, description), path_(path), reason_(reason)
{}

FileRefusal FileRefusal::withOutcome(const QString& outcome) const
{
    FileRefusal told(number(), description() + QStringLiteral(". ") + outcome, path_,
                     reason_ + QLatin1Char(' ') + outcome + QLatin1Char('.'));
    told.outcome_ = outcome;
    return told;
}

QString noFileChanged() { return QStringLiteral("No file was changed"); }

QString kindOfNonFile(uint32_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("a folder");
    if (S_ISFIFO(mode))
        return QStringLiteral("a pipe");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("a device");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket");
    return {};
}

QString reasonOfErrno(int errnoValue, const QString& path, FileAccess access)
{
    const bool writing = access == FileAccess::Write;
    switch (errnoValue) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return QStringLiteral("There is not enough room for it on its disk. Make room there, then try again.");
    case EACCES:
    case EPERM:
    case ETXTBSY:
        return writing ? QStringLiteral("You have no permission to change it or its folder. Use a folder where you "
                                        "may write, or ask for that permission.")
                       : QStringLiteral("You have no permission to read it.");
    case EROFS: return QStringLiteral("Its disk can only be read. Use another disk.");
    case ENOENT:
    case ENOTDIR:
        return !writing && QFileInfo(QFileInfo(path).absolutePath()).isDir()
            ? QStringLiteral("The file does not exist.")
            : QStringLiteral("Its folder does not exist.");
    case ELOOP: return QStringLiteral("It is a link that never reaches a file.");
    case ENAMETOOLONG: return QStringLiteral("Its name is longer than its disk allows. Choose a shorter name.");
    case EIO: return QStringLiteral("Its disk failed to read or write it. Check the disk, then try again.");
    default: return {};
    }
}

void throwErrno(int errnoValue, const QString& path, FileAccess access)
{
    const int32_t number = fileops::errorNumberFor(errnoValue, path);
    throwFileError(number, RuntimeError::standardText(number), path, reasonOfErrno(errnoValue, path, access));
}

FileRefusal noRoomFor(const QString& path)
{
    return FileRefusal(
        errDiskFull,
        QStringLiteral("%1: %2").arg(RuntimeError::standardText(errDiskFull), QDir::toNativeSeparators(path)), path,
        reasonOfErrno(ENOSPC, path, FileAccess::Write));
}

void throwFileError(int32_t number, const QString& description, const QString& path, const QString& reason)
{
    if (reason.isEmpty())
        throw RuntimeError(number, description);
    throw FileRefusal(number, description, path, reason);
}

} // namespace platform
