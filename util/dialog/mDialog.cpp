/*
 * Keeps one process-wide set of dialog captions and a placement code, and applies them through a
 * hook routine. setCaptions and setPlacement store values that OpenSaveHookProc reads later: on
 * kInitDialog it relabels a file dialog, and on kNotify carrying kInitDone it positions the
 * dialog's window on the work area. Values stored after a dialog has started are not applied to
 * that dialog.
 */
#include "mDialog.h"

#include "platform/ui/QtUi.h"

#include <QFileDialog>
#include <QWidget>

namespace Ostrel7::mDialog {

namespace {

struct Shared {
    QString okCaption;
    QString labelCaption;
    int32_t placement = eDLGPOS_NONE;
};

Shared& shared()
{
    static Shared state;
    return state;
}

void applyCaptions(QWidget* dialog)
{
    if (auto* fileDialog = qobject_cast<QFileDialog*>(dialog))
        platform::labelFileDialog(*fileDialog, shared().okCaption, shared().labelCaption);
}

} // namespace

QString okCaption() { return shared().okCaption; }
QString labelCaption() { return shared().labelCaption; }
int32_t placement() { return shared().placement; }

void setCaptions(const QString& okCaption, const QString& labelCaption)
{
    // An empty text leaves the stored caption as it is, so one caption can be changed without
    // clearing the other.
    if (!okCaption.isEmpty())
        shared().okCaption = okCaption;
    if (!labelCaption.isEmpty())
        shared().labelCaption = labelCaption;
}

void setPlacement(int32_t position) { shared().placement = position; }

QPoint placedAt(int32_t position, const QSize& workArea, const QSize& dialog)
{
    return platform::placedAt(static_cast<platform::DialogPlacement>(position), workArea, dialog);
}

int32_t OpenSaveHookProc(QWidget* hdlg, uint32_t uMsg, intptr_t wParam, intptr_t lParam)
{
    Q_UNUSED(wParam);
    // The hook may be handed a child widget, so the top-level window is what gets labelled and
    // placed.
    QWidget* dialog = hdlg ? hdlg->window() : nullptr;
    if (uMsg == kInitDialog) {
        if (dialog)
            applyCaptions(dialog);
        return 0;
    }
    if (uMsg == kNotify) {
        if (dialog && lParam == kInitDone)
            platform::placeOnWorkArea(*dialog, static_cast<platform::DialogPlacement>(shared().placement));
        return -1;
    }
    return 0;
}

} // namespace Ostrel7::mDialog
