#include "app/MainForm.h"
#include "app/ImageWindowHosting.h"
#include "app/Application.h"
#include "app/NavigatorWindow.h"
#include "app/Shell.h"

#include "colour/ColorTable.h"
#include "colour/PFMForm.h"
#include "colour/PaletteForm.h"
#include "foundation/CalcForm.h"
#include "foundation/core/CallTrace.h"
#include "foundation/EnvironmentForm.h"
#include "foundation/core/ErrorLog.h"
#include "foundation/ExceptionReportForm.h"
#include "foundation/FileHistory.h"
#include "foundation/core/Fonts.h"
#include "foundation/core/ProgramPaths.h"
#include "foundation/core/StartupValues.h"
#include "foundation/StatusProgress.h"
#include "foundation/Tablet.h"
#include "platform/File.h"
#include "platform/MessagePresenter.h"
#include "platform/UserFolders.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QFont>
#include <QStatusBar>
#include <QMdiArea>
#include <QTimer>

namespace {
TMainForm* g_mainForm = nullptr;
}

TMainForm* MainForm() { return g_mainForm; }

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
    g_mainForm = this;
    LogInit();
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QApplication::applicationDisplayName());
    BuildMenus();
    BuildStatusBar();
    mdiArea_ = new QMdiArea(this);
    mdiArea_->setObjectName(QStringLiteral("MdiArea"));
    setCentralWidget(mdiArea_);
    imageHost_ = InstallImageWindows(*this, *mdiArea_, mnEdit);
    resize(1200, 800);
}

TMainForm::~TMainForm() {
    TApplication::SetExceptionHook(nullptr);
    // Saves the recent files while their submenu still exists.
    delete FileHistory;
    FileHistory = nullptr;
    delete Tablet;
    Tablet = nullptr;
    FreeColorTables();
    StatusProgress = nullptr;
    if (AppFont == appFont_.get())
        AppFont = nullptr;
    // The call trace goes to a dated file in the exception folder.
    if (!UserDir.isEmpty()) {
        const QString exceptionDir = UserDir + QStringLiteral("/Exception");
        platform::ForceDirectories(exceptionDir);
        LogSaveToFile(exceptionDir);
    }
    LogFree();
    if (g_mainForm == this)
        g_mainForm = nullptr;
}

void TMainForm::BuildMenus() {
    mnFile = menuBar()->addMenu(tr("&File"));
    mnEdit = menuBar()->addMenu(tr("&Edit"));
    mnView = menuBar()->addMenu(tr("&View"));
    QAction* palette = mnView->addAction(tr("&Palette"));
    palette->setObjectName(QStringLiteral("miPalette"));
    connect(palette, &QAction::triggered, this, [this] {
        TPaletteForm* form = CreatePaletteWindow(this);
        form->show();
        form->raise();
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
    mnHelp = menuBar()->addMenu(tr("&Help"));
    FReopenItem = mnFile->addMenu(tr("&Reopen"));
    FReopenItem->setObjectName(QStringLiteral("FReopenItem"));
    mnFile->addSeparator();
    FEnvironmentItem = mnTools->addAction(tr("&Environment..."));
    FEnvironmentItem->setObjectName(QStringLiteral("FEnvironmentItem"));
    connect(FEnvironmentItem, &QAction::triggered, this, &TMainForm::FEnvironmentItemClick);
    QAction* exit = mnFile->addAction(tr("E&xit"));
    exit->setObjectName(QStringLiteral("miExit"));
    connect(exit, &QAction::triggered, this, &QWidget::close);
}

void TMainForm::BuildStatusBar() {
    statusBar()->setObjectName(QStringLiteral("sbMain"));
    // Panel 0 the canvas size, 1 its DPI, 4 the progress blocks.
    CreateStatusPanels(statusBar(), {220, 90, 120, 120, 150, 0});
}

void TMainForm::AppException(const QString& text, const QString& senderLine) {
    WriteCrashReport(text, senderLine);
    platform::MessageDlg(text, platform::mtError, platform::mbOKOnly);
}

void TMainForm::FormCreate() {
    if (created_)
        return;
    created_ = true;
    LOG_SCOPE("");
    TApplication::SetExceptionHook([this](const QString& text, const QString& sender) { AppException(text, sender); });
    // Swap, undo and layer files of earlier runs that ended without cleaning up.
    platform::CleanStaleTempDirs();
    MessageTable().LoadSection(BinDir, LanguageName, QStringLiteral("Message"));
    CommonStrings().LoadSection(BinDir, LanguageName, QStringLiteral("Common"));
    if (texts_.LoadSection(BinProductDir, LanguageName, QStringLiteral("Main")) && !texts_.GetString(0).isEmpty())
        setWindowTitle(texts_.GetString(0));
    appFont_ = std::make_unique<QFont>(font());
    AppFont = appFont_.get();
    LoadFont(SettingsDir + QStringLiteral("/status.ini"), *AppFont, QStringLiteral("Font"));
    Tablet = new TTablet;
    if (!Tablet->OpenContext(this, ProductKey)) {
        delete Tablet;
        Tablet = nullptr;
    }
    StatusProgress = new TStatusProgress(statusBar(), 4);
    FileHistory = new TFileHistory(SettingsDir + QStringLiteral("/Main.ini"), 8, FReopenItem,
                                   [this](const QString& d, const QString& f, int i, int b) { OpenFile(d, f, i, b); });
    autoSaveTimer_ = new QTimer(this);
    autoSaveTimer_->setObjectName(QStringLiteral("AutoSaveTimer"));
    settings_ = status::ReadMainWindowSettings();
    ReadLibraryDir();
    // The printer colour guide and the colour tables, kept for the whole run.
    QString tableError;
    if (!CreateColorTables(ColorDir, &tableError) || !tableError.isEmpty())
        platform::MessageDlg(tableError, platform::mtError, platform::mbOKOnly);
    shell_ = new TShell(*this);
    shell_->Start();
    // Auto-save runs from the start when it is switched on.
    connect(autoSaveTimer_, &QTimer::timeout, shell_, &TShell::AutosaveTimerTimer);
    if (settings_.autoSave && settings_.autoSaveIntervalMs > 0)
        autoSaveTimer_->start(settings_.autoSaveIntervalMs);
    CreateNavigatorWindow(*this);
    StartupState = 1;
}

void TMainForm::FormActivate() {
    if (StartupState != 1 || !shell_)
        return;
    StartupState = 2;
    shell_->FirstActivation(QCoreApplication::arguments().mid(1));
}

void TMainForm::closeEvent(QCloseEvent* event) {
    // Every design window is asked first; one that stays keeps the program running.
    if (imageHost_ && !imageHost_->CloseAll()) {
        event->ignore();
        return;
    }
    TExceptionReportForm::OfferAtExit(this);
    event->accept();
}

void TMainForm::FEnvironmentItemClick() {
    LOG_SCOPE("");
    {
        TEnvironmentForm form(this);
        form.LoadMenuSelect();
        form.exec();
    }
    // Whatever closed the dialog, the main window takes the stored values again.
    settings_ = status::ReadMainWindowSettings();
    if (autoSaveTimer_) {
        autoSaveTimer_->stop();
        if (settings_.autoSave && settings_.autoSaveIntervalMs > 0)
            autoSaveTimer_->start(settings_.autoSaveIntervalMs);
    }
}

void TMainForm::OpenFile(const QString& directoryName, const QString& fileName, int index, int bitsPerPixel) {
    LOG_SCOPE("");
    if (OnOpenFile)
        OnOpenFile(directoryName, fileName, index, bitsPerPixel);
}
