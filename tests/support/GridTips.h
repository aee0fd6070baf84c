#pragma once
// The tooltip a grid shows when the pointer rests on one of its cells, asked
// for as the window system asks for it.

#include "platform/grid/FlexGrid.h"

#include <QCoreApplication>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>

namespace testsupport {

// The cell is scrolled into view first; empty when no tip shows.
inline QString tipOfCell(platform::grid::FlexGrid& grid, int32_t row, int32_t col)
{
    QToolTip::hideText();
    static_cast<void>(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000));
    grid.ShowCell(row, col);
    const QPoint at = grid.cellRect(row, col).center();
    QHelpEvent rest(QEvent::ToolTip, at, grid.viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(grid.viewport(), &rest);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

} // namespace testsupport
