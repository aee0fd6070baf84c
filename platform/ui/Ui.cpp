/*
 * Holds the process-wide Ui service and places dialogs and texts for it. A quiet default answers
 * until installUi replaces it. ui() always hands out whatever is installed at the moment of the
 * call. placedAt does the arithmetic that placeOnWorkArea applies to a real window.
 */
#include "Ui.h"

#include "WindowFrame.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

namespace platform {

Ui::~Ui() = default;

namespace {

class QuietUi final : public Ui {
public:
    // Answers the button that backs out of the question: for example, style 36 (vbYesNo +
    // vbQuestion) gives msgButtons 4 and so vbNo (7); OK-only and unknown button sets answer vbOK.
    int32_t messageBox(const QString&, int32_t style, const QString&) override
    {
        switch (msgButtons(style)) {
        case vbOKCancel: return vbCancel;
        case vbAbortRetryIgnore: return vbAbort;
        case vbYesNoCancel: return vbCancel;
        case vbYesNo: return vbNo;
        case vbRetryCancel: return vbCancel;
        default: return vbOK;
        }
    }
    QString inputBox(const QString&, const QString&, const QString&) override { return {}; }
    QString openFileName(const FileDialogRequest&) override { return {}; }
    QString saveFileName(const FileDialogRequest&) override { return {}; }
    QString folderName(const QString&, const QString&) override { return {}; }
    bool startProgram(const QString&, const QStringList&, bool) override { return false; }
    bool openDocument(const QString&) override { return false; }
    int runDialog(QDialog&) override { return 0; } // rejected: nobody to answer
    QAction* popupMenu(QMenu&, const QPoint&) override { return nullptr; }
    ColorDialogAnswer colorDialog(const ColorDialogRequest& request) override
    {
        return {std::nullopt, request.customColors};
    }
};

std::shared_ptr<Ui>& installed()
{
    // A function-local static is built on first use, so the quiet service exists before any caller
    // installs another.
    static std::shared_ptr<Ui> service = std::make_shared<QuietUi>();
    return service;
}

} // namespace

Ui& ui() { return *installed(); }

void installUi(std::shared_ptr<Ui> service)
{
    // A null service is replaced by a quiet one, so ui() never dereferences an empty pointer.
    installed() = service ? std::move(service) : std::make_shared<QuietUi>();
}

QWidget* dialogParent()
{
    // Only a widget application has an active window; a core or GUI-only application answers null
    // instead.
    return qobject_cast<QApplication*>(QCoreApplication::instance()) ? QApplication::activeWindow() : nullptr;
}

QPoint placedAt(DialogPlacement placement, const QSize& workArea, const QSize& dialog)
{
    // Free space goes negative when the dialog is larger than the work area, which pushes the
    // corner left or up. For example, a 400x300 dialog placed at Center on a 1920x1040 area lands
    // at (760, 370).
    const int freeX = workArea.width() - dialog.width();
    const int freeY = workArea.height() - dialog.height();
    switch (placement) {
    case DialogPlacement::Center: return {freeX / 2, freeY / 2};
    case DialogPlacement::LeftBottom: return {0, freeY};
    case DialogPlacement::RightTop: return {freeX, 0};
    case DialogPlacement::RightBottom: return {freeX, freeY};
    case DialogPlacement::LeftTop:
    default: return {0, 0};
    }
}

void placeOnWorkArea(QWidget& window, DialogPlacement placement)
{
    if (placement == DialogPlacement::Default)
        return;
    // A window not yet shown may have no screen, so the primary screen is used instead.
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The frame's size is used rather than the widget's, so the title bar and borders stay on the
    // work area too.
    const QPoint corner = placedAt(placement, screen->availableGeometry().size(), frameGeometryOf(window).size());
    window.move(screen->geometry().topLeft() + corner);
}

QString displayText(const QString& text)
{
    QString shown = text;
    // "\r\n" must be replaced before lone "\r"; in the other order each CR LF would become two
    // line breaks.
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

} // namespace platform
