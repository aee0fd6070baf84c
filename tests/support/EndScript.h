#pragma once
// The side of a program that an end test runs (RunningProgram.h): what it is
// to do, read from its environment, and the lines by which it tells the test
// how far it got. A program for such a test is the shared start and end of the
// two programs (runProgram) around a main window of the test's own or a real
// one with a few steps added to its start.

#include "platform/files/FileOps.h"
#include "platform/settings/Settings.h"
#include "platform/ui/QtUi.h"
#include "platform/ui/Ui.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QString>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>

namespace testsupport::endscript {

// What the program is to do (QEL_END_SCENARIO).
inline QString scenario() { return qEnvironmentVariable("QEL_END_SCENARIO"); }

// Tells the test a line.
inline void announce(const QString& line)
{
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

// Whether the test has sent its signal: it makes the file QEL_END_SIGNALLED
// names once it has (SignalledEnd.h).
inline bool signalSent()
{
    const QString sent = qEnvironmentVariable("QEL_END_SIGNALLED");
    return !sent.isEmpty() && QFileInfo::exists(sent);
}

// Holds the program where it is until the test has sent its signal (half a
// minute at most), asleep or letting events in. Letting them in, the signal
// is taken here: events go on a moment after it came.
inline void holdUntilSignalled(bool lettingEventsIn)
{
    using namespace std::chrono_literals;
    const auto letEventsIn = [](std::chrono::milliseconds span) {
        QEventLoop events;
        QTimer::singleShot(span, &events, &QEventLoop::quit);
        events.exec();
    };
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (!signalSent() && std::chrono::steady_clock::now() < deadline) {
        if (lettingEventsIn)
            letEventsIn(10ms);
        else
            std::this_thread::sleep_for(10ms);
    }
    if (lettingEventsIn)
        letEventsIn(200ms);
}

// From now on every rename into the settings folder (where every store is)
// fails with the error number QEL_END_REFUSED_ERRNO gives, as EBUSY on a
// network home whose server keeps the folder busy; each tells
// "refused <file name>".
inline void refuseRenamesIntoTheSettingsFolder()
{
    const QString folder =
        QFileInfo(platform::settings::filePath(QStringLiteral("QELM"))).absolutePath() + QLatin1Char('/');
    const int error = qEnvironmentVariableIntValue("QEL_END_REFUSED_ERRNO");
    platform::fileops::setFaultHook([folder, error](platform::fileops::Op op, const QString& path) {
        if (op != platform::fileops::Op::Rename || !QFileInfo(path).absoluteFilePath().startsWith(folder))
            return 0;
        announce(QStringLiteral("refused ") + QFileInfo(path).fileName());
        return error;
    });
}

// Tells "told <its text on one line>" of a message box, then answers it as
// the user of a run told of every trouble does: No to a question (nothing is
// saved), else its only button.
inline void readAndAnswer(QMessageBox& box)
{
    announce(QStringLiteral("told ") + box.text().simplified());
    QAbstractButton* answer = box.button(QMessageBox::No);
    if (!answer)
        answer = box.defaultButton();
    if (answer)
        answer->click();
    else
        box.reject();
}

// Tells "box" each time a message box shows, for as long as it lives; from
// then on the box waits for its answer, or, given Answered::Read, is read and
// answered (readAndAnswer) from its own loop.
class BoxWatch final : public QObject {
public:
    enum class Answered { Never, Read };

    explicit BoxWatch(Answered answered = Answered::Never) : answered_(answered)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* box = qobject_cast<QMessageBox*>(watched);
        if (event->type() != QEvent::Show || !box)
            return false;
        announce(QStringLiteral("box"));
        if (answered_ == Answered::Read)
            QTimer::singleShot(0, box, [box] { readAndAnswer(*box); });
        return false;
    }

private:
    Answered answered_;
};

// Once a dialog or a message box shows, does in it what the user did before
// the end came (`act`), from the dialog's own loop; then tells "dialog" for a
// dialog (BoxWatch tells the boxes). For as long as it lives.
class DialogWatch final : public QObject {
public:
    explicit DialogWatch(std::function<void(QDialog&)> act) : act_(std::move(act))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (event->type() != QEvent::Show || !dialog)
            return false;
        const bool box = qobject_cast<QMessageBox*>(dialog) != nullptr;
        QTimer::singleShot(0, dialog, [this, dialog, box] {
            act_(*dialog);
            if (!box)
                announce(QStringLiteral("dialog"));
        });
        return false;
    }

private:
    std::function<void(QDialog&)> act_;
};

// The real dialogs (QtUi), for a program that answers one kind of question
// its own way (overriding it).
class RealUi : public platform::Ui {
public:
    int32_t messageBox(const QString& text, int32_t style, const QString& title) override
    {
        return real_.messageBox(text, style, title);
    }
    QString inputBox(const QString& prompt, const QString& title, const QString& defaultText) override
    {
        return real_.inputBox(prompt, title, defaultText);
    }
    QString openFileName(const platform::FileDialogRequest& request) override { return real_.openFileName(request); }
    QString saveFileName(const platform::FileDialogRequest& request) override { return real_.saveFileName(request); }
    QString folderName(const QString& title, const QString& start) override { return real_.folderName(title, start); }
    bool startProgram(const QString& program, const QStringList& arguments, bool minimized) override
    {
        return real_.startProgram(program, arguments, minimized);
    }
    bool openDocument(const QString& path) override { return real_.openDocument(path); }
    int runDialog(QDialog& dialog) override { return real_.runDialog(dialog); }
    QAction* popupMenu(QMenu& menu, const QPoint& at) override { return real_.popupMenu(menu, at); }
    platform::ColorDialogAnswer colorDialog(const platform::ColorDialogRequest& request) override
    {
        return real_.colorDialog(request);
    }

private:
    platform::QtUi real_;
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
