#include "SessionEnd.h"

#include "platform/SingleInstance.h"
#include "platform/errors/EventGuard.h"
#include "platform/files/Folders.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Ui.h"
#include "util/method/ErrorLog.h"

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

void WriteWhatWasKept()
{
    platform::settings::writeKeptChanges();
    Ostrel7::errorlog::writeKeptReports();
}

void EndWhereTheSignalIsTaken()
{
    // Whatever the steps below would tell is answered by nobody, unshown.
    platform::installUi(nullptr);
    // Each step is taken whatever became of the one before.
    const QString label = QStringLiteral("EndWhereTheSignalIsTaken");
    platform::guarded(label, [] { platform::settings::writeKeptChanges(); });
    platform::guarded(label, [] { Ostrel7::errorlog::writeKeptReports(); });
    platform::guarded(label, [] { platform::folders::removeWorkingFolder(); });
    platform::SingleInstance::releaseHeldLocks();
    std::fflush(nullptr);
    // No destructor, static or not, and no handler of Qt's runs after this.
    ::_exit(0);
}

} // namespace QelmCommon
