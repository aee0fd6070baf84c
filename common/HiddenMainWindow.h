#pragma once
// A main window out of sight while a dialog stands in for it (the data copy):
// hidden for as long as this object lives, then shown again as the user left
// it, normal, maximised or minimised, at its place, however the dialog ended.

#include <Qt>

class QWidget;

namespace QelmCommon {

class HiddenMainWindow {
public:
    explicit HiddenMainWindow(QWidget& window);
    ~HiddenMainWindow();
    HiddenMainWindow(const HiddenMainWindow&) = delete;
    HiddenMainWindow& operator=(const HiddenMainWindow&) = delete;

private:
    QWidget& window_;
    Qt::WindowStates asLeft_;
};

} // namespace QelmCommon
