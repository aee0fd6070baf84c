// The program ProgramEndTest runs: the shared start and end of the two
// programs (runProgram) around a main window of the test's own. Its start
// makes a working copy and keeps a setting and an error report for later (the
// test has stopped a holder of the store and of the log), then tells "ready".
// Asked whether it may end it tells "asked" and agrees; its end without
// asking tells "ended". QEL_END_SCENARIO adds one step:
//   close      the window closes from the main loop, as the Close command does
//   box        a question box opens from the main loop
//   start box  a question box opens during the start, before the window shows
// anything else waits in the main loop.

#include "EndScript.h"

#include "common/ProgramMain.h"
#include "platform/Clock.h"
#include "platform/SingleInstance.h"
#include "platform/files/Folders.h"
#include "platform/settings/Settings.h"
#include "util/method/ErrorLog.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QTimer>

using testsupport::endscript::announce;
using testsupport::endscript::askInBox;
using testsupport::endscript::scenario;

namespace {

class EndTestWindow final : public QMainWindow {
public:
    static bool MDIForm_Initialize(const platform::SingleInstance& instance) { return instance.isFirst(); }

    bool MDIForm_Load(const QString&)
    {
        QFile copy(QDir(platform::folders::workingFolder()).filePath(QStringLiteral("work.tmp")));
        if (!copy.open(QIODevice::WriteOnly) || copy.write("working copy") < 0)
            return false;
        copy.close();
        platform::settings::write(QStringLiteral("EndTest"), QStringLiteral("General"), QStringLiteral("Kept"),
                                  QStringLiteral("yes"));
        Ostrel7::errorlog::append(QDir(platform::folders::libraryFolder()).filePath(QStringLiteral("Err.log")),
                                  Ostrel7::errorlog::reportLine(5, platform::now(), QStringLiteral("EndTest"),
                                                                QStringLiteral("kept report")));
        if (scenario() == QLatin1String("start box"))
            askInBox(QStringLiteral("Go on?"));
        else if (scenario() == QLatin1String("box"))
            QTimer::singleShot(0, this, [] { askInBox(QStringLiteral("Save?")); });
        else if (scenario() == QLatin1String("close"))
            QTimer::singleShot(0, this, [this] { close(); });
        announce(QStringLiteral("ready"));
        return true;
    }

    bool MDIForm_QueryUnload()
    {
        announce(QStringLiteral("asked"));
        return true;
    }

    void EndWithoutAsking()
    {
        if (ended_)
            return;
        ended_ = true;
        announce(QStringLiteral("ended"));
    }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        if (!MDIForm_QueryUnload()) {
            event->ignore();
            return;
        }
        EndWithoutAsking();
        event->accept();
    }

private:
    const testsupport::endscript::BoxWatch boxWatch_;
    bool ended_ = false;
};

} // namespace

int main(int argc, char** argv)
{
    // The error log goes where the test looks for it.
    platform::folders::setLibraryFolderForTesting(qEnvironmentVariable("QEL_END_LIBRARY"));
    return QelmCommon::runProgram<EndTestWindow>(argc, argv, QStringLiteral("EndTest"));
}
