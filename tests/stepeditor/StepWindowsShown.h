#pragma once
// What the user must see of the step windows in the main window: each window
// lies within the MDI area and covers no other, its toolbar shows every button
// whole (none pushed into the toolbar's overflow), and its grid shows the
// column titles and the first step below the toolbar.

#include "platform/grid/FlexGrid.h"
#include "stepeditor/fMain.h"
#include "stepeditor/fStep.h"

#include <QAction>
#include <QFontMetrics>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QToolBar>
#include <gtest/gtest.h>

namespace steptest {

// The area's step windows as they are shown (minimised ones left out).
inline QList<QMdiSubWindow*> shownStepWindows(QMdiArea& area)
{
    QList<QMdiSubWindow*> shown;
    for (QMdiSubWindow* frame : area.subWindowList())
        if (frame->isVisible() && !frame->isMinimized() && qobject_cast<QelmStp::fStep*>(frame->widget()))
            shown << frame;
    return shown;
}

// Whether `inner`, given in `widget`'s coordinates, lies wholly inside `outer`.
inline bool liesWithin(const QWidget& widget, const QRect& inner, const QWidget& outer)
{
    return outer.rect().contains(QRect(widget.mapTo(&outer, inner.topLeft()), inner.size()));
}

inline void expectStepWindowShownWhole(QelmStp::fStep& step)
{
    SCOPED_TRACE(step.windowTitle().toStdString());
    QToolBar& bar = step.tBar();
    ASSERT_TRUE(bar.isVisible());
    for (QAction* action : bar.actions()) {
        if (action->isSeparator())
            continue;
        const QWidget* button = bar.widgetForAction(action);
        ASSERT_NE(button, nullptr) << action->objectName().toStdString();
        EXPECT_TRUE(button->isVisible()) << action->objectName().toStdString() << " is in the toolbar's overflow";
        EXPECT_TRUE(liesWithin(*button, button->rect(), step)) << action->objectName().toStdString();
    }
    platform::grid::FlexGrid& fg = step.fg();
    ASSERT_TRUE(fg.isVisible());
    EXPECT_GE(fg.geometry().top(), step.CoolBar1().geometry().bottom() + 1);
    // The titles and the first step, from the step number to the first input group.
    for (const int row : {0, 1})
        for (const int col : {0, 2, 5}) {
            const QRect cell = fg.cellRect(row, col);
            EXPECT_FALSE(cell.isEmpty()) << row << "," << col;
            EXPECT_TRUE(liesWithin(*fg.viewport(), cell, step)) << row << "," << col;
        }
}

// Every shown step window of the main window.
inline void expectStepWindowsShownWhole(QelmStp::fMain& main)
{
    QMdiArea& area = main.mdiArea();
    const QList<QMdiSubWindow*> frames = shownStepWindows(area);
    ASSERT_FALSE(frames.isEmpty());
    const QRect viewport = area.viewport()->rect();
    const bool scrolls = area.verticalScrollBar()->isVisible();
    for (qsizetype i = 0; i < frames.size(); ++i) {
        const QRect frame = frames[i]->geometry();
        EXPECT_GE(frame.left(), viewport.left()) << i;
        EXPECT_LE(frame.right(), viewport.right()) << i;
        // A stack taller than the area is scrolled through; else it lies in view.
        if (!scrolls) {
            EXPECT_GE(frame.top(), viewport.top()) << i;
            EXPECT_LE(frame.bottom(), viewport.bottom()) << i;
        }
        for (qsizetype j = 0; j < i; ++j)
            EXPECT_FALSE(frame.intersects(frames[j]->geometry())) << i << " covers " << j;
        expectStepWindowShownWhole(*qobject_cast<QelmStp::fStep*>(frames[i]->widget()));
    }
}

// Whether a cell's text is drawn whole in its cell's font, within the margins the grid leaves.
inline bool textFitsCell(platform::grid::FlexGrid& fg, int row, int col)
{
    const QFontMetrics metrics(fg.data().CellFont(row, col));
    constexpr int kMargins = 2 * 2;
    return metrics.horizontalAdvance(fg.data().TextMatrix(row, col)) <= fg.cellRect(row, col).width() - kMargins;
}

} // namespace steptest
