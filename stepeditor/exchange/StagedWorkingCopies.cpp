/*
 * Stages a step file and its note file under ".new" names beside the kind's working copies, and
 * installs them by renaming. An Exchange moves each existing working copy aside to an ".old" name,
 * then renames the new copy into its place. Ended without keep(), the Exchange undoes its moves in
 * reverse, restoring the copies set aside or removing the ones it placed. The destructor removes
 * the staged copies unless install went through.
 */
#include "StagedWorkingCopies.h"

#include "common/mMODCOMMON.h"

#include "platform/errors/EventGuard.h"
#include "platform/errors/RuntimeError.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/FileOps.h"
#include "platform/files/FileRefusal.h"
#include "platform/files/RegularFile.h"

#include <QFile>

#include <cerrno>
#include <sys/stat.h>

namespace QelmStp {

namespace {

// A step file and a note file are 65536 bytes; nothing larger is copied.
constexpr int64_t kLargestCopy = 65536;

QString stagedName(const QString& working) { return working + QStringLiteral(".new"); }

// Where an exchange keeps the working copy of before.
QString keptName(const QString& working) { return working + QStringLiteral(".old"); }

bool exists(const QString& path)
{
    // lstat, not stat, so a dangling symbolic link counts as present and is moved aside rather
    // than renamed over.
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

void moveOrThrow(const QString& from, const QString& to)
{
    // The error names the destination, reported as a write.
    if (!platform::fileops::rename(from, to))
        platform::throwErrno(errno, to, platform::FileAccess::Write);
}

} // namespace

StagedWorkingCopies::StagedWorkingCopies(Ostrel7::clsMethod& method, int32_t kind) : method_(method), kind_(kind)
{
    const QString workingStep = QelmCommon::mMODCOMMON::CreateStepTempName(method, kind, true);
    const QString workingNote = QelmCommon::mMODCOMMON::CreateStepTempName(method, kind, false);
    // Both names are checked before any file is touched, so a refused call changes nothing on
    // disk.
    if (workingStep.isEmpty() || workingNote.isEmpty())
        throw platform::RuntimeError(platform::errInvalidCall);
    stagedStep_ = stagedName(workingStep);
    stagedNote_ = stagedName(workingNote);
}

StagedWorkingCopies::~StagedWorkingCopies()
{
    // After install the staged names no longer exist: both copies were renamed onto the working
    // copies.
    if (installed_)
        return;
    platform::fileops::removeQuietly(stagedStep_);
    platform::fileops::removeQuietly(stagedNote_);
}

void StagedWorkingCopies::stage(const QString& stepFile, const QString& noteFile)
{
    platform::saveFile(stagedStep_, platform::readWholeFile(stepFile, kLargestCopy));
    platform::saveFile(stagedNote_, platform::readWholeFile(noteFile, kLargestCopy));
}

void StagedWorkingCopies::write(const QByteArray& step, const QByteArray& note)
{
    // The images are cleared first, so a write that throws midway leaves both empty rather than
    // holding the previous pair.
    stepImage_.clear();
    noteImage_.clear();
    platform::saveFile(stagedStep_, step);
    platform::saveFile(stagedNote_, note);
    stepImage_ = step;
    noteImage_ = note;
}

void StagedWorkingCopies::install()
{
    Exchange exchange(method_, kind_, stagedStep_, stagedNote_);
    // Reached only when the constructor placed both copies; it throws otherwise, and installed_
    // stays false.
    exchange.keep();
    installed_ = true;
}

StagedWorkingCopies::Exchange::Exchange(Ostrel7::clsMethod& method, int32_t kind, const QString& stepCopy,
                                        const QString& noteCopy)
    : moves_{Move{QelmCommon::mMODCOMMON::CreateStepTempName(method, kind, true), QString(), false},
             Move{QelmCommon::mMODCOMMON::CreateStepTempName(method, kind, false), QString(), false}}
{
    if (moves_[0].working.isEmpty() || moves_[1].working.isEmpty())
        throw platform::RuntimeError(platform::errInvalidCall);
    try {
        place(stepCopy, moves_[0]);
        place(noteCopy, moves_[1]);
    } catch (...) {
        putBack();
        throw;
    }
}

StagedWorkingCopies::Exchange::~Exchange()
{
    if (!kept_)
        platform::guarded(QStringLiteral("StagedWorkingCopies"), [this] { putBack(); });
}

void StagedWorkingCopies::Exchange::place(const QString& newCopy, Move& move)
{
    if (exists(move.working)) {
        moveOrThrow(move.working, keptName(move.working));
        // Recorded only after the rename succeeded, so putBack never renames a file that was not
        // moved.
        move.keptAside = keptName(move.working);
    }
    moveOrThrow(newCopy, move.working);
    // Without keptAside, this flag tells putBack there was no earlier copy, so the placed one is
    // removed.
    move.placed = true;
}

void StagedWorkingCopies::Exchange::putBack()
{
    // Renames within the private folder: nothing else changes it meanwhile.
    for (auto move = moves_.rbegin(); move != moves_.rend(); ++move) {
        if (!move->keptAside.isEmpty())
            platform::fileops::rename(move->keptAside, move->working);
        else if (move->placed)
            platform::fileops::removeQuietly(move->working); // there was none before
        // Cleared, so a second putBack finds nothing left to undo.
        move->keptAside.clear();
        move->placed = false;
    }
}

void StagedWorkingCopies::Exchange::keep()
{
    for (Move& move : moves_)
        if (!move.keptAside.isEmpty())
            platform::fileops::removeQuietly(move.keptAside);
    kept_ = true;
}

} // namespace QelmStp
