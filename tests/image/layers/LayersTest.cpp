// The layer services in real design windows: copy in one design and paste in
// another, cut with undo, hostile clipboard content, the layer panel's
// commands and moves, the clear tool and the undo panel.
#include "colour/core/Palette.h"
#include "controls/FullViewForm.h"
#include "foundation/DialogForm.h"
#include "foundation/core/ProgramPaths.h"
#include "image/layers/ClearForm.h"
#include "image/layers/DesignClipboard.h"
#include "image/layers/DesignSelection.h"
#include "image/layers/FloatingImageTool.h"
#include "image/layers/LayerForm.h"
#include "image/layers/UndoForm.h"
#include "image/layers/core/ClipboardBlock.h"
#include "image/window/DesignWindowFixture.h"
#include "platform/MessagePresenter.h"
#include "shell/core/PenServices.h"
#include "support/TestSupport.h"
#include "support/FakeTools.h"
#include "colour/DIB256Palette.h"
#include "colour/PaletteForm.h"
#include "image/layers/LayerServices.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include "image/window/TestPens.h"

#include <gtest/gtest.h>

namespace {

class TTestHost : public designwindowtest::THost {
public:
    TTestHost() : THost({900, 600}) {}
    bool MotiveLoadChecked() const override { return motiveLoad; }
    bool motiveLoad = false;
};

struct LayersTest : designwindowtest::TFixture<TTestHost> {
    void SetUp() override {
        TFixture::SetUp();
        TLayerForm::RunDialog() = [this](TDialogForm& d) {
            if (!typedName.isEmpty()) d.EditCopy->setText(typedName);
            d.spSrc->setValue(exchange.first);
            d.spDst->setValue(exchange.second);
            return dialogAnswer;
        };
    }
    void TearDown() override {
        DetachedFloatingTool().reset();
        TFixture::TearDown();
        TLayerForm::RunDialog() = [](TDialogForm& d) { return d.exec(); };
    }
    TMainImageForm* NewWindow(int bits, int width = 40, int height = 30) { return NewDesign(bits, width, height); }
    // Paints value v (8 bits) or colour (v, 2v, 3v) into a rectangle of the current layer.
    void Paint(TMainImageForm* w, const QRect& r, int v) {
        TUnionBitmap* b = w->Bitmap();
        b->BeginScanLine();
        for (int y = r.top(); y <= r.bottom(); ++y) {
            std::uint8_t* row = b->GetScanLine(y);
            for (int x = r.left(); x <= r.right(); ++x) {
                if (b->BitsPerPixel == 8) row[x] = std::uint8_t(v);
                else row[3 * x] = std::uint8_t(v), row[3 * x + 1] = std::uint8_t(2 * v), row[3 * x + 2] = std::uint8_t(3 * v);
            }
            b->SetScanLine(y);
        }
        b->EndScanLine();
    }
    std::vector<std::uint8_t> Pixels(TMainImageForm* w) {
        TUnionBitmap* b = w->Bitmap();
        const int bytes = b->BitsPerPixel / 8;
        std::vector<std::uint8_t> out;
        b->BeginScanLine();
        for (int y = 0; y < b->Height; ++y) {
            const std::uint8_t* row = b->GetScanLine(y);
            out.insert(out.end(), row, row + std::size_t(b->Width) * std::size_t(bytes));
        }
        b->EndScanLine();
        return out;
    }
    // A full-colour floating image of one colour, (5, 10, 15).
    static TFloatingImage SolidFloating(int width, int height) {
        TFloatingImage image;
        image.Width = width;
        image.Height = height;
        image.BitsPerPixel = 24;
        for (int i = 0; i < width * height; ++i) image.Pixels.insert(image.Pixels.end(), {5, 10, 15});
        return image;
    }
    int Pixel(TMainImageForm* w, int x, int y) {
        TUnionBitmap* b = w->Bitmap();
        b->BeginScanLine();
        const int v = b->BitsPerPixel == 8 ? b->GetScanLine(y)[x] : b->GetScanLine(y)[3 * x];
        b->EndScanLine();
        return v;
    }
    QString typedName;
    std::pair<int, int> exchange{2, 2};
    int dialogAnswer = QDialog::Accepted;
};


TEST_F(LayersTest, CopyASelectionAndPasteItIntoAnotherDesign) {
    for (int bits : {8, 24}) {
        TMainImageForm* a = NewWindow(bits);
        ASSERT_NE(a, nullptr);
        if (bits == 8) {
            a->Palette->SetNormal(2, 250, 10, 10);
            a->Palette->SetNormal(3, 10, 250, 10);
            a->Palette->SetUseColor(3);
        }
        Paint(a, QRect(5, 5, 10, 6), 2);
        Paint(a, QRect(10, 5, 5, 6), 3);
        SetDesignSelectionRect(a, QRect(5, 5, 10, 6));
        ASSERT_EQ(SaveToClipboard(a), 0u) << bits;
        const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
        ASSERT_TRUE(mime && mime->hasFormat(QLatin1String(kClipboardBlockMime)));
        EXPECT_TRUE(mime->hasImage());

        TMainImageForm* b = NewWindow(bits, 30, 20);
        ASSERT_NE(b, nullptr);
        const int usedBefore = b->Palette->GetUseColor();
        ASSERT_EQ(TSvMEditPaste(b, mime), 0u) << bits;
        TFloatingImageTool* tool = DetachedFloatingTool().get();
        ASSERT_NE(tool, nullptr);
        TToolMouse click;
        // The 10 x 6 block is carried by its centre (5, 3): a click at (10, 10) lands it at (5, 7).
        click.x = 10, click.y = 10;
        tool->MouseMove(click);
        tool->MouseDown(click);
        DetachedFloatingTool().reset();
        // Same colours at the same places, whatever entries they got.
        if (bits == 8) {
            EXPECT_GT(b->Palette->GetUseColor(), usedBefore);
            const int left = Pixel(b, 5, 7), right = Pixel(b, 14, 12);
            EXPECT_EQ(b->Palette->GetColorData(left).Red, 250);
            EXPECT_EQ(b->Palette->GetColorData(right).Green, 250);
        } else {
            EXPECT_EQ(Pixel(b, 5, 7), 2);
            EXPECT_EQ(Pixel(b, 14, 12), 3);
        }
        EXPECT_NE(Pixel(b, 4, 7), Pixel(b, 5, 7));
        // The placed rectangle is the selection.
        EXPECT_EQ(DesignSelectionMask(b).Bounds, QRect(5, 7, 10, 6));
        EXPECT_TRUE(b->IsModified());
    }
}

TEST_F(LayersTest, AHostileBlockIsRefusedAndTheDesignIsUntouched) {
    TMainImageForm* w = NewWindow(8);
    ASSERT_NE(w, nullptr);
    const std::vector<std::uint8_t> before = Pixels(w);
    const int used = w->Palette->GetUseColor();
    QMimeData mime;
    QByteArray block(28, '\0');
    block[8] = 8, block[12] = 1, block[16] = 1, block[20] = 1;  // one colour promised, none there
    mime.setData(QLatin1String(kClipboardBlockMime), block);
    EXPECT_EQ(TSvMEditPaste(w, &mime), 0x40000401u);
    EXPECT_EQ(DetachedFloatingTool(), nullptr);
    EXPECT_EQ(Pixels(w), before);
    EXPECT_EQ(w->Palette->GetUseColor(), used);
    ASSERT_FALSE(presenter.requests.empty());
    EXPECT_EQ(presenter.requests.back().type, platform::mtError);
    // Nothing at all on the clipboard: the warning.
    QMimeData empty;
    EXPECT_EQ(TSvMEditPaste(w, &empty), 0x80000006u);
    // Larger than the design.
    QImage wide(41, 2, QImage::Format_RGB888);
    wide.fill(Qt::red);
    QMimeData picture;
    picture.setImageData(wide);
    EXPECT_EQ(TSvMEditPaste(w, &picture), 0xC0000010u);
}

TEST_F(LayersTest, CutClearsTheSelectionAndUndoBringsItBack) {
    TMainImageForm* w = NewWindow(24);
    ASSERT_NE(w, nullptr);
    Paint(w, QRect(0, 0, 40, 30), 40);
    const std::vector<std::uint8_t> before = Pixels(w);
    SetDesignSelectionRect(w, QRect(2, 2, 4, 4));
    EditCut(w);
    EXPECT_NE(Pixel(w, 3, 3), 40);
    EXPECT_EQ(Pixel(w, 7, 7), 40);
    ASSERT_TRUE(w->Undo->Undo(false));
    EXPECT_EQ(Pixels(w), before);
}

TEST_F(LayersTest, LayerPanelCommandsKeepTheNumbersInStep) {
    TMainImageForm* w = NewWindow(8);
    ASSERT_NE(w, nullptr);
    TLayerForm panel;
    panel.UpdateLayerGrid();
    EXPECT_EQ(panel.LayerGrid->count(), 1);
    EXPECT_FALSE(panel.sbDelete->isEnabled());
    panel.sbNewClick();
    panel.sbNewClick();
    dialogAnswer = QDialog::Rejected;
    panel.sbNewClick();  // cancelled: a number is used up all the same
    dialogAnswer = QDialog::Accepted;
    panel.sbNewClick();
    ASSERT_EQ(w->iMainImage->LayerCount(), 4);
    EXPECT_EQ(w->iMainImage->Layer(3)->Name, QStringLiteral("Layer 4"));
    EXPECT_EQ(w->LayerNumber, 4);
    EXPECT_TRUE(panel.sbExchange->isEnabled());
    // Row 4 dragged onto row 2: the moved layer is current at row 2.
    panel.LayerGridDragDrop(4, 2);
    EXPECT_EQ(w->iMainImage->Layer(1)->Name, QStringLiteral("Layer 4"));
    EXPECT_EQ(w->iMainImage->Layer(2)->Name, QStringLiteral("Layer 1"));
    EXPECT_EQ(w->LayerNumber, 2);
    EXPECT_EQ(w->iMainImage->LayerIndex, 1);
    EXPECT_EQ(panel.LayerGrid->item(1)->text(), QStringLiteral("Layer 4"));
    // A drop outside the rows changes nothing.
    panel.LayerGridDragDrop(3, 0);
    EXPECT_EQ(w->iMainImage->Layer(2)->Name, QStringLiteral("Layer 1"));
    // Insert with the background current is refused before any dialog.
    w->SetCurrentLayer(0);
    typedName = QStringLiteral("never");
    panel.sbInsertClick();
    EXPECT_EQ(w->iMainImage->LayerCount(), 4);
    // Delete asks; OK removes the current layer.
    w->SetCurrentLayer(3);
    w->LayerNumber = 4;
    presenter.requests.clear();
    presenter.answers = {platform::mrOk};
    panel.sbDeleteClick();
    EXPECT_EQ(w->iMainImage->LayerCount(), 3);
    EXPECT_EQ(w->LayerNumber, 3);
    // Merge with no visible layer does nothing and records nothing.
    for (int row = 1; row <= 3; ++row) panel.ToggleVisible(row, false);
    EXPECT_FALSE(w->iMainImage->Layer(0)->Visible);
    const int records = w->Undo->Count();
    panel.sbMergeClick();
    EXPECT_EQ(w->iMainImage->LayerCount(), 3);
    EXPECT_EQ(w->Undo->Count(), records);
    // Flatten leaves the background alone.
    panel.sbFlattenClick();
    EXPECT_EQ(w->iMainImage->LayerCount(), 1);
    EXPECT_EQ(w->LayerNumber, 1);
}

TEST_F(LayersTest, SelectionFromALayersContent) {
    TMainImageForm* w = NewWindow(8);
    ASSERT_NE(w, nullptr);
    Paint(w, QRect(3, 4, 5, 2), 7);
    TLayerForm panel;
    panel.SelectFromLayer(1);
    const TSelectionMask s = DesignSelectionMask(w);
    EXPECT_EQ(s.Bounds, QRect(3, 4, 5, 2));
}

TEST_F(LayersTest, WholeClearThenUndoRestoresEveryPixel) {
    for (int bits : {8, 24}) {
        TMainImageForm* w = NewWindow(bits);
        ASSERT_NE(w, nullptr);
        Paint(w, QRect(0, 0, 40, 30), 9);
        Paint(w, QRect(1, 2, 3, 4), 5);
        const std::vector<std::uint8_t> before = Pixels(w);
        TClearForm clear;
        clear.InitForm();
        EXPECT_FALSE(clear.rzbtWindowOut->isEnabled());
        clear.WindowOut();  // no selection: nothing happens
        EXPECT_EQ(Pixels(w), before);
        clear.WholeClear();
        EXPECT_NE(Pixels(w), before);
        ASSERT_TRUE(w->Undo->Undo(false));
        EXPECT_EQ(Pixels(w), before) << bits;
    }
}

TEST_F(LayersTest, WindowOutKeepsTheSelectionAndItsPixels) {
    TMainImageForm* w = NewWindow(8);
    ASSERT_NE(w, nullptr);
    Paint(w, QRect(0, 0, 40, 30), 9);
    SetDesignSelectionRect(w, QRect(4, 4, 3, 3));
    TClearForm clear;
    clear.InitForm();
    clear.WindowOut();
    EXPECT_EQ(Pixel(w, 5, 5), 9);
    EXPECT_EQ(Pixel(w, 0, 0), 1);
    EXPECT_EQ(Pixel(w, 39, 29), 1);
    EXPECT_FALSE(DesignSelectionMask(w).Empty());
}

TEST_F(LayersTest, UndoPanelMaximumAndSteps) {
    TMainImageForm* w = NewWindow(8);
    ASSERT_NE(w, nullptr);
    TUndoForm panel;
    panel.show();
    panel.InitForm();
    EXPECT_FALSE(panel.UndoBtn->isEnabled());
    for (auto [typed, kept] : {std::pair{0, 1}, std::pair{5000, 1000}, std::pair{25, 25}}) {
        panel.EUndoMax->setValue(typed);
        panel.EUndoMaxChange();
        EXPECT_EQ(w->Undo->GetMaxCount(), kept);
    }
    Paint(w, QRect(0, 0, 2, 2), 4);
    w->Undo->Push(255, TTileRect{0, 0, 40, 30});
    Paint(w, QRect(0, 0, 2, 2), 6);
    panel.Review();
    EXPECT_TRUE(panel.UndoBtn->isEnabled());
    panel.UndoBtnClick();
    EXPECT_EQ(Pixel(w, 0, 0), 4);
    EXPECT_TRUE(panel.RedoBtn->isEnabled());
    panel.RedoBtnClick();
    EXPECT_EQ(Pixel(w, 0, 0), 6);

    // Mirror drawing on: undo stops at the step the reflection began at, redo goes on from there.
    ASSERT_TRUE(w->StartReflection(2, false, 1, 1, {0, 0, 40, 30}));
    const int start = w->Reflection->UndoPosition;
    ASSERT_EQ(start, w->Undo->GetPosition() + 1);
    for (int v : {7, 8}) {
        w->Undo->Push(255, TTileRect{0, 0, 40, 30});
        Paint(w, QRect(0, 0, 2, 2), v);
    }
    panel.UndoBtnClick();
    EXPECT_EQ(Pixel(w, 0, 0), 7);
    EXPECT_EQ(w->Undo->GetPosition(), start);
    panel.UndoBtnClick();  // would go back past the start
    EXPECT_EQ(Pixel(w, 0, 0), 7);
    panel.RedoBtnClick();
    EXPECT_EQ(Pixel(w, 0, 0), 8);
    w->ResetReflection();
}

TEST_F(LayersTest, ANavigatorLevelChangeMixesTheLastOverlapPlacementAgain) {
    InstallOverlapHooks();
    TFullViewForm nav;
    FullViewForm = &nav;
    nav.show();
    nav.sbSOverlap->click();
    nav.tbOverlap->setValue(100);  // level 63: the placed colours whole
    ASSERT_EQ(nav.OverlapLevel, 63);
    TMainImageForm* a = NewWindow(24);
    ASSERT_NE(a, nullptr);
    Paint(a, QRect(0, 0, 40, 30), 40);
    SetDesignSelectionRect(a, QRect(5, 5, 10, 6));
    ASSERT_EQ(SaveToClipboard(a), 0u);
    TMainImageForm* b = NewWindow(24, 30, 20);
    ASSERT_NE(b, nullptr);
    Paint(b, QRect(0, 0, 30, 20), 10);
    MainImageForm = b;  // the active design window, as activating it makes it
    ASSERT_EQ(TSvMEditPaste(b, QGuiApplication::clipboard()->mimeData()), 0u);
    ASSERT_NE(DetachedFloatingTool(), nullptr);
    TToolMouse click;
    click.x = 10, click.y = 10;
    DetachedFloatingTool()->MouseMove(click);
    DetachedFloatingTool()->MouseDown(click);
    DetachedFloatingTool().reset();
    ASSERT_EQ(Pixel(b, 8, 8), 40);
    // The placement is kept in the window's overlap bitmaps, which the navigator made.
    ASSERT_TRUE(b->Overlap().OverlapBitmap);
    EXPECT_EQ(nav.OverlapBitmapCopy, b->Overlap().OverlapBitmap.get());
    EXPECT_EQ(b->Overlap().OverlapRect.Width(), 10);
    // Each change starts again from the design before the placement.
    const struct { int percent, inside; } steps[] = {{0, 10}, {50, 10 + (40 - 10) * 31 / 63}, {100, 40}, {0, 10}};
    for (const auto& step : steps) {
        nav.tbOverlap->setValue(step.percent);
        EXPECT_EQ(Pixel(b, 8, 8), step.inside) << step.percent;
        EXPECT_EQ(Pixel(b, 2, 2), 10) << step.percent;  // outside the placement
    }
    // After a later edit the placement is no longer mixed again.
    ASSERT_TRUE(b->UndoSave(UNDO_ALL));
    EXPECT_FALSE(b->Overlap().OverlapBitmap);
    EXPECT_EQ(nav.OverlapBitmapCopy, nullptr);
    Paint(b, QRect(8, 8, 1, 1), 77);
    nav.tbOverlap->setValue(100);
    EXPECT_EQ(Pixel(b, 8, 8), 77);
    EXPECT_EQ(Pixel(b, 9, 9), 10);
    FullViewForm = nullptr;
}

TEST_F(LayersTest, TheCurrentLayersThumbnailFollowsThePainting) {
    TMainImageForm* w = NewWindow(24);
    ASSERT_NE(w, nullptr);
    TLayerForm panel;
    panel.UpdateLayerGrid();
    panel.sbNewClick();
    ASSERT_EQ(panel.LayerGrid->count(), 2);
    panel.SelectRow(1);  // the background: no layer mask hides what is painted
    ASSERT_EQ(w->iMainImage->LayerIndex, 0);
    auto thumb = [&](int row) { return panel.LayerGrid->item(row)->icon().pixmap(QSize(64, 64)).toImage(); };
    const QImage before = thumb(0), other = thumb(1);
    Paint(w, QRect(0, 0, 40, 30), 80);
    // Many rectangles of one stroke, one refresh after them.
    for (int x = 0; x < 40; x += 10)
        w->iMainImage->RectPaint(TRect{x, 0, x + 10, 30}, false);
    EXPECT_EQ(thumb(0), before);
    QCoreApplication::processEvents();
    EXPECT_NE(thumb(0), before);
    EXPECT_EQ(thumb(1), other);
}

// "Whole" on a design of one layer starts the palette again from its first
// two colours; with more layers the palette stays. "Window In" is the tool
// palette's own command.
TEST_F(LayersTest, WholeOnADesignOfOneLayerResetsThePaletteAndWindowInIsThePalettes) {
    TPaletteForm palette;
    palette.show();  // a hidden palette window holds no design's palette
    for (const int layers : {1, 2}) {
        SCOPED_TRACE(layers);
        TMainImageForm* w = NewWindow(8);
        ASSERT_NE(w, nullptr);
        if (layers == 2) {
            TLayerForm panel;
            panel.UpdateLayerGrid();
            panel.sbNewClick();
        }
        ASSERT_EQ(w->LayerCount(), layers);
        Paint(w, QRect(0, 0, 40, 30), 8);
        RefreshDesign(w);
        palette.DIB256Palette->SetUseColor(9);
        palette.DIB256Palette->SetChoiceIndex(7);
        TClearForm clear;
        clear.InitForm();
        clear.WholeClear();
        EXPECT_EQ(palette.DIB256Palette->GetChoiceIndex(), layers == 1 ? 2 : 7);
        EXPECT_EQ(w->Palette->GetUseColor(), layers == 1 ? 2 : 9);
        EXPECT_EQ(Pixel(w, 39, 29), 1);
    }
    struct TCountingHost : testsupport::TNullToolHost {
        void ClearWindowIn() override { ++cleared; }
        int cleared = 0;
    } host;
    TToolSwitch tools(host);
    LayerToolSwitch() = &tools;
    TClearForm clear;
    clear.WindowIn();
    LayerToolSwitch() = nullptr;
    EXPECT_EQ(host.cleared, 1);
}

TEST_F(LayersTest, InMirrorModeTheClearCommandsWorkOnTheWorkingPart) {
    // Working part (10, 5)-(20, 25) left of a vertical axis; the selection is
    // made on the reflection canvas, its twin lies at (12, 8)-(15, 11).
    const auto start = [&] {
        TMainImageForm* w = NewWindow(8);
        Paint(w, QRect(0, 0, 40, 30), 9);
        EXPECT_TRUE(w->StartReflection(2, false, 1, 1, {10, 5, 30, 25}));
        SetDesignSelectionRect(w, QRect(2, 3, 3, 3));
        return w;
    };
    // Window In is the tool palette's (its own test clears the twin).
    struct Probe {
        QPoint at;
        int whole, out;
    };
    const Probe probes[] = {
        {{10, 5}, 1, 1},   // working part, outside the twin
        {{19, 24}, 1, 1},
        {{13, 9}, 1, 9},   // inside the twin
        {{9, 5}, 9, 9},    // outside the working part
        {{20, 5}, 9, 9},
        {{15, 25}, 9, 9},
        {{3, 4}, 9, 9},    // the selection's own canvas place is not the design's
    };
    TMainImageForm* whole = start();
    TMainImageForm* out = start();
    for (auto [w, command] : {std::pair{whole, &TClearForm::WholeClear}, std::pair{out, &TClearForm::WindowOut}}) {
        w->activateWindow();
        MainImageForm = w;
        TClearForm clear;
        clear.InitForm();
        (clear.*command)();
    }
    for (const Probe& p : probes) {
        EXPECT_EQ(Pixel(whole, p.at.x(), p.at.y()), p.whole) << p.at.x() << "," << p.at.y();
        EXPECT_EQ(Pixel(out, p.at.x(), p.at.y()), p.out) << p.at.x() << "," << p.at.y();
    }
    // One undo step puts the working part back.
    ASSERT_TRUE(out->Undo->Undo(false));
    EXPECT_EQ(Pixel(out, 10, 5), 9);
}

TEST_F(LayersTest, AFailedPlacementUndoesOnlyTheMergesOwnStep) {
    TMainImageForm* w = NewWindow(24);
    ASSERT_NE(w, nullptr);
    Paint(w, QRect(0, 0, 40, 30), 10);
    // The user's step, then the step a paste records before its image floats.
    ASSERT_TRUE(w->UndoSave(UNDO_ALL));
    Paint(w, QRect(0, 0, 5, 5), 20);
    const THistoryData* users = CurrentUndoStep(w);
    SetDesignSelectionRect(w, QRect(0, 0, 5, 5));
    ASSERT_EQ(SaveToClipboard(w), 0u);
    ASSERT_EQ(TSvMEditPaste(w, QGuiApplication::clipboard()->mimeData()), 0u);
    ASSERT_NE(DetachedFloatingTool(), nullptr);
    // The paste opened the merge's own step above the user's.
    const THistoryData* merge = CurrentUndoStep(w);
    ASSERT_NE(merge, nullptr);
    EXPECT_NE(merge, users);
    Paint(w, QRect(10, 10, 5, 5), 30);   // what the failed placement may have written

    // Given up, the floating image takes its own step back with what was written in it.
    DetachedFloatingTool().reset();
    EXPECT_EQ(Pixel(w, 10, 10), 10);
    EXPECT_EQ(CurrentUndoStep(w), users);
    // The merge's step is gone: a second failure, or one without a step of its own, undoes nothing.
    UndoFailedPlacement(w, merge);
    UndoFailedPlacement(w, nullptr);
    EXPECT_EQ(Pixel(w, 0, 0), 20);
    EXPECT_EQ(CurrentUndoStep(w), users);
}

// A stamped picture leaves a copy at every place it is carried to, all in one
// undo step; the click that puts down the last ends the stamping.
TEST_F(LayersTest, WhileStampingEveryMoveLeavesACopyInOneUndoStep) {
    TMainImageForm* w = NewWindow(24);
    ASSERT_NE(w, nullptr);
    Paint(w, QRect(0, 0, 40, 30), 10);
    TPalette colours;
    colours.SetNormal(1, 255, 255, 255);
    auto picture = std::make_unique<TUnionBitmap>();
    ASSERT_TRUE(picture->Create(4, 2, 24, nullptr));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) picture->SetPixel(x, y, platform::RGB(15, 10, 5));
    ASSERT_TRUE(StartStamping(w, std::move(picture), colours));
    ASSERT_NE(DetachedFloatingTool(), nullptr);
    EXPECT_TRUE(w->StampBitmap);
    DetachedFloatingTool()->MouseMove({mbLeftButton, {}, 10, 10});
    DetachedFloatingTool()->MouseMove({mbLeftButton, {}, 30, 20});
    // The hot spot is the picture's centre: (x - 2, y - 1) to (x + 1, y).
    for (const QPoint p : {QPoint(8, 9), QPoint(11, 10), QPoint(28, 19), QPoint(31, 20)}) EXPECT_EQ(Pixel(w, p.x(), p.y()), 5) << p.x();
    for (const QPoint p : {QPoint(7, 9), QPoint(12, 10), QPoint(20, 15), QPoint(28, 21)}) EXPECT_EQ(Pixel(w, p.x(), p.y()), 10) << p.x();
    DetachedFloatingTool()->MouseDown({mbLeftButton, {}, 30, 20});
    EXPECT_FALSE(w->StampBitmap) << "the stamping ends with its floating image";
    DetachedFloatingTool().reset();
    ASSERT_TRUE(w->Undo->Undo(true));
    EXPECT_EQ(Pixel(w, 8, 9), 10);
    EXPECT_EQ(Pixel(w, 31, 20), 10);

    // A full-colour picture does not go onto a 256-colour design.
    TMainImageForm* eight = NewWindow(8);
    auto full = std::make_unique<TUnionBitmap>();
    ASSERT_TRUE(full->Create(4, 2, 24, nullptr));
    EXPECT_FALSE(StartStamping(eight, std::move(full), colours));
    EXPECT_FALSE(eight->StampBitmap);
}

TEST_F(LayersTest, WithTheReflectionShownAFloatingImageIsPlacedOnTheWorkingPartOnly) {
    TMainImageForm* w = NewWindow(24);
    ASSERT_NE(w, nullptr);
    Paint(w, QRect(0, 0, 40, 30), 9);
    // Working part right of the axis at x = 20; the canvas is the design's size here.
    ASSERT_TRUE(w->StartReflection(2, false, 2, 2, {0, 0, 40, 30}));
    auto tool = StartFloating(w, SolidFloating(8, 4), sdmNormal, -1, false);
    ASSERT_TRUE(tool);
    // Carried by its centre: the preview covers canvas (16, 8)-(24, 12), across the axis.
    tool->MouseDown(TToolMouse{mbLeftButton, {}, 20, 10});
    for (int x = 14; x < 26; ++x)
        EXPECT_EQ(Pixel(w, x, 9), x >= 20 && x < 24 ? 5 : 9) << x;
    EXPECT_EQ(Pixel(w, 21, 12), 9);
    // The selection is the placement limited to the working half.
    EXPECT_EQ(DesignSelectionMask(w).Bounds, QRect(20, 8, 4, 4));
    w->ResetReflection();
}

// The design under the working part lies elsewhere in the image: what the
// mask holds is judged at the image place, not at the canvas place.
TEST_F(LayersTest, WithTheReflectionShownTheMaskIsJudgedWhereThePixelsAreWritten) {
    TMainImageForm* w = NewWindow(24);
    ASSERT_NE(w, nullptr);
    Paint(w, QRect(0, 0, 40, 30), 9);
    // Source (10, 5)-(30, 25) halved by the axis: the left half works, and
    // canvas (0, 0) is image (10, 5).
    ASSERT_TRUE(w->StartReflection(2, false, 1, 1, {10, 5, 30, 25}));
    auto mask = std::make_unique<TUnionBitmap>();
    ASSERT_TRUE(mask->Create(40, 30, 1, nullptr));
    mask->FillRect(0, 0, 0, 40, 30);
    mask->SetPixel(13, 8, 1);  // image place of canvas (3, 3)
    mask->SetPixel(4, 4, 1);   // canvas (4, 4) in image numbers: not under the placement
    w->iMainImage->SetMask(std::move(mask));
    w->SetMaskMode(true);
    auto tool = StartFloating(w, SolidFloating(4, 4), sdmNormal, -1, false);
    ASSERT_TRUE(tool);
    // Carried by its centre: canvas (2, 2)-(6, 6), image (12, 7)-(16, 11).
    tool->MouseDown(TToolMouse{mbLeftButton, {}, 4, 4});
    EXPECT_EQ(Pixel(w, 13, 8), 9);
    EXPECT_EQ(Pixel(w, 14, 9), 5);  // canvas (4, 4)
    EXPECT_EQ(Pixel(w, 12, 7), 5);
    EXPECT_EQ(Pixel(w, 15, 10), 5);
    w->ResetReflection();
}

// A placed picture becomes the selection where it lands, unless the tool
// palette keeps the selection; while the motif library is shown, a design
// without layers takes the picture's own shape instead.
TEST_F(LayersTest, APlacedPictureSelectsItsRectangleOrItsOwnShape) {
    testsupport::TNullToolHost toolHost;
    TToolSwitch tools(toolHost);
    LayerToolSwitch() = &tools;
    const QRegion before(0, 0, 2, 2), placed(18, 13, 4, 4), shape = placed.subtracted(QRegion(18, 13, 1, 1));
    struct Case {
        bool keep, motifShown;
        QRegion expected;
    };
    for (const Case& c : {Case{false, false, placed}, Case{true, false, before}, Case{false, true, shape},
                          Case{true, true, shape}}) {
        SCOPED_TRACE(QString("keep %1, motif library %2").arg(c.keep).arg(c.motifShown).toStdString());
        TMainImageForm* w = NewWindow(24);
        ASSERT_NE(w, nullptr);
        SetDesignSelectionRect(w, before.boundingRect());
        TFloatingImage picture = SolidFloating(4, 4);
        picture.Mask.assign(16, 0);
        picture.Mask[0] = 0xFF;  // its top-left pixel is transparent
        host.motiveLoad = c.motifShown;
        tools.KeepWorkAreaOnPlacing = c.keep ? 1 : 0;
        auto tool = StartFloating(w, std::move(picture), sdmNormal, -1, false);
        ASSERT_TRUE(tool);
        tool->MouseDown(TToolMouse{mbLeftButton, {}, 20, 15});  // carried by its centre
        EXPECT_EQ(w->SelectionRegion(), c.expected);
    }
    LayerToolSwitch() = nullptr;
    host.motiveLoad = false;
}

namespace {

class TRoundPen : public TTestPens {
public:
    TRoundPen() { width = 7; }
};

// The pixels of a design that differ from the ones given.
std::vector<bool> Changed(const std::vector<std::uint8_t>& now, const std::vector<std::uint8_t>& was) {
    std::vector<bool> out(now.size());
    for (std::size_t i = 0; i < now.size(); ++i) out[i] = now[i] != was[i];
    return out;
}

// Opens the panel's pen review one step back and lays the pen once at (x, y).
void TakeBackByPen(TUndoForm& panel, int x, int y) {
    panel.show();
    panel.InitForm();
    panel.UndoPen->setChecked(true);
    panel.UndoPenClick();
    ASSERT_TRUE(panel.ReviewActive);
    panel.MouseDown({mbLeftButton, {}, x, y});
    panel.MouseUp({mbLeftButton, {}, x, y});
}

} // namespace

// Clearing by pen and taking pixels back by pen lay the design window's own
// pen: a round 7-pixel pen clears and restores a disc (its bounding square's
// corners stay), and a drag sweeps the same band a painted stroke covers.
TEST_F(LayersTest, ClearingAndTakingBackByPenFollowThePensShape) {
    TRoundPen pen;
    PenManager() = &pen;
    for (const int bits : {8, 24}) {
        SCOPED_TRACE(bits);
        // The shape the pen paints, for comparison.
        TMainImageForm* painted = NewWindow(bits);
        Paint(painted, QRect(0, 0, 40, 30), 9);
        const std::vector<std::uint8_t> plain = Pixels(painted);
        painted->PenChange();
        painted->DrawPen(20, 15, 20, 15, 0x01000007, nullptr);
        const std::vector<bool> dot = Changed(Pixels(painted), plain);
        painted->DrawPen(5, 5, 30, 8, 0x01000007, nullptr);
        const std::vector<bool> dotAndLine = Changed(Pixels(painted), plain);
        const std::size_t bytes = std::size_t(bits / 8);
        const auto at = [&](int x, int y) { return (std::size_t(y) * 40 + std::size_t(x)) * bytes; };
        ASSERT_TRUE(dot[at(20, 12)] && dot[at(17, 15)]);
        ASSERT_FALSE(dot[at(17, 12)] || dot[at(23, 18)]);

        TMainImageForm* w = NewWindow(bits);
        Paint(w, QRect(0, 0, 40, 30), 9);
        {
            TClearForm clear;
            clear.InitForm();
            clear.rzbtByPen->setChecked(true);
            clear.MouseDown({mbLeftButton, {}, 20, 15});
            clear.MouseUp({mbLeftButton, {}, 20, 15});
            EXPECT_EQ(Changed(Pixels(w), plain), dot);
            clear.MouseDown({mbLeftButton, {}, 5, 5});
            clear.MouseMove({mbLeftButton, {}, 30, 8});
            clear.MouseUp({mbLeftButton, {}, 30, 8});
            EXPECT_EQ(Changed(Pixels(w), plain), dotAndLine);
        }
        // The window has its own writer back: a stroke paints again.
        w->DrawPen(35, 25, 35, 25, 0x01000007, nullptr);
        EXPECT_NE(Pixel(w, 35, 25), 9);
        ASSERT_TRUE(w->Undo->Undo(false));
        ASSERT_TRUE(w->Undo->Undo(false));
        EXPECT_EQ(Changed(Pixels(w), plain)[at(20, 15)], false);

        // Taking back by pen: the step before the last change comes back under the pen only.
        TMainImageForm* reviewed = NewWindow(bits);
        Paint(reviewed, QRect(0, 0, 40, 30), 9);
        reviewed->Undo->Push(255, TTileRect{0, 0, 40, 30});
        Paint(reviewed, QRect(0, 0, 40, 30), 4);
        const std::vector<std::uint8_t> changedLater = Pixels(reviewed);
        TUndoForm panel;
        ASSERT_NO_FATAL_FAILURE(TakeBackByPen(panel, 20, 15));
        const std::vector<std::uint8_t> back = Pixels(reviewed);
        EXPECT_EQ(Changed(back, changedLater), dot);
        EXPECT_EQ(back[at(20, 15)], 9);
        panel.ExitForm();
        // The stroke was a step of its own: one undo takes back only the stroke.
        ASSERT_TRUE(reviewed->Undo->Undo(false));
        EXPECT_EQ(Pixels(reviewed), changedLater);
    }
    PenManager() = nullptr;
}

// Taking back by pen also takes back the layer mask and the work-area mask
// of every covered pixel: bytes in indexed designs, single bits in full
// colour, where the span begins and ends inside a byte whose other pixels
// keep their later state.
TEST_F(LayersTest, TakingBackByPenRestoresBothMasksUnderThePenOnly) {
    TRoundPen pen;
    PenManager() = &pen;
    const auto wasMasked = [](int x, int y) { return (x + y) % 3 != 0; };
    const auto wasWorkArea = [](int x, int y) { return (x + 2 * y) % 5 < 2; };
    for (const int bits : {8, 24})
        for (const bool withLayerMask : {false, true})
            for (const bool withWorkArea : {false, true}) {
                SCOPED_TRACE(testing::Message() << bits << " bits, layer mask " << withLayerMask << ", work area " << withWorkArea);
                const int maskBits = bits == 8 ? 8 : 1;
                const COLORREF on = bits == 8 ? 255 : 1;
                const auto fill = [&](TUnionBitmap& m, auto&& was, bool later) {
                    for (int y = 0; y < 30; ++y)
                        for (int x = 0; x < 40; ++x) m.SetPixel(x, y, was(x, y) != later ? on : 0);
                };
                TMainImageForm* w = NewWindow(bits);
                ASSERT_NE(w, nullptr);
                Paint(w, QRect(0, 0, 40, 30), 9);
                std::unique_ptr<TUnionBitmap> layerMask;
                if (withLayerMask) {
                    layerMask = std::make_unique<TUnionBitmap>();
                    ASSERT_TRUE(layerMask->Create(40, 30, maskBits, w->Bitmap()->PaletteCopy()));
                    fill(*layerMask, wasMasked, false);
                    w->iMainImage->CurrentMask = layerMask.get();
                }
                TUnionBitmap* workArea = nullptr;
                if (withWorkArea) {
                    auto owned = std::make_unique<TUnionBitmap>();
                    ASSERT_TRUE(owned->Create(40, 30, maskBits, nullptr));
                    fill(*owned, wasWorkArea, false);
                    workArea = owned.get();
                    w->iMainImage->SetMask(std::move(owned));
                }
                ASSERT_TRUE(w->Undo->Push(255, TTileRect{0, 0, 40, 30}));
                // The window lends its work-area mask to the step.
                EXPECT_EQ(w->Undo->Record(w->Undo->Count() - 1)->DisplayMask, workArea);
                Paint(w, QRect(0, 0, 40, 30), 4);
                if (layerMask) fill(*layerMask, wasMasked, true);
                if (workArea) fill(*workArea, wasWorkArea, true);
                const std::vector<std::uint8_t> later = Pixels(w);

                TUndoForm panel;
                ASSERT_NO_FATAL_FAILURE(TakeBackByPen(panel, 21, 15));
                const std::vector<bool> changed = Changed(Pixels(w), later);
                const std::size_t bytes = std::size_t(bits / 8);
                const auto covered = [&](int x, int y) { return bool(changed[(std::size_t(y) * 40 + std::size_t(x)) * bytes]); };
                // The centre row's span starts and ends inside a byte of a bit mask.
                int first = 0, last = 39;
                while (first < 40 && !covered(first, 15)) ++first;
                while (last >= 0 && !covered(last, 15)) --last;
                ASSERT_LT(first, last);
                ASSERT_TRUE(first % 8 != 0 && (last + 1) % 8 != 0) << first << ".." << last;
                for (int y = 0; y < 30; ++y)
                    for (int x = 0; x < 40; ++x) {
                        if (layerMask) {
                            ASSERT_EQ(layerMask->GetPixel(x, y), wasMasked(x, y) != !covered(x, y) ? on : 0u) << x << "," << y;
                        }
                        if (workArea) {
                            ASSERT_EQ(workArea->GetPixel(x, y), wasWorkArea(x, y) != !covered(x, y) ? on : 0u) << x << "," << y;
                        }
                    }
                panel.ExitForm();
                w->iMainImage->CurrentMask = nullptr;
            }
    PenManager() = nullptr;
}

} // namespace
