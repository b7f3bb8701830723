#pragma once
// The library window: browses the library folders (.tlf item files, one
// item per file) with a folder tree and a grid of the items' tag pictures.
// Made hidden at start when a library folder is registered and shown from
// the main menu. Tools that take a motif from the library (the fill and the
// after-processing tools) install a pick handler while their windows exist:
// a double click on a bitmap item then hands them its path. With Stamp down a
// double-clicked bitmap item follows the mouse over the active design and
// leaves a copy at every place it is carried to, until the click that puts
// down the last.
#include "files/core/LibraryData.h"
#include "foundation/ToolWindow.h"

#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QFileSystemModel;
class QSortFilterProxyModel;
class QToolBar;
class QToolButton;
class QStatusBar;
class QTableWidget;
class QTreeView;
class TMainImageForm;

class TLibraryForm : public TToolWindow {
    Q_OBJECT
public:
    explicit TLibraryForm(QWidget* owner);
    ~TLibraryForm() override;

    // Prepares the window when the main menu opens it.
    void InitForm();
    // What a double click does without a pick handler: 0 read (open as a new
    // design), 1 merge, 2 stamp, 4 delete, 6 rename; 3 while the save dialog is up.
    static constexpr int kReadMode = 0;
    static constexpr int kMergeMode = 1;
    static constexpr int kStampMode = 2;
    static constexpr int kSaveMode = 3;
    static constexpr int kDeleteMode = 4;
    static constexpr int kRenameMode = 6;
    void SetMode(int mode);

    // The pick handler: `owner` names who installed it, so that only the
    // installer takes it away again.
    void SetPickHandler(const void* owner, std::function<void(TLibraryForm*)> handler);
    void ClearPickHandler(const void* owner);

    // The whole item of a library file, or null.
    std::unique_ptr<LibraryData::LibData> LoadLibraryFile(const QString& path) const;
    // A copy of the item's tag picture (130 x 130, 24 bits), or null.
    std::unique_ptr<TSelvanBitmap> GetItemBitmap(const QString& path) const;

    // --- listing ---
    void ListFolder();
    void ClearItems() { ItemList.clear(); }
    std::unique_ptr<LibraryData::FileInfo> ReadInfo(const QString& path) const;
    // The bare names of the folder's files whose extension is the mask's (any case).
    QStringList GetFileList(const QString& folder, const QString& extension) const;
    void LayoutGrid();
    // The entry shown in a cell, null for an empty cell.
    LibraryData::FileInfo* EntryAt(int row, int column) const;
    void MotiveDrawGridDblClick();
    void RzShellTreeChange();

    std::vector<std::unique_ptr<LibraryData::FileInfo>> ItemList;
    QString RootFolder;
    QString CurrentFolder;
    QString PickedPath;  // the bitmap item last handed to the pick handler
    int Mode = 0;

    QToolBar* Toolbar = nullptr;
    QToolButton* rztbStamp = nullptr;
    QToolButton* rztbMerge = nullptr;
    // Takes the item into the active design: a bitmap item as its floating
    // image, placed with the merge tool. False when refused (the reason shown).
    bool MergeItem(const QString& path);
    // Opens a bitmap item as a new design window with the item's colours.
    void OpenNewCanvas(const QString& path);
    // --- writing the library (LibraryItemCommands.cpp) ---
    // The Save button: the active design (or its vector objects) as a new
    // item in the current folder, named and tagged in the library file dialog.
    void rztbSaveAsClick();
    // Writes the item file; false when refused or failed (the reason shown).
    bool SaveItem(const QString& path, bool bitmap, const QStringList& keywords);
    // The right click on a cell: the entry's keywords edited in the dialog.
    void EditItemTags(int row, int column);
    void ChangeTags(const QString& path, const QStringList& keywords);
    void DeleteItemFile(const QString& path);
    void RenameItem(LibraryData::FileInfo& entry);
    // A new folder under the tree's selected one, its name open for editing.
    void rztbNewFolderClick();
    // "Library Folder...": another folder becomes the library's, kept for the next start.
    void rztbFolderClick();
    void SetRootFolder(const QString& folder);
    // The folder dialog behind it (replaceable so tests answer it); empty: cancelled.
    static std::function<QString(QWidget* owner, const QString& start)>& ChooseRootFolder();

    // --- view filter, search, size bar and status line (LibraryBars.cpp) ---
    // 0 every entry, 1 bitmap items only, 2 vector items only.
    int ViewKind = 0;
    bool SearchMode = false;
    // The size and gray of the next bitmap item taken (ComputeTargetSize).
    bool ResizeItem = false;
    bool Grayscale = false;
    int TargetWidth = 0, TargetHeight = 0;
    int SizeUnit = 0;  // the active design's: 0 dots, 1 inches, 2 centimetres
    void rztbViewOptionMouseDown();
    void rztbSearchClick();
    void ShowSearchBar();
    // The items under the current folder (and its sub-folders) whose name,
    // keywords or either hold `text`: option 0 name, 1 keyword, 2 both.
    void SearchItems(const QString& text, int option, bool subFolders);
    QStringList MatchFiles(const QString& text, const QStringList& files, int option) const;
    void ShowSizeBar(bool show);
    void SetSizeUnit();
    // Reads the size bar for an item of the given size: false (told) when its
    // values cannot be used; sets ResizeItem, the target and Grayscale.
    bool ComputeTargetSize(int width, int height, int dpi);
    // The status line for the entry under the mouse.
    void ShowEntryInfo(int row, int column);

    QToolBar* Toolbar2 = nullptr;
    QToolButton* rztbViewOption = nullptr;
    QToolButton* rztbSearch = nullptr;
    QToolButton* rztbProportion = nullptr;
    QCheckBox* rzcbGrayscale = nullptr;
    QToolBar* ToolbarSearch = nullptr;
    QComboBox* rzcbSearchOption = nullptr;
    QCheckBox* rzcbSubInclude = nullptr;
    QLineEdit* Input = nullptr;
    QToolBar* ToolbarProportion = nullptr;
    QComboBox* rzcbUnit = nullptr;
    QLineEdit* rzedWidth = nullptr;
    QLineEdit* rzedHeight = nullptr;
    QLabel* rzlbHeight = nullptr;
    QToolButton* sbSameSize = nullptr;
    QLabel* RzStatusPane1 = nullptr;
    QLabel* RzStatusPane2 = nullptr;

    QToolButton* rztbRead = nullptr;
    QToolButton* rztbSave = nullptr;
    QToolButton* rztbDelete = nullptr;
    QToolButton* rztbRename = nullptr;
    QToolButton* rztbNewFolder = nullptr;
    QToolButton* rztbFolder = nullptr;
    QTreeView* RzShellTree = nullptr;
    QTableWidget* MotiveDrawGrid = nullptr;
    QStatusBar* RzStatusBar = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
    // Esc closes the window; Enter on an item of the grid does what its double-click does.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormCreate();
    QString T(int index, const char* fallback) const;
    // Stamps the bitmap item on the active design; false when refused with a message.
    bool StampItem(LibraryData::FileInfo& entry);
    QToolButton* AddModeButton(const char* name, int index, const char* caption, int mode);
    void BuildBars();
    // A vector item's objects into `design`: appended, or floated as a merge.
    bool TakeVectorItem(const QString& path, TMainImageForm& design, bool merge);
    // Selects the folder in the tree once its model lists it.
    void SelectFolder(const QString& path, bool edit);
    static void ShowInformation(const QString& text);

    std::function<void(TLibraryForm*)> OnPick;
    const void* pickOwner_ = nullptr;
    QFileSystemModel* folders_ = nullptr;
    QSortFilterProxyModel* tree_ = nullptr;  // the folders as the tree shows them
};

// Null unless a library folder is registered.
extern TLibraryForm* LibraryForm;

// Grid geometry: columns and rows for `count` entries in a grid of the given
// size, one column taken away when a scroll bar would leave under 20 dots.
struct TGridShape {
    int columns = 1, rows = 0;
};
TGridShape LibraryGridShape(int count, int gridWidth, int gridHeight, int cellWidth, int cellHeight);
