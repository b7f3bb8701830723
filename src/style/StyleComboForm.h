#pragma once
// The style combination window (tool 36, "Color Combo" of the palette): the
// style selected in the active design drawn again and again in a grid of
// cells, each with another arrangement of the pattern library's patterns and
// colours on the style's pattern and colour groups. Cells can be kept while
// a run redraws the others with the next arrangements, selected, opened as
// new designs, printed, and the whole set saved to and opened from a style
// combination file (.scf).
//
// Files: StyleComboForm.cpp (window, layout, selection, opened pictures,
// closing), StyleComboCells.cpp (the run and the cells), StyleComboFiles.cpp
// (.scf files, opening cells as designs, printing), StyleComboTool.cpp (descriptor).
#include "foundation/core/StringTable.h"
#include "shell/core/ToolProtocol.h"
#include "style/core/CombinationCells.h"
#include "style/core/CombinationFile.h"
#include "style/core/CombinationModel.h"

#include <QImage>
#include <QPointer>
#include <QSizeF>
#include <QWidget>
#include <vector>

class QFrame;
class QGridLayout;
class QKeyEvent;
class QGroupBox;
class QLabel;
class QMenu;
class QPainter;
class QPrinter;
class QScrollArea;
class QSpinBox;
class QToolButton;
class TPatternLibraryForm;

// The record of one small image under a cell: which group it shows.
struct TSmallImageData {
    std::int32_t GroupKind = -1;  // 0 pattern group, 1 colour group
    std::int32_t PatternGroup = -1;
    std::int32_t ColorGroup = -1;
    std::int32_t Spare = -1;
};

// The controls of one cell: frame, picture, keep button and strip of small
// images, in one box of the cell grid.
struct TCombiCellControls {
    QWidget* box = nullptr;
    QFrame* frame = nullptr;
    QLabel* picture = nullptr;
    QToolButton* keep = nullptr;
    QWidget* strip = nullptr;
    std::vector<QLabel*> smalls;
    std::vector<TSmallImageData> records;
    QImage image;
    bool selected = false;
};

class TStyleComboForm : public QWidget, public ITool {
    Q_OBJECT
public:
    explicit TStyleComboForm(QWidget* owner = nullptr);
    ~TStyleComboForm() override;

    // --- tool protocol ---
    void InitForm() override;
    bool ExitForm() override;
    void MouseWheel(Qt::KeyboardModifiers shift, int delta) override { StyleComboMouseWheel(shift, delta); }
    // The program hands the keys of windows inside the main window to the current tool: Esc closes this one.
    void KeyDown(int& key, Qt::KeyboardModifiers shift) override;

    // --- window (StyleComboForm.cpp) ---
    void ReadIniFile();
    void WriteIniFile();
    void ResetComboMenu();
    void StyleComboMouseWheel(Qt::KeyboardModifiers shift, int delta);
    void sbSelectColorClick();
    void sbSelectPatternClick();
    void spLeftBtnClick();
    void spRightBtnClick();
    void SelectAllClick();
    void tempSpButtonClick(int cell);
    void CellMouseDown(int cell, Qt::MouseButton button, QPoint at);
    bool FormCloseQuery();
    void sbExitClick();
    void sbDeletePatternClick();
    void sbLoadPatternFileClick();
    void ShowOpenedImage(int i);
    // A double-click on the palette grid: its chosen colour joins the library.
    void AddPaletteColour();

    // --- the run and the cells (StyleComboCells.cpp) ---
    void TakeSelectedStyle();
    void AddStyleEntries();
    void spPatternNumRunClick();
    void RunCombination(int cellCount, bool fromFile);
    void MakeArrangementPagers();
    void BuildCells(int pictureWidth, int pictureHeight, int cellCount, bool fromFile);
    void DrawComboCell(int cell, int pageFactor);
    void DrawLoadedCell(int cell);
    void SmallImageMouseDown(int cell, int small);
    void ClearCells();

    // --- files, designs, printing (StyleComboFiles.cpp) ---
    void sbSaveFileClick();
    void sbOpenFileClick();
    bool SaveComboFile(const QString& path);
    bool LoadComboFile(const QString& path);
    void OpenCellAsDesign(int cell);
    void ImagePopUpOpenClick();
    void sbPrintClick();
    // The pattern picker's read of one file: 0, or the code the file manager shows.
    std::uint32_t FMOnRead(const QString& folder, const QString& name, int kind);
    void PrintRealSize(QPainter& painter, QPrinter& printer, const std::vector<int>& chosen, bool chips);
    void PrintAllInOnePage(QPainter& painter, QPrinter& printer, const std::vector<int>& chosen);
    // The box of what the first cell draws, in style units, which both print
    // layouts use for every cell.
    QRectF PrintedCellBox();

    // State read by tests and the other parts.
    int CellCount() const { return int(cells_.size()); }
    const TCombiCellControls& Cell(int i) const { return cells_[std::size_t(i)]; }
    TVecDataList& CellObjects(int i) { return Combination.cells[std::size_t(i)].objects; }
    TPatternLibraryForm* Library() const { return PatterLibraryGBox; }
    int OpenedImageCount() const { return int(OpenedImageList.size()); }

    combi::TCombinationSet Combination;  // the opened style and each cell's copy
    std::int32_t PatternGroupCount = 0, ColorGroupCount = 0;
    std::uint64_t RunCount = 0;
    bool NeedRebuild = true;
    bool ComboSaved = false;
    int ComboMenuMode = 0;
    int ClickedCellIndex = 0;
    bool AllSelected = false;
    bool MouseInCombo = false, MouseInLibrary = false;
    int CellHeight = 0;
    std::vector<QImage> OpenedImageList;
    int OpenedImageIndex = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildLayout();
    // A window of its own laid over the main window's client area, within the screen.
    void FillClientArea();
    void CoverClientArea();
    void ShowInClientArea();
    // The colour palette hidden while the window runs, shown beside the
    // COMBO MENU for colour picking, and given back at the end.
    void ParkPalette();
    void ShowParkedPalette();
    QString Text(int n, const char* fallback) const;
    void Inform(int n, const char* fallback);
    void MakeCellControls(int i, int pictureWidth, int pictureHeight);
    void ShowCellPicture(int i);
    void ShowSmallImages(int i, const std::vector<combi::TSmallImage>& smalls);
    void SetKeepGlyph(int i);
    void ShowSelection(int i);
    void RestoreShell();
    QString GlyphFolder() const;
    std::vector<int> SelectedCells() const;

    TStringTable StringTable;
    combi::TLibraryIndexes indexes_;
    combi::TArrangementPager patternPager_, colorPager_;
    std::vector<TCombiCellControls> cells_;
    bool closing_ = false;
    QPointer<QWidget> client_;
    bool paletteWasShown_ = false;
    QPoint paletteHome_;
    double cellScale_ = 0.0;  // the run's scale, 0 to fit each cell

    QScrollArea* ComboScrollBox = nullptr;
    QWidget* comboGrid_ = nullptr;
    QGridLayout* cellLayout_ = nullptr;
    QGroupBox* OpenedStyleGBox = nullptr;
    QLabel* shOpenedStyle = nullptr;
    QLabel* IstStyleLabel = nullptr;
    QToolButton* spLeftBtn = nullptr;
    QToolButton* spRightBtn = nullptr;
    QGroupBox* ComboMenuGBox = nullptr;
    QToolButton* sbSelectPattern = nullptr;
    QToolButton* sbSelectColor = nullptr;
    QToolButton* sbSaveFile = nullptr;
    QToolButton* sbOpenFile = nullptr;
    QToolButton* sbPrint = nullptr;
    TPatternLibraryForm* PatterLibraryGBox = nullptr;
    QToolButton* sbDeletePattern = nullptr;
    QToolButton* sbLoadPatternFile = nullptr;
    QGroupBox* StyleGroupBox = nullptr;
    QToolButton* spPatternNumRun = nullptr;
    QToolButton* sbExit = nullptr;
    QSpinBox* PSpatternNum = nullptr;
    QMenu* ImagePopupMenu = nullptr;
    QAction* SelectAll = nullptr;
};

