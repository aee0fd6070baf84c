/*
 * Makes the MDI area the main window's central widget under fixed object names, and refuses a
 * second running copy through a message the caller supplies.
 */
#include "MainWindowStart.h"

#include "platform/SingleInstance.h"

#include <QMainWindow>
#include <QMdiArea>

namespace QelmCommon {

void SetUpMdiArea(QMainWindow& window, QMdiArea& area)
{
    window.setObjectName(QStringLiteral("fMain"));
    area.setObjectName(QStringLiteral("MDIClient"));
    area.setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The window takes ownership of the area here, as Qt does with a central widget, so the caller
    // must not delete it.
    window.setCentralWidget(&area);
}

bool IsOnlyRunningCopy(const platform::SingleInstance& instance, const std::function<void()>& refuse)
{
    if (instance.isFirst())
        return true;
    refuse();
    return false;
}

} // namespace QelmCommon
