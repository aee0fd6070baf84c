// The step editor as the setting program starts it on a real desktop: the
// built editor, started by the main window's "Step sequence" command, comes
// up minimised and stays so, out of the way of the setting program.

#include "XConnection.h"
#include "XDesktop.h"

#include "MainWindowFixture.h"

#include "platform/settings/Settings.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <csignal>
#include <sstream>
#include <vector>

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

// The step editors this test binary started, whether or not a window of
// theirs ever came: their environment names this process's private runtime
// folder, which no other process's does.
std::vector<pid_t> editorsStartedHere()
{
    std::vector<pid_t> ids;
    const QByteArray ours = "XDG_RUNTIME_DIR=" + qgetenv("XDG_RUNTIME_DIR");
    const QString editor = QFileInfo(QStringLiteral(QEL_STEP_EDITOR)).canonicalFilePath();
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool isProcess = false;
        const pid_t id = entry.toInt(&isProcess);
        if (!isProcess || QFileInfo(QStringLiteral("/proc/%1/exe").arg(id)).symLinkTarget() != editor)
            continue;
        QFile environment(QStringLiteral("/proc/%1/environ").arg(id));
        if (environment.open(QIODevice::ReadOnly) && environment.readAll().split('\0').contains(ours))
            ids.push_back(id);
    }
    return ids;
}

// Ends the step editor the test started: closed as its frame's close box
// does, or, should it not go, by its process id; one still starting when the
// test gave up on it is ended too, so that none outlives the test.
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
        for (const pid_t id : editorsStartedHere())
            ::kill(id, SIGKILL);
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
