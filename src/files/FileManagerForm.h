#pragma once
// The file manager window: a folder tree, the folder's files under one type
// filter (large icons, small icons, list or report with sortable columns), a
// name box with search, a compression switch and the toolbar of functions.
// It never opens or writes a design itself: whoever opens it hands it the
// callbacks for reading, merging, naming and saving, and a double-click or a
// typed name calls them with the chosen folder, name and kind.
#include "files/core/FileListing.h"
#include "foundation/core/StringTable.h"

#include <QDialog>
#include <cstdint>
#include <functional>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFileSystemModel;
class QLabel;
class QLineEdit;
class QGroupBox;
class QListView;
class QMenu;
class QStackedWidget;
class QStandardItemModel;
class QToolButton;
class QTreeView;
class QItemSelectionModel;
class QStatusBar;
class TStatusProgress;
class QThreadPool;

// What a read callback gets.
struct TFMReadParameter {
    QString Path;       // the file's folder
    QString FileName;   // name with extension, no folder
    int FileKind = 0;
    std::uint16_t BitCount = 24;  // 8 or 24: the depth to open the file with
    // Where the reader's own words for a file it refused go, when given.
    QString* Refusal = nullptr;
};

// What the file manager asks of the program around it; the application
// registers one (TFileManagerForm::SetSurroundings). Without one the 3D kinds
// are on and no jacquard window is open.
class IFileManagerSurroundings {
public:
    virtual ~IFileManagerSurroundings() = default;
    // The main window's 3D switch: the .t3d and .n3d kinds.
    virtual bool Grid3DEnabled() const = 0;
    // The jacquard window is open and has applied no texture since it read its
    // settings: nothing may be saved from any file manager until it has.
    virtual bool JacquardAwaitsTexture() const = 0;
    // The style combination tool is current: a read leaves the window open
    // for the next pick.
    virtual bool KeepOpenAfterRead() const = 0;
    // After a double-click or a load: the active design leaves its automatic
    // repeat view (the unit back in place, the Repeat View closed, the
    // palette's items given back).
    virtual void LeaveAutoRepeatView() = 0;
};

class TFileManagerForm : public QDialog {
    Q_OBJECT
public:
    enum TFunction : int { fnRead = 0, fnMerge = 1, fnSave = 2, fnSaveAs = 3, fnDelete = 4, fnRename = 6 };
    enum TViewType : int { vtLarge = 0, vtSmall = 1, vtList = 2, vtReport = 3 };

    explicit TFileManagerForm(QWidget* owner);
    ~TFileManagerForm() override;

    // --- set by the caller before exec() ---
    int CallerKind = 9;
    std::function<std::uint32_t(bool native, TFMReadParameter parameter)> OnRead;
    std::function<bool(const QString& path, int kind)> OnMerge;
    std::function<QString(const QString& typedName, int kind)> OnFileName;
    std::function<std::uint32_t(const QString& folder, const QString& name, int kind, std::uint8_t compression)> OnSave;
    // Whether an image window is open (the start function and Merge).
    bool DesignOpen = false;
    // The depth of the design the window saves (8 or 24), which the design
    // kinds' filter entry follows when shown; 0 for callers of other files.
    int DesignBits = 0;
    void SetFilterList(const QString& text);
    void SetSaveEnabled(bool enabled);
    void SetCompress(bool on);
    // Starts in Read whatever the registry's first function (the N3D manager's opening).
    bool ForcedRead = false;
    static void SetSurroundings(IFileManagerSurroundings* surroundings);

    // --- functions and kinds ---
    void SetFunction(int function);
    void ChangeFunction();
    void SetFileKind(const QString& extension);
    int CurrentFunction = fnRead;
    int FileKind = 0;
    QString FilterPattern;
    int AcceptedFilterIndex = 0;

    // --- listing ---
    // Lists the current folder and filter; with `skipUnchanged` nothing is
    // done when folder, mask and filter position are as at the last listing.
    void InitData(bool skipUnchanged, const QString& search);
    void ChangeFolder(const QString& folder);
    QString CurrentDir;
    QStringList FileList;
    std::vector<TFileRow> Rows;  // in the order shown

    // --- large-icon pictures (made for the rows in sight) ---
    void RequestVisibleThumbnails();
    // A picture file's decoded size that still gets a picture; All View raises it for the run.
    static std::uint64_t& LargeFileLimit();
    // The bound of the whole thumbnail cache, kept each time the window closes.
    static std::uint64_t& ThumbnailCacheBound();
    void miAllViewClick(bool checked);

    // --- preview of the selected file (small views) ---
    void ImagePreview(int row);
    QWidget* PreviewBox = nullptr;
    QLabel* PreviewImage = nullptr;

    // --- views and sorting ---
    void SetViewType(int viewType);
    void SortByColumn(int column);
    int ViewType = vtLarge;
    bool SortAscending[4] = {false, false, false, false};

    // --- actions ---
    void ListViewDblClick();
    void Run();
    bool SaveOnSelvanFile(const QString& fileName);
    void LoadSelected(int bitCount);
    void PopupSaveClick();
    // Enter in the name box; the search button.
    void InputEnter();
    void SearchSpeedBtnClick();
    // Finds the next row whose name holds the search text; false when there is none.
    bool IncludeSearchData();
    // The window's own clipboard of copied or cut files (full paths).
    void CopySelected(bool cut);
    // Del, the Delete item and the Delete button with files selected: every
    // selected file to the trash after one question; the folder listed again.
    void PopupDeleteClick();
    // A new folder in the folder shown, its name open for editing in the tree.
    void rztbNewFolderClick();
    void PasteClick();
    QStringList ClipboardList;
    bool CutMode = false;
    QString SelectedName;
    QString TypedName;
    int FindStart = 0;
    QString SearchText;

    // --- controls (named as in the layout) ---
    QTreeView* DirectoryListBox = nullptr;
    QLineEdit* rzShellCombo = nullptr;
    QListView* ListView = nullptr;
    QTreeView* ReportView = nullptr;
    QComboBox* FilterComboBox = nullptr;
    QLineEdit* Input = nullptr;
    QToolButton* SearchSpeedBtn = nullptr;
    QCheckBox* CompressCheckBox = nullptr;
    QToolButton *rztbRead = nullptr, *rztbMerge = nullptr, *rztbSave = nullptr, *rztbSaveAs = nullptr;
    QToolButton *rztbDelete = nullptr, *rztbRename = nullptr, *rztbNewFolder = nullptr, *rztbView = nullptr;
    QToolButton* rztbExit = nullptr;
    QStatusBar* StatusBar = nullptr;
    QLabel* StatusPanels[4] = {};
    // The listing's progress, drawn into status panel 2.
    TStatusProgress* Progress = nullptr;
    QMenu* PopupMenuTexFile = nullptr;
    // F2 and the Rename item: the selected file's name into the name box for a rename.
    void StartRename();
    // The Preference item: the properties panel of the one selected file.
    void ShowProperties();
    QGroupBox* BuildPropertiesBox();
    QGroupBox* FilePreferBox = nullptr;
    QMenu* ViewDropDownMenu = nullptr;
    QStandardItemModel* Items = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    QString T(int index, const char* fallback) const;
    QString Common(int index, const char* fallback) const;
    QString Message(int index, const char* fallback) const;
    void BuildControls();
    QWidget* BuildToolbar();
    void BuildPopup();
    void ReadSettings();
    void WriteSettings();
    void FilterComboBoxChange();
    void FormActivate();
    void FillItems();
    void ShowCounts();
    QStringList SelectedNames() const;
    QString FilterMask() const;
    void BackToRead();
    void Refresh();
    // False when the file was refused (the action ends there).
    bool DoRead();
    // The list's keys: Del, Enter, Ctrl+C, Ctrl+X, Ctrl+V; true when taken.
    bool ListViewKeyDown(QKeyEvent* event);
    // The question before saving over the selected file, then the save.
    void AskAndSaveOverSelected();
    void DoMerge();
    void RenameSelected();
    void SaveAsTyped();
    void PopupMenuTexFilePopup();
    void ItemClicked(const QModelIndex& index);
    void Inform(const QString& text) const;
    void RequestThumbnail(int row);
    void TakeThumbnail(int generation, const QString& name, const QImage& picture, bool tooLarge);
    void ShowVersionHint(const QModelIndex& index);
    void ListViewChange();
    bool PreviewOn() const;
    void ShowPreview(const QImage& picture);

    TStringTable StringTable;
    QFileSystemModel* folders_ = nullptr;
    QStackedWidget* views_ = nullptr;
    QItemSelectionModel* selection_ = nullptr;
    QButtonGroup* functions_ = nullptr;
    std::vector<TFilterEntry> filters_;
    QString listedDir_, listedMask_;
    int listedIndex_ = -1;
    int filterIndexRead_ = 0;
    bool creating_ = true;
    bool itemClicked_ = false;
    bool saveEnabled_ = true;
    QString directoryName_;
    QThreadPool* pool_ = nullptr;
    int generation_ = 0;
    QString previewName_;  // the file the preview waits for
};
