/*
 * Holds the behaviour the two selection dialogs share. The constructor acquires the library state,
 * sets the smallest and designed size, and builds the option menu and a single-shot timer. A
 * subclass must call attachTree once its controls exist, because tv() dereferences the tree
 * pointer unchecked. Moves and resizes restart the timer, and its timeout saves the place only
 * when it differs from the one kept. SaveRegData writes the four parts to both the state and the
 * settings. BuildNodes, Find and the option menu all work on the same tree and its category keys.
 */
#include "SelectionForm.h"

#include "mMODTree.h"

#include "datamodel/customize/colclsCusSelection.h"
#include "platform/errors/EventGuard.h"
#include "platform/errors/RuntimeError.h"
#include "platform/tree/ImageList.h"
#include "platform/tree/SelectionTree.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Ui.h"
#include "resource/clsResource.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QTimer>

namespace Sorvi27 {

namespace {

// The smallest window, in twips.
constexpr int32_t kMinimumHeight = 3525;
constexpr int32_t kMinimumWidth = 2500;
// The place a dialog has before it takes a kept one, in twips.
constexpr int32_t kDesignedWidth = 4755;
constexpr int32_t kDesignedHeight = 6255;

// A drag moves or resizes the window many times over: its place is saved once
// it has stayed put this long, not at every step.
constexpr int kPlaceSettleMs = 300;

constexpr int32_t kResFindTitle = 102;
constexpr int32_t kResExpandInOpening = 346;

} // namespace

SelectionForm::SelectionForm(SelectionDialog inputPlace, SelectionDialog outputPlace, QWidget* parent)
    : QDialog(parent), state_(LibraryState::acquire()), inputPlace_(inputPlace), outputPlace_(outputPlace),
      images_(std::make_shared<platform::tree::ImageList>(QSize(16, 16)))
{
    setMinimumSize(platform::twipsToPixels(QSize(kMinimumWidth, kMinimumHeight)));
    // The designed size holds until MoveToPlace applies a kept place. Both are given in twips and
    // converted to pixels for Qt.
    resize(platform::twipsToPixels(QSize(kDesignedWidth, kDesignedHeight)));

    mnuOption_ = new QMenu(this);
    mnuOption_->setObjectName(QStringLiteral("mnuOption"));
    mnuDoesExpandInOpening_ = mnuOption_->addAction(QString());
    mnuDoesExpandInOpening_->setObjectName(QStringLiteral("mnuDoesExpandInOpening"));
    mnuDoesExpandInOpening_->setCheckable(true);
    connect(mnuDoesExpandInOpening_, &QAction::triggered, this, [this] {
        platform::guarded(QStringLiteral("mnuDoesExpandInOpening_Click"), [&] { mnuDoesExpandInOpening_Click(); });
    });

    placeSettles_ = new QTimer(this);
    // Single-shot and restarted by each move or resize, so it fires once, 300 ms after the last
    // one. A drag of many steps therefore leads to at most one save.
    placeSettles_->setSingleShot(true);
    placeSettles_->setInterval(kPlaceSettleMs);
    connect(placeSettles_, &QTimer::timeout, this,
            [this] { platform::guarded(QStringLiteral("SaveRegData"), [&] { KeepChangedPlace(); }); });
}

SelectionForm::~SelectionForm() = default;

void SelectionForm::attachTree()
{
    tv_ = findChild<platform::tree::SelectionTree*>(QStringLiteral("tv"));
    // Without the tree every later tv() call would dereference null, so construction stops here.
    if (!tv_)
        throw std::logic_error("a selection form needs its tree tv");
}

Telva27::colclsCusSelection& SelectionForm::colSel() const
{
    if (!colSel_)
        throw platform::RuntimeError(platform::errObjectNotSet);
    return *colSel_;
}

QString SelectionForm::catalogueText(int32_t number) { return Resource::clsResource().Res(number); }

void SelectionForm::Unload()
{
    tv().Nodes().Clear();
    dicParentKeys.clear();
    loaded_ = false;
}

void SelectionForm::CreateImageList(std::span<const TreeImage> pictures)
{
    // The list is filled only while it is empty, so later calls reuse the first images. A picture
    // missing from the catalogue still gets its key, with an empty pixmap.
    if (images_->Count() == 0) {
        const Resource::clsResource catalogue;
        for (const TreeImage& image : pictures) {
            const auto picture = catalogue.PicRes(image.picture);
            images_->Add(QString::fromLatin1(image.key),
                         picture ? picture->icon().pixmap(images_->ImageSize()) : QPixmap());
        }
    }
    tv().setImages(images_);
}

void SelectionForm::SetTreeStyle()
{
    // Labels are read-only and the lines, indentation and pictures are the
    // tree's own; only the pictures come from the dialog.
    tv().setImages(images_);
    mnuDoesExpandInOpening_->setText(catalogueText(kResExpandInOpening));
}

// Any value other than 1 counts as output here. MoveToPlace, SaveRegData and KeepChangedPlace each
// check for 1 or 2 first.
SelectionDialog SelectionForm::placeOf() const { return inOrOut_ == 1 ? inputPlace_ : outputPlace_; }

void SelectionForm::MoveToPlace()
{
    // With In_or_Out still 0, or anything other than 1 and 2, the window stays at its designed
    // size and position.
    if (inOrOut_ != 1 && inOrOut_ != 2)
        return;
    // For example, an output dialog constructed with outputPlace eSelCusOut reads places[1].
    const WindowPlace& place = state_->places[static_cast<size_t>(placeOf())];
    move(platform::twipsToPixels(QPoint(place.Left, place.Top)));
    resize(platform::twipsToPixels(QSize(place.Width, place.Height)));
}

WindowPlace SelectionForm::currentPlace() const
{
    // Each part is converted to twips. MoveToPlace feeds the same four values back through move()
    // and resize(), so a place comes back as it was left, up to rounding.
    return {.Height = platform::pixelsToTwips(height()),
            .Left = platform::pixelsToTwips(x()),
            .Top = platform::pixelsToTwips(y()),
            .Width = platform::pixelsToTwips(width())};
}

void SelectionForm::SaveRegData()
{
    Ostrel7::trapped(reporter(), QStringLiteral("SaveRegData"), [&] {
        if (inOrOut_ != 1 && inOrOut_ != 2)
            return;
        const SelectionDialog dialog = placeOf();
        // The in-memory place is updated before any setting is written, so the next load in this
        // run uses it even if a write raises.
        WindowPlace& place = state_->places[static_cast<size_t>(dialog)];
        place = currentPlace();
        const Ostrel7::SettingsTable& table = state_->settings();
        const settingkeys::PlaceNames& names = settingkeys::kPlaces[dialog];
        table.write(names.Height, place.Height);
        table.write(names.Left, place.Left);
        table.write(names.Top, place.Top);
        table.write(names.Width, place.Width);
    });
}

void SelectionForm::PlaceChanged()
{
    // A hidden dialog is only being put where it was kept (MoveToPlace).
    if (isVisible())
        placeSettles_->start();
}

void SelectionForm::KeepChangedPlace()
{
    // Skips the save when the settled place equals the kept one, as after a drag that ended where
    // it began. A dialog hidden before the timer fired saves nothing here.
    if ((inOrOut_ == 1 || inOrOut_ == 2) && isVisible()
        && currentPlace() != state_->places[static_cast<size_t>(placeOf())])
        SaveRegData();
}

bool SelectionForm::BuildNodes(int32_t kind)
{
    // Clearing the keys together with the nodes keeps dicParentKeys matching the tree.
    // Create_Child runs only when the parent keys were built.
    tv().Nodes().Clear();
    dicParentKeys.clear();
    if (!mMOD::Create_ParentKey(colSel(), tv(), dicParentKeys))
        return false;
    return mMOD::Create_Child(kind, inOrOut_, colSel(), tv());
}

void SelectionForm::Find(int32_t promptCaption)
{
    Ostrel7::trapped(reporter(), QStringLiteral("btnFind_Click"), [&] {
        const QString answer =
            platform::ui().inputBox(catalogueText(promptCaption), catalogueText(kResFindTitle), QString()).toUpper();
        if (answer.isEmpty())
            return;
        // Nodes are walked in the tree's order and the first match wins. With no match the
        // selection and focus stay as they were.
        for (platform::tree::SelectionNode* node : tv().Nodes()) {
            if (node->TagString().toUpper() != answer)
                continue;
            tv().setSelectedItem(node);
            tv().scrollToItem(node->item());
            tv().setFocus();
            return;
        }
    });
}

void SelectionForm::ShowOptionMenu(const QPoint& at)
{
    // The check mark is read from the shared flag on every popup, since the flag lives in the
    // library state rather than in this dialog.
    mnuDoesExpandInOpening_->setChecked(state_->DoesExpandInOpening);
    platform::ui().popupMenu(*mnuOption_, mapToGlobal(at));
}

void SelectionForm::mnuDoesExpandInOpening_Click()
{
    // The flag is written to the settings at once. Turning it on expands the current tree; turning
    // it off leaves the tree as it is.
    state_->DoesExpandInOpening = !state_->DoesExpandInOpening;
    state_->settings().write(settingkeys::kDoesExpandInOpening, state_->DoesExpandInOpening);
    if (state_->DoesExpandInOpening)
        mMOD::ExpandRoot(tv(), dicParentKeys);
}

void SelectionForm::closeEvent(QCloseEvent* e)
{
    if (isVisible())
        platform::guarded(QStringLiteral("Form_QueryUnload"), [&] { CloseBox(); });
    // However the answer went, the close box closes the window.
    if (isVisible())
        QDialog::done(QDialog::Rejected);
    e->accept();
}

void SelectionForm::reject()
{
    // Esc and other rejects go to the subclass's EscapeKey instead of QDialog's default, so the
    // dialog stays open unless EscapeKey closes it.
    platform::guarded(QStringLiteral("Form_KeyDown"), [&] { EscapeKey(); });
}

void SelectionForm::moveEvent(QMoveEvent* e)
{
    QDialog::moveEvent(e);
    PlaceChanged();
}

void SelectionForm::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    // A resize that comes before attachTree has no tree to lay out, so it only records the place
    // change.
    if (tv_)
        platform::guarded(QStringLiteral("Form_Resize"), [&] { LayoutTree(); });
    PlaceChanged();
}

} // namespace Sorvi27
