#include "MdiArrangement.h"

#include <QApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScrollBar>

#include <algorithm>
#include <numeric>
#include <vector>

namespace QelmCommon {

namespace {

// The windows that take part: shown (also before the main window itself is)
// and not minimised, in their order of opening.
QList<QMdiSubWindow*> arrangedWindows(const QMdiArea& area)
{
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* frame : area.subWindowList(QMdiArea::CreationOrder))
        if (!frame->isHidden() && !frame->isMinimized())
            windows << frame;
    return windows;
}

// Shares `space` out: equal parts, except that a window whose least height is
// more than its part keeps its least height and the others share the rest.
// When the least heights together exceed the space, each window has its least.
std::vector<int> shareHeight(const std::vector<int>& least, int space)
{
    const size_t count = least.size();
    std::vector<int> heights(count, 0);
    std::vector<bool> atLeast(count, false);
    int left = space;
    int sharing = static_cast<int>(count);
    for (bool settled = false; !settled && sharing > 0;) {
        settled = true;
        const int part = left / sharing;
        for (size_t i = 0; i < count; ++i) {
            if (atLeast[i] || least[i] <= part)
                continue;
            atLeast[i] = true;
            heights[i] = least[i];
            left -= least[i];
            --sharing;
            settled = false;
        }
    }
    if (sharing == 0)
        return heights;
    // The last of the sharing windows takes what the division leaves over.
    const int part = left / sharing;
    int remainder = left - part * sharing;
    for (size_t i = count; i-- > 0;) {
        if (atLeast[i])
            continue;
        heights[i] = part + remainder;
        remainder = 0;
    }
    return heights;
}

// The least height at which a window still shows its title.
int leastHeight(const QMdiSubWindow& frame)
{
    return std::max(frame.minimumSizeHint().height(), frame.minimumHeight());
}

// The height at which a window shows all it holds (its title and every button).
int wantedHeight(const QMdiSubWindow& frame) { return std::max(frame.sizeHint().height(), leastHeight(frame)); }

// The heights of the windows in the area's height: each its wanted height at
// least where they all have room for that, else each its least where they all
// have room for that, else equal parts. None reaches beyond the area.
std::vector<int> stackHeights(const QList<QMdiSubWindow*>& windows, int space)
{
    std::vector<int> wanted;
    std::vector<int> least;
    for (const QMdiSubWindow* frame : windows) {
        wanted.push_back(wantedHeight(*frame));
        least.push_back(leastHeight(*frame));
    }
    const auto fits = [space](const std::vector<int>& heights) {
        return std::accumulate(heights.begin(), heights.end(), 0) <= space;
    };
    if (fits(wanted))
        return shareHeight(wanted, space);
    if (fits(least))
        return shareHeight(least, space);
    return shareHeight(std::vector<int>(windows.size(), 0), std::max(space, 0));
}

// The width a vertical scroll bar takes from the area when it shows one.
int verticalBarWidth(const QMdiArea& area)
{
    return area.verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff ? 0 : area.verticalScrollBar()->sizeHint().width();
}

// Stacks the windows again when the area takes a new size while they lie as
// they were last stacked; gives up at the user's first key or mouse button in
// the area's window, after which the windows are the user's to place. Input to
// another window (a password asked while the program starts) does not count.
class AreaFollower final : public QObject {
public:
    static constexpr const char* kName = "TileAndFollowArea";

    static AreaFollower* of(const QMdiArea& area)
    {
        // Only this class names a child of the area so.
        return static_cast<AreaFollower*>(area.findChild<QObject*>(QLatin1String(kName), Qt::FindDirectChildrenOnly));
    }

    explicit AreaFollower(QMdiArea& area) : QObject(&area), area_(area)
    {
        setObjectName(QLatin1String(kName));
        area.installEventFilter(this);
        qApp->installEventFilter(this);
    }

    ~AreaFollower() override
    {
        if (qApp)
            qApp->removeEventFilter(this);
    }

    AreaFollower(const AreaFollower&) = delete;
    AreaFollower& operator=(const AreaFollower&) = delete;

    // Notes where the windows were stacked.
    void remember()
    {
        placed_.clear();
        for (QMdiSubWindow* frame : arrangedWindows(area_))
            placed_.push_back({frame, frame->geometry()});
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (isUserInput(*event) && inAreaWindow(watched)) {
            qApp->removeEventFilter(this);
            area_.removeEventFilter(this);
            deleteLater();
        } else if (watched == &area_ && event->type() == QEvent::Resize && !pending_ && stillAsStacked()) {
            // Once the area has taken its new size and its own handling of it.
            pending_ = true;
            // NOLINTNEXTLINE(clang-analyzer-cplusplus.NewDeleteLeaks): Qt deletes the call's slot object once run
            QMetaObject::invokeMethod(
                this,
                [this] {
                    pending_ = false;
                    if (stillAsStacked())
                        TileHorizontally(area_);
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    struct Placed {
        QPointer<QMdiSubWindow> frame;
        QRect geometry;
    };

    static bool isUserInput(const QEvent& event)
    {
        switch (event.type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::Wheel: return event.spontaneous();
        default: return false;
        }
    }

    bool inAreaWindow(const QObject* receiver) const
    {
        const auto* widget = qobject_cast<const QWidget*>(receiver);
        return widget && widget->window() == area_.window();
    }

    bool stillAsStacked() const
    {
        const QList<QMdiSubWindow*> windows = arrangedWindows(area_);
        if (placed_.empty() || static_cast<size_t>(windows.size()) != placed_.size())
            return false;
        for (size_t i = 0; i < placed_.size(); ++i)
            if (placed_[i].frame != windows[static_cast<qsizetype>(i)]
                || placed_[i].frame->geometry() != placed_[i].geometry)
                return false;
        return true;
    }

    QMdiArea& area_;
    std::vector<Placed> placed_;
    bool pending_ = false;
};

} // namespace

void TileAndFollowArea(QMdiArea& area)
{
    if (!AreaFollower::of(area))
        new AreaFollower(area);
    TileHorizontally(area);
}

void TileHorizontally(QMdiArea& area)
{
    const QList<QMdiSubWindow*> windows = arrangedWindows(area);
    if (windows.isEmpty())
        return;
    // The stack starts at the top left of the area, whatever was scrolled before.
    area.verticalScrollBar()->setValue(area.verticalScrollBar()->minimum());
    area.horizontalScrollBar()->setValue(area.horizontalScrollBar()->minimum());
    for (QMdiSubWindow* frame : windows)
        if (frame->isMaximized())
            frame->showNormal();

    const QSize space = area.maximumViewportSize();
    const std::vector<int> heights = stackHeights(windows, space.height());
    const bool scrolls = std::accumulate(heights.begin(), heights.end(), 0) > space.height();
    const int width = space.width() - (scrolls ? verticalBarWidth(area) : 0);
    // Twice: a window that sizes itself to the area while it is being placed
    // sees the others where they were; the second pass finds them all in place.
    for (int pass = 0; pass < 2; ++pass) {
        int top = 0;
        for (qsizetype i = 0; i < windows.size(); ++i) {
            windows[i]->setGeometry(0, top, width, heights[static_cast<size_t>(i)]);
            top += heights[static_cast<size_t>(i)];
        }
    }
    if (AreaFollower* follower = AreaFollower::of(area))
        follower->remember();
}

int WindowWidth(const QMdiArea& area)
{
    const QSize space = area.maximumViewportSize();
    QRect reach;
    for (const QMdiSubWindow* frame : arrangedWindows(area))
        reach |= frame->geometry();
    const bool scrolls = reach.isValid() && (reach.top() < 0 || reach.bottom() >= space.height());
    return space.width() - (scrolls ? verticalBarWidth(area) : 0);
}

} // namespace QelmCommon
