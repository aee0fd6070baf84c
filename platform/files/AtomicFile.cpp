#include "AtomicFile.h"

#include "FileOps.h"
#include "FileRefusal.h"
#include "Folders.h"
#include "ReplacementJournal.h"
#include "platform/ProgramEnd.h"
#include "platform/errors/RuntimeError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringList>

#include <cerrno>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

using namespace fileops;

// Inside a catch block: throws the error being handled again, followed by
// what became of the files.
[[noreturn]] void failAgainWithOutcome(const QString& outcome)
{
    try {
        throw;
    } catch (const FileRefusal& e) {
        throw e.withOutcome(outcome);
    } catch (const RuntimeError& e) {
        throw RuntimeError(e.number(), e.description() + QStringLiteral(". ") + outcome);
    }
}

// Fails naming the file: a refusal saying in the user's words what is wrong
// (reason), its description followed by the detail the error log keeps, with
// the errno of the refused call when one failed (cause).
[[noreturn]] void fail(int number, const QString& path, const RefusalReason& reason, const QString& detail = {},
                       int cause = 0)
{
    QString text = QStringLiteral("%1: %2").arg(RuntimeError::standardText(number), QDir::toNativeSeparators(path));
    if (!detail.isEmpty())
        text += QStringLiteral(". ") + detail;
    throwFileError(number, text, path, reason, cause);
}

// Fails with the error of a failed call, followed by what became of the
// files (outcome) when it is told.
[[noreturn]] void failWithErrno(int errnoValue, const QString& path, const QString& outcome = {})
{
    try {
        fail(errorNumberFor(errnoValue, path), path, reasonOfErrno(errnoValue, path, FileAccess::Write), {},
             errnoValue);
    } catch (const RuntimeError&) {
        if (outcome.isEmpty())
            throw;
        failAgainWithOutcome(outcome);
    }
}

// Fails with the error of a failed write of `bytes` bytes: a refusal keeps
// how much room the file needed, to be weighed against its disk.
[[noreturn]] void failWriting(int errnoValue, const QString& path, qint64 bytes)
{
    try {
        failWithErrno(errnoValue, path);
    } catch (const FileRefusal& refusal) {
        throw refusal.needing(bytes);
    }
}

// The outcome of a replacement whose old files could not all be put back:
// each file named with where its old content is, in the number they are.
QString notPutBack(const QStringList& files)
{
    const QString list = files.join(QStringLiteral(", "));
    return files.size() == 1
        ? QStringLiteral("This file was replaced and could not be put back: %1. It is put back the next time the "
                         "file is opened")
              .arg(list)
        : QStringLiteral("These files were replaced and could not be put back: %1. They are put back the next "
                         "time the file is opened")
              .arg(list);
}

QString besideName(const QFileInfo& target, const char* suffix) { return replacementName(target, suffix); }

bool ownedByThisUser(const struct stat& st) { return st.st_uid == ::geteuid(); }

// The permission bits a replacement carries over from the file it stands in
// for, to the new content and to the copy kept of the old one: the old file's
// own bits when it was this user's, so a file kept private or shared stays so.
// None when the target is new or another user's: their bits were chosen for a
// file of theirs, and the replacement is this user's file (a file another
// user left open to everyone in a group's folder would otherwise become this
// user's file that anyone may change), so it gets the bits of any new file.
std::optional<mode_t> keptModeOf(const QString& target)
{
    struct stat st {};
    if (::stat(QFile::encodeName(target).constData(), &st) == 0 && ownedByThisUser(st))
        return st.st_mode & 07777;
    return std::nullopt;
}

// Writes the bytes into a new hidden file beside the target and forces them to
// the disk; answers its name. Nothing is left behind on failure.
QString writeBeside(const QString& target, const QByteArray& content, const char* suffix, bool durable = true)
{
    const QFileInfo info(target);
    const std::optional<mode_t> oldMode = keptModeOf(target);
    for (int attempt = 0;; ++attempt) {
        const QString name = besideName(info, suffix);
        // A new file gets the bits every new file gets: read and write for
        // all, less the process's creation mask, which open() applies.
        const int fd = createExclusive(name, oldMode.value_or(0666));
        if (fd < 0) {
            if (errno == EEXIST && attempt < 100)
                continue;
            failWriting(errno, target, content.size());
        }
        if (oldMode)
            ::fchmod(fd, *oldMode); // the creation mask must not narrow an old file's bits
        if (!writeAll(fd, content.constData(), content.size(), name) || (durable && !flush(fd, name))) {
            const int cause = errno;
            ::close(fd);
            removeQuietly(name);
            failWriting(cause, target, content.size());
        }
        if (!fileops::close(fd, name)) {
            const int cause = errno;
            removeQuietly(name);
            failWriting(cause, target, content.size());
        }
        return name;
    }
}

// A copy of the old file under a hidden name of this user's, so it can be put back.
QString keepCopyAside(const QString& target)
{
    QFile old(target);
    if (!old.open(QIODevice::ReadOnly))
        fail(errPermissionDenied, target, reasonOfErrno(EACCES, target, FileAccess::Read));
    const QByteArray bytes = old.readAll();
    if (old.error() != QFileDevice::NoError)
        fail(errDeviceIO, target, reasonOfErrno(EIO, target, FileAccess::Read));
    return writeBeside(target, bytes, ".old");
}

// A second name for the old file, so it can be put back. Another user's file
// gets a copy instead: a second name of it would be theirs, which neither this
// save nor a later recovery may remove. So do file systems without hard links
// (a memory stick).
QString keepAside(const QString& target)
{
    struct stat st {};
    if (::stat(QFile::encodeName(target).constData(), &st) == 0 && !ownedByThisUser(st))
        return keepCopyAside(target);
    const QFileInfo info(target);
    for (int attempt = 0;; ++attempt) {
        const QString name = besideName(info, ".old");
        if (link(target, name))
            return name;
        if (errno == EEXIST && attempt < 100)
            continue;
        if (errno != EPERM && errno != EOPNOTSUPP && errno != EMLINK)
            failWithErrno(errno, target);
        return keepCopyAside(target);
    }
}

// In a sticky folder a file is its owner's: nobody else but the folder's
// owner may replace or remove it, and the kernel refuses even root to open
// another user's file there for writing. Another user's file there (a
// companion they put first) is refused before anything is written, so the
// save fails leaving nothing behind.
void refuseOthersFileInStickyFolder(const QString& target, const QString& path)
{
    struct stat file {};
    struct stat folder {};
    if (::lstat(QFile::encodeName(target).constData(), &file) != 0
        || ::stat(QFile::encodeName(QFileInfo(target).absolutePath()).constData(), &folder) != 0)
        return;
    if (!(folder.st_mode & S_ISVTX) || ownedByThisUser(file) || ownedByThisUser(folder))
        return;
    fail(errPermissionDenied, path,
         {QStringLiteral("It belongs to another user of this shared folder."), Remedy::AnotherNameOrFolder},
         QStringLiteral("It belongs to another user of this shared folder"));
}

// Writes the bytes over the file in place: it is made anew (its old name
// removed first), written and closed, nothing more. A failure removes what was
// written and throws.
void writePlainly(const QString& path, const QByteArray& content)
{
    removeQuietly(path);
    const int fd = createExclusive(path, 0666);
    if (fd < 0)
        failWriting(errno, path, content.size());
    if (!writeAll(fd, content.constData(), content.size(), path)) {
        const int cause = errno;
        ::close(fd);
        removeQuietly(path);
        failWriting(cause, path, content.size());
    }
    if (!fileops::close(fd, path)) {
        const int cause = errno;
        removeQuietly(path);
        failWriting(cause, path, content.size());
    }
}

} // namespace

bool isMarkedReadOnly(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() && !(info.permissions() & QFileDevice::WriteOwner);
}

bool isScratchCopy(const QString& path)
{
    try {
        return QFileInfo(path).absolutePath() == QDir(folders::workingFolder()).absolutePath();
    } catch (const RuntimeError&) {
        return false; // no working folder: nothing is scratch
    }
}

void SavedFiles::stage(const QString& path, const QByteArray& content)
{
    if (isScratchCopy(path)) {
        scratch_.push_back({path, content});
        return;
    }
    durable_.stage(path, content);
}

void SavedFiles::commit()
{
    for (const Scratch& file : scratch_)
        writePlainly(file.path, file.content);
    scratch_.clear();
    durable_.commit();
}

void saveFile(const QString& path, const QByteArray& content)
{
    SavedFiles files;
    files.stage(path, content);
    files.commit();
}

void replaceFile(const QString& path, const QByteArray& content)
{
    FileReplacement replacement;
    replacement.stage(path, content);
    replacement.commit();
}

void replaceScratchFile(const QString& path, const QByteArray& content)
{
    FileReplacement replacement(Durability::Scratch);
    replacement.stage(path, content);
    replacement.commit();
}

FileReplacement::FileReplacement(Durability durability) : durability_(durability) {}

FileReplacement::~FileReplacement() { discard(); }

void FileReplacement::discard()
{
    if (journal_) {
        // Cut off between renames (an unexpected exception): the journal and
        // the files it names stay for the next recovery to complete.
        leaveToJournal();
        return;
    }
    for (const Staged& file : staged_) {
        if (!file.written.isEmpty()) {
            removeQuietly(file.written);
            forgetStagedFile(file.written);
        }
        if (!file.kept.isEmpty())
            removeQuietly(file.kept);
    }
    staged_.clear();
}

void FileReplacement::leaveToJournal()
{
    journal_->leave();
    journal_.reset();
    // An end by a signal must not remove what the recovery needs.
    for (const Staged& file : staged_)
        if (!file.written.isEmpty())
            forgetStagedFile(file.written);
    staged_.clear();
}

void FileReplacement::stage(const QString& path, const QByteArray& content)
{
    recovered_.recoverFor(path);
    const QString target = resolveLinks(path);
    for (const Staged& file : staged_)
        if (file.target == target)
            fail(errPathFileAccess, path,
                 {QStringLiteral("It and its companion file would be one and the same file."), Remedy::AnotherName},
                 QStringLiteral("The same file is named twice in one save"));
    const QFileInfo info(target);
    if (info.isDir())
        fail(errPathFileAccess, path, {QStringLiteral("It is a folder, not a file."), Remedy::AnotherName});
    refuseOthersFileInStickyFolder(target, path);
    // A target marked read-only must stay so: refuse rather than rename over it.
    if (isMarkedReadOnly(target))
        fail(errPermissionDenied, path, {QStringLiteral("It is marked read-only."), Remedy::AllowChanges});
    staged_.push_back({target, QString(), QString()});
    staged_.back().written = writeBeside(target, content, ".new", durability_ == Durability::Synced);
    noteStagedFile(staged_.back().written);
}

void FileReplacement::commit()
{
    // The span an end by a signal waits for: the files are put in place, or
    // the old ones put back, and what stays beside them is for the journal.
    const ReplacementUnderWay underWay;
    try {
        putInPlace();
    } catch (...) {
        discard();
        throw;
    }
}

void FileReplacement::putInPlace()
{
    keepOldFiles();
    writeJournal();
    placeNewFiles();
    if (durability_ == Durability::Synced)
        syncFolders();
    if (journal_)
        journal_->finish(); // every new file is in place: the old ones are no longer needed
    journal_.reset();
    for (Staged& file : staged_)
        if (!file.kept.isEmpty())
            removeQuietly(file.kept);
    staged_.clear();
}

void FileReplacement::keepOldFiles()
{
    try {
        for (Staged& file : staged_)
            if (QFileInfo::exists(file.target))
                file.kept = keepAside(file.target);
    } catch (const RuntimeError&) {
        discard();
        failAgainWithOutcome(noFileChanged());
    }
}

void FileReplacement::writeJournal()
{
    // One rename is whole by itself; several need a journal so that a kill
    // between them is completed later instead of leaving a mixed set.
    if (staged_.size() < 2)
        return;
    std::vector<ReplacementJournal::Entry> entries;
    for (const Staged& file : staged_)
        entries.push_back({file.target, file.written, file.kept});
    try {
        journal_ = std::make_unique<ReplacementJournal>(entries, durability_ == Durability::Synced);
    } catch (const RuntimeError&) {
        discard();
        failAgainWithOutcome(noFileChanged());
    }
}

void FileReplacement::placeNewFiles()
{
    for (size_t placed = 0; placed < staged_.size(); ++placed) {
        Staged& file = staged_[placed];
        if (!rename(file.written, file.target)) {
            const int cause = errno;
            // A copy: the roll-back frees the staged entries, this one's path with them.
            const QString failedPath = file.target;
            rollBack(placed, cause, failedPath);
        }
        forgetStagedFile(file.written);
        file.written.clear();
    }
}

void FileReplacement::syncFolders()
{
    QSet<QString> synced;
    for (const Staged& file : staged_) {
        const QString folder = QFileInfo(file.target).absolutePath();
        if (synced.contains(folder))
            continue;
        if (!syncFolder(folder))
            rollBack(staged_.size(), errno, folder);
        synced.insert(folder);
    }
}

void FileReplacement::rollBack(size_t placed, int cause, const QString& failedPath)
{
    if (journal_ && placed == 0) {
        journal_->finish(); // nothing was replaced: nothing to complete or undo
        journal_.reset();
    }
    if (journal_ && !journal_->markRollBack()) {
        // The journal still says "complete": the next recovery puts the new
        // files in place, so the set can't stay mixed. Nothing is removed.
        leaveToJournal();
        failWithErrno(cause, failedPath, QStringLiteral("The save is completed the next time the file is opened"));
    }
    QStringList notRestored;
    for (size_t i = placed; i-- > 0;) {
        Staged& file = staged_[i];
        if (file.kept.isEmpty()) {
            removeQuietly(file.target); // there was no file before this save
            continue;
        }
        if (rename(file.kept, file.target)) {
            file.kept.clear();
            continue;
        }
        // The old content stays under its second name; the message says where.
        notRestored << QStringLiteral("%1 (old content kept as %2)")
                           .arg(QDir::toNativeSeparators(file.target), QFileInfo(file.kept).fileName());
        file.kept.clear();
    }
    QSet<QString> folders;
    for (size_t i = 0; i < placed; ++i)
        folders.insert(QFileInfo(staged_[i].target).absolutePath());
    for (const QString& folder : folders)
        syncFolder(folder); // best effort: the error to report is the cause
    const QString outcome = notRestored.isEmpty() ? noFileChanged() : notPutBack(notRestored);
    if (journal_) {
        if (notRestored.isEmpty())
            journal_->finish();
        else
            journal_->leave(); // the roll-back journal lets the next recovery finish it
        journal_.reset();
    }
    discard();
    failWithErrno(cause, failedPath, outcome);
}

} // namespace platform
