#pragma once
// What turns the windows into a program: the hot keys and the application's
// key routing, the tool palette, the File, Edit, View, Window and Image menu
// commands, dropped files and files handed over by another start, and the
// main window's timers.
#include "shell/core/HotKeyDispatch.h"
#include "tools/effects/core/ImageEffects.h"
#include "shell/core/StartupFiles.h"
#include "app/FileManagerLink.h"
#include "files/core/LarchErpAPI.h"

#include <QObject>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <functional>

class QAction;
class QFont;
class QKeyEvent;
class QMenu;
class QTimer;
class TFileHandOver;
class TMainForm;
class TMainMenuForm;

class TShell : public QObject, public IHotKeyTarget {
    Q_OBJECT
public:
    explicit TShell(TMainForm& form);
    ~TShell() override;

    // Steps of the main window's creation, in the order it runs them.
    void CreateHotKeyManager();
    // Detaches the focus hook, then switches the hot keys off and frees them.
    void ReleaseHotKeys();
    void InstallHooks();
    // The hot-key set named in status.ini; the manager is enabled when it loaded.
    void LoadHotKeys();
    bool CreateToolPalette();
    void FreeToolPalette();
    bool CreateColourPaletteWindow();
    // The layer panel, hidden, with the View menu's Layer item.
    bool CreateLayerPanel();
    void BuildMenus();
    void CreateTimers();
    void ListenForHandOver();
    void BindOpenFile();
    void CreateFocusSink();
    void FreeFocusSink();
    // The menu captions from the main window's texts and the shared texts.
    void SetMenuCaptions(const class TStringTable& main, const class TStringTable& common);
    // Each menu item reached by a hot key shows that key beside its caption.
    void ShowMenuShortCuts();
    // The scanners SANE finds, searched without blocking the windows.
    QStringList FindScanners();
    // Hides the menu entries this build does not offer, for the whole run.
    void HideUnavailableMenuItems();

    // Application hooks: hot keys work only while the program is active, no
    // modal dialog is open and no text box has the focus.
    void AppActivate();
    void AppDeactivate();
    void AppModalBegin();
    void AppModalEnd();
    void ScreenActiveControlChange(QWidget* old, QWidget* now);
    // A control's hint goes to the status bar's fifth panel.
    void AppHint(const QString& hint);
    // The system's beep was on when the program became active and was switched
    // off for the time it stays in front; its deactivation switches it on again.
    bool BeepOff = false;
    // The first activation: the command line. A start by the ERP system
    // ("larch", its sequence value, the design) reports "I" before the design opens.
    void FirstActivation(const QStringList& arguments);
    // The close's first step: an ERP start reports "S", once.
    void CloseErpLink();
    // Opens a file given by its full path: dropped (`asNative`, the document
    // then taking the design extension of its depth) or handed over by a
    // second start (as the command line names it); a file that is not there,
    // or that its reader refuses, is told.
    bool OpenPath(const QString& path, bool asNative);

    TMainMenuForm* Palette() const { return palette_; }
    QWidget* FocusSink() const { return focusSink_; }

    // The open dialog's chosen path (empty: cancelled); replaced by tests.
    std::function<QString()> OpenFileChooser;
    // The printer readiness and the print dialog; replaced by tests.
    std::function<bool()> PrinterReady;
    std::function<bool(class QPrinter&)> AskPrinter;
    // The dialog of an effect; true on OK. Replaced by tests.
    // True for O.K.; `result`, when the dialog computed the effect on `before`, takes it.
    std::function<bool(TEffectParams&, const TRgbPixels& before, TRgbPixels& result)> EffectDialog;

    // Menu commands.
    void FNewCanvas256ItemClick();
    void FNewCanvasFullItemClick();
    void FOpenItemClick();
    // Saves the active design to its own file.
    void FSaveItemClick();
    // The vector tool window's leaving of its mirror mode: false keeps the
    // design unsaved. Empty until that window exists.
    std::function<bool()> ExitReflectionMirror;
    // The wheel over the design windows: the grouping workshop and style
    // combination tools take it while their windows show, else the active
    // design scrolls. True: the wheel was taken.
    bool FormMouseWheel(Qt::KeyboardModifiers shift, int delta);
    void FSaveAsItemClick();
    void FExportItemClick();
    void FCloseItemClick();
    void FExitItemClick();
    void miHotKeyClick();
    void ECutItemClick();
    void ECopyItemClick();
    void EPasteItemClick();
    // View > Motive: Save adds the active design's selection as a motif, DeleteAll
    // empties the library, Load shows or hides the motif library window.
    void MotiveSaveClick();
    void DeleteAll3Click();
    void MotiveLoadClick();
    void VMainMenuItemClick();
    void VStatusBarItemClick();
    void VToolsRearrangeItemClick();
    // View > N3D Manager: shows or hides the N3D mapping manager.
    void VN3DItemClick();
    // View > TexWork: the order sheet editor, made once, then minimised and restored.
    void VTexWorkClick();
    void VLibraryItemClick();
    void WCascadeItemClick();
    void WTileItemClick();
    void WArrangeItemClick();
    void WMinimizeItemClick();
    void HAboutItemClick();
    void FPrintingItemClick();
    void FRasterizeItemClick();
    void ImageVectorizerClick();
    // The rasterize question: 0 No, 1 Yes, 2 Yes with anti-aliasing. Replaced by tests.
    std::function<int(bool antiAliasBox)> RasterizeDialog;
    // Lets the design windows ask it too (exports of designs with vector objects).
    void InstallRasterizeQuestion();
    void FPrinterSetupItemClick();
    void FScannerSetupItemClick();
    void FScanningItemClick();
    void FManagerItemClick();
    // The N3D mapping manager's File button: the file manager on the N3D kinds.
    void N3DFileManagerClick();
    void FFontItemClick();
    void COverwriteItemClick();
    void CInsertItemClick();
    void CDeleteAllItemClick();
    void CEditItemClick();
    // What File > File Manager hands to the file manager window.
    TFileManagerRequest FileManagerRequest();
    // The font dialog; true on OK. Replaced by tests.
    std::function<bool(QFont&)> AskFont;
    // Written into saved headers; ticks the file manager's compress box.
    std::uint8_t FileMark = 2;
    // The device's own settings before a scan; false when cancelled. Replaced by tests.
    std::function<bool(class TSaneDevice&)> AskScanOptions;
    // Reads one image from the chosen scanner; replaced by tests.
    std::function<bool(TRgbPixels& pixels, QString* error)> ScanImage;
    void ArrangeToolWindows();
    void RunImageEffect(int effect);
    // The effect's dialog, its undo step and its run (by bands when
    // `byBands`), after RunImageEffect has weighed the memory; `stepOpen`
    // tells the caller a step to take back when an allocation fails part way.
    void RunEffectSteps(class IDesignWindows* designs, int effect, TEffectParams& params, const QRect& rect,
                        const std::vector<std::uint8_t>* inside, bool byBands, bool wasModified, bool& stepOpen);
    // Clears the inside of the active design's selection, as one undo step.
    void ClearWindowIn();
    // The one place that decides the menu's state, the timers and which tool windows take input.
    void UpdateMenuItems();
    struct TMenuStateInput MenuStateInput() const;
    // A menu item or menu of the main window by its name, null when this build has none.
    QAction* MenuItem(const QString& name) const;
    // The auto-save tick: the active design saves itself.
    void AutosaveTimerTimer();

    // IHotKeyTarget
    // The order-sheet window is not built yet: hot keys never rest for it.
    bool OrderSheetShown() const override;
    bool HasImageWindow() const override;
    int ActiveBitsPerPixel() const override;
    bool IsButtonEnabled(const char* button) const override;
    void SayWhyButtonOff(const char* button) override;
    void SetButtonDown(const char* button, bool down) override;
    void NewCanvas256() override { FNewCanvas256ItemClick(); }
    void NewCanvasFull() override { FNewCanvasFullItemClick(); }
    void Save() override { FSaveItemClick(); }
    void OpenFileManager() override;
    void Print() override { FPrintingItemClick(); }
    void Scan() override { FScanningItemClick(); }
    void ZoomByKey(int letter) override;
    void EnterEnlargeCanvas() override;
    void UndoStep(bool redo) override;
    int UndoPosition() const override;
    void FitWindowToImage() override;
    bool HasPenManager() const override;
    int PenSize() const override;
    void SetPenSize(int size) override;
    void ActivateNextImage() override;
    void CloseActiveImage() override;
    void CloseMainWindow() override;
    void Cut() override { ECutItemClick(); }
    void Copy() override { ECopyItemClick(); }
    void Paste() override { EPasteItemClick(); }
    void SelectWhole() override;
    void InitCTRLTfunc() override;
    void ReleaseSelection() override;
    void InvertSelection() override;
    bool MotifMenuEnabled() const override;
    void MotifLoad() override { MotiveLoadClick(); }
    void MotifSave() override { MotiveSaveClick(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void NewCanvas(int bitsPerPixel);
    class TMotiveLibForm* MotifLibraryWindow();
    void BuildImageMenu();
    void ListOpenDesigns(QMenu* window);
    void BuildCaptureMenu();
    void ConnectPaletteItems();
    void ConnectTablet();
    std::unique_ptr<struct TCaptureData> CaptureSelection();
    QAction* AddItem(QMenu* menu, const QString& caption, const char* name, void (TShell::*slot)());
    class QMdiArea* MdiArea() const;
    bool HandleKey(QObject* watched, QKeyEvent* event);
    // The windows whose keys go to the hot keys and the current tool as the
    // design's do: the main window, the tool palette, the current tool's window.
    bool KeysOfTheDesign(const QWidget* window) const;
    // A command chord (with Ctrl or Alt) of the hot keys pressed in another
    // window of the program's own (Full View, an editor beside the designs):
    // fired as from the design, unless a text field or a control with keys of
    // its own takes it.
    bool HotKeyFromOtherWindow(QWidget* target, QKeyEvent* event);
    // Esc at a tool window of the main window's (not a dialog, not the palette).
    bool ClosesOnEscape(const QWidget* watched, const QKeyEvent& key) const;
    // A key that is one of the program's hot keys is taken from the window
    // system's own shortcuts (the design frame's Close on Ctrl+W among them).
    bool TakeFromWindowShortcuts(QObject* watched, QKeyEvent* event);
    bool ToolTakesWheel(int tool) const;
    void NotAvailable(const QString& what);

    TMainForm& form_;
    TMainMenuForm* palette_ = nullptr;
    TFileHandOver* handOver_ = nullptr;
    QStringList handOverQueue_;  // files handed over, waiting for the one being opened
    bool handOverBusy_ = false;
    QWidget* focusSink_ = nullptr;
    QMenu* mnImage_ = nullptr;
    QMenu* mnCapture_ = nullptr;
    // The main window's language section, which says why a menu item is off.
    const class TStringTable* menuTexts_ = nullptr;
    std::unique_ptr<class IWorkAreaShell> workAreaLink_;
    QAction* undoItem_ = nullptr;
    QAction* redoItem_ = nullptr;
    QTimer* timer200_ = nullptr;
    QTimer* timer1000_ = nullptr;
    platform::THttpClient erpClient_ = ErpHttpClient();
    std::shared_ptr<LarchErpAPI> erpLink_;
    // Sends one report to the ERP service off the user-interface thread.
    void ReportToErp(const char* action);
    // One thread, so the reports arrive in the order sent; declared last, so
    // it waits for the last report before the link and its client go.
    std::unique_ptr<class QThreadPool> erpReports_;
};
