#include "MdiFrameIcon.h"

#include <QMdiSubWindow>

namespace QelmCommon {

void ShowIconInFrame(QWidget& window)
{
    auto* frame = qobject_cast<QMdiSubWindow*>(window.parentWidget());
    // The frame tells its child of its new picture in turn: set it once.
    if (frame && window.testAttribute(Qt::WA_SetWindowIcon)
        && frame->windowIcon().cacheKey() != window.windowIcon().cacheKey())
        frame->setWindowIcon(window.windowIcon());
}

} // namespace QelmCommon
