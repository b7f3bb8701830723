// The shadow tool on a real design window: the preview as the floating image
// at the angle and distance, Apply writing the shadow behind the object as
// one undo step, and objects of background colours casting nothing.
#include "tools/effects/ShadowForm.h"

#include "controls/SvLayerImage.h"
#include "image/UndoHistory.h"
#include "image/window/DesignWindowFixture.h"

#include <QPushButton>
#include <QSlider>
#include <gtest/gtest.h>

namespace {

struct ShadowFormTest : designwindowtest::TFixture<> {
    static int At8(TMainImageForm* w, int x, int y) { return int(w->Bitmap()->GetPixel(x, y) & 0xFF); }
};


TEST_F(ShadowFormTest, PreviewFollowsAngleAndDistanceAndApplyWritesOneStep) {
    TMainImageForm* w = NewDesign(8, 40, 30);
    ASSERT_TRUE(w);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            w->Bitmap()->SetPixel(x, y, 0x01000000 | ((x >= 10 && x < 20 && y >= 10 && y < 20) ? 7 : 1));
    w->SetSelectionRegion(QRegion(8, 8, 14, 14));
    TShadowForm form;
    form.InitForm();
    form.FGChange(5);
    // 315 degrees at distance 4: two right, two down.
    EXPECT_EQ(form.ShadowX, 10);
    EXPECT_EQ(form.ShadowY, 10);
    ASSERT_TRUE(w->iMainImage->SubBitmap);
    EXPECT_EQ(w->iMainImage->SubRect.left, 10);
    form.rztrackbarAngle->setValue(0);
    form.rztrackbarDistance->setValue(100);
    EXPECT_EQ(form.ShadowX, 108);
    form.rztrackbarDistance->setValue(3);
    EXPECT_EQ(form.ShadowX, 11);
    EXPECT_EQ(form.ShadowY, 8);
    const int steps = w->Undo->Count();
    form.rzbitRunClick();
    EXPECT_EQ(w->Undo->Count(), steps + 1);
    // The object keeps its pixels; the shadow shows right of it only.
    EXPECT_EQ(At8(w, 19, 12), 7);
    for (int x = 20; x < 23; ++x) EXPECT_EQ(At8(w, x, 12), 5) << x;
    EXPECT_EQ(At8(w, 23, 12), 1);
    EXPECT_EQ(At8(w, 12, 9), 1);   // above the object: the shadow went right, not up
    EXPECT_FALSE(w->iMainImage->SubBitmap);
    w->UndoBtnExec();
    EXPECT_EQ(At8(w, 21, 12), 1);
}

TEST_F(ShadowFormTest, BackgroundColoursCastNothing) {
    TMainImageForm* w = NewDesign(8, 30, 30);
    ASSERT_TRUE(w);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) w->Bitmap()->SetPixel(x, y, 0x01000000 | ((x + y) % 2));
    w->SetSelectionRegion(QRegion(5, 5, 10, 10));
    TShadowForm form;
    form.InitForm();
    EXPECT_EQ(std::count(form.ShadowMask.bytes.begin(), form.ShadowMask.bytes.end(), 0),
              std::ptrdiff_t(form.ShadowMask.bytes.size()));
}

TEST_F(ShadowFormTest, WithoutASelectionTheToolEndsWithAMessage) {
    TMainImageForm* w = NewDesign(24, 20, 20);
    ASSERT_TRUE(w);
    TShadowForm form;
    bool ended = false;
    form.SetPostExit([&] { ended = true; });
    form.InitForm();
    EXPECT_TRUE(ended);
    EXPECT_EQ(presenter.requests.size(), 1u);
    EXPECT_FALSE(w->iMainImage->SubBitmap);
}

} // namespace
