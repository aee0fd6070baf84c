// The step grid's layout in the user window: geometry, titles and column
// kinds, widths, alignments, colours, the remark column, and the grid's place
// in its window.

#include "GridTips.h"
#include "StepCommandFixture.h"
#include "StepEditorFixture.h"
#include "StepWindowsShown.h"

#include "platform/grid/FlexGrid.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Twips.h"
#include "stepeditor/grid/StepColumns.h"
#include "stepeditor/grid/StepGridLayout.h"
#include "stepeditor/mMOD.h"

#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>

using namespace testsupport;
using platform::grid::CellProperty;
using platform::grid::GridData;
using QelmStp::StepGridLayout;
using steptest::StepEditorFixture;

using QelmStp::rgb;

// Every test starts from a step editor that has already been started, with the user window holding
// the grid. When start() fails, the ASSERT in SetUp ends the test before its body runs against a
// missing window.
class StepGridLayoutTest : public StepEditorFixture {
protected:
    void SetUp() override
    {
        StepEditorFixture::SetUp();
        ASSERT_TRUE(start());
    }
    // fg() gives the grid widget, used for geometry, viewport and cell rectangles, and grid()
    // gives its data model, used for texts, widths and colours. Both go through userWindow() on
    // each call, so they follow a window that start() has made anew.
    platform::grid::FlexGrid& fg() { return userWindow().fg(); }
    GridData& grid() { return userWindow().fg().data(); }
};

TEST_F(StepGridLayoutTest, AFreshWindowShows192NumberedStepsAndEightInputGroups)
{
    const GridData& g = grid();
    // There is one title row plus 192 steps. The columns are the step column, four fixed data
    // columns (1-4), then eight input groups of three (function, state, relation): 5 + 8 × 3 = 29.
    EXPECT_EQ(g.Rows(), 193);
    EXPECT_EQ(g.Cols(), 29);
    EXPECT_EQ(g.FixedRows(), 1);
    EXPECT_EQ(g.FixedCols(), 1);
    // Each step row's fixed cell holds its own number, from "1" at row 1 to "192" at row 192. The
    // ASSERT stops at the first wrong row.
    for (int row = 1; row <= 192; ++row)
        ASSERT_EQ(g.TextMatrix(row, 0), QString::number(row));
    EXPECT_EQ(g.RowHeight(0), 300);

    // The relation title is the text a copied block carries ("8"); the grid draws it as an arrowhead.
    const QString relation = QStringLiteral("8");
    // Each entry gives a column, the kind code its ColData holds, its title and its designed width
    // in twips. Columns 26-28 are the last group and repeat the kinds 5-7 of the first group.
    const struct {
        int col;
        int kind;
        QString title;
        int width;
    } columns[] = {
        {0, 0, QStringLiteral("STEP"), 555},
        {1, 1, QStringLiteral("Note"), 1200},
        {2, 2, QStringLiteral("Output"), 700},
        {3, 3, QStringLiteral("Logic"), 735},
        {4, 4, QStringLiteral("Delay"), 700},
        {5, 5, QStringLiteral("Func."), 670},
        {6, 6, QStringLiteral("Stat."), 465},
        {7, 7, relation, 250},
        {26, 5, QStringLiteral("Func."), 670},
        {27, 6, QStringLiteral("Stat."), 465},
        {28, 7, relation, 250},
    };
    for (const auto& c : columns) {
        SCOPED_TRACE(c.col);
        EXPECT_EQ(g.ColData(c.col), c.kind);
        EXPECT_EQ(g.TextMatrix(0, c.col), c.title);
        // The names of the demo lists are wider than the designed output and function columns.
        if (c.kind == 2 || c.kind == 5) {
            EXPECT_GT(g.ColWidth(c.col), c.width);
        } else {
            EXPECT_EQ(g.ColWidth(c.col), c.width);
        }
        EXPECT_EQ(g.CellAlignment(0, c.col), platform::grid::alignCenterCenter);
    }
    // Only a group's function column has the kind eColFunc, so counting them over columns 5, 8, …,
    // 26 gives the number of input groups.
    int groups = 0;
    for (int col = 0; col < g.Cols(); ++col)
        groups += g.ColData(col) == QelmStp::eColFunc;
    EXPECT_EQ(groups, 8);
    EXPECT_FALSE(relation.isEmpty());
    EXPECT_EQ(g.CellFontSettingsOf(0, 6).size, 7.0);
    // The state column of each group is at 6, 9, …, 27, every third column. All eight of them
    // offer the same four-entry list, while the function column 5 offers none.
    for (int col = 6; col < 29; col += 3)
        EXPECT_EQ(g.ColComboList(col), QStringLiteral("#0;POS LEV|#1;POS EDG|#2;NEG LEV|#3;NEG EDG")) << col;
    EXPECT_EQ(g.ColComboList(5), QString());

    // The grid takes free selections and does no editing of its own (editNone). The user may
    // resize columns only, and the window draws the cells itself.
    EXPECT_EQ(g.SelectionMode(), platform::grid::selFree);
    EXPECT_EQ(g.Editable(), platform::grid::editNone);
    EXPECT_EQ(g.AllowUserResizing(), platform::grid::resizeColumns);
    EXPECT_TRUE(g.OwnerDraw());
}

TEST_F(StepGridLayoutTest, TitleAndDataCellsHaveTheirColoursFontsAndAlignments)
{
    const GridData& g = grid();
    const uint32_t white = rgb(255, 255, 255);
    // Each entry holds a column's title back and fore colours, its data back colour and its data
    // alignment. Input groups alternate: odd groups (5-7, 11-13) are white and even groups (8-10,
    // 14-16, …, 26-28) are grey.
    const struct {
        int col;
        uint32_t titleBack;
        uint32_t titleFore;
        uint32_t back;
        int alignment;
    } columns[] = {
        {0, rgb(128, 128, 64), white, rgb(185, 170, 157), platform::grid::alignCenterCenter},
        {1, rgb(209, 216, 167), rgb(255, 0, 0), rgb(239, 230, 224), platform::grid::alignLeftCenter},
        {2, rgb(0, 0, 128), white, rgb(223, 240, 224), platform::grid::alignCenterCenter},
        {4, rgb(0, 0, 128), white, rgb(223, 240, 224), platform::grid::alignRightCenter},
        {5, rgb(0, 128, 0), white, white, platform::grid::alignCenterCenter},
        {7, rgb(0, 128, 0), white, white, platform::grid::alignCenterCenter},
        {8, rgb(0, 128, 0), white, rgb(224, 224, 224), platform::grid::alignCenterCenter},
        {13, rgb(0, 128, 0), white, white, platform::grid::alignCenterCenter},
        {14, rgb(0, 128, 0), white, rgb(224, 224, 224), platform::grid::alignCenterCenter},
        {28, rgb(0, 128, 0), white, rgb(224, 224, 224), platform::grid::alignCenterCenter},
    };
    for (const auto& c : columns) {
        SCOPED_TRACE(c.col);
        EXPECT_EQ(g.CellBackColor(0, c.col), c.titleBack);
        EXPECT_EQ(g.CellForeColor(0, c.col), c.titleFore);
        // The first, a middle and the last step row are checked, so a colour set on only part of
        // the rows shows up.
        for (const int row : {1, 96, 192}) {
            EXPECT_EQ(g.CellBackColor(row, c.col), c.back) << row;
            EXPECT_EQ(g.CellAlignment(row, c.col), c.alignment) << row;
        }
        // ColColour must report the same back colour the data cells show, because restoring a
        // row's colours relies on it.
        EXPECT_EQ(userWindow().gridLayout().ColColour(c.col), c.back);
    }
    // Step numbers black and bold, outputs blue and bold, delays red, input functions red and bold.
    const struct {
        int col;
        uint32_t fore;
        bool bold;
    } fonts[] = {{0, 0, true},
                 {2, rgb(0, 0, 255), true},
                 {4, rgb(255, 0, 0), false},
                 {5, rgb(255, 0, 0), true},
                 {26, rgb(255, 0, 0), true},
                 {6, g.ForeColor(), false}};
    for (const auto& f : fonts) {
        SCOPED_TRACE(f.col);
        EXPECT_EQ(g.CellForeColor(150, f.col), f.fore);
        EXPECT_EQ(g.CellFontSettingsOf(150, f.col).bold == 1, f.bold);
    }
    EXPECT_EQ(g.CellFontSettingsOf(10, 1).size, 8.0);
}

TEST_F(StepGridLayoutTest, RecolouringRowsGivesBackTheDefaultsAndClearsTheRemMark)
{
    GridData& g = grid();
    StepGridLayout& layout = userWindow().gridLayout();
    // A red fore colour in column 0 is the REM mark on rows 5 and 6, and the yellow back colour
    // covers every column of those rows.
    g.setCell(CellProperty::ForeColor, 5, 0, 6, 0, rgb(255, 0, 0)); // REM marks
    g.setCell(CellProperty::BackColor, 5, 0, 6, 28, rgb(255, 255, 0));
    // After both calls, each cell of row 5 is back to its column's colour and the step column's
    // fore colour is black (0) again.
    layout.RestoreRowColours(5, 6);
    layout.SetColColor(5, 6);
    for (int col = 0; col < 29; ++col)
        EXPECT_EQ(g.CellBackColor(5, col), layout.ColColour(col)) << col;
    EXPECT_EQ(g.CellForeColor(6, 0), 0u);

    // Row 9's second group (columns 8-10) is made red, then ColourGroup gives all three cells the
    // group's grey back.
    g.setCell(CellProperty::BackColor, 9, 8, 9, 10, rgb(255, 0, 0));
    layout.ColourGroup(9, 8);
    for (int col = 8; col <= 10; ++col)
        EXPECT_EQ(g.CellBackColor(9, col), rgb(224, 224, 224)) << col;
    layout.ColourCells(11, 3, 4, rgb(1, 2, 3));
    // The colour reaches column 13 of row 4, and column 14 keeps the grey of group 4.
    EXPECT_EQ(g.CellBackColor(4, 13), rgb(1, 2, 3));
    EXPECT_EQ(g.CellBackColor(4, 14), rgb(224, 224, 224));
}

TEST_F(StepGridLayoutTest, OnlyTheRemarkColumnIsResizedAndItKeepsAtLeast200Twips)
{
    window().resize(1000, 700);
    window().show();
    QCoreApplication::processEvents();
    QWidget* viewport = fg().viewport();
    const int y = fg().cellRect(0, 1).center().y();
    // The drag presses just past the right edge of the column's title cell, moves with the left
    // button held, and releases. The move is a raw QMouseEvent because QTest sends no move with a
    // button held.
    auto drag = [&](int col, int dx) {
        const int edge = fg().cellRect(0, col).right() + 1;
        QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, QPoint(edge, y));
        QMouseEvent move(QEvent::MouseMove, QPointF(edge + dx, y), viewport->mapToGlobal(QPointF(edge + dx, y)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &move);
        QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, QPoint(edge + dx, y));
    };
    const int32_t outputWidth = grid().ColWidth(2);
    // Dragging the output column's edge leaves its width unchanged, because only the remark column
    // resizes.
    drag(2, 30); // any other column: nothing
    EXPECT_EQ(grid().ColWidth(2), outputWidth);

    // The width is clamped to 200 twips. The new width goes both to the program state and to the
    // settings under Location/RemarkColumnWidth.
    drag(1, -75); // 1200 twips less 1125: too narrow
    EXPECT_EQ(grid().ColWidth(1), 200);
    EXPECT_EQ(state().RemarkColumnWidth, 200);
    EXPECT_EQ(platform::settings::read(QelmStp::mMOD::ProgramName(), QStringLiteral("Location"),
                                       QStringLiteral("RemarkColumnWidth")),
              QStringLiteral("200"));

    drag(1, 40);
    // The expected width goes through pixels and back, so pixel rounding of the 200-twip start is
    // allowed for.
    const int32_t wider = platform::pixelsToTwips(platform::twipsToPixels(200) + 40);
    EXPECT_EQ(grid().ColWidth(1), wider);
    EXPECT_EQ(state().RemarkColumnWidth, wider);
}

TEST_F(StepGridLayoutTest, TheGridFillsTheWindowBelowTheCoolBar)
{
    window().resize(1000, 700);
    window().show();
    QCoreApplication::processEvents();
    QelmStp::fStep& user = userWindow();
    const QRect bar = user.CoolBar1().geometry();
    // The cool bar sits at the top across the full width. The grid fills from the line below it to
    // the last pixel row and column, since QRect's right and bottom are inclusive.
    EXPECT_EQ(bar.top(), 0);
    EXPECT_EQ(bar.width(), user.width());
    const QRect grid = user.fg().geometry();
    EXPECT_EQ(grid.top(), bar.bottom() + 1);
    EXPECT_EQ(grid.left(), 0);
    EXPECT_EQ(grid.right(), user.width() - 1);
    EXPECT_EQ(grid.bottom(), user.height() - 1);

    // Hiding the hint band lets the grid move up.
    user.SetHintBandVisible(false);
    QCoreApplication::processEvents();
    EXPECT_LT(user.fg().geometry().top(), grid.top());
    EXPECT_EQ(user.fg().geometry().top(), user.CoolBar1().geometry().bottom() + 1);

    // A minimized window leaves the grid where it was; restoring lays it out again.
    auto* frame = qobject_cast<QMdiSubWindow*>(user.parentWidget());
    const QRect before = user.fg().geometry();
    frame->showMinimized();
    QCoreApplication::processEvents();
    // While minimized, the grid keeps its geometry instead of being laid out for the tiny frame.
    EXPECT_EQ(user.fg().geometry(), before);
    frame->showNormal();
    frame->resize(frame->width() - 60, frame->height() - 40);
    QCoreApplication::processEvents();
    // After shrinking the frame by 60 × 40, the grid still reaches the window's right and bottom
    // edges.
    EXPECT_EQ(user.fg().geometry().right(), user.width() - 1);
    EXPECT_EQ(user.fg().geometry().bottom(), user.height() - 1);
}

TEST_F(StepGridLayoutTest, ARemarkColumnHiddenAtStartComesBackWithoutOtherChanges)
{
    // The window is destroyed before the setting is written, so the following start() reads
    // DoesViewRemarkColumn as False.
    window_.reset();
    platform::settings::write(QelmStp::mMOD::ProgramName(), QStringLiteral("General"),
                              QStringLiteral("DoesViewRemarkColumn"), QStringLiteral("False"));
    ASSERT_TRUE(start());
    EXPECT_TRUE(grid().ColHidden(1));
    std::vector<int32_t> widths;
    for (int col = 0; col < 29; ++col)
        widths.push_back(col == 1 ? 0 : grid().ColWidth(col));
    userWindow().ControlRemarkColumn(true);
    EXPECT_FALSE(grid().ColHidden(1));
    EXPECT_EQ(grid().ColWidth(1), 1200);
    for (int col = 0; col < 29; ++col)
        if (col != 1) {
            EXPECT_EQ(grid().ColWidth(col), widths[static_cast<size_t>(col)]) << col;
        }
}

TEST_F(StepGridLayoutTest, ARemarkCutOffByItsColumnShowsWholeAsATip)
{
    window_.reset();
    // An empty path means the demo program did not open.
    ASSERT_FALSE(startOnDemoProgram().isEmpty());
    const struct {
        const char* remark;
        bool cut;
    } cases[] = {{"Preset bobbin count", true}, {"Count pieces", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.remark);
        int32_t row = -1;
        // The row < 0 guard stops the search at the first row holding the remark.
        for (int32_t r = 1; r < grid().Rows() && row < 0; ++r)
            if (grid().TextMatrix(r, 1) == QLatin1String(c.remark))
                row = r;
        ASSERT_GT(row, 0);
        EXPECT_EQ(tipOfCell(fg(), row, 1), c.cut ? QString::fromLatin1(c.remark) : QString());
        // A state cell shows its picture, never its text: no tip.
        ASSERT_FALSE(grid().TextDisplay(row, 6).isEmpty());
        EXPECT_EQ(tipOfCell(fg(), row, 6), QString());
    }
}

TEST_F(StepGridLayoutTest, LayingOutAgainKeepsTheCellTexts)
{
    grid().setTextMatrix(3, 2, QStringLiteral("OUT1"));
    grid().setTextMatrix(3, 1, QStringLiteral("note"));
    // The grid is laid out again with a 900-twip remark column. Cell texts survive, and the step
    // numbers still run to 192.
    userWindow().gridLayout().Format_fg(true, 900);
    EXPECT_EQ(grid().TextMatrix(3, 2), QStringLiteral("OUT1"));
    EXPECT_EQ(grid().TextMatrix(3, 1), QStringLiteral("note"));
    EXPECT_EQ(grid().ColWidth(1), 900);
    EXPECT_EQ(grid().TextMatrix(192, 0), QStringLiteral("192"));
}

TEST_F(StepGridLayoutTest, BothStepWindowsAndTheOptionMenuShowWholeInTheMainWindow)
{
    window().resize(1100, 700);
    window().show();
    showReferenceWindow();
    window().ArrangeTiled();
    steptest::grabIfAsked(window(), "stp_main.png");
    steptest::expectStepWindowsShownWhole(window());

    // Alone, the user window takes the whole area; a short remark in either
    // script fits the remark column at its usual width.
    state().frmStd->parentWidget()->close();
    window().ArrangeTiled();
    grid().setTextMatrix(1, 1, QStringLiteral("first step"));
    // A short remark in a second script must fit the remark column as well as a Latin one.
    grid().setTextMatrix(2, 1, QStringLiteral("\u30b9\u30c6\u30c3\u30d7"));
    steptest::grabIfAsked(window(), "stp_user.png");
    steptest::expectStepWindowsShownWhole(window());
    ASSERT_EQ(steptest::shownStepWindows(window().mdiArea()).size(), 1);
    EXPECT_EQ(userWindow().parentWidget()->geometry(), window().mdiArea().viewport()->rect());
    for (const int row : {1, 2})
        EXPECT_TRUE(steptest::textFitsCell(fg(), row, 1)) << grid().TextMatrix(row, 1).toStdString();

    // Every item of the option menu shows its whole text inside the menu.
    QMenu& menu = window().mnuOption();
    menu.popup(window().mapToGlobal(QPoint(80, 40)));
    window().CheckOptionMenu();
    steptest::grabIfAsked(menu, "stp_option.png");
    ASSERT_TRUE(menu.isVisible());
    const QFontMetrics metrics(menu.font());
    for (QAction* item : menu.actions()) {
        if (item->isSeparator())
            continue;
        SCOPED_TRACE(item->text().toStdString());
        const QRect place = menu.actionGeometry(item);
        EXPECT_TRUE(menu.rect().contains(place));
        // The '&' is removed because it marks a shortcut letter that is not drawn. The rest of the
        // text must be narrower than the item's place in the menu.
        EXPECT_LT(metrics.horizontalAdvance(QString(item->text()).remove(QLatin1Char('&'))), place.width());
    }
    menu.hide();
}

// The relation columns' title as the clipboard carries it, whoever wrote the
// text: a copy in the grid, or a text in that format from a file.
class RelationTitleClipboard : public steptest::StepCommandFixture {};

TEST_F(RelationTitleClipboard, ABlockFromARelationColumnIsTitledEightAndSuchATextPastesThere)
{
    // The block covers rows 1-2 of columns 7 and 8: the first group's relation column and the
    // second group's function column.
    grid().Select(1, 7, 2, 8);
    command("keyCOPY");
    // The copied text has a "0" line, the title line "8", then one CRLF-ended line per row. Each
    // row line starts with NOTREM and holds the cells separated by tabs.
    EXPECT_EQ(clipboardText(),
              QStringLiteral("0\r\n8\r\nNOTREM\t%1\t%2\r\nNOTREM\t%3\t%4")
                  .arg(cell(1, 7), cell(1, 8), cell(2, 7), cell(2, 8)));

    // The target cell must hold "0" first, so pasting "1" shows a real change. The paste gives no
    // message and marks the program as changed.
    ASSERT_EQ(cell(2, 7), QStringLiteral("0"));
    pasteAt(QStringLiteral("0\r\n8\r\nNOTREM\t1"), 2, 7);
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(cell(2, 7), QStringLiteral("1"));
    EXPECT_TRUE(user().IsChanged());
}
