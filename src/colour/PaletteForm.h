#pragma once
// The palette window: shows the active design's palette in the palette grid with
// the background, foreground and cursor colour boxes, and opens one panel at a
// time below it: the colour editor (CMY, HLS, RGB), the colour-library panel,
// the colour chart, the protect panel. Every palette edit made here first backs
// the entry up, for the design's undo history and the window's own palette undo.
#include "colour/PaletteHost.h"
#include "colour/NoLibraryWindows.h"
#include "colour/PaletteLibraryTables.h"
#include "colour/core/Palette.h"
#include "foundation/core/StringTable.h"

#include <QWidget>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QAction;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QTabWidget;
class QToolButton;
class TColorSelector;
class TDIB256Palette;
class TKShape;
class TPaletteFileHost;
class TSvGauge;
class TSvHLS;

// One palette undo record: the entry as it was, and the design it belongs to.
struct TColorBackup {
    int Index = 0;
    std::unique_ptr<TColorData> Color;
    TPaletteDesign* Design = nullptr;
};

class TColorGuidePrintPage;
class TPaletteForm : public QWidget {
    Q_OBJECT
public:
    explicit TPaletteForm(QWidget* parent = nullptr);
    ~TPaletteForm() override;

    static constexpr int ExitBarHeight = 7;
    static constexpr int MaxColorBackups = 1000;

    // The windows around it.
    void SetServices(TPaletteServices services) { Services = std::move(services); }
    void SetLibraryWindows(TColorLibraryWindows* windows) { LibraryWindows = windows; }

    // Following the active design. A null design shows the window's own default palette.
    void SetActiveDesign(TPaletteDesign* design);
    TPaletteDesign* ActiveDesign() const { return Design; }
    // Drops the palette undo records of a design that closes.
    void DesignClosed(TPaletteDesign* design);
    void ShowPalette(TPalette* palette);
    void RefreshView(int bitsPerPixel);
    void InitNewCanvas();
    void ExitForm();
    void ExitItem();
    TPalette& DefaultPalette() { return DefaultPalette_; }
    // Loads the default palette from a palette file ("Textile.fcr").
    bool LoadDefaultPalette(const QString& fileName);

    // Colour backup and palette undo.
    void SaveColorBackup() { SaveColorBackupAt(-1); }
    void SaveColorBackupAt(int index);
    void DeleteColorBackup();
    void sbUndoClick();

    // Frame commands.
    void SpeedButtonExitClick();
    void sbCMYHLSClick();
    void sbChartClick();
    void sbFileClick();
    void sbRearrangeClick();
    void sbColorGuideClick();
    void SetColorGuide(bool down);
    void SaveColorMode();
    void SetExitGlyph(int image);
    void FitLibraryPanel();
    void UpdateColorName(int index);
    void ShowColorName(int index);
    static int ColorDistance(std::uint32_t a, std::uint32_t b);
    // What the palette file manager reads into, merges into and writes: the
    // palette the grid shows, with the active design's undo and repaint.
    TPaletteFileHost* FileHost() const { return FileHost_.get(); }
    void FormKeyDown(int key, Qt::KeyboardModifiers shift);
    // The application font (the main window's font command calls it again).
    void SetFont();

    // Colour boxes and grid events.
    void BGColorClick();
    void BGColorMouseMove();
    void BGColorDblClick();
    void DIB256PaletteChoiceIndexChange();
    void DIB256PaletteColorChange();
    void DIB256PaletteCursorIndexChange();
    void DIB256PaletteUseColorChange();
    void DIB256PaletteChoiceRaisesUse();
    void DIB256PaletteMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void DIB256PaletteDblClick();
    bool DIB256PaletteDragOver(QObject* source);
    void DIB256PaletteDragDrop(QObject* source, int x, int y);
    // User colours dropped on the grid: entries n of the library's list, in order.
    void DropUserColors(int x, int y, const std::vector<const TColorData*>& colors);

    // Colour editor.
    void ShowCMYEditor();
    void ShowHLSEditor();
    void ShowRGBEditor();
    void SetCMY();
    void SetHLS();
    void SetRGB();
    void ApplyCMY(int red, int green, int blue);
    void ApplyRGB(int red, int green, int blue);
    void ApplyHLS(int hue, int lightness, int saturation);
    void GaugeMouseDown(TSvGauge* gauge, int y);
    void GaugeMouseMove(TSvGauge* gauge, int y);
    void GaugeMouseUp(TSvGauge* gauge, int y);
    void rzSpinEditAChange();
    void rzSpinEditBChange();
    void rzSpinEditCChange();
    void rzSpinEditRedChange();
    void rzSpinEditGreenChange();
    void rzSpinEditBlueChange();
    void SvHLSChange();
    void ShapeOriginColorMouseDown(Qt::MouseButton button);

    // Protect panel.
    void sbProtectClick();
    void ExitProtect(bool full);
    void SpeedButtonProtectNewClick();
    void SpeedButtonProtectAllClick();
    void SpeedButtonProtectOneClick();
    void SpeedButtonProtectDeleteClick();
    void SpeedButtonProtectBeforeClick();
    void rzbtProtectClick();
    void iMainImageMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void iMainImageMouseMove(Qt::KeyboardModifiers shift, int x, int y);

    // Library panel.
    void sbLibraryClick();
    void SelectLibrary(int index);
    void SelectColorGuide();
    void SelectPrinterColor();
    void SelectTSvStandardColor();
    void SelectTSvTextileColor();
    void SelectUserColor();
    void SelectPantoneColor();
    void sbDisplayLibraryClick();
    void PageControlLibraryChange();
    void rzedLibrarySearchChange();
    void rzedLibrarySearchKeyDown(int key);
    void rzbtLibrarySearchOKClick();
    void LocationChange(const QString& text);

    // Nearest library colours and repaint.
    void Finder(int index);
    void rzbtToLibraryClick() { NearestIntoPalette(false); }
    void rzbtToPantoneClick() { NearestIntoPalette(true); }
    std::uint32_t SearchLibrary(std::uint32_t quad, bool book);
    QString GetColorInfoText(int index);
    void RepaintImage();

    // Events the main window binds.
    std::function<void(int index)> OnChoiceColor;
    std::function<void(QObject* sender)> OnColorChange;
    std::function<void(QObject* sender)> OnCursorIndexChange;
    std::function<void(QObject* sender)> OnPaletteClose;

    // Components.
    TDIB256Palette* DIB256Palette = nullptr;
    TKShape* BGColor = nullptr;
    TKShape* FGColor = nullptr;
    TKShape* CursorColor = nullptr;
    QToolButton* sbCMYHLS = nullptr;
    QToolButton* sbLibrary = nullptr;
    QToolButton* sbFile = nullptr;
    QToolButton* sbChart = nullptr;
    QToolButton* sbProtect = nullptr;
    QToolButton* sbRearrange = nullptr;
    QToolButton* sbUndo = nullptr;
    QToolButton* SpeedButtonExit = nullptr;
    QWidget* pnCMYHLS = nullptr;
    QWidget* PanelLibrary = nullptr;
    QWidget* PanelProtect = nullptr;

    // Colour editor components.
    QLabel* lbColorName = nullptr;
    TKShape* ShapeColor = nullptr;
    TKShape* ShapeOriginColor = nullptr;
    QStackedWidget* EditorModels = nullptr;   // PanelCMY, PanelRGB or PanelHLS
    QWidget* PanelCMY = nullptr;
    QWidget* PanelRGB = nullptr;
    QWidget* PanelHLS = nullptr;
    TSvGauge* SvGaugeCyan = nullptr;
    TSvGauge* SvGaugeMagenta = nullptr;
    TSvGauge* SvGaugeYellow = nullptr;
    TSvGauge* SvGaugeRed = nullptr;
    TSvGauge* SvGaugeGreen = nullptr;
    TSvGauge* SvGaugeBlue = nullptr;
    TSvHLS* SvHLS = nullptr;
    QStackedWidget* EditorFields = nullptr;   // rzpnlEditCmyHls or rzpnlEditRgb
    QWidget* rzpnlEditCmyHls = nullptr;
    QWidget* rzpnlEditRgb = nullptr;
    QSpinBox* rzSpinEditA = nullptr;
    QSpinBox* rzSpinEditB = nullptr;
    QSpinBox* rzSpinEditC = nullptr;
    QSpinBox* rzSpinEditRed = nullptr;
    QSpinBox* rzSpinEditGreen = nullptr;
    QSpinBox* rzSpinEditBlue = nullptr;
    QLabel* lbCHA = nullptr;
    QLabel* lbCHB = nullptr;
    QLabel* lbCHC = nullptr;
    QToolButton* rzmenubtCMYHLS = nullptr;
    QAction* menuitemCMY = nullptr;
    QAction* menuitemHLS = nullptr;
    QAction* menuitemRGB = nullptr;
    QPushButton* rzbtToLibrary = nullptr;
    QPushButton* rzbtToPantone = nullptr;

    // Protect panel components.
    TColorSelector* ColorSelectorProtect = nullptr;
    QToolButton* SpeedButtonProtectNew = nullptr;
    QToolButton* SpeedButtonProtectAll = nullptr;
    QToolButton* SpeedButtonProtectOne = nullptr;
    QToolButton* SpeedButtonProtectDelete = nullptr;
    QToolButton* SpeedButtonProtectBefore = nullptr;
    QPushButton* rzbtProtect = nullptr;

    // Library panel components.
    QWidget* SearchPanel = nullptr;
    QToolButton* sbColorGuide = nullptr;
    QToolButton* sbDisplayLibrary = nullptr;
    QComboBox* rzcomboboxLibrary = nullptr;
    QTabWidget* PageControlLibrary = nullptr;
    QWidget* TabSheetLibrarySearch = nullptr;
    QWidget* TabSheetLibraryFinder = nullptr;
    TColorGuidePrintPage* TabSheetLibraryPrint = nullptr;
    QLineEdit* rzedLibrarySearch = nullptr;
    QLineEdit* rzedLocateSearch = nullptr;
    QLineEdit* rzedLocateFinder = nullptr;
    QString LibraryLocation;   // the folder the library's search and finder look in
    QPushButton* rzbitbtnLocateSearch = nullptr;
    QPushButton* rzbitbtnLocateFinder = nullptr;
    QCheckBox* CheckBoxSearch = nullptr;
    QCheckBox* CheckBoxFinder = nullptr;
    TKShape* ShapeLibrarySearch = nullptr;
    TKShape* ShapeLibraryFinder = nullptr;
    QLabel* LabelLibrarySearch = nullptr;
    QLabel* LabelLibraryFinder = nullptr;
    QPushButton* rzbtLibrarySearchOK = nullptr;

    // State (public for the windows that read it).
    int EditMode = 0;
    bool EditorOpen = false;
    bool BackupTaken = false;
    // The design's step made by choosing an entry past the used ones, while it
    // is still the latest: the colour edit that follows belongs to it.
    std::uint64_t ChoiceStepSerial = 0;
    bool UndoRunning = false;
    bool PaletteChanged = false;
    bool PaletteUntouched = true;
    int LibraryKind = 0;
    int FoundPage = -1, FoundLight = 0, FoundColumn = 0;
    int FoundPageIndex = -1, FoundPosition = 0;
    TColorData FoundBookColor;
    TColorData SearchColor;
    int PickState = 0;
    QRect PickRect;   // left, top, right, bottom as the clicks gave them (not normalised)
    bool PickDragging = false;

    // Colour editor state.
    int OriginCyan = 0, OriginMagenta = 0, OriginYellow = 0;
    int OriginRed = 0, OriginGreen = 0, OriginBlue = 0;
    bool CyanDragging = false, MagentaDragging = false, YellowDragging = false, RGBDragging = false;
    bool AcceptEdits = true;
    bool ColorEdited = true;
    std::uint8_t CurrentBlue = 0, CurrentGreen = 0, CurrentRed = 0;
    int CurrentHue = 0, CurrentLig = 0, CurrentSat = 0;
    int OriginHue = 0, OriginLig = 0, OriginSat = 0;

    QString Text(int index, const char* fallback) const;
    QString SettingsFolder() const;
    QString ColorFolder() const;

protected:
    void closeEvent(class QCloseEvent* event) override;
    void showEvent(class QShowEvent* event) override;
    void keyPressEvent(class QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Lets tests count the colour backups of every design and put stand-in
    // library tables in place of the program's (tests/colour/PaletteFormSeam.h).
    friend struct TPaletteFormSeam;

    void BuildLayout();
    void BuildEditorPanel();
    void BuildProtectPanel();
    void BuildLibraryPanel();
    void ApplyTexts();
    // The window takes the size its shown panel asks for at once.
    void FitToPanel();
    void ShowForm();
    void UpdateFGColorBox();
    void FinishApply(bool changed);
    void SetSpin(QSpinBox* spin, int value);
    void SetGauge(TSvGauge* gauge, int value);
    int GaugeValueAt(TSvGauge* gauge, int y) const;
    void ApplyFromGauge(TSvGauge* gauge);
    void ShowEditorModel(int mode);
    void SetSearchState(bool found, std::uint32_t colorRef);
    void SetFinderState(bool found, const QString& label, std::uint32_t colorRef);
    int ClampPageScroll(int pageIndex, int pageCount) const;
    std::uint32_t ShowTableHit(int pageIndex, int position);
    void ShowLibraryWindowsForKind();
    void SelectCodeLibrary(int kind, int& foundToReset, const QString& mask);
    void NearestIntoPalette(bool book);
    TPalette* GridPalette() const;
    bool Has(const std::function<bool()>& f) const { return f && f(); }
    int Tool() const { return Services.CurrentTool ? Services.CurrentTool() : 0; }

    TStringTable StringTable;
    std::deque<TColorBackup> ColorBackupList;
    TPaletteServices Services;
    TNoLibraryWindows NoLibraryWindows;
    TProgramLibraryTables ProgramTables;
    TColorLibraryWindows* LibraryWindows = &NoLibraryWindows;
    TLibraryTables* LibraryTables = &ProgramTables;
    TPaletteDesign* Design = nullptr;
    TPalette DefaultPalette_;
    std::unique_ptr<TPaletteFileHost> FileHost_;
    bool SettingUp = false;
    int ExitGlyph = 0;
};

// The one palette window of the process (null before it exists).
TPaletteForm* PaletteForm();

// Makes the palette window once for the main window: a floating tool window
// showing the default palette ("Textile.fcr" of the colour folder when it
// loads) until a design is active. Later calls answer the same window.
TPaletteForm* CreatePaletteWindow(QWidget* owner);
