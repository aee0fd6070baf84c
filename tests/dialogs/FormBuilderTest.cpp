/*
 * Checks the twip-to-pixel conversions and the table-driven form builder. buildControls turns a
 * ControlDesign table into named child widgets of a form: entries with a place get a fixed
 * geometry, and the rest go into box layouts. applyCaptions then fills in captions through a
 * catalogue function. control<T> finds a built widget by name and type. The conversion cases fix
 * 15 twips per pixel, rounded to the nearest pixel the same way for negative values, and each
 * builder call throws std::logic_error on a table or lookup it cannot satisfy.
 */
#include "platform/forms/FormBuilder.h"
#include "platform/ui/Twips.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace platform;
using namespace platform::forms;

TEST(Twips, ConvertsToTheNearestPixelAndBack)
{
    // At 15 twips per pixel, 7 twips is 0.47 pixel and rounds down, while 8 is 0.53 and rounds up;
    // 22 and 23 sit on either side of 1.5 pixels, and 3765 is exactly 251.
    const struct {
        int32_t twips;
        int pixels;
    } cases[] = {{0, 0}, {7, 0}, {8, 1}, {15, 1}, {22, 1}, {23, 2}, {3765, 251}, {-7, 0}, {-8, -1}, {-3765, -251}};
    for (const auto& c : cases)
        EXPECT_EQ(twipsToPixels(c.twips), c.pixels) << c.twips;
    EXPECT_EQ(pixelsToTwips(251), 3765);
    // A point converts without rounding: 1.5 and -2 pixels times 15 give 22.5 and -30 twips.
    EXPECT_EQ(pixelsToTwips(QPointF(1.5, -2)), QPointF(22.5, -30));
    // Place and size convert apart, so a control keeps its size wherever it sits.
    EXPECT_EQ(twipsToPixels(QRect(2310, 488, 1350, 390)), QRect(154, 33, 90, 26));
    EXPECT_EQ(twipsToPixels(QRect(2310, 488, 1350, 390)).size(), twipsToPixels(QSize(1350, 390)));
    // Back in twips the top becomes 33 × 15 = 495 rather than the original 488, because the
    // 32.53-pixel top was rounded; the other values are exact multiples of 15.
    EXPECT_EQ(pixelsToTwips(QRect(154, 33, 90, 26)), QRect(2310, 495, 1350, 390));
}

namespace {

// The index is appended to the name, so the two op entries become op0 and op1. A caption number is
// looked up in the catalogue, and without one the text is used as given. Entries with a container
// become its children, and their place is measured inside that parent.
const ControlDesign kControls[] = {
    {.kind = ControlKind::Frame, .name = "frameWaku", .place = QRect(240, 120, 3000, 1500), .caption = 2},
    {.kind = ControlKind::OptionButton,
     .name = "op",
     .index = 0,
     .place = QRect(240, 240, 1455, 360),
     .text = "テーブル０",
     .container = "frameWaku"},
    {.kind = ControlKind::OptionButton,
     .name = "op",
     .index = 1,
     .place = QRect(240, 705, 1455, 360),
     .caption = 3,
     .container = "frameWaku"},
    {.kind = ControlKind::Panel, .arrange = Arrange::Horizontal, .name = "picCMD"},
    {.kind = ControlKind::CommandButton, .name = "BTN", .index = 1, .caption = 1, .container = "picCMD"},
    {.kind = ControlKind::CommandButton, .name = "BTN", .index = 2, .text = "&Cancel", .container = "picCMD"},
    {.kind = ControlKind::Custom, .name = "cmbKind", .create = &make<QComboBox>},
};

// Maps caption number n to "text n", so each check can tell which number reached which control.
QString catalogue(int32_t n) { return QStringLiteral("text %1").arg(n); }

} // namespace

TEST(FormBuilder, BuildsNamedPlacedAndLaidOutControls)
{
    QWidget form;
    form.setObjectName(QStringLiteral("fTest"));
    buildControls(form, kControls);
    applyCaptions(form, kControls, catalogue);

    auto& frame = control<QGroupBox>(form, QStringLiteral("frameWaku"));
    // 240, 120, 3000 and 1500 twips divide by 15 to 16, 8, 200 and 100 pixels.
    EXPECT_EQ(frame.geometry(), QRect(16, 8, 200, 100));
    EXPECT_EQ(frame.title(), QStringLiteral("text 2"));
    auto& op1 = control<QRadioButton>(form, QStringLiteral("op1"));
    EXPECT_EQ(op1.parentWidget(), &frame);
    // The place 240, 705, 1455, 360 becomes 16, 47, 97, 24, relative to the frame that is op1's
    // parent.
    EXPECT_EQ(op1.geometry(), QRect(16, 47, 97, 24));
    EXPECT_EQ(op1.text(), QStringLiteral("text 3"));
    EXPECT_EQ(control<QRadioButton>(form, QStringLiteral("op0")).text(), QStringLiteral("テーブル０"));

    // Controls without a place join their container's layout in table order.
    auto& panel = control<QWidget>(form, QStringLiteral("picCMD"));
    auto* row = qobject_cast<QBoxLayout*>(panel.layout());
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->direction(), QBoxLayout::LeftToRight);
    ASSERT_EQ(row->count(), 2);
    EXPECT_EQ(row->itemAt(0)->widget(), form.findChild<QPushButton*>(QStringLiteral("BTN1")));
    EXPECT_EQ(row->itemAt(1)->widget(), form.findChild<QPushButton*>(QStringLiteral("BTN2")));
    EXPECT_EQ(control<QPushButton>(form, QStringLiteral("BTN1")).text(), QStringLiteral("text 1"));
    EXPECT_EQ(control<QPushButton>(form, QStringLiteral("BTN2")).text(), QStringLiteral("&Cancel"));
    // Entries with neither a place nor a container, here the panel and the combo box, go into a
    // top-to-bottom layout on the form itself, in table order.
    auto* column = qobject_cast<QBoxLayout*>(form.layout());
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->direction(), QBoxLayout::TopToBottom);
    EXPECT_EQ(column->indexOf(&panel), 0);
    EXPECT_EQ(column->indexOf(&control<QComboBox>(form, QStringLiteral("cmbKind"))), 1);
}

TEST(FormBuilder, FaultsOfTheTableAreReported)
{
    // The container name is defined by no entry of the table.
    const ControlDesign noContainer[] = {{.kind = ControlKind::Label, .name = "lbl", .container = "frameWaku"}};
    const ControlDesign noCaption[] = {{.kind = ControlKind::ComboBox, .name = "cmb", .caption = 5}};
    // A Custom entry has no create function to make its widget.
    const ControlDesign noCreate[] = {{.kind = ControlKind::Custom, .name = "fg"}};
    QWidget form;
    EXPECT_THROW(buildControls(form, noContainer), std::logic_error);
    EXPECT_THROW(buildControls(form, noCreate), std::logic_error);
    // Building the combo box succeeds; only applying a caption number to it throws.
    buildControls(form, noCaption);
    EXPECT_THROW(applyCaptions(form, noCaption, catalogue), std::logic_error);
    // Lookup throws both when the widget exists with another type and when no widget has the name.
    EXPECT_THROW(control<QPushButton>(form, QStringLiteral("cmb")), std::logic_error);
    EXPECT_THROW(control<QWidget>(form, QStringLiteral("BTN1")), std::logic_error);
    // controlNamed searches the table rather than the form, and throws when no entry yields the
    // name.
    EXPECT_THROW(controlNamed(noCaption, QStringLiteral("cmb1")), std::logic_error);
}
