#include "QtUi.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>

namespace platform {

namespace {

struct ButtonChoice {
    QMessageBox::StandardButton button;
    int32_t answer;
};

QMessageBox::StandardButton buttonFor(int32_t answer)
{
    switch (answer) {
    case vbCancel: return QMessageBox::Cancel;
    case vbAbort: return QMessageBox::Abort;
    case vbRetry: return QMessageBox::Retry;
    case vbIgnore: return QMessageBox::Ignore;
    case vbYes: return QMessageBox::Yes;
    case vbNo: return QMessageBox::No;
    default: return QMessageBox::Ok;
    }
}

// The buttons a style shows, in order, each with its answer.
std::vector<ButtonChoice> buttonsFor(int32_t style)
{
    std::vector<ButtonChoice> choices;
    for (const int32_t answer : msgAnswers(style))
        choices.push_back({buttonFor(answer), answer});
    return choices;
}

QMessageBox::Icon iconFor(int32_t style)
{
    switch (msgIcon(style)) {
    case vbCritical: return QMessageBox::Critical;
    case vbQuestion: return QMessageBox::Question;
    case vbExclamation: return QMessageBox::Warning;
    case vbInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// Whether a visible top-level window of the program other than the dialog is
// kept above the others.
bool anotherWindowKeptOnTop(const QWidget& dialog)
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(), [&](const QWidget* window) {
        return window != &dialog && window->isVisible() && window->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    });
}

// Every modal dialog of the service runs here: above the program's own windows.
int runModal(QDialog& dialog)
{
    const KeptAboveOwnWindows above(dialog);
    return dialog.exec();
}

// Places a dialog on its work area each time it is shown, before the window
// system maps it (and so before the dialog centres itself on its parent).
class PlacedWhenShown final : public QObject {
public:
    PlacedWhenShown(QWidget& window, DialogPlacement placement) : QObject(&window), placement_(placement)
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched == parent())
            placeOnWorkArea(*static_cast<QWidget*>(watched), placement_);
        return false;
    }

private:
    DialogPlacement placement_;
};

// The file the user chose; "" when the dialog was cancelled.
QString chosenFile(QFileDialog& dialog)
{
    if (runModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

// A list of file-name patterns in parentheses, as a filter's description may
// name them ("stp file (*.stp)"): words that each hold a wildcard.
const QRegularExpression& describedPatterns()
{
    static const QRegularExpression list(
        QStringLiteral(R"(\s*\(\s*[^()\s]*[*?][^()\s]*(?:\s+[^()\s]*[*?][^()\s]*)*\s*\))"));
    return list;
}

// One filter as Qt's file dialog shows and applies it: the description, then
// the patterns in parentheses, where Qt reads them at the end. Patterns the
// description names itself are left out of it, so that the patterns are named
// once and are those the filter applies.
QString qtFilter(QString description, QString patterns)
{
    description.remove(describedPatterns());
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    return QStringLiteral("%1 (%2)").arg(description.trimmed(), patterns);
}

} // namespace

KeptAboveOwnWindows::KeptAboveOwnWindows(QDialog& dialog)
{
    if (dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint) || !anotherWindowKeptOnTop(dialog))
        return;
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    dialog_ = &dialog;
}

KeptAboveOwnWindows::~KeptAboveOwnWindows()
{
    // A dialog that deleted itself on closing is gone; one still shown keeps
    // the hint, since changing a window's flags hides it.
    if (dialog_ && !dialog_->isVisible())
        dialog_->setWindowFlag(Qt::WindowStaysOnTopHint, false);
}

QStringList qtFileFilters(const QString& pipeFilter)
{
    const QStringList parts = pipeFilter.split(QLatin1Char('|'));
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2)
        filters << qtFilter(parts[i], parts[i + 1]);
    return filters;
}

QString qtFileFilter(const QString& pipeFilter) { return qtFileFilters(pipeFilter).join(QLatin1String(";;")); }

void labelFileDialog(QFileDialog& dialog, const QString& acceptLabel, const QString& fileNameLabel)
{
    if (!acceptLabel.isEmpty())
        dialog.setLabelText(QFileDialog::Accept, acceptLabel);
    if (!fileNameLabel.isEmpty())
        dialog.setLabelText(QFileDialog::FileName, fileNameLabel);
}

void prepareFileDialog(QFileDialog& dialog, QFileDialog::AcceptMode mode, const FileDialogRequest& request)
{
    const bool saving = mode == QFileDialog::AcceptSave;
    dialog.setAcceptMode(mode);
    dialog.setFileMode(saving || !request.mustExist ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    dialog.setOption(QFileDialog::DontResolveSymlinks, !request.resolveLinks);
    if (request.showHidden)
        dialog.setFilter(dialog.filter() | QDir::Hidden);
    // A desktop's own dialog asks about writing over the name as typed, the
    // suffix coming after it, and may keep neither a caption of ours nor a
    // place: Qt's own dialog adds the suffix before it asks, and keeps both.
    const bool suffixBeforeQuestion = saving && request.confirmOverwrite && !request.defaultSuffix.isEmpty();
    if (suffixBeforeQuestion || !request.acceptLabel.isEmpty() || !request.fileNameLabel.isEmpty()
        || request.placement != DialogPlacement::Default)
        dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    labelFileDialog(dialog, request.acceptLabel, request.fileNameLabel);
    if (request.placement != DialogPlacement::Default)
        new PlacedWhenShown(dialog, request.placement);
    dialog.setWindowTitle(request.title);
    dialog.setDefaultSuffix(request.defaultSuffix);
    // The filter first: choosing one in a save dialog gives the file name its
    // extension, and the name asked for must stay as it is.
    const QStringList filters = qtFileFilters(request.filter);
    dialog.setNameFilters(filters);
    // The index counts from 1; one outside the list keeps the first filter.
    if (request.filterIndex >= 1 && request.filterIndex <= filters.size())
        dialog.selectNameFilter(filters[request.filterIndex - 1]);
    if (request.fileName.isEmpty()) {
        dialog.setDirectory(request.initialFolder);
        return;
    }
    const QFileInfo start(QDir(request.initialFolder).filePath(request.fileName));
    dialog.setDirectory(start.absolutePath());
    dialog.selectFile(start.fileName());
}

int32_t QtUi::messageBox(const QString& text, int32_t style, const QString& title)
{
    QMessageBox box(iconFor(style), title, displayText(text), QMessageBox::NoButton, dialogParent());
    const auto choices = buttonsFor(style);
    for (const auto& choice : choices)
        box.addButton(choice.button);
    box.setDefaultButton(buttonFor(msgDefaultAnswer(style)));
    runModal(box);
    const auto clicked = box.standardButton(box.clickedButton());
    for (const auto& choice : choices)
        if (choice.button == clicked)
            return choice.answer;
    // Closed with Escape or the title bar: the cancelling answer, else the only one.
    return choices.size() == 1 ? vbOK : (msgButtons(style) == vbYesNo ? vbNo : vbCancel);
}

QString QtUi::inputBox(const QString& prompt, const QString& title, const QString& defaultText)
{
    QInputDialog dialog(dialogParent());
    dialog.setWindowTitle(title);
    dialog.setLabelText(displayText(prompt));
    dialog.setTextEchoMode(QLineEdit::Normal);
    dialog.setTextValue(defaultText);
    return runModal(dialog) == QDialog::Accepted ? dialog.textValue() : QString();
}

QString QtUi::openFileName(const FileDialogRequest& request)
{
    QFileDialog dialog(dialogParent());
    prepareFileDialog(dialog, QFileDialog::AcceptOpen, request);
    return chosenFile(dialog);
}

QString QtUi::saveFileName(const FileDialogRequest& request)
{
    QFileDialog dialog(dialogParent());
    prepareFileDialog(dialog, QFileDialog::AcceptSave, request);
    return chosenFile(dialog);
}

QString QtUi::folderName(const QString& title, const QString& startFolder)
{
    QFileDialog dialog(dialogParent(), title, startFolder);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    return chosenFile(dialog);
}

int QtUi::runDialog(QDialog& dialog) { return runModal(dialog); }

QAction* QtUi::popupMenu(QMenu& menu, const QPoint& globalPos) { return menu.exec(globalPos); }

ColorDialogAnswer QtUi::colorDialog(const ColorDialogRequest& request)
{
    // Qt keeps one set of custom colours for the whole program: the caller's
    // set is loaded into it and read back, so each caller keeps its own.
    const int count = std::min<int>(QColorDialog::customCount(), static_cast<int>(request.customColors.size()));
    for (int i = 0; i < count; ++i)
        QColorDialog::setCustomColor(i, request.customColors[static_cast<size_t>(i)]);
    QColorDialog dialog(request.initial, request.owner ? request.owner : dialogParent());
    const QColor picked = runModal(dialog) == QDialog::Accepted ? dialog.selectedColor() : QColor();
    ColorDialogAnswer answer;
    answer.customColors = request.customColors;
    for (int i = 0; i < count; ++i)
        answer.customColors[static_cast<size_t>(i)] = QColorDialog::customColor(i);
    if (picked.isValid())
        answer.color = picked;
    return answer;
}

bool QtUi::startProgram(const QString& program, const QStringList& arguments, bool minimized)
{
    // X11 and Wayland give a starting program no portable way to open minimised;
    // the window manager places the new program's window.
    Q_UNUSED(minimized);
    return QProcess::startDetached(program, arguments);
}

bool QtUi::openDocument(const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }

} // namespace platform
