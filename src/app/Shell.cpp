#include "app/Shell.h"

#include "app/HintPauseStyle.h"
#include "vector/VectorServices.h"
#include "image/window/MainImageForm.h"
#include "print/ordersheet/TexWork.h"
#include "vector/core/objects/NVector.h"
#include "vector/core/render/VecPrint.h"
#include "mapping3d/N3DMappingForm.h"
#include "mapping3d/core/N3DServices.h"
#include "style/StyleComboForm.h"
#include "style/StyleWindows.h"
#include "files/LibraryForm.h"
#include "tools/motif/MotiveLibForm.h"
#include "tools/pens/PenManagerForm.h"

#include "app/AboutBox.h"
#include "app/DesignWindows.h"
#include "app/ButtonNamesFromHints.h"
#include "app/SpinDecimalKeys.h"
#include "app/SpinRangeGuard.h"
#include "app/MenuBarHints.h"
#include "foundation/KeyFocus.h"
#include "foundation/OffHint.h"
#include "app/FileManagerLink.h"
#include "app/HotKeyForm.h"
#include "app/MainForm.h"
#include "app/MainMenuForm.h"
#include "app/ScanOptionsForm.h"
#include "app/ToolList.h"
#include "app/ToolNotifications.h"
#include "shell/core/CaptureList.h"
#include "tools/workarea/core/WorkAreaHost.h"
#include "foundation/Tablet.h"
#include "foundation/WarningBeep.h"
#include "app/LayerWindows.h"
#include "image/layers/LayerForm.h"
#include "image/layers/core/ClearEngine.h"
#include "app/core/MenuState.h"
#include "controls/FullViewForm.h"
#include "app/core/FileHandOver.h"
#include "app/core/SaneScanner.h"
#include "shell/core/HotKeySetFile.h"
#include "shell/core/KeyWords.h"
#include "shell/core/TexActionManager.h"
#include "shell/core/ToolViewWindow.h"
#include "colour/ColorLibraryWindows.h"
#include "colour/PaletteForm.h"
#include "image/window/core/ScanPlacement.h"
#include "foundation/FileHistory.h"
#include "foundation/ScreenFit.h"
#include "foundation/StatusProgress.h"
#include "foundation/Tablet.h"
#include "foundation/PagePrint.h"
#include "print/PrintServices.h"
#include "print/TextilePrintCommand.h"
#include "image/BitmapAdapters.h"
#include "image/FileKind.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/CanvasInfor.h"
#include "foundation/core/CaptionWords.h"
#include "foundation/core/ErrorLog.h"
#include "platform/FreeMemory.h"
#include "platform/Paths.h"
#include "foundation/core/ProgramPaths.h"
#include "foundation/TextUtils.h"
#include "image/UnionBitmap.h"
#include "platform/IniFile.h"
#include "platform/MessagePresenter.h"
#include "tools/effects/FilterForm.h"
#include "tools/effects/ReflectionForm.h"
#include "tools/workarea/WindowForm.h"
#include "tools/workarea/WindowLibForm.h"

#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QThreadPool>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStatusBar>
#include <QInputDialog>
#include <QLabel>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QWheelEvent>
#include <QEventLoop>
#include <QProgressDialog>
#include <thread>

namespace {

QString StatusIni() { return SettingsDir + QStringLiteral("/status.ini"); }

// Entries of the message table for the scanner commands.
constexpr int kNoScannerFound = 108;
constexpr int kScannerNotReady = 109;  // %1 the device, %2 why

// The design windows while a design is active, else null.
IDesignWindows* ActiveDesigns() {
    IDesignWindows* designs = DesignWindows();
    return designs && designs->HasActiveDesign() ? designs : nullptr;
}

// "The image operation failed."
constexpr std::uint32_t kImageOperationFailed = 0x40000012;

bool RunFilterDialog(TEffectParams& params, const TRgbPixels& before, TRgbPixels& result) {
    TFilterForm dialog(MainForm());
    dialog.InitFilter(params.effect, &params, &before);
    if (dialog.exec() != QDialog::Accepted) return false;
    if (const TRgbPixels* shown = dialog.Result()) result = *shown;
    return true;
}

// The kinds File > Open reads, as the open dialog lists them: EPS, which the
// program writes but does not read, is not among them.
QString OpenFileFilter() {
    return QStringLiteral(
        "Designs and pictures (*.tex *.tfc *.wea *.wav *.knt *.bmp *.jpg *.pct *.pcx *.png *.psd *.ras *.tga *.tif "
        "*.vst *.dxf *.svg);;"
        "Warpin Textile 256 Colors File (*.tex);;Warpin Textile Full Colors File (*.tfc);;Warpin Weave File (*.wea);;"
        "Warpin Weave File - V7.01 (*.wav);;Warpin Knit File (*.knt);;Warpin Vector File (*.vst);;"
        "Microsoft Windows Bitmap (*.bmp);;JPEG (*.jpg);;Macintosh PICT (*.pct);;PC Paintbrush File Format (*.pcx);;"
        "PNG (*.png);;PSD (*.psd);;SUN Raster (*.ras);;Targa Image File (*.tga);;TIFF uncomp (*.tif);;"
        "Drawing Interchange File Format (*.dxf);;"
        "Scalable Vector Graphics (*.svg);;ALL Files (*)");
}

struct TEffectItem {
    const char* name;
    const char* caption;
    int effect;  // -1: does nothing
};

} // namespace

TShell::TShell(TMainForm& form) : QObject(&form), form_(form) {
    EffectDialog = RunFilterDialog;
    ExitReflectionMirror = LeaveReflectionMirror;
    OpenFileChooser = [this] {
        const QString folder = platform::TIniFile(SettingsDir + QStringLiteral("/Main.ini"))
                                   .ReadString(QStringLiteral("FileManager"), QStringLiteral("DirectoryName"), QString());
        return QFileDialog::getOpenFileName(&form_, tr("Open"), folder, OpenFileFilter());
    };
    PrinterReady = IsPrinterReady;
    InstallPrintServices();
    AskScanOptions = [this](TSaneDevice& device) {
        TScanOptionsForm dialog(device, &form_);
        // The settings are the user's turn: no waiting cursor over them.
        QApplication::setOverrideCursor(Qt::ArrowCursor);
        const bool accepted = dialog.exec() == QDialog::Accepted;
        QApplication::restoreOverrideCursor();
        return accepted;
    };
    ScanImage = [this](TRgbPixels& pixels, QString* error) {
        const TSaneSession sane;
        QString device = platform::TIniFile(StatusIni()).ReadString(QStringLiteral("Scanner"), QStringLiteral("Device"), QString());
        if (device.isEmpty())
            device = sane.Devices().value(0);
        if (device.isEmpty()) {
            *error = MessageTable().GetString(kNoScannerFound);
            return false;
        }
        // The chosen scanner may be switched off or gone since: the message names it.
        TSaneDevice scanner;
        QString why;
        if (!scanner.Open(device, &why)) {
            *error = MessageTable().GetString(kScannerNotReady).arg(device, why);
            return false;
        }
        // Cancelled in the device's settings: no scan and no message.
        if (AskScanOptions && !AskScanOptions(scanner)) {
            error->clear();
            return false;
        }
        return scanner.Scan(pixels, error);
    };
    AskPrinter = [this](QPrinter& printer) {
        QPrintDialog dialog(&printer, &form_);
        return dialog.exec() == QDialog::Accepted;
    };
}

TShell::~TShell() {
    TMainImageForm::RasterizeQuestion() = nullptr;
    ReleaseHotKeys();
}

void TShell::ReleaseHotKeys() {
    qApp->removeEventFilter(this);
    disconnect(qApp, &QApplication::focusChanged, this, &TShell::ScreenActiveControlChange);
    CaptureList().Clear();
    if (workAreaLink_ && WorkAreaShell() == workAreaLink_.get())
        SetWorkAreaShell(nullptr);
    if (TexActionManager) {
        TexActionManager->ApplyHotKeys(false);
        delete TexActionManager;
        TexActionManager = nullptr;
    }
}

void TShell::CreateHotKeyManager() { TexActionManager = new TTexActionManager; }

void TShell::InstallHooks() {
    qApp->installEventFilter(this);
    UseHintPauseStyle();
    // Out-of-range digits typed into any spin box are set to the limit and the range is shown.
    qApp->installEventFilter(new TSpinRangeGuard(this));
    // Either decimal separator typed into a spin box of decimals is its own.
    qApp->installEventFilter(new TSpinDecimalKeys(this));
    // Buttons captioned with a letter or a sign are named to a screen reader by their hints.
    qApp->installEventFilter(new TButtonNamesFromHints(this));
    qApp->installEventFilter(new TKeyFocusKeeper(form_, this));
    InstallRasterizeQuestion();
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        // Hidden or suspended straight from the front counts as left too.
        if (state == Qt::ApplicationActive)
            AppActivate();
        else
            AppDeactivate();
    });
    connect(qApp, &QApplication::focusChanged, this, &TShell::ScreenActiveControlChange);
    // A new screen size reaches the current tool (the colour combination window refits).
    if (QScreen* screen = QGuiApplication::primaryScreen())
        connect(screen, &QScreen::geometryChanged, this, [this] {
            if (palette_) palette_->DisplayChange();
        });
}

bool TShell::CreateToolPalette() {
    palette_ = new TMainMenuForm(&form_, *this);
    RegisterProgramTools(palette_->Tools());
    ConnectPaletteItems();
    ConnectTablet();
    TexActionManager->OnExecute = [this](const TTexAction& action) { palette_->ExecuteHotKey(action); };
    palette_->MakeMenuHintByShortcut();
    palette_->ActiveDepth = [this] { return ActiveBitsPerPixel(); };
    palette_->ActiveUndoPosition = [this] { return UndoPosition(); };
    // Asked on every mouse event: the document only, nothing worked out.
    palette_->ActiveN3D = [] { return MainImageForm && MainImageForm->N3D; };
    palette_->SetMenusEnabled = [this](bool enabled) {
        for (QAction* menu : form_.menuBar()->actions())
            menu->setEnabled(enabled);
    };
    palette_->OnMenuClose = [this] { UpdateMenuItems(); };
    palette_->OnClearWindowIn = [this] { ClearWindowIn(); };
    palette_->OnPickColour = [this](const TToolMouse& mouse) { PickDesignColour(mouse, palette_->CurrentTool()); };
    palette_->OnBeforeExit = [] { LeaveDesignModes(); };
    palette_->OnZoom = [](int zoomIn, int zoomOut, const QPoint& at) {
        if (IDesignWindows* designs = ActiveDesigns())
            designs->ZoomAt(zoomIn, zoomOut, at);
    };
    palette_->HasSelection = [] {
        IDesignWindows* designs = DesignWindows();
        QRect bounds;
        std::vector<std::uint8_t> inside;
        return designs && designs->HasActiveDesign() && designs->ActiveSelection(bounds, inside);
    };
    palette_->OnInvertRegion = [this] { InvertSelection(); };
    palette_->OnUndo = [this](bool redo) { UndoStep(redo); };
    palette_->SetPaletteHeight();
    palette_->show();
    return true;
}

bool TShell::CreateLayerPanel() {
    InstallLayerWindows(form_, palette_->Tools(), [this] { return palette_->AttachedPopup(); },
                        [this] { UpdateMenuItems(); });
    return LayerForm != nullptr;
}

void TShell::FreeToolPalette() {
    delete palette_;
    palette_ = nullptr;
}

void TShell::CreateTimers() {
    timer200_ = new QTimer(this);
    timer200_->setObjectName(QStringLiteral("Timer200ms"));
    timer200_->setInterval(200);
    connect(timer200_, &QTimer::timeout, this, [this] {
        if (IDesignWindows* designs = DesignWindows())
            designs->Timer200ms();
        if (palette_)
            palette_->Timer200ms();
    });
    timer1000_ = new QTimer(this);
    timer1000_->setObjectName(QStringLiteral("Timer1000ms"));
    timer1000_->setInterval(1000);
    connect(timer1000_, &QTimer::timeout, this, [] {
        if (IDesignWindows* designs = DesignWindows())
            designs->Timer1000ms();
    });
}

void TShell::ListenForHandOver() {
    form_.setAcceptDrops(true);
    handOver_ = new TFileHandOver(this);
    if (handOver_->Listen())
        connect(handOver_, &TFileHandOver::FileRequested, this, [this](const QString& path) {
            // One file at a time: a file handed over while an earlier one's
            // message is still open waits its turn instead of opening another
            // message over it.
            handOverQueue_.append(path);
            if (handOverBusy_)
                return;
            handOverBusy_ = true;
            while (!handOverQueue_.isEmpty()) {
                form_.raise();
                form_.activateWindow();
                form_.WMCopyData(handOverQueue_.takeFirst().toLocal8Bit());
            }
            handOverBusy_ = false;
        });
}

void TShell::CreateFocusSink() {
    // Keys go to the focus sink when the user clicks outside a text box.
    focusSink_ = new QWidget(&form_);
    focusSink_->setObjectName(QStringLiteral("FocusSink"));
    focusSink_->setFocusPolicy(Qt::StrongFocus);
    focusSink_->setGeometry(0, 0, 1, 1);  // an invisible helper under the windows: no place of its own to lay out
    focusSink_->lower();
    focusSink_->show();
    if (palette_)
        palette_->FocusSink = focusSink_;
}

void TShell::FreeFocusSink() {
    delete focusSink_;
    focusSink_ = nullptr;
    if (palette_)
        palette_->FocusSink = nullptr;
}

bool TShell::CreateColourPaletteWindow() {
    // The colour palette window lives from the start; its choices reach the current tool.
    TPaletteForm* colours = CreatePaletteWindow(&form_);
    if (!colours)
        return false;
    TPaletteServices services;
    services.CurrentTool = [this] { return palette_ ? palette_->CurrentTool() : 0; };
    services.ExitTool = [this] {
        if (palette_)
            palette_->ExitForm(true);
    };
    services.ShowColorChart = [](bool show) {
        if (!ColorChartForm)
            return;
        ColorChartForm->setVisible(show);
        if (show)
            ColorChartForm->raise();
    };
    services.PatternLibraryAddColorPattern = [] {
        if (auto* combo = qobject_cast<TStyleComboForm*>(StyleComboForm))
            combo->AddPaletteColour();
    };
    services.StyleComboPaletteClosed = [] {
        if (auto* combo = qobject_cast<TStyleComboForm*>(StyleComboForm))
            combo->ResetComboMenu();
    };
    services.ColorChartSelect = [](int index) {
        if (ColorChartForm)
            ColorChartForm->SelectColorIndex(std::uint8_t(index));
    };
    colours->SetServices(std::move(services));
    LibraryWindowsOfMainWindow().Owner = &form_;
    colours->SetLibraryWindows(&LibraryWindowsOfMainWindow());
    colours->OnChoiceColor = [this](int index) {
        if (palette_)
            ChoiceColorToTool(palette_->Tools(), index);
    };
    colours->OnColorChange = [this](QObject*) {
        if (palette_)
            ColorChangeToTool(palette_->Tools());
    };
    colours->OnCursorIndexChange = [this](QObject*) {
        if (palette_)
            CursorIndexChangeToTool(palette_->Tools());
    };
    return true;
}

void TShell::BindOpenFile() {
    // A recent file opens in a design window; its entry stays while the file is there.
    form_.OnOpenFile = [this](const QString& folder, const QString& name, int index, int bitsPerPixel) {
        if (palette_)
            palette_->ExitForm(true);
        const int kind = GetFileKind(QLatin1Char('.') + QFileInfo(name).suffix());
        IDesignWindows* designs = DesignWindows();
        const bool opened = kind != 0 && designs && designs->OpenFile(folder, name, bitsPerPixel, kind);
        if (!opened && FileHistory && QFileInfo::exists(TFileHistory::FullPath(folder, name)))
            FileHistory->AddFile(folder, name, index, bitsPerPixel);
        UpdateMenuItems();
    };
}

void TShell::LoadHotKeys() {
    const QString setName =
        platform::TIniFile(StatusIni()).ReadString(QStringLiteral("HotKey"), QStringLiteral("File"), QStringLiteral("Drapesmith"));
    const QString name = IsValidHotKeySetName(setName) ? setName : QStringLiteral("Drapesmith");
    const bool loaded = TexActionManager->LoadHotKeyFile(HotKeySetPath(name), DisplayWordsPath(LanguageName));
    TexActionManager->ApplyHotKeys(loaded);
}

void TShell::BuildMenus() {
    QMenu* file = form_.FileMenu();
    QAction* first = file->actions().value(0);
    const auto addFile = [&](const QString& caption, const char* name, void (TShell::*slot)()) {
        auto* action = new QAction(caption, file);
        action->setObjectName(QLatin1String(name));
        file->insertAction(first, action);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    addFile(tr("New &256 Colours..."), "FNewCanvas256Item", &TShell::FNewCanvas256ItemClick);
    addFile(tr("New &Full Colours..."), "FNewCanvasFullItem", &TShell::FNewCanvasFullItemClick);
    addFile(tr("&Open..."), "FOpenItem", &TShell::FOpenItemClick);
    addFile(tr("&Save"), "FSaveItem", &TShell::FSaveItemClick);
    addFile(tr("Save &As..."), "FSaveAsItem", &TShell::FSaveAsItemClick);
    addFile(tr("&Export..."), "FExportItem", &TShell::FExportItemClick);
    addFile(tr("&Close"), "FCloseItem", &TShell::FCloseItemClick);
    file->insertSeparator(first);
    addFile(tr("Rasterize &Vector Objects"), "FRasterizeItem", &TShell::FRasterizeItemClick);
    addFile(tr("Image Vec&torizer..."), "ImageVectorizer", &TShell::ImageVectorizerClick);
    file->insertSeparator(first);
    addFile(tr("Scanner &Setup..."), "FScannerSetupItem", &TShell::FScannerSetupItemClick);
    addFile(tr("&Scanning..."), "FScanningItem", &TShell::FScanningItemClick);
    addFile(tr("&Printing..."), "FPrintingItem", &TShell::FPrintingItemClick);
    addFile(tr("P&rinter Setup..."), "FPrinterSetupItem", &TShell::FPrinterSetupItemClick);
    file->insertSeparator(first);

    QMenu* edit = form_.EditMenu();
    undoItem_ = edit->addAction(tr("&Undo"));
    undoItem_->setObjectName(QStringLiteral("EUndoItem"));
    connect(undoItem_, &QAction::triggered, this, [this] { UndoStep(false); });
    redoItem_ = edit->addAction(tr("&Redo"));
    redoItem_->setObjectName(QStringLiteral("ERedoItem"));
    connect(redoItem_, &QAction::triggered, this, [this] { UndoStep(true); });
    edit->addSeparator();
    AddItem(edit, tr("Cu&t"), "ECutItem", &TShell::ECutItemClick);
    AddItem(edit, tr("&Copy"), "ECopyItem", &TShell::ECopyItemClick);
    AddItem(edit, tr("&Paste"), "EPasteItem", &TShell::EPasteItemClick);
    edit->addSeparator();
    AddItem(edit, tr("&Hot Keys..."), "miHotKey", &TShell::miHotKeyClick);

    QMenu* view = form_.ViewMenu();
    QAction* paletteItem = AddItem(view, tr("&Tool Palette"), "VMainMenuItem", &TShell::VMainMenuItemClick);
    QAction* statusItem = AddItem(view, tr("&Status Bar"), "VStatusBarItem", &TShell::VStatusBarItemClick);
    for (QAction* item : {paletteItem, statusItem})
        item->setCheckable(true);
    AddItem(view, tr("&Rearrange Tool Windows"), "VToolsRearrangeItem", &TShell::VToolsRearrangeItemClick);
    AddItem(view, tr("&N3D Manager"), "VN3DItem", &TShell::VN3DItemClick)->setCheckable(true);
    AddItem(view, tr("Li&brary"), "VLibraryItem", &TShell::VLibraryItemClick);
    AddItem(view, tr("&TexWork"), "VTexWork", &TShell::VTexWorkClick);
    AddWorkAreaLibraryMenu(view, &form_);
    // Showing, hiding and closing the work-area library refresh the menus.
    if (QAction* load = MenuItem(QStringLiteral("ReOpen1")))
        connect(load, &QAction::triggered, this, &TShell::UpdateMenuItems);
    if (WindowLibForm)
        WindowLibForm->OnLibraryExit = [this](QObject*) { UpdateMenuItems(); };
    QMenu* motifs = view->addMenu(tr("&Motive"));
    motifs->setObjectName(QStringLiteral("Motive1"));
    AddItem(motifs, tr("&Save"), "MotiveSave", &TShell::MotiveSaveClick);
    AddItem(motifs, tr("&DeleteAll"), "DeleteAll3", &TShell::DeleteAll3Click);
    AddItem(motifs, tr("&Load"), "MotiveLoad", &TShell::MotiveLoadClick)->setCheckable(true);
    connect(view, &QMenu::aboutToShow, this, [this, paletteItem, statusItem] {
        paletteItem->setChecked(!palette_->isHidden());
        statusItem->setChecked(!form_.statusBar()->isHidden());
    });

    QMenu* window = form_.WindowMenu();
    AddItem(window, tr("&Cascade"), "WCascadeItem", &TShell::WCascadeItemClick);
    AddItem(window, tr("&Tile"), "WTileItem", &TShell::WTileItemClick);
    AddItem(window, tr("&Arrange Icons"), "WArrangeItem", &TShell::WArrangeItemClick);
    AddItem(window, tr("&Minimize All"), "WMinimizeItem", &TShell::WMinimizeItemClick);
    window->addSeparator();
    AddItem(window, tr("&Next"), "WNextItem", &TShell::ActivateNextImage);
    AddItem(window, tr("C&lose"), "WCloseItem", &TShell::CloseActiveImage);
    connect(window, &QMenu::aboutToShow, this, [this, window] { ListOpenDesigns(window); });

    AddItem(form_.HelpMenu(), tr("&About..."), "HAboutItem", &TShell::HAboutItemClick);

    BuildImageMenu();
    ShowHintsOfTitlesOff(*form_.menuBar());
}

void TShell::BuildImageMenu() {
    mnImage_ = new QMenu(tr("&Image"), &form_);
    mnImage_->setObjectName(QStringLiteral("ImageItem"));
    form_.menuBar()->insertMenu(form_.ViewMenu()->menuAction(), mnImage_);
    const auto add = [this](QMenu* menu, const TEffectItem& item) {
        QAction* action = menu->addAction(tr(item.caption));
        action->setObjectName(QLatin1String(item.name));
        const int effect = item.effect;
        // Oilify and Underlay have no effect behind them: shown disabled, saying why.
        if (effect < 0) {
            action->setEnabled(false);
            action->setToolTip(tr("Not available in this version: this effect is not built yet."));
            return;
        }
        connect(action, &QAction::triggered, this, [this, effect] { RunImageEffect(effect); });
    };
    add(mnImage_, {"IIntensityDetectItem", "Intensity Detect...", efIntensityDetect});
    add(mnImage_, {"ISolarizeItem", "Solarize...", efSolarize});
    QMenu* effects = mnImage_->addMenu(tr("Effects"));
    effects->setObjectName(QStringLiteral("ImageEffectsItem"));
    effects->setToolTipsVisible(true);
    // Edge Enhance has no settings and changes the design at once: its text has no dots.
    for (const TEffectItem& item : {TEffectItem{"IEPosterizeItem", "Posterize...", efPosterize},
                                    TEffectItem{"IEMosaicItem", "Mosaic...", efMosaic},
                                    TEffectItem{"IEAverageItem", "Average...", efAverage},
                                    TEffectItem{"IEMedianItem", "Median...", efMedian},
                                    TEffectItem{"IESharpenItem", "Sharpen...", efSharpen},
                                    TEffectItem{"IEAddNoiseItem", "Add Noise...", efAddNoise},
                                    TEffectItem{"IEEmbossItem", "Emboss...", efEmboss},
                                    TEffectItem{"IEUnderlayItem", "Underlay...", -1},
                                    TEffectItem{"IEEdgeEnhanceItem", "Edge Enhance", efEdgeEnhance},
                                    TEffectItem{"IEOilifyItem", "Oilify", -1}})
        add(effects, item);
    QMenu* spatial = mnImage_->addMenu(tr("Spatial Filters"));
    spatial->setObjectName(QStringLiteral("ImageSpatialFiltersItem"));
    for (const TEffectItem& item : {TEffectItem{"ISGradientItem", "Gradient...", efGradient},
                                    TEffectItem{"ISLaplacianItem", "Laplacian...", efLaplacian},
                                    TEffectItem{"ISSobelItem", "Sobel...", efSobel},
                                    TEffectItem{"ISPrewittItem", "Prewitt...", efPrewitt},
                                    TEffectItem{"ISShiftandDifferenceItem", "Shift and Difference...", efShiftDifference},
                                    TEffectItem{"ISLineSegmentItem", "Line Segment...", efLineSegment}})
        add(spatial, item);
    add(mnImage_, {"GrayScaleItem", "Gray Scale", efGrayScale});
    BuildCaptureMenu();
}

void TShell::RunImageEffect(int effect) {
    LOG_SCOPE("");
    IDesignWindows* designs = DesignWindows();
    if (!designs || !designs->HasActiveDesign() || !designs->ActiveBitmap())
        return;
    palette_->ExitForm(true);
    TUnionBitmap& bitmap = *designs->ActiveBitmap();
    QRect rect(0, 0, bitmap.Width, bitmap.Height);
    std::vector<std::uint8_t> inside;
    const bool selected = designs->ActiveSelection(rect, inside);
    TEffectParams params = DefaultEffectParams(effect);
    const bool wasModified = designs->IsModified();
    // An area whose copies the memory left cannot hold runs by bands when
    // the effect allows it, else is refused before anything is taken; a copy
    // refused all the same is told in the same words.
    const QRect area = rect.intersected(QRect(0, 0, bitmap.Width, bitmap.Height));
    const std::int64_t free = platform::FreeMemoryBytes();
    const bool fits = free < 0 || EffectWorkingBytes(area, effect != efEdgeEnhance) <= free;
    const bool byBands = !fits && IsPointEffect(effect) && EffectBandBytes(area.width()) <= free;
    if (!fits && !byBands) {
        WRITE_EXCEPTION_LOG(ERR_MEMORY);
        ShowErrorMessage(ERR_MEMORY);
        return;
    }
    bool stepOpen = false;
    try {
        RunEffectSteps(designs, effect, params, rect, selected ? &inside : nullptr, byBands, wasModified, stepOpen);
    } catch (const std::bad_alloc&) {
        QApplication::restoreOverrideCursor();
        if (stepOpen) {
            designs->UndoTakeBackLatest();
            designs->SetModified(wasModified);
        }
        WRITE_EXCEPTION_LOG(ERR_MEMORY);
        ShowErrorMessage(ERR_MEMORY);
    }
}

void TShell::RunEffectSteps(IDesignWindows* designs, int effect, TEffectParams& params, const QRect& rect,
                            const std::vector<std::uint8_t>* inside, bool byBands, bool wasModified, bool& stepOpen) {
    TUnionBitmap& bitmap = *designs->ActiveBitmap();
    const RGBQUAD* palette = designs->ActivePalette();
    TRgbPixels before, computed;
    // The dialog only previews: the step, and with it the modified mark, comes with OK.
    // By bands it previews a reduced picture, whose result is not the design's.
    if (effect != efEdgeEnhance) {
        before = byBands ? ReadAreaPreview(bitmap, rect, palette, kEffectPreviewSide) : ReadAreaPixels(bitmap, rect, palette);
        if (!EffectDialog || !EffectDialog(params, before, computed))
            return;
        if (byBands) computed = {};
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool saved = designs->UndoSave(1, rect);
    QApplication::restoreOverrideCursor();
    if (!saved)
        return;
    stepOpen = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TStatusSink progress(TStatusSink::kCancellable);
    // The dialog's After box already holds the whole result on a large area: it is written, not made again.
    const bool made = computed.width > 0;
    progress.Start(EffectRowsTotal(bitmap, rect, made || byBands));
    const bool done = byBands ? ApplyEffectByBands(bitmap, rect, inside, palette, params, &progress)
                      : made  ? WriteEffectToBitmap(bitmap, rect, inside, palette, before, computed, {&progress, 0})
                              : ApplyEffectToBitmap(bitmap, rect, inside, palette, params, &progress);
    QApplication::restoreOverrideCursor();
    const bool failed = !done && !progress.Cancelled();
    // A stopped or failed effect leaves no step behind; what it may have
    // written comes back from the step first.
    if (!done) {
        stepOpen = false;
        designs->UndoTakeBackLatest();
        designs->SetModified(wasModified);
        if (failed) {
            WRITE_EXCEPTION_LOG(kImageOperationFailed);
            ShowErrorMessage(kImageOperationFailed);
        }
        return;
    }
    stepOpen = false;
    designs->EditDone();
}

void TShell::ClearWindowIn() {
    LOG_SCOPE("");
    IDesignWindows* designs = DesignWindows();
    if (!designs || !designs->HasActiveDesign() || !designs->ActiveBitmap())
        return;
    TSelectionMask selection;
    if (!designs->ActiveSelection(selection.Bounds, selection.Inside))
        return;
    // With the mirror reflection shown only the mirror image of the selection is cleared.
    int mode = 0, side = 0;
    std::function<QPoint(QPoint)> mirror;
    if (designs->ActiveReflectionShown() && designs->ActiveReflection(mode, side, mirror)) {
        TSelectionMask twin;
        if (!MirrorTwin(selection, mode, side, mirror, twin))
            return;
        selection = std::move(twin);
    }
    palette_->Tools().ShownFlags[sfClear] = false;
    const platform::RGBQUAD* palette = designs->ActivePalette();
    const platform::RGBQUAD background = palette ? palette[1] : platform::RGBQUAD{255, 255, 255, 0};
    // Only the part on the image is cleared and recorded.
    TUnionBitmap* bitmap = designs->ActiveBitmap();
    const QRect onImage = selection.Bounds.intersected(QRect(0, 0, bitmap->Width, bitmap->Height));
    if (onImage.isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool saved = designs->UndoSave(255, onImage);
    const bool cleared = saved && ClearInside(TClearTarget{bitmap, designs->ActiveLayerMask(), background}, selection);
    QApplication::restoreOverrideCursor();
    if (!cleared) {
        WRITE_EXCEPTION_LOG(ERR_MEMORY);
        if (saved)
            designs->UndoDropLast();
        ShowErrorMessage(ERR_MEMORY);
        return;
    }
    designs->EditDone();
}

namespace {
// A file that is not there, or a picture its reader refused for a reason it
// knows: the user is told why.
void TellRefusal(const TOpenRequest& request) {
    const QString path = platform::JoinPath(request.folder, request.name);
    if (!QFileInfo::exists(path))
        ShowErrorMessage(ERR_FILE_MISSING, platform::mbOKOnly, &path);
    else if (!request.refusal.isEmpty())
        platform::MessageDlg(request.refusal, platform::mtError, platform::mbOKOnly);
}

// The file of a request opened, or why not told: what the command line,
// drops and hand-overs share.
bool OpenRequested(const TOpenRequest& request, bool asNative, TMainMenuForm& palette) {
    if (!request.IsValid()) {
        TellRefusal(request);
        return false;
    }
    palette.ExitForm(true);
    IDesignWindows* designs = DesignWindows();
    return designs && designs->OpenFile(request.folder, request.name, request.bitsPerPixel, request.fileKind, asNative);
}
} // namespace

bool TShell::OpenPath(const QString& path, bool asNative) {
    LOG_SCOPE("");
    const bool opened = OpenRequested(OpenRequestOf(path), asNative, *palette_);
    UpdateMenuItems();
    return opened;
}

namespace {
// Logged, never shown: the ERP service's trouble is not the designer's.
constexpr std::uint32_t kErpReportFailed = 0x40000600;
} // namespace

void TShell::ReportToErp(const char* action) {
    if (!erpLink_) return;
    if (!erpReports_) {
        erpReports_ = std::make_unique<QThreadPool>();
        erpReports_->setMaxThreadCount(1);
    }
    std::shared_ptr<LarchErpAPI> link = erpLink_;
    const QString what = QString::fromLatin1(action);
    erpReports_->start([link, what] {
        const bool failed = link->RequestAction(what) == QLatin1String(LarchErpAPI::Failed);
        // The log belongs to the user-interface thread.
        if (failed)
            QMetaObject::invokeMethod(qApp, [] { WRITE_EXCEPTION_LOG(kErpReportFailed); }, Qt::QueuedConnection);
    });
}

void TShell::CloseErpLink() {
    if (!erpLink_) return;
    ReportToErp(LarchErpAPI::ActionClosing);
    erpLink_.reset();
}

void TShell::FirstActivation(const QStringList& arguments) {
    LOG_SCOPE("");
    const TStartupCommand command = ParseCommandLine(arguments);
    IDesignWindows* designs = DesignWindows();
    if (command.kind == TStartupCommand::ErpLink && !command.erpSequence.isEmpty() && !erpLink_) {
        erpLink_ = std::make_shared<LarchErpAPI>(command.erpSequence, erpClient_);
    }
    if (command.kind == TStartupCommand::BlankCanvas) {
        const TCanvasInfor canvas = StartupCanvas(StatusIni(), PaperSizeName);
        if (designs)
            designs->NewCanvasFrom(canvas, 24);
    } else {
        OpenRequested(command.file, false, *palette_);
    }
    // The ERP system hears of the opening once the design is open.
    ReportToErp(LarchErpAPI::ActionOpened);
    UpdateMenuItems();
}

TMenuStateInput TShell::MenuStateInput() const {
    TMenuStateInput in;
    in.startupState = form_.StartupState;
    in.currentTool = palette_ ? palette_->CurrentTool() : 0;
    IDesignWindows* designs = DesignWindows();
    in.openWindows = designs ? designs->DesignCount() : 0;
    in.hasActive = designs && designs->HasActiveDesign();
    if (in.hasActive) {
        in.activeDepth = ActiveBitsPerPixel();
        const TActiveDesignState state = designs->ActiveState();
        in.activeHasSelection = state.selection;
        in.activeRepeat = state.repeat;
        in.activeLayerNo = state.layerNo;
        in.activeRepeatLayerNo = state.repeatLayerNo;
        in.activeIsN3D = state.n3d;
        in.activeMirror = state.mirror;
    }
    in.penVisible = PenManagerForm && PenManagerForm->isVisible();
    in.fullViewVisible = FullViewForm && FullViewForm->isVisible();
    in.paletteVisible = PaletteForm() && PaletteForm()->isVisible();
    in.toolPaletteVisible = palette_ && !palette_->isHidden();
    in.layerVisible = LayerForm && LayerForm->isVisible();
    if (N3DMappingForm)
        in.n3dVisible = N3DMappingForm->isVisible();
    if (MotiveLibForm)
        in.motiveLibVisible = MotiveLibForm->isVisible();
    if (const QWidget* library = form_.findChild<QWidget*>(QStringLiteral("WindowLibForm"), Qt::FindDirectChildrenOnly))
        in.windowLibVisible = library->isVisible();
    in.statusBarVisible = !form_.statusBar()->isHidden();
    in.scannerState = form_.ScannerState;
    for (int i = 0; i < CaptureList().Count(); ++i)
        in.captureFromFillTool.push_back(CaptureList().At(i).Kind == ckFill);
    return in;
}

namespace {
// Searches the menus only: this runs while design windows are being torn down.
QAction* FindMenuItem(const QList<QAction*>& actions, const QString& name) {
    for (QAction* action : actions) {
        QMenu* menu = action->menu();
        if (action->objectName() == name || (menu && menu->objectName() == name))
            return action;
        if (menu)
            if (QAction* found = FindMenuItem(menu->actions(), name))
                return found;
    }
    return nullptr;
}
} // namespace

QAction* TShell::MenuItem(const QString& name) const { return FindMenuItem(form_.menuBar()->actions(), name); }

void TShell::UpdateMenuItems() {
    const TMenuState state = ComputeMenuState(MenuStateInput());
    if (state.frozen)
        return;
    IDesignWindows* designs = DesignWindows();
    if (palette_) {
        if (state.paletteRefresh == TMenuState::EmptyPalette) {
            if (TPaletteForm* colours = PaletteForm())
                colours->ShowPalette(nullptr);
        } else {
            if (state.paletteRefresh == TMenuState::AutoRepeatItems)
                palette_->AutoRepUpdateItem();
            else
                palette_->UpdateItem(ActiveBitsPerPixel());
            if (designs)
                designs->RefreshImage();
        }
    }
    // Items that do not exist in this build are skipped.
    for (const auto& [name, item] : state.items) {
        QAction* action = MenuItem(name);
        if (!action)
            continue;
        if (item.enabled) {
            const QString why = item.offText && menuTexts_ ? menuTexts_->GetString(*item.offText) : QString();
            SetEnabledSayingWhy(*action, *item.enabled, why);
            if (QMenu* menu = action->menu())
                menu->setEnabled(*item.enabled);
            // The menu holding it shows the hint that says why.
            if (QMenu* holder = qobject_cast<QMenu*>(action->parent()); holder && !why.isEmpty())
                holder->setToolTipsVisible(true);
        }
        if (item.checked && action->isCheckable())
            action->setChecked(*item.checked);
    }
    for (QTimer* timer : {timer200_, timer1000_}) {
        if (!timer)
            continue;
        if (state.timersOn && !timer->isActive())
            timer->start();
        else if (!state.timersOn)
            timer->stop();
    }
    // A disabled tool window takes no input.
    if (PenManagerForm)
        PenManagerForm->setEnabled(state.toolWindowsEnabled);
    if (FullViewForm)
        FullViewForm->setEnabled(state.toolWindowsEnabled);
    if (TPaletteForm* colours = PaletteForm())
        colours->setEnabled(state.toolWindowsEnabled);
    if (LayerForm) {
        if (state.hideLayerPanel)
            LayerForm->hide();
        if (state.layerPanelEnabled)
            LayerForm->setEnabled(*state.layerPanelEnabled);
    }
    if (state.fillToolRefresh && palette_)
        palette_->UpdateMenuItems();
    if (state.closePaletteItems && palette_) {
        if (TPaletteForm* colours = PaletteForm())
            colours->ExitForm();
        palette_->CloseMainMenuItem(false);
    }
}

void TShell::AutosaveTimerTimer() {
    // A long operation waits for Cancel between its steps: its half-made design is not backed up.
    if (StatusProgress && StatusProgress->Running())
        return;
    if (IDesignWindows* designs = ActiveDesigns())
        designs->AutoSave();
}

void TShell::FNewCanvas256ItemClick() { NewCanvas(8); }

void TShell::FNewCanvasFullItemClick() { NewCanvas(24); }

void TShell::NewCanvas(int bitsPerPixel) {
    // The vector tool's mirror mode is left first; its Cancel keeps the canvas unmade.
    if (ExitReflectionMirror && !ExitReflectionMirror())
        return;
    palette_->ExitForm(true);
    if (IDesignWindows* designs = DesignWindows())
        designs->NewCanvas(bitsPerPixel);
    else
        NotAvailable(tr("New canvas"));
    UpdateMenuItems();
}

void TShell::FCloseItemClick() { CloseActiveImage(); }

void TShell::FExitItemClick() { form_.close(); }

void TShell::miHotKeyClick() {
    palette_->ExitForm(true);
    TexActionManager->ApplyHotKeys(false);
    {
        THotKeyForm editor(&form_);
        editor.exec();
    }
    TexActionManager->ApplyHotKeys(true);
    palette_->MakeMenuHintByShortcut();
    ShowMenuShortCuts();
}

QAction* TShell::AddItem(QMenu* menu, const QString& caption, const char* name, void (TShell::*slot)()) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    connect(action, &QAction::triggered, this, slot);
    return action;
}

void TShell::ECutItemClick() {
    if (IDesignWindows* designs = ActiveDesigns())
        designs->EditCut();
}

void TShell::ECopyItemClick() {
    if (IDesignWindows* designs = ActiveDesigns())
        designs->EditCopy();
}

void TShell::EPasteItemClick() {
    if (IDesignWindows* designs = ActiveDesigns())
        designs->EditPaste();
}

bool TShell::HasPenManager() const { return PenManagerForm != nullptr; }

int TShell::PenSize() const { return PenManagerForm ? PenManagerForm->GetPenSize() : 0; }

void TShell::SetPenSize(int size) {
    if (PenManagerForm)
        PenManagerForm->SetPenSize(size);
}

TMotiveLibForm* TShell::MotifLibraryWindow() {
    // Made on first use; it lives until the main window goes.
    if (!MotiveLibForm) {
        auto* library = new TMotiveLibForm(&form_);
        library->OnMotiveLoadClick = [this] { MotiveLoadClick(); };
        library->OnLibrarySave = [this](bool on) { form_.SetMotifSaving(on); };
        library->OnMenuRefresh = [this] { UpdateMenuItems(); };
    }
    return MotiveLibForm;
}

void TShell::MotiveSaveClick() {
    MotifLibraryWindow()->MotiveSave();
    UpdateMenuItems();
}

bool TShell::MotifMenuEnabled() const {
    const QAction* motifs = MenuItem(QStringLiteral("Motive1"));
    return motifs && motifs->isEnabled();
}

void TShell::DeleteAll3Click() { MotifLibraryWindow()->MDeleteAll(true); }

void TShell::MotiveLoadClick() {
    QAction* load = MenuItem(QStringLiteral("MotiveLoad"));
    // The item's mark is the window's state before the command (the menu refresh keeps them equal).
    const bool shown = MotiveLibForm && MotiveLibForm->isVisible();
    if (load)
        load->setChecked(!shown);
    if (shown) {
        MotiveLibForm->hide();
    } else {
        ShowWithTheKeys(*MotifLibraryWindow());
    }
    UpdateMenuItems();
}

void TShell::VMainMenuItemClick() {
    // Ending the tool shows the palette; the item's state is taken before.
    const bool show = palette_->isHidden();
    palette_->ExitForm(true);
    palette_->setVisible(show);
    if (!palette_->isHidden())
        palette_->raise();
    UpdateMenuItems();
}

void TShell::VStatusBarItemClick() {
    form_.statusBar()->setVisible(form_.statusBar()->isHidden());
    UpdateMenuItems();
}

void TShell::VToolsRearrangeItemClick() { ArrangeToolWindows(); }

void TShell::VTexWorkClick() {
    LOG_SCOPE("");
    InitTexWorkForm(&form_);
}

bool TShell::OrderSheetShown() const { return TexWork && TexWork->isVisible() && !TexWork->isMinimized(); }

void TShell::VN3DItemClick() {
    LOG_SCOPE("");
    if (!N3DMappingForm)
        return;
    palette_->ExitForm(true);
    // The check mark is the window's shown state (the menu refresh keeps it so).
    QAction* item = MenuItem(QStringLiteral("VN3DItem"));
    if (N3DMappingForm->isVisible()) {
        N3DMappingForm->hide();
    } else {
        N3DMappingForm->ShowMapping();
        N3DMappingForm->UpdateAll();
    }
    if (item)
        item->setChecked(N3DMappingForm->isVisible());
    UpdateMenuItems();
}

void TShell::VLibraryItemClick() {
    LOG_SCOPE("");
    // Shown when hidden; a shown window stays as it is.
    if (!LibraryForm) {
        NotAvailable(tr("Library"));
        return;
    }
    if (LibraryForm->isVisible())
        return;
    LibraryForm->InitForm();
    ShowWithTheKeys(*LibraryForm);
}

void TShell::ArrangeToolWindows() { form_.ArrangeToolWindows(); }

void TShell::SetMenuCaptions(const TStringTable& main, const TStringTable& common) {
    menuTexts_ = &main;
    struct TCaption {
        int number;
        const char* name;
    };
    static const TCaption mainCaptions[] = {
        {2, "FileItem"}, {3, "FNewCanvas256Item"}, {4, "FNewCanvasFullItem"}, {5, "FManagerItem"}, {6, "FReopenItem"},
        {7, "FCloseItem"}, {9, "FResizeCanvasItem"}, {10, "FEnlargeCanvasItem"}, {11, "FScanningItem"},
        {12, "FScannerSetupItem"}, {15, "FExitItem"}, {16, "EditItem"}, {17, "ECutItem"}, {18, "ECopyItem"},
        {19, "EPasteItem"}, {20, "CaptureItem"}, {21, "COverwriteItem"}, {22, "CInsertItem"}, {23, "CEditItem"},
        {24, "CDeleteAllItem"}, {25, "ImageItem"}, {26, "IIntensityDetectItem"}, {27, "ISolarizeItem"},
        {28, "ImageEffectsItem"}, {29, "IEPosterizeItem"}, {30, "IEMosaicItem"}, {31, "IEAverageItem"},
        {32, "IEMedianItem"}, {33, "IESharpenItem"}, {34, "IEAddNoiseItem"}, {35, "IEEmbossItem"},
        {36, "IEUnderlayItem"}, {37, "IEEdgeEnhanceItem"}, {38, "IEOilifyItem"}, {39, "ImageSpatialFiltersItem"},
        {40, "ISGradientItem"}, {41, "ISLaplacianItem"}, {42, "ISSobelItem"}, {43, "ISPrewittItem"},
        {44, "ISShiftandDifferenceItem"}, {45, "ISLineSegmentItem"}, {46, "ViewItem"}, {47, "VPenItem"},
        {48, "VFullViewItem"}, {49, "VPaletteItem"}, {50, "VMainMenuItem"}, {51, "VStatusBarItem"}, {52, "WindowItem"},
        {53, "WCascadeItem"}, {54, "WTileItem"}, {55, "WArrangeItem"}, {56, "WMinimizeItem"}, {57, "HelpItem"},
        {58, "HAboutItem"}, {59, "VLayerItem"}, {156, "WorkArea1"}, {157, "Motive1"}, {158, "FSaveItem"},
        {158, "Save"}, {158, "MotiveSave"}, {159, "DeleteAll1"}, {159, "DeleteAll3"}, {160, "ReOpen1"},
        {160, "MotiveLoad"}, {161, "VToolsRearrangeItem"}, {162, "VN3DItem"}, {163, "FRasterizeItem"},
        {175, "GrayScaleItem"}, {177, "ImageVectorizer"}, {178, "BuyItem"}, {179, "VPenandFullviewItem"},
        {180, "VCanvasTabItem"}, {181, "miHotKey"}, {185, "VTexWork"}};
    static const TCaption commonCaptions[] = {
        {80, "FPrinterSetupItem"}, {81, "FPrintingItem"}, {82, "FFontItem"}, {83, "FEnvironmentItem"}};
    // A number past the table's end gives an empty caption; items of this build only.
    const auto apply = [this](const TStringTable& table, const TCaption& caption) {
        if (QAction* item = MenuItem(QLatin1String(caption.name)))
            item->setText(table.GetString(caption.number));
    };
    for (const TCaption& caption : mainCaptions)
        apply(main, caption);
    for (const TCaption& caption : commonCaptions)
        apply(common, caption);
    // The table's "DeleteAll" shows as words; its own text stays as the item's hint.
    for (const char* name : {"DeleteAll1", "DeleteAll3"})
        if (QAction* item = MenuItem(QLatin1String(name))) {
            item->setStatusTip(CaptionWithoutMnemonic(item->text()));
            item->setText(SpacedCaption(item->text()));
        }
    ShowMenuShortCuts();
}

void TShell::ShowMenuShortCuts() {
    // The menu shows the key of the hot-key command behind each item; the key
    // itself still goes through the hot keys, so it acts once.
    struct TItemCommand {
        const char* item;
        const char* category;
        const char* command;
    };
    static const TItemCommand items[] = {
        {"FNewCanvas256Item", "Main", "New256"}, {"FNewCanvasFullItem", "Main", "NewFull"},
        {"FSaveItem", "Main", "Save"},           {"FManagerItem", "Main", "Open"},
        {"FEnlargeCanvasItem", "Main", "EnlargeCanvas"}, {"FPrintingItem", "Main", "Print"},
        {"ECutItem", "Main", "Cut"},             {"ECopyItem", "Main", "Copy"},
        {"EPasteItem", "Main", "Paste"},         {"EUndoItem", "Normal", "Undo"},
        {"ERedoItem", "Normal", "Redo"},         {"FCloseItem", "System", "CtrlF4Close"},
        {"FExitItem", "System", "AltF4Exit"},    {"WNextItem", "System", "CtrlF6Next"},
        {"WCloseItem", "System", "CtrlF4Close"},
    };
    if (!TexActionManager)
        return;
    for (const TItemCommand& entry : items) {
        // The Open key's entry is File > Open while there is no file manager.
        const bool openKey = QLatin1String(entry.item) == QLatin1String("FManagerItem") && !FileManagerRunner();
        QAction* item = MenuItem(openKey ? QStringLiteral("FOpenItem") : QLatin1String(entry.item));
        if (!item)
            continue;
        item->setText(TexActionManager->CaptionWithKey(item->text(), QLatin1String(entry.category), QLatin1String(entry.command)));
    }
}

void TShell::HideUnavailableMenuItems() {
    // Entries whose commands this build does not offer (their windows are not built).
    for (const char* name : {"N7", "Screencam1", "ProgramUpdate",
                             "BuyItem", "VPenDockItem", "VFullViewDockItem"})
        if (QAction* item = MenuItem(QLatin1String(name)))
            item->setVisible(false);
}

void TShell::AppActivate() {
    if (Tablet)
        Tablet->ActivateContext();
    if (IDesignWindows* designs = DesignWindows())
        designs->ActivateWindow();
    if (TexActionManager)
        TexActionManager->SetHotKeysActive(true);
    // The system's beep is silent while the program is in front; the
    // program's own warning beeps still sound.
    BeepOff = SystemBeepOn();
    if (BeepOff)
        SetSystemBeep(false);
}

void TShell::AppDeactivate() {
    if (TexActionManager)
        TexActionManager->SetHotKeysActive(false);
    // The setting found at the activation comes back.
    if (BeepOff)
        SetSystemBeep(true);
}

void TShell::AppModalBegin() {
    if (TexActionManager)
        TexActionManager->ApplyHotKeys(false);
}

void TShell::AppModalEnd() {
    // On again even when the set had not loaded at start.
    if (TexActionManager)
        TexActionManager->ApplyHotKeys(true);
}

void TShell::ScreenActiveControlChange(QWidget*, QWidget* now) {
    if (!now || !now->hasFocus() || !TexActionManager)
        return;
    // Typing into a text box never fires a command, on the active window too.
    TexActionManager->SetHotKeysActive(!AcceptsTextInput(now));
}

void TShell::AppHint(const QString& hint) {
    if (QLabel* panel = StatusPanel(form_.statusBar(), 4))
        panel->setText(hint);
}

QMdiArea* TShell::MdiArea() const { return form_.MdiArea(); }

void TShell::WCascadeItemClick() {
    if (QMdiArea* area = MdiArea()) {
        for (QMdiSubWindow* child : area->subWindowList())
            if (child->isMinimized())
                child->showNormal();
        area->cascadeSubWindows();
    }
}

void TShell::WTileItemClick() {
    if (QMdiArea* area = MdiArea()) {
        for (QMdiSubWindow* child : area->subWindowList())
            if (child->isMinimized())
                child->showNormal();
        area->tileSubWindows();
    }
}

void TShell::WArrangeItemClick() {
    // Minimised children line up along the bottom of the area.
    QMdiArea* area = MdiArea();
    if (!area)
        return;
    int x = 0;
    for (QMdiSubWindow* child : area->subWindowList()) {
        if (!child->isMinimized())
            continue;
        child->move(x, area->viewport()->height() - child->height());
        x += child->width();
    }
}

void TShell::WMinimizeItemClick() {
    if (QMdiArea* area = MdiArea()) {
        const QList<QMdiSubWindow*> children = area->subWindowList();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            (*it)->showMinimized();
    }
}

void TShell::HAboutItemClick() {
    TAboutBox box(&form_);
    AboutBox = &box;
    box.exec();
}

namespace {
bool WarnNoPrinter(const std::function<bool()>& ready) {
    if (ready && ready())
        return false;
    platform::TMessageRequest request;
    request.type = platform::mtWarning;
    request.caption = QStringLiteral("Warning");
    request.text = MessageTable().GetString(104);
    platform::PresentMessage(request);
    return true;
}

} // namespace

void TShell::FPrintingItemClick() {
    LOG_SCOPE("");
    IDesignWindows* designs = DesignWindows();
    if (!designs || !designs->HasActiveDesign() || !designs->ActiveBitmap())
        return;
    palette_->ExitForm(true);
    if (WarnNoPrinter(PrinterReady))
        return;
    QPrinter printer(QPrinter::HighResolution);
    TMainImageForm* window = MainImageForm && MainImageForm->Bitmap() == designs->ActiveBitmap() ? MainImageForm : nullptr;
    const int dpi = window && window->CanvasInfor.DPI > 0 ? window->CanvasInfor.DPI : CanvasDPIX > 0 ? CanvasDPIX : 160;
    TextilePrintCommand(&form_, *designs->ActiveBitmap(), window, designs->ActiveDocumentName(), dpi, printer);
}

void TShell::FPrinterSetupItemClick() {
    palette_->ExitForm(true);
    if (WarnNoPrinter(PrinterReady))
        return;
    QPrinter printer;
    if (AskPrinter)
        AskPrinter(printer);
}

QStringList TShell::FindScanners() {
    // Asking the network for scanners takes seconds: the search runs on its own
    // thread with its own session while a note says what the program is doing.
    QStringList devices;
    QEventLoop loop;
    std::thread search([&devices, &loop] {
        const TSaneSession sane;
        devices = sane.Devices();
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    QProgressDialog note(tr("Looking for scanners..."), QString(), 0, 0, &form_);
    note.setWindowTitle(tr("Scanner Setup"));
    KeepTitleWhole(note);
    note.setWindowModality(Qt::ApplicationModal);
    note.setMinimumDuration(0);
    note.show();
    loop.exec();
    search.join();
    return devices;
}

void TShell::FScannerSetupItemClick() {
    LOG_SCOPE("");
    palette_->ExitForm(true);
    const QStringList devices = FindScanners();
    if (devices.isEmpty()) {
        platform::MessageDlg(MessageTable().GetString(kNoScannerFound), platform::mtError, platform::mbOKOnly);
        return;
    }
    platform::TIniFile ini(StatusIni());
    const QString current = ini.ReadString(QStringLiteral("Scanner"), QStringLiteral("Device"), QString());
    QInputDialog choice(&form_);
    choice.setWindowTitle(tr("Scanner Setup"));
    choice.setLabelText(tr("Scanner:"));
    choice.setComboBoxItems(devices);
    choice.setComboBoxEditable(false);
    choice.setTextValue(devices.value(std::max(0, int(devices.indexOf(current)))));
    // The list of device names is narrower than the window manager's title
    // bar needs. The dialog lays itself out when first measured: the strut
    // goes into that layout.
    choice.sizeHint();
    KeepTitleWhole(choice);
    const QString chosen = choice.exec() == QDialog::Accepted ? choice.textValue() : QString();
    if (!chosen.isEmpty())
        ini.WriteString(QStringLiteral("Scanner"), QStringLiteral("Device"), chosen);
}

void TShell::FScanningItemClick() {
    LOG_SCOPE("");
    IDesignWindows* designs = DesignWindows();
    if (!designs || !designs->HasActiveDesign() || !designs->ActiveBitmap() || !ScanImage)
        return;
    palette_->ExitForm(true);
    TUnionBitmap& bitmap = *designs->ActiveBitmap();
    const QRect whole(0, 0, bitmap.Width, bitmap.Height);
    // The step is recorded before anything changes; a failed scan leaves none.
    const bool wasModified = designs->IsModified();
    if (!designs->UndoSave(255, whole))
        return;
    TRgbPixels scan;
    QString error;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool scanned = ScanImage(scan, &error);
    QApplication::restoreOverrideCursor();
    TPalette* palette = designs->ActiveDesignPalette();
    // The background everywhere, then the scan from the top left; a 256-colour
    // design takes the scan's own colours.
    const QRect placed = scanned && palette && scan.bgr.size() >= std::size_t(scan.width) * std::size_t(scan.height) * 3
                             ? PlaceScan(bitmap, *palette, scan.bgr.data(), scan.width, scan.height)
                             : QRect();
    if (placed.isEmpty()) {
        designs->UndoDropLast();
        designs->SetModified(wasModified);
        if (!error.isEmpty())
            platform::MessageDlg(error, platform::mtError, platform::mbOKOnly);
        return;
    }
    designs->ScanPlaced(placed);
    designs->EditDone();
    UpdateMenuItems();
}

void TShell::NotAvailable(const QString& what) {
    platform::MessageDlg(what + QStringLiteral(": not available yet"), platform::mtInformation, platform::mbOKOnly);
}

bool TShell::HasImageWindow() const {
    const IDesignWindows* designs = DesignWindows();
    return designs && designs->DesignCount() > 0;
}

int TShell::ActiveBitsPerPixel() const {
    IDesignWindows* designs = DesignWindows();
    if (!designs || !designs->HasActiveDesign() || !designs->ActiveBitmap())
        return 0;
    return designs->ActiveBitmap()->BitsPerPixel;
}

bool TShell::IsButtonEnabled(const char* button) const {
    const QToolButton* b = palette_ ? palette_->Button(QLatin1String(button)) : nullptr;
    return b && b->isEnabled();
}

void TShell::SayWhyButtonOff(const char* button) {
    if (palette_)
        palette_->SayWhyButtonOff(button);
}

void TShell::SetButtonDown(const char* button, bool down) {
    if (palette_)
        palette_->SetButtonDown(button, down);
}

void TShell::FSaveItemClick() {
    LOG_SCOPE("");
    // The vector tool's mirror mode is left first; when it refuses, nothing is saved.
    if (ExitReflectionMirror && !ExitReflectionMirror())
        return;
    if (IDesignWindows* designs = ActiveDesigns())
        designs->SaveActive();
    UpdateMenuItems();
}

bool TShell::FormMouseWheel(Qt::KeyboardModifiers shift, int delta) {
    IDesignWindows* designs = ActiveDesigns();
    // The vector tool's text editing keeps the wheel to itself.
    if (designs && designs->ActiveVectorTextEditing())
        return true;
    const int tool = palette_ ? palette_->CurrentTool() : 0;
    if (ToolTakesWheel(tool)) {
        palette_->iMainImageMouseWheel(shift, delta);
    } else if (designs && (shift & Qt::ControlModifier)) {
        // Ctrl with the wheel zooms, away from the user in, towards the user out.
        designs->ZoomByKey(delta > 0 ? 'A' : 'S');
    } else if (designs) {
        // With the motif library open the wheel is that window's.
        const QAction* motifs = MenuItem(QStringLiteral("MotiveLoad"));
        if (!motifs || !motifs->isChecked())
            designs->WheelScroll(delta);
    }
    if (designs && palette_ && tool == toolVector)
        designs->UpdateVectorView();
    return true;
}

bool TShell::ToolTakesWheel(int tool) const {
    if (!palette_)
        return false;
    // The grouping workshop and the style combination take it while their
    // windows show, the vector tool while the garment detail library shows.
    const QWidget* window = nullptr;
    // Objects placed with their spacing still open take it in any case.
    if (tool == toolVector && VecDrawEngine() && VecDrawEngine()->MovingState == 2)
        return true;
    if (tool == toolVector)
        window = DetailForm;
    else if (tool == toolStyleCombo && StyleComboForm)
        window = StyleComboForm;
    else if (tool == toolGroupingWorkshop || tool == toolStyleCombo)
        window = dynamic_cast<const QWidget*>(palette_->Tools().Current());
    return window && window->isVisible();
}

void TShell::FSaveAsItemClick() {
    if (IDesignWindows* designs = ActiveDesigns()) {
        // The tool ends before the dialog; what it holds unconfirmed is kept
        // first, as every save keeps it, so its end takes nothing back.
        palette_->Tools().KeepUnconfirmed();
        palette_->ExitForm(true);
        designs->SaveActiveAs();
    }
    UpdateMenuItems();
}

void TShell::FExportItemClick() {
    // The tool stays, as with Save: the export keeps what it holds
    // unconfirmed before it writes, so the picture holds what the window
    // shows and leaving the tool afterwards takes nothing out of it.
    if (IDesignWindows* designs = ActiveDesigns())
        designs->ExportActive();
}

void TShell::FOpenItemClick() {
    LOG_SCOPE("");
    palette_->ExitForm(true);
    const QString path = OpenFileChooser ? OpenFileChooser() : QString();
    if (path.isEmpty())
        return;
    const TOpenRequest request = OpenRequestOf(path);
    IDesignWindows* designs = DesignWindows();
    if (!request.IsValid()) {
        if (request.refusal.isEmpty())
            ShowErrorMessage(ERR_FILE_READ, platform::mbOKOnly, &path);
        TellRefusal(request);
        return;
    }
    if (designs && designs->OpenFile(request.folder, request.name, request.bitsPerPixel, request.fileKind) &&
        FileHistory)
        FileHistory->AddFile(request.folder, request.name, request.fileKind, request.bitsPerPixel);
    UpdateMenuItems();
}
void TShell::OpenFileManager() {
    if (ExitReflectionMirror && !ExitReflectionMirror())
        return;
    // Until the file manager is built, the Open key opens a design as File > Open does.
    if (!FileManagerRunner()) {
        FOpenItemClick();
        return;
    }
    FManagerItemClick();
}

void TShell::ZoomByKey(int letter) {
    if (IDesignWindows* designs = ActiveDesigns())
        designs->ZoomByKey(letter);
}

void TShell::EnterEnlargeCanvas() {
    if (IDesignWindows* designs = ActiveDesigns())
        designs->EnterEnlargeCanvas();
}

int TShell::UndoPosition() const {
    IDesignWindows* designs = DesignWindows();
    return designs && designs->HasActiveDesign() ? designs->UndoPosition() : -1;
}

void TShell::UndoStep(bool redo) {
    IDesignWindows* designs = DesignWindows();
    if (!designs || !designs->HasActiveDesign())
        return;
    const int kept = palette_->CurrentTool();
    const int before = designs->UndoPosition();
    palette_->ExitForm(true);
    // A tool that took back the step it held open (a preview not placed) as
    // it ended has done what the undo key asks.
    if (redo)
        designs->Redo();
    else if (designs->UndoPosition() >= before)
        designs->Undo();
    designs->RefreshImage();
    palette_->Tools().ResumeAfterUndo(kept);
}

void TShell::FitWindowToImage() {
    if (IDesignWindows* designs = ActiveDesigns())
        designs->FitWindowToImage();
}

// The Window menu ends with one entry per open design, the active one checked.
void TShell::ListOpenDesigns(QMenu* window) {
    for (QAction* action : window->actions())
        if (action->property("designEntry").isValid()) {
            window->removeAction(action);
            action->deleteLater();
        }
    IDesignWindows* designs = ActiveDesigns();
    const std::vector<QString> titles = designs ? designs->DesignTitles() : std::vector<QString>();
    const int active = designs ? designs->ActiveDesignIndex() : -1;
    if (!titles.empty()) window->addSeparator()->setProperty("designEntry", true);
    for (int i = 0; i < int(titles.size()); ++i) {
        QAction* entry = window->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(titles[std::size_t(i)]));
        entry->setObjectName(QStringLiteral("WDesign%1").arg(i + 1));
        entry->setProperty("designEntry", true);
        entry->setCheckable(true);
        entry->setChecked(i == active);
        connect(entry, &QAction::triggered, this, [this, i] {
            if (IDesignWindows* open = ActiveDesigns()) open->ActivateDesign(i);
            UpdateMenuItems();
        });
    }
}

void TShell::ActivateNextImage() {
    if (IDesignWindows* designs = ActiveDesigns())
        designs->ActivateNext();
}

void TShell::CloseActiveImage() {
    // The design's own close asks first and ends the tool after the answer.
    if (IDesignWindows* designs = ActiveDesigns())
        designs->CloseActive();
    UpdateMenuItems();
}

void TShell::CloseMainWindow() { form_.close(); }

void TShell::SelectWhole() {
    if (IDesignWindows* designs = ActiveDesigns())
        designs->SelectWhole();
    UpdateMenuItems();
}

void TShell::ReleaseSelection() {
    if (IDesignWindows* designs = ActiveDesigns())
        designs->ReleaseSelection();
    UpdateMenuItems();
}

void TShell::InvertSelection() {
    if (IDesignWindows* designs = ActiveDesigns())
        designs->InvertSelection();
    UpdateMenuItems();
}

bool TShell::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
        // Esc that no control of a tool window used, nor the window itself, closes it.
        if (watched->isWidgetType() && ClosesOnEscape(static_cast<QWidget*>(watched), *static_cast<QKeyEvent*>(event))) {
            event->accept();
            watched->event(event);
            if (!event->isAccepted())
                static_cast<QWidget*>(watched)->close();
            return true;
        }
        return HandleKey(watched, static_cast<QKeyEvent*>(event));
    case QEvent::KeyRelease:
        return HandleKey(watched, static_cast<QKeyEvent*>(event));
    case QEvent::ShortcutOverride:
        return TakeFromWindowShortcuts(watched, static_cast<QKeyEvent*>(event));
    case QEvent::WindowBlocked:
    case QEvent::WindowUnblocked:
        // A modal dialog over the main window: no hot key acts while it is open.
        if (watched == &form_) {
            if (event->type() == QEvent::WindowBlocked)
                AppModalBegin();
            else
                AppModalEnd();
        }
        return false;
    case QEvent::Wheel:
        // The wheel over the design windows goes through the main window's routing.
        if (watched->isWidgetType() && form_.MdiArea() && form_.MdiArea()->isAncestorOf(static_cast<QWidget*>(watched))) {
            auto* wheel = static_cast<QWheelEvent*>(event);
            if (wheel->angleDelta().y() != 0)
                return FormMouseWheel(wheel->modifiers(), wheel->angleDelta().y());
        }
        // Over a view of the current tool the wheel is the tool's.
        if (watched->isWidgetType() && palette_ &&
            static_cast<QWidget*>(watched)->window()->property(kToolInputWindowProperty).toBool()) {
            auto* wheel = static_cast<QWheelEvent*>(event);
            if (wheel->angleDelta().y() == 0)
                return false;
            palette_->iMainImageMouseWheel(wheel->modifiers(), wheel->angleDelta().y());
            return true;
        }
        return false;
    case QEvent::Enter:
        // Every window's controls, the palette's and the tool windows' too (not a tooltip's own label).
        if (watched->isWidgetType() && static_cast<QWidget*>(watched)->window()->windowType() != Qt::ToolTip)
            AppHint(static_cast<QWidget*>(watched)->toolTip());
        return false;
    case QEvent::MouseMove:
        // An entry of a menu that is off says why in the status bar, as a button that is off does.
        if (auto* menu = qobject_cast<QMenu*>(watched)) {
            const QAction* entry = menu->actionAt(static_cast<QMouseEvent*>(event)->position().toPoint());
            if (entry && !entry->isEnabled() && !entry->statusTip().isEmpty()) AppHint(entry->statusTip());
        }
        return false;
    case QEvent::MouseButtonPress:
        // The pen talks to this program again after a click (another may have taken it).
        if (Tablet && watched == QApplication::activeWindow())
            Tablet->ActivateContext();
        // A click outside a text box takes the focus from it, so hot keys work again.
        if (watched->isWidgetType() && focusSink_) {
            auto* clicked = static_cast<QWidget*>(watched);
            // A press the control under the mouse ignored (a spin box's frame)
            // comes on to its parent: judged by the control it was meant for.
            QWidget* under = clicked->childAt(static_cast<QMouseEvent*>(event)->position().toPoint());
            if (!under)
                under = clicked;
            QWidget* focus = QApplication::focusWidget();
            if (focus && clicked->window() == &form_ && focus != under && !focus->isAncestorOf(under) &&
                AcceptsTextInput(focus) && !AcceptsTextInput(under))
                focusSink_->setFocus();
        }
        return false;
    case QEvent::DragEnter:
        if (watched == &form_) {
            auto* drag = static_cast<QDragEnterEvent*>(event);
            if (drag->mimeData()->hasUrls()) {
                drag->acceptProposedAction();
                return true;
            }
        }
        return false;
    case QEvent::Drop:
        if (watched == &form_) {
            auto* drop = static_cast<QDropEvent*>(event);
            const QList<QUrl> urls = drop->mimeData()->urls();
            drop->acceptProposedAction();
            for (const QUrl& url : urls)
                if (url.isLocalFile())
                    OpenPath(url.toLocalFile(), true);
            return true;
        }
        return false;
    default:
        return false;
    }
}

namespace {
// Controls whose arrows, pages and letters move their own choice.
bool TakesKeysOfItsOwn(const QWidget& control) {
    return qobject_cast<const QAbstractItemView*>(&control) || qobject_cast<const QComboBox*>(&control)
        || qobject_cast<const QAbstractSpinBox*>(&control) || qobject_cast<const QAbstractSlider*>(&control);
}
} // namespace

bool TShell::KeysOfTheDesign(const QWidget* window) const {
    if (window == &form_ || window == palette_)
        return true;
    return palette_ && window == dynamic_cast<const QWidget*>(palette_->Tools().Current());
}

bool TShell::HotKeyFromOtherWindow(QWidget* target, QKeyEvent* event) {
    QWidget* focus = QApplication::focusWidget();
    QWidget* window = focus ? focus->window() : target->window();
    if (event->type() != QEvent::KeyPress || KeysOfTheDesign(window) || window->isModal() ||
        qobject_cast<const QDialog*>(window) || !window->isVisible() || QApplication::activeModalWidget() ||
        window->property(kToolInputWindowProperty).toBool())
        return false;
    const Qt::WindowType kind = window->windowType();
    if (kind != Qt::Window && kind != Qt::Tool && kind != Qt::Dialog)
        return false;
    // Each key once: at the focused control, or at its window when the
    // control has keys of its own and left this one.
    QWidget* at = focus && TakesKeysOfItsOwn(*focus) ? window : focus ? focus : window;
    if (target != at || KeepsTypedKey(focus, *event))
        return false;
    // The command chords only: plain keys, Esc and Enter are the window's own
    // (its zoom letters, its Esc that leaves a mode).
    if (!(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    const int word = keywords::KeyWordOf(event->key(), event->modifiers());
    if (word == 0 || !TexActionManager->FindActionByShortCut(word))
        return false;
    TexActionManager->SetHotKeysActive(true);
    return TexActionManager->FireShortCut(word);
}

bool TShell::ClosesOnEscape(const QWidget* watched, const QKeyEvent& key) const {
    if (key.key() != Qt::Key_Escape || key.modifiers() != Qt::NoModifier || !watched->isWindow())
        return false;
    // A dialog rejects itself; the palette leaves the key to the current tool.
    if (watched == &form_ || watched == palette_ || qobject_cast<const QDialog*>(watched))
        return false;
    return watched->property(kClosesOnEscapeProperty).toBool();
}

bool TShell::TakeFromWindowShortcuts(QObject* watched, QKeyEvent* event) {
    if (!TexActionManager || !TexActionManager->Active || !watched->isWidgetType() || !HasImageWindow())
        return false;
    auto* target = static_cast<QWidget*>(watched);
    QWidget* focus = QApplication::focusWidget();
    if (target != focus || !KeysOfTheDesign(target->window()) || AcceptsTextInput(focus))
        return false;
    const int word = keywords::KeyWordOf(event->key(), event->modifiers());
    if (word == 0 || !TexActionManager->FindActionByShortCut(word))
        return false;
    // Accepted: the key comes as a key press, which HandleKey gives the hot key.
    event->accept();
    return true;
}

bool TShell::HandleKey(QObject* watched, QKeyEvent* event) {
    if (!TexActionManager || !palette_ || !watched->isWidgetType())
        return false;
    // The undo key held repeats no undo; it comes up wherever the focus has
    // gone meanwhile (a tool taken up again after the undo puts it in its box).
    if (event->type() == QEvent::KeyRelease && !event->isAutoRepeat())
        palette_->ClearKeyLatches();
    // Each key once: at the focused control, or the active window without one.
    auto* target = static_cast<QWidget*>(watched);
    if (HotKeyFromOtherWindow(target, event))
        return true;
    QWidget* focus = QApplication::focusWidget();
    // With no window active (one just gone), a key sent to the design's own controls is still the design's.
    QWidget* active = QApplication::activeWindow();
    // A list, combo box, spin box or slider of the tool's own window, clicked
    // into, has the keys first; those it leaves come up to its window and go
    // on from there to the hot keys and the tool.
    const bool controlFirst = focus && focus->window() != &form_ && focus->window() != palette_
        && KeysOfTheDesign(focus->window()) && TakesKeysOfItsOwn(*focus);
    if (controlFirst ? target != focus->window() : focus ? target != focus : active ? target != active : !KeysOfTheDesign(target->window()))
        return false;
    // Dialogs and other windows keep their keys; a view of the current tool
    // passes them on, and so do the palette and the tool's window (Esc there
    // closes the window).
    const bool toolView = target->window()->property(kToolInputWindowProperty).toBool();
    if (!KeysOfTheDesign(target->window()) && !toolView)
        return false;
    if (target->window() != &form_ && target->window() != palette_ && event->key() == Qt::Key_Escape && !toolView)
        return false;
    const bool press = event->type() == QEvent::KeyPress;
    const int word = keywords::KeyWordOf(event->key(), event->modifiers());
    if (!HasImageWindow())
        return press && word != 0 && TexActionManager->FireShortCut(word);
    // Hot keys rest while a text box has the focus, but for the chords it
    // has no editing use for: those are the program's commands, and only they.
    if (AcceptsTextInput(focus)) {
        const bool command = press && word != 0 && !KeepsTypedKey(focus, *event);
        TexActionManager->SetHotKeysActive(command);
        return command && TexActionManager->FireShortCut(word);
    }
    TexActionManager->SetHotKeysActive(true);
    if (!TexActionManager->Active)
        return false;
    int key = keywords::VirtualKeyOf(event->key(), event->modifiers());
    // Delete over a tool's view is no command to clear the design's selection.
    constexpr int vkDelete = 0x2E;
    if (toolView && key == vkDelete)
        return false;
    const Qt::KeyboardModifiers shift = event->modifiers();
    // The navigator follows the Z key for its straight angle legs.
    if (FullViewForm) {
        if (press)
            FullViewForm->ImageKeyDown(std::uint16_t(key), unsigned(shift));
        else
            FullViewForm->ImageKeyUp(std::uint16_t(key), unsigned(shift));
    }
    if (!press) {
        palette_->iMainImageKeyUp(key, shift);
        return true;
    }
    if (word != 0 && TexActionManager->FireShortCut(word))
        return true;
    // The keypad's + and - stand for the main keyboard's: Ctrl with either zooms.
    if (const int main = keywords::MainKeyboardWordOf(word); main != 0 && TexActionManager->FireShortCut(main))
        return true;
    // With no tool current the palette window in one of its modes (Enter
    // presses its protect button), else the pen (Enter applies a kasuri
    // stroke), has the key before the tool palette.
    if (key != 0 && palette_->CurrentTool() == toolNone) {
        TPaletteForm* colours = PaletteForm();
        if (colours && colours->EditMode != 0)
            colours->FormKeyDown(event->key(), shift);
        else if (TPenManagerServices* pens = PenManager())
            pens->ImageKeyDown(key, unsigned(shift));
    }
    if (key != 0)
        palette_->iMainImageKeyDown(key, shift);
    if (key != 0 && palette_->CurrentTool() == toolNone)
        if (IDesignWindows* designs = ActiveDesigns())
            designs->KeyDown(key, shift);
    return true;
}
