#pragma once
// The colour depth of the screen a window is shown on, behind a seam tests
// set: the offscreen platform has one screen of one depth only.

#include <functional>

class QWidget;

namespace platform {

// Bits per pixel of the screen `window` is on (the primary screen while it
// is on none, or for no window); 0 when there is no screen at all.
int screenDepth(const QWidget* window);
// Tests fix the depth; an empty function restores the screen's.
void setScreenDepthForTesting(std::function<int()> depth);

} // namespace platform
