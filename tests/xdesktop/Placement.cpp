/*
 * Checks that the program's windows are placed where a user can see and use them under a real X
 * window manager. expectPlaced waits for a window's frame, then checks four things: the frame is
 * on the screen, it lies inside its owner's frame when it fits there, every shown control lies
 * inside the one holding it, and the window stands above overlapping kept-on-top windows in the X
 * stacking order. expectWindowsFitArea applies similar checks to MDI subwindows and their buttons.
 * placeEachModal runs a command while a polling timer catches each modal window it opens. The
 * timer checks each modal once, answers it, and forces it shut if the answer did not close it.
 */
#include "Placement.h"

#include "XConnection.h"
#include "XDesktop.h"

#include "ModalLoopWatch.h"

#include "platform/ui/WindowFrame.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <algorithm>

namespace xdesktop {

namespace {

constexpr int kLookMs = 20;

std::string text(const QRect& r)
{
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

std::string nameOf(const QWidget& widget)
{
    const QString name = widget.objectName();
    return (name.isEmpty() ? QString::fromLatin1(widget.metaObject()->className()) : name).toStdString();
}

// Every shown control lies inside the one that holds it. The inside of a
// scrolled area is the area's to show and is not looked into.
void expectControlsWhole(const QWidget& holder, const std::string& path)
{
    for (const QObject* child : holder.children()) {
        const auto* control = qobject_cast<const QWidget*>(child);
        if (!control || control->isWindow() || !control->isVisible())
            continue;
        const std::string where = path + "/" + nameOf(*control);
        EXPECT_TRUE(holder.rect().contains(control->geometry()))
            << where << " at " << text(control->geometry()) << " is cut off by " << text(holder.rect());
        // A scroll area's contents may extend past its rectangle by design, so recursion stops at
        // the area itself.
        if (!qobject_cast<const QAbstractScrollArea*>(control))
            expectControlsWhole(*control, where);
    }
}

// The frame lies inside the area, waiting for the window manager's last move.
void expectFrameInside(const QWidget& window, const QRect& area, const char* what)
{
    // The wait's result is ignored because the check below reports the final frame either way.
    static_cast<void>(QTest::qWaitFor([&] { return area.contains(platform::frameGeometryOf(window)); }, kWaitMs));
    const QRect frame = platform::frameGeometryOf(window);
    EXPECT_TRUE(area.contains(frame)) << nameOf(window) << " frame " << text(frame) << " beyond " << what << " "
                                      << text(area);
}

// Saves a picture of the whole screen, named after the screen's size and the
// window, in the folder QEL_GRAB_DIR names, when it names one: for a person to
// look at what the checks judged.
void grabScreenIfAsked(const QWidget& window)
{
    const QString folder = qEnvironmentVariable("QEL_GRAB_DIR");
    QScreen* screen = window.screen();
    if (folder.isEmpty() || !screen)
        return;
    const QSize size = screen->size();
    const QString name =
        QStringLiteral("%1x%2_%3.png").arg(size.width()).arg(size.height()).arg(QString::fromStdString(nameOf(window)));
    // A window id of 0 grabs the whole screen rather than one window; a failed save is ignored.
    static_cast<void>(screen->grabWindow(0).save(QDir(folder).filePath(name)));
}

size_t stackingPlace(const std::vector<unsigned long>& order, const QWidget& window)
{
    const auto id = static_cast<unsigned long>(window.winId());
    // Returns order.size() when the window is not in the list, which callers treat as not placed.
    return static_cast<size_t>(std::find(order.begin(), order.end(), id) - order.begin());
}

// The window stands above every other shown window of the program that is
// kept on top and overlaps it.
void expectAboveKeptWindows(const QWidget& window)
{
    for (QWidget* kept : QApplication::topLevelWidgets()) {
        // Only other visible windows that are kept on top and whose frames overlap this one are
        // compared.
        if (kept == &window || !kept->isVisible() || !kept->windowFlags().testFlag(Qt::WindowStaysOnTopHint)
            || !platform::frameGeometryOf(*kept).intersects(platform::frameGeometryOf(window)))
            continue;
        const bool above = QTest::qWaitFor(
            [&] {
                const std::vector<unsigned long> order = xconnection::stackingOrder();
                const size_t place = stackingPlace(order, window);
                // A larger index counts as higher, so the window must appear in the order and come
                // after the kept window.
                return place < order.size() && place > stackingPlace(order, *kept);
            },
            kWaitMs);
        EXPECT_TRUE(above) << nameOf(window) << " is behind " << nameOf(*kept) << ", which is kept on top";
    }
}

} // namespace

void expectPlaced(QWidget& window)
{
    SCOPED_TRACE(nameOf(window));
    ASSERT_TRUE(window.isVisible());
    ASSERT_TRUE(waitUntilFramed(window)) << "never framed";
    expectFrameOnScreen(window);
    // The owner is the top-level window that holds the parent, not the parent itself.
    const QWidget* owner = window.parentWidget() ? window.parentWidget()->window() : nullptr;
    if (owner && owner->isVisible()) {
        const QRect frame = platform::frameGeometryOf(*owner);
        const QSize size = platform::frameGeometryOf(window).size();
        // A window larger than its owner in either dimension cannot lie inside it. For example, a
        // 400x300 frame over a 300x300 owner skips this check.
        if (size.width() <= frame.width() && size.height() <= frame.height())
            expectFrameInside(window, frame, "its owner");
    }
    expectControlsWhole(window, nameOf(window));
    expectAboveKeptWindows(window);
    grabScreenIfAsked(window);
}

void expectInSight(const QMdiArea& area, const QMdiSubWindow& frame)
{
    const std::string name = frame.widget() ? nameOf(*frame.widget()) : nameOf(frame);
    const QRect inside = area.viewport()->rect();
    EXPECT_TRUE(frame.isVisible()) << name << " is not shown";
    EXPECT_TRUE(inside.contains(frame.geometry()))
        << name << " at " << text(frame.geometry()) << " beyond the area " << text(inside);
    // The viewport rectangle in screen coordinates, to compare with the buttons' screen positions.
    const QRect seen(area.viewport()->mapToGlobal(inside.topLeft()), inside.size());
    const QRect screen = area.screen()->availableGeometry();
    for (QPushButton* button : frame.findChildren<QPushButton*>()) {
        if (button->isHidden())
            continue;
        const QRect at(button->mapToGlobal(QPoint(0, 0)), button->size());
        // Each visible button must be both within the area's viewport and within the screen's
        // available geometry, which excludes panels.
        EXPECT_TRUE(seen.contains(at) && screen.contains(at))
            << name << "/" << nameOf(*button) << " at " << text(at) << " out of sight of " << text(seen) << " on "
            << text(screen);
    }
}

void expectWindowsFitArea(const QMdiArea& area)
{
    for (const QMdiSubWindow* frame : area.subWindowList()) {
        if (!frame->isVisible())
            continue;
        expectInSight(area, *frame);
        expectControlsWhole(*frame, nameOf(*frame->widget()));
    }
    // A shown scroll bar would mean some window extends beyond the area.
    EXPECT_FALSE(area.horizontalScrollBar()->isVisible()) << "the area scrolls sideways";
    EXPECT_FALSE(area.verticalScrollBar()->isVisible()) << "the area scrolls up and down";
    grabScreenIfAsked(*area.window());
}

void rejectModal(QWidget& modal)
{
    if (auto* dialog = qobject_cast<QDialog*>(&modal))
        dialog->reject();
    else
        modal.close();
}

std::vector<QString> placeEachModal(const std::function<void()>& command, const ModalAnswer& answer)
{
    const RealUi realUi;
    const testsupport::ModalLoopWatch::Pause answeredHere;
    std::vector<QString> met;
    // A modal keeps this property while open, so the timer checks it only once even though it
    // fires many times.
    static constexpr const char* kChecked = "placementChecked";
    QTimer look;
    look.setInterval(kLookMs);
    QObject::connect(&look, &QTimer::timeout, [&] {
        // The QPointer becomes null if the answer or the checks delete the window, so the later
        // uses can see that.
        QPointer<QWidget> modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || modal->property(kChecked).toBool())
            return;
        modal->setProperty(kChecked, true);
        look.stop(); // the checks below run event loops of their own
        met.push_back(QString::fromStdString(nameOf(*modal)));
        expectPlaced(*modal);
        if (modal && modal->isVisible())
            answer(*modal);
        // An answer the window did not take would leave the command waiting for ever.
        if (modal && modal->isVisible()) {
            ADD_FAILURE() << nameOf(*modal) << " stayed open after its answer";
            rejectModal(*modal);
        }
        look.start();
    });
    look.start();
    // The command blocks in each modal's own event loop, and the timer runs inside those loops.
    command();
    // The names of the modals, in the order they appeared.
    return met;
}

} // namespace xdesktop
