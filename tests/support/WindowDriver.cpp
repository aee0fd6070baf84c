/*
 * Drives a widget window as a user would, for tests. Each step looks up its control by object name
 * through child, passes it through reachable, and only then sends QTest mouse or key events. A
 * missing or hidden control adds a non-fatal gtest failure and the step does nothing, so the test
 * still runs its later checks.
 */
#include "WindowDriver.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include <utility>

namespace testsupport {

WindowDriver::WindowDriver(QWidget& window, QString okName, QString cancelName)
    : window_(window), okName_(std::move(okName)), cancelName_(std::move(cancelName))
{}

void WindowDriver::reportMissing(const QString& name, const char* type) const
{
    // The window's objectName is in the message, so the failure tells which form lacked the
    // control.
    ADD_FAILURE() << "window " << window_.objectName().toStdString() << " has no " << type << " named "
                  << name.toStdString();
}

QWidget* WindowDriver::reachable(QWidget* control) const
{
    if (!control) // not found: already reported
        return nullptr;
    // isVisibleTo is judged against the window, not the screen. A control counts as reachable even
    // before the window is shown, as long as nothing between the control and the window hides it.
    if (!control->isVisibleTo(&window_)) {
        ADD_FAILURE() << control->objectName().toStdString() << " is hidden: a user cannot reach it";
        return nullptr;
    }
    return control;
}

void WindowDriver::click(const QString& name) const { click(child(name)); }

void WindowDriver::click(QWidget* control) const
{
    if (QWidget* target = reachable(control))
        QTest::mouseClick(target, Qt::LeftButton);
}

void WindowDriver::type(const QString& name, const QString& text) const
{
    if (QWidget* target = reachable(child(name))) {
        target->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(target, text);
    }
}

void WindowDriver::press(const QString& name, Qt::Key key, Qt::KeyboardModifiers modifiers) const
{
    if (QWidget* target = reachable(child(name)))
        QTest::keyClick(target, key, modifiers);
}

void WindowDriver::press(Qt::Key key, Qt::KeyboardModifiers modifiers) const
{
    QTest::keyClick(&window_, key, modifiers);
}

void WindowDriver::ok() const { click(okName_); }

void WindowDriver::cancel() const { click(cancelName_); }

void WindowDriver::closeBox() const
{
    // Without a shown window there is no window handle to receive the close event, so the step
    // fails instead of sending it.
    if (!window_.isVisible() || !window_.windowHandle()) {
        ADD_FAILURE() << window_.objectName().toStdString() << " is not shown: it has no close box to click";
        return;
    }
    QCloseEvent close;
    // The event goes to the window handle, the path a window manager's close request takes, rather
    // than straight to the widget.
    QCoreApplication::sendEvent(window_.windowHandle(), &close);
}

} // namespace testsupport
