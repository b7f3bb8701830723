#pragma once
// The main window as the host of the design windows: its MDI area, status
// bar and window tabs, and the canvas commands (new, enlarge, resize) that
// open the canvas dialogs and act on the active design.
#include "app/DesignWindows.h"
#include "image/window/ImageWindowHost.h"

#include <QStringList>
#include <array>

#include <memory>

class QMainWindow;
class QMdiArea;
class QMenu;
class TMainImageForm;

class QMdiSubWindow;

// What opening a file in a new design window came to.
struct TDesignOpening {
    TMainImageForm* window = nullptr;  // the new design; null when none opened
    // Why none did: the failure's code (DESIGN_FAILURE_TOLD when its making told it), 0 when the user cancelled.
    std::uint32_t code = 0;
    QString refusal;                   // the reader's own words for a file it refused
};

class TMainFormImageHost : public TImageWindowHost, public IDesignWindows {
public:
    TMainFormImageHost(QMainWindow& window, QMdiArea& area);
    ~TMainFormImageHost() override;
    QMdiArea* MdiArea() override { return &area_; }
    void SetStatusText(int panel, const QString& text) override;
    void AddCanvasTab(TMainImageForm* window) override;
    void RemoveCanvasTab(TMainImageForm* window) override;
    void SelectCanvasTab(TMainImageForm* window) override;
    void RenameCanvasTab(TMainImageForm* window, const QString& name, bool modified) override;
    void UpdateMenuItems(int state) override;
    void ImageWindowDestroyed() override;
    QSize ClientSize() const override;

    // --- the design windows as the shell sees them ---
    int DesignCount() const override;
    bool HasActiveDesign() const override;
    TUnionBitmap* ActiveBitmap() override;
    TUnionBitmap* ActiveLayerMask() override;
    const platform::RGBQUAD* ActivePalette() override;
    bool ActiveSelection(QRect& bounds, std::vector<std::uint8_t>& inside) override;
    TActiveDesignState ActiveState() override;
    bool UndoSave(int kind, const QRect& rect) override;
    void UndoDropLast() override;
    void UndoTakeBackLatest() override;
    void Undo() override;
    void Redo() override;
    int UndoPosition() const override;
    bool IsModified() const override;
    void SetModified(bool modified) override;
    void RefreshImage() override;
    void EditDone() override;
    bool OpenFile(const QString& folder, const QString& name, int bitsPerPixel, int fileKind,
                  bool asNative = false) override;
    // Opens a file in a new design window as every way of opening one does:
    // a drawing's canvas chosen first, the window fitted to the design, and
    // what the reader left out or drew otherwise told with the design in
    // view. A failure is left to the caller to tell.
    TDesignOpening OpenInNewWindow(const QString& folder, const QString& name, int bitsPerPixel, int fileKind,
                                   bool asNative);
    void SaveActive() override;
    void WheelScroll(int delta) override;
    void KeyDown(int key, Qt::KeyboardModifiers shift) override;
    void ZoomAt(int zoomIn, int zoomOut, const QPoint& screenPoint) override;
    void UpdateFonts() override;
    bool ActiveVectorTextEditing() const override;
    void UpdateVectorView() override;
    void SaveActiveAs() override;
    void ExportActive() override;
    void AutoSave() override;
    // Backs up every changed design: the paths written.
    QStringList BackUpChangedDesigns();
    void FitWindowToImage() override;
    // The main window's switches the saves read.
    bool AutoSaveJPG() const override;
    // On while the motif library writes the active design's selection as a motif.
    bool SavingMotif() const override { return savingMotif; }
    bool savingMotif = false;
    bool VectorAntiAlias() const override;
    std::uint8_t SaveOption() const override { return 2; }
    void SetViewDPI(int dpi) override;
    bool RepeatPreview() const override;
    bool SavingWorkAreaItem() const override;
    bool MotiveLoadChecked() const override;
    bool OpenForN3D() const override;
    int BottomPanelHeight() const override;
    bool NewCanvas(int bitsPerPixel) override;
    bool NewCanvasFrom(const TCanvasInfor& canvas, int bitsPerPixel) override;
    void ZoomByKey(int letter) override;
    void EnterEnlargeCanvas() override;
    void ApplyEnvironment() override;
    int ActiveUnit() const override;
    TPalette* ActiveDesignPalette() override;
    void ScanPlaced(const QRect& area) override;
    void Timer200ms() override;
    void Timer1000ms() override;
    void ActivateNext() override;
    std::vector<QString> DesignTitles() const override;
    int ActiveDesignIndex() const override;
    void ActivateDesign(int index) override;
    void ActivateWindow() override;
    void CloseActive() override;
    bool CloseAll() override;
    QString ActiveDocumentName() const override;
    TDesignLogSnapshot LogSnapshot() override;
    int ActiveLayerCount() const override;
    bool ActiveReflectionShown() const override;
    bool ActiveReflection(int& mode, int& side, std::function<QPoint(QPoint)>& mirror) override;
    void SetLayerPanelEnabled(bool enabled) override;
    void SetReflectionToolsEnabled(bool enabled) override;
    void SelectWhole() override;
    void ReleaseSelection() override;
    void InvertSelection() override;
    void EditCut() override;
    void EditCopy() override;
    void EditPaste() override;

private:
    // The sub-window of the active design: the MDI area has no active one
    // while a tool window outside it is the active window.
    QMdiSubWindow* ActiveDesignSubWindow() const;
    QMainWindow& window_;
    QMdiArea& area_;
    std::array<platform::RGBQUAD, 256> palette_{};
};

// The canvas commands of the main window.
// The canvas a drawing (DXF) is opened on, chosen in the new canvas dialog; false when cancelled.
bool AskDrawingCanvas(TCanvasInfor& canvas);
bool NewCanvasCommand(int bitsPerPixel);
void EnlargeCanvasCommand();
void ResizeCanvasCommand();
// Hosts the design windows in `area` for the shell and adds the enlarge and
// resize commands to the Edit menu.
std::unique_ptr<TMainFormImageHost> InstallImageWindows(QMainWindow& window, QMdiArea& area, QMenu* editMenu);
