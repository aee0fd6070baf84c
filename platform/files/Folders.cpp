#include "Folders.h"

#include "FileOps.h"
#include "FileRefusal.h"
#include "ProgramStart.h"
#include "platform/errors/RuntimeError.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <dlfcn.h>
#include <limits>
#include <memory>
#include <optional>
#include <signal.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace platform::folders {

namespace {

QString& libraryOverride()
{
    static QString folder;
    return folder;
}

QString& programOverride()
{
    static QString folder;
    return folder;
}

QString& unwritableOverride()
{
    static QString folder;
    return folder;
}

int& unwritableCause()
{
    static int cause = EACCES;
    return cause;
}

QString& workingOverride()
{
    static QString folder;
    return folder;
}

// The folder whose disk a test sized, and that size.
struct SizedDisk {
    QString folder;
    int64_t bytes = 0;
};
SizedDisk& sizedDisk()
{
    static SizedDisk disk;
    return disk;
}

// Whether something that is no folder stands at the path (links followed).
bool isNoFolder(const QByteArray& native)
{
    struct stat status {};
    return ::stat(native.constData(), &status) == 0 && !S_ISDIR(status.st_mode);
}

} // namespace

bool isWritableFolder(const QString& folder)
{
    if (!unwritableOverride().isEmpty() && QDir(folder) == QDir(unwritableOverride())) {
        errno = unwritableCause();
        return false;
    }
    const QByteArray native = QFile::encodeName(folder);
    // A file takes no file in it, however writable it is.
    if (isNoFolder(native)) {
        errno = ENOTDIR;
        return false;
    }
    return ::access(native.constData(), W_OK) == 0;
}

QString documentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

QString programFolder()
{
    if (!programOverride().isEmpty())
        return programOverride();
    const QFileInfo exe(QStringLiteral("/proc/self/exe"));
    return QFileInfo(exe.symLinkTarget()).absolutePath();
}

QString installFolder()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void*>(&installFolder), &info) == 0 || info.dli_fname == nullptr)
        return programFolder();
    return QFileInfo(QFile::decodeName(info.dli_fname)).absolutePath();
}

QString libraryFolder()
{
    if (!libraryOverride().isEmpty())
        return libraryOverride();
    const QString install = installFolder();
    if (isWritableFolder(install))
        return install;
    const QString userFolder =
        QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)).filePath(QStringLiteral("QELM"));
    QDir().mkpath(userFolder);
    return userFolder;
}

namespace {

// The process id in the name of a working folder, "qelm-<pid>-<six letters or
// digits>"; nullopt for any other name. Read by hand: every start asks it of
// each such name in the temporary folder, and a pattern costs more to
// compile than the whole reading.
std::optional<pid_t> workingFolderOwner(QStringView name)
{
    constexpr QStringView prefix = u"qelm-";
    if (!name.startsWith(prefix))
        return std::nullopt;
    const QStringView rest = name.mid(prefix.size());
    const qsizetype dash = rest.indexOf(u'-');
    constexpr qsizetype kTagLength = 6;
    if (dash < 1 || dash > 10 || rest.size() - dash - 1 != kTagLength || rest[0] == u'0')
        return std::nullopt;
    int64_t pid = 0;
    for (const QChar c : rest.first(dash)) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        pid = pid * 10 + (c.unicode() - u'0');
    }
    for (const QChar c : rest.sliced(dash + 1))
        if (!(c.isDigit() && c.unicode() < 128) && !((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')))
            return std::nullopt;
    if (pid > std::numeric_limits<pid_t>::max())
        return std::nullopt;
    return static_cast<pid_t>(pid);
}

} // namespace

void removeDeadWorkingFolders()
{
    const QString tempPath = QDir::tempPath();
    // The temporary folder is listed by name alone: a shared one holds many
    // entries, and looking at each (as a filtered QDir listing does) cost
    // every start a noticeable time.
    const std::unique_ptr<DIR, int (*)(DIR*)> temp(::opendir(QFile::encodeName(tempPath).constData()), ::closedir);
    if (!temp)
        return;
    QStringList candidates;
    while (const dirent* entry = ::readdir(temp.get()))
        if (std::strncmp(entry->d_name, "qelm-", 5) == 0)
            candidates.append(QFile::decodeName(entry->d_name));
    for (const QString& name : std::as_const(candidates)) {
        const std::optional<pid_t> owner = workingFolderOwner(name);
        if (!owner)
            continue;
        const pid_t pid = *owner;
        if (pid == ::getpid() || ::kill(pid, 0) == 0 || errno == EPERM)
            continue; // its run is still going
        // Only a real folder of this user: never another's, never through a link.
        const QString path = QDir(tempPath).filePath(name);
        struct stat st {};
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
            continue;
        QDir(path).removeRecursively();
    }
}

namespace {

// The bytes the program's own working files take on their disk: what it
// keeps in its working folder while it runs.
int64_t workingFilesSize()
{
    if (!hasWorkingFolder())
        return 0;
    int64_t bytes = 0;
    QDirIterator files(workingFolder(), QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        struct stat status {};
        if (::lstat(QFile::encodeName(files.next()).constData(), &status) == 0)
            bytes += static_cast<int64_t>(status.st_blocks) * 512;
    }
    return bytes;
}

bool isInFolder(const QString& path, const QString& folder)
{
    const QString inner = QDir::cleanPath(QDir(path).absolutePath());
    const QString outer = QDir::cleanPath(QDir(folder).absolutePath());
    return inner == outer || inner.startsWith(outer + QLatin1Char('/'));
}

// The disk that holds a path, as the system tells it (statvfs), its size as
// a test set it (setDiskSizeForTesting): its whole size and the size of its
// blocks, of which every file takes whole ones.
struct Disk {
    int64_t size = 0; // 0 when not known
    int64_t block = 4096;
};

Disk diskOf(const QString& path)
{
    Disk disk;
    struct statvfs status {};
    if (::statvfs(QFile::encodeName(path).constData(), &status) == 0) {
        disk.size = static_cast<int64_t>(status.f_blocks) * static_cast<int64_t>(status.f_frsize);
        if (status.f_frsize > 0)
            disk.block = static_cast<int64_t>(status.f_frsize);
    }
    const SizedDisk& sized = sizedDisk();
    if (sized.bytes > 0 && isInFolder(path, sized.folder))
        disk.size = sized.bytes;
    return disk;
}

// Whether the disk of the temporary folder is too small for the working
// copies: its whole size is less than the program's own working files there
// (which it keeps while it runs) and the `bytes` of a write there. Its room
// then runs out whatever else is removed from it, and no room freed helps.
bool isTooSmallForWorkingCopies(const Disk& disk, int64_t bytes)
{
    if (disk.size <= 0)
        return false;
    const int64_t written = (bytes + disk.block - 1) / disk.block * disk.block;
    return disk.size < workingFilesSize() + written;
}

// Why the temporary folder takes no working copy and what mends it there, in
// the user's words, and the kind of folder TMPDIR may name instead. A write
// refused for room on a disk too small for the working copies asks for a
// larger disk, not for room.
struct TemporaryFolderTrouble {
    RefusalReason why;
    QString elsewhere;
};

TemporaryFolderTrouble troubleOfTemporaryFolder(const QString& folder, int cause, int64_t roomNeeded)
{
    const Disk disk = cause == ENOSPC && roomNeeded > 0 ? diskOf(folder) : Disk{};
    if (isTooSmallForWorkingCopies(disk, roomNeeded)) {
        const QString size = QLocale::c().formattedDataSize(disk.size, 0, QLocale::DataSizeTraditionalFormat);
        return {QStringLiteral("Its disk holds %1 in all, too little for the working copies.").arg(size),
                QStringLiteral("a folder on a larger disk")};
    }
    RefusalReason why = folderRefusal(cause, folder);
    if (why.problem.isEmpty())
        why.problem = cause == EIO ? QStringLiteral("Its disk failed to read or write.")
                                   : systemsReason(cause, FileAccess::Write).problem;
    if (why.problem.isEmpty())
        why.problem = QStringLiteral("It cannot be written.");
    return {why, QStringLiteral("a folder you may write")};
}

// What the temporary folder refuses the working copies for, then what the
// user can do: mend the folder for its cause or name another in TMPDIR. At
// start the start ends, and the program is started again; while it runs, the
// operation can be tried again once the folder is mended.
QString temporaryFolderProblemAndRemedy(const QString& folder, int cause, bool atStart, int64_t roomNeeded)
{
    const TemporaryFolderTrouble trouble = troubleOfTemporaryFolder(folder, cause, roomNeeded);
    const RefusalReason& why = trouble.why;
    const QString mend = remedyWords(why.remedy, FileOwner::Program);
    const QString elsewhere = QStringLiteral("set TMPDIR to %1%2")
                                  .arg(trouble.elsewhere,
                                       atStart ? QStringLiteral(", then start the program again.")
                                               : QStringLiteral(" and start the program again."));
    if (mend.isEmpty())
        return why.problem + QLatin1Char(' ') + elsewhere.front().toUpper() + elsewhere.mid(1);
    return why.problem + QLatin1Char(' ') + mend
        + (atStart ? QStringLiteral(", or ") : QStringLiteral(" and try again, or ")) + elsewhere;
}

QString keepsWorkingCopies()
{
    return QStringLiteral("The program keeps its working copies in this temporary folder and cannot write there.");
}

// The temporary folder (TMPDIR, else /tmp). Qt answers "" for one that does
// not exist: it is named all the same, so that the refusal can name it.
QString temporaryFolder()
{
    const QString temp = QDir::tempPath();
    if (!temp.isEmpty())
        return temp;
    const QString named = qEnvironmentVariable("TMPDIR");
    return QDir::cleanPath(named.isEmpty() ? QStringLiteral("/tmp") : named);
}

// Refuses the temporary folder as the program starts, before any file of the
// user's is at stake: the box says what to do, and nothing of files changed;
// the start ends.
[[noreturn]] void refuseTemporaryFolder(const QString& temp, int cause)
{
    ProgramStart::noteTemporaryFolderRefused();
    const int32_t number = fileops::errorNumberFor(cause, temp);
    throw FileRefusal(number,
                      QStringLiteral("%1: %2").arg(RuntimeError::standardText(number), QDir::toNativeSeparators(temp)),
                      temp, temporaryFolderRefusal(temp, cause, true), cause)
        .changingNoFile();
}

// Whether this run has made its working folder.
std::atomic<bool> workingFolderMade{false};

// This run's own working folder, made on first use.
const QTemporaryDir& madeWorkingFolder()
{
    // QTemporaryDir creates the folder with mode 0700 and removes it with its
    // contents when the process ends normally; its name carries the process
    // id, so that the folder of a run that was killed is known and removed by
    // the next one. A temporary folder that takes none is refused, naming
    // it; a later call tries again.
    static const std::unique_ptr<QTemporaryDir> folder = [] {
        removeDeadWorkingFolders();
        const QString temp = temporaryFolder();
        errno = 0;
        if (!isWritableFolder(temp))
            refuseTemporaryFolder(temp, errno != 0 ? errno : EACCES);
        errno = 0;
        auto dir =
            std::make_unique<QTemporaryDir>(QDir(temp).filePath(QStringLiteral("qelm-%1-XXXXXX").arg(::getpid())));
        if (!dir->isValid())
            refuseTemporaryFolder(temp, errno);
        workingFolderMade = true;
        return dir;
    }();
    return *folder;
}

} // namespace

QString workingFolder()
{
    if (!workingOverride().isEmpty())
        return workingOverride();
    return madeWorkingFolder().path();
}

void removeWorkingFolder()
{
    // The QTemporaryDir's own removal at exit then finds nothing left to do.
    if (workingFolderMade)
        QDir(madeWorkingFolder().path()).removeRecursively();
}

bool hasWorkingFolder() { return !workingOverride().isEmpty() || workingFolderMade; }

bool isInWorkingFolder(const QString& path)
{
    if (!hasWorkingFolder() || path.isEmpty())
        return false;
    const QString folder = QDir::cleanPath(QDir(workingFolder()).absolutePath());
    return QDir::cleanPath(QDir(folder).absoluteFilePath(path)).startsWith(folder + QLatin1Char('/'));
}

QString temporaryFolderOfWorkingCopies()
{
    if (!workingOverride().isEmpty())
        return workingOverride();
    return hasWorkingFolder() ? QFileInfo(workingFolder()).absolutePath() : temporaryFolder();
}

QString temporaryFolderRefusal(const QString& temporaryFolder, int cause, bool atStart, int64_t roomNeeded)
{
    return keepsWorkingCopies() + QLatin1Char(' ')
        + temporaryFolderProblemAndRemedy(temporaryFolder, cause, atStart, roomNeeded);
}

QString workingCopyRefusal(const QString& temporaryFolder, int cause, int64_t roomNeeded)
{
    return QStringLiteral("The program keeps its working copy of this file in the temporary folder %1 and cannot write "
                          "there. %2")
        .arg(QDir::toNativeSeparators(temporaryFolder),
             temporaryFolderProblemAndRemedy(temporaryFolder, cause, false, roomNeeded));
}

QString fileInTheWay(const QString& folder)
{
    QString path = QDir::cleanPath(QDir(folder).absolutePath());
    for (;;) {
        const QByteArray native = QFile::encodeName(path);
        struct stat own {};
        if (::lstat(native.constData(), &own) == 0)
            return isNoFolder(native) ? path : QString();
        // Missing, or below the file in the way: the search goes on up.
        const int error = errno;
        const QString outer = QFileInfo(path).absolutePath();
        if ((error != ENOENT && error != ENOTDIR) || outer == path)
            return {};
        path = outer;
    }
}

int makeFolderPath(const QString& folder)
{
    const QByteArray native = QFile::encodeName(folder);
    // Made, or there already; a file at its name is no folder made, and what
    // is to be written in it is refused for that file.
    const auto makeOne = [&native] {
        if (::mkdir(native.constData(), 0777) == 0)
            return 0;
        if (errno != EEXIST)
            return errno;
        return isNoFolder(native) ? ENOTDIR : 0;
    };
    if (const int error = makeOne(); error != ENOENT)
        return error;
    const QString parent = QFileInfo(folder).absolutePath();
    if (parent == folder)
        return ENOENT;
    if (const int error = makeFolderPath(parent))
        return error;
    return makeOne();
}

QString settingFilesFolder() { return libraryOverride().isEmpty() ? workingFolder() : libraryOverride(); }

void setLibraryFolderForTesting(const QString& folder) { libraryOverride() = folder; }

void setProgramFolderForTesting(const QString& folder) { programOverride() = folder; }

void setWorkingFolderForTesting(const QString& folder) { workingOverride() = folder; }

void setDiskSizeForTesting(const QString& folder, int64_t bytes) { sizedDisk() = {folder, bytes}; }

void setUnwritableFolderForTesting(const QString& folder, int cause)
{
    unwritableOverride() = folder;
    unwritableCause() = cause;
}

} // namespace platform::folders
