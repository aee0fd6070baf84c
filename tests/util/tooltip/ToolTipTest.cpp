/*
 * Checks a tooltip object that binds to a parent widget. Until Create succeeds, Add is refused and
 * setters have no effect; once the parent is destroyed, it is unbound again. Each test gets a
 * fresh 200x100 parent with a child over its lower half, creates the tooltip on it, adds
 * integer-keyed tools, and then drives it with synthetic mouse moves. It reads the outcome through
 * tipWindow, the label that shows the text. The checks cover tool rectangles and margins, delays
 * and width, colours, wrapping, leaving and deactivation, tracked placement and loss of the
 * parent.
 */
#include "util/tooltip/clsToolTip.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

using Ostrel7::clsToolTip;

namespace {

class ToolTipTest : public testing::Test {
protected:
    void SetUp() override
    {
        grid = std::make_unique<QWidget>();
        grid->resize(200, 100);
        // The cell spans y 50 to 100 of the parent. The point (20, 10) in cell coordinates is
        // therefore (20, 60) in the parent, which lies inside a tool rectangle that covers the
        // whole parent.
        cell = new QWidget(grid.get()); // a child the pointer can rest on, like a grid's viewport
        cell->setGeometry(0, 50, 200, 50);
    }

    void moveTo(QWidget* widget, QPoint pos)
    {
        // The event carries both the widget-local point and its screen point from mapToGlobal,
        // with no button held, as plain hovering produces. sendEvent delivers it synchronously, so
        // the tip's state can be checked on the next line.
        QMouseEvent move(QEvent::MouseMove, QPointF(pos), QPointF(widget->mapToGlobal(pos)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
    }

    // The tip counts as shown only when the label exists and is visible. tipWindow is null before
    // Create and after the parent is gone.
    bool tipShows(const clsToolTip& tt) const { return tt.tipWindow() && tt.tipWindow()->isVisible(); }

    // The parameter window's set-up of its grid tooltip.
    void setUpAsParameterWindow(clsToolTip& tt)
    {
        ASSERT_TRUE(tt.Create(grid.get()));
        // Tool 1 starts with empty text, so no tip appears until setToolText gives it some.
        ASSERT_TRUE(tt.Add(1, QString()));
        tt.setBackColor(0xFF0000);
        tt.setForeColor(0xFFFFFF);
        // With no initial delay, the tests expect the tip right after the move event, without
        // running a timer.
        tt.setInitialTime(0);
        tt.setMaxWidth(320);
        // The order is left, top, right, bottom. The label's contentsMargins later read back as
        // QMargins(2, 3, 2, 3).
        tt.SetMargin(2, 3, 2, 3);
        tt.setAutoPopTime(50000);
    }

    std::unique_ptr<QWidget> grid;
    QWidget* cell = nullptr;
};

} // namespace

TEST_F(ToolTipTest, BeforeCreateNothingIsBound)
{
    clsToolTip tt;
    // Without a parent, Add fails, the setter is dropped and every getter reads 0.
    EXPECT_FALSE(tt.Add(1, QStringLiteral("x")));
    tt.setInitialTime(100);
    EXPECT_EQ(tt.InitialTime(), 0);
    EXPECT_EQ(tt.BackColor(), 0);
    EXPECT_EQ(tt.ToolCount(), 0);
    EXPECT_FALSE(tt.Create(nullptr));
    EXPECT_EQ(tt.tipWindow(), nullptr);
}

TEST_F(ToolTipTest, ToolRectanglesAndMargins)
{
    clsToolTip tt;
    ASSERT_TRUE(tt.Create(grid.get()));
    ASSERT_TRUE(tt.Add(1));
    // Tool 1, added without a rectangle, covers the whole 200x100 parent. Tool 2's rectangle is
    // given as left 0, top 0, right 10, bottom 0.
    ASSERT_TRUE(tt.Add(2, QStringLiteral("b"), 0, 0, 10, 0));
    EXPECT_EQ(tt.ToolCount(), 2);
    const struct {
        int32_t key, which, expected;
    } sides[] = {
        {1, clsToolTip::eTIMarginLeft, 0},
        {1, clsToolTip::eTIMarginTop, 0},
        {1, clsToolTip::eTIMarginRight, 200},
        {1, clsToolTip::eTIMarginBottom, 100},
        {2, clsToolTip::eTIMarginRight, 10},
        {2, clsToolTip::eTIMarginBottom, 0},
        {1, 5, 0},
        {9, clsToolTip::eTIMarginRight, 0},
    };
    for (const auto& s : sides)
        EXPECT_EQ(tt.GetBoundingRect(s.key, s.which), s.expected) << "key " << s.key << " side " << s.which;

    // The arguments are the key and then left, top, right, bottom, so tool 2's bottom now reads 4.
    tt.SetBoundingRect(2, 1, 2, 3, 4);
    EXPECT_EQ(tt.GetBoundingRect(2, clsToolTip::eTIMarginBottom), 4);

    tt.SetMargin(2, 3, 4, 5);
    EXPECT_EQ(tt.GetMargin(clsToolTip::eTIMarginLeft), 2);
    EXPECT_EQ(tt.GetMargin(clsToolTip::eTIMarginBottom), 5);
    EXPECT_EQ(tt.GetMargin(5), 0);

    // A removed tool's rectangle reads 0, the same as a key never added.
    tt.Remove(1);
    EXPECT_EQ(tt.ToolCount(), 1);
    EXPECT_EQ(tt.GetBoundingRect(1, clsToolTip::eTIMarginRight), 0);
}

TEST_F(ToolTipTest, DelaysAndWidthReadBackAsSet)
{
    clsToolTip tt;
    ASSERT_TRUE(tt.Create(grid.get()));
    // An unset maximum width reads -1, and the auto-pop time starts at a positive default.
    EXPECT_EQ(tt.MaxWidth(), -1);
    EXPECT_GT(tt.AutoPopTime(), 0);
    tt.setInitialTime(0);
    tt.setAutoPopTime(50000);
    tt.setReShowTime(70000); // beyond 16 bits: kept whole
    tt.setMaxWidth(320);
    EXPECT_EQ(tt.InitialTime(), 0);
    EXPECT_EQ(tt.AutoPopTime(), 50000);
    EXPECT_EQ(tt.ReShowTime(), 70000);
    EXPECT_EQ(tt.MaxWidth(), 320);
    // A negative initial time is expected to read back as a positive value rather than -1.
    tt.setInitialTime(-1);
    EXPECT_GT(tt.InitialTime(), 0);
}

TEST_F(ToolTipTest, ShowsTheToolTextInItsColoursWhereThePointerRests)
{
    clsToolTip tt;
    setUpAsParameterWindow(tt);
    EXPECT_EQ(tt.BackColor(), 0xFF0000);
    EXPECT_EQ(tt.ForeColor(), 0xFFFFFF);

    moveTo(cell, {20, 10});
    EXPECT_FALSE(tipShows(tt)) << "an empty text shows no tip";

    tt.setToolText(1, QStringLiteral("Detailed advice"));
    ASSERT_TRUE(tipShows(tt));
    QLabel* tip = tt.tipWindow();
    EXPECT_EQ(tip->text(), QStringLiteral("Detailed advice"));
    EXPECT_EQ(tip->palette().color(QPalette::Window), QColor(0, 0, 255)); // &HFF0000 is blue
    EXPECT_EQ(tip->palette().color(QPalette::WindowText), QColor(255, 255, 255));
    EXPECT_EQ(tip->contentsMargins(), QMargins(2, 3, 2, 3));
    // Inside the top margin the tip is painted in its back colour.
    const QImage shot = tip->grab().toImage();
    // Row 2 lies within the 3-pixel top margin, where no text is drawn.
    EXPECT_EQ(QColor(shot.pixel(shot.width() / 2, 2)), QColor(0, 0, 255));

    // Clearing the text hides a tip that is already shown.
    tt.setToolText(1, QString());
    EXPECT_FALSE(tipShows(tt));

    // Text for a key that was never added creates no tool and shows nothing.
    tt.setToolText(7, QStringLiteral("never added"));
    EXPECT_FALSE(tipShows(tt));
    EXPECT_EQ(tt.ToolCount(), 1);

    tt.Remove(1);
    EXPECT_EQ(tt.ToolCount(), 0);
}

TEST_F(ToolTipTest, LongTextsWrapAtTheMaximumWidth)
{
    clsToolTip tt;
    setUpAsParameterWindow(tt);
    // Forty copies of the word are far wider than 320 pixels, so the label has to wrap.
    tt.setToolText(1, QStringLiteral("advice ").repeated(40));
    moveTo(grid.get(), {20, 10});
    ASSERT_TRUE(tipShows(tt));
    const QLabel* tip = tt.tipWindow();
    EXPECT_TRUE(tip->wordWrap());
    // The width limit is the 320 maximum, plus the 2-pixel left and right margins, plus the frame
    // on both sides.
    EXPECT_LE(tip->width(), 320 + 2 + 2 + 2 * tip->frameWidth());
    EXPECT_GT(tip->height(), 2 * tip->fontMetrics().height());
}

TEST_F(ToolTipTest, TheTipLeavesWithThePointerAndStaysOffWhenDeactivated)
{
    clsToolTip tt;
    setUpAsParameterWindow(tt);
    // Tool 1 now covers only the left half, so x 150 is outside it.
    tt.SetBoundingRect(1, 0, 0, 100, 100);
    tt.setToolText(1, QStringLiteral("advice"));
    moveTo(grid.get(), {20, 10});
    ASSERT_TRUE(tipShows(tt));
    moveTo(grid.get(), {150, 10});
    EXPECT_FALSE(tipShows(tt));

    tt.setActivate(false);
    moveTo(grid.get(), {20, 10});
    EXPECT_FALSE(tipShows(tt));
    tt.setActivate(true);
    // Moving to a new point after reactivation must bring the tip back.
    moveTo(grid.get(), {21, 10});
    EXPECT_TRUE(tipShows(tt));
}

TEST_F(ToolTipTest, TrackedTipGoesWhereItIsPut)
{
    clsToolTip tt;
    ASSERT_TRUE(tt.Create(grid.get()));
    ASSERT_TRUE(tt.Add(3, QStringLiteral("tracked")));
    // The position is set before tracking starts, yet turning tracking on shows the tip there at
    // once with no mouse move. Later positions move it, and turning tracking off hides it.
    tt.ToolTrackPosition(300, 400);
    tt.setToolTrack(3, true);
    ASSERT_TRUE(tipShows(tt));
    EXPECT_EQ(tt.tipWindow()->pos(), QPoint(300, 400));
    tt.ToolTrackPosition(310, 420);
    EXPECT_EQ(tt.tipWindow()->pos(), QPoint(310, 420));
    tt.setToolTrack(3, false);
    EXPECT_FALSE(tipShows(tt));
}

TEST_F(ToolTipTest, ParentGoneLeavesNothingBound)
{
    clsToolTip tt;
    ASSERT_TRUE(tt.Create(grid.get()));
    ASSERT_TRUE(tt.Add(1, QStringLiteral("x")));
    // Destroying the parent leaves the tooltip with no label and no tools, and Add fails as it
    // does before Create.
    grid.reset();
    EXPECT_EQ(tt.tipWindow(), nullptr);
    EXPECT_EQ(tt.ToolCount(), 0);
    EXPECT_FALSE(tt.Add(2));
}
