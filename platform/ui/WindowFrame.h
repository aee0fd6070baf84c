#pragma once
// Where a top-level window's frame lies, as the window system last told it.

#include <QRect>

class QWidget;

namespace platform {

// The window's frame (the window manager's title bar and borders around it)
// on the screen. A widget keeps a copy of its frame that is brought up to
// date only when the widget itself moves or is resized; while the window
// manager frames a new window, that copy can take a passing size (the frame
// window before the title bar is in it) and keep it. The native window is
// asked each time instead. A widget that is no window, or has no native
// window yet, answers its own idea of the frame.
QRect frameGeometryOf(const QWidget& window);

} // namespace platform
