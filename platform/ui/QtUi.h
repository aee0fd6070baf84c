#pragma once
// The Ui service of the running programs: real Qt dialogs.

#include "Ui.h"

#include <QFileDialog>
#include <QPointer>

namespace platform {

class QtUi final : public Ui {
public:
    int32_t messageBox(const QString& text, int32_t style, const QString& title) override;
    QString inputBox(const QString& prompt, const QString& title, const QString& defaultText) override;
    QString openFileName(const FileDialogRequest& request) override;
    QString saveFileName(const FileDialogRequest& request) override;
    QString folderName(const QString& title, const QString& startFolder) override;
    bool startProgram(const QString& program, const QStringList& arguments, bool minimized) override;
    bool openDocument(const QString& path) override;
    int runDialog(QDialog& dialog) override;
    QAction* popupMenu(QMenu& menu, const QPoint& globalPos) override;
    ColorDialogAnswer colorDialog(const ColorDialogRequest& request) override;
};

// While it lives, a modal dialog about to be shown carries the stays-on-top
// hint when another visible top-level window of the program has it (a tool
// window the program keeps beside its main window). The window manager stacks
// every top-most window above every normal one, so a box without the hint
// would open behind such a window, and the program would look frozen behind a
// box nobody sees.
// The dialog's own flags come back when it ends; a dialog the program already
// keeps on top is left as it is.
class KeptAboveOwnWindows {
public:
    explicit KeptAboveOwnWindows(QDialog& dialog);
    ~KeptAboveOwnWindows();
    KeptAboveOwnWindows(const KeptAboveOwnWindows&) = delete;
    KeptAboveOwnWindows& operator=(const KeptAboveOwnWindows&) = delete;

private:
    QPointer<QDialog> dialog_; // null when the hint was not added
};

// "Etb files|*.etb|All|*.*" -> "Etb files (*.etb);;All (*.*)". Patterns a
// description names itself are named once, as the filter's own:
// "stp file (*.stp)|*.stp" -> "stp file (*.stp)".
QString qtFileFilter(const QString& pipeFilter);
// The same, one entry per filter.
QStringList qtFileFilters(const QString& pipeFilter);

// Sets an open or save dialog up as the request asks: its title, the folder
// and file it starts at, its filters with the one of the request's index
// (counted from 1) selected, the suffix added to a name typed without one, its
// captions, where it opens, and what it asks and takes.
void prepareFileDialog(QFileDialog& dialog, QFileDialog::AcceptMode mode, const FileDialogRequest& request);

// Gives a file dialog the captions of its OK button and of its file-name box;
// an empty caption keeps the dialog's own.
void labelFileDialog(QFileDialog& dialog, const QString& acceptLabel, const QString& fileNameLabel);

} // namespace platform
