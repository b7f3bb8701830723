/*
 * Checks scrolling, zooming, masks, reflection size and picture size on TSvImage controls that are
 * never shown. Most tests build a fixture, call setters and read the control's public fields back,
 * with a counter recording position events. Each test makes its own controls, so the state they
 * share is the static frame patterns and the instance count behind them. That count has to be back
 * at zero before the frame pattern test starts, so no control may outlive its test.
 */
#include "controls/SvImage.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// A control over a plain bitmap of the given canvas size, with its events counted.
struct TImageFixture {
    // Declared before the control, which holds only a plain pointer to it: members are destroyed
    // in reverse order, so the bitmap outlives the control.
    TUnionBitmap bitmap;
    std::unique_ptr<TSvImage> image = std::make_unique<TSvImage>();
    int positionEvents = 0;
    explicit TImageFixture(int canvasW = 1000, int canvasH = 1000, int controlW = 100, int controlH = 100)
    {
        bitmap.Create(canvasW, canvasH, 24, nullptr);
        image->Bitmap = &bitmap;
        image->resize(controlW, controlH);
        // Hooked up last, so nothing raised during the setup is counted. The handler captures
        // this, so a fixture must stay where it was built.
        image->OnPositionChange = [this](QObject*) { ++positionEvents; };
    }
};

} // namespace

TEST(SvImage, ScrollingClampsThenRoundsToTheZoom)
{
    struct Case { int zin, zout, x, stored; };
    // The view covers control size * ZoomOut / ZoomIn image pixels. At 1/4 that is 400 of 1000, so
    // 5000 clamps to 600, and 10 drops to 8, a multiple of 4. At 1/1 the limit is 1000 - 100 =
    // 900.
    for (const Case c : {Case{1, 4, 10, 8}, Case{4, 1, 10, 10}, Case{1, 1, -5, 0}, Case{1, 1, 5000, 900},
                         Case{1, 4, 5000, 600}}) {
        TImageFixture f;
        f.image->ZoomIn = c.zin;
        f.image->ZoomOut = c.zout;
        f.image->SetPositionX(c.x);
        EXPECT_EQ(f.image->PositionX, c.stored) << c.zin << "/" << c.zout << " x " << c.x;
    }
    TImageFixture narrow(50, 50);
    narrow.image->SetPositionX(30);  // the view is wider than the canvas
    EXPECT_EQ(narrow.image->PositionX, 0);
}

TEST(SvImage, ZoomKeepsTheCentrePointInPlace)
{
    TImageFixture f;
    // At 1/1 the centre is image pixel 50. At 2/1 the view is 50 pixels wide, so it must start at
    // 50 - 25 = 25. Both axes move, yet one event is raised.
    f.image->SetZoom(2, 1, nullptr);
    EXPECT_EQ(f.image->PositionX, 25);
    EXPECT_EQ(f.image->PositionY, 25);
    EXPECT_EQ(f.positionEvents, 1);
    // Anchored at control (0, 0): the top-left image point stays.
    const QPoint corner(0, 0);
    f.image->SetZoom(4, 1, &corner);
    EXPECT_EQ(f.image->PositionX, 25);
    EXPECT_EQ(f.positionEvents, 2);
}

TEST(SvImage, UnchangedZoomAndParentZoomDoNothing)
{
    TImageFixture f;
    f.image->SetZoom(1, 1, nullptr);
    EXPECT_EQ(f.positionEvents, 0);

    TImageFixture child;
    child.image->ParentImage = f.image.get();
    // The parent's new zoom is not pushed to the child, and the child's own SetZoom is ignored.
    // The child takes the zoom over when its position is next set.
    f.image->SetZoom(3, 1, nullptr);
    child.image->SetZoom(2, 1, nullptr);
    EXPECT_EQ(child.image->ZoomIn, 1);
    child.image->SetPositionX(5000);  // copies the parent's zoom, no clamping
    EXPECT_EQ(child.image->ZoomIn, 3);
    EXPECT_EQ(child.image->PositionX, 5000);
}

TEST(SvImage, UnchangedVerticalPositionStillNotifies)
{
    TImageFixture f;
    f.image->SetPositionX(0);
    EXPECT_EQ(f.positionEvents, 0);
    // Unlike the horizontal setter, the vertical one notifies even when the value stays the same.
    // SetPosition below raises one event for both axes, not two.
    f.image->SetPositionY(0);
    EXPECT_EQ(f.positionEvents, 1);
    f.image->SetPosition(0, 0);
    EXPECT_EQ(f.positionEvents, 2);
}

TEST(SvImage, MaskOwnershipAndSwitching)
{
    TImageFixture f;
    f.image->SetMaskEnabled(true);  // no mask: stays off
    EXPECT_FALSE(f.image->MaskEnabled);
    f.image->SetMask(std::make_unique<TUnionBitmap>());
    f.image->SetMaskEnabled(true);
    EXPECT_TRUE(f.image->MaskEnabled);
    // Removing the mask also clears the enabled flag, so the flag is never left on without a mask
    // here.
    f.image->SetMask(nullptr);
    EXPECT_EQ(f.image->Mask, nullptr);
    EXPECT_FALSE(f.image->MaskEnabled);
}

TEST(SvImage, SubImageBitmapsAreFreshAfterReEnabling)
{
    TImageFixture f;
    f.image->SetSubEnabled(true);
    TUnionBitmap* first = f.image->SubBitmap.get();
    ASSERT_NE(first, nullptr);
    // Enabling twice must keep the existing bitmap. The raw pointer is compared only before the
    // switch-off below, which releases it.
    f.image->SetSubEnabled(true);
    EXPECT_EQ(f.image->SubBitmap.get(), first);
    f.image->SetSubEnabled(false);
    EXPECT_EQ(f.image->SubBitmap, nullptr);
    EXPECT_EQ(f.image->SubMask, nullptr);
}

TEST(SvImage, ReflectionDoublesTheCanvasAlongItsAxis)
{
    TImageFixture f(300, 200);
    f.image->Reflection = true;
    // The size comes from this 100 x 50 range, not from the 300 x 200 bitmap: kind 1 doubles the
    // height to 100, kind 0 the width to 200.
    f.image->ReflectionRange = TRect{0, 0, 100, 50};
    f.image->ReflectionKind = 1;
    EXPECT_EQ(f.image->GetCanvasWidth(), 100);
    EXPECT_EQ(f.image->GetCanvasHeight(), 100);
    f.image->ReflectionKind = 0;
    EXPECT_EQ(f.image->GetCanvasWidth(), 200);
    EXPECT_EQ(f.image->GetCanvasHeight(), 50);
}

TEST(SvImage, FramePatternsLoadWithTheFirstControlAndGoWithTheLast)
{
    ASSERT_EQ(TSvImage::FInstance, 0);
    {
        TSvImage a;
        ASSERT_FALSE(TSvImage::bmFrameRgn[0].isNull());
        // A QImage copy shares its data and cache key, so an equal key after the second control is
        // built shows the pattern was left alone.
        const QImage first = TSvImage::bmFrameRgn[3];
        TSvImage b;
        EXPECT_EQ(TSvImage::FInstance, 2);
        EXPECT_EQ(TSvImage::bmFrameRgn[3].cacheKey(), first.cacheKey());  // not reloaded
        // Pattern k is pattern 0 moved by k pixels.
        for (int k = 0; k < 8; ++k)
            for (int x = 0; x < 8; ++x)
                EXPECT_EQ(TSvImage::bmFrameRgn[k].pixel(x, 0), TSvImage::bmFrameRgn[0].pixel((x + k) % 8, 0));
    }
    EXPECT_EQ(TSvImage::FInstance, 0);
    EXPECT_TRUE(TSvImage::bmFrameRgn[0].isNull());
}

TEST(SvImage, PictureFollowsASizeSetWhileHidden)
{
    TSvImage image;
    image.resize(400, 300);  // hidden: the resize event is still pending
    // Qt holds back the resize event of a hidden widget until it is shown, so the picture has to
    // catch up with the new size when it is asked for.
    EXPECT_EQ(image.Picture().size(), QSize(400, 300));
    platform::TCanvas* canvas = image.GetCanvas();
    EXPECT_EQ(canvas->Handle()->Width(), 400);
}

// A replacement needs a mask in place: then the control takes the new one and
// hands the old one back; without one the caller keeps its mask.
TEST(SvImage, ReplaceMaskSwapsOnlyASetMask)
{
    TImageFixture f;
    std::unique_ptr<TUnionBitmap> spare = std::make_unique<TUnionBitmap>();
    // Raw addresses are noted first, because a successful swap empties the caller's pointer, which
    // is passed without std::move.
    TUnionBitmap* spareRaw = spare.get();
    EXPECT_EQ(f.image->ReplaceMask(spare), nullptr);
    EXPECT_EQ(spare.get(), spareRaw);   // still the caller's
    EXPECT_EQ(f.image->Mask, nullptr);

    auto mask = std::make_unique<TUnionBitmap>();
    TUnionBitmap* raw = mask.get();
    f.image->SetMask(std::move(mask));
    auto old = f.image->ReplaceMask(spare);
    EXPECT_EQ(old.get(), raw);
    EXPECT_EQ(spare, nullptr);
    EXPECT_EQ(f.image->Mask.get(), spareRaw);
}
