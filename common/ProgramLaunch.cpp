#include "ProgramLaunch.h"

#include "platform/ui/Ui.h"

#include <QByteArray>
#include <QWidget>
#include <QWindow>
#include <QtGlobal>

#include <optional>

namespace QelmCommon {

namespace {

// Sets the variable for as long as it lives and then puts back what was there.
class StartStateRequest {
public:
    StartStateRequest()
    {
        if (qEnvironmentVariableIsSet(kStartStateVariable))
            previous_ = qgetenv(kStartStateVariable);
        qputenv(kStartStateVariable, kStartMinimized);
    }
    ~StartStateRequest()
    {
        if (previous_)
            qputenv(kStartStateVariable, *previous_);
        else
            qunsetenv(kStartStateVariable);
    }
    StartStateRequest(const StartStateRequest&) = delete;
    StartStateRequest& operator=(const StartStateRequest&) = delete;

private:
    std::optional<QByteArray> previous_;
};

} // namespace

bool StartProgramMinimized(const QString& program)
{
    // The started program inherits this program's environment at the start.
    const StartStateRequest request;
    return platform::ui().startProgram(program, {}, true);
}

void ShowMainWindow(QWidget& window)
{
    const bool minimized = qgetenv(kStartStateVariable) == kStartMinimized;
    qunsetenv(kStartStateVariable);
    if (!minimized) {
        window.show();
        return;
    }
    // Minimised from its first mapping on, and nothing here restores it: the
    // X11 platform restores a minimised window whenever its native window is
    // given a geometry, and a geometry set while the window was hidden is
    // given to the native window as it is shown, so the native window takes
    // it beforehand. Nor does the window ask for the focus: a window manager
    // grants that by restoring the window, which has it once the user does.
    window.winId();
    window.windowHandle()->setGeometry(window.geometry());
    window.showMinimized();
}

void ShowMainWindowAgain(QWidget& window, Qt::WindowStates asLeft)
{
    asLeft &= ~Qt::WindowActive;
    // The X11 platform tells the window manager the state a window is to be
    // mapped in (the initial state of its WM_HINTS) only when the program
    // changes the window's state, not when the window manager does. After a
    // minimised start it still says minimised once the user has restored the
    // window, and the window manager reads it again when the hidden window is
    // shown: it would come back minimised. Going through another state while
    // the window is hidden has the state written afresh; the window manager
    // takes no other notice, as it manages no hidden window.
    if (QWindow* native = window.windowHandle(); native && !window.isVisible()) {
        native->setWindowStates(asLeft ^ Qt::WindowMaximized);
        native->setWindowStates(asLeft);
    }
    window.setWindowState(asLeft);
    window.show();
}

} // namespace QelmCommon
