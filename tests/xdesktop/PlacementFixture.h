#pragma once
// A placement test's fixture over a program's fixture: the test runs under an
// X server with a window manager (it skips without one), meets Qt's own file
// dialog, the same on every desktop, and may close every window of the program
// while the run goes on.

#include "XDesktop.h"

#include <QApplication>
#include <QTest>

namespace xdesktop {

template <class ProgramFixture>
class PlacementFixture : public ProgramFixture {
protected:
    void SetUp() override
    {
        XDESKTOP_SKIP_WITHOUT_X_SERVER();
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        QApplication::setQuitOnLastWindowClosed(false);
        ProgramFixture::SetUp();
    }

    // Shows the started main window as the program does and waits until the
    // window manager has framed it and made it the active window.
    void showFramed()
    {
        this->window().show();
        ASSERT_TRUE(waitUntilFramed(this->window()));
        ASSERT_TRUE(QTest::qWaitForWindowActive(&this->window()));
    }
};

} // namespace xdesktop
