#pragma once
// The side of a program that an end test runs (RunningProgram.h): what it is
// to do, read from its environment, and the lines by which it tells the test
// how far it got. A program for such a test is the shared start and end of the
// two programs (runProgram) around a main window of the test's own or a real
// one with a few steps added to its start.

#include "platform/ui/Ui.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMessageBox>
#include <QString>

#include <cstdio>

namespace testsupport::endscript {

// What the program is to do (QEL_END_SCENARIO).
inline QString scenario() { return qEnvironmentVariable("QEL_END_SCENARIO"); }

// Tells the test a line.
inline void announce(const QString& line)
{
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

// Tells "box" each time a message box shows, from then on waiting for its
// answer; for as long as it lives.
class BoxWatch final : public QObject {
public:
    BoxWatch() { QCoreApplication::instance()->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<QMessageBox*>(watched))
            announce(QStringLiteral("box"));
        return false;
    }
};

// Asks a question with Yes, No and Cancel, as a program asks one, then tells
// "answered <n>" with the answer.
inline int32_t askInBox(const QString& question)
{
    const int32_t answer =
        platform::ui().messageBox(question, platform::vbYesNoCancel | platform::vbQuestion, QStringLiteral("End test"));
    announce(QStringLiteral("answered %1").arg(answer));
    return answer;
}

} // namespace testsupport::endscript
