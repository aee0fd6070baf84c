#include "WorkingCopiesOf.h"

#include "FileRefusal.h"
#include "Folders.h"
#include "ProgramStart.h"

#include <QDir>

#include <utility>

namespace platform {

namespace {

// The innermost alive on this thread; each holds the one around it.
thread_local WorkingCopiesOf* innermost = nullptr;

} // namespace

WorkingCopiesOf::WorkingCopiesOf(QString file) : file_(std::move(file)), outer_(innermost) { innermost = this; }

WorkingCopiesOf::~WorkingCopiesOf() { innermost = outer_; }

QString WorkingCopiesOf::currentFile() { return innermost ? innermost->file_ : QString(); }

FileRefusal toldToUser(const FileRefusal& refusal)
{
    if (!folders::isInWorkingFolder(refusal.path()))
        return refusal;
    const QString temp = folders::temporaryFolderOfWorkingCopies();
    const QString& file = refusal.workingCopiesOf();
    // One made for no file of the user's while the program starts (the
    // setting files taken out into the working folder) refuses the start,
    // which ends; it changed no file.
    const bool refusesTheStart = file.isEmpty() && ProgramStart::underWay();
    if (refusesTheStart)
        ProgramStart::noteTemporaryFolderRefused();
    const FileRefusal told(
        refusal.number(),
        QStringLiteral("%1: %2").arg(RuntimeError::standardText(refusal.number()),
                                     QDir::toNativeSeparators(refusal.path())),
        file.isEmpty() ? temp : file,
        file.isEmpty() ? folders::temporaryFolderRefusal(temp, refusal.cause(), refusesTheStart, refusal.roomNeeded())
                       : folders::workingCopyRefusal(temp, refusal.cause(), refusal.roomNeeded()),
        refusal.cause());
    if (!refusal.outcome().isEmpty())
        return told.withOutcome(refusal.outcome());
    return refusesTheStart ? told.changingNoFile() : told;
}

} // namespace platform
