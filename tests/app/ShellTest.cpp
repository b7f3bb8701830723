#include "print/TextilePrintCommand.h"
#include <QCheckBox>
#include <QSpinBox>
#include "app/AboutBox.h"
#include "app/CaptureEditForm.h"
#include "app/DesignWindows.h"
#include "app/HotKeyForm.h"
#include "app/MainForm.h"
#include "app/MainMenuForm.h"
#include "app/Shell.h"
#include "files/LibraryForm.h"
#include "controls/FullViewForm.h"
#include "platform/Registry.h"
#include "support/LoopbackHttpServer.h"
#include "mapping3d/N3DMappingForm.h"
#include "colour/ColorLibraryWindows.h"
#include "mapping3d/core/Menu3DTool.h"
#include "image/SelvanFileHeader.h"
#include "image/SelvanBitmap.h"
#include "style/StyleWindows.h"
#include "shell/core/HotKeySetFile.h"
#include "shell/core/TexActionManager.h"
#include "shell/core/CaptureList.h"
#include "shell/core/FreeTransform.h"
#include "shell/core/ToolSwitch.h"
#include "shell/core/ToolTable.h"
#include "image/layers/LayerForm.h"
#include <QPainter>
#include "app/core/SaneScanner.h"
#include "image/window/ImageWindowHost.h"
#include "app/FileManagerLink.h"
#include "foundation/core/Fonts.h"
#include "foundation/FileHistory.h"
#include "foundation/core/ProgramPaths.h"
#include "foundation/core/ShippedData.h"
#include "foundation/core/StartupValues.h"
#include "image/UnionBitmap.h"
#include "platform/IniFile.h"
#include "platform/MessagePresenter.h"
#include "platform/Registry.h"
#include "support/FakeTools.h"
#include "support/TestSupport.h"
#include "ShellFixture.h"
#include <set>
#include "platform/ScreenCursors.h"
#include "SaneTestDevice.h"
#include "tools/workarea/WindowForm.h"
#include "tools/pens/KasuriForm.h"
#include "tools/pens/PenManagerForm.h"

#include "colour/core/Palette.h"

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QThread>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QRegularExpression>
#include <QScreen>
#include <QPrinter>
#include <QPushButton>
#include <QMenuBar>
#include <QStatusBar>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// One design of 4 x 4 pixels, with a recorded undo history.
class TFakeDesigns : public IDesignWindows {
public:
    // What no test here asks of the designs.
    TUnionBitmap* ActiveLayerMask() override { return nullptr; }
    void SelectWhole() override {}
    void ReleaseSelection() override {}
    void SaveActiveAs() override {}
    void ExportActive() override {}
    void Timer200ms() override {}
    void Timer1000ms() override {}
    void ActivateWindow() override {}
    QString ActiveDocumentName() const override { return {}; }
    void EditCut() override {}
    void EditCopy() override {}
    void EditPaste() override {}
    int ActiveLayerCount() const override { return 1; }
    void UpdateFonts() override {}
    explicit TFakeDesigns(int depth) {
        palette[1] = {255, 255, 255, 0};
        palette[2] = {0, 0, 200, 0};
        palette[3] = {90, 90, 90, 0};
        bitmap.Create(4, 4, depth, palette);
        for (int i = 0; i < 4; ++i) designPalette.SetNormal(i, palette[i].rgbRed, palette[i].rgbGreen, palette[i].rgbBlue);
        std::vector<std::uint8_t> rows(std::size_t(16 * depth / 8), depth == 8 ? 2 : 200);
        bitmap.WriteRowSegment(rows.data(), 4 * depth / 8, {0, 0, 4, 4});
    }
    int DesignCount() const override { return open ? 1 : 0; }
    bool HasActiveDesign() const override { return open; }
    TUnionBitmap* ActiveBitmap() override { return &bitmap; }
    const RGBQUAD* ActivePalette() override { return palette; }
    bool ActiveSelection(QRect& bounds, std::vector<std::uint8_t>& inside) override {
        if (selection.isEmpty())
            return false;
        bounds = selection;
        inside = mask;
        return true;
    }
    bool UndoSave(int kind, const QRect& rect) override {
        undo.push_back(kind);
        modified = true;
        return true;
    }
    void UndoDropLast() override { undo.pop_back(); }
    void UndoTakeBackLatest() override {
        undo.pop_back();
        ++takenBack;
    }
    void Undo() override { ++undone; }
    void Redo() override {}
    int UndoPosition() const override { return int(undo.size()) - 1 - undone; }
    bool IsModified() const override { return modified; }
    void SetModified(bool m) override { modified = m; }
    void RefreshImage() override { ++refreshed; }
    void EditDone() override { ++refreshed; }
    bool OpenFile(const QString& folder, const QString& name, int bits, int kind, bool = false) override {
        opened << QStringLiteral("%1/%2 %3 %4").arg(folder, name).arg(bits).arg(kind);
        return openSucceeds;
    }
    bool NewCanvas(int bits) override { newCanvas << bits; return true; }
    bool NewCanvasFrom(const TCanvasInfor& canvas, int bits) override {
        startupDpi = canvas.DPI;
        newCanvas << bits;
        return true;
    }
    void ZoomByKey(int letter) override { zoom += QChar(letter); }
    void EnterEnlargeCanvas() override { ++enlargeModes; }
    void ApplyEnvironment() override {}
    int ActiveUnit() const override { return 0; }
    TPalette* ActiveDesignPalette() override { return &designPalette; }
    void ScanPlaced(const QRect& area) override { scannedArea = area; }
    void ZoomAt(int zoomIn, int zoomOut, const QPoint&) override { zoom += QStringLiteral("%1/%2").arg(zoomIn).arg(zoomOut); }
    void InvertSelection() override { zoom += "invert"; }
    void AutoSave() override { ++autoSaved; }
    void SaveActive() override { ++saved; }
    void WheelScroll(int delta) override { wheel << delta; }
    bool ActiveVectorTextEditing() const override { return textEditing; }
    void UpdateVectorView() override { ++vectorViews; }
    void KeyDown(int key, Qt::KeyboardModifiers) override { keys << key; }
    void FitWindowToImage() override {}
    void ActivateNext() override {}
    std::vector<QString> DesignTitles() const override { return {}; }
    int ActiveDesignIndex() const override { return -1; }
    void ActivateDesign(int) override {}
    void CloseActive() override { open = false; }
    bool CloseAll() override { return true; }
    TDesignLogSnapshot LogSnapshot() override { return {}; }
    bool ActiveReflectionShown() const override { return bool(mirror); }
    TActiveDesignState ActiveState() override {
        TActiveDesignState state;
        state.selection = !selection.isEmpty();
        return state;
    }
    bool ActiveReflection(int& m, int& s, std::function<QPoint(QPoint)>& map) override {
        m = mode;
        s = side;
        map = mirror;
        return bool(mirror);
    }

    int mode = 0, side = 0;
    std::function<QPoint(QPoint)> mirror;
    RGBQUAD palette[256] = {};
    TPalette designPalette;
    QRect scannedArea;
    TUnionBitmap bitmap;
    bool open = true;
    bool modified = false;
    bool openSucceeds = true;
    std::vector<int> undo;
    int undone = 0, takenBack = 0, refreshed = 0, startupDpi = 0, autoSaved = 0, saved = 0, vectorViews = 0, enlargeModes = 0;
    QList<int> wheel;
    bool textEditing = false;
    QStringList opened;
    QList<int> newCanvas;
    QString zoom;
    QList<int> keys;
    QRect selection;
    std::vector<std::uint8_t> mask;
};

// A tool window that records the wheel it is given.
class TWheelTool : public QWidget, public ITool {
public:
    void MouseWheel(Qt::KeyboardModifiers shift, int delta) override { wheel << QPair<int, int>(int(shift), delta); }
    QList<QPair<int, int>> wheel;
};

std::vector<std::uint8_t> Pixels(TUnionBitmap& bitmap) {
    const int bytes = bitmap.BitsPerPixel / 8;
    std::vector<std::uint8_t> out(std::size_t(bitmap.Width * bitmap.Height * bytes));
    bitmap.ReadRowSegment(out.data(), bitmap.Width * bytes, {0, 0, bitmap.Width, bitmap.Height});
    return out;
}

TEST_F(TShellFixture, StartsWithThePaletteAndTheShippedHotKeys) {
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(MainMenuForm(), palette);
    EXPECT_EQ(palette->CurrentTool(), 0);
    EXPECT_FALSE(palette->isHidden());
    // A window of its own, every row of buttons shown.
    EXPECT_TRUE(palette->isWindow());
    for (const TPaletteButtonInfo& info : PaletteButtons())
        EXPECT_TRUE(palette->rect().contains(palette->Button(info.name)->geometry())) << info.name;
    ASSERT_NE(TexActionManager, nullptr);
    EXPECT_TRUE(TexActionManager->Enabled);
    EXPECT_EQ(QFileInfo(TexActionManager->HotKeyFileName).fileName(), "Drapesmith.hkf");
    EXPECT_EQ(TexActionManager->FindAction("Normal", "Undo", false)->ShortCut, 16474);
    EXPECT_EQ(palette->Button("sbWindow")->toolTip(), TexActionManager->GetShortCutHint("MainMenu", "WorkArea"));
    EXPECT_TRUE(presenter.requests.empty());
    // No design: only the file button, the menus of a design off.
    EXPECT_TRUE(palette->Button("sbFile")->isEnabled());
    EXPECT_FALSE(palette->Button("sbFill")->isEnabled());
    EXPECT_FALSE(form->findChild<QMenu*>(QStringLiteral("ImageItem"))->isEnabled());
}

// Every palette button shows a picture of its own, registered tools'
// pictures included, with its hint as tooltip; the layer panel's buttons show theirs and all lie inside it.
TEST_F(TShellFixture, PaletteAndLayerPanelButtonsShowTheirPictures) {
    std::set<qint64> pictures;
    for (const TPaletteButtonInfo& info : PaletteButtons()) {
        SCOPED_TRACE(info.name);
        const QToolButton* button = palette->Button(info.name);
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(button->icon().isNull());
        EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonIconOnly);
        EXPECT_FALSE(button->toolTip().isEmpty());
        pictures.insert(button->icon().cacheKey());
    }
    EXPECT_EQ(pictures.size(), PaletteButtons().size());

    ASSERT_NE(LayerForm, nullptr);
    LayerForm->show();
    QApplication::processEvents();
    const QList<QToolButton*> buttons{LayerForm->sbNew,    LayerForm->sbInsert, LayerForm->sbCopy,  LayerForm->sbExchange,
                                      LayerForm->sbRename, LayerForm->sbDelete, LayerForm->sbMerge, LayerForm->sbFlatten};
    for (const QToolButton* button : buttons) {
        SCOPED_TRACE(button->objectName().toStdString());
        EXPECT_FALSE(button->icon().isNull());
        EXPECT_FALSE(pictures.count(button->icon().cacheKey()));
        pictures.insert(button->icon().cacheKey());
        EXPECT_FALSE(button->toolTip().isEmpty());
        EXPECT_TRUE(LayerForm->Panel->rect().contains(button->geometry()));
    }
    LayerForm->hide();
}

// The start loads the pen pointer: a picture of our own whose hot spot is the
// pen's dark point, the rest of its square left clear around the pen.
TEST_F(TShellFixture, TheStartLoadsThePenPointer) {
    const QCursor pen = platform::ScreenCursor(platform::crPen);
    ASSERT_EQ(pen.shape(), Qt::BitmapCursor);
    const QImage picture = pen.pixmap().toImage();
    ASSERT_FALSE(picture.isNull());
    const QColor point = picture.pixelColor(pen.hotSpot());
    EXPECT_GT(point.alpha(), 128);
    EXPECT_LT(point.lightness(), 100);
    EXPECT_EQ(picture.pixelColor(picture.width() - 1, picture.height() - 1).alpha(), 0);
    EXPECT_EQ(picture.pixelColor(0, 0).alpha(), 0);
    EXPECT_EQ(platform::ScreenCursor(7).shape(), Qt::ArrowCursor);
}

// Every palette button opens its tool now, and the windows made at start
// wait hidden; the library, with no folder registered, opens on the one in
// the data folder.
TEST_F(TShellFixture, WindowsMadeAtStartWaitHiddenAndTheLibraryOpens) {
    TFakeDesigns designs(8);
    SetDesignWindows(&designs);
    shell->UpdateMenuItems();
    ASSERT_NE(LibraryForm, nullptr) << "no library window on a fresh installation";
    shell->VLibraryItemClick();
    EXPECT_TRUE(presenter.requests.empty());
    EXPECT_TRUE(LibraryForm->isVisible());
    LibraryForm->hide();
    EXPECT_EQ(palette->CurrentTool(), 0);
}

// The colour combination tool's button lies below the palette's two rows:
// the last entry of the pop-up's Color Change menu starts it, on a
// 256-colour design only.
TEST_F(TShellFixture, ThePopUpStartsTheColourCombinationTool) {
    TFakeDesigns designs(8);
    SetDesignWindows(&designs);
    shell->UpdateMenuItems();
    QAction* entry = palette->PopupItem("ColorCombination1");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(palette->PopupMenu()->findChild<QMenu*>("ColorChange1")->actions().last(), entry);
    EXPECT_TRUE(palette->Button("SpeedButton1")->isEnabled());
    entry->trigger();
    EXPECT_EQ(palette->CurrentTool(), int(toolColourway));
    EXPECT_TRUE(palette->Button("SpeedButton1")->isChecked());
    entry->trigger();
    EXPECT_EQ(palette->CurrentTool(), 0);
    TFakeDesigns full(24);
    SetDesignWindows(&full);
    shell->UpdateMenuItems();
    EXPECT_FALSE(palette->Button("SpeedButton1")->isEnabled());
    EXPECT_FALSE(entry->isEnabled());
}

TEST_F(TShellFixture, HotKeysFireWithAndWithoutADesign) {
    TFakeDesigns designs(24);
    SetDesignWindows(&designs);
    designs.open = false;
    Key(Qt::Key_N, Qt::ControlModifier);           // New256 works without a design
    EXPECT_EQ(designs.newCanvas, QList<int>{8});
    Key(Qt::Key_Z, Qt::ControlModifier);           // Undo needs one
    EXPECT_EQ(designs.undone, 0);
    designs.open = true;
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(designs.undone, 1);
    Key(Qt::Key_Equal, Qt::ControlModifier);       // Ctrl + "=" zooms in as the A key does
    EXPECT_EQ(designs.zoom, "A");
    EXPECT_TRUE(designs.keys.isEmpty());           // hot keys go no further
    Key(Qt::Key_J, Qt::NoModifier);                // a key of no command reaches the design
    EXPECT_EQ(designs.keys, QList<int>{'J'});
    Key(Qt::Key_A, Qt::NoModifier);                // A is the zoom-in key the Hot Keys window lists
    Key(Qt::Key_S, Qt::NoModifier);
    EXPECT_EQ(designs.zoom, "AAS");
    Key(Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier);  // the keypad's + with Ctrl too
    EXPECT_EQ(designs.zoom, "AASA");
    EXPECT_EQ(designs.keys, QList<int>{'J'});
    // While a text box has the focus hot keys rest.
    TexActionManager->SetHotKeysActive(false);
    EXPECT_FALSE(TexActionManager->Active);
}

TEST_F(TShellFixture, DeleteClearsTheSelectionAsOneStep) {
    TFakeDesigns designs(8);
    SetDesignWindows(&designs);
    shell->UpdateMenuItems();
    Key(Qt::Key_Delete, Qt::NoModifier);  // nothing selected: nothing happens
    EXPECT_TRUE(designs.undo.empty());
    designs.selection = QRect(1, 1, 2, 1);
    designs.mask = {1, 1};
    Key(Qt::Key_Delete, Qt::NoModifier);
    EXPECT_EQ(designs.undo, std::vector<int>{255});
    const auto pixels = Pixels(designs.bitmap);
    EXPECT_EQ(pixels[5], 1);
    EXPECT_EQ(pixels[6], 1);
    EXPECT_EQ(pixels[4], 2);
}

TEST_F(TShellFixture, EffectsRecordOneStepAndChangeOnlyTheSelection) {
    TFakeDesigns designs(8);
    SetDesignWindows(&designs);
    designs.selection = QRect(0, 0, 2, 1);
    designs.mask = {1, 0};
    int shown = 0;
    shell->EffectDialog = [&](TEffectParams& params, const TRgbPixels& before, TRgbPixels&) {
        ++shown;
        EXPECT_EQ(before.width, 2);
        EXPECT_EQ(params.red, 333);
        return true;
    };
    form->findChild<QMenu*>(QStringLiteral("ImageItem"))->findChild<QAction*>("GrayScaleItem")->trigger();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(designs.undo, std::vector<int>{1});
    EXPECT_EQ(designs.refreshed, 1);
    const auto pixels = Pixels(designs.bitmap);
    EXPECT_EQ(pixels[0], 3);  // red 200 to the grey entry
    EXPECT_EQ(pixels[1], 2);  // outside the selection's shape
    EXPECT_EQ(pixels[4], 2);  // outside its rectangle
}

TEST_F(TShellFixture, ACancelledEffectLeavesNoStepAndTheModifiedFlag) {
    TFakeDesigns designs(24);
    SetDesignWindows(&designs);
    const auto before = Pixels(designs.bitmap);
    shell->EffectDialog = [](TEffectParams&, const TRgbPixels&, TRgbPixels&) { return false; };
    shell->RunImageEffect(efPosterize);
    EXPECT_TRUE(designs.undo.empty());
    EXPECT_FALSE(designs.modified);
    EXPECT_EQ(Pixels(designs.bitmap), before);
    // Oilify does nothing at all.
    form->findChild<QMenu*>(QStringLiteral("ImageItem"))->findChild<QAction*>("IEOilifyItem")->trigger();
    EXPECT_TRUE(designs.undo.empty());
    // Edge enhance has no dialog.
    form->findChild<QMenu*>(QStringLiteral("ImageItem"))->findChild<QAction*>("IEEdgeEnhanceItem")->trigger();
    EXPECT_EQ(designs.undo, std::vector<int>{1});
}

// A second start's file handed over opens as its command line names it,
// whatever its kind, the message read up to its first zero byte; one that
// is not there is told, naming it.
TEST_F(TShellFixture, HandedOverFilesOpenAsTheCommandLineNamesThem) {
    TFakeDesigns designs(24);
    SetDesignWindows(&designs);
    const QString drawing = root.file("b.dxf"), missing = root.file("gone.png");
    ASSERT_TRUE(testsupport::WriteAll(drawing, "0\nEOF\n"));
    form->WMCopyData(root.file("a.TEX").toLocal8Bit() + QByteArray("\0junk", 5));
    form->WMCopyData(drawing.toLocal8Bit());
    form->WMCopyData(missing.toLocal8Bit());
    form->WMCopyData("");
    EXPECT_EQ(designs.opened, (QStringList{root.file("a.TEX") + " 8 1", drawing + " 24 17"}));
    ASSERT_EQ(presenter.requests.size(), 1u);
    EXPECT_TRUE(presenter.requests[0].text.contains("does not exist") && presenter.requests[0].text.contains(missing))
        << qPrintable(presenter.requests[0].text);
}

TEST_F(TShellFixture, DroppedAndCommandLineFilesOpenByKind) {
    TFakeDesigns designs(24);
    SetDesignWindows(&designs);
    const QString longFolder = root.file(QString(280, 'd'));
    EXPECT_TRUE(shell->OpenPath(longFolder + "/a.tex", true));
    EXPECT_FALSE(shell->OpenPath(root.file("b.xyz"), true));
    EXPECT_TRUE(shell->OpenPath(root.file("c.tfc"), true));
    EXPECT_EQ(designs.opened, (QStringList{longFolder + "/a.tex 8 1", root.file("c.tfc") + " 24 2"}));

    platform::TIniFile(SettingsDir + "/status.ini").WriteInteger("CanvasInfor", "DPI", 200);
    form->FormActivate();
    EXPECT_EQ(form->StartupState, 2);
    EXPECT_EQ(designs.startupDpi, 200);
    EXPECT_EQ(platform::TIniFile(SettingsDir + "/status.ini").ReadInteger("MainImage", "Size", -1), 0);
    form->FormActivate();
    EXPECT_EQ(designs.newCanvas.size(), 1);
}

TEST_F(TShellFixture, RecentFilesOpenThroughTheDesignWindowsAndStayWhileTheFileIsThere) {
    TFakeDesigns designs(24);
    SetDesignWindows(&designs);
    ASSERT_NE(FileHistory, nullptr);
    testsupport::WriteAll(root.file("kept.tex"), "SV");
    FileHistory->AddFile(root.path(), "kept.tex", 1, 8);
    designs.openSucceeds = false;
    FileHistory->SelectEntry(0);
    EXPECT_EQ(designs.opened, QStringList{root.file("kept.tex") + " 8 1"});
    ASSERT_EQ(FileHistory->Items().size(), 1u);  // not opened, but still there
    QFile::remove(root.file("kept.tex"));
    FileHistory->SelectEntry(0);
    EXPECT_TRUE(FileHistory->Items().empty());
    EXPECT_EQ(designs.opened.size(), 1);
}

TEST_F(TShellFixture, TheAutoSaveTimerSavesTheActiveDesign) {
    TFakeDesigns designs(24);
    SetDesignWindows(&designs);
    QTimer* timer = form->findChild<QTimer*>("AutoSaveTimer");
    ASSERT_NE(timer, nullptr);
    emit timer->timeout({});
    EXPECT_EQ(designs.autoSaved, 1);
    designs.open = false;
    emit timer->timeout({});
    EXPECT_EQ(designs.autoSaved, 1);
}

TEST_F(TShellFixture, ViewWindowAndHelpMenus) {
    EXPECT_FALSE(palette->isHidden());
    shell->VMainMenuItemClick();
    EXPECT_TRUE(palette->isHidden());
    shell->VMainMenuItemClick();
    EXPECT_FALSE(palette->isHidden());

    // The window commands work on the frame's children, restoring minimised ones first.
    QMdiArea* area = form->MdiArea();
    form->show();
    QMdiSubWindow* a = area->addSubWindow(new QWidget);
    QMdiSubWindow* b = area->addSubWindow(new QWidget);
    a->show();
    b->show();
    shell->WMinimizeItemClick();
    EXPECT_TRUE(a->isMinimized());
    EXPECT_TRUE(b->isMinimized());
    shell->WCascadeItemClick();
    EXPECT_FALSE(a->isMinimized());
    EXPECT_FALSE(b->isMinimized());

    TAboutBox box(form.get());
    EXPECT_EQ(box.lbSystem->text(), "Drapesmith Design CAD System " + ProgramVersionText);
    EXPECT_EQ(box.lbType->text(), "Warpin Design");
    EXPECT_EQ(box.OKButton->text(), "OK");
    // Laid out by its texts: each shows whole, inside the box.
    box.show();
    for (const QLabel* label : {box.lbSystem, box.lbType}) {
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text())) << label->text().toStdString();
        EXPECT_TRUE(box.rect().contains(QRect(label->mapTo(&box, QPoint(0, 0)), label->size())));
    }
    EXPECT_GE(box.OKButton->width(), box.OKButton->sizeHint().width());
}

TEST_F(TShellFixture, ThePopUpMenuZoomsStartsToolsAndOffersTheSelectionCommands) {
    TFakeDesigns designs(24);
    SetDesignWindows(&designs);
    shell->UpdateMenuItems();
    QMenu* popup = palette->PopupMenu();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(TMainMenuForm::ZoomSteps().size(), 17u);
    QAction* threeHalves = popup->findChild<QMenu*>("Zoom1")->findChild<QAction*>("Zoom231");
    EXPECT_EQ(threeHalves->text(), "Zoom : 3/2");
    threeHalves->trigger();
    EXPECT_EQ(designs.zoom, "3/2");
    palette->PopupMenu1Popup();
    EXPECT_EQ(popup->findChild<QAction*>("InvertRegion"), nullptr);
    EXPECT_FALSE(palette->PopupItem("subwindowin1")->isEnabled());
    designs.selection = QRect(0, 0, 1, 1);
    designs.mask = {1};
    palette->PopupMenu1Popup();
    palette->PopupMenu1Popup();  // inserted once, not twice
    EXPECT_EQ(popup->findChildren<QAction*>("InvertRegion").size(), 1);
    // Full colour with a selection: the capture item first, then the region items.
    QStringList top;
    for (int i = 0; i < 6; ++i)
        top << (popup->actions().value(i)->isSeparator() ? QStringLiteral("-") : popup->actions().value(i)->objectName());
    EXPECT_EQ(top, QStringList({"CaptureOverwrite", "-", "InvertRegion", "TransformRegion", "-", "Zoom1"}));
    EXPECT_TRUE(palette->PopupItem("subOff1")->isEnabled());
    EXPECT_TRUE(palette->PopupItem("subwindowin1")->isEnabled());
    // Pattern fills wait for a capture of the Capture menu.
    EXPECT_FALSE(palette->PopupItem("StoPattern1")->isEnabled());
    EXPECT_FALSE(palette->PopupItem("ByWindow1")->isVisible());
    popup->findChild<QAction*>("InvertRegion")->trigger();
    EXPECT_EQ(designs.zoom, "3/2invert");
    // Back to 8 bits with no selection: the inserted items go.
    designs.selection = QRect();
    palette->PopupMenu1Popup();
    EXPECT_EQ(popup->actions().value(0)->objectName(), "Zoom1");
    // A tool's entry starts its tool as the button does.
    popup->findChild<QAction*>("Stripe1")->trigger();
    EXPECT_TRUE(presenter.requests.empty());
    EXPECT_EQ(palette->CurrentTool(), toolStripe);
}

TEST_F(TShellFixture, TheSelectionEntriesWorkWithAndWithoutTheWorkAreaWindow) {
    TFakeDesigns designs(8);
    SetDesignWindows(&designs);
    shell->UpdateMenuItems();
    // The region transform ends the current tool first.
    palette->TransformRegion();
    EXPECT_EQ(palette->CurrentTool(), 28);
    palette->ExitForm();
    // A shape entry starts the work-area tool and picks the shape in one step.
    palette->PopupItem("subEllipse1")->trigger();
    EXPECT_EQ(palette->CurrentTool(), 1);
    ASSERT_NE(WindowForm, nullptr);
    EXPECT_EQ(WindowForm->WorkAreaMenu()->Mode, 0);
    EXPECT_EQ(WindowForm->WorkAreaMenu()->ShapeKind, 3);
    EXPECT_TRUE(palette->Tools().ShownFlags[0]);
    // A right click on the design now opens the selection tool's own menu.
    ASSERT_NE(ToolPalette(), nullptr);
    EXPECT_EQ(ToolPalette()->PopupMenu(), WindowForm->WindowPopupMenu);
    // The second entry only picks: the tool is not started again.
    palette->PopupItem("subSurfaceS1")->trigger();
    EXPECT_EQ(WindowForm->WorkAreaMenu()->Mode, 2);
    EXPECT_EQ(WindowForm->WorkAreaMenu()->ShapeKind, 5);
    palette->PopupItem("subIrre1")->trigger();
    EXPECT_EQ(WindowForm->WorkAreaMenu()->Mode, 1);
    // Off clears the started flag.
    palette->PopupItem("subOff1")->setEnabled(true);
    palette->PopupItem("subOff1")->trigger();
    EXPECT_FALSE(palette->Tools().ShownFlags[0]);
    EXPECT_TRUE(presenter.requests.empty());
}

TEST_F(TShellFixture, ItemStatesFollowTheDesignAndComeBackAfterTheMirrorMode) {
    TFakeDesigns designs(24);
    SetDesignWindows(&designs);
    shell->UpdateMenuItems();
    // The grouping button opens the grouping workshop on a full-colour design.
    EXPECT_TRUE(palette->Button("sbGrouping")->isEnabled());
    EXPECT_TRUE(palette->Button("sb3D")->isEnabled());
    EXPECT_TRUE(palette->Button("sbDraw")->isEnabled());
    EXPECT_FALSE(palette->Button("sbMoveCopy")->isEnabled());
    designs.selection = QRect(0, 0, 1, 1);
    designs.mask = {1};
    palette->UpdateItem();
    EXPECT_TRUE(palette->Button("sbMoveCopy")->isEnabled());
    // Saving and restoring all three states, disabled and hidden ones included.
    palette->Button("sbFill")->setEnabled(false);
    palette->Button("sbText")->setVisible(false);
    palette->PopupItem("Vector1")->setEnabled(false);
    palette->SetMainMenuItem(issAll);
    palette->EnableToolItems(true);
    palette->Button("sbText")->setVisible(true);
    EXPECT_TRUE(palette->Button("sbFill")->isEnabled());
    palette->GetMainMenuItem(issAll);
    EXPECT_FALSE(palette->Button("sbFill")->isEnabled());
    EXPECT_TRUE(palette->Button("sbText")->isHidden());
    EXPECT_FALSE(palette->PopupItem("Vector1")->isEnabled());
    EXPECT_TRUE(palette->Button("sbMoveCopy")->isEnabled());
    // No design left: only the file button (and scanning when it works).
    designs.open = false;
    shell->UpdateMenuItems();
    EXPECT_FALSE(palette->Button("sbDraw")->isEnabled());
    EXPECT_TRUE(palette->Button("sbFile")->isEnabled());
}

TEST_F(TShellFixture, TheKasuriDialogHoldsItsToolButtonsOffThroughUpdatesUntilItCloses) {
    TFakeDesigns designs(24);
    SetDesignWindows(&designs);
    designs.selection = QRect(0, 0, 1, 1);
    designs.mask = {1};
    shell->UpdateMenuItems();
    const char* held[] = {"sbDraw", "sbPatternRepeat", "sbText"};
    for (const char* name : held)
        ASSERT_TRUE(palette->Button(name)->isEnabled()) << name;
    ASSERT_NE(PenManagerForm, nullptr);
    PenManagerForm->PopupPen->actions().at(1)->trigger();  // the kasuri pen's dialog
    ASSERT_NE(KasuriForm, nullptr);
    // Each kind of update the palette makes keeps them off; the rest follow the design.
    const std::function<void()> updates[] = {[&] { palette->UpdateItem(); }, [&] { shell->UpdateMenuItems(); },
                                             [&] { palette->AutoRepUpdateItem(); }, [&] { palette->ARExitForm(); },
                                             [&] { palette->EnableToolItems(true); },
                                             [&] { palette->GetMainMenuItem(issAll); }};
    palette->SetMainMenuItem(issAll);
    for (const auto& update : updates) {
        update();
        for (const char* name : held)
            EXPECT_FALSE(palette->Button(name)->isEnabled()) << name;
    }
    palette->UpdateItem();
    EXPECT_TRUE(palette->Button("sbMoveCopy")->isEnabled());
    // Another pen kind closes the dialog: the buttons are back as the design has them.
    PenManagerForm->PenSelectClick(PenManagerForm->sbNormal);
    EXPECT_EQ(KasuriForm, nullptr);
    for (const char* name : held)
        EXPECT_TRUE(palette->Button(name)->isEnabled()) << name;
    // Without a selection the pattern repeat stays off when the dialog closes.
    designs.selection = QRect();
    PenManagerForm->PopupPen->actions().at(1)->trigger();
    PenManagerForm->PenSelectClick(PenManagerForm->sbNormal);
    EXPECT_TRUE(palette->Button("sbDraw")->isEnabled());
    EXPECT_FALSE(palette->Button("sbPatternRepeat")->isEnabled());
}

TEST_F(TShellFixture, AScanRecordsItsStepFirstAndAFailedOneLeavesNone) {
    TFakeDesigns designs(24);
    SetDesignWindows(&designs);
    const auto before = Pixels(designs.bitmap);
    shell->ScanImage = [](TRgbPixels&, QString* error) {
        *error = "The device is not ready.";
        return false;
    };
    shell->FScanningItemClick();
    EXPECT_TRUE(designs.undo.empty());
    EXPECT_FALSE(designs.modified);
    EXPECT_EQ(Pixels(designs.bitmap), before);
    ASSERT_EQ(presenter.requests.size(), 1u);
    EXPECT_EQ(presenter.requests[0].text, "The device is not ready.");

    // A scan wider than the design is cut to it; the rest takes the background.
    shell->ScanImage = [](TRgbPixels& pixels, QString*) {
        pixels.width = 6;
        pixels.height = 1;
        pixels.bgr.assign(18, 9);
        return true;
    };
    shell->FScanningItemClick();
    EXPECT_EQ(designs.undo, std::vector<int>{255});
    const auto after = Pixels(designs.bitmap);
    EXPECT_EQ(std::vector<std::uint8_t>(after.begin(), after.begin() + 12), std::vector<std::uint8_t>(12, 9));
    EXPECT_EQ(after[12], 255);  // background (palette entry 1, white) on the next row
    EXPECT_EQ(designs.scannedArea, QRect(0, 0, 4, 1));  // the scanned part becomes the selection
}

namespace {
// Answers the textile print dialog of File > Print for the length of a test.
struct TPrintDialogAnswer {
    explicit TPrintDialogAnswer(std::function<bool(TTPrintForm&)> answer) : saved(TextilePrintDialogRunner()) {
        TextilePrintDialogRunner() = std::move(answer);
    }
    ~TPrintDialogAnswer() { TextilePrintDialogRunner() = saved; }
    std::function<bool(TTPrintForm&)> saved;
};
} // namespace

TEST_F(TShellFixture, PrintingSendsTheDesignToThePagePrinter) {
    TFakeDesigns designs(24);
    SetDesignWindows(&designs);
    shell->PrinterReady = [] { return false; };
    int asked = 0;
    const TPrintDialogAnswer answer([&](TTPrintForm& dialog) {
        ++asked;
        dialog.Printer().setOutputFormat(QPrinter::PdfFormat);
        dialog.Printer().setOutputFileName(root.file("print.pdf"));
        return true;
    });
    shell->FPrintingItemClick();
    ASSERT_EQ(presenter.requests.size(), 1u);
    EXPECT_EQ(presenter.requests[0].caption, "Warning");
    EXPECT_EQ(presenter.requests[0].text, "No printer is ready.");
    EXPECT_EQ(asked, 0);
    shell->PrinterReady = [] { return true; };
    shell->FPrintingItemClick();
    EXPECT_EQ(asked, 1);
    EXPECT_GT(QFileInfo(root.file("print.pdf")).size(), 0);
    EXPECT_EQ(presenter.requests.size(), 1u);
}

TEST_F(TShellFixture, OnePageChosenInThePrintDialogPrintsThatPageOnly) {
    TFakeDesigns designs(24);
    designs.bitmap.Create(2400, 300, 24, designs.palette);  // 15 inches at 160 dpi: more than one page across
    SetDesignWindows(&designs);
    shell->PrinterReady = [] { return true; };
    const auto printTo = [&](const QString& name, int page) {
        const TPrintDialogAnswer answer([&, name, page](TTPrintForm& dialog) {
            dialog.Printer().setOutputFormat(QPrinter::PdfFormat);
            dialog.Printer().setOutputFileName(root.file(name));
            dialog.CalcPageLayout();
            if (page > 0) {
                dialog.cbCurrentPage->setChecked(true);
                dialog.PageNUM->setValue(page);
            }
            return true;
        });
        shell->FPrintingItemClick();
        const QByteArray pdf = testsupport::ReadAll(root.file(name));
        return int(QString::fromLatin1(pdf).count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
    };
    const int all = printTo("all.pdf", 0);
    ASSERT_GT(all, 1);
    EXPECT_EQ(printTo("second.pdf", 2), 1);
    EXPECT_TRUE(presenter.requests.empty());
}

TEST_F(TShellFixture, TheEditorMovesAKeyAndSavesSets) {
    THotKeyForm editor(form.get());
    EXPECT_EQ(editor.combobxHotKeyFileList->currentText(), "Drapesmith");
    ASSERT_GT(editor.vallstedHotKeyList->rowCount(), 3);
    // Row 2 of "Main" is Save (Ctrl+S); Ctrl+O belongs to Open.
    editor.vallstedHotKeyList->setCurrentCell(2, 0);
    presenter.answers = {platform::mrYes};
    editor.FormShortCut(Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(TexActionManager->FindAction("Main", "Save", false)->ShortCut, 16463);
    EXPECT_EQ(TexActionManager->FindAction("Main", "Open", false)->ShortCut, 0);
    EXPECT_EQ(editor.vallstedHotKeyList->currentRow(), 2);
    // An excluded key is refused; F5 is neither letter, Escape nor Delete.
    editor.FormShortCut(Qt::Key_F1, Qt::NoModifier);
    EXPECT_EQ(presenter.requests.back().text, "This key cannot be given to a command.");
    editor.FormShortCut(Qt::Key_F5, Qt::ControlModifier);
    EXPECT_EQ(TexActionManager->FindAction("Main", "Save", false)->ShortCut, 16463);
    editor.FormShortCut(Qt::Key_Delete, Qt::NoModifier);
    EXPECT_EQ(TexActionManager->FindAction("Main", "Save", false)->ShortCut, 0);

    // Reserved and unsafe names are refused; a good one goes to the user's folder.
    for (const QString& bad : {QString("DrapeSmith"), QString("../evil"), QString("a/b")}) {
        editor.AskSetName = [bad](QString& name) { name = bad; return true; };
        editor.spdbtnSaveHotKeyClick();
    }
    EXPECT_FALSE(QFileInfo::exists(UserHotKeyDir() + "/../evil.hkf"));
    editor.AskSetName = [](QString& name) { name = "Mine"; return true; };
    editor.spdbtnSaveHotKeyClick();
    ASSERT_TRUE(QFileInfo::exists(UserHotKeySetPath("Mine")));
    EXPECT_EQ(editor.combobxHotKeyFileList->currentText(), "Mine");
    EXPECT_EQ(platform::TIniFile(SettingsDir + "/status.ini").ReadString("HotKey", "File", ""), "Mine");
    EXPECT_EQ(TexActionManager->FindAction("Main", "Open", false)->ShortCut, 0);

    // "Textile" stays; "Mine" goes and the editor falls back to "Textile".
    presenter.requests.clear();
    presenter.answers = {platform::mrYes};
    editor.spdbtnDeleteHotKeyClick();
    EXPECT_FALSE(QFileInfo::exists(UserHotKeySetPath("Mine")));
    EXPECT_EQ(editor.combobxHotKeyFileList->currentText(), "Textile");
}

} // namespace

namespace {

TEST_F(TShellFixture, TheCaptureMenuKeepsCopiesOfTheSelection) {
    TFakeDesigns designs(24);
    SetDesignWindows(&designs);
    shell->UpdateMenuItems();
    auto item = [&](const char* name) { return form->findChild<QAction*>(name); };
    EXPECT_FALSE(item("COverwriteItem")->isEnabled());
    EXPECT_FALSE(item("CDeleteAllItem")->isEnabled());
    designs.selection = QRect(1, 1, 2, 1);
    designs.mask = {1, 1};
    shell->UpdateMenuItems();
    ASSERT_TRUE(item("COverwriteItem")->isEnabled());
    item("CInsertItem")->trigger();
    item("COverwriteItem")->trigger();
    EXPECT_EQ(CaptureList().Count(), 1);
    item("CInsertItem")->trigger();
    EXPECT_EQ(CaptureList().Count(), 2);
    EXPECT_EQ(CaptureList().At(0).Rect, QRect(1, 1, 2, 1));
    // Capture > Edit shows the list in the modal viewer; Exit closes it.
    int shownCount = -1;
    QTimer::singleShot(0, [&] {
        auto* viewer = qobject_cast<TCaptureEditForm*>(QApplication::activeModalWidget());
        if (!viewer)
            return;
        shownCount = viewer->ListNumber->count();
        viewer->Close->click();
    });
    item("CEditItem")->trigger();
    EXPECT_EQ(shownCount, 2);
    // Full colour with a capture of the menu: the pattern fills are offered.
    palette->PopupMenu1Popup();
    EXPECT_TRUE(palette->PopupItem("StoPattern1")->isEnabled());
    EXPECT_TRUE(item("CDeleteAllItem")->isEnabled());
    item("CDeleteAllItem")->trigger();
    EXPECT_EQ(CaptureList().Count(), 0);
    EXPECT_FALSE(item("CDeleteAllItem")->isEnabled());
}

TEST_F(TShellFixture, TheFileManagerGetsTheDesignsDepthAndTheCallbacks) {
    TFileManagerRequest none = shell->FileManagerRequest();
    EXPECT_EQ(none.BitDepth, 9);
    EXPECT_FALSE(none.SaveEnabled);
    EXPECT_FALSE(none.OnSave);
    EXPECT_TRUE(none.Compress);
    EXPECT_TRUE(none.Filter.endsWith("ALL Files (*.*)|*.*"));
    EXPECT_EQ(none.OnFileName("Design", 2), "Design.tfc");
    EXPECT_EQ(none.OnFileName("Design.TFC", 2), "Design.TFC");
    TFakeDesigns indexed(8);
    SetDesignWindows(&indexed);
    EXPECT_EQ(shell->FileManagerRequest().BitDepth, 9);
    TFakeDesigns full(24);
    SetDesignWindows(&full);
    TFileManagerRequest request = shell->FileManagerRequest();
    EXPECT_EQ(request.BitDepth, 24);
    EXPECT_TRUE(request.SaveEnabled);
    // Without the file manager window the command says so.
    form->findChild<QAction*>("FManagerItem")->trigger();
    ASSERT_EQ(presenter.requests.size(), 1u);
    EXPECT_TRUE(presenter.requests[0].text.startsWith("File manager"));
    // With it, the window runs once with the request; the vector tool would keep running.
    int runs = 0;
    SetFileManagerRunner([&](TFileManagerRequest& r) {
        ++runs;
        EXPECT_EQ(r.BitDepth, 24);
    });
    palette->Button("sbFile")->click();
    SetFileManagerRunner(nullptr);
    EXPECT_EQ(runs, 1);
}

TEST_F(TShellFixture, TheFontCommandChangesTheProgramFontAndKeepsItsName) {
    const QFont before = QApplication::font();
    QFont chosen = QApplication::font();
    chosen.setFamily("DejaVu Serif");
    chosen.setPointSize(13);
    shell->AskFont = [&](QFont& font) {
        font = chosen;
        return true;
    };
    form->findChild<QAction*>("FFontItem")->trigger();
    EXPECT_EQ(QApplication::font().pointSize(), 13);
    EXPECT_EQ(form->statusBar()->font().family(), chosen.family());
    // The windows made at start for later tools take the new family too.
    for (QWidget* window : std::initializer_list<QWidget*>{ColorChartForm, CombiForm, N3DPatternForm, UserColorLibForm})
        EXPECT_EQ(window->font().family(), chosen.family()) << window->objectName().toStdString();
    QFont stored;
    LoadFont(SettingsDir + "/status.ini", stored, "Font");
    EXPECT_EQ(stored.family(), chosen.family());
    // Cancelled: nothing changes.
    shell->AskFont = [](QFont& font) {
        font.setPointSize(30);
        return false;
    };
    form->findChild<QAction*>("FFontItem")->trigger();
    EXPECT_EQ(QApplication::font().pointSize(), 13);
    QApplication::setFont(before);
}

} // namespace

namespace {

TEST_F(TShellFixture, WithTheReflectionShownOnlyTheMirrorImageIsCleared) {
    TFakeDesigns designs(8);
    SetDesignWindows(&designs);
    // An L-shaped selection in the left half; the axis is the middle column line x = 2.
    designs.selection = QRect(0, 1, 2, 2);
    designs.mask = {1, 0,
                    1, 1};
    designs.mode = 2;
    designs.side = 1;
    designs.mirror = [](QPoint p) { return QPoint(4 - p.x(), p.y()); };
    shell->ClearWindowIn();
    const auto pixels = Pixels(designs.bitmap);
    // Flipped left to right: row 1 clears column 3, row 2 columns 2 and 3; the selection itself stays.
    const std::vector<std::uint8_t> expected = {2, 2, 2, 2,
                                                2, 2, 2, 1,
                                                2, 2, 1, 1,
                                                2, 2, 2, 2};
    EXPECT_EQ(pixels, expected);
    EXPECT_EQ(designs.undo, std::vector<int>{255});
    // A twin off the image is clipped; a mapping without a rule does nothing.
    TFakeDesigns shifted(8);
    SetDesignWindows(&shifted);
    shifted.selection = designs.selection;
    shifted.mask = designs.mask;
    shifted.mode = 2;
    shifted.side = 1;
    shifted.mirror = [](QPoint p) { return QPoint(p.x() + 3, p.y()); };
    shell->ClearWindowIn();
    // The twin covers columns 3 and 4: only column 3 is on the image.
    const std::vector<std::uint8_t> clipped = {2, 2, 2, 2,
                                               2, 2, 2, 2,
                                               2, 2, 2, 1,
                                               2, 2, 2, 2};
    EXPECT_EQ(Pixels(shifted.bitmap), clipped);
    SetDesignWindows(&designs);
    designs.mirror = [](QPoint) { return QPoint(-1, -1); };
    const auto before = Pixels(designs.bitmap);
    const std::size_t steps = designs.undo.size();
    shell->ClearWindowIn();
    EXPECT_EQ(Pixels(designs.bitmap), before);
    EXPECT_EQ(designs.undo.size(), steps);
}

} // namespace

namespace {

TEST_F(TShellFixture, CancelledScannerSettingsScanNothingAndSayNothing) {
    UseSaneTestDevice();
    TFakeDesigns designs(24);
    SetDesignWindows(&designs);
    const auto before = Pixels(designs.bitmap);
    int asked = 0;
    shell->AskScanOptions = [&](TSaneDevice& device) {
        ++asked;
        EXPECT_TRUE(device.IsOpen());
        return false;
    };
    shell->FScanningItemClick();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(presenter.requests.empty()) << presenter.requests[0].text.toStdString();
    EXPECT_TRUE(designs.undo.empty());
    EXPECT_FALSE(designs.modified);
    EXPECT_EQ(Pixels(designs.bitmap), before);
}

} // namespace

namespace {

// A free-transform engine that records what the palette asks of it.
class TFakeFreeTransform : public IFreeTransform {
public:
    explicit TFakeFreeTransform(std::vector<int>& log) : log_(log) {}
    void InitCTRLT() override { log_.push_back(-1); }
    void PopupMenuClick(int command) override { log_.push_back(command); }
    bool MouseHeld() const override { return true; }
    void Paint(QPainter&) override { log_.push_back(-2); }

private:
    std::vector<int>& log_;
};

TEST_F(TShellFixture, CtrlTStartsTheFreeTransformOfTheSelectionOnce) {
    TFakeDesigns designs(24);
    SetDesignWindows(&designs);
    std::vector<int> log;
    int made = 0;
    palette->Tools().Register(testsupport::FakeToolDescriptor(toolFreeTransform, [&] {
        ++made;
        return std::make_unique<TFakeFreeTransform>(log);
    }));
    // Nothing selected: nothing starts.
    shell->InitCTRLTfunc();
    EXPECT_EQ(palette->CurrentTool(), 0);
    EXPECT_EQ(made, 0);
    designs.selection = QRect(0, 0, 2, 2);
    designs.mask = {1, 1, 1, 1};
    EXPECT_EQ(ToolPalette()->PopupMenu(), palette->PopupMenu());
    shell->InitCTRLTfunc();
    EXPECT_EQ(palette->CurrentTool(), 32);
    EXPECT_TRUE(palette->CtrlTMouseState());
    // The design's right click opens the free transform's menu while it runs.
    EXPECT_EQ(ToolPalette()->PopupMenu(), palette->CtrlTPopupMenu());
    shell->InitCTRLTfunc();  // already running
    EXPECT_EQ(made, 1);
    // The pop-up keeps one check in each group; the one-shot commands keep the checks.
    QMenu* menu = palette->CtrlTPopupMenu();
    auto checked = [&](const char* name) { return menu->findChild<QAction*>(name)->isChecked(); };
    menu->findChild<QAction*>("Scale")->trigger();
    EXPECT_TRUE(checked("Scale"));
    EXPECT_FALSE(checked("Free"));
    EXPECT_FALSE(checked("Rotate"));
    menu->findChild<QAction*>("Move")->trigger();
    EXPECT_TRUE(checked("Move"));
    EXPECT_FALSE(checked("Copy"));
    menu->findChild<QAction*>("FlipHorizontal")->trigger();
    EXPECT_TRUE(checked("Scale"));
    EXPECT_TRUE(checked("Move"));
    // The engine took the pop-up's checks at its start (copy, free transform).
    EXPECT_EQ(log, (std::vector<int>{-1, 9, 0, 1, 10, 6}));
    // A new start takes the checks the pop-up kept.
    palette->ExitForm();
    shell->InitCTRLTfunc();
    EXPECT_EQ(std::vector<int>(log.end() - 3, log.end()), (std::vector<int>{-1, 10, 1}));
    // Painting for a design that is not the active one draws nothing; ending frees the engine.
    QImage image(4, 4, QImage::Format_RGB32);
    QPainter painter(&image);
    palette->CtrlTPaint(painter, false);
    palette->ExitForm();
    EXPECT_EQ(palette->CurrentTool(), 0);
    EXPECT_FALSE(palette->CtrlTMouseState());
    EXPECT_EQ(ToolPalette()->PopupMenu(), palette->PopupMenu());
    menu->findChild<QAction*>("Rotate")->trigger();  // no engine: nothing
    EXPECT_EQ(log.size(), 9u);
    // An engine that cannot be made ends the current tool and starts nothing.
    palette->Tools().Register(testsupport::FakeToolDescriptor(toolFreeTransform, nullptr));
    shell->InitCTRLTfunc();
    EXPECT_EQ(palette->CurrentTool(), 0);
}

} // namespace

namespace {

TEST_F(TShellFixture, FileSaveSavesTheActiveDesignUnlessTheVectorMirrorRefuses) {
    TFakeDesigns designs(24);
    SetDesignWindows(&designs);
    designs.open = false;
    shell->FSaveItemClick();                   // no design: nothing
    EXPECT_EQ(designs.saved, 0);
    shell->UpdateMenuItems();
    EXPECT_FALSE(shell->MenuItem("FSaveItem")->isEnabled());
    designs.open = true;
    shell->UpdateMenuItems();
    shell->MenuItem("FSaveItem")->trigger();
    EXPECT_EQ(designs.saved, 1);
    int asked = 0;
    bool leave = false;
    shell->ExitReflectionMirror = [&] { ++asked; return leave; };
    shell->FSaveItemClick();                   // the mirror mode stays: nothing saved
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(designs.saved, 1);
    leave = true;
    Key(Qt::Key_S, Qt::ControlModifier);       // the hot key takes the same way
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(designs.saved, 2);
}

TEST_F(TShellFixture, TheWheelScrollsTheDesignUnlessATextIsEditedOrAToolTakesIt) {
    TFakeDesigns designs(24);
    SetDesignWindows(&designs);
    form->show();
    EXPECT_TRUE(shell->FormMouseWheel(Qt::NoModifier, 120));
    EXPECT_EQ(designs.wheel, QList<int>{120});     // away from the user: the view moves up
    shell->FormMouseWheel(Qt::ControlModifier, 120);   // with Ctrl it zooms instead
    shell->FormMouseWheel(Qt::ControlModifier, -120);
    EXPECT_EQ(designs.zoom, "AS");
    EXPECT_EQ(designs.wheel, QList<int>{120});
    designs.textEditing = true;
    shell->FormMouseWheel(Qt::NoModifier, -120);
    EXPECT_EQ(designs.wheel, QList<int>{120});
    designs.textEditing = false;

    // The grouping workshop takes the wheel while its window shows.
    TWheelTool* workshop = nullptr;
    palette->Tools().Register(testsupport::FakeToolDescriptor(toolGroupingWorkshop, [&] {
        auto tool = std::make_unique<TWheelTool>();
        workshop = tool.get();
        return tool;
    }));
    ASSERT_TRUE(palette->Tools().StartTool(toolGroupingWorkshop));
    ASSERT_NE(workshop, nullptr);
    ASSERT_TRUE(workshop->isVisible());
    shell->FormMouseWheel(Qt::ShiftModifier, -240);
    EXPECT_EQ(workshop->wheel, (QList<QPair<int, int>>{{int(Qt::ShiftModifier), -240}}));
    EXPECT_EQ(designs.wheel, QList<int>{120});
    workshop->hide();
    shell->FormMouseWheel(Qt::NoModifier, -240);
    EXPECT_EQ(designs.wheel, (QList<int>{120, -240}));
    EXPECT_EQ(workshop->wheel.size(), 1);
    ASSERT_TRUE(palette->Tools().ExitForm(true));

    // Under the vector tool the vector view follows the scroll.
    TWheelTool* vector = nullptr;
    palette->Tools().Register(testsupport::FakeToolDescriptor(toolVector, [&] {
        auto tool = std::make_unique<TWheelTool>();
        vector = tool.get();
        return tool;
    }));
    ASSERT_TRUE(palette->Tools().StartTool(toolVector));
    shell->FormMouseWheel(Qt::NoModifier, 120);
    EXPECT_EQ(designs.wheel.size(), 3);
    EXPECT_EQ(designs.vectorViews, 1);

    // With the garment detail library showing, the vector tool takes the wheel.
    QWidget detail;
    DetailForm = &detail;
    shell->FormMouseWheel(Qt::NoModifier, 120);   // hidden: the design scrolls
    EXPECT_EQ(designs.wheel.size(), 4);
    EXPECT_TRUE(vector->wheel.isEmpty());
    detail.show();
    shell->FormMouseWheel(Qt::NoModifier, -120);
    EXPECT_EQ(designs.wheel.size(), 4);
    EXPECT_EQ(vector->wheel, (QList<QPair<int, int>>{{0, -120}}));
    EXPECT_EQ(designs.vectorViews, 3);            // the vector view follows either way
    DetailForm = nullptr;
    palette->Tools().ExitForm(true);
}

TEST_F(TShellFixture, ViewN3DManagerShowsAndHidesTheMappingManagerAndItsCheckFollows) {
    TFakeDesigns designs(24);
    SetDesignWindows(&designs);
    ASSERT_NE(N3DMappingForm, nullptr);
    QAction* item = shell->MenuItem("VN3DItem");
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isVisible());   // the manager is built: its entry is offered
    EXPECT_EQ(item->text(), "&N3D Mapping");
    item->trigger();
    EXPECT_TRUE(N3DMappingForm->isVisible());
    EXPECT_TRUE(item->isChecked());
    if (const QString shots = qEnvironmentVariable("DRAPESMITH_SCREENSHOT_DIR"); !shots.isEmpty())
        N3DMappingForm->grab().save(shots + "/n3d-manager.png");
    item->trigger();
    EXPECT_FALSE(N3DMappingForm->isVisible());
    EXPECT_FALSE(item->isChecked());
    // Closed by its own title bar: hidden, not freed, and the item unchecked.
    item->trigger();
    ASSERT_TRUE(item->isChecked());
    N3DMappingForm->close();
    ASSERT_NE(N3DMappingForm, nullptr);
    EXPECT_FALSE(N3DMappingForm->isVisible());
    EXPECT_FALSE(item->isChecked());
    // The menu refresh takes the window's state whoever showed it.
    N3DMappingForm->ShowMapping();
    shell->UpdateMenuItems();
    EXPECT_TRUE(item->isChecked());
    N3DMappingForm->hide();
}

// The tool's window by the placement rule: clear of the column of tool
// windows, the menu bar and the status bar, inside the screen.
void ExpectBesideTheWork(const QMainWindow& main, const QWidget& tool, const std::vector<const QWidget*>& column) {
    const QRect at = tool.frameGeometry();
    EXPECT_TRUE(tool.screen()->availableGeometry().contains(at));
    for (const QWidget* w : column)
        if (w && w->isVisible()) {
            EXPECT_FALSE(at.intersects(w->frameGeometry())) << qPrintable(w->objectName());
        }
    const QRect menu(main.menuBar()->mapToGlobal(QPoint(0, 0)), main.menuBar()->size());
    const QRect status(main.statusBar()->mapToGlobal(QPoint(0, 0)), main.statusBar()->size());
    EXPECT_FALSE(at.intersects(menu));
    EXPECT_FALSE(at.intersects(status));
}

TEST_F(TShellFixture, TheLayerPanelStandsUnderTheToolPaletteAndTheToolWindowBesideTheWork) {
    form->show();
    QApplication::processEvents();
    ASSERT_NE(LayerForm, nullptr);
    EXPECT_FALSE(LayerForm->isVisible());              // made hidden at start
    LayerForm->show();
    QApplication::processEvents();
    ASSERT_TRUE(LayerForm->isVisible());
    TWheelTool* tool = nullptr;
    palette->Tools().Register(testsupport::FakeToolDescriptor(toolStyleCombo, [&] {
        auto made = std::make_unique<TWheelTool>();
        made->resize(50, 120);
        tool = made.get();
        return made;
    }));
    ASSERT_TRUE(palette->Tools().StartTool(toolStyleCombo));
    form->ArrangeToolWindows();
    const QRect paletteRect = palette->frameGeometry();
    // The tool's window takes the palette's width and its own height, beside the work.
    EXPECT_EQ(tool->frameGeometry().width(), paletteRect.width());
    EXPECT_EQ(tool->height(), 120);
    ExpectBesideTheWork(*form, *tool, {palette, LayerForm, PenManagerForm, FullViewForm});
    // The layer panel one pixel under the palette at the right edge.
    EXPECT_EQ(LayerForm->frameGeometry().top(), paletteRect.bottom() + 2);
    EXPECT_EQ(LayerForm->frameGeometry().right(), paletteRect.right());
    // Arranged again, it keeps its place.
    const QRect placed = tool->frameGeometry();
    form->ArrangeToolWindows();
    EXPECT_EQ(tool->frameGeometry(), placed);
    // Taller than the screen: it takes the work's height, still clear of the rest.
    tool->resize(tool->width(), 2000);
    form->ArrangeToolWindows();
    EXPECT_LT(tool->height(), 2000);
    ExpectBesideTheWork(*form, *tool, {palette, LayerForm, PenManagerForm, FullViewForm});
    ASSERT_TRUE(palette->Tools().ExitForm(true));
    form->ArrangeToolWindows();                        // no tool window: nothing more to place
}

TEST_F(TShellFixture, AToolWindowWiderThanThePaletteKeepsItsWidthBesideTheWorkInsideTheScreen) {
    form->show();
    QApplication::processEvents();
    const int wider = palette->width() + 60;
    TWheelTool* tool = nullptr;
    palette->Tools().Register(testsupport::FakeToolDescriptor(toolStyleCombo, [&] {
        auto made = std::make_unique<TWheelTool>();
        made->setMinimumWidth(wider);
        made->resize(50, 120);
        tool = made.get();
        return made;
    }));
    form->ArrangeToolWindows();
    ASSERT_TRUE(palette->Tools().StartTool(toolStyleCombo));
    EXPECT_EQ(tool->width(), wider);
    ExpectBesideTheWork(*form, *tool, {palette, PenManagerForm, FullViewForm});
    ASSERT_TRUE(palette->Tools().ExitForm(true));
    // A palette dragged to the screen's left edge: the wider window stays whole on the screen.
    const QRect screen = palette->screen()->availableGeometry();
    palette->move(screen.left(), palette->y());
    ASSERT_TRUE(palette->Tools().StartTool(toolStyleCombo));
    EXPECT_EQ(tool->width(), wider);
    ExpectBesideTheWork(*form, *tool, {palette, PenManagerForm, FullViewForm});
    ASSERT_TRUE(palette->Tools().ExitForm(true));
}

} // namespace

namespace {

// The 3D mapping tool as far as the palette sees it: prepared, and reading
// or writing the 3D part of a .t3d file.
class TFake3DTool : public ITool, public IMenu3DFiles {
public:
    void InitForm() override { ++prepared; }
    std::uint32_t LoadFrom3DFile(platform::TFile&, const SelvanFileHeader&, TUnionBitmap&) override {
        ++reads;
        return answer;
    }
    std::uint32_t SaveTo3DFile(platform::TFile&, const SelvanFileHeader&, TSelvanBitmap&, std::uint8_t mark) override {
        lastMark = mark;
        return answer;
    }
    int prepared = 0, reads = 0;
    std::uint8_t lastMark = 0;
    std::uint32_t answer = 0;
};

// A tool that will not end (the grouping workshop with work to keep).
class TStayingTool : public ITool {
public:
    bool ExitForm() override { return !stay; }
    bool stay = true;
};

} // namespace

TEST_F(TShellFixture, The3DFilePartGoesThroughThe3DToolAndAReadThatCannotReachItFails) {
    platform::TFile file;
    SelvanFileHeader header;
    TUnionBitmap picture;
    TSelvanBitmap tag;
    // The program's 3D tool with no design window to read into or write from: both fail.
    EXPECT_EQ(palette->LoadFrom3DFile(file, header, picture), ERR_FILE_READ);
    EXPECT_EQ(palette->SaveTo3DFile(file, header, tag, 2), ERR_FILE_WRITE);
    ASSERT_TRUE(palette->Tools().ExitForm(true));

    TFake3DTool* tool = nullptr;
    palette->Tools().Register(testsupport::FakeToolDescriptor(tool3D, [&] {
        auto made = std::make_unique<TFake3DTool>();
        tool = made.get();
        return made;
    }));
    // A current tool that declines to end keeps the 3D tool out: nothing read.
    TStayingTool* staying = nullptr;
    palette->Tools().Register(testsupport::FakeToolDescriptor(toolGroupingWorkshop, [&] {
        auto made = std::make_unique<TStayingTool>();
        staying = made.get();
        return made;
    }));
    const auto depth = palette->ActiveDepth;
    palette->ActiveDepth = [] { return 24; };
    ASSERT_TRUE(palette->Tools().StartTool(toolGroupingWorkshop));
    palette->ActiveDepth = depth;
    EXPECT_EQ(palette->LoadFrom3DFile(file, header, picture), ERR_FILE_READ);
    EXPECT_EQ(tool, nullptr);
    staying->stay = false;
    ASSERT_TRUE(palette->Tools().ExitForm(true));

    // The tool starts, reads, and its answer is the reader's.
    ASSERT_EQ(palette->LoadFrom3DFile(file, header, picture), 0u);
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(palette->CurrentTool(), tool3D);
    EXPECT_TRUE(palette->Button("sb3D")->isEnabled());
    EXPECT_EQ(tool->prepared, 1);
    // Running already: prepared again, not started again.
    TFake3DTool* first = tool;
    first->answer = ERR_MEMORY;
    EXPECT_EQ(palette->LoadFrom3DFile(file, header, picture), ERR_MEMORY);
    EXPECT_EQ(tool, first);
    EXPECT_EQ(first->prepared, 2);
    EXPECT_EQ(first->reads, 2);
    EXPECT_EQ(palette->SaveTo3DFile(file, header, tag, 2), ERR_MEMORY);
    EXPECT_EQ(first->lastMark, 2);
    palette->ExitForm(true);
}

TEST_F(TShellFixture, TheVectorToolsMenuIsOnTheDesignWhileItRunsAndLeavesWithEveryEnd) {
    class TVectorTool : public QWidget, public ITool {
    public:
        QMenu* PopupMenu() override { return &VectorPopupMenu; }
        QMenu VectorPopupMenu;
    };
    TVectorTool* vector = nullptr;
    palette->Tools().Register(testsupport::FakeToolDescriptor(toolVector, [&] {
        auto made = std::make_unique<TVectorTool>();
        vector = made.get();
        return made;
    }));
    ASSERT_TRUE(palette->Tools().StartTool(toolVector));
    EXPECT_EQ(palette->AttachedPopup(), &vector->VectorPopupMenu);
    // Ending all tools frees the vector window and gives the design the palette's menu back.
    ASSERT_TRUE(palette->AllExit());
    EXPECT_EQ(palette->AttachedPopup(), palette->PopupMenu());
    ASSERT_TRUE(palette->Tools().StartTool(toolVector));
    EXPECT_EQ(palette->AttachedPopup(), &vector->VectorPopupMenu);
    ASSERT_TRUE(palette->ExitForm(true));
    EXPECT_EQ(palette->AttachedPopup(), palette->PopupMenu());
}

// Ending a tool hands the navigator back the active design and sets the
// palette's buttons for it: a selection made while the tool ran enables move
// and copy once the tool has ended.
TEST_F(TShellFixture, EndingAToolShowsTheDesignInTheNavigatorAndSetsTheButtons) {
    form->show();
    TMainImageForm* w = NewDesign(24);
    ASSERT_TRUE(w);
    ASSERT_NE(FullViewForm, nullptr);
    FullViewForm->show();
    palette->Button("sbWindow")->click();
    ASSERT_EQ(palette->CurrentTool(), 1);
    w->WorkArea->SetRectangle({2, 2, 20, 20});
    palette->Button("sbMoveCopy")->setEnabled(false);
    FullViewForm->SetImage(nullptr);
    ASSERT_EQ(FullViewForm->LayerImage.data(), nullptr);
    ASSERT_TRUE(palette->ExitForm(true));
    EXPECT_EQ(FullViewForm->LayerImage.data(), w->iMainImage);
    EXPECT_TRUE(palette->Button("sbMoveCopy")->isEnabled());
}

// A start by the ERP system reports "I" once the design is open and "S" once
// the close is certain, after the save questions: a close the user cancels
// reports nothing. The reports go out off the user-interface thread.
TEST_F(TShellFixture, AnErpStartReportsTheOpeningAndTheCloseOnce) {
    testsupport::TLoopbackHttpServer server("200 OK", "SUCS");
    platform::TRegIniFile(ProductKey, platform::THive::LocalMachine)
        .WriteString(QStringLiteral("ERP"), QStringLiteral("ServiceAddress"),
                     QString::fromLatin1(server.Address("/erp/CheckCloSaved.jsp")));
    const auto requestsReach = [&](int count, int waitMs = 10000) {
        QDeadlineTimer deadline(waitMs);
        while (server.Requests().size() < count && !deadline.hasExpired()) {
            QCoreApplication::processEvents();
            QThread::msleep(5);
        }
        return server.Requests().size() >= count;
    };
    const QString design = root.file("order.tfc");
    TMainImageForm* saved = NewDesign(24);
    ASSERT_TRUE(saved);
    ASSERT_TRUE(saved->SaveAndReport(root.path(), QStringLiteral("order.tfc"), 2, 2));
    shell->FirstActivation({QStringLiteral("larch"), QStringLiteral("1234"), design});
    ASSERT_TRUE(MainImageForm && MainImageForm != saved);
    EXPECT_TRUE(MainImageForm->FileName.endsWith(QStringLiteral("order.tfc")));
    ASSERT_TRUE(requestsReach(1));
    EXPECT_EQ(server.Requests(), QByteArrayList({"GET /erp/CheckCloSaved.jsp?seq=1234&action=I HTTP/1.1"}));
    // The user answers Cancel to the save question, twice: the program stays, nothing is reported.
    MainImageForm->SetModified(true);
    saved->SetModified(false);
    presenter.requests.clear();
    presenter.answers = {platform::mrCancel, platform::mrCancel, platform::mrNo};
    EXPECT_FALSE(form->close());
    EXPECT_FALSE(form->close());
    EXPECT_EQ(presenter.requests.size(), 2u);
    EXPECT_FALSE(requestsReach(2, 1000)) << "a cancelled close was reported";
    // Then No: the close is certain and reported once.
    EXPECT_TRUE(form->close());
    ASSERT_TRUE(requestsReach(2));
    EXPECT_EQ(server.Requests().size(), 2);
    EXPECT_EQ(server.Requests().value(1), "GET /erp/CheckCloSaved.jsp?seq=1234&action=S HTTP/1.1");
}
