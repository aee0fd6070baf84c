#include "FileRefusal.h"

#include "FileOps.h"
#include "WorkingCopiesOf.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>

namespace platform {

FileRefusal::FileRefusal(int32_t number, const QString& description, const QString& path, const QString& reason,
                         int cause)
    : RuntimeError(number, description), path_(path), problem_(reason), cause_(cause),
      workingCopiesOf_(WorkingCopiesOf::currentFile())
{}

QString FileRefusal::reason() const
{
    return outcome_.isEmpty() ? problem_ : problem_ + QLatin1Char(' ') + outcome_ + QLatin1Char('.');
}

QString FileRefusal::reasonWithOutcome() const
{
    return outcome_.isEmpty() ? problem_ + QLatin1Char(' ') + noFileChanged() + QLatin1Char('.') : reason();
}

FileRefusal FileRefusal::withOutcome(const QString& outcome) const
{
    FileRefusal told(number(), description() + QStringLiteral(". ") + outcome, path_, problem_, cause_);
    told.outcome_ = outcome;
    told.workingCopiesOf_ = workingCopiesOf_;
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

QString whyFolderRefuses(int errnoValue)
{
    switch (errnoValue) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return QStringLiteral("Its disk is full.");
    case EROFS: return QStringLiteral("Its disk can only be read.");
    case EACCES:
    case EPERM: return QStringLiteral("You have no permission to write there.");
    case ENOENT:
    case ENOTDIR: return QStringLiteral("It does not exist.");
    default: return {};
    }
}

void throwErrno(int errnoValue, const QString& path, FileAccess access)
{
    const int32_t number = fileops::errorNumberFor(errnoValue, path);
    throwFileError(number, RuntimeError::standardText(number), path, reasonOfErrno(errnoValue, path, access),
                   errnoValue);
}

FileRefusal noRoomFor(const QString& path)
{
    return FileRefusal(
        errDiskFull,
        QStringLiteral("%1: %2").arg(RuntimeError::standardText(errDiskFull), QDir::toNativeSeparators(path)), path,
        reasonOfErrno(ENOSPC, path, FileAccess::Write), ENOSPC);
}

void throwFileError(int32_t number, const QString& description, const QString& path, const QString& reason, int cause)
{
    if (reason.isEmpty())
        throw RuntimeError(number, description);
    throw FileRefusal(number, description, path, reason, cause);
}

} // namespace platform
