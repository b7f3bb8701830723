#pragma once
// A folder tree opened at the folder in use: the folder's parents expanded,
// the folder in the middle of the view with its whole name in sight (a deep
// folder's levels indented less rather than the tree scrolled across), the
// column as wide as the names it shows. The model reads folders on a thread,
// so the rows above the folder come in later and push it away: as each
// listing comes in, and when the tree is shown, the tree brings its current
// folder back into view.
class QFileSystemModel;
class QModelIndex;
class QString;
class QTreeView;

// Call after making `folder` the tree's current index.
void BringFolderIntoView(QTreeView& tree, QFileSystemModel& model, const QModelIndex& folder);

// The folder a tree showing `folder` starts from: the one above the
// outermost of the designer's folders (DesignerFolders) that holds it, else
// the one above `folder`; empty for the whole disk. The designer's folder is
// the tree's first row, so a home folder deep down a long path shows as one
// near the disk's top does.
QString TreeRootFor(const QString& folder);

// Makes `folder` the tree's current folder, the tree shown from its root
// (TreeRootFor), and brings it into view; a folder that does not exist (yet)
// shows the nearest one above it that does.
void ShowFolderInTree(QTreeView& tree, QFileSystemModel& model, const QString& folder);
