// The program ProgramEndTest runs: the shared start and end of the two
// programs (runProgram) around a main window of the test's own. Its start
// makes a working copy and keeps a setting and an error report for later (the
// test has stopped a holder of the store and of the log), then tells "ready".
// Asked whether it may end it tells "asked" and agrees; its end without
// asking tells "ended". QEL_END_SCENARIO adds one step:
//   close      the window closes from the main loop, as the Close command does
//   close refused  as close, but from the end of the start on every rename
//              into the settings folder fails with the error number
//              QEL_END_REFUSED_ERRNO gives (EBUSY, as on a network home the
//              server keeps busy), each telling "refused <file name>"
//   close after the patience  as close, once the end's patience for other
//              programs' locks (FileLock::kPatienceAtEnd) has passed since the
//              start
//   box        a question box opens from the main loop
//   start box  a question box opens during the start, before the window shows
//   report     an error is reported from the main loop: its box opens
//   failed start  the start keeps what it keeps, then fails (runProgram
//              answers 1)
//   before the application  it tells "holding" before runProgram, before the
//              Qt application exists, and waits there, asleep, until the test
//              has sent its signal (EndScript.h), then starts
// anything else waits in the main loop. A box is told for as long as the Qt
// application lives, once the window is gone too (the writing of what was
// kept, which a stopped holder of the store keeps waiting, shows one). Given
// QEL_END_HOLD, its last step after a Close, once the end is done, tells
// "exiting" and waits there until the test has made the file QEL_END_HOLD
// names, so that the test's signals land in it. The boxes of the scenarios
// "close refused" and "close after the patience" are read and answered
// (EndScript.h), each telling "told <its text>".

#include "EndScript.h"

#include "common/ProgramMain.h"
#include "platform/Clock.h"
#include "platform/SingleInstance.h"
#include "platform/errors/EventGuard.h"
#include "platform/errors/RuntimeError.h"
#include "platform/files/FileLock.h"
#include "platform/files/Folders.h"
#include "platform/settings/Settings.h"
#include "util/method/ErrorLog.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QTimer>

#include <chrono>
#include <thread>

using testsupport::endscript::announce;
using testsupport::endscript::askInBox;
using testsupport::endscript::scenario;

namespace {

bool closes() { return scenario().startsWith(QLatin1String("close")); }

// Whether the user reads and answers each box, as in a run he waits for.
bool boxesAnswered() { return closes() && scenario() != QLatin1String("close"); }

class EndTestWindow final : public QMainWindow {
public:
    static bool MDIForm_Initialize(const platform::SingleInstance& instance)
    {
        // Boxes are watched for as long as the application lives: the end of
        // a Close shows its own once the window is gone.
        using Answered = testsupport::endscript::BoxWatch::Answered;
        (new testsupport::endscript::BoxWatch(boxesAnswered() ? Answered::Read : Answered::Never))
            ->setParent(QCoreApplication::instance());
        return instance.isFirst();
    }

    bool MDIForm_Load(const QString&)
    {
        QFile copy(QDir(platform::folders::workingFolder()).filePath(QStringLiteral("work.tmp")));
        if (!copy.open(QIODevice::WriteOnly) || copy.write("working copy") < 0)
            return false;
        copy.close();
        platform::settings::write(QStringLiteral("EndTest"), QStringLiteral("General"), QStringLiteral("Kept"),
                                  QStringLiteral("yes"));
        // A second store, as the dialog library keeps its own beside the program's.
        platform::settings::write(QStringLiteral("EndTestLibrary"), QStringLiteral("General"), QStringLiteral("Kept"),
                                  QStringLiteral("yes"));
        Ostrel7::errorlog::append(QDir(platform::folders::libraryFolder()).filePath(QStringLiteral("Err.log")),
                                  Ostrel7::errorlog::reportLine(5, platform::now(), QStringLiteral("EndTest"),
                                                                QStringLiteral("kept report")));
        if (scenario() == QLatin1String("failed start"))
            return false;
        if (scenario() == QLatin1String("close refused"))
            testsupport::endscript::refuseRenamesIntoTheSettingsFolder();
        if (scenario() == QLatin1String("start box"))
            askInBox(QStringLiteral("Go on?"));
        else if (scenario() == QLatin1String("box"))
            QTimer::singleShot(0, this, [] { askInBox(QStringLiteral("Save?")); });
        else if (scenario() == QLatin1String("close after the patience"))
            QTimer::singleShot(platform::FileLock::kPatienceAtEnd + std::chrono::seconds(1), this, [this] { close(); });
        else if (closes())
            QTimer::singleShot(0, this, [this] { close(); });
        else if (scenario() == QLatin1String("report"))
            QTimer::singleShot(0, this, [] {
                platform::guarded(QStringLiteral("EndTestReport"), [] {
                    throw platform::RuntimeError(321, QStringLiteral("The snapshot could not be read"));
                });
            });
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
    bool ended_ = false;
};

// Holds the process after the end, before it exits, until the test's file
// shows; a test that never makes it is outlived by no more than the bound.
void holdBeforeExit()
{
    const QString go = qEnvironmentVariable("QEL_END_HOLD");
    if (go.isEmpty())
        return;
    announce(QStringLiteral("exiting"));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (!QFile::exists(go) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

} // namespace

int main(int argc, char** argv)
{
    // The error log goes where the test looks for it.
    platform::folders::setLibraryFolderForTesting(qEnvironmentVariable("QEL_END_LIBRARY"));
    if (scenario() == QLatin1String("before the application")) {
        announce(QStringLiteral("holding"));
        testsupport::endscript::holdUntilSignalled(false);
    }
    const int exitCode = QelmCommon::runProgram<EndTestWindow>(argc, argv, QStringLiteral("EndTest"));
    holdBeforeExit();
    return exitCode;
}
