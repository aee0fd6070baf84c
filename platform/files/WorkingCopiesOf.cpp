#include "WorkingCopiesOf.h"

#include "FileRefusal.h"
#include "Folders.h"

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
    const QString named = file.isEmpty() ? temp : file;
    const FileRefusal told(refusal.number(),
                           QStringLiteral("%1: %2").arg(RuntimeError::standardText(refusal.number()),
                                                        QDir::toNativeSeparators(refusal.path())),
                           named,
                           file.isEmpty() ? folders::temporaryFolderRefusal(refusal.cause())
                                          : folders::workingCopyRefusal(temp, refusal.cause()),
                           refusal.cause());
    return refusal.outcome().isEmpty() ? told : told.withOutcome(refusal.outcome());
}

} // namespace platform
