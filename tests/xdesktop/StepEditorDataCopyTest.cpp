// The step editor's main window around its "Data copy" on a real desktop:
// started minimised as the setting program starts it, brought up by the user
// through the window manager, hidden while the copy dialog is open, and back
// afterwards as the user left it, where it was.

#include "XConnection.h"
#include "XDesktop.h"

#include "StepEditorFixture.h"

#include "common/ProgramLaunch.h"
#include "platform/ui/WindowFrame.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTest>

#include <sstream>
#include <vector>

namespace xdesktop {

namespace {

using xconnection::WindowWatch;

std::string stateNames(const std::vector<long>& states)
{
    std::ostringstream out;
    for (const long state : states)
        out << (state == WindowWatch::kIconicState       ? " Iconic"
                    : state == WindowWatch::kNormalState ? " Normal"
                                                         : " Withdrawn");
    return out.str();
}

std::string text(const QRect& r)
{
    std::ostringstream out;
    out << "(" << r.x() << "," << r.y() << " " << r.width() << "x" << r.height() << ")";
    return out.str();
}

} // namespace

class StepEditorDataCopy : public steptest::StepEditorFixture {
protected:
    void SetUp() override
    {
        XDESKTOP_SKIP_WITHOUT_X_SERVER();
        QApplication::setQuitOnLastWindowClosed(false);
        StepEditorFixture::SetUp();
        ASSERT_EQ(watch_.error(), "");
        // Started as "Step sequence" starts the editor: minimised.
        qputenv(QelmCommon::kStartStateVariable, QelmCommon::kStartMinimized);
        ASSERT_TRUE(start());
        id_ = static_cast<unsigned long>(window().winId());
    }

    void TearDown() override
    {
        qunsetenv(QelmCommon::kStartStateVariable);
        StepEditorFixture::TearDown();
    }

    std::vector<long> states()
    {
        watch_.update();
        return watch_.states(id_);
    }

    // Waits until the window manager has given the main window a state after
    // the first `seen` ones and has settled (see settled()).
    bool waitUntilManaged(size_t seen)
    {
        return QTest::qWaitFor(
                   [&] {
                       const std::vector<long> now = states();
                       return now.size() > seen && now.back() != 0;
                   },
                   kWaitMs)
            && settled();
    }

    // Waits until the program has handled what the window manager sent it
    // so far, and a while after, where a later change would show.
    bool settled()
    {
        watch_.ping(id_);
        QElapsedTimer settling;
        settling.start();
        return QTest::qWaitFor(
            [&] {
                watch_.update();
                return watch_.pingAnswered() && settling.elapsed() >= 300;
            },
            kWaitMs);
    }

    WindowWatch watch_; // from before the main window is made
    unsigned long id_ = 0;
};

TEST_F(StepEditorDataCopy, TheMainWindowComesBackAsTheUserLeftItEveryTime)
{
    ASSERT_TRUE(waitUntilManaged(0)) << "the window manager never took the main window in";
    ASSERT_EQ(states().back(), WindowWatch::kIconicState) << "WM_STATE went:" << stateNames(states());

    // The user brings the editor up from the taskbar.
    size_t seen = states().size();
    ASSERT_EQ(xconnection::activateAsTaskbar(id_), "");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window().isMinimized() && window().isActiveWindow(); }, kWaitMs))
        << "the main window was not brought up; WM_STATE went:" << stateNames(states());
    ASSERT_TRUE(waitUntilManaged(seen));

    // Each copy as the user leaves the window before it: the first ones as it
    // was brought up, then maximised and back to normal by its frame.
    const struct {
        const char* left;
        bool maximized;
    } rounds[] = {{"normal", false}, {"normal", false}, {"maximised", true}, {"normal again", false}};
    for (const auto& round : rounds) {
        SCOPED_TRACE(std::string("data copy of a window left ") + round.left);
        if (window().isMaximized() != round.maximized) {
            ASSERT_EQ(xconnection::maximizeAsFrame(id_, round.maximized), "");
            ASSERT_TRUE(QTest::qWaitFor([&] { return window().isMaximized() == round.maximized; }, kWaitMs));
            ASSERT_TRUE(settled());
        }
        const QRect place = platform::frameGeometryOf(window());
        seen = states().size();
        bool hiddenWhileOpen = false;
        testsupport::scriptedUi().answerDialog([&](QDialog& dialog) {
            EXPECT_TRUE(waitUntilFramed(dialog));
            hiddenWhileOpen = QTest::qWaitFor([&] { return !xconnection::viewable(id_); }, kWaitMs);
            auto* close = dialog.findChild<QAction*>(QStringLiteral("keyCLOSE"));
            ASSERT_NE(close, nullptr);
            close->trigger();
        });
        window().toolKey(QStringLiteral("DataCopy"))->trigger();
        EXPECT_TRUE(hiddenWhileOpen) << "the main window stayed on the screen while the copy dialog was open";

        ASSERT_TRUE(waitUntilManaged(seen)) << "the window manager never took the main window in again";
        EXPECT_EQ(states().back(), WindowWatch::kNormalState) << "WM_STATE went:" << stateNames(states());
        EXPECT_TRUE(xconnection::viewable(id_)) << "the main window is not on the screen";
        EXPECT_FALSE(window().isMinimized());
        EXPECT_EQ(window().isMaximized(), round.maximized);
        EXPECT_TRUE(QTest::qWaitFor([&] { return platform::frameGeometryOf(window()) == place; }, 2000))
            << "the frame moved from " << text(place) << " to " << text(platform::frameGeometryOf(window()));
        if (HasFailure())
            return; // the next copy would start from a window the user did not leave so
    }
}

} // namespace xdesktop
