#pragma once
// Plays the user of the table copy dialog (dialogs/fCopyData): drags a source
// table onto a destination slot through the dialog's own drop handling, with
// the drag's real data.

#include "dialogs/fCopyData.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>

#include <memory>

namespace testsupport {

// Drags `data` over the label and drops it there, as the drag-and-drop
// machinery does: the drop only follows an accepted enter. True when dropped.
inline bool dropOn(QWidget& label, const QMimeData& data)
{
    QDragEnterEvent enter(QPoint(4, 4), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&label, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(QPointF(4, 4), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&label, &drop);
    return drop.isAccepted();
}

// Drags source table `table` of the copy dialog onto slot `slot` (onto its
// file-name label, or its table-number label).
inline bool dragTable(QDialog& d, int table, int slot, bool ontoNumber = false)
{
    auto& dialog = static_cast<Sorvi27::fCopyData&>(d);
    const std::unique_ptr<QMimeData> data(dialog.dragData(table));
    auto* label =
        d.findChild<QLabel*>(QStringLiteral("%1%2").arg(ontoNumber ? "lblDestTableNo" : "lblDestFullFname").arg(slot));
    return label && dropOn(*label, *data);
}

} // namespace testsupport
