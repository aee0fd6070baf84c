#include "EditingWindow.h"

#include "ButtonBarLayout.h"
#include "mMOD.h"

#include "common/MdiFrameIcon.h"
#include "platform/errors/EventGuard.h"
#include "platform/ui/Twips.h"
#include "resource/clsResource.h"

#include <QBitmap>
#include <QCloseEvent>
#include <QPixmapCache>
#include <QPushButton>

#include <algorithm>

namespace QelmSet {

namespace {

// The button bar's inset from the window's top and bottom edges together (twips).
constexpr int32_t kButtonBarInset = 3 + 3;

} // namespace

EditingWindow::EditingWindow(const QString& formName, QWidget* parent) : QWidget(parent) { setObjectName(formName); }

void EditingWindow::ControlChange(bool changed)
{
    changed_ = changed;
    ownChange_ = changed;
    if (auto* save = findChild<QPushButton*>(QStringLiteral("BTN1")))
        save->setEnabled(changed);
}

void EditingWindow::DiscardEdits()
{
    DropEdits();
    ControlChange(false);
}

void EditingWindow::SharedEditShown()
{
    if (changed_)
        return;
    ControlChange(true);
    ownChange_ = false;
}

// A change of the window's own stays: it may be in no list (the feed-pitch
// window keeps none, a reset marks the whole window), yet still unsaved.
void EditingWindow::SharedEditDropped()
{
    if (changed_ && !ownChange_ && !HoldsEdits())
        ControlChange(false);
}

QSize EditingWindow::sizeHint() const
{
    const QWidget* bar = findChild<QWidget*>(QStringLiteral("picCMD"));
    if (!bar)
        return QWidget::sizeHint();
    return {bar->width(), ButtonBarLayout::designedHeight(*bar) + platform::twipsToPixels(kButtonBarInset)};
}

QPixmap EditingWindow::picture(int32_t id, bool masked)
{
    const QString key = QStringLiteral("QelmSet.EditingWindow.%1.%2").arg(id).arg(masked);
    QPixmap cached;
    if (QPixmapCache::find(key, &cached))
        return cached;
    const auto resource = Resource::clsResource().PicRes(id);
    if (!resource)
        return {};
    cached = resource->pixmap();
    if (masked)
        cached.setMask(cached.createMaskFromColor(QColor(255, 0, 255)));
    QPixmapCache::insert(key, cached);
    return cached;
}

bool EditingWindow::event(QEvent* event)
{
    if (event->type() == QEvent::WindowIconChange || event->type() == QEvent::ParentChange)
        QelmCommon::ShowIconInFrame(*this);
    return QWidget::event(event);
}

void EditingWindow::closeEvent(QCloseEvent* event)
{
    platform::guarded(QStringLiteral("Form_QueryUnload"), [&] {
        bool cancel = false;
        mMOD::Form_Unload(*this, IsChanged(), cancel);
        if (cancel) {
            event->ignore();
            return;
        }
        // Still changed as it closes: the user would not save what it shows.
        if (IsChanged())
            DiscardEdits();
        event->accept();
    });
}

} // namespace QelmSet
