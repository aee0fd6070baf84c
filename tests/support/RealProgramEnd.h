#pragma once
// A real program as its end test runs it (EndScript.h, RunningProgram.h): the
// program's own start and end (runProgram) around its real main window, with
// a few steps added to its start. Once started, the window does what a user
// did before the end came (actAsTheUser) and tells "ready"; QEL_END_SCENARIO
// "close" then closes it from the main loop, as the Close command does, whose
// question about unsaved work opens ("box"). "close refused" closes it too,
// once every rename into the settings folder fails from then on
// (refuseRenamesIntoTheSettingsFolder): each box, of the Close and of the
// end after the window is gone, is read and answered (readAndAnswer), No to
// the question about unsaved work. Any other scenario but "idle" is
// one of the program's own: from the main loop it starts what opens a dialog
// (openDialog), does in the dialog what the user did (actInDialog) and tells
// "dialog" ("box" for a message box). Its end without asking tells "ended",
// and the window, once it is gone, "gone".
// The program folder and the library are the test's (QEL_END_PROGRAM_FOLDER,
// QEL_END_LIBRARY).

#include "EndScript.h"

#include "common/ProgramMain.h"
#include "platform/files/Folders.h"

#include <QString>
#include <QTimer>

namespace testsupport::endscript {

// MainWindow is the program's main window (fMain).
template <class MainWindow>
class RealProgramEnd : public MainWindow {
public:
    bool MDIForm_Load(const QString& commandLine)
    {
        const bool refused = scenario() == QLatin1String("close refused");
        // Watched for as long as the application lives: the end of a Close
        // shows its boxes once the window is gone.
        (new BoxWatch(refused ? BoxWatch::Answered::Read : BoxWatch::Answered::Never))
            ->setParent(QCoreApplication::instance());
        beforeStart();
        if (!MainWindow::MDIForm_Load(commandLine) || !actAsTheUser())
            return false;
        if (refused)
            refuseRenamesIntoTheSettingsFolder();
        if (scenario() == QLatin1String("close") || refused)
            QTimer::singleShot(0, this, [this] { this->close(); });
        else
            QTimer::singleShot(0, this, [this] { openDialog(scenario()); });
        announce(QStringLiteral("ready"));
        return true;
    }

    ~RealProgramEnd() override { announce(QStringLiteral("gone")); }

    void EndWithoutAsking()
    {
        announce(QStringLiteral("ended"));
        MainWindow::EndWithoutAsking();
    }

protected:
    // What the test sets up once the application exists, before the start.
    virtual void beforeStart() {}
    // What the user did once the program started; false when it could not be done.
    virtual bool actAsTheUser() = 0;
    // What the user did from the main window to open the scenario's dialog.
    virtual void openDialog(const QString& /*scenario*/) {}
    // What the user did in a dialog or box of the scenario before the end came.
    virtual void actInDialog(const QString& /*scenario*/, QDialog& /*dialog*/) {}

private:
    const DialogWatch dialogWatch_{[this](QDialog& dialog) { actInDialog(scenario(), dialog); }};
};

// The program's main: Window (a RealProgramEnd) run as the program named
// `instanceName` runs, in the test's folders.
template <class Window>
int runRealProgram(int argc, char** argv, const QString& instanceName)
{
    platform::folders::setProgramFolderForTesting(qEnvironmentVariable("QEL_END_PROGRAM_FOLDER"));
    platform::folders::setLibraryFolderForTesting(qEnvironmentVariable("QEL_END_LIBRARY"));
    return QelmCommon::runProgram<Window>(argc, argv, instanceName);
}

} // namespace testsupport::endscript
