// The Capture menu, File > Font and File > File Manager, and the state the
// palette's item rules read of the main window and the active design.
#include "colour/ColorLibraryWindows.h"
#include "mapping3d/N3DMappingForm.h"
#include "style/StyleWindows.h"
#include "app/Shell.h"

#include "app/CaptureEditForm.h"
#include "app/DesignWindows.h"
#include "app/FileManagerLink.h"
#include "app/MainForm.h"
#include "app/MainMenuForm.h"
#include "shell/core/CaptureList.h"
#include "foundation/FileHistory.h"
#include "foundation/core/CallTrace.h"
#include "foundation/Tablet.h"
#include "foundation/core/Fonts.h"
#include "foundation/core/ProgramPaths.h"
#include "image/FileKind.h"
#include "image/UnionBitmap.h"
#include "shell/core/TexActionManager.h"
#include "tools/workarea/core/WorkAreaHost.h"
#include "shell/core/PenServices.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDialog>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

// Connects the shell's menu commands and tool palette to the active design, the capture list and
// the file manager. Commands reach the design through one lookup that yields null when none is
// open, so each handles that case itself. The palette and the selection tool get callbacks that
// read the current state whenever they run. The file manager window is started through a
// replaceable function, which receives a request holding filters, depths and the callbacks for
// reading, saving and merging. The palette must exist before its items are connected or the File
// and Capture commands that leave a tool are run.
const char* const kFileManagerFilter =
    "Warpin Textile 256 Colors File (*.tex)|*.tex|Warpin Textile Full Colors File (*.tfc)|*.tfc|Warpin Weave File "
    "(*.wea)|*.wea|Warpin Weave File - V7.01 (*.wav)|*.wav|Warpin Knit File (*.knt)|*.knt|Warpin Vector File "
    "(*.vst)|*.vst|Microsoft Windows Bitmap (*.bmp)|*.bmp|JPEG (*.jpg)|*.jpg|Macintosh PICT (*.pct)|*.pct|PC "
    "Paintbrush File Format (*.pcx)|*.pcx|PNG (*.png)|*.png|PSD (*.psd)|*.psd|SUN Raster (*.ras)|*.ras|Targa Image "
    "File (*.tga)|*.tga|TIFF uncomp (*.tif)|*.tif|Encapsulated PostScript File (*.eps)|*.eps|Drawing Interchange File "
    "Format (*.dxf)|*.dxf|Scalable Vector Graphics (*.svg)|*.svg|Warpin Textile 256 Color File -V10.0 "
    "(*.tex)|*.tex|Warpin Textile Full Color File -V10.0 (*.tfc)|*.tfc|Warpin Vector File -V10.0 "
    "(*.vst)|*.vst|ALL Files (*.*)|*.*";

// Compared with the list above, this one adds the t3d and n3d kinds and leaves out vst, dxf, svg,
// the V10.0 entries and ALL Files.
const char* const kN3DFileManagerFilter =
    "Warpin Textile 256 Colors File (*.tex)|*.tex|Warpin Textile Full Colors File (*.tfc)|*.tfc|Warpin Textile 3D "
    "File (*.t3d)|*.t3d|Warpin Textile New 3D File (*.n3d)|*.n3d|Warpin Weave File (*.wea)|*.wea|Warpin Weave File - "
    "V7.01 (*.wav)|*.wav|Warpin Knit File (*.knt)|*.knt|Microsoft Windows Bitmap (*.bmp)|*.bmp|JPEG (*.jpg)|*.jpg|"
    "Macintosh PICT (*.pct)|*.pct|PC Paintbrush File Format (*.pcx)|*.pcx|PNG (*.png)|*.png|PSD (*.psd)|*.psd|SUN "
    "Raster (*.ras)|*.ras|Targa Image File (*.tga)|*.tga|TIFF uncomp (*.tif)|*.tif|Encapsulated PostScript File "
    "(*.eps)|*.eps|";

namespace {
// The one slot that holds the file manager's starter. As a local static it is built on first use,
// so it can be set at any point of the program's start, whatever the order in which globals are
// initialised.
TFileManagerRunner& Runner() {
    static TFileManagerRunner runner;
    return runner;
}

// Folds two cases into one null: no design windows at all, and design windows with no design
// active. Callers then need a single test before using the result.
IDesignWindows* Active() {
    IDesignWindows* designs = DesignWindows();
    return designs && designs->HasActiveDesign() ? designs : nullptr;
}
} // namespace

// Replaces the starter for both file manager commands. With an empty one, File > File Manager
// tells the user it is not available, while the N3D manager's button does nothing.
void SetFileManagerRunner(TFileManagerRunner runner) { Runner() = std::move(runner); }

namespace {
// What the selection tool asks of the shell: menu and palette states after a
// selection change, the region transform and the hot-key hints.
class TWorkAreaShellLink : public IWorkAreaShell {
public:
    // Keeps only a reference: the shell owns this link through workAreaLink_, so the shell
    // outlives it.
    explicit TWorkAreaShellLink(TShell& shell) : shell_(shell) {}
    void UpdateMenuItems() override { shell_.UpdateMenuItems(); }
    void UpdateToolItems() override {
        if (shell_.Palette())
            shell_.Palette()->UpdateItem();
    }
    void StartRegionTransform() override {
        if (shell_.Palette())
            shell_.Palette()->TransformRegion();
    }
    // Gives an empty hint while no hot-key manager exists.
    QString ShortCutHint(const QString& category, const QString& command) const override {
        return TexActionManager ? TexActionManager->GetShortCutHint(category, command) : QString();
    }

private:
    TShell& shell_;
};
} // namespace
const TFileManagerRunner& FileManagerRunner() { return Runner(); }

// Dereferences palette_ at once, so the palette has to be created first. The callbacks set here
// capture the shell and must not be called after it is gone.
void TShell::ConnectPaletteItems() {
    // Built afresh on each call, so the palette's rules see the design and scanner as they are at
    // that moment. Without an active design the layer, repeat and reflection fields keep their
    // defaults.
    palette_->ItemContext = [this] {
        TPaletteItemContext context;
        if (IDesignWindows* designs = Active()) {
            const TActiveDesignState state = designs->ActiveState();
            context.LayerCount = designs->ActiveLayerCount();
            context.RepeatDisplay = state.repeat;
            // True when the current layer is the very layer that carries the repeat, for example
            // both numbered 2.
            context.RepeatLayerCurrent = state.layerNo == state.repeatLayerNo;
            context.ReflectionShown = designs->ActiveReflectionShown();
        }
        // Found by object name; if the menu has no such item, the context's default stands.
        if (QAction* scanning = form_.findChild<QAction*>(QStringLiteral("FScanningItem")))
            context.ScanningEnabled = scanning->isEnabled();
        context.ScannerState = form_.ScannerState;
        return context;
    };
    // Lets the palette switch a main window item by name. "FResizeCanvasItem" is looked up as
    // "miResizeCanvas", other names go through unchanged, and a name that matches no action is
    // ignored.
    palette_->SetOuterItem = [this](const char* name, bool enabled) {
        // The canvas commands live in the Edit menu under names of their own.
        QString key = QLatin1String(name);
        if (key == u"FResizeCanvasItem")
            key = QStringLiteral("miResizeCanvas");
        else if (key == u"FEnlargeCanvasItem")
            key = QStringLiteral("miEnlargeCanvas");
        if (QAction* item = form_.findChild<QAction*>(key))
            item->setEnabled(enabled);
    };
    palette_->HasMenuCaptures = [] { return CaptureList().HasMenuCapture(); };
    // The shell keeps ownership and the work area receives a bare pointer, so workAreaLink_ must
    // stay alive as long as that pointer is registered.
    workAreaLink_ = std::make_unique<TWorkAreaShellLink>(*this);
    SetWorkAreaShell(workAreaLink_.get());
    palette_->OnCaptureOverwrite = [this] { COverwriteItemClick(); };
    palette_->OnRepaintImage = [] {
        if (IDesignWindows* designs = Active())
            designs->RefreshImage();
    };
}

// Without a tablet there is nothing to connect, and pen changes are simply not reported.
void TShell::ConnectTablet() {
    if (!Tablet)
        return;
    // A pen turned round (tip to eraser) tells the pen manager.
    Tablet->OnPacket = [](int flags) {
        // The global is tested again because this runs later, when a packet arrives. Packets
        // without the cursor-changed flag are ignored, and so is a change while no pen manager
        // exists.
        if ((flags & TABLET_CURSOR_CHANGED) && Tablet)
            if (TPenManagerServices* pens = PenManager())
                pens->SetTabletCursor(Tablet->Cursor);
    };
}

void TShell::InitCTRLTfunc() {
    if (palette_)
        palette_->InitCTRLTfunc();
}

// Expects the menu bar and the File and View menus to exist already, since it places its entries
// relative to them. The object names given here are the keys by which findChild finds the items
// later, so renaming one breaks those lookups without a compile error.
void TShell::BuildCaptureMenu() {
    mnCapture_ = new QMenu(tr("&Capture"), &form_);
    mnCapture_->setObjectName(QStringLiteral("CaptureItem"));
    form_.menuBar()->insertMenu(form_.ViewMenu()->menuAction(), mnCapture_);
    AddItem(mnCapture_, tr("&Overwrite"), "COverwriteItem", &TShell::COverwriteItemClick);
    AddItem(mnCapture_, tr("&Insert"), "CInsertItem", &TShell::CInsertItemClick);
    AddItem(mnCapture_, tr("&Delete All"), "CDeleteAllItem", &TShell::CDeleteAllItemClick);
    mnCapture_->addSeparator();
    AddItem(mnCapture_, tr("&Edit..."), "CEditItem", &TShell::CEditItemClick);

    QMenu* file = form_.FileMenu();
    // Anchor for the File Manager entry. If the item is not found, the pointer is null and Qt
    // appends the entry to the end of the menu.
    QAction* before = form_.findChild<QAction*>(QStringLiteral("FCloseItem"));
    auto insert = [&](const QString& caption, const char* name, void (TShell::*slot)()) {
        auto* action = new QAction(caption, file);
        action->setObjectName(QLatin1String(name));
        file->insertAction(before, action);
        connect(action, &QAction::triggered, this, slot);
    };
    insert(tr("File &Manager..."), "FManagerItem", &TShell::FManagerItemClick);
    // Fallback place for Font when there is no list of recent files: it then goes to the top of
    // the menu.
    QAction* first = file->actions().value(0);
    QAction* font = new QAction(tr("&Font..."), file);
    font->setObjectName(QStringLiteral("FFontItem"));
    connect(font, &QAction::triggered, this, &TShell::FFontItemClick);
    // Beside the settings item, before the list of recent files.
    file->insertAction(form_.ReopenMenu() ? form_.ReopenMenu()->menuAction() : first, font);
}

// Makes a capture from the active design's selected pixels, with the bounds and the inside mask
// describing the shape. Returns null when there is no design, no bitmap or no selection; Overwrite
// and Insert receive that null as it is.
std::unique_ptr<TCaptureData> TShell::CaptureSelection() {
    IDesignWindows* designs = Active();
    if (!designs || !designs->ActiveBitmap())
        return nullptr;
    QRect bounds;
    std::vector<std::uint8_t> inside;
    if (!designs->ActiveSelection(bounds, inside))
        return nullptr;
    return MakeCapture(*designs->ActiveBitmap(), bounds, inside, ckMenu);
}

void TShell::COverwriteItemClick() {
    LOG_SCOPE("");
    // The old capture goes only when a new one was made.
    CaptureList().Overwrite(CaptureSelection());
    UpdateMenuItems();
}

void TShell::CInsertItemClick() {
    LOG_SCOPE("");
    CaptureList().Insert(CaptureSelection());
    UpdateMenuItems();
}

void TShell::CDeleteAllItemClick() {
    LOG_SCOPE("");
    palette_->PostExit();
    CaptureList().DeleteMenuCaptures();
    UpdateMenuItems();
}

// The editor works on the live capture list, not on a copy, and blocks until it is closed.
void TShell::CEditItemClick() {
    LOG_SCOPE("");
    TCaptureEditForm viewer(&form_, CaptureList());
    viewer.InitForm();
    viewer.exec();
}

void TShell::FFontItemClick() {
    LOG_SCOPE("");
    // Runs before the dialog, so cancelling the font choice does not bring the tool back.
    palette_->ExitForm(true);
    QFont font = AppFont ? *AppFont : QApplication::font();
    // Stays false on cancel in both branches, and then neither the settings nor any window is
    // touched.
    bool chosen = false;
    if (AskFont) {
        chosen = AskFont(font);
    } else {
        const QFont picked = QFontDialog::getFont(&chosen, font, &form_);
        if (chosen)
            font = picked;
    }
    if (!chosen)
        return;
    // The shared font object is updated before the windows below are told to set their fonts. If
    // there is none, the choice is still saved and applied to the application.
    if (AppFont)
        *AppFont = font;
    SaveFont(SettingsDir + QStringLiteral("/status.ini"), font, QStringLiteral("Font"));
    // Every window follows the application font; the status bar is set as well.
    QApplication::setFont(font);
    form_.statusBar()->setFont(font);
    // The long-lived windows that hold the application font of their own.
    for (TToolWindow* window : std::initializer_list<TToolWindow*>{ColorLibraryForm, ColorChartForm, CombiForm, ResultForm,
                                                                   N3DMappingForm, N3DPatternForm, UserColorLibForm})
        if (window)
            window->SetFont();
    if (IDesignWindows* designs = Active())
        designs->UpdateFonts();
}

// Collects what the file manager needs to know about the active design. The callbacks hold the
// shell, so a request must not outlive it.
TFileManagerRequest TShell::FileManagerRequest() {
    TFileManagerRequest request;
    IDesignWindows* designs = Active();
    const int depth = designs && designs->ActiveBitmap() ? designs->ActiveBitmap()->BitsPerPixel : 0;
    // No design or an 8-bit one gives 9; another depth goes through, so 24 stays 24. A design
    // without a bitmap gives 0. DesignBits below keeps the plain depth, 8 for that same 8-bit
    // design.
    request.BitDepth = !designs || depth == 8 ? 9 : depth;
    request.Compress = FileMark != 0;
    request.Filter = QString::fromLatin1(kFileManagerFilter);
    request.DesignOpen = designs != nullptr;
    request.DesignBits = designs ? depth : 0;
    request.OnFileName = [this](const QString& typed, int kind) { return form_.FileKindByExtension(typed, kind); };
    request.OnRead = [this](bool native, const QString& folder, const QString& name, int kind, int bitCount,
                            QString* refusal) {
        const std::uint32_t code = form_.FMOnRead(native, folder, name, kind, bitCount, refusal);
        // Code 0 means the read succeeded; only then does the file enter the recent files.
        if (code == 0 && FileHistory) FileHistory->AddFile(folder, name, kind, bitCount);
        return code;
    };
    // Saving and merging need a design, so without one these callbacks stay unset.
    if (designs) {
        request.OnSave = [this](const QString& folder, const QString& name, int kind, std::uint8_t compression) {
            return form_.FMOnSave(folder, name, kind, compression);
        };
        request.OnMerge = [this](const QString& path, int kind) { return form_.FMOnMerge(path, kind); };
        request.SaveEnabled = true;
    }
    return request;
}

void TShell::FManagerItemClick() {
    LOG_SCOPE("");
    // The vector tool alone stays active while the file manager is open; any other tool is left
    // first.
    if (palette_->CurrentTool() != toolVector)
        palette_->ExitForm(true);
    const TFileManagerRunner& runner = FileManagerRunner();
    if (!runner) {
        NotAvailable(tr("File manager"));
        return;
    }
    TFileManagerRequest request = FileManagerRequest();
    runner(request);
    // A file read in the manager can change which design is active, so the menu state is worked
    // out again.
    UpdateMenuItems();
}

// Starts from the ordinary request and overrides what differs. Does nothing while the 3D grid is
// disabled or no starter is set.
void TShell::N3DFileManagerClick() {
    LOG_SCOPE("");
    if (!form_.Grid3DEnabled) return;
    const TFileManagerRunner& runner = FileManagerRunner();
    if (!runner) return;
    // The main window's reading and saving on the picture and 3D kinds; it
    // always starts in Read, and a picture read there becomes an N3D document.
    TFileManagerRequest request = FileManagerRequest();
    // Fixed whatever the active design: with a 24-bit design open, the ordinary request would
    // carry 24 here.
    request.BitDepth = 9;
    request.DesignBits = 0;  // what is read becomes a document of its own
    request.Filter = QString::fromLatin1(kN3DFileManagerFilter);
    // Cleared after the request is built, because an open design would have set it. Saving stays
    // available if a design is open.
    request.OnMerge = nullptr;
    request.ForcedRead = true;
    runner(request);
    UpdateMenuItems();
}
