// The step editor as the setting program starts it on a real desktop: the
// built editor, started by the main window's "Step sequence" command, comes
// up minimised and stays so, out of the way of the setting program.

#include "XConnection.h"
#include "XDesktop.h"

#include "MainWindowFixture.h"

#include "platform/settings/Settings.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTest>

#include <csignal>
#include <sstream>

namespace xdesktop {

namespace {

// The WM_CLASS class of the step editor's windows.
const std::string kStepEditorClass = "QELM_STP";

std::string stateNames(const std::vector<long>& states)
{
    std::ostringstream out;
    for (const long state : states)
        out << (state == xconnection::WindowWatch::kIconicState       ? " Iconic"
                    : state == xconnection::WindowWatch::kNormalState ? " Normal"
                                                                      : " Withdrawn");
    return out.str();
}

// Ends the step editor the test started: closed as its frame's close box
// does, or, should it not go, by its process id.
class StartedEditor {
public:
    explicit StartedEditor(xconnection::WindowWatch& watch) : watch_(watch) {}
    ~StartedEditor()
    {
        watch_.update();
        const unsigned long window = watch_.managedWindow(kStepEditorClass);
        if (window && xconnection::sendDeleteWindow(window).empty()
            && QTest::qWaitFor(
                [&] {
                    watch_.update();
                    return watch_.destroyed(window);
                },
                kWaitMs))
            return;
        for (const long id : watch_.processesOf(kStepEditorClass))
            ::kill(static_cast<pid_t>(id), SIGKILL);
    }
    StartedEditor(const StartedEditor&) = delete;
    StartedEditor& operator=(const StartedEditor&) = delete;

private:
    xconnection::WindowWatch& watch_;
};

} // namespace

class StepEditorStart : public settingtest::MainWindowFixture {
protected:
    void SetUp() override
    {
        XDESKTOP_SKIP_WITHOUT_X_SERVER();
        QApplication::setQuitOnLastWindowClosed(false);
        MainWindowFixture::SetUp();
    }
};

TEST_F(StepEditorStart, StepSequenceStartsTheEditorMinimisedAndTheSettingProgramKeepsTheFocus)
{
    ASSERT_TRUE(start());
    window().show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    // The built editor, found through the folder it publishes.
    platform::settings::write(QStringLiteral("QELM_STP"), QStringLiteral("SETTING"), QStringLiteral("MYPATH"),
                              QFileInfo(QStringLiteral(QEL_STEP_EDITOR)).absolutePath());

    xconnection::WindowWatch watch;
    ASSERT_EQ(watch.error(), "");
    const StartedEditor started(watch);
    {
        const RealUi realUi; // the program is really started
        window().toolKey(QStringLiteral("keySTEPSEQUENCE"))->trigger();
    }
    unsigned long editor = 0;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            watch.update();
            editor = watch.managedWindow(kStepEditorClass);
            return editor != 0;
        },
        kWaitMs))
        << "the step editor's main window never came";

    // Once the editor has handled what the window manager sent it while
    // taking the window in, and a while after, where a restore would show.
    watch.ping(editor);
    QElapsedTimer settling;
    settling.start();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            watch.update();
            return watch.pingAnswered() && settling.elapsed() >= 300;
        },
        kWaitMs))
        << "the step editor does not answer";
    EXPECT_EQ(watch.states(editor), std::vector<long>{xconnection::WindowWatch::kIconicState})
        << "WM_STATE went:" << stateNames(watch.states(editor));
    EXPECT_FALSE(watch.everMapped(editor)) << "the minimised window was shown on the screen";
    EXPECT_EQ(xconnection::activeWindow(), static_cast<unsigned long>(window().winId()))
        << "the setting program lost the focus";
}

} // namespace xdesktop
