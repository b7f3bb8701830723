#include "app/MainForm.h"
#include "app/EndBackupNotice.h"
#include "app/StatusLogo.h"
#include "foundation/KeyFocus.h"
#include "print/ordersheet/TexWork.h"
#include "app/PenCursor.h"
#include "platform/ScreenCursors.h"
#include "app/CanvasTabStrip.h"
#include "app/ImageWindowHosting.h"
#include "app/MainMenuForm.h"
#include "app/core/FileEntryPoints.h"
#include "app/core/StatusArea.h"
#include "shell/core/TexActionManager.h"
#include "shell/core/StartupFiles.h"
#include "app/core/StartupSequence.h"
#include "app/core/ToolWindowLayout.h"
#include "controls/FullViewForm.h"
#include "image/FileKind.h"
#include "image/layers/LayerForm.h"
#include "image/window/MainImageForm.h"
#include "tools/motif/MotiveLibForm.h"
#include "tools/pens/PenAndNaviTabForm.h"
#include "tools/pens/PenManagerForm.h"
#include "app/Application.h"
#include "app/NavigatorWindow.h"
#include "app/PenWindows.h"
#include "app/Shell.h"

#include "colour/ColorLibraryWindows.h"
#include "colour/ColorTable.h"
#include "colour/PFMForm.h"
#include "colour/PaletteForm.h"
#include "foundation/CalcForm.h"
#include "files/LibraryForm.h"
#include "foundation/core/CallTrace.h"
#include "foundation/EnvironmentForm.h"
#include "foundation/core/ErrorLog.h"
#include "foundation/ExceptionReportForm.h"
#include "foundation/FileHistory.h"
#include "foundation/FormText.h"
#include "foundation/core/Fonts.h"
#include "foundation/core/ProgramPaths.h"
#include "foundation/core/StartupValues.h"
#include "foundation/StatusProgress.h"
#include "foundation/Tablet.h"
#include "platform/File.h"
#include "platform/MessagePresenter.h"
#include "platform/UserFolders.h"
#include "mapping3d/N3DMappingForm.h"
#include "style/IllustBrowserForm.h"
#include "style/GarmentDetailForm.h"
#include "style/StyleWindows.h"
#include "foundation/ScreenPlace.h"
#include "vector/VectorServices.h"

#include <QGuiApplication>
#include <QScreen>
#include <QScopeGuard>
#include <QApplication>
#include <QFileInfo>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QFont>
#include <QStatusBar>
#include <QMdiArea>
#include <QScreen>
#include <QTimer>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QMdiSubWindow>
#include <QGuiApplication>

namespace {
TMainForm* g_mainForm = nullptr;

// Destroys a global's object and empties the global.
template <class T>
void FreeGlobal(T*& global) {
    delete global;
    global = nullptr;
}

void FreeStyleWindows() {
    FreeGlobal(CombiForm);
    FreeGlobal(ResultForm);
    FreeGlobal(DataTransForm);
}
} // namespace

TMainForm* MainForm() { return g_mainForm; }

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
    g_mainForm = this;
    CommandLine = QCoreApplication::arguments().mid(1);
    LogInit();
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QApplication::applicationDisplayName());
    BuildMenus();
    BuildStatusBar();
    // The design windows above their tab strip.
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    mdiArea_ = new QMdiArea(client);
    mdiArea_->setObjectName(QStringLiteral("MdiArea"));
    layout->addWidget(mdiArea_, 1);
    rztabctrlCanvas = new TCanvasTabStrip(client);
    layout->addWidget(rztabctrlCanvas);
    // The strip bounds the column's room from below (see eventFilter).
    rztabctrlCanvas->installEventFilter(this);
    setCentralWidget(client);
    connect(rztabctrlCanvas, &TCanvasTabStrip::WindowChosen, this, [this](QWidget* window) { BringDesignForward(window); });
    connect(rztabctrlCanvas, &TCanvasTabStrip::CloseRequested, this, [](QWidget* window) {
        // The window's own close path asks about unsaved changes; its close removes the tab.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
            sub->close();
        else
            window->close();
    });
    connect(rztabctrlCanvas, &TCanvasTabStrip::PrintRequested, this, [this] {
        if (shell_)
            shell_->FPrintingItemClick();
    });
    imageHost_ = InstallImageWindows(*this, *mdiArea_, mnEdit);
    VCanvasTabItem = mnView->addAction(tr("&Canvas Tab"));
    VCanvasTabItem->setObjectName(QStringLiteral("VCanvasTabItem"));
    VCanvasTabItem->setCheckable(true);
    VCanvasTabItem->setChecked(true);
    connect(VCanvasTabItem, &QAction::triggered, this, [this] {
        // The action has toggled itself already; the command decides from the state before.
        VCanvasTabItem->setChecked(!VCanvasTabItem->isChecked());
        VCanvasTabItemClick();
    });
    FitToScreen();
}

void TMainForm::FitToScreen() {
    // The whole screen it opens on, less the desktop's own panels: its status bar stays in view.
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    setGeometry(screen->availableGeometry());
    setWindowState(windowState() | Qt::WindowMaximized);
}

TMainForm::~TMainForm() {
    FormDestroy();
    FreeVectorEngine();
    if (g_mainForm == this)
        g_mainForm = nullptr;
}

void TMainForm::BuildShutDownSteps(TOrderedSteps& steps) {
    // Each step acts only on what exists, so a start-up that stopped part-way
    // shuts down as cleanly.
    // Design windows still here (a close whose deletion has not run yet) go
    // first: their last updates reach the main window while it is whole.
    steps.AddCleanUp("DesignWindows", [this] {
        // Each window before its frame: while it goes, the object tree it
        // reports through stays whole (a frame deleting its children does not).
        for (TMainImageForm* window : findChildren<TMainImageForm*>()) {
            auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
            delete window;
            delete frame;
        }
    });
    steps.AddCleanUp("ExceptionHook", [] { TApplication::SetExceptionHook(nullptr); });
    steps.AddCleanUp("StyleWindows", [] { FreeStyleWindows(); });
    steps.AddCleanUp("VectorEngine", [this] { FreeVectorEngine(); });
    // Writes the recent files while their submenu still exists.
    steps.AddCleanUp("FileHistory", [] { FreeGlobal(FileHistory); });
    steps.AddCleanUp("StatusProgress", [] { StatusProgress = nullptr; });
    steps.AddCleanUp("UserColorLibrary", [] { FreeGlobal(UserColorLibForm); });
    steps.AddCleanUp("WorkAreaLibrary", [this] { delete findChild<QWidget*>(QStringLiteral("WindowLibForm"), Qt::FindDirectChildrenOnly); });
    steps.AddCleanUp("MotifLibrary", [] { FreeGlobal(MotiveLibForm); });
    steps.AddCleanUp("PaletteWindow", [] { delete PaletteForm(); });
    steps.AddCleanUp("PenManager", [] { FreeGlobal(PenManagerForm); });
    steps.AddCleanUp("PenAndNaviTab", [this] { FreePenAndNaviTab(*this); });
    steps.AddCleanUp("LibraryWindow", [] { FreeGlobal(LibraryForm); });
    steps.AddCleanUp("ColorTables", [] { FreeColorTables(); });
    steps.AddCleanUp("Tablet", [] { FreeGlobal(Tablet); });
    steps.AddCleanUp("AppFont", [this] { ReleaseAppFont(); });
    steps.AddCleanUp("HotKeyManager", [this] {
        // The focus hook goes first: no focus change reaches a freed manager.
        if (shell_)
            shell_->ReleaseHotKeys();
    });
    steps.AddCleanUp("CallTrace", [] {
        if (!UserDir.isEmpty()) {
            const QString exceptionDir = UserDir + QStringLiteral("/Exception");
            platform::ForceDirectories(exceptionDir);
            LogSaveToFile(exceptionDir);
        }
        LogFree();
    });
    steps.AddCleanUp("FocusSink", [this] {
        if (shell_)
            shell_->FreeFocusSink();
    });
}

void TMainForm::FormDestroy() {
    TOrderedSteps steps;
    BuildShutDownSteps(steps);
    steps.RunCleanUp();
}

void TMainForm::BuildMenus() {
    mnFile = menuBar()->addMenu(tr("&File"));
    mnFile->setObjectName(QStringLiteral("FileItem"));
    mnEdit = menuBar()->addMenu(tr("&Edit"));
    mnEdit->setObjectName(QStringLiteral("EditItem"));
    mnView = menuBar()->addMenu(tr("&View"));
    mnView->setObjectName(QStringLiteral("ViewItem"));
    QAction* palette = mnView->addAction(tr("&Palette"));
    palette->setObjectName(QStringLiteral("VPaletteItem"));
    // Checked while the palette window shows, as Full View's entry is; unchecked it closes the window.
    palette->setCheckable(true);
    connect(mnView, &QMenu::aboutToShow, palette, [palette] {
        palette->setChecked(PaletteForm() && PaletteForm()->isVisible());
    });
    connect(palette, &QAction::triggered, this, [this](bool on) {
        if (!on) {
            if (TPaletteForm* shown = PaletteForm()) shown->close();
            return;
        }
        TPaletteForm* form = CreatePaletteWindow(this);
        ShowWithTheKeys(*form);
        form->ShowPalette(form->ActiveDesign() ? form->ActiveDesign()->Palette() : &form->DefaultPalette());
    });
    mnTools = menuBar()->addMenu(tr("&Tools"));
    AddCalculatorMenuEntry(mnTools, this);
    QAction* palFiles = mnTools->addAction(tr("&Palette File Manager..."));
    palFiles->setObjectName(QStringLiteral("miPalFileManager"));
    connect(palFiles, &QAction::triggered, this, [this] {
        TPFMForm form(this);
        form.exec();
    });
    // Fields of the settings dialog open the calculator under themselves.
    TEnvironmentForm::Calculator() = RunCalculator;
    mnWindow = menuBar()->addMenu(tr("&Window"));
    mnWindow->setObjectName(QStringLiteral("WindowItem"));
    mnHelp = menuBar()->addMenu(tr("&Help"));
    mnHelp->setObjectName(QStringLiteral("HelpItem"));
    FReopenItem = mnFile->addMenu(tr("&Reopen"));
    FReopenItem->setObjectName(QStringLiteral("FReopenItem"));
    mnFile->addSeparator();
    FEnvironmentItem = mnTools->addAction(tr("&Environment..."));
    FEnvironmentItem->setObjectName(QStringLiteral("FEnvironmentItem"));
    connect(FEnvironmentItem, &QAction::triggered, this, &TMainForm::FEnvironmentItemClick);
    QAction* exit = mnFile->addAction(tr("E&xit"));
    exit->setObjectName(QStringLiteral("FExitItem"));
    connect(exit, &QAction::triggered, this, &QWidget::close);
}

void TMainForm::BuildStatusBar() {
    statusBar()->setObjectName(QStringLiteral("sbMain"));
    // Panel 0 the canvas size, 1 its DPI, 4 the hints and the progress blocks, 5 the logo.
    const std::vector<QLabel*> panels = CreateStatusPanels(statusBar(), {160, 80, 100, 100, 150, 150});
    new TStatusLogo(*panels[5], [this] {
        if (shell_) shell_->HAboutItemClick();
    });
}

void TMainForm::AppException(const QString& text, const QString& senderLine) {
    WriteCrashReport(text, senderLine);
    platform::MessageDlg(text, platform::mtError, platform::mbOKOnly);
}

std::function<bool(const QString&)>& TMainForm::StartupFault() {
    static std::function<bool(const QString&)> fault;
    return fault;
}

void TMainForm::BuildStartupSteps(TOrderedSteps& steps) {
    steps.Add("ExceptionHook", [this] {
        TApplication::SetExceptionHook([this](const QString& text, const QString& sender) { AppException(text, sender); });
        return true;
    });
    steps.Add("CleanTempFolder", [] {
        // Swap, undo and layer files of this user's earlier runs that have ended,
        // and the backup copies that are old enough.
        platform::CleanStaleTempDirs();
        DeleteOldBackups(BackupFolder(), QDate::currentDate());
        return true;
    });
    steps.Add("HotKeyManager", [this] {
        shell_ = new TShell(*this);
        shell_->CreateHotKeyManager();
        return TexActionManager != nullptr;
    }, ERR_MEMORY);
    steps.Add("Hooks", [this] {
        shell_->InstallHooks();
        return true;
    });
    steps.Add("PenCursor", [] {
        platform::LoadScreenCursor(platform::crPen, MakePenCursor());
        platform::LoadScreenCursor(platform::crPenEraser, MakePenCursor(true));
        return true;
    });
    steps.Add("MessageTable", [] {
        MessageTable().LoadSection(BinDir, LanguageName, QStringLiteral("Message"));
        return true;
    });
    steps.Add("CommonTable", [] {
        CommonStrings().LoadSection(BinDir, LanguageName, QStringLiteral("Common"));
        return true;
    });
    steps.Add("MainTable", [this] {
        texts_.LoadSection(BinProductDir, LanguageName, QStringLiteral("Main"));
        return true;
    });
    steps.Add("AppFont", [this] {
        appFont_ = std::make_unique<QFont>(font());
        AppFont = appFont_.get();
        return AppFont != nullptr;
    }, ERR_MEMORY);
    steps.Add("Settings", [this] {
        LoadFont(SettingsDir + QStringLiteral("/status.ini"), *AppFont, QStringLiteral("Font"));
        settings_ = status::ReadMainWindowSettings();
        shell_->LoadHotKeys();
        return true;
    });
    steps.Add("MemoryIndicator", [this] {
        InitMemoryIndicator();
        return true;
    });
    steps.Add("Tablet", [this] {
        Tablet = new TTablet;
        // Without a tablet context the program runs on the mouse alone.
        if (!Tablet->OpenContext(this, ProductKey)) {
            delete Tablet;
            Tablet = nullptr;
        }
        return true;
    }, ERR_MEMORY);
    steps.Add("ColorTables", [] { return CreateColorTables(ColorDir); }, ERR_MEMORY);
    steps.Add("ToolPalette", [this] { return shell_->CreateToolPalette(); });
    steps.Add("FullView", [this] { return CreateNavigatorWindow(*this) != nullptr; });
    steps.Add("PenManager", [this] {
        return CreatePenManagerWindow(*this, [this] {
            if (shell_)
                shell_->UpdateMenuItems();
        });
    });
    steps.Add("PenAndFullView", [this] {
        HostPenAndFullView(*this, status::Read(status::PenAndFullView));
        return true;
    });
    steps.Add("PaletteWindow", [this] { return shell_->CreateColourPaletteWindow(); });
    steps.Add("N3DManagers", [this] {
        // Both hidden; View > N3D Manager shows the mapping manager.
        auto* mapping = new TN3DMappingForm(this);
        mapping->OnMenuRefresh = [this] { shell_->UpdateMenuItems(); };
        mapping->OnOpenFile = [this] { shell_->N3DFileManagerClick(); };
        mapping->OnCurrentTool = [this] { return shell_->Palette() ? shell_->Palette()->CurrentTool() : 0; };
        mapping->OnStartTool = [this](int tool) {
            if (shell_->Palette()) shell_->Palette()->StartTool(tool);
        };
        mapping->OnEndTool = [this] {
            if (shell_->Palette()) shell_->Palette()->ExitForm(true);
        };
        new TN3DPatternForm(this);
        return N3DMappingForm != nullptr && N3DPatternForm != nullptr;
    });
    steps.Add("LayerPanel", [this] { return shell_->CreateLayerPanel(); });
    steps.Add("Menus", [this] {
        shell_->BuildMenus();
        shell_->CreateTimers();
        return true;
    });
    steps.Add("ArrangeToolWindows", [this] {
        ArrangeToolWindows();
        return true;
    });
    steps.Add("ColorLibraryWindows", [this] {
        new TColorChartForm(this);
        new TColorLibraryForm(this);
        new TUserColorLibForm(this);
        return ColorChartForm && ColorLibraryForm && UserColorLibForm;
    });
    steps.Add("LibraryFolder", [this] {
        // The library window over its folder (on a fresh installation, one in the data folder).
        if (!ReadLibraryDir())
            return true;
        return new TLibraryForm(this) == LibraryForm && LibraryForm != nullptr;
    });
    steps.Add("StatusProgress", [this] {
        StatusProgress = new TStatusProgress(statusBar(), 4);
        return StatusProgress != nullptr;
    }, ERR_MEMORY);
    steps.Add("FileHistory", [this] {
        FileHistory = new TFileHistory(SettingsDir + QStringLiteral("/Main.ini"), 8, FReopenItem,
                                       [this](const QString& d, const QString& f, int i, int b) { OpenFile(d, f, i, b); });
        return FileHistory != nullptr;
    }, ERR_MEMORY);
    steps.Add("VectorEngine", [this] { return CreateVectorEngine(); }, ERR_MEMORY);
    steps.Add("StyleWindows", [this] {
        new TCombiForm(this);
        if (!CombiForm)
            return false;
        CombiForm->InitForm();
        new TResultForm(this);
        if (!ResultForm || !new TDataTransForm(this))
            return false;
        DataTransForm->LoadGuideImages();
        DataTransForm->hide();
        RegisterStyleLibraryCommands(this);
        RegisterGarmentDetailWindow(this);
        return true;
    });
    steps.Add("StartupState", [this] {
        StartupState = 1;
        // The scanner session opens on the first scanner command.
        ScannerState = -1;
        return true;
    });
    steps.Add("Caption", [this] {
        statusBar()->setFont(*AppFont);
        const QString title = texts_.GetString(0);
        setWindowTitle(title.isEmpty() ? QApplication::applicationDisplayName() : title);
        return true;
    });
    steps.Add("MenuCaptions", [this] {
        shell_->SetMenuCaptions(texts_, CommonStrings());
        return true;
    });
    steps.Add("AutoSave", [this] {
        autoSaveTimer_ = new QTimer(this);
        autoSaveTimer_->setObjectName(QStringLiteral("AutoSaveTimer"));
        connect(autoSaveTimer_, &QTimer::timeout, shell_, &TShell::AutosaveTimerTimer);
        if (settings_.autoSave && settings_.autoSaveIntervalMs > 0)
            autoSaveTimer_->start(settings_.autoSaveIntervalMs);
        return true;
    });
    steps.Add("MotifLibrary", [] {
        // A default library that does not merge is set aside, so the next start does not meet it again.
        const QString path = TMotifLibrary().DefaultLibraryPath();
        if (QFileInfo(path).isFile() && !TMotiveLibForm::MergeMotifLibraryFile(path))
            SetAsideDamagedFile(path, QStringLiteral("Error"), QDate::currentDate());
        return true;
    });
    steps.Add("HideUnavailableMenuItems", [this] {
        shell_->HideUnavailableMenuItems();
        return true;
    });
    steps.Add("FocusSink", [this] {
        shell_->CreateFocusSink();
        shell_->ListenForHandOver();
        shell_->BindOpenFile();
        shell_->UpdateMenuItems();
        return true;
    });
    // What a failed start-up frees, in this order.
    steps.AddCleanUp("StyleWindows", [] { FreeStyleWindows(); });
    steps.AddCleanUp("VectorEngine", [this] { FreeVectorEngine(); });
    steps.AddCleanUp("FileHistory", [] { FreeGlobal(FileHistory); });
    steps.AddCleanUp("StatusProgress", [] { FreeGlobal(StatusProgress); });
    steps.AddCleanUp("ColorLibraryWindows", [] {
        FreeGlobal(UserColorLibForm);
        FreeGlobal(ColorLibraryForm);
        FreeGlobal(ColorChartForm);
    });
    steps.AddCleanUp("LayerPanel", [] { FreeGlobal(LayerForm); });
    steps.AddCleanUp("MotifLibrary", [] { FreeGlobal(MotiveLibForm); });
    steps.AddCleanUp("N3DManagers", [] {
        FreeGlobal(N3DPatternForm);
        FreeGlobal(N3DMappingForm);
    });
    steps.AddCleanUp("PaletteWindow", [] { delete PaletteForm(); });
    steps.AddCleanUp("PenAndNaviTab", [this] { FreePenAndNaviTab(*this); });
    steps.AddCleanUp("FullView", [] { FreeGlobal(FullViewForm); });
    steps.AddCleanUp("PenManager", [] { FreeGlobal(PenManagerForm); });
    steps.AddCleanUp("ToolPalette", [this] {
        if (shell_)
            shell_->FreeToolPalette();
    });
    steps.AddCleanUp("LibraryWindow", [] { FreeGlobal(LibraryForm); });
    steps.AddCleanUp("ColorTables", [] { FreeColorTables(); });
    steps.AddCleanUp("Tablet", [] { FreeGlobal(Tablet); });
    steps.AddCleanUp("AppFont", [this] { ReleaseAppFont(); });
}

void TMainForm::FormCreate() {
    if (created_)
        return;
    created_ = true;
    LOG_SCOPE("");
    TOrderedSteps steps;
    BuildStartupSteps(steps);
    steps.BeforeStep = [](const QString& step) { return !StartupFault() || StartupFault()(step); };
    steps.Failed = [this](const QString&, std::uint32_t code) {
        // One code logged and shown; the program then ends, its menus frozen meanwhile.
        StartupState = 0;
        WriteExceptionLog(code, __FILE__, "TMainForm::FormCreate", __LINE__);
        ShowErrorMessage(code);
        QMetaObject::invokeMethod(qApp, [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    };
    StartupFailed = !steps.Run();
}

void TMainForm::FormActivate() {
    if (StartupState != 1 || !shell_)
        return;
    StartupState = 2;
    ArrangeToolWindows();
    shell_->FirstActivation(CommandLine);
    TellBackupsOfLastEnd();
}

void TMainForm::closeEvent(QCloseEvent* event) {
    if (!endWithoutQuestions_) {
        // A Cancel at the order sheet's or the style data's question, or a
        // design window that stays, keeps the program running. The style
        // data is asked about before any design closes.
        if (!SaveOrderSheetAtExit() || (DataTransForm && !DataTransForm->ProgramMayEnd()) ||
            (imageHost_ && !imageHost_->CloseAll())) {
            event->ignore();
            return;
        }
    }
    // The close is certain now, after the save questions: the ERP system hears of it.
    if (shell_) shell_->CloseErpLink();
    // The default motif library is written while its window still lists the motifs.
    if (MotiveLibForm)
        MotiveLibForm->DefaultSave();
    if (!endWithoutQuestions_) TExceptionReportForm::OfferAtExit(this);
    event->accept();
    // The program ends with its main window: tool, style, 3D and full-view
    // windows still shown do not keep it running.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}

void TMainForm::BackUpChangedDesigns() {
    // The next start tells these backups: this end asks nobody.
    if (imageHost_) NoteBackupsOfEnd(imageHost_->BackUpChangedDesigns());
}

void TMainForm::EndWithoutQuestions() {
    endWithoutQuestions_ = true;
    close();
}

bool TMainForm::SaveOrderSheetAtExit() {
    // A changed order sheet is asked about with its own close question
    // (Yes, No or Cancel); one already answered there is not asked again.
    return !TexWork || TexWork->FormCloseQuery();
}

void TMainForm::FEnvironmentItemClick() {
    LOG_SCOPE("");
    if (TMainMenuForm* palette = MainMenuForm())
        palette->ExitForm(true);
    IDesignWindows* designs = DesignWindows();
    const bool design = designs && designs->HasActiveDesign();
    bool accepted = false;
    {
        TEnvironmentForm form(this);
        form.LoadMenuSelect();
        if (design)
            form.ShowImageUnit(designs->ActiveUnit());
        accepted = form.exec() == QDialog::Accepted;
    }
    // Whatever closed the dialog, the main window takes the stored values again.
    settings_ = status::ReadMainWindowSettings();
    if (autoSaveTimer_) {
        autoSaveTimer_->stop();
        if (settings_.autoSave && settings_.autoSaveIntervalMs > 0)
            autoSaveTimer_->start(settings_.autoSaveIntervalMs);
    }
    // Cancel and Esc leave the design as it was: the file may hold another
    // window's unit, and [Undo] MaxCount would replace the design's own limit.
    if (accepted && design)
        designs->ApplyEnvironment();
}

void TMainForm::OpenFile(const QString& directoryName, const QString& fileName, int index, int bitsPerPixel) {
    LOG_SCOPE("");
    if (OnOpenFile)
        OnOpenFile(directoryName, fileName, index, bitsPerPixel);
}

const int TMainForm::ImageFormDestroyedEvent = QEvent::registerEventType();

bool TMainForm::event(QEvent* event) {
    if (event->type() == ImageFormDestroyedEvent) {
        ImageFormDestroyed();
        return true;
    }
    return QMainWindow::event(event);
}

void TMainForm::ImageFormDestroyed() {
    LOG_SCOPE("");
    if (shell_)
        shell_->UpdateMenuItems();
    MainImageForm = DesignLeftCurrent();
}

// A tool window holding the keys leaves no sub-window current: the design the
// tools served stays theirs while it is open, else the design in front.
TMainImageForm* TMainForm::DesignLeftCurrent() const {
    if (!mdiArea_) return nullptr;
    if (QMdiSubWindow* active = mdiArea_->currentSubWindow()) return qobject_cast<TMainImageForm*>(active->widget());
    const QList<QMdiSubWindow*> stack = mdiArea_->subWindowList(QMdiArea::StackingOrder);
    for (QMdiSubWindow* sub : stack)
        if (MainImageForm && sub->widget() == MainImageForm) return MainImageForm;
    for (auto it = stack.crbegin(); it != stack.crend(); ++it)
        if (auto* design = qobject_cast<TMainImageForm*>((*it)->widget())) return design;
    return nullptr;
}

void TMainForm::WMCopyData(const QByteArray& data) {
    LOG_SCOPE("");
    // A second start's file opens as its command line would have opened it.
    const QString path = HandedOverPath(data);
    if (!path.isEmpty() && shell_)
        shell_->OpenPath(path, false);
}

void TMainForm::AddCanvasTab(QWidget* window, const QString& text, const QString& hint) {
    rztabctrlCanvas->AddCanvasTab(window, text, hint);
}

void TMainForm::RemoveCanvasTab(QWidget* window) { rztabctrlCanvas->RemoveCanvasTab(window); }

void TMainForm::RenameCanvasTab(QWidget* window, const QString& text, bool modified, const QString& hint) {
    rztabctrlCanvas->RenameCanvasTab(window, text, modified, hint);
}

void TMainForm::SelectCanvasTab(QWidget* window) { rztabctrlCanvas->SelectCanvasTab(window); }

void TMainForm::VCanvasTabItemClick() {
    LOG_SCOPE("");
    if (VCanvasTabItem->isChecked()) {
        VCanvasTabItem->setChecked(false);
        rztabctrlCanvas->hide();
        return;
    }
    VCanvasTabItem->setChecked(true);
    rztabctrlCanvas->show();
    // Rebuilt from the open windows in their order, all in the plain colour.
    rztabctrlCanvas->RemoveAll();
    const QList<QMdiSubWindow*> children = mdiArea_->subWindowList();
    for (QMdiSubWindow* sub : children) {
        auto* window = qobject_cast<TMainImageForm*>(sub->widget());
        if (window)
            AddCanvasTab(window, window->FileName, window->FullFileName());
    }
    if (QMdiSubWindow* active = mdiArea_->currentSubWindow())
        SelectCanvasTab(active->widget());
}

void TMainForm::InitMemoryIndicator() {
    LOG_SCOPE("");
    MemPanel = new QFrame(this);
    MemPanel->setObjectName(QStringLiteral("MemPanel"));
    MemPanel->setFrameShape(QFrame::Panel);
    MemPanel->setFrameShadow(QFrame::Raised);
    MemPanel->setAutoFillBackground(true);
    MemLabel1 = new QLabel(MemPanel);
    MemLabel1->setObjectName(QStringLiteral("MemLabel1"));
    MemLabel1->setStyleSheet(QStringLiteral("color: red"));
    auto* inside = new QHBoxLayout(MemPanel);
    inside->setContentsMargins(2, 2, 2, 2);
    inside->addWidget(MemLabel1);
    MemLabel2 = new QLabel(MemPanel);
    MemLabel2->setObjectName(QStringLiteral("MemLabel2"));
    MemLabel2->hide();
    MemLabel3 = new QLabel(MemPanel);
    MemLabel3->setObjectName(QStringLiteral("MemLabel3"));
    MemLabel3->hide();
    MemLabel1->setText(FormText(texts_, 182, QStringLiteral("System resource is not enough.")));
    MemLabel2->setText(FormText(texts_, 183, QStringLiteral("Please close one or more windows to increase available memory")));
    MemLabel3->setText(FormText(texts_, 184, QStringLiteral("Remaining resource : ")));
    // At the end of the status bar, beside the hints, while memory runs low.
    statusBar()->addPermanentWidget(MemPanel);
    MemPanel->hide();
    MemoryTimer_ = new QTimer(this);
    MemoryTimer_->setObjectName(QStringLiteral("MemoryTimer"));
    MemoryTimer_->setInterval(5000);
    connect(MemoryTimer_, &QTimer::timeout, this, &TMainForm::MemoryTimerTimer);
    MemoryTimer_->start();
}

void TMainForm::MemoryTimerTimer() {
    const std::optional<TMemoryStatus> status = ReadMemoryStatus(MemInfoPath);
    const QString text = status ? LowMemoryText(*status) : QString();
    if (text.isEmpty()) {
        MemPanel->hide();
    } else {
        MemLabel1->setText(text);
        MemPanel->show();
    }
    FormResize();
}

void TMainForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Its frame is known once shown: frame and all stay on the screen.
    if (!isMaximized() && !isFullScreen()) KeepInsideScreen(*this);
    // Shown again with designs open: the tool windows go back along the right edge.
    if (mdiArea_ && !mdiArea_->subWindowList().isEmpty() && StartupState != 0)
        ArrangeToolWindows();
}

void TMainForm::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    FormResize();
}

void TMainForm::FormResize() {
    // The hint panel takes what the other panels leave; the progress follows it.
    const int memory = MemPanel && !MemPanel->isHidden() ? MemPanel->sizeHint().width() : 0;
    if (QLabel* hint = StatusPanel(statusBar(), 4))
        hint->setFixedWidth(HintPanelWidth(statusBar()->width() - memory));
    if (StatusProgress)
        StatusProgress->Resize();
}

void TMainForm::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    // The column was placed in screen coordinates of the client area as it
    // stood: the manager's frame (a title bar added at the first show) moves it.
    if (isVisible() && StartupState != 0) PostArrangeToolWindows();
}

void TMainForm::PostArrangeToolWindows() {
    if (arranging_ || arrangePosted_) return;
    arrangePosted_ = true;
    QMetaObject::invokeMethod(this, [this] {
        arrangePosted_ = false;
        ArrangeToolWindows();
    }, Qt::QueuedConnection);
}

namespace {

// The frame a window of the column had when the column was last arranged.
constexpr char kArrangedFrameProperty[] = "arrangedFrame";
QSize FrameNow(const QWidget& w) { return w.frameGeometry().size() - w.size(); }

} // namespace

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    auto* w = static_cast<QWidget*>(watched);
    // The canvas tabs come with the first design and go with the last: the
    // room the column was arranged in grew or shrank by their strip.
    if (w == rztabctrlCanvas) {
        const bool stripChanged = event->type() == QEvent::Resize || event->type() == QEvent::Show || event->type() == QEvent::Hide;
        if (stripChanged && StartupState != 0) PostArrangeToolWindows();
        return QMainWindow::eventFilter(watched, event);
    }
    // A window the manager framed after the column was arranged: the column
    // is arranged again with the frames as they are (seen at its first paint).
    if (event->type() == QEvent::Paint) {
        if (w->property(kArrangedFrameProperty).toSize() != FrameNow(*w)) PostArrangeToolWindows();
        return QMainWindow::eventFilter(watched, event);
    }
    // Once the resize or show is done: a window's layout may resize it again,
    // and a window of the column shown again takes its place in it.
    const bool changed = event->type() == QEvent::Resize || event->type() == QEvent::Show;
    const bool toolPalette = shell_ && w == shell_->Palette();
    if (changed && !toolPalette && w->isVisible()) PostArrangeToolWindows();
    // A window of the column that went (the palette window closed with its
    // library open) leaves the room it took: the windows it sent over the
    // design find their places anew, rather than stay where it sent them.
    // The others stay: a window that only closed (Esc on the full view)
    // moves none of them.
    if (!arranging_ && !toolPalette && w->isWindow() && event->type() == QEvent::Hide) {
        ForgetDisplacementsOverTheWork();
        PostArrangeToolWindows();
    }
    return QMainWindow::eventFilter(watched, event);
}

namespace {

// Where the placement rule put a window of the column that its place in the column could not hold.
constexpr char kDisplacedToProperty[] = "displacedTo";

// Whether a window of the column may stand at `frame`: in the band, over no
// other window. A design under it does not count: the designer put the design
// there, and a column that moved off every design would jump with each one.
// Nor does the current tool's window beside it: with no room left beside the
// column it lies over part of it, and the arrangement places it anew after
// the column. (One laid over the work gives way, as the work does.)
bool ColumnPlaceFree(const QWidget& w, const QRect& frame, const QWidget* toolWindow) {
    TWorkRoom room = WorkRoomFor(w);
    room.designs.clear();
    room.keepClear.clear();
    if (toolWindow && !LiesOverTheWork(*toolWindow)) std::erase(room.windows, FrameOnScreen(*toolWindow));
    return IsFreeInWorkRoom(room, frame);
}

// The room `w` finds with `gone` out of the way and `moved` at `to`.
TWorkRoom RoomWith(const QWidget& w, const QRect& gone, const QRect& moved, const QRect& to) {
    TWorkRoom room = WorkRoomFor(w);
    std::erase(room.windows, gone);
    if (room.anchor == gone) room.anchor = QRect();
    for (QRect& r : room.windows)
        if (r == moved) r = to;
    if (room.anchor == moved) room.anchor = to;
    return room;
}

// A window of the column that finds no place clear of the designs trades
// with one standing before it in the column, the nearest first: it takes
// the room that one leaves, and that one goes where the rule places it,
// when both then stand clear of everything (the pen manager made tall by
// its kasuri panel pushes the palette window off the column's foot; the
// full view beside the column leaves it room there).
bool TradeColumnPlaces(QWidget& w, const std::vector<QWidget*>& before) {
    const QRect stands = FrameOnScreen(w);
    for (auto it = before.rbegin(); it != before.rend(); ++it) {
        QWidget* other = *it;
        if (!other || !other->isVisible() || !other->isWindow() || LiesOverTheWork(*other)) continue;
        const QRect theirs = FrameOnScreen(*other);
        const TWorkRoom mine = RoomWith(w, theirs, QRect(), QRect());
        const QRect taken = PlaceInWorkRoom(mine, stands.size());
        if (!IsFreeInWorkRoom(mine, taken)) continue;
        const TWorkRoom left = RoomWith(*other, QRect(), stands, taken);
        const QRect given = PlaceInWorkRoom(left, theirs.size());
        if (!IsFreeInWorkRoom(left, given)) continue;
        MoveFrameTo(w, taken.topLeft());
        MoveFrameTo(*other, given.topLeft());
        return true;
    }
    return false;
}

} // namespace

std::vector<QWidget*> TMainForm::ColumnWindows() const {
    return {PenAndNaviTabForm, PenManagerForm, FullViewForm, PaletteForm(), shell_ ? shell_->Palette() : nullptr, LayerForm};
}

void TMainForm::ForgetDisplacementsOverTheWork() {
    for (QWidget* w : ColumnWindows()) {
        if (!w) continue;
        const QVariant to = w->property(kDisplacedToProperty);
        if (to.isValid() && !IsFreeInWorkRoom(WorkRoomFor(*w), QRect(to.toPoint(), FrameOnScreen(*w).size())))
            w->setProperty(kDisplacedToProperty, QVariant());
    }
}

QWidget* TMainForm::PlacedToolWindow() const {
    TMainMenuForm* tools = shell_ ? shell_->Palette() : nullptr;
    if (!tools || !tools->Tools().ToolWindowPlaced || tools->Tools().ToolWindow != tools->Tools().Current()) return nullptr;
    auto* window = dynamic_cast<QWidget*>(tools->Tools().ToolWindow);
    return window && window->isVisible() && window->isWindow() ? window : nullptr;
}

void TMainForm::KeepColumnApart(const std::vector<QWidget*>& column) {
    const QWidget* toolWindow = PlacedToolWindow();
    for (QWidget* w : column) {
        if (!w || !w->isVisible() || !w->isWindow() || LiesOverTheWork(*w)) continue;
        if (ColumnPlaceFree(*w, w->frameGeometry(), toolWindow)) {
            w->setProperty(kDisplacedToProperty, QVariant());
            continue;
        }
        // Displaced before: the place it was given, while that stays free, so that it does not jump.
        const QVariant before = w->property(kDisplacedToProperty);
        if (before.isValid() && ColumnPlaceFree(*w, QRect(before.toPoint(), w->frameGeometry().size()), toolWindow)) {
            MoveFrameTo(*w, before.toPoint());
            continue;
        }
        PlaceBesideWork(*w, w->size());
        if (!IsFreeInWorkRoom(WorkRoomFor(*w), FrameOnScreen(*w)))
            TradeColumnPlaces(*w, std::vector<QWidget*>(column.begin(), std::find(column.begin(), column.end(), w)));
        w->setProperty(kDisplacedToProperty, w->frameGeometry().topLeft());
    }
}

void TMainForm::ArrangeToolWindows() {
    LOG_SCOPE("");
    arranging_ = true;
    const auto done = qScopeGuard([this] { arranging_ = false; });
    TToolWindowSizes sizes;
    sizes.client = mdiArea_->size();
    TMainMenuForm* tools = shell_ ? shell_->Palette() : nullptr;
    TPaletteForm* colours = PaletteForm();
    // Frame sizes: a window not shown yet has the palette's frame.
    const auto frameSize = [tools](const QWidget* w) {
        return tools ? w->size() + FrameMargins(*w, *tools) : w->frameGeometry().size();
    };
    if (PenManagerForm)
        sizes.pen = frameSize(PenManagerForm);
    if (FullViewForm)
        sizes.fullView = frameSize(FullViewForm);
    if (PenAndNaviTabForm)
        sizes.tabWindow = frameSize(PenAndNaviTabForm);
    if (colours)
        sizes.palette = frameSize(colours);
    if (tools)
        sizes.toolPalette = tools->frameGeometry().size();
    if (LayerForm)
        sizes.layer = frameSize(LayerForm);
    QWidget* toolWindow = PlacedToolWindow();
    const TToolWindowPlaces places = ::ArrangeToolWindows(sizes);
    // Places are client coordinates; windows of their own take screen ones.
    const QPoint origin = mdiArea_->mapTo(this, QPoint(0, 0));
    auto place = [&](QWidget* w, const QPoint& at) {
        if (!w)
            return;
        if (w->isWindow())
            MoveFrameTo(*w, mapToGlobal(origin + at));
        else {
            w->move(origin + at);
            w->raise();
        }
    };
    if (PenAndNaviTabForm) {
        place(PenAndNaviTabForm, *places.tabWindow);
    } else {
        place(PenManagerForm, places.placedPen);
        place(FullViewForm, places.placedFullView);
    }
    place(colours, places.placedPalette);
    place(tools, places.placedToolPalette);
    place(LayerForm, places.placedLayer);
    // The column stands, each window clear of the others.
    const std::vector<QWidget*> column = ColumnWindows();
    for (QWidget* w : column)
        if (w && w->isWindow()) {
            w->setProperty(kArrangedFrameProperty, FrameNow(*w));
            w->installEventFilter(this);
        }
    KeepColumnApart(column);
    // The tool's window keeps its place where that is free, the design included.
    if (toolWindow && !LiesOverTheWork(*toolWindow) && !IsFreeInWorkRoom(WorkRoomFor(*toolWindow), FrameOnScreen(*toolWindow)))
        PlaceBesideWork(*toolWindow, toolWindow->size());
}

void TMainForm::ReleaseAppFont() {
    if (AppFont == appFont_.get())
        AppFont = nullptr;
    appFont_.reset();
}

bool TMainForm::CreateVectorEngine() {
    vecDraw_ = std::make_unique<TVecDraw>();
    VecDrawEngine() = vecDraw_.get();
    return true;
}

// The design windows that outlive the engine find none; the engine frees
// only its own lists, the windows' objects go with their windows.
void TMainForm::FreeVectorEngine() {
    if (VecDrawEngine() == vecDraw_.get()) VecDrawEngine() = nullptr;
    vecDraw_.reset();
}

void TMainForm::SetMotifSaving(bool on) {
    if (imageHost_)
        imageHost_->savingMotif = on;
}
