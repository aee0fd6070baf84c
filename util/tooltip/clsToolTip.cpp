/*
 * Shows a frameless label as a tip over one parent widget, driven by an application-wide event
 * filter that sees mouse moves, leaves, clicks and wheel turns inside that parent. A mouse move
 * finds the tool under the pointer with toolAt and arms showTimer_ with the initial or re-show
 * delay. Its timeout calls showHoverTip, which places the tip below the pointer and starts
 * popTimer_, whose timeout hides it. A tracked tool skips all hover handling: it shows at
 * trackPos_ and moves with ToolTrackPosition. hoverKey_, shownKey_ and trackKey_ are the state
 * these paths share, and Create must run first, since every public call checks bound().
 */
#include "clsToolTip.h"

#include "platform/ui/SystemColors.h"
#include "platform/ui/Ui.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QScreen>
#include <QStyleHints>
#include <QWidget>
#include <algorithm>

namespace Ostrel7 {

namespace {

// The tip appears this far below the mouse position, clear of the pointer.
constexpr int kPointerClearance = 20;

// The platform's default delays follow the double-click time.
int32_t doubleClickTime() { return QGuiApplication::styleHints()->mouseDoubleClickInterval(); }
// With a double-click interval of 500 ms, the defaults come to 500 ms before showing, 5000 ms
// before popping and 100 ms before re-showing.
int32_t defaultInitialTime() { return doubleClickTime(); }
int32_t defaultAutoPopTime() { return doubleClickTime() * 10; }
int32_t defaultReShowTime() { return doubleClickTime() / 5; }

// Every widget under the parent reports plain mouse moves, so resting on a
// tool is seen wherever the pointer is inside the parent.
void trackMouse(QWidget* parent)
{
    parent->setMouseTracking(true);
    // findChildren searches recursively, so nested children report moves too; only widgets that
    // exist at the time of the call are changed.
    for (QWidget* child : parent->findChildren<QWidget*>())
        child->setMouseTracking(true);
}

} // namespace

clsToolTip::clsToolTip()
{
    showTimer_.setSingleShot(true);
    popTimer_.setSingleShot(true);
    // Passing this as the context object disconnects both lambdas when the tooltip is destroyed.
    QObject::connect(&showTimer_, &QTimer::timeout, this, [this] { showHoverTip(); });
    QObject::connect(&popTimer_, &QTimer::timeout, this, [this] { hideTip(); });
}

clsToolTip::~clsToolTip()
{
    // The tip window only lives through this object's handlers; without them
    // it would stay on screen unchanged.
    delete tip_.data();
}

bool clsToolTip::Create(QWidget* hwnd)
{
    if (!hwnd)
        return false;
    // A second Create starts afresh: the tools belonged to the old window.
    delete tip_.data();
    // The keys are cleared with the tools so that no id from the old window stays hovered, shown
    // or tracked.
    tools_.clear();
    hoverKey_.reset();
    shownKey_.reset();
    trackKey_.reset();

    parent_ = hwnd;
    // The Qt::ToolTip flag makes the label its own top-level window even though it has a parent;
    // if hwnd is deleted, the label goes with it and the QPointer tip_ turns null, so bound()
    // turns false.
    auto* tip = new QLabel(hwnd, Qt::ToolTip | Qt::FramelessWindowHint);
    tip->setTextFormat(Qt::PlainText);
    // No frame: Qt draws a frame inside the contents margins, where the
    // tip's margins must show its back colour.
    tip->setFrameStyle(QFrame::NoFrame);
    tip->setAutoFillBackground(true);
    tip->setAttribute(Qt::WA_ShowWithoutActivating);
    tip_ = tip;

    const QPalette palette = QGuiApplication::palette();
    // The palette colours are stored in the same 0x00BBGGRR form the colour properties use, and
    // applyLook converts them back.
    backColor_ = static_cast<int32_t>(platform::toOleColor(palette.color(QPalette::ToolTipBase)));
    foreColor_ = static_cast<int32_t>(platform::toOleColor(palette.color(QPalette::ToolTipText)));
    // Each Create restores every setting to its default, so nothing set for the previous window
    // carries over.
    initialTime_ = defaultInitialTime();
    autoPopTime_ = defaultAutoPopTime();
    reShowTime_ = defaultReShowTime();
    std::fill(std::begin(margins_), std::end(margins_), 0);
    maxWidth_ = -1;
    active_ = true;
    applyLook();

    trackMouse(hwnd);
    // filtering_ keeps a second Create from installing the same filter twice; without a running
    // application (qApp null) no mouse events arrive.
    if (!filtering_ && qApp) {
        qApp->installEventFilter(this);
        filtering_ = true;
    }
    return true;
}

bool clsToolTip::Add(int32_t lngKey, const QString& sText, int32_t lngLeft, int32_t lngTop, int32_t lngRight,
                     int32_t lngBottom)
{
    if (!bound())
        return false;
    Tool tool{lngKey, lngLeft, lngTop, lngRight, lngBottom, sText};
    // The parent's size is read once here, so a tool added this way does not follow later resizes.
    if (lngLeft == 0 && lngTop == 0 && lngRight == 0 && lngBottom == 0) {
        tool.right = parent_->width();
        tool.bottom = parent_->height();
    }
    // Ids are not checked for duplicates; find, Remove and the other keyed calls act on the first
    // tool with that id.
    tools_.push_back(tool);
    return true;
}

void clsToolTip::Remove(int32_t lngKey)
{
    if (!bound())
        return;
    const auto it = std::find_if(tools_.begin(), tools_.end(), [&](const Tool& t) { return t.id == lngKey; });
    if (it == tools_.end())
        return;
    tools_.erase(it);
    // The tip is hidden and the keys are cleared so that no later timer or event refers to the
    // erased tool.
    if (shownKey_ == lngKey)
        hideTip();
    if (hoverKey_ == lngKey)
        hoverKey_.reset();
    if (trackKey_ == lngKey)
        trackKey_.reset();
}

clsToolTip::Tool* clsToolTip::find(int32_t id)
{
    const auto it = std::find_if(tools_.begin(), tools_.end(), [&](const Tool& t) { return t.id == id; });
    return it == tools_.end() ? nullptr : &*it;
}

// The const overload reuses the non-const search, which only reads.
const clsToolTip::Tool* clsToolTip::find(int32_t id) const { return const_cast<clsToolTip*>(this)->find(id); }

// Rectangles include their left and top edges, not their right and bottom ones.
const clsToolTip::Tool* clsToolTip::toolAt(const QPoint& pos) const
{
    // Overlapping tools resolve to the first one added; for a tool 0,0,100,50, the point 99,49 is
    // inside and 100,0 is not.
    for (const Tool& t : tools_)
        if (pos.x() >= t.left && pos.x() < t.right && pos.y() >= t.top && pos.y() < t.bottom)
            return &t;
    return nullptr;
}

int32_t clsToolTip::side(int32_t which, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    // A Which outside 1 to 4 answers 0.
    switch (which) {
    case eTIMarginLeft: return left;
    case eTIMarginTop: return top;
    case eTIMarginRight: return right;
    case eTIMarginBottom: return bottom;
    default: return 0;
    }
}

int32_t clsToolTip::BackColor() const { return bound() ? backColor_ : 0; }
int32_t clsToolTip::ForeColor() const { return bound() ? foreColor_ : 0; }

void clsToolTip::setBackColor(int32_t value)
{
    if (!bound())
        return;
    backColor_ = value;
    applyLook();
}

void clsToolTip::setForeColor(int32_t value)
{
    if (!bound())
        return;
    foreColor_ = value;
    applyLook();
}

int32_t clsToolTip::InitialTime() const { return bound() ? initialTime_ : 0; }
int32_t clsToolTip::AutoPopTime() const { return bound() ? autoPopTime_ : 0; }
int32_t clsToolTip::ReShowTime() const { return bound() ? reShowTime_ : 0; }

void clsToolTip::setInitialTime(int32_t value)
{
    // A value of 0 makes arm show the tip at once; for the auto-pop time, 0 means the tip is never
    // hidden by time.
    if (bound())
        initialTime_ = value < 0 ? defaultInitialTime() : value;
}

void clsToolTip::setAutoPopTime(int32_t value)
{
    if (bound())
        autoPopTime_ = value < 0 ? defaultAutoPopTime() : value;
}

void clsToolTip::setReShowTime(int32_t value)
{
    if (bound())
        reShowTime_ = value < 0 ? defaultReShowTime() : value;
}

void clsToolTip::SetMargin(int32_t lngLeft, int32_t lngTop, int32_t lngRight, int32_t lngBottom)
{
    if (!bound())
        return;
    margins_[0] = lngLeft;
    margins_[1] = lngTop;
    margins_[2] = lngRight;
    margins_[3] = lngBottom;
    applyLook();
}

int32_t clsToolTip::GetMargin(int32_t Which) const
{
    return bound() ? side(Which, margins_[0], margins_[1], margins_[2], margins_[3]) : 0;
}

int32_t clsToolTip::MaxWidth() const { return bound() ? maxWidth_ : 0; }

void clsToolTip::setMaxWidth(int32_t value)
{
    if (!bound())
        return;
    maxWidth_ = value;
    // The tip is laid out again only while something is on screen; otherwise the new width applies
    // at the next display.
    if (shownKey_ || trackKey_)
        layoutTip(tip_->text());
}

void clsToolTip::SetBoundingRect(int32_t lngKey, int32_t lngLeft, int32_t lngTop, int32_t lngRight, int32_t lngBottom)
{
    if (!bound())
        return;
    // The shown tip is not moved or hidden here; the new rectangle counts from the next mouse
    // move.
    if (Tool* tool = find(lngKey)) {
        tool->left = lngLeft;
        tool->top = lngTop;
        tool->right = lngRight;
        tool->bottom = lngBottom;
    }
}

int32_t clsToolTip::GetBoundingRect(int32_t lngKey, int32_t Which) const
{
    const Tool* tool = bound() ? find(lngKey) : nullptr;
    return tool ? side(Which, tool->left, tool->top, tool->right, tool->bottom) : 0;
}

int32_t clsToolTip::ToolCount() const { return bound() ? static_cast<int32_t>(tools_.size()) : 0; }

void clsToolTip::setToolText(int32_t lngKey, const QString& text)
{
    Tool* tool = bound() ? find(lngKey) : nullptr;
    if (!tool)
        return;
    tool->text = text;
    // A tip on screen keeps its position: an empty text hides it, and any other text only resizes
    // it.
    if (shownKey_ == lngKey) {
        if (text.isEmpty())
            hideTip();
        else
            layoutTip(text);
    } else if (hoverKey_ == lngKey && !trackKey_ && !text.isEmpty() && !showTimer_.isActive()) {
        // The owner usually sets the text while the pointer moves over the tool.
        arm(initialTime_);
    }
}

void clsToolTip::setActivate(bool value)
{
    if (!bound())
        return;
    active_ = value;
    // trackKey_ survives deactivation, so turning the tooltip on again shows the tracked tip at
    // its last position.
    if (!value) {
        showTimer_.stop();
        hideTip();
    } else if (trackKey_) {
        if (const Tool* tool = find(*trackKey_))
            display(*tool, trackPos_);
    }
}

void clsToolTip::setToolTrack(int32_t lngKey, bool value)
{
    const Tool* tool = bound() ? find(lngKey) : nullptr;
    if (!tool)
        return;
    if (value) {
        showTimer_.stop();
        hideTip();
        // trackKey_ is set before display so that display skips the screen clamping meant for
        // hover tips.
        trackKey_ = lngKey;
        if (active_)
            display(*tool, trackPos_);
    } else if (trackKey_ == lngKey) {
        trackKey_.reset();
        hideTip();
    }
}

void clsToolTip::ToolTrackPosition(int32_t lngX, int32_t lngY)
{
    if (!bound())
        return;
    trackPos_ = QPoint(lngX, lngY);
    // The position is stored even when the tip is not on screen, so the next display of the
    // tracked tool uses it.
    if (trackKey_ && shownKey_ == trackKey_)
        tip_->move(trackPos_);
}

bool clsToolTip::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // The filter sees every event in the application, so the cheap type test comes first.
    if (type != QEvent::MouseMove && type != QEvent::Leave && type != QEvent::MouseButtonPress && type != QEvent::Wheel)
        return false;
    if (!bound() || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (widget != parent_ && !parent_->isAncestorOf(widget))
        return false;
    if (type == QEvent::MouseMove) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Tool rectangles are in parent coordinates, so positions in child widgets are mapped to
        // the parent.
        mouseMoved(widget->mapTo(parent_.data(), mouse->position().toPoint()), mouse->globalPosition().toPoint());
    } else if (type == QEvent::Leave) {
        // Leaving a child only means entering another part of the parent, so only leaving the
        // parent itself counts.
        if (widget == parent_)
            mouseLeft();
    } else if (!trackKey_) {
        // A click or a wheel turn puts the tip away, as the pointer's owner is busy.
        showTimer_.stop();
        hideTip();
    }
    // Events are always passed on; the tooltip only observes them.
    return false;
}

void clsToolTip::mouseMoved(const QPoint& pos, const QPoint& globalPos)
{
    // The global position is kept even while tracking, so a later hover tip appears beside the
    // real pointer.
    mouseGlobal_ = globalPos;
    if (trackKey_)
        return;
    const Tool* tool = toolAt(pos);
    const std::optional<int32_t> key = tool ? std::optional<int32_t>(tool->id) : std::nullopt;
    // Moving from one tool to another while a tip shows uses the re-show delay: with 500 ms
    // initial and 100 ms re-show, the second tool's tip shows after 100 ms.
    if (key != hoverKey_) {
        const bool wasShowing = shownKey_.has_value();
        showTimer_.stop();
        hideTip();
        hoverKey_ = key;
        if (key)
            arm(wasShowing ? reShowTime_ : initialTime_);
    } else if (key && !shownKey_ && !showTimer_.isActive()) {
        arm(initialTime_);
    }
}

void clsToolTip::mouseLeft()
{
    hoverKey_.reset();
    showTimer_.stop();
    if (!trackKey_)
        hideTip();
}

void clsToolTip::arm(int32_t delay)
{
    // A zero or negative delay shows the tip synchronously.
    if (delay <= 0)
        showHoverTip();
    else
        showTimer_.start(delay);
}

void clsToolTip::showHoverTip()
{
    // The timer may fire after a state change, so every condition is checked again.
    if (!bound() || !active_ || trackKey_ || !hoverKey_)
        return;
    const Tool* tool = find(*hoverKey_);
    if (!tool || tool->text.isEmpty())
        return;
    display(*tool, mouseGlobal_ + QPoint(0, kPointerClearance));
    if (autoPopTime_ > 0)
        popTimer_.start(autoPopTime_);
}

void clsToolTip::display(const Tool& tool, const QPoint& globalPos)
{
    if (tool.text.isEmpty())
        return;
    layoutTip(tool.text);
    QPoint pos = globalPos;
    // A hover tip stays on the screen; a tracked tip goes exactly where it is put.
    if (!trackKey_) {
        // For a screen 1920 wide and a tip 200 wide placed at x 1800, the x becomes 1720; std::max
        // keeps the upper bound no lower than the lower when the tip is wider than the screen.
        if (const QScreen* screen = QGuiApplication::screenAt(globalPos)) {
            const QRect area = screen->availableGeometry();
            pos.setX(std::clamp(pos.x(), area.left(), std::max(area.left(), area.right() + 1 - tip_->width())));
            pos.setY(std::clamp(pos.y(), area.top(), std::max(area.top(), area.bottom() + 1 - tip_->height())));
        }
    }
    tip_->move(pos);
    tip_->show();
    shownKey_ = tool.id;
}

// Long texts wrap at the maximum width; short ones keep their natural width.
void clsToolTip::layoutTip(const QString& text)
{
    const QString shown = platform::displayText(text);
    tip_->setText(shown);
    const QMargins m = tip_->contentsMargins();
    const int frame = 2 * tip_->frameWidth();
    // The huge rectangle with no wrap flag measures the width of the text's longest line without
    // wrapping.
    const int natural = tip_->fontMetrics().boundingRect(QRect(0, 0, 1 << 20, 1 << 20), 0, shown).width();
    const bool wrap = maxWidth_ > 0 && natural > maxWidth_;
    tip_->setWordWrap(wrap);
    if (wrap) {
        // With a maximum width of 200 and left and right margins of 4, the label is 208 wide;
        // frameWidth is 0 because of NoFrame.
        const int width = maxWidth_ + m.left() + m.right() + frame;
        tip_->resize(width, tip_->heightForWidth(width));
    } else {
        tip_->resize(tip_->sizeHint());
    }
}

void clsToolTip::applyLook()
{
    QPalette palette = tip_->palette();
    const QColor back = platform::oleColor(static_cast<uint32_t>(backColor_));
    const QColor fore = platform::oleColor(static_cast<uint32_t>(foreColor_));
    // Every colour group is set so the colours hold whether the tip's window is active or not;
    // Window is also set because the auto-filled background is drawn from it.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Window, back);
        palette.setColor(group, QPalette::ToolTipBase, back);
        palette.setColor(group, QPalette::WindowText, fore);
        palette.setColor(group, QPalette::ToolTipText, fore);
    }
    tip_->setPalette(palette);
    tip_->setContentsMargins(margins_[0], margins_[1], margins_[2], margins_[3]);
    // A tip on screen is sized again because new margins change its size.
    if (shownKey_)
        layoutTip(tip_->text());
}

void clsToolTip::hideTip()
{
    // tip_ is tested because the parent may already have deleted the label.
    popTimer_.stop();
    shownKey_.reset();
    if (tip_)
        tip_->hide();
}

} // namespace Ostrel7
