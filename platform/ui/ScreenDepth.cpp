/*
 * Answers a screen's bits per pixel from the function tests installed, when one is set, otherwise
 * from the window's screen, then the primary screen, then 0.
 */
#include "ScreenDepth.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace platform {

namespace {

std::function<int()>& depthSeam()
{
    static std::function<int()> depth;
    return depth;
}

} // namespace

int screenDepth(const QWidget* window)
{
    // A set function overrides every real screen, so tests see a fixed depth.
    if (depthSeam())
        return depthSeam()();
    const QScreen* screen = window ? window->screen() : nullptr;
    if (!screen && qGuiApp)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->depth() : 0;
}

void setScreenDepthForTesting(std::function<int()> depth) { depthSeam() = std::move(depth); }

} // namespace platform
