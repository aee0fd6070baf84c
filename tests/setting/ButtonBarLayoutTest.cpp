// The button bar of an editing window laid out at heights its column of
// buttons does not fit: the buttons flow into further columns, are lowered
// where more columns would take more than the bar may have, and stay wholly
// on the bar with pictures that fit them.

#include "setting/ButtonBarLayout.h"
#include "platform/ui/Twips.h"

#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

namespace ButtonBarLayout = QelmSet::ButtonBarLayout;
using platform::twipsToPixels;

namespace {

// A caption wider than the designed button, whatever the font: the columns
// take the designed width.
class WideButton : public QPushButton {
public:
    using QPushButton::QPushButton;
    QSize sizeHint() const override { return {200, 30}; }
};

constexpr int kButtons = 6;
// Designed as the windows' bars are: one column, each button 81 x 36 pixels,
// 4 pixels apart, with a 24-pixel picture.
constexpr QRect kFirstButton = twipsToPixels(QRect(120, 120, 1215, 540));
constexpr int kButtonStep = 40;
constexpr QSize kPicture(24, 24);
// What a button keeps above and below its picture (pixels).
constexpr int kPadding = twipsToPixels(120);

struct Bar {
    std::unique_ptr<QWidget> widget = std::make_unique<QWidget>();
    std::vector<QPushButton*> buttons;

    Bar()
    {
        QFont font = widget->font();
        font.setPixelSize(12); // the least height a button is lowered to stays well below the designed one
        widget->setFont(font);
        QPixmap picture(kPicture);
        picture.fill(Qt::darkBlue);
        for (int i = 0; i < kButtons; ++i) {
            auto* button = new WideButton(QStringLiteral("Button %1").arg(i + 1), widget.get());
            button->setIcon(QIcon(picture));
            button->setIconSize(kPicture);
            button->setGeometry(kFirstButton.translated(0, i * kButtonStep));
            buttons.push_back(button);
        }
        widget->resize(kFirstButton.right() + 1 + kFirstButton.left(), ButtonBarLayout::designedHeight(*widget));
    }
};

} // namespace

// Each row is a bar too short for the designed column. 100 pixels take two
// buttons of the designed height a column (three columns, 255 pixels wide)
// but three lowered ones (two columns, 170 pixels); 30 pixels are lower than
// one button.
TEST(ButtonBarFlow, ButtonsFlowIntoColumnsLoweredToTheWidthAllowedAndStayOnTheBar)
{
    const struct {
        const char* what;
        int height;
        int widthBudget;
        int columns;
    } cases[] = {
        {"lowered so that two columns are enough", 100, 200, 2},
        {"room for every column at the designed height", 100, 1000, 3},
        {"shorter than one button", 30, 1000, kButtons},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Bar bar;
        const int width = ButtonBarLayout::layOut(*bar.widget, c.height, c.widthBudget);
        EXPECT_LE(width, c.widthBudget);
        const QRect barArea(0, 0, width, c.height);
        std::set<int> lefts;
        const QPushButton* previous = nullptr;
        for (const QPushButton* button : bar.buttons) {
            SCOPED_TRACE(button->text().toStdString());
            const QRect place = button->geometry();
            EXPECT_TRUE(barArea.contains(place)) << place.x() << "," << place.y() << " " << place.width() << "x"
                                                 << place.height() << " on a bar " << width << "x" << c.height;
            EXPECT_LE(place.height(), kFirstButton.height());
            // The picture leaves the button its padding, and keeps its shape.
            EXPECT_LE(button->iconSize().height(), std::max(place.height() - kPadding, 0));
            EXPECT_EQ(button->iconSize().width(), button->iconSize().height());
            // Down each column, then across.
            if (previous) {
                EXPECT_TRUE(place.left() > previous->x() || place.top() > previous->y());
            }
            previous = button;
            lefts.insert(place.left());
        }
        EXPECT_EQ(lefts.size(), static_cast<size_t>(c.columns));
    }
}

// Laid out short and then at the designed height again, every button is back
// at its designed place with its designed picture.
TEST(ButtonBarFlow, TheDesignedHeightGivesBackTheDesignedColumn)
{
    Bar bar;
    const int designedWidth = bar.widget->width();
    ButtonBarLayout::layOut(*bar.widget, 30, 1000);
    ASSERT_LT(bar.buttons[0]->iconSize().height(), kPicture.height());
    EXPECT_EQ(ButtonBarLayout::layOut(*bar.widget, ButtonBarLayout::designedHeight(*bar.widget), 1000), designedWidth);
    for (int i = 0; i < kButtons; ++i) {
        EXPECT_EQ(bar.buttons[i]->geometry(), kFirstButton.translated(0, i * kButtonStep)) << i;
        EXPECT_EQ(bar.buttons[i]->iconSize(), kPicture) << i;
    }
}
