/*
 * Strikes each editing key (F1 to F12, Insert, Delete, Home, End, Page Up, Page Down) into a grid
 * cell's editor, on a freshly opened editor each time. The cell is scrolled into view, clicked and
 * put into edit mode, and keyboard focus is awaited. The key is then sent as an X keysym through
 * strikeKey. Any popup it opened is closed and the edit is cancelled before the next key.
 */
#include "EditingKeys.h"

#include "XDesktop.h"

#include "platform/grid/FlexGrid.h"

#include <QApplication>
#include <QTest>

#include <X11/keysym.h>

namespace xdesktop {

namespace {

struct Key {
    const char* name;
    unsigned long keysym;
};

const Key kEditingKeys[] = {
    {"F1", XK_F1},   {"F2", XK_F2},         {"F3", XK_F3},          {"F4", XK_F4},         {"F5", XK_F5},
    {"F6", XK_F6},   {"F7", XK_F7},         {"F8", XK_F8},          {"F9", XK_F9},         {"F10", XK_F10},
    {"F11", XK_F11}, {"F12", XK_F12},       {"Insert", XK_Insert},  {"Delete", XK_Delete}, {"Home", XK_Home},
    {"End", XK_End}, {"Page Up", XK_Prior}, {"Page Down", XK_Next},
};

bool editorHasFocus(const platform::grid::FlexGrid& grid)
{
    const QWidget* focus = QApplication::focusWidget();
    // Focus counts when it rests on the editor itself or on any widget inside it.
    return grid.editor() && focus && (focus == grid.editor() || grid.editor()->isAncestorOf(focus));
}

// Closes what a key may have popped up (a list's drop-down), as Escape does.
void closePopups()
{
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
}

void openEditor(platform::grid::FlexGrid& grid, int row, int col)
{
    grid.ShowCell(row, col);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, grid.cellRect(row, col).center());
    grid.EditCell();
    ASSERT_TRUE(grid.isEditing()) << "no editor opened on row " << row << ", column " << col;
    ASSERT_TRUE(QTest::qWaitFor([&] { return editorHasFocus(grid); }, kWaitMs)) << "the editor has no keyboard focus";
}

} // namespace

void strikeEditingKeys(platform::grid::FlexGrid& grid, int row, int col)
{
    for (const Key& key : kEditingKeys) {
        SCOPED_TRACE(key.name);
        openEditor(grid, row, col);
        // An ASSERT inside openEditor returns only from that helper, so the fatal failure is
        // checked here to stop the loop.
        if (testing::Test::HasFatalFailure())
            return;
        EXPECT_TRUE(strikeKey(key.keysym)) << "the key never reached the program";
        closePopups();
        // Cancelling discards whatever the key changed, so each key meets the same cell;
        // processEvents lets the editor close first.
        grid.cancelEdit();
        QApplication::processEvents();
    }
}

} // namespace xdesktop
