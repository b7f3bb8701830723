#pragma once
// The main window: owner of the long-lived windows and objects, with the menu
// bar the tool windows hook into and the status bar that shows progress.
#include "foundation/core/StatusSettings.h"
#include "foundation/core/StringTable.h"

#include <QMainWindow>
#include <QStringList>
#include <functional>
#include <memory>

class QAction;
class QFont;
class QTimer;
class QLabel;
class QMenu;
class QMdiArea;
class TCanvasTabStrip;
class TMainImageForm;
struct TCanvasInfor;

class TMainFormImageHost;
class TShell;
class TVecDraw;
class QFrame;

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    // Menus later windows add their entries to.
    QMenu* FileMenu() const { return mnFile; }
    QMenu* EditMenu() const { return mnEdit; }
    QMenu* ViewMenu() const { return mnView; }
    QMenu* ToolsMenu() const { return mnTools; }
    QMenu* WindowMenu() const { return mnWindow; }
    QMenu* HelpMenu() const { return mnHelp; }
    // The design windows live here.
    QMdiArea* MdiArea() const { return mdiArea_; }
    // One tab per open design window, under the MDI area.
    // The image windows' tab services.
    void AddCanvasTab(QWidget* window, const QString& text, const QString& hint = QString());
    void RemoveCanvasTab(QWidget* window);
    void RenameCanvasTab(QWidget* window, const QString& text, bool modified, const QString& hint = QString());
    void SelectCanvasTab(QWidget* window);
    // View > Canvas Tab: hides the strip, or shows it rebuilt from the open windows.
    void VCanvasTabItemClick();
    // The low-memory indicator: started once by the creation.
    void InitMemoryIndicator();
    void MemoryTimerTimer();
    // Where the kernel's memory figures are read (tests point it at a file).
    QString MemInfoPath = QStringLiteral("/proc/meminfo");
    QTimer* MemoryTimer() const { return MemoryTimer_; }
    // The file manager's callbacks.
    // Opens a file in a new design window: 0, also when the user cancelled,
    // or the failure's code, and in `refusal` (when given) the reader's own
    // words for a file it refused.
    std::uint32_t FMOnRead(bool native, const QString& folder, const QString& fileName, int kind, int bitsPerPixel,
                           QString* refusal);
    // The design window that shows this file, or null.
    TMainImageForm* OpenDesignOf(const QString& folder, const QString& fileName) const;
    // A design window to the front and active, restored when it was minimised.
    void BringDesignForward(QWidget* window);
    // Takes a file into the active design; true when it was taken.
    bool FMOnMerge(const QString& path, int kind);
    // Writes the active design; with a selection the user chooses the part or the whole.
    std::uint32_t FMOnSave(const QString& folder, const QString& fileName, int kind, std::uint8_t compression);
    // The typed name with its kind's extension (.t3d and .n3d only with the 3D switch on).
    QString FileKindByExtension(const QString& fileName, int kind) const;
    // The 3D switch: the 3D tools and the .t3d and .n3d kinds of the file
    // manager. The program ships with its 3D tools, so it starts on.
    bool Grid3DEnabled = true;
    // The floating-image and vector merges of a file into the active design.
    std::function<bool(const QString& path, int kind)> MergeFile;
    // Custom event posted by a design window while it is destroyed.
    static const int ImageFormDestroyedEvent;
    // Refreshes the menus and takes the active design window again.
    void ImageFormDestroyed();
    TMainImageForm* DesignLeftCurrent() const;
    // A path handed over by a second start opens as its command line names it.
    void WMCopyData(const QByteArray& data);
    // The recent-file submenu of the File menu.
    QMenu* ReopenMenu() const { return FReopenItem; }
    // Opens a design in a new image window; set by the image windows.
    std::function<void(const QString& directoryName, const QString& fileName, int index, int bitsPerPixel)> OnOpenFile;
    // Values taken from status.ini at start and after the settings dialog.
    const status::TMainWindowSettings& Settings() const { return settings_; }
    // The main window's own texts (section "Main").

    // Hot keys, tool palette, key routing and the menu commands of the shell.
    TShell* Shell() const { return shell_; }
    // 0 after construction, 1 once created, 2 once the command line was handled.
    int StartupState = 0;
    // What the first activation opens: the program's command line (without
    // its own name) unless the start-up was given another.
    QStringList CommandLine;
    // -1: the scanner session opens on first use (SANE), 0: no scanner, 1: open.
    int ScannerState = -1;

    // The application's exception hook: a crash entry in the exception
    // folder (with the call trace), then the exception's text to the user.
    void AppException(const QString& text, const QString& senderLine = QString());

    // Start-up faults for tests: called with each step's name, false fails it.
    static std::function<bool(const QString& step)>& StartupFault();
    // True when a start-up step failed (the program is ending).
    bool StartupFailed = false;
    // A terminate signal: every changed design backed up, then the program
    // ends without asking anything (the backups stay for the next start).
    void BackUpChangedDesigns();
    void EndWithoutQuestions();
    // Places the tool windows along the right edge of the client area.
    void ArrangeToolWindows();
    // The library-save switch: on while a motif is written, so the design keeps its own name.
    void SetMotifSaving(bool on);

public Q_SLOTS:
    void FormCreate();
    // The first activation opens the start-up canvas or the command line's file.
    void FormActivate();
    void FEnvironmentItemClick();
    void OpenFile(const QString& directoryName, const QString& fileName, int index, int bitsPerPixel);

protected:
    void closeEvent(QCloseEvent* event) override;
    // The order sheet editor's save question at shut-down: false when the
    // user chose Cancel (or the sheet was not saved after Yes).
    bool SaveOrderSheetAtExit();
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // A window of the column that grows or shrinks (the palette's editor,
    // the pen manager's kasuri panel), shows or goes has the column arranged again.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool endWithoutQuestions_ = false;
    bool arranging_ = false;
    bool arrangePosted_ = false;
    // Arranges the tool windows once the event loop is back: after a window's
    // layout has resized it again, after the window manager's frame has moved the main window.
    void PostArrangeToolWindows();
    // Windows that leave the work band or cover another take the placement
    // rule's place (the one it gave them last, while that is free); a design
    // under a window of the column leaves it where it stands.
    void KeepColumnApart(const std::vector<QWidget*>& column);
    // The current tool's window, while the palette shows it beside the column.
    QWidget* PlacedToolWindow() const;
    // The windows of the column, top to bottom (null where one does not exist).
    std::vector<QWidget*> ColumnWindows() const;
    // The places the rule gave windows of the column their column could not
    // hold are forgotten where they lie over a design (a grown window sent
    // them there); the others are kept, so the windows stay where they stand.
    void ForgetDisplacementsOverTheWork();
    void BuildStartupSteps(class TOrderedSteps& steps);
    void BuildShutDownSteps(class TOrderedSteps& steps);
    void FormDestroy();
    void ReleaseAppFont();
    // The vector engine: made by the start-up, freed by the shut-down; the
    // design windows reach it through VecDrawEngine() while it exists.
    bool CreateVectorEngine();
    void FreeVectorEngine();
    void BuildMenus();
    void BuildStatusBar();

    QMenu* mnFile = nullptr;
    QMenu* mnEdit = nullptr;
    QMenu* mnView = nullptr;
    QMenu* mnTools = nullptr;
    QMenu* mnWindow = nullptr;
    QMenu* mnHelp = nullptr;
    QMenu* FReopenItem = nullptr;
    QAction* FEnvironmentItem = nullptr;
    QAction* VCanvasTabItem = nullptr;
    TCanvasTabStrip* rztabctrlCanvas = nullptr;
    QFrame* MemPanel = nullptr;
    QLabel* MemLabel1 = nullptr;
    QLabel* MemLabel2 = nullptr;
    QLabel* MemLabel3 = nullptr;
    QTimer* MemoryTimer_ = nullptr;
    void FormResize();
    // Sized to the screen it opens on.
    void FitToScreen();
    QTimer* autoSaveTimer_ = nullptr;
    status::TMainWindowSettings settings_;
    bool created_ = false;
    TStringTable texts_;
    std::unique_ptr<QFont> appFont_;
    TShell* shell_ = nullptr;
    QMdiArea* mdiArea_ = nullptr;
    std::unique_ptr<TMainFormImageHost> imageHost_;
    std::unique_ptr<TVecDraw> vecDraw_;
};

// The one main window of the process (null before it exists and after it closes).
TMainForm* MainForm();
