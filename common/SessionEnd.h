#pragma once
// The end of the desktop session and an end by a signal. A program with
// unsaved work asks its user first at a session's end, as closing its main
// window does, and a refusal keeps the session (and the program with all its
// windows) going. An end by a signal (SIGTERM at a logout or shutdown, SIGHUP,
// SIGINT) asks nothing: nobody is there to answer.

#include <functional>

class QGuiApplication;
class QObject;

namespace QelmCommon {

// `mayEnd` asks the user about unsaved work and answers whether the program may
// end; it tears nothing down. Connected for as long as `window` lives.
void AskBeforeSessionEnds(QGuiApplication& app, QObject& window, std::function<bool()> mayEnd);

// Turns the program toward its end once a signal asked for it: the end has
// begun (platform/ProgramEnd.h), every question from here on is answered as
// nobody answers it (the quiet Ui service: No, Cancel, OK, nothing chosen),
// and every event loop is left, a modal dialog's too, which answers as
// cancelled. The code that waited on a dialog goes on with that answer, back
// out to the main loop, which ends too; whatever it goes on to write of the
// user's files is refused, so the operation ends as a Cancel. The program
// then ends as a Close the user agreed to. Nothing is torn down here, since
// the code a dialog returns to still uses it.
void LeaveEveryLoopToEnd();

} // namespace QelmCommon
