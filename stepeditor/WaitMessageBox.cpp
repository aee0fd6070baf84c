/*
 * Shows a frameless, always-on-top box with one line of text, centred on the primary screen, that
 * never takes the focus. Prepare builds the widget once and later calls return at once; ShowText
 * fills the label, sizes and centres the box, then paints it at once. Close only hides the box, so
 * it can be shown again without rebuilding.
 */
#include "WaitMessageBox.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QWidget>

namespace QelmStp {

WaitMessageBox::WaitMessageBox() = default;
WaitMessageBox::~WaitMessageBox() = default;

void WaitMessageBox::Prepare(int32_t /*mode*/)
{
    if (box_)
        return;
    // The box has no parent; box_ owns it, and the layout and label become its children.
    box_ = std::make_unique<QWidget>(
        nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
    box_->setObjectName(QStringLiteral("WaitMessageBox"));
    box_->setAttribute(Qt::WA_ShowWithoutActivating);
    auto* layout = new QHBoxLayout(box_.get());
    label_ = new QLabel(box_.get());
    label_->setObjectName(QStringLiteral("lblText"));
    label_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    label_->setMargin(12);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label_);
}

void WaitMessageBox::ShowText(const QString& text, int32_t mode)
{
    Prepare(mode);
    label_->setText(text);
    box_->adjustSize();
    // Centred in the primary screen's available area; without a primary screen the box stays where
    // it was.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        box_->move(screen->availableGeometry().center() - box_->rect().center());
    box_->show();
    box_->repaint();
    // Repainting and handling pending events, without user input, lets the box appear before the
    // caller starts its long work.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void WaitMessageBox::Close()
{
    if (box_)
        box_->hide();
}

bool WaitMessageBox::isShown() const { return box_ && box_->isVisible(); }

QString WaitMessageBox::text() const { return label_ ? label_->text() : QString(); }

} // namespace QelmStp
