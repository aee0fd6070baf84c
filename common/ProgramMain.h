#pragma once
// The start and end of both programs: the Qt application, the real Ui service
// and the error report, the one-running-copy check, then the main window
// started with the whole command line and shown as the starting program asked;
// at the end, however it comes (Close, the session's end, a signal), the
// window's end and the writing of what was kept for later.

#include "ProgramLaunch.h"
#include "SessionEnd.h"

#include "platform/EndSignals.h"
#include "platform/HeapPolicy.h"
#include "platform/ProgramEnd.h"
#include "platform/SingleInstance.h"
#include "platform/errors/EventGuard.h"
#include "platform/errors/RuntimeError.h"
#include "platform/files/Folders.h"
#include "platform/files/ReplacementJournal.h"
#include "platform/settings/Settings.h"
#include "platform/ui/QtUi.h"
#include "util/method/ErrorLog.h"
#include "util/method/clsMethod.h"

#include <QApplication>
#include <QScopeGuard>
#include <QStringList>

#include <memory>

namespace QelmCommon {

// The first step of the program's own code, run by the C library before the
// constructors of any library, once the system has loaded them (about
// 0.1-0.2 s after the start, up to about 1 s under heavy load; a signal before
// it ends the process by its default action, with nothing made yet): from here
// on the signals that ask the program to end are caught, and the first one
// noted for runProgram to end at its first chance (platform/EndSignals.h).
// Left to runProgram, they would end the process at once, without the end's
// steps, until the Qt application exists.
inline void CatchEndSignalsFromTheStart(int /*argc*/, char** /*argv*/, char** /*environment*/)
{
    platform::EndSignals::catchFromNow();
}

// Its entry in the executable's .preinit_array. Only an executable may carry
// one (a shared library that included this header would not link): the two
// programs, and the tests' stand-ins for them, whose mains include this
// header; no other test binary does, so none catches the signals from its
// start. The entry has internal linkage: an inline variable would go to a
// COMDAT group, where GCC gives the section the wrong type and the assembler
// warns; each file that includes this header adds an entry, so only a main's
// file does.
[[gnu::used, gnu::section(".preinit_array")]] static void (*const endSignalsCaughtFromTheStart)(int, char**, char**) =
    &CatchEndSignalsFromTheStart;

// MainWindow offers MDIForm_Initialize(instance) and MDIForm_Load(commandLine),
// both answering whether the start may go on, MDIForm_QueryUnload(), which
// asks about unsaved work and answers whether the program may end, and
// EndWithoutAsking(), the end of a Close the user agreed to, which asks
// nothing (done already when a Close ended the program). `instanceName` is the name the
// running copy is known by, whatever the executable is called.
//
// The run of the main window, from the one-running-copy check to the window's
// end: answers the program's exit code.
template <typename MainWindow>
int runMainWindow(QApplication& app, const QString& instanceName)
{
    // The lock is given back (its file removed) once the window is gone.
    const platform::SingleInstance instance(instanceName);
    if (!MainWindow::MDIForm_Initialize(instance))
        return 1;

    // The whole command line names one file, as typed.
    const QString commandLine = QApplication::arguments().mid(1).join(QLatin1Char(' '));
    // What killed runs left: their working folders, and a save of the given
    // file cut off half way (completed or undone before anything reads it;
    // should that fail, reading the file reports it).
    platform::folders::removeDeadWorkingFolders();
    if (!commandLine.isEmpty()) {
        try {
            platform::recoverFor(commandLine);
        } catch (const platform::RuntimeError&) {}
    }
    MainWindow window;
    // An error the start-up does not trap itself ends the program after its report.
    if (!platform::guarded(
            QStringLiteral("MDIForm_Load"), [&] { return window.MDIForm_Load(commandLine); }, false))
        return 1;
    AskBeforeSessionEnds(app, window, [&window] { return window.MDIForm_QueryUnload(); });
    // A signal that came during the start, outside any event loop, ends the
    // program before its window shows.
    if (platform::EndSignals::received())
        EndWhereTheSignalIsTaken();
    ShowMainWindow(window);
    const int exitCode = QApplication::exec();
    platform::guarded(QStringLiteral("MDIForm_Unload"), [&] { window.EndWithoutAsking(); });
    return exitCode;
}

// The program's run, however it ends. No exception leaves it: one of the run
// of the main window that nothing trapped (a window that could not be made)
// is reported and ends the program with 1, the end's steps taken all the same;
// one before the error report exists (the Qt application could not be made)
// goes to the log.
template <typename MainWindow>
int runProgram(int argc, char** argv, const QString& instanceName)
try {
    platform::keepFreedHeapForReuse();
    // A signal that came since the start ends the program before it makes
    // anything; the end's steps find nothing kept and nothing to remove.
    if (platform::EndSignals::received())
        EndWhereTheSignalIsTaken();
    QApplication app(argc, argv);
    // Kept here too: a dialog of it may still be open when an end by a signal
    // puts the quiet service in its place.
    const auto qtUi = std::make_shared<platform::QtUi>();
    platform::installUi(qtUi);
    Ostrel7::clsMethod reporter;
    platform::installErrorReporter([&reporter](int32_t number, const QString& description, const QString& label) {
        reporter.ErrReg(number, description, label);
    });
    // Gone with it: whatever reports after this scope (an end by a signal
    // held until then by a replacement of files) reports to the log.
    const auto reporterGone = qScopeGuard([] { platform::installErrorReporter({}); });
    // A signal that asks the program to end (a logout, a shutdown, kill,
    // Ctrl+C) ends it where it is taken, without the questions nobody is there
    // to answer: unsaved edits are not saved, and nothing it interrupted goes
    // on (SessionEnd.h). Once the end has begun, however it came, a second one
    // changes nothing: caught until the process exits after an end by a
    // signal; after a Close, until what was kept has been written and the
    // working folder and the lock are gone, and ignored from then on. The end
    // leans on nothing of this scope, so that it may come at any moment of it.
    const platform::EndSignals endSignals(
        [](int) { platform::endOnceNoReplacementIsUnderWay(&EndWhereTheSignalIsTaken); },
        platform::EndSignals::Afterwards::Ignored);
    // One that came while the Qt application was made ends the program here.
    if (platform::EndSignals::received())
        EndWhereTheSignalIsTaken();
    // The working copies go with the end of the run, after the window that
    // held them and while the signals are still caught.
    const auto removeWorkingFolder = qScopeGuard([] {
        platform::guarded(QStringLiteral("removeWorkingFolder"), [] { platform::folders::removeWorkingFolder(); });
    });
    // However the program ends, settings and error reports kept for later (a
    // stuck program held their files) are written while the user can still
    // be told of what could not be; nothing they meet leaves WriteWhatWasKept.
    const auto writeKept = qScopeGuard([] { WriteWhatWasKept(); });
    return platform::guarded(
        QStringLiteral("runProgram"), [&] { return runMainWindow<MainWindow>(app, instanceName); }, 1);
} catch (...) {
    platform::reportCurrentError(QStringLiteral("runProgram"));
    return 1;
}

} // namespace QelmCommon
