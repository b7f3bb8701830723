#pragma once
// The source folders of a style root and the category folder manager's
// operations on them, without windows: the caller asks its questions and
// shows its messages, here only answered through TFolderQuestions.
//
// Names are checked before any path is made of them: a new name holding a
// path separator or ".." is refused, so an operation never reaches outside
// the style root. While the root is the Bin folder, the program's own data
// folders there are never offered for deletion nor deleted.
#include <QString>
#include <QStringList>
#include <functional>

namespace stylefolders {

// The program's own data folders under the Bin folder (lower case).
const QStringList& ReservedBinFolders();
// Whether two paths name one folder (case ignored, as the style folders are compared).
bool IsSameFolder(const QString& a, const QString& b);
// Whether `path` is the Bin folder's folder `name` (case ignored).
bool IsBinFolder(const QString& path, const QString& binDir, const QString& name);
bool IsReservedBinFolder(const QString& path, const QString& binDir);

enum class TListPurpose { Sources, Delete };
// The sub-folders of `root` in the file system's order; names starting with
// "." are skipped. Under the Bin folder "style" comes first (left out for
// deletion) and the other reserved folders are left out.
QStringList SourceFolders(const QString& root, const QString& binDir, TListPurpose purpose);

// Whether a typed folder name names one folder directly under the root.
bool IsPlainFolderName(const QString& name);

// The outcome of an operation: 0 done, else the number of the manager's
// message text that says why not (the texts of "CombiDirectory").
struct TFolderResult {
    int text = 0;
    QStringList failed;  // paths that could not be made or removed
    bool Ok() const { return text == 0; }
};
constexpr int kTextNoName = 8, kTextTreeIncomplete = 9, kTextExists = 10, kTextRenameFailed = 14,
              kTextReservedName = 15, kTextStyleKept = 17, kTextReservedKept = 18, kTextMissing = 19,
              kTextUnsafeName = 38, kTextNotRemoved = 39;

TFolderResult CreateSourceFolder(const QString& root, const QString& name);
// `confirm` is asked once the rename can be tried; false stops it (text -1).
TFolderResult RenameSourceFolder(const QString& root, const QString& binDir, const QString& oldName,
                                 const QString& newName, const std::function<bool()>& confirm);
// `removeFile` removes one file (the file system's own removal unless given).
TFolderResult DeleteSourceFolder(const QString& root, const QString& binDir, const QString& name,
                                 const std::function<bool()>& confirm,
                                 const std::function<bool(const QString&)>& removeFile = {});
// Every file and folder below `folder`, symbolic links as entries of their
// own (never followed), folders before the folders inside them.
void CollectFolderTree(const QString& folder, QStringList& folders, QStringList& files);

// The place of a marked style file in another source folder: the last four
// components kept, the source folder's name replaced. Empty for a file that
// does not lie at root/source/category/kind/part/file.
QString MakeTargetPath(const QString& filePath, const QString& targetFolderName);

// Per-file questions of the copy and the move: 1 Yes, 2 All, 3 No, 4 Cancel
// (0 counts as No), asked with the target path and the question's text number.
using TFileQuestion = std::function<int(const QString& target, int text)>;
struct TTransferResult {
    int text = 0;          // a refusal's text, 0 when the files were gone through
    bool cancelled = false; // a Cancel at the copy's missing-folder question
    bool transferred = false;
    QStringList failed;    // targets that could not be written
};
TTransferResult CopyStyleFiles(const QString& currentName, const QString& targetName, const QStringList& files,
                               const TFileQuestion& ask);
TTransferResult MoveStyleFiles(const QString& root, const QString& binDir, const QString& currentName,
                               const QString& targetName, const QStringList& files, const TFileQuestion& ask);

} // namespace stylefolders
