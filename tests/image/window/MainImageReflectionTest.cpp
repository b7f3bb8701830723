// The design window's mirror reflection: start, apply into the design or as a
// floating image, restore of the source on cancel, and taking it down.
#include "image/window/DesignWindowFixture.h"
#include "image/UndoHistory.h"
#include "platform/Canvas.h"
#include "tools/effects/core/Reflection.h"

namespace {

class TReflectionHost : public designwindowtest::THost {
public:
    void SetLayerPanelEnabled(bool enabled) override { layerPanel.push_back(enabled); }
    void SetReflectionToolsEnabled(bool enabled) override { tools.push_back(enabled); }
    void UpdateMenuItems(int) override { menuUpdates++; }
    std::vector<bool> layerPanel, tools;
    int menuUpdates = 0;
};

struct MainImageReflectionTest : designwindowtest::TFixture<TReflectionHost> {
    // A design whose pixels tell where they came from; the layer mask too when asked.
    TMainImageForm* Window(int bits, bool withMask) {
        TMainImageForm* w = NewDesign(bits, 40, 30);
        if (!w) return nullptr;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) w->Bitmap()->SetPixel(x, y, Value(bits, x, y));
        if (withMask) {
            auto mask = std::make_unique<TUnionBitmap>();
            mask->Create(40, 30, bits == 8 ? 8 : 1, w->Bitmap()->PaletteCopy());
            for (int y = 0; y < 30; ++y)
                for (int x = 0; x < 40; ++x) mask->SetPixel(x, y, MaskValue(bits, x, y));
            maskOwner = std::move(mask);
            w->iMainImage->CurrentMask = maskOwner.get();
        }
        return w;
    }
    static platform::COLORREF Value(int bits, int x, int y) {
        return bits == 8 ? platform::COLORREF(2 + (x * 7 + y * 11) % 200) : platform::RGB(x * 6, y * 8, 100);
    }
    static platform::COLORREF MaskValue(int bits, int x, int y) {
        return bits == 8 ? ((x + y) % 3 ? 255u : 0u) : platform::COLORREF((x + y) % 3 != 0);
    }
    void Detach(TMainImageForm* w) {
        if (w && maskOwner) w->iMainImage->CurrentMask = nullptr;
    }
    std::unique_ptr<TUnionBitmap> maskOwner;
};


TEST_F(MainImageReflectionTest, StartShowsTheCanvasLocksThePanelAndDropsTheSelection) {
    TMainImageForm* w = Window(24, false);
    ASSERT_TRUE(w);
    w->WorkArea->SetRectangle({2, 2, 12, 12});
    ASSERT_TRUE(w->WorkArea->HasSelection());
    ASSERT_TRUE(w->StartReflection(2, false, 1, 1, {4, 2, 24, 12}));
    ASSERT_TRUE(w->Reflection);
    EXPECT_FALSE(w->WorkArea->HasSelection());
    EXPECT_TRUE(w->iMainImage->Reflection);
    EXPECT_TRUE(w->iMainImage->ReflectionGrid);
    EXPECT_EQ(w->iMainImage->ReflectionRange, (TRect{4, 2, 14, 12}));
    // The control shows the reflection canvas: the working part doubled across the axis.
    EXPECT_EQ(w->iMainImage->GetCanvasWidth(), 20);
    EXPECT_EQ(w->iMainImage->GetCanvasHeight(), 10);
    EXPECT_EQ(w->Reflection->UndoPosition, w->Undo->GetPosition() + 1);
    EXPECT_EQ(host.layerPanel, std::vector<bool>{false});
    EXPECT_GT(host.menuUpdates, 0);
    // The preview paints the working part and, flipped, the mirror half.
    w->SetZoom(1, 1);
    w->iMainImage->Repaint();
    HDC dc = w->iMainImage->GetCanvas()->Handle();
    ASSERT_TRUE(dc);
    EXPECT_EQ(dc->GetPixel(3, 5), Value(24, 7, 7));
    EXPECT_EQ(dc->GetPixel(12, 5), Value(24, 11, 7));
    EXPECT_EQ(dc->GetPixel(19, 0), Value(24, 4, 2));
    EXPECT_EQ(w->ReflectionArea, (TRect{4, 2, 24, 12}));
}

TEST_F(MainImageReflectionTest, ApplyWritesIntoTheDesignOnlyWhenTheMirrorFits) {
    struct Case {
        TRect area;
        TMainImageForm::TReflectionResult result;
    };
    // Get Image with the mirror going right: right = 40 is the design's edge exactly.
    const Case cases[] = {{{20, 5, 30, 15}, TMainImageForm::TReflectionResult::Applied},
                          {{21, 5, 31, 15}, TMainImageForm::TReflectionResult::Floating}};
    for (const Case& c : cases) {
        TMainImageForm* w = Window(24, false);
        ASSERT_TRUE(w);
        ASSERT_TRUE(w->StartReflection(2, true, 1, 1, c.area));
        const int steps = w->Undo->GetPosition();
        EXPECT_EQ(w->ApplyReflection(), c.result) << c.area.left;
        if (c.result == TMainImageForm::TReflectionResult::Applied) {
            EXPECT_EQ(w->Undo->GetPosition(), steps + 1);
            for (int k = 0; k < 10; ++k)
                ASSERT_EQ(w->Bitmap()->GetPixel(30 + k, 7), Value(24, 29 - k, 7));
            EXPECT_FALSE(w->iMainImage->SubEnabled);
            // Undo takes the mirror out again.
            w->UndoBtnExec();
            EXPECT_EQ(w->Bitmap()->GetPixel(39, 7), Value(24, 39, 7));
        } else {
            // Nothing recorded or written until the floating image is placed.
            EXPECT_EQ(w->Undo->GetPosition(), steps);
            EXPECT_EQ(w->Bitmap()->GetPixel(39, 7), Value(24, 39, 7));
            ASSERT_TRUE(w->iMainImage->SubEnabled && w->iMainImage->SubVisible);
            EXPECT_EQ(w->iMainImage->SubBitmap->Width, 20);
            EXPECT_EQ(w->iMainImage->SubBitmap->Height, 10);
            EXPECT_EQ(w->SubGrab, QPoint(10, 5));
            EXPECT_EQ(w->iMainImage->SubBitmap->GetPixel(19, 2), Value(24, 21, 7));
        }
        w->ResetReflection();
        EXPECT_FALSE(w->Reflection);
    }
}

TEST_F(MainImageReflectionTest, CancelPutsTheSourceAndItsMaskBack) {
    for (int bits : {8, 24})
        for (bool withMask : {false, true}) {
            SCOPED_TRACE(std::to_string(bits) + (withMask ? " mask" : ""));
            TMainImageForm* w = Window(bits, withMask);
            ASSERT_TRUE(w);
            ASSERT_TRUE(w->StartReflection(1, false, 0, 0, {3, 4, 13, 24}));
            // Strokes while the reflection is on change the source and the mask.
            for (int y = 4; y < 24; ++y)
                for (int x = 3; x < 13; ++x) {
                    w->Bitmap()->SetPixel(x, y, bits == 8 ? 1u : 0u);
                    if (withMask) w->CurrentMask()->SetPixel(x, y, 0);
                }
            w->Bitmap()->SetPixel(20, 20, bits == 8 ? 1u : 0u);  // outside the area
            w->RestoreReflectionSource();
            w->ResetReflection();
            for (int y = 4; y < 24; ++y)
                for (int x = 3; x < 13; ++x) {
                    ASSERT_EQ(w->Bitmap()->GetPixel(x, y), Value(bits, x, y)) << x << "," << y;
                    if (withMask) {
                        ASSERT_EQ(w->CurrentMask()->GetPixel(x, y), MaskValue(bits, x, y)) << x << "," << y;
                    }
                }
            EXPECT_EQ(w->Bitmap()->GetPixel(20, 20), bits == 8 ? 1u : 0u);
            Detach(w);
        }
}

// Cancel takes back the steps drawn in the mirror and drops them: no Ctrl+Y
// draws them again over the source put back; the step before the start stays.
TEST_F(MainImageReflectionTest, GivingUpDropsTheMirrorsStepsAndKeepsTheOneBefore) {
    TMainImageForm* w = Window(8, false);
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->UndoSave(UNDO_SELECTION));
    ASSERT_TRUE(w->StartReflection(1, false, 0, 0, {3, 4, 13, 24}));
    ASSERT_TRUE(w->UndoSave(UNDO_LAYER, TBox{3, 4, 13, 24}));
    ASSERT_TRUE(w->UndoSave(UNDO_SELECTION));
    w->GiveUpReflection();
    w->ResetReflection();
    EXPECT_EQ(w->Undo->Count(), 1);
    EXPECT_EQ(w->Undo->GetPosition(), 0);
    EXPECT_FALSE(w->Undo->CanRedo());
}

TEST_F(MainImageReflectionTest, ResetWithoutAReflectionStillTakesThePreviewDown) {
    TMainImageForm* w = Window(8, false);
    ASSERT_TRUE(w);
    w->iMainImage->Reflection = true;
    w->iMainImage->ReflectionGrid = true;
    w->ResetReflection();
    EXPECT_FALSE(w->iMainImage->Reflection);
    EXPECT_FALSE(w->iMainImage->ReflectionGrid);
    EXPECT_EQ(host.layerPanel, std::vector<bool>{true});
    EXPECT_EQ(host.tools, std::vector<bool>{true});
    // Applying or restoring without one does nothing.
    EXPECT_EQ(w->ApplyReflection(), TMainImageForm::TReflectionResult::None);
    w->RestoreReflectionSource();
    EXPECT_EQ(w->Bitmap()->GetPixel(0, 0), Value(8, 0, 0));
    // A window closed with a reflection on takes it down.
    ASSERT_TRUE(w->StartReflection(2, false, 2, 2, {0, 0, 40, 30}));
    delete w->parentWidget();
    QCoreApplication::processEvents();
    EXPECT_EQ(host.layerPanel.back(), true);
}

TEST_F(MainImageReflectionTest, AFloatingImageOnTheMirrorSideIsHiddenUntilMovedBack) {
    TMainImageForm* w = Window(24, false);
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->StartReflection(2, false, 2, 2, {0, 0, 40, 30}));  // working half right of x = 20
    w->iMainImage->SetSubEnabled(true);
    ASSERT_TRUE(w->iMainImage->SubBitmap->Create(4, 4, 24, nullptr));
    w->SubGrab = QPoint(2, 2);
    w->SubBitmapPosition(30, 5, true);
    EXPECT_EQ(w->iMainImage->SubRect, (TRect{28, 3, 32, 7}));
    // The move's old and new places together decide: still reaching the working side, it shows.
    w->SubBitmapPosition(8, 5, true);
    EXPECT_EQ(w->iMainImage->SubRect, (TRect{6, 3, 10, 7}));
    w->SubBitmapPosition(9, 5, true);
    EXPECT_EQ(w->iMainImage->SubRect, (TRect{-4, -4, -1, -1}));
    // Kept on the reflection canvas, not the design.
    w->SubBitmapPosition(60, 40, true);
    EXPECT_EQ(w->iMainImage->SubRect, (TRect{36, 26, 40, 30}));
    w->iMainImage->SetSubEnabled(false);
}

TEST_F(MainImageReflectionTest, ARepaintOfTheWorkingPartRepaintsItsMirror) {
    TMainImageForm* w = Window(24, false);
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->StartReflection(2, false, 1, 1, {0, 0, 40, 30}));  // axis at x = 20
    w->SetZoom(1, 1);
    w->iMainImage->Repaint();
    HDC dc = w->iMainImage->GetCanvas()->Handle();
    ASSERT_TRUE(dc);
    EXPECT_EQ(dc->GetPixel(34, 5), Value(24, 5, 5));
    // A stroke on the working part: its place and its mirror show it.
    w->Bitmap()->SetPixel(5, 5, platform::RGB(255, 0, 0));
    w->iMainImage->RectPaint({5, 5, 6, 6}, false);
    EXPECT_EQ(dc->GetPixel(5, 5), platform::RGB(255, 0, 0));
    EXPECT_EQ(dc->GetPixel(34, 5), platform::RGB(255, 0, 0));
    // A repaint reaching across the axis shows the mirror there, not the design beside the working part.
    w->iMainImage->RectPaint({15, 8, 25, 12}, false);
    EXPECT_EQ(dc->GetPixel(22, 9), Value(24, 17, 9));
    w->ResetReflection();
}

} // namespace
