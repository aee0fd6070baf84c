#include "SessionEnd.h"

#include "platform/SingleInstance.h"
#include "platform/errors/EventGuard.h"
#include "platform/errors/HeldNotices.h"
#include "platform/files/FileLock.h"
#include "platform/files/Folders.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Ui.h"
#include "util/method/ErrorLog.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QSessionManager>

#include <cstdio>
#include <unistd.h>

namespace QelmCommon {

void AskBeforeSessionEnds(QGuiApplication& app, QObject& window, std::function<bool()> mayEnd)
{
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &window,
                     [mayEnd = std::move(mayEnd)](QSessionManager& manager) {
                         platform::guarded(QStringLiteral("commitDataRequest"), [&] {
                             // Without leave to ask, nothing is saved or dropped here:
                             // the user's files stay as they were last saved.
                             if (!manager.allowsInteraction())
                                 return;
                             const bool agreed = mayEnd();
                             manager.release();
                             if (!agreed)
                                 manager.cancel();
                         });
                     });
}

namespace {

// The end's one wait for other programs' locks, however many stores and logs
// wait: it starts with the end's first writing, a Close's or a signal's, and
// an end by a signal that comes during or after a Close's writing has only
// what is left of it. A logout never waits on the program longer.
QDeadlineTimer endsDeadline()
{
    static const QDeadlineTimer deadline(platform::FileLock::kPatienceAtEnd);
    return deadline;
}

} // namespace

void WriteWhatWasKept() noexcept
{
    // Each step is taken whatever became of the one before: a fault of the
    // program in one is reported, and the rest is still written. What could
    // not be written, and the faults, are told once everything is written:
    // no box stands between two writes.
    const QString label = QStringLiteral("WriteWhatWasKept");
    const platform::HeldNotices told;
    platform::guarded(label, [] { platform::settings::writeKeptChanges(endsDeadline()); });
    platform::guarded(label, [] { Ostrel7::errorlog::writeKeptReports(endsDeadline()); });
}

void EndWhereTheSignalIsTaken()
{
    const QString label = QStringLiteral("EndWhereTheSignalIsTaken");
    // Whatever the steps below would tell is answered by nobody, unshown.
    platform::guarded(label, [] { platform::installUi(nullptr); });
    // Each step is taken whatever became of the one before.
    WriteWhatWasKept();
    platform::guarded(label, [] { platform::folders::removeWorkingFolder(); });
    platform::SingleInstance::releaseHeldLocks();
    std::fflush(nullptr);
    // No destructor, static or not, and no handler of Qt's runs after this.
    ::_exit(0);
}

} // namespace QelmCommon
