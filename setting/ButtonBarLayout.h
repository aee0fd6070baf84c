#pragma once
// The button bar picCMD of an editing window, as tall as the window lets it
// be. Where it is tall enough, its buttons (and the legends the feed-pitch
// window keeps there) stand at their designed places, one column from top to
// bottom. Shorter, they flow into further columns in the same order, top to
// bottom and then left to right, so that each stays wholly in sight and can be
// clicked; where more columns would leave the grids less than half of the
// window, the buttons are made lower (down to the height of their caption) so
// that more fit in a column. Their keys and tab order stay as they are.

class QWidget;

namespace QelmSet::ButtonBarLayout {

// The height (pixels) at which the bar shows every one of its controls at its
// designed place, with the designed margin below the last.
int designedHeight(const QWidget& bar);

// Places the bar's controls for a bar `height` pixels tall and answers the
// width (pixels) the bar needs for them: its designed width where the designed
// column fits, else the width of the columns they flow into, which stays
// within `widthBudget` where a column can hold more of them.
int layOut(QWidget& bar, int height, int widthBudget);

} // namespace QelmSet::ButtonBarLayout
