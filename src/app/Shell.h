#pragma once
// What turns the windows into a program: the hot keys and the application's
// key routing, the tool palette, the File, Edit, View, Window and Image menu
// commands, dropped files and files handed over by another start, and the
// main window's timers.
#include "app/core/HotKeyDispatch.h"
#include "app/core/ImageEffects.h"
#include "app/core/StartupFiles.h"

#include <QObject>
#include <QStringList>
#include <functional>

class QAction;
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

    // The main window's creation: hot keys, palette, menus, the key hook and
    // the hand-over of files from other starts.
    void Start();
    // The first activation: the command line.
    void FirstActivation(const QStringList& arguments);
    // Opens a file given by its full path (dropped, handed over, command line).
    bool OpenPath(const QString& path);

    TMainMenuForm* Palette() const { return palette_; }
    QMenu* ImageMenu() const { return mnImage_; }
    QWidget* FocusSink() const { return focusSink_; }

    // The open dialog's chosen path (empty: cancelled); replaced by tests.
    std::function<QString()> OpenFileChooser;
    // The printer readiness and the print dialog; replaced by tests.
    std::function<bool()> PrinterReady;
    std::function<bool(class QPrinter&)> AskPrinter;
    // The dialog of an effect; true on OK. Replaced by tests.
    std::function<bool(TEffectParams&, const TRgbPixels& before)> EffectDialog;

    // Menu commands.
    void FNewCanvas256ItemClick();
    void FNewCanvasFullItemClick();
    void FOpenItemClick();
    void FSaveAsItemClick();
    void FExportItemClick();
    void FCloseItemClick();
    void FExitItemClick();
    void miHotKeyClick();
    void ECutItemClick();
    void ECopyItemClick();
    void EPasteItemClick();
    void VMainMenuItemClick();
    void VStatusBarItemClick();
    void VToolsRearrangeItemClick();
    void WCascadeItemClick();
    void WTileItemClick();
    void WArrangeItemClick();
    void WMinimizeItemClick();
    void HAboutItemClick();
    void FPrintingItemClick();
    void FPrinterSetupItemClick();
    void FScannerSetupItemClick();
    void FScanningItemClick();
    // Reads one image from the chosen scanner; replaced by tests.
    std::function<bool(TRgbPixels& pixels, QString* error)> ScanImage;
    // Places the tool palette at the top left of the client area.
    void ArrangeToolWindows();
    void RunImageEffect(int effect);
    // Clears the inside of the active design's selection, as one undo step.
    void ClearWindowIn();
    void UpdateMenuItems();
    // The auto-save tick: the active design saves itself.
    void AutosaveTimerTimer();

    // IHotKeyTarget
    bool HasImageWindow() const override;
    int ActiveBitsPerPixel() const override;
    bool IsButtonEnabled(const char* button) const override;
    void SetButtonDown(const char* button, bool down) override;
    void NewCanvas256() override { FNewCanvas256ItemClick(); }
    void NewCanvasFull() override { FNewCanvasFullItemClick(); }
    void Save() override;
    void OpenFileManager() override;
    void Print() override { FPrintingItemClick(); }
    void Scan() override { FScanningItemClick(); }
    void ZoomByKey(int letter) override;
    void UndoStep(bool redo) override;
    void FitWindowToImage() override;
    void ActivateNextImage() override;
    void CloseActiveImage() override;
    void CloseMainWindow() override;
    void Cut() override { ECutItemClick(); }
    void Copy() override { ECopyItemClick(); }
    void Paste() override { EPasteItemClick(); }
    void SelectWhole() override;
    void ReleaseSelection() override;
    void InvertSelection() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadHotKeys();
    void NewCanvas(int bitsPerPixel);
    void BuildMenus();
    void BuildImageMenu();
    QAction* AddItem(QMenu* menu, const QString& caption, const char* name, void (TShell::*slot)());
    class QMdiArea* MdiArea() const;
    bool HandleKey(QObject* watched, QKeyEvent* event);
    void NotAvailable(const QString& what);

    TMainForm& form_;
    TMainMenuForm* palette_ = nullptr;
    TFileHandOver* handOver_ = nullptr;
    QWidget* focusSink_ = nullptr;
    QMenu* mnImage_ = nullptr;
    QAction* undoItem_ = nullptr;
    QAction* redoItem_ = nullptr;
    QTimer* timer50_ = nullptr;
    QTimer* timer200_ = nullptr;
    QTimer* timer1000_ = nullptr;
    bool started_ = false;
};
