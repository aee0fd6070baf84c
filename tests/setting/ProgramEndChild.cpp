// The setting program as ProgramEndTest runs it: the real program (runProgram
// around the real main window), started on the table file of its command
// line, with a few steps added to its start. Once started, it does what a
// user did before the end came: widens a column of the customize windows (the
// test has stopped a holder of the store, so the width is kept for later) and
// leaves the parameter window it opened changed, not saved; then it tells
// "ready". QEL_END_SCENARIO "close" then closes the main window from the main
// loop, as the Close command does, whose question about the unsaved window
// opens ("box"). Its end without asking tells "ended".

#include "EndScript.h"

#include "common/ProgramMain.h"
#include "platform/files/Folders.h"
#include "setting/EditingWindow.h"
#include "setting/ProgramState.h"
#include "setting/fMain.h"
#include "setting/mMOD.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

using testsupport::endscript::announce;
using testsupport::endscript::scenario;

namespace {

// The speed parameters' item of the parameter menu on the demo tables.
constexpr int32_t kSpeedItem = 4;

class EndTestSetting final : public QelmSet::fMain {
public:
    bool MDIForm_Load(const QString& commandLine)
    {
        if (!fMain::MDIForm_Load(commandLine))
            return false;
        state().wdt_Custom_StdKino = 1777;
        QelmSet::mMOD::SaveRegSettings(state());
        mnuParamContent(kSpeedItem)->trigger();
        const QList<QMdiSubWindow*> frames = mdiArea().subWindowList();
        auto* window = frames.isEmpty() ? nullptr : qobject_cast<QelmSet::EditingWindow*>(frames.first()->widget());
        if (!window)
            return false;
        window->ControlChange(true);
        if (scenario() == QLatin1String("close"))
            QTimer::singleShot(0, this, [this] { close(); });
        announce(QStringLiteral("ready"));
        return true;
    }

    void EndWithoutAsking()
    {
        announce(QStringLiteral("ended"));
        fMain::EndWithoutAsking();
    }

private:
    const testsupport::endscript::BoxWatch boxWatch_;
};

} // namespace

int main(int argc, char** argv)
{
    platform::folders::setProgramFolderForTesting(qEnvironmentVariable("QEL_END_PROGRAM_FOLDER"));
    platform::folders::setLibraryFolderForTesting(qEnvironmentVariable("QEL_END_LIBRARY"));
    return QelmCommon::runProgram<EndTestSetting>(argc, argv, QStringLiteral("QELM_SET"));
}
