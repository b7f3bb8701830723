#pragma once
// The user colour library window: the designer's own colour libraries (.ucl)
// in a folder tree, their files in a list and the colours of the open library
// as a grid of cells. Its colours go into the palette window's chosen entry by
// double click, all at once from the toolbar, or as a range dragged onto the
// palette grid. Made by the main window at start and kept for the whole run.
#include "colour/core/ColorLibraryFile.h"
#include "colour/core/ColorLibrarySearch.h"
#include "foundation/ToolWindow.h"

#include <QTableWidget>
#include <functional>
#include <vector>

class QButtonGroup;
class QFileSystemModel;
class QLabel;
class QLineEdit;
class QListWidget;
class QPrinter;
class QStatusBar;
class QToolButton;
class QTreeView;
class TPalette;
class TUserColorDataForm;

// The colour cells: draws each cell from the window's list, tells the window
// of double clicks and starts a drag of a selected range.
class TUserColorGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit TUserColorGrid(QWidget* parent);
    // The cell's index in the colour list (row x columns + column).
    int CellIndex(int row, int column) const { return row * columnCount() + column; }

    std::function<const TColorData*(int index)> ColorAt;
    std::function<void()> OnDoubleClick;
    std::function<void(int row, int column)> OnHover;
    std::function<void()> OnMouseUp;
    std::function<void(QMouseEvent* event)> OnMouseDown;
    bool DragReady = false;

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};

class TUserColorLibForm : public TToolWindow {
    Q_OBJECT
public:
    enum TFileMode { fmRead, fmSave, fmSaveAs, fmDelete, fmRename, fmNewFile };

    explicit TUserColorLibForm(QWidget* owner);
    ~TUserColorLibForm() override;

    // Replaces the colour list by the library at `path`; false (list empty,
    // the failure shown) when it cannot be read.
    bool LoadFromFile(const QString& path);
    // Writes the list to `path`, asking first when the file exists; an empty
    // list writes nothing. False when nothing was written.
    bool SaveToFile(const QString& path);
    void SaveAsFileFunc(const QString& typedName);
    void RenameFileFunc(const QString& typedName);
    void NewFileFunc(const QString& typedName);
    // Moves the library to the trash after asking.
    bool Delete_File(const QString& path);

    // The folder whose libraries the window lists.
    void SetFolder(const QString& folder);
    const QString& Folder() const { return FolderPath; }
    void FillFileList(const QString& folder, const QString& mask);
    // Selects a listed file by its whole name; false when it is not listed.
    bool SelectFile(const QString& name);

    // The toolbar's file commands and what carries them out.
    void SetFileMode(TFileMode mode);
    void FileListViewDblClick();
    void FileEditEnter();
    void rztbNewFolderClick();
    void rztbLoadOnPaletteClick();
    void StringGridDblClick();

    // Searches across the libraries of a folder (the window shows where each ended).
    bool FindColorInLibraries(const QString& name, const QString& folder, bool subFolders);
    bool FindNearestInLibraries(std::uint32_t quad, const QString& folder, bool subFolders, TColorData& target);
    void CopySelectedColor(TColorData& target) const;
    // After a design is loaded: entries 0 to 251 flagged as library colours
    // whose library no longer holds their name become plain colours.
    void CheckPaletteLibraryColors(TPalette& palette);

    // Prints the library at `path` as chip sheets (layout by the size index);
    // true without printing when there is no such file, false when the sheets
    // could not be made or printed.
    bool PrintUserColor(const QString& path, int sizeIndex, QPrinter& printer, int copies, bool method);

    // Appends colours to the open list (saving the library keeps them).
    void AppendColors(const std::vector<TColorData>& colours);
    bool IsColorNameUnique(const QString& name) const;
    // The right button on a cell: the entry form for that colour, or for a new
    // one on the first empty cell.
    void StringGridMouseDown(QMouseEvent* event);
    // The entry form's answers: shown (2), OK (0) or Delete (1).
    void UserDataOnChange(TUserColorDataForm* form);
    const TColorList& Colors() const { return ColorList; }
    int SelectedIndex() const { return SelectIndex; }
    // The colours of the grid's selected range, up to the end of the list.
    std::vector<const TColorData*> SelectedRangeColors() const;
    TUserColorGrid* Grid() const { return StringGrid; }
    void FitGrid();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildLayout();
    void ApplyTexts();
    void ShowLibraryPath(const QString& path);
    void ClearColors();
    void ShowColorStatus(int row, int column);
    void SelectCell(int index);
    void PutColor(int paletteIndex, const TColorData& colour);
    QString SelectedFileName() const;
    // The code's message, naming `path` when there is one.
    void ReportFailure(std::uint32_t code, const char* function, const QString& path = QString(), bool log = true) const;
    void ShowLibraryInWindow(const QString& path);

    TFileMode FileMode = fmRead;
    int SelectIndex = 0;
    TNearestSearch NearestSearch;
    QString FolderPath;
    TColorList ColorList;
    TUserColorDataForm* UserColorDataForm = nullptr;

    QToolButton* rztbRead = nullptr;
    QToolButton* rztbSave = nullptr;
    QToolButton* rztbSaveAs = nullptr;
    QToolButton* rztbDelete = nullptr;
    QToolButton* rztbRename = nullptr;
    QToolButton* rztbNewFile = nullptr;
    QToolButton* rztbNewFolder = nullptr;
    QToolButton* rztbLoadOnPalette = nullptr;
    QToolButton* rztbExit = nullptr;
    QButtonGroup* FileCommands = nullptr;
    QLineEdit* DirLabel = nullptr;  // the folder's path
    QLineEdit* FileEdit = nullptr;
    QFileSystemModel* Folders = nullptr;
    QTreeView* DirectoryShellTree = nullptr;
    QListWidget* FileListView = nullptr;
    TUserColorGrid* StringGrid = nullptr;
    QStatusBar* StatusBar = nullptr;
    QLabel* StatusPanels[5] = {};
};

// Asks whether a library file that exists may be replaced (OK or Cancel).
bool AskToReplaceLibrary();
// Moves a library file to the trash once the question (%1: the file's name) is
// answered Yes; a failure is logged and shown. False unless it was moved.
bool TrashLibraryFile(const QString& path, const QString& question);
