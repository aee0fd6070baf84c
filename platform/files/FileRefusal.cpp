#include "FileRefusal.h"

#include "FileOps.h"
#include "Folders.h"
#include "WorkingCopiesOf.h"

#include <QDir>
#include <QFileInfo>

#include <array>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <utility>

namespace platform {

QString remedyWords(Remedy remedy, FileOwner owner)
{
    const bool chosen = owner == FileOwner::User;
    switch (remedy) {
    case Remedy::None: return {};
    case Remedy::MakeRoom:
        return chosen ? QStringLiteral("Make room there, then try again") : QStringLiteral("Free room on its disk");
    case Remedy::GetPermission:
        return chosen ? QStringLiteral("Use a folder where you may write, or ask for that permission")
                      : QStringLiteral("Make it and its folder writable for you, or ask for that permission");
    case Remedy::FolderPermission:
        return chosen ? QStringLiteral("Use a folder where you may write, or ask for that permission")
                      : QStringLiteral("Make the folder writable for you");
    case Remedy::WritableDisk:
        return chosen ? QStringLiteral("Use another disk") : QStringLiteral("Make its disk writable");
    // A user's file is placed where the user chose: the problem says all
    // there is to say of a folder gone since.
    case Remedy::MakeFolder: return chosen ? QString() : QStringLiteral("Make the folder");
    case Remedy::AllowChanges:
        return chosen ? QStringLiteral("Allow changes to it, or save under another name")
                      : QStringLiteral("Allow changes to it");
    case Remedy::RemoveLink:
        return chosen ? QStringLiteral("Remove the link, or save under another name")
                      : QStringLiteral("Remove the link");
    case Remedy::AnotherName: return chosen ? QStringLiteral("Save under another name") : QString();
    case Remedy::AnotherNameOrFolder:
        return chosen ? QStringLiteral("Save under another name, or in a folder of yours") : QString();
    case Remedy::ShorterName: return chosen ? QStringLiteral("Choose a shorter name") : QString();
    case Remedy::CheckDisk: return QStringLiteral("Check the disk, then try again");
    case Remedy::TryAgain: return QStringLiteral("Wait a moment, then try again");
    case Remedy::AnotherDisk:
        return chosen ? QStringLiteral("Use another name or another disk") : remedyWords(Remedy::CheckDisk, owner);
    case Remedy::MoveFileInTheWay:
        return chosen ? QStringLiteral("Move or rename that file, or choose another folder")
                      : QStringLiteral("Move or rename that file");
    }
    return {};
}

RefusalReason::RefusalReason(QString problem, Remedy remedy) : problem(std::move(problem)), remedy(remedy) {}

QString RefusalReason::words(FileOwner owner) const
{
    const QString remedyClause = remedyWords(remedy, owner);
    return remedyClause.isEmpty() ? problem : problem + QLatin1Char(' ') + remedyClause + QLatin1Char('.');
}

FileRefusal::FileRefusal(int32_t number, const QString& description, const QString& path, const RefusalReason& reason,
                         int cause)
    : RuntimeError(number, description), path_(path), reason_(reason), cause_(cause),
      workingCopiesOf_(WorkingCopiesOf::currentFile())
{}

QString FileRefusal::reason() const
{
    const QString problem = reason_.words(FileOwner::User);
    return outcome_.isEmpty() ? problem : problem + QLatin1Char(' ') + outcome_ + QLatin1Char('.');
}

QString FileRefusal::reasonWithOutcome() const
{
    if (!outcome_.isEmpty() || !changesFiles_)
        return reason();
    return reason() + QLatin1Char(' ') + noFileChanged() + QLatin1Char('.');
}

FileRefusal FileRefusal::withOutcome(const QString& outcome) const
{
    FileRefusal told = describedAs(description() + QStringLiteral(". ") + outcome);
    told.outcome_ = outcome;
    return told;
}

FileRefusal FileRefusal::changingNoFile() const
{
    FileRefusal told = *this;
    told.changesFiles_ = false;
    return told;
}

FileRefusal FileRefusal::describedAs(const QString& description) const
{
    FileRefusal described(number(), description, path_, reason_, cause_);
    described.outcome_ = outcome_;
    described.workingCopiesOf_ = workingCopiesOf_;
    described.changesFiles_ = changesFiles_;
    described.roomNeeded_ = roomNeeded_;
    return described;
}

FileRefusal FileRefusal::needing(int64_t bytes) const
{
    FileRefusal told = *this;
    told.roomNeeded_ = bytes;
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

namespace {

// strerror_r comes in two kinds: the GNU one answers the text (in the buffer
// or a text of its own), the XSI one answers 0 and fills the buffer.
[[maybe_unused]] const char* describedBy(const char* text, const char* /*buffer*/) { return text; }
[[maybe_unused]] const char* describedBy(int result, const char* buffer) { return result == 0 ? buffer : nullptr; }

// The system's own description of the errno ("Device or resource busy"), in
// the language of the user's session; taken from a buffer of this call's own,
// as a thread of the program may meet a refusal while another does.
QString systemsDescription(int errnoValue)
{
    std::array<char, 256> buffer{};
    const char* text = describedBy(::strerror_r(errnoValue, buffer.data(), buffer.size()), buffer.data());
    return text != nullptr && *text != '\0' ? QString::fromLocal8Bit(text) : QStringLiteral("error %1").arg(errnoValue);
}

// What can be done about an errno the suite has no words of its own for, by
// its kind: what passes (a busy device, a network that timed out, the
// system short of memory or of open files) is tried again; what the disk
// does not take (a name a memory stick refuses, a second name of a file, a
// move across disks, a name taken by a folder or another file) goes under
// another name or onto another disk; anything else is a disk to check.
Remedy remedyOfSystemsError(int errnoValue, FileAccess access)
{
    switch (errnoValue) {
    case EAGAIN:
    case EBUSY:
    case EINTR:
    case ETIMEDOUT:
    case ENOMEM:
    case ENOBUFS:
    case EMFILE:
    case ENFILE:
    case ENOLCK:
    case EDEADLK: return Remedy::TryAgain;
    case EINVAL:
    case EXDEV:
    case EMLINK:
    case EOPNOTSUPP:
    case EOVERFLOW:
    case EILSEQ:
    case EISDIR:
    case EEXIST: return access == FileAccess::Write ? Remedy::AnotherDisk : Remedy::CheckDisk;
    default: return Remedy::CheckDisk;
    }
}

// Whether only a fault of the program gives the errno: a descriptor it never
// opened or closed already, an address outside its memory; or no errno at all.
bool onlyAFaultOfTheProgramGives(int errnoValue)
{
    return errnoValue == 0 || errnoValue == EBADF || errnoValue == EFAULT;
}

// A file standing where a folder belongs, named.
RefusalReason fileInTheWayIs(const QString& file)
{
    return {QStringLiteral("%1 is a file, not a folder.").arg(QDir::toNativeSeparators(file)),
            Remedy::MoveFileInTheWay};
}

// Why a path whose folder, or a folder on its way, is not there is refused:
// a file that stands in a folder's place is named; else the folder is
// missing, or, for a read in a folder that is there, the file.
RefusalReason missingOnTheWay(const QString& path, FileAccess access)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (const QString file = folders::fileInTheWay(folder); !file.isEmpty())
        return access == FileAccess::Write ? fileInTheWayIs(file) : RefusalReason(fileInTheWayIs(file).problem);
    if (access == FileAccess::Write)
        return {QStringLiteral("Its folder does not exist."), Remedy::MakeFolder};
    return QFileInfo(folder).isDir() ? QStringLiteral("The file does not exist.")
                                     : QStringLiteral("Its folder does not exist.");
}

} // namespace

RefusalReason systemsReason(int errnoValue, FileAccess access)
{
    if (onlyAFaultOfTheProgramGives(errnoValue))
        return {};
    return {QStringLiteral("The system reports: %1.").arg(systemsDescription(errnoValue)),
            remedyOfSystemsError(errnoValue, access)};
}

RefusalReason reasonOfErrno(int errnoValue, const QString& path, FileAccess access)
{
    const bool writing = access == FileAccess::Write;
    switch (errnoValue) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return {QStringLiteral("There is not enough room for it on its disk."), Remedy::MakeRoom};
    case EACCES:
    case EPERM:
    case ETXTBSY:
        return writing
            ? RefusalReason(QStringLiteral("You have no permission to change it or its folder."), Remedy::GetPermission)
            : RefusalReason(QStringLiteral("You have no permission to read it."));
    case EROFS: return {QStringLiteral("Its disk can only be read."), Remedy::WritableDisk};
    case ENOENT:
    case ENOTDIR: return missingOnTheWay(path, access);
    case ELOOP: return QStringLiteral("It is a link that never reaches a file.");
    case ENAMETOOLONG: return {QStringLiteral("Its name is longer than its disk allows."), Remedy::ShorterName};
    case EIO: return {QStringLiteral("Its disk failed to read or write it."), Remedy::CheckDisk};
    default: return systemsReason(errnoValue, access);
    }
}

RefusalReason folderRefusal(int errnoValue, const QString& folder)
{
    switch (errnoValue) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return {QStringLiteral("Its disk is full."), Remedy::MakeRoom};
    case EROFS: return {QStringLiteral("Its disk can only be read."), Remedy::WritableDisk};
    case EACCES:
    case EPERM: return {QStringLiteral("You have no permission to write there."), Remedy::FolderPermission};
    case ENOENT:
    case ENOTDIR:
        if (const QString file = folders::fileInTheWay(folder); !file.isEmpty())
            return fileInTheWayIs(file);
        return {QStringLiteral("It does not exist."), Remedy::MakeFolder};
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

void throwFileError(int32_t number, const QString& description, const QString& path, const RefusalReason& reason,
                    int cause)
{
    if (reason.problem.isEmpty())
        throw RuntimeError(number, description);
    throw FileRefusal(number, description, path, reason, cause);
}

} // namespace platform
