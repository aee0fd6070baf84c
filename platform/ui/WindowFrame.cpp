/*
 * Asks the native window for a top-level widget's frame, and otherwise falls back to the widget's
 * own copy.
 */
#include "WindowFrame.h"

#include <QWidget>
#include <QWindow>

namespace platform {

QRect frameGeometryOf(const QWidget& window)
{
    if (window.isWindow())
        if (const QWindow* native = window.windowHandle(); native && native->handle())
            return native->frameGeometry();
    return window.frameGeometry();
}

} // namespace platform
