// The workshop's blur and outline dialog: how its previews fit their panels,
// what each track bar step does to the after-image, and when its result counts.
#include "image/UnionBitmap.h"
#include "tools/grouping/BlurControlForm.h"
#include "tools/grouping/core/SharpenFilter.h"

#include <QKeyEvent>
#include <QSlider>
#include <QPushButton>
#include <QApplication>

#include <gtest/gtest.h>

namespace {

// Writes grey pixels whose value jumps by 37 per column and wraps at 256, so neighbours differ and
// a filter pass has something to change. A failed ASSERT leaves only this helper; the calling test
// goes on.
void Gradient(TUnionBitmap& b, int w, int h)
{
    ASSERT_TRUE(b.Create(w, h, 24, nullptr));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b.SetPixel(x, y, std::uint32_t((x * 37 + y * 11) % 256) * 0x010101u);
}

// Both bitmaps must have the same size, as the loops follow the first one only.
bool SamePixels(TUnionBitmap& a, TUnionBitmap& b)
{
    for (int y = 0; y < a.Height; ++y)
        for (int x = 0; x < a.Width; ++x)
            if (a.GetPixel(x, y) != b.GetPixel(x, y)) return false;
    return true;
}

// The width limit shows in the cases: 115 still fits at factor 1, while 116 has to be halved. 30 x
// 20 stops at 3 because 4 * 30 = 120 is too wide, and 600 needs 6 because 600 / 5 = 120 is too.
TEST(BlurControlForm, PreviewsTakeTheWholeFactorThatFits)
{
    struct {
        int w, h, factor;
        bool enlarged;
    } cases[] = {{30, 20, 3, true}, {600, 400, 6, false}, {115, 163, 1, true}, {116, 10, 2, false}};
    for (const auto& c : cases) {
        TblurControlForm form;
        TUnionBitmap image;
        Gradient(image, c.w, c.h);
        ASSERT_TRUE(form.SetPreviewImage(image));
        EXPECT_EQ(form.PreviewFactor, c.factor) << c.w << " x " << c.h;
        EXPECT_EQ(form.PreviewEnlarged, c.enlarged) << c.w << " x " << c.h;
    }
}

TEST(BlurControlForm, StepsRightBlurAndStepsLeftSharpenTheAfterImage)
{
    TUnionBitmap image, expected;
    Gradient(image, 24, 16);
    Gradient(expected, 24, 16);
    TblurControlForm form;
    ASSERT_TRUE(form.SetPreviewImage(image));
    // The bar rests at 5, so this single change has to run three blur passes, one for each unit
    // moved.
    form.controlTrackBar->setValue(8);
    for (int i = 0; i < 3; ++i) SharpenImage(expected, kStrongestBlur);
    EXPECT_TRUE(SamePixels(*form.AfterBitmap(), expected));
    // Going back to 5 does not restore the first image: three sharpening passes are laid over the
    // blurred one, so the order of steps matters.
    form.controlTrackBar->setValue(5);
    for (int i = 0; i < 3; ++i) SharpenImage(expected, kSharpenStep);
    EXPECT_TRUE(SamePixels(*form.AfterBitmap(), expected));
    EXPECT_EQ(form.BlurLevel, 5);
    // The image given stays as it was.
    TUnionBitmap untouched;
    Gradient(untouched, 24, 16);
    EXPECT_TRUE(SamePixels(image, untouched));

    // Moved and back, then OK: accepted.
    form.OKBitBtn->click();
    EXPECT_TRUE(form.BlurAccepted);
}

// Acceptance takes both a moved bar and OK. Auto moves the bar but Cancel refuses the result, and
// in a second dialog OK alone is not enough.
TEST(BlurControlForm, AutoGoesToSevenAndOnlyAMovedBarIsAccepted)
{
    TUnionBitmap image;
    Gradient(image, 12, 12);
    {
        TblurControlForm form;
        ASSERT_TRUE(form.SetPreviewImage(image));
        form.AutoBitBtn->click();
        EXPECT_EQ(form.controlTrackBar->value(), 7);
        EXPECT_EQ(form.BlurLevel, 7);
        form.cancleBtn->click();
        EXPECT_FALSE(form.BlurAccepted);
    }
    TblurControlForm form;
    ASSERT_TRUE(form.SetPreviewImage(image));
    form.OKBitBtn->click();
    EXPECT_FALSE(form.BlurAccepted);
}

TEST(BlurControlForm, KeysStepTheZoomLadderOnlyFromAZoomOnIt)
{
    TUnionBitmap image;
    Gradient(image, 30, 20);  // fitted at 3
    TblurControlForm form;
    ASSERT_TRUE(form.SetPreviewImage(image));
    // The event goes straight to the form and is handled before sendEvent returns, so the zoom can
    // be checked at once.
    auto press = [&](Qt::Key key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&form, &event);
    };
    press(Qt::Key_A);
    // Both zoom parts are packed into one number: 401 means 4/1, one step up from the fitted 3/1,
    // and 105 means 1/5.
    EXPECT_EQ(form.ZoomIn * 100 + form.ZoomOut, 401);
    press(Qt::Key_S);
    press(Qt::Key_S);
    EXPECT_EQ(form.ZoomIn * 100 + form.ZoomOut, 201);
    // 1/5 is off the ladder: neither key moves it.
    form.SetPreviewZoom(1, 5);
    press(Qt::Key_A);
    EXPECT_EQ(form.ZoomIn * 100 + form.ZoomOut, 105);
}

} // namespace
