#include "mapping3d/N3DSetTree.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>

TN3DSetTree::TN3DSetTree(QWidget* parent) : QTreeWidget(parent) {
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::InternalMove);
}

QTreeWidgetItem* TN3DSetTree::TargetOf(const QDropEvent& event) const {
    return itemAt(event.position().toPoint());
}

bool TN3DSetTree::Takes(QTreeWidgetItem* target) const { return OnDragOver && OnDragOver(target); }

bool TN3DSetTree::OwnRows(const QDropEvent& event) const {
    // Rows of this tree (the document's selection is what moves), not
    // another window's items or another program's data.
    const QObject* source = event.source();
    return (source == this || source == viewport() || source == nullptr) && event.mimeData() &&
           event.mimeData()->hasFormat(model()->mimeTypes().value(0));
}

void TN3DSetTree::dragEnterEvent(QDragEnterEvent* event) {
    if (OwnRows(*event)) event->acceptProposedAction();
    else event->ignore();
}

void TN3DSetTree::dragMoveEvent(QDragMoveEvent* event) {
    if (OwnRows(*event) && Takes(TargetOf(*event))) event->acceptProposedAction();
    else event->ignore();
}

void TN3DSetTree::dropEvent(QDropEvent* event) {
    QTreeWidgetItem* target = TargetOf(*event);
    if (!OwnRows(*event) || !Takes(target)) {
        event->ignore();
        return;
    }
    // The window rebuilds the rows; the view must not move them itself.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    if (OnDragDrop) OnDragDrop(target);
}
