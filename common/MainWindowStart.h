#pragma once
// What the two main windows do alike before their own start-up: the window
// around its MDI area, and the refusal of a second running copy.

#include <functional>

class QMainWindow;
class QMdiArea;

namespace platform {
class SingleInstance;
}

namespace QelmCommon {

// Makes `area` the window's central widget, both under the design's names
// ("fMain", "MDIClient"); windows beyond the area's edges are scrolled to.
void SetUpMdiArea(QMainWindow& window, QMdiArea& area);

// True when this is the only running copy of the program; else `refuse`
// tells the user (the program's own message) and the answer is False.
bool IsOnlyRunningCopy(const platform::SingleInstance& instance, const std::function<void()>& refuse);

} // namespace QelmCommon
