#pragma once
// The after-processing table window: the .apt tables of a folder as a grid of
// thumbnails. For an 8-bit design it manages tables (Save As a typed name,
// Save over a table, Delete to the desktop's trash, Rename); for a
// full-colour design a double click hands a table to the after-processing
// window's list and closes.
#include "foundation/core/StringTable.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <vector>

class QLabel;
class QLineEdit;
class QTableWidget;
class QToolButton;
class QTreeView;
class QFileSystemModel;
class TMainImageForm;

enum TAptFunction : int { afNone = 0, afSaveAs = 1, afSave = 2, afDelete = 3, afRename = 4 };

class TAPTableForm : public QWidget {
    Q_OBJECT
public:
    explicit TAPTableForm(QWidget* owner = nullptr);

    // Chooses the role by the active design's depth and reads the folder.
    void AdjustLayout();
    // Reads the current folder's tables again and redraws the grid.
    void InitData();
    void SetFolder(const QString& folder);
    // Writes the active design (or its selection's bounding rectangle) as a
    // table; 0 or an error code.
    std::uint32_t SaveToAPTFile(const QString& path);
    // Saves the table `name` of the folder, a table already there backed up
    // first and put back when the save fails; 0 or an error code.
    std::uint32_t SaveTable(const QString& name);
    // The code of a failed save of the table `name`, naming its file.
    void ReportSaveFailure(std::uint32_t code, const QString& name) const;
    void sbFunctionClick(int tag);
    void Edit1Enter();
    void DrawGridDblClick(int index);
    void ZoomBy(int step);

    // A double click in the full-colour role: the table's path.
    std::function<void(const QString&)> OnTableChosen;

    QString FolderName;
    QStringList FileNames;         // the readable tables, names only
    std::vector<QImage> Thumbnails;
    int FunctionMode = afNone;
    bool EightBit = true;

    QToolButton* rztbSaveAs = nullptr;
    QToolButton* rztbSave = nullptr;
    QToolButton* rztbDelete = nullptr;
    QToolButton* rztbRename = nullptr;
    QToolButton* rztbExit = nullptr;
    QLineEdit* RzPanel2 = nullptr;  // the folder's path
    QLineEdit* Edit1 = nullptr;
    QLineEdit* txtZoom = nullptr;
    QTableWidget* DrawGrid = nullptr;
    QTreeView* DirectoryListBox = nullptr;
    QWidget* RzToolbar1 = nullptr;

private:
    QString C(int index, const char* fallback) const;
    void FillGrid();
    int CurrentIndex() const;
    bool Rename(const QString& from, const QString& to);
    TStringTable common_;
    QFileSystemModel* folders_ = nullptr;
};
