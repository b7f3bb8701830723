#pragma once
// The N3D manager's tree: the document's layers and sets. A set dragged onto
// another set moves to its place in the list; the window decides which drops
// it takes.
#include <QTreeWidget>

#include <functional>

class TN3DSetTree : public QTreeWidget {
    Q_OBJECT
public:
    explicit TN3DSetTree(QWidget* parent);

    // Whether a drop on `target` (null: no row) is taken; the move itself.
    std::function<bool(QTreeWidgetItem* target)> OnDragOver;
    std::function<void(QTreeWidgetItem* target)> OnDragDrop;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QTreeWidgetItem* TargetOf(const QDropEvent& event) const;
    bool OwnRows(const QDropEvent& event) const;
    bool Takes(QTreeWidgetItem* target) const;
};
