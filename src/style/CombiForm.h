#pragma once
// TCombiForm: the "Style Combination" window. The designer chooses a
// category, top or bottom and a garment kind; three part grids show one cell
// per part type found in the working folder (filtered by each grid's search
// group); a press on a part cell opens the detail panel to choose single
// style files, a whole-style cell toggles at once; Next hands the choice to
// the combination result window. The working-folder group manages the
// folders under the style root and copies, moves or deletes chosen files.
// Made once at start; closing only hides it. The style illustration browser
// can drive it (FromIllust).
#include "foundation/ToolWindow.h"
#include "style/core/CombiChoice.h"
#include "style/core/CombiStyleFiles.h"
#include "style/core/StyleCache.h"
#include "vector/core/files/StyleFile.h"

#include <QTableWidget>
#include <array>
#include <bitset>
#include <memory>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QScrollArea;
class QStackedWidget;
class QToolButton;

// A grid of style cells that reports presses with their button and wheel turns.
class TStyleCellGrid : public QTableWidget {
    Q_OBJECT
public:
    TStyleCellGrid(QWidget* parent, int rows, int columns);
    // The cell (row, column) under a point of the viewport; false on no cell.
    bool CellAt(const QPoint& at, int& row, int& column) const;
    // The detail grid's Enter and Esc are its panel's OK and Close, not the window's.
    bool KeepsEnterAndEscape = false;
signals:
    void CellPressed(int row, int column, Qt::MouseButton button);
    void WheelTurned();
    void KeyPressed(int key);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
};

// One side of the style preview: the objects fitted into the box.
class TCombiPreviewBox : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    void SetObjects(TVecDataList* objects) { objects_ = objects; update(); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    TVecDataList* objects_ = nullptr;
};

class TCombiForm : public TToolWindow {
    Q_OBJECT
public:
    explicit TCombiForm(QWidget* owner);
    ~TCombiForm() override;

    // Reads Style.ini, lists the working folders and resets the window.
    void InitForm();
    void MainItemChange();
    void SubItemChange();
    void spdbtnNextClick();
    void spdbtnBackClick();
    bool UpdateFileList(bool add, const QString& path, combi::TCombiPart part = combi::cpWhole, int type = 0);
    void SaveDirectory(const QString& name);
    // The window placed at the screen's right edge and shown (the palette's button).
    void ShowCombiForm();

    // Part grids (1 .. 3).
    void ReloadPartGrid(int grid);
    void StringGridMouseDown(int grid, int column, Qt::MouseButton button);
    // The browser's pick of an illustration's part in a grid.
    void StringGridClick(int grid);
    // The splitter's hot spot: hides or shows the search groups, the grids widening into their room.
    void rzsplitterCombinationHotSpotClick();
    // Detail panel.
    void StringGrid4Click(int row, int column);
    void StringGrid4MouseDown(int row, int column, Qt::MouseButton button);
    void sbOKClick();
    void sbNoneClick();
    void sbCloseClick();
    // Enter is OK, Escape is Close; other keys keep the grid's own meaning.
    void StringGrid4KeyDown(int key);
    bool CheckCombinationLimit();
    void LoadStyleFileList(int type, int kind, bool withThumbnails);
    // Search groups (1 .. 3).
    void sbSearchConditionClick(int group);
    void sbSearchNoneClick(int group);
    // Working folders.
    void ListWorkingFolders();
    void comboSourceChange();
    void RefSTYFolderFileClick(int operation);
    void sbChangeBaseDirectoryClick();
    void sbDeleteFilesClick();
    // Style preview and the whole choice.
    void ClosePreview();
    void sbAllNoneClick();

    bool PreviewShown() const;
    bool Top() const;
    // What Next hands over.
    combi::TCombiSelection Selection() const;

    combi::TCombiChoice Choice;
    std::array<combi::TSearchCond, 4> SearchConds{};
    QString RootPath, Directory, SourceFolder, StylePath;
    QString SettingsFile;  // Style.ini in the user settings folder
    int MainItem = 0, SubItem = 0;
    int ActiveGrid = 0;
    int OpenKind = 0;
    bool FromIllust = false, FirstInit = true, Refreshing = false, DetailWheel = false;
    std::array<bool, 3> IllustPick{};
    // Whole top, top silhouette, sleeve, collar, whole bottom, bottom silhouette, belt.
    std::array<stylefile::TStyleDataFileHeader, 7> IllustPartHeaders{};
    std::array<std::vector<combi::TStyleCell>, 3> GridInfos;
    std::vector<combi::TStyleCell> StyInfos;
    QStringList StyPaths;
    std::array<QStringList, combi::kPartSlots> PartFiles;
    TVecDataList PreviewFront, PreviewBack;
    std::vector<int> ItemKinds;
    std::array<QString, 5> MainItemNames;
    std::array<QString, 20> ItemNames;
    std::bitset<256> UpperKinds, LowerKinds;

    // Controls the cases and the browser reach.
    QComboBox *combobxMainItem = nullptr, *combobxUpperLower = nullptr, *combobxItem = nullptr;
    QComboBox* comboSource = nullptr;
    QLabel* lbPathCaption = nullptr;
    QLineEdit* lbPath = nullptr;  // the working folder: a long path scrolls in it
    QLabel* lbItem = nullptr;
    std::array<TStyleCellGrid*, 3> PartGrids{};
    TStyleCellGrid* StringGrid4 = nullptr;
    QWidget *Panel1 = nullptr, *Panel2 = nullptr, *Panel3 = nullptr;
    // The grids' page, the detail panel's, and the preview's.
    QStackedWidget* workArea_ = nullptr;
    QWidget *gridsPage_ = nullptr, *detailPage_ = nullptr, *previewPage_ = nullptr, *pageBeforePreview_ = nullptr;
    void ShowWorkPage(QWidget* page);
    QScrollArea* gridsScroll_ = nullptr;
    void FitGridsScroll();
    void SetPartGridWidth(int width);
    int GridsGrowth() const;
    // Widens the part grids into the room the folded search groups leave.
    void WidenFoldedGrids();
    QWidget* pbSTYPreviewBackground = nullptr;
    QProgressBar* progressbarCombination = nullptr;
    QToolButton *spdbtnBack = nullptr, *spdbtnNext = nullptr, *sbAllNone = nullptr;
    QToolButton *sbOK = nullptr, *sbNone = nullptr, *sbClose = nullptr, *sbDeleteFiles = nullptr;
    QToolButton *sbCreateFolder = nullptr, *sbRenameFolder = nullptr, *sbDeleteFolder = nullptr,
                *sbCopyFiles = nullptr, *sbMoveFiles = nullptr, *sbDeleteFiles2 = nullptr,
                *sbChangeBaseDirectory = nullptr;
    struct TSearchGroup {
        QGroupBox* box = nullptr;
        QComboBox *yearFrom = nullptr, *yearTo = nullptr, *seasonFrom = nullptr, *seasonTo = nullptr,
                  *comment = nullptr;
        QToolButton *search = nullptr, *none = nullptr;
    };
    std::array<TSearchGroup, 3> SearchGroups;
    QToolButton* rzsplitterCombination = nullptr;  // its hot spot
    // The information labels of the preview, by name.
    QLabel *lbSTYPath = nullptr, *lbSTYDivision = nullptr, *LabelType = nullptr, *lbType = nullptr,
           *lbItems = nullptr, *lbCombinationCondition = nullptr, *lbSTYYear = nullptr, *lbSTYSeason = nullptr,
           *lbSTYComment = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    QWidget* BuildSelectionPanel();
    QWidget* BuildGridPanel();
    QWidget* BuildDetailPanel();
    QWidget* BuildPreviewPanel();
    void SetTexts();
    void Connect();
    QString SettingsPath() const;
    void SetSourceFolder(const QString& name);
    void ClearGrid(int grid);
    void ShowGrid(int grid);
    void ShowDetailGrid();
    void ShowCellCaption(int grid, int column);
    void InvertCell(int grid, int column);
    // The part of a grid in the current mode, and its slot.
    combi::TCombiPart GridPart(int grid) const;
    void OpenDetailPanel(int grid);
    void CloseDetailPanel();
    void MarkOpenCell();
    // Chooses listed file i of the open part type, or takes it back.
    void ToggleListedFile(int i);
    void TakeShownStyle();
    void ToggleWholeStyle(int column);
    void ApplyFileButtonRule(int chosen);
    void ShowFileInformation(int index);
    void LoadPartGrid(int grid, const combi::TSearchCond& cond);
    void Advance(int window, int browser);
    static constexpr int kTextNoBody = 69;
    int MissingStep() const;
    int Message(int text, int type, unsigned buttons) const;

    std::unique_ptr<stylecache::TFileCache> FileCache;
    TCombiPreviewBox *pbSTYPreviewFront = nullptr, *pbSTYPreviewBack = nullptr;
    // The open detail panel: the file its part cell shows, and whether a
    // listed file was clicked or None pressed since it opened.
    QString openCellPath_;
    bool detailTouched_ = false;
};

extern TCombiForm* CombiForm;
