#include "ButtonBarLayout.h"

#include "platform/ui/Twips.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace QelmSet::ButtonBarLayout {

namespace {

using platform::twipsToPixels;

// The designed margin below the last control of the column (twips).
constexpr int32_t kDesignedMargin = 120;
// Between the bar's edges and its flowed controls (twips): the bump edge drawn
// two pixels outside each button stays on the bar.
constexpr int32_t kFlowMargin = 30;
// Between two flowed controls (twips): their bump edges meet, never overlap.
constexpr int32_t kFlowGap = 60;
// What a button needs above and below its caption or its picture (twips).
constexpr int32_t kButtonPadding = 120;

// Where the form's design put a control, and the picture size of a button,
// noted before the control first leaves its place.
constexpr const char* kDesignedPlace = "designedPlace";
constexpr const char* kDesignedIconSize = "designedIconSize";

QRect designedPlace(const QWidget& control)
{
    const QVariant noted = control.property(kDesignedPlace);
    return noted.isValid() ? noted.toRect() : control.geometry();
}

// The bar's shown controls in their designed order, from top to bottom.
std::vector<QWidget*> controlsOf(const QWidget& bar)
{
    std::vector<QWidget*> controls;
    for (QWidget* child : bar.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!child->isHidden())
            controls.push_back(child);
    std::stable_sort(controls.begin(), controls.end(), [](const QWidget* a, const QWidget* b) {
        const QRect placeA = designedPlace(*a);
        const QRect placeB = designedPlace(*b);
        return placeA.top() != placeB.top() ? placeA.top() < placeB.top() : placeA.left() < placeB.left();
    });
    return controls;
}

void noteDesign(QWidget& bar, const std::vector<QWidget*>& controls)
{
    if (!bar.property(kDesignedPlace).isValid())
        bar.setProperty(kDesignedPlace, bar.geometry());
    for (QWidget* control : controls) {
        if (control->property(kDesignedPlace).isValid())
            continue;
        control->setProperty(kDesignedPlace, control->geometry());
        if (auto* button = qobject_cast<QAbstractButton*>(control))
            button->setProperty(kDesignedIconSize, button->iconSize());
    }
}

// Gives a button the largest picture, up to its designed one, that leaves its
// padding in a button `height` pixels tall.
void fitPicture(QWidget& control, int height)
{
    auto* button = qobject_cast<QAbstractButton*>(&control);
    if (!button)
        return;
    const QSize designed = button->property(kDesignedIconSize).toSize();
    const int room = std::max(height - twipsToPixels(kButtonPadding), 0);
    button->setIconSize(designed.height() <= room ? designed
                                                  : designed.scaled(designed.width(), room, Qt::KeepAspectRatio));
}

// Flows the controls down columns of a bar `height` pixels tall, each at most
// `itemHeight` tall and `columnWidth` wide, a column being started where the
// next one would not fit; hands each control and its place to `place` and
// answers the bar's width.
template <typename Place>
int flow(const std::vector<QWidget*>& controls, int height, int itemHeight, int columnWidth, Place&& place)
{
    const int margin = twipsToPixels(kFlowMargin);
    const int gap = twipsToPixels(kFlowGap);
    int left = margin;
    int top = margin;
    for (QWidget* control : controls) {
        const int controlHeight = std::min(designedPlace(*control).height(), itemHeight);
        if (top > margin && top + controlHeight + margin > height) {
            left += columnWidth + gap;
            top = margin;
        }
        place(*control, QRect(left, top, columnWidth, controlHeight));
        top += controlHeight + gap;
    }
    return left + columnWidth + margin;
}

} // namespace

int designedHeight(const QWidget& bar)
{
    int bottom = 0;
    for (const QWidget* control : controlsOf(bar))
        bottom = std::max(bottom, designedPlace(*control).bottom() + 1);
    return bottom == 0 ? 0 : bottom + twipsToPixels(kDesignedMargin);
}

int layOut(QWidget& bar, int height, int widthBudget)
{
    const std::vector<QWidget*> controls = controlsOf(bar);
    noteDesign(bar, controls);
    // Measured at their designed pictures, whatever the last layout gave them.
    for (QWidget* control : controls)
        fitPicture(*control, std::numeric_limits<int>::max());
    if (height >= designedHeight(bar)) {
        for (QWidget* control : controls)
            control->setGeometry(designedPlace(*control));
        return designedPlace(bar).width();
    }

    // One width for every column: the widest control's own, never more than designed.
    int columnWidth = 0;
    int tallest = 0;
    for (const QWidget* control : controls) {
        const QRect designed = designedPlace(*control);
        columnWidth = std::max(columnWidth, std::min(designed.width(), control->sizeHint().width()));
        tallest = std::max(tallest, designed.height());
    }
    const auto measure = [](QWidget&, const QRect&) {};
    const int least = QFontMetrics(bar.font()).height() + twipsToPixels(kButtonPadding);
    int itemHeight = tallest;
    while (itemHeight > least && flow(controls, height, itemHeight, columnWidth, measure) > widthBudget)
        --itemHeight;
    // However short the bar, each control lies wholly on it.
    itemHeight = std::max(std::min(itemHeight, height - 2 * twipsToPixels(kFlowMargin)), 1);
    return flow(controls, height, itemHeight, columnWidth, [](QWidget& control, const QRect& place) {
        control.setGeometry(place);
        fitPicture(control, place.height());
    });
}

} // namespace QelmSet::ButtonBarLayout
