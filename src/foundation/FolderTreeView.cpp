#include "foundation/FolderTreeView.h"

#include "foundation/core/DesignsFolder.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QScrollBar>
#include <QTimer>
#include <QTreeView>
#include <algorithm>

namespace {

constexpr char kFullIndentationProperty[] = "fullIndentation";
// Levels of a deep folder are indented down to this, before the tree scrolls across.
constexpr int kLeastIndentation = 6;

int NameWidth(const QTreeView& tree, const QModelIndex& folder) {
    return tree.iconSize().width() + 12 + tree.fontMetrics().horizontalAdvance(folder.data().toString());
}

// A deep folder's levels are indented less, so that its name shows whole
// with the tree not scrolled across: scrolled, the folders above it would
// show as blank rows or names cut at the left.
void FitIndentation(QTreeView& tree, const QModelIndex& folder) {
    if (!tree.property(kFullIndentationProperty).isValid()) tree.setProperty(kFullIndentationProperty, tree.indentation());
    const int full = tree.property(kFullIndentationProperty).toInt();
    int levels = tree.rootIsDecorated() ? 1 : 0;
    for (QModelIndex parent = folder.parent(); parent.isValid() && parent != tree.rootIndex(); parent = parent.parent())
        ++levels;
    const int room = tree.viewport()->width() - NameWidth(tree, folder);
    const int fitted = levels == 0 ? full : std::clamp(room / levels, kLeastIndentation, std::max(kLeastIndentation, full));
    if (fitted != tree.indentation()) tree.setIndentation(fitted);
}

void ShowWholeName(QTreeView& tree, const QModelIndex& folder) {
    QScrollBar* across = tree.horizontalScrollBar();
    const int start = tree.visualRect(folder).left() + across->value();
    // Whole in the view from its left edge: not scrolled across.
    if (start + NameWidth(tree, folder) <= tree.viewport()->width()) {
        across->setValue(0);
        return;
    }
    // The name beyond the view's right edge even so: the view moves right until the row starts at its left.
    across->setValue(start - tree.indentation());
}

void ScrollToFolder(QTreeView& tree, const QModelIndex& folder) {
    if (!folder.isValid()) return;
    for (QModelIndex parent = folder.parent(); parent.isValid(); parent = parent.parent()) tree.expand(parent);
    FitIndentation(tree, folder);
    tree.scrollTo(folder, QAbstractItemView::PositionAtCenter);
    // The names column fits the rows in view: measured before the view had
    // its height (rows below it then), it would cut the deeper names.
    tree.resizeColumnToContents(0);
    ShowWholeName(tree, folder);
}

// Follows the tree's current folder as the model fills in and when the tree is shown.
class TFolderFollower : public QObject {
public:
    TFolderFollower(QTreeView& tree, QFileSystemModel& model) : QObject(&tree), tree_(tree) {
        setObjectName(QStringLiteral("FolderFollower"));
        tree.installEventFilter(this);
        // Rows of a listing come in batches, after the listing itself too, and
        // are sorted into place: the tree follows once the rows that came at
        // one turn are laid out.
        connect(&model, &QFileSystemModel::directoryLoaded, this, [this] { FollowSoon(); });
        connect(&model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex& parent) {
            if (AboveCurrent(parent)) FollowSoon();
        });
        // New rows are sorted into place after they come.
        connect(&model, &QAbstractItemModel::layoutChanged, this, [this] { FollowSoon(); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &tree_ && (event->type() == QEvent::Show || event->type() == QEvent::Resize))
            ScrollToFolder(tree_, tree_.currentIndex());
        return QObject::eventFilter(watched, event);
    }

private:
    // Rows under `parent` may push the current row: it is the current row's
    // parent or one of its parents.
    bool AboveCurrent(const QModelIndex& parent) const {
        for (QModelIndex at = tree_.currentIndex().parent(); at.isValid(); at = at.parent())
            if (at == parent) return true;
        return false;
    }
    void FollowSoon() {
        if (pending_) return;
        pending_ = true;
        QTimer::singleShot(0, this, [this] {
            pending_ = false;
            ScrollToFolder(tree_, tree_.currentIndex());
        });
    }

    QTreeView& tree_;
    bool pending_ = false;
};

bool Within(const QString& folder, const QString& outer) {
    return folder == outer || folder.startsWith(outer.endsWith(QLatin1Char('/')) ? outer : outer + QLatin1Char('/'));
}

} // namespace

QString TreeRootFor(const QString& folder) {
    QString top = folder;
    for (const QString& designer : DesignerFolders())
        if (Within(folder, designer) && designer.size() < top.size()) top = designer;
    return QDir(top).isRoot() ? QString() : QFileInfo(top).absolutePath();
}

void BringFolderIntoView(QTreeView& tree, QFileSystemModel& model, const QModelIndex& folder) {
    if (!tree.findChild<QObject*>(QStringLiteral("FolderFollower"), Qt::FindDirectChildrenOnly)) {
        new TFolderFollower(tree, model);
        // The names decide the column's width; a long one scrolls the view across.
        tree.header()->setStretchLastSection(false);
        tree.header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    }
    ScrollToFolder(tree, folder);
}

void ShowFolderInTree(QTreeView& tree, QFileSystemModel& model, const QString& folder) {
    QString shown = QDir::cleanPath(QDir(folder).absolutePath());
    while (!QFileInfo(shown).isDir() && !QDir(shown).isRoot()) shown = QFileInfo(shown).absolutePath();
    const QModelIndex index = model.index(shown);
    if (!index.isValid()) return;
    const QModelIndex root = model.index(TreeRootFor(shown));
    if (tree.rootIndex() != root) tree.setRootIndex(root);
    tree.setCurrentIndex(index);
    BringFolderIntoView(tree, model, index);
}
