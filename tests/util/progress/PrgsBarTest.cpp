/*
 * Draws a clsPrgsBar into a 100 by 100 widget and checks the pixels of the picture it keeps, the
 * text it draws and the errors raised on misuse. The fixture sets the colours, then the target,
 * then the maximum, because a maximum set before any target raises a message box. Pixels are read
 * back from Picture() and compared with plain red and white.
 */
#include "util/progress/clsPrgsBar.h"

#include "ScriptedUi.h"
#include "TestFiles.h"
#include "platform/errors/RuntimeError.h"
#include "platform/ui/SystemColors.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

using Ostrel7::clsPrgsBar;
using testsupport::errorOf;

namespace {

constexpr int32_t kWhite = 0xFFFFFF;
constexpr int32_t kBarRed = 0x0000FF; // 0x00BBGGRR
const QColor red(255, 0, 0);
const QColor white(255, 255, 255);

class PrgsBarTest : public testing::Test {
protected:
    void SetUp() override
    {
        box = std::make_unique<QWidget>();
        box->resize(100, 100);
    }

    // A bar on a white square box, scaled 0..100 in both directions.
    void target()
    {
        bar.setBkClr(kWhite);
        bar.setBarClr(kBarRed);
        bar.setTarget(box.get());
        bar.setMAX(100);
    }

    QColor at(int x, int y) const { return QColor(bar.Picture().pixel(x, y)); }

    // Counts the pixels of the picture equal to color, so an empty bar shows as no red at all.
    int countOf(const QColor& color) const
    {
        int n = 0;
        const QImage& img = bar.Picture();
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                n += QColor(img.pixel(x, y)) == color;
        return n;
    }

    std::unique_ptr<QWidget> box;
    clsPrgsBar bar;
};

} // namespace

TEST_F(PrgsBarTest, HalfABarInEachDirection)
{
    // Corners: top-left, top-right, bottom-left, bottom-right.
    const struct {
        int32_t direction;
        bool tl, tr, bl, br;
    } cases[] = {
        {clsPrgsBar::ePrgsLeftToRight, true, false, true, false},
        {clsPrgsBar::ePrgsRightToLeft, false, true, false, true},
        {clsPrgsBar::ePrgsTopToBottom, true, true, false, false},
        {clsPrgsBar::ePrgsBottomToTop, false, false, true, true},
    };
    target();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.direction);
        bar.setDirection(c.direction);
        bar.setValue(50);
        // The corners are probed at 5 and 94, away from the centred text. At value 50 the bar
        // fills the half nearest its starting side.
        EXPECT_EQ(at(5, 5), c.tl ? red : white);
        EXPECT_EQ(at(94, 5), c.tr ? red : white);
        EXPECT_EQ(at(5, 94), c.bl ? red : white);
        EXPECT_EQ(at(94, 94), c.br ? red : white);
    }
    // The edge of the bar lies exactly at the value.
    bar.setDirection(clsPrgsBar::ePrgsLeftToRight);
    bar.setValue(50);
    // Value 50 of 100 across 100 columns fills columns 0 to 49, so column 50 is the first
    // background column.
    EXPECT_EQ(at(49, 5), red);
    EXPECT_EQ(at(50, 5), white);
}

TEST_F(PrgsBarTest, EmptyAndFullBarsWithCentredText)
{
    target();
    bar.setValue(0);
    EXPECT_EQ(bar.DrawnText(), QStringLiteral("0%"));
    EXPECT_EQ(countOf(red), 0);
    // The text is centred: its dark pixels balance around the middle.
    const QImage& img = bar.Picture();
    int left = img.width(), right = -1;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    ASSERT_GE(right, left);
    EXPECT_NEAR((left + right) / 2.0, 50, 2);

    bar.setValue(100);
    EXPECT_EQ(bar.DrawnText(), QStringLiteral("100%"));
    // At 100 the box is red from corner to corner. The text over it then appears as (0, 255, 255),
    // which is each channel of the red bar subtracted from 255.
    EXPECT_EQ(at(0, 0), red);
    EXPECT_EQ(at(99, 99), red);
    // Black text under the bar shows inverted.
    EXPECT_GT(countOf(QColor(0, 255, 255)), 0);
}

TEST_F(PrgsBarTest, ValueIsClampedToTheRange)
{
    target();
    // The value is stored clamped to 0..MAX: -5 draws nothing, and 150 fills the box out to column
    // 99.
    bar.setValue(-5);
    EXPECT_EQ(bar.Value(), 0);
    EXPECT_EQ(countOf(red), 0);
    bar.setValue(150);
    EXPECT_EQ(bar.Value(), 100);
    EXPECT_EQ(at(99, 0), red);
}

TEST_F(PrgsBarTest, UnitTextAloneWhenTheValueIsHidden)
{
    target();
    // With the value hidden, only the unit is drawn, here the default "%". The unit is appended
    // exactly as given, so its leading space shows in "30 pcs".
    bar.setValueVisible(false);
    bar.setValue(30);
    EXPECT_EQ(bar.DrawnText(), QStringLiteral("%"));
    bar.setValueVisible(true);
    bar.setUnitString(QStringLiteral(" pcs"));
    bar.setValue(30);
    EXPECT_EQ(bar.DrawnText(), QStringLiteral("30 pcs"));
}

TEST_F(PrgsBarTest, MaximumWithoutTargetIsToldAndWaitsForOne)
{
    // The box that setMAX raises without a target is answered in advance. MAX still takes 200, and
    // once a target is set, 100 of 200 fills half the width.
    testsupport::scriptedUi().answerMessageBox(platform::vbOK);
    bar.setMAX(200);
    ASSERT_EQ(testsupport::scriptedUi().calls().size(), 1u);
    EXPECT_EQ(testsupport::scriptedUi().calls()[0].text, QStringLiteral("m_pic is not set!"));
    EXPECT_EQ(testsupport::scriptedUi().calls()[0].title, QStringLiteral("clsPrgsBar"));
    EXPECT_EQ(bar.MAX(), 200);

    bar.setBarClr(kBarRed);
    bar.setBkClr(kWhite);
    bar.setTarget(box.get());
    bar.setValue(100); // half of 200
    EXPECT_EQ(at(49, 0), red);
    EXPECT_EQ(at(50, 0), white);
}

TEST_F(PrgsBarTest, MisuseIsAnError)
{
    EXPECT_EQ(errorOf([&] { bar.setValue(10); }), platform::errObjectNotSet);
    EXPECT_EQ(errorOf([&] { bar.setTarget(nullptr); }), platform::errObjectNotSet);
    // A zero maximum is refused, and MAX keeps its default of 100.
    EXPECT_EQ(errorOf([&] { bar.setMAX(0); }), platform::errInvalidPropertyValue);
    EXPECT_EQ(bar.MAX(), 100);
    target();
    // Destroying the widget after setTarget is detected: drawing then fails just as it does with
    // no target.
    box.reset();
    EXPECT_EQ(errorOf([&] { bar.setValue(10); }), platform::errObjectNotSet);
}

TEST_F(PrgsBarTest, DefaultColoursAreTheSystemHighlightOnTheWindowBackground)
{
    EXPECT_EQ(static_cast<uint32_t>(bar.BarClr()), 0x8000000Du);
    EXPECT_EQ(static_cast<uint32_t>(bar.BkClr()), 0x80000005u);
    bar.setTarget(box.get());
    bar.setMAX(100);
    bar.setValue(50);
    // The expected pixels come from platform::oleColor applied to the same stored values.
    EXPECT_EQ(at(5, 5), platform::oleColor(0x8000000Du));
    EXPECT_EQ(at(94, 5), platform::oleColor(0x80000005u));
}

TEST_F(PrgsBarTest, BarKeepsItsColourOnADarkBackground)
{
    bar.setBkClr(0x404040);
    bar.setBarClr(kBarRed);
    bar.setTarget(box.get());
    bar.setMAX(100);
    bar.setValue(50);
    EXPECT_EQ(at(5, 5), red);
    EXPECT_EQ(at(94, 5), QColor(0x40, 0x40, 0x40));
}

TEST_F(PrgsBarTest, TheBoxShowsThePicture)
{
    target();
    bar.setValue(50);
    // grab() renders the widget itself, so the picture must actually appear on the target.
    const QImage shown = box->grab().toImage();
    EXPECT_EQ(QColor(shown.pixel(5, 5)), red);
    EXPECT_EQ(QColor(shown.pixel(94, 5)), white);
}
