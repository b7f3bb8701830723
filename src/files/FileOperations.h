#pragma once
// The file manager's file operations on the folder shown: a new folder,
// rename, delete to the desktop trash after the question, and copy or move
// of the clipboard's files into a folder. Every failed step is reported to
// the user by name; none is passed over as done.
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// Told before each file of an operation (its place and the count); false
// stops the operation there, the files done so far staying done.
using TFileStep = std::function<bool(int index, int count)>;

// The progress panel of an operation on several files: a bar and Cancel,
// shown over `owner` from the first step on; nothing for a single file.
// Its Step is the TFileStep of the operation.
class TFileProgressPanel {
public:
    TFileProgressPanel(QWidget* owner, int count, const QString& caption);
    ~TFileProgressPanel();
    TFileProgressPanel(const TFileProgressPanel&) = delete;
    TFileProgressPanel& operator=(const TFileProgressPanel&) = delete;
    bool Step(int index, int count);
    TFileStep AsStep() { return [this](int index, int count) { return Step(index, count); }; }

private:
    struct TPanel;
    TPanel* panel_ = nullptr;
};

// The texts of section "FileManager" of the language files.
QString FileManagerText(int index, const char* fallback);

// Makes `base`, or "base (2)"... when taken, inside `folder`; its path, empty on failure.
QString NewFolderIn(const QString& folder, const QString& base);
// Renames folder/from to folder/to; false when `to` exists or the rename fails.
bool RenameFileIn(const QString& folder, const QString& from, const QString& to);
// Asks once, then moves each file to the trash; true when anything was moved.
bool DeleteFilesAsked(const QString& folder, const QStringList& names, const TFileStep& step = {});
// Copies (or moves) the files into `target`; only a name that exists there
// leads to the overwrite question, and a file replaced is kept in the backup
// folder first; each copy lands in one rename, so a failed one leaves the old
// file whole. The number of files done.
int PasteFiles(const QStringList& paths, const QString& target, bool move, const TFileStep& step = {});
