/*
 * Records the window's state before hiding it; the destructor passes that state to
 * ShowMainWindowAgain, which shows the window as it was left.
 */
#include "HiddenMainWindow.h"

#include "ProgramLaunch.h"

#include <QWidget>

namespace QelmCommon {

HiddenMainWindow::HiddenMainWindow(QWidget& window) : window_(window), asLeft_(window.windowState()) { window.hide(); }

HiddenMainWindow::~HiddenMainWindow() { ShowMainWindowAgain(window_, asLeft_); }

} // namespace QelmCommon
