#pragma once
// The one arrangement both programs give the windows of their MDI area
// ("tile horizontally"): the windows one above the other, each as wide as the
// area, sharing its height. A window gets at least the height at which it shows
// all it holds where the area has room for that; where it has not, the windows
// are made smaller, down to equal parts, so that each lies wholly in sight: a
// window shorter than its contents lays them out anew in the room it has.

class QMdiArea;

namespace QelmCommon {

// Stacks the area's shown, not minimised windows in the order they were opened.
void TileHorizontally(QMdiArea& area);

// Stacks the windows as TileHorizontally does, and again each time the area
// takes a new size while they still lie as last stacked, until the user first
// presses a key or a mouse button in the area's window. The arrangement a start
// makes is made before the window manager has framed the main window: the
// area's size is then an estimate, which the frame corrects afterwards.
void TileAndFollowArea(QMdiArea& area);

// The width the area gives each of its windows: its whole width, less the
// vertical scroll bar while its windows reach beyond its height.
int WindowWidth(const QMdiArea& area);

} // namespace QelmCommon
