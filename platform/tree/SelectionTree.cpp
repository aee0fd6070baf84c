/*
 * A single-column QTreeWidget that owns its node collection and turns mouse and key events into
 * the suite's event signals. The collection creates rows and calls back into iconFor, clear and
 * the view's insert methods. The tree holds a shared image list and takes its icon size from it.
 * Every event handler runs inside guarded. A mouse press emits MouseDown and then possibly
 * NodeClick; a key press emits KeyDown and KeyPress, then Confirm or NodeClick.
 */
#include "SelectionTree.h"

#include "platform/errors/EventGuard.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/SystemColors.h"

#include <QHeaderView>
#include <QMouseEvent>

namespace platform::tree {

namespace {

constexpr int32_t kWindowColor = static_cast<int32_t>(0x80000005u);

bool isEnter(const QKeyEvent& event) { return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter; }

} // namespace

SelectionTree::SelectionTree(QWidget* parent) : QTreeWidget(parent), nodes_(*this)
{
    setColumnCount(1);
    setHeaderHidden(true);
    // Single selection means selectedItems holds at most one row, which SelectedItem's fallback
    // reads.
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setRootIsDecorated(true);
    setIndentation(16);
    // A label is shown whole; a tree narrower than its labels scrolls sideways.
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    // The palette's base colour starts as kWindowColor, which is also recorded in backColor_.
    setBackColor(kWindowColor);
}

SelectionTree::~SelectionTree()
{
    // The rows go before the nodes that point at them.
    clear();
}

void SelectionTree::setImages(std::shared_ptr<const ImageList> images)
{
    images_ = std::move(images);
    // A null list clears images_ but keeps the previous icon size.
    if (images_)
        setIconSize(images_->ImageSize());
}

QIcon SelectionTree::iconFor(const QString& image, const QString& selectedImage) const
{
    // With neither key the icon is empty, so the row shows no picture.
    if (image.isEmpty() && selectedImage.isEmpty())
        return {};
    QIcon icon;
    if (!image.isEmpty()) {
        // Picture throws 35601 for an unknown key; for nodes Add creates, checkImage has already
        // ruled this out.
        icon.addPixmap(images_->Picture(image), QIcon::Normal);
    } else {
        // Without its own picture the node shows nothing until it is selected.
        QPixmap blank(images_->ImageSize());
        blank.fill(Qt::transparent);
        icon.addPixmap(blank, QIcon::Normal);
    }
    // Qt shows the Selected picture while the row is selected and the Normal one otherwise.
    if (!selectedImage.isEmpty())
        icon.addPixmap(images_->Picture(selectedImage), QIcon::Selected);
    return icon;
}

SelectionNode* SelectionTree::SelectedItem() const
{
    QTreeWidgetItem* current = currentItem();
    // The current row counts only while it is selected; otherwise the first selected row is used,
    // and single selection allows at most one.
    if (current && current->isSelected())
        return nodes_.nodeOf(current);
    const QList<QTreeWidgetItem*> chosen = selectedItems();
    return chosen.isEmpty() ? nullptr : nodes_.nodeOf(chosen.first());
}

void SelectionTree::setSelectedItem(SelectionNode* node)
{
    if (!node) {
        clearSelection();
        return;
    }
    setCurrentItem(node->item());
    node->item()->setSelected(true);
}

// The row under the top-left point of the viewport, or nullptr when no row is there.
SelectionNode* SelectionTree::TopNode() const { return nodes_.nodeOf(itemAt(QPoint(0, 0))); }

void SelectionTree::setTopNode(SelectionNode* node)
{
    // A null node is ignored.
    if (node)
        scrollToItem(node->item(), QAbstractItemView::PositionAtTop);
}

void SelectionTree::setBackColor(int32_t color)
{
    backColor_ = color;
    QPalette shades = palette();
    shades.setColor(QPalette::Base, oleColor(static_cast<uint32_t>(color)));
    setPalette(shades);
}

QTreeWidgetItem* SelectionTree::labelAt(const QPoint& point) const
{
    QTreeWidgetItem* row = itemAt(point);
    // itemAt matches anywhere on a row's line; the visual rectangle limits a hit to the row's own
    // item area.
    return row && visualItemRect(row).contains(point) ? row : nullptr;
}

void SelectionTree::mousePressEvent(QMouseEvent* event)
{
    guarded(QStringLiteral("SelectionTree.MouseDown"), [&] {
        // position() gives floating-point widget coordinates, and toPoint rounds them.
        const QPoint at = event->position().toPoint();
        emit MouseDown(keys::mouseButtonCode(event->button()), keys::shiftState(event->modifiers()), at.x(), at.y());
        // The base handler runs after MouseDown, so the press has already selected the row and
        // made it current before NodeClick is checked.
        QTreeWidget::mousePressEvent(event);
        // Looked up afresh: a MouseDown handler may have rebuilt the tree.
        QTreeWidgetItem* row = labelAt(at);
        // NodeClick fires only for a left press on a label whose row is now both current and
        // selected.
        if (event->button() == Qt::LeftButton && row && row == currentItem() && row->isSelected())
            emit NodeClick(nodes_.nodeOf(row));
    });
}

void SelectionTree::mouseDoubleClickEvent(QMouseEvent* event)
{
    guarded(QStringLiteral("SelectionTree.DblClick"), [&] {
        QTreeWidget::mouseDoubleClickEvent(event);
        // Confirm fires only for a left double click on a label, after Qt's own handling, which
        // may expand or collapse the row.
        if (event->button() == Qt::LeftButton && labelAt(event->position().toPoint()))
            emit Confirm();
    });
}

void SelectionTree::keyPressEvent(QKeyEvent* event)
{
    guarded(QStringLiteral("SelectionTree.KeyDown"), [&] { handleKey(event); });
}

void SelectionTree::handleKey(QKeyEvent* event)
{
    // 0 means the key has no virtual-key code, so KeyDown is not emitted.
    int32_t keyCode = keys::keyCodeOf(*event);
    if (keyCode != 0) {
        emit KeyDown(keyCode, keys::shiftState(event->modifiers()));
        if (keyCode == 0) {
            event->accept();
            return;
        }
    }
    int32_t keyAscii = keys::keyAsciiOf(*event);
    // Keys without a character, such as arrows, skip KeyPress.
    const bool gaveCharacter = keyAscii != 0;
    if (gaveCharacter) {
        emit KeyPress(keyAscii);
        if (keyAscii == 0) {
            event->accept();
            return;
        }
    }
    // Enter is consumed here, so Qt never sees it and Confirm fires instead.
    if (isEnter(*event)) {
        event->accept();
        emit Confirm();
        return;
    }
    // Comparing the current row before and after Qt's handling means that navigation keys such as
    // arrows, Home or End report the newly reached node as a NodeClick. A key that leaves the
    // current row where it was emits nothing.
    QTreeWidgetItem* before = currentItem();
    QTreeWidget::keyPressEvent(event);
    QTreeWidgetItem* after = currentItem();
    if (after && after != before)
        emit NodeClick(nodes_.nodeOf(after));
}

} // namespace platform::tree
