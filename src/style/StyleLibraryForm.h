#pragma once
// The style library window (tool 14): garment style drawings kept as files
// in a two-level folder tree (categories, then style columns) under the
// program's Style folder (bitmap styles) or VStyle folder (vector styles),
// shown as a grid of thumbnails one category at a time. From it the user
// keeps the library (new and deleted categories, columns and style files)
// and places styles onto the active design: a chosen style floats with the
// pointer, a click draws its lines, a drawn style can be lifted or deleted
// again until Fix makes it part of the design.
//
// Files: StyleLibraryForm.cpp (window, grid, categories, search, settings),
// StyleLibraryEdit.cpp (library editing), StyleLibraryPlace.cpp (placing on
// the design), StyleTool.cpp (descriptor).
#include "foundation/core/StringTable.h"
#include "image/RunStep.h"
#include "image/SearchFile.h"
#include "shell/core/ToolProtocol.h"
#include "style/core/StylePlacement.h"

#include <QPoint>
#include <QRect>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QMenu;
class QRadioButton;
class QStatusBar;
class QTableWidget;
class QToolButton;
class QPainter;
class TMainImageForm;

class TStyleForm : public QWidget, public ITool {
    Q_OBJECT
public:
    explicit TStyleForm(QWidget* owner = nullptr);
    ~TStyleForm() override;

    // --- tool protocol ---
    void InitForm() override;
    bool ExitForm() override;
    bool MouseDown(const TToolMouse& mouse) override;
    bool MouseMove(const TToolMouse& mouse) override;
    // The program hands the window's keys to the current tool: F3 in the grid finds the next match.
    void KeyDown(int& key, Qt::KeyboardModifiers shift) override;

    // --- window (StyleLibraryForm.cpp) ---
    void UpdateData();
    void ChangeStyleData();
    void DeleteOldData(int category);
    int GetCurrentIndex(const QString& name) const;
    void ReadIniFile();
    void WriteIniFile();
    void ChangeButtonState(QObject* sender);
    void FormShow();
    void sbPreviousClick();
    void sbNextClick();
    void ComboBoxChange();
    void StringGridDrawCell(QPainter& painter, int column, int row, const QRect& cell);
    void StringGridDblClick();
    void StringGridContextMenu(QPoint at);
    void MirrorLeftClick();
    void MirrorRightClick();
    void sbSearchClick();
    void FindNext();
    // The next match from the search position made the grid's current cell,
    // the position moved past it; false when there is none (nothing moves).
    bool ShowNextMatch(const TDirectoryInfor& category, bool anywhere);
    void StepPastMatch(bool anywhere);
    void rzbitbtnBitmapClick(bool vector);
    void rbStyleBarClick();
    void rbHorzClick();
    void rbStyleClick();
    void rztbExitClick();

    // --- editing (StyleLibraryEdit.cpp) ---
    void rztbInsertClick();
    void rztbDeleteClick();
    void StringGridClick();
    bool BlackAndWhite();
    std::uint32_t SaveToFile(const QString& path);
    void DeleteFolder(const QString& path);

    // --- placing (StyleLibraryPlace.cpp) ---
    void LoadToMainImage();
    void iMainImageMouseDown(int button, int x, int y);
    void iMainImageMouseMove(int x, int y);
    void DrawToImage(int x, int y);
    void SeparateImage();
    void DeleteImage();
    void rztbFixStyleClick();
    bool CanShowImagePopup() const { return WorkMode == 2 && !PlacedStyles.empty(); }
    // A style drawn since the start or Fix lies on the design, or was lifted
    // off it: the styles put down until Fix share its step.
    bool HasDrawnStyles() const;
    void PopupClick();

    // --- state ---
    TStringTable Texts;
    std::unique_ptr<TSearchFile> StyleSearch;
    std::vector<TDirectoryInfor*> Categories;
    std::vector<TStyleImageItem> PlacedStyles;
    int CurrentCategory = -1;
    std::optional<QPoint> LastPlace;   // where the window was closed, from the settings
    int WorkMode = 0;  // 0 idle, 1 a style floats with the pointer, 2 placed styles can be picked
    bool PopupReady = false;
    bool MirrorOnLoad = false;
    int CurrentPlaced = 0;
    QString StylePath;
    bool PickHit = false;
    bool ColourCheckFailed = false;
    QRect LastFloatRect;
    int LineColourBase = 0;
    bool LinesDrawn = false;
    bool VectorStyles = false;
    QString SearchText;
    int SearchColumn = 0, SearchRow = 0;
    int SearchTotal = 0, SearchHit = 0;
    bool PaletteFull = false;
    // The library last chosen, kept for the rest of the run.
    static bool& VectorLibraryFlag();

    // --- controls ---
    QRadioButton* rbStyleBar = nullptr;
    QRadioButton* rbHorz = nullptr;
    QRadioButton* rbStyle = nullptr;
    QToolButton* rztbInsert = nullptr;
    QToolButton* rztbDelete = nullptr;
    QToolButton* rztbOverwrite = nullptr;
    QToolButton* rztbFixStyle = nullptr;
    QToolButton* rztbDeleteStyle = nullptr;
    QToolButton* rztbExit = nullptr;
    QToolButton* rzbitbtnBitmap = nullptr;
    QToolButton* rzbitbtnVector = nullptr;
    QToolButton* sbPrevious = nullptr;
    QComboBox* ComboBox = nullptr;
    QToolButton* sbNext = nullptr;
    QLineEdit* edSearch = nullptr;
    QToolButton* sbSearch = nullptr;
    QCheckBox* AllSearch = nullptr;
    QTableWidget* StringGrid = nullptr;
    QMenu* Popup = nullptr;
    QStatusBar* StatusBar1 = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildControls();
    void SetTexts();
    TMainImageForm* Window() const;
    TDirectoryInfor* Category() const;
    QString FullPath(const TFileInfor& file) const;
    QString FolderPath(const TDirectoryInfor& folder) const;
    QString Root() const;
    void LoadThumbnail(TFileInfor& file);
    void Refresh();
    void RepaintGrid();
    bool CurrentCell(int& column, int& row) const;
    QString AskName();
    void SaveStyle(const QString& folder, const QString& name, bool replacing);
    std::uint32_t SaveVectorStyle(const QString& path);
    void Overwrite(const QString& folder, const QString& name);
    void SetLineColour();
    void BlackenLineColour();
    void RedrawPlaced(int skip, std::uint8_t colour);
    bool RevertToBase();
    // False when the base's step could not be opened.
    bool OpenBase();
    void EndBase();
    bool BaseOpen() const;
    void EndOvertakenBase();
    void ShowFloating(int x, int y);
    void DrawFloating(QPainter& painter);
    QString Text(int index, const char* fallback) const;
    static void ShowMessage(const QString& text);

    QPoint floatAt_;
    bool floatShown_ = false;
    // The design's step the styles put down since the start (or Fix) are
    // drawn in: opened by the first of them, so a start or Fix alone leaves
    // the history as it was.
    TRunStep baseStep_;
    // The vector objects of the floating style, handed to the design's
    // vector state when the style is drawn.
    TVecDataList floatingObjects_;
};
