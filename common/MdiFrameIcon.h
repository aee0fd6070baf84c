#pragma once
// The title bar of an MDI window shows the window's own picture. Qt's frame
// around a child shows the application's picture unless it is told the
// child's, and a child usually takes its picture only after it was framed.

class QWidget;

namespace QelmCommon {

// Gives the MDI frame around `window` the window's picture, when the window
// has one of its own and the frame shows another. Nothing for an unframed window.
void ShowIconInFrame(QWidget& window);

} // namespace QelmCommon
