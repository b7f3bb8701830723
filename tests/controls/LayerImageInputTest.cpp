#include "controls/SvLayerImage.h"
#include "controls/core/FramePattern.h"

#include <QRegion>
#include <gtest/gtest.h>

namespace {

// Test access to the protected mouse handlers: the fixture's control is one.
struct TProbe : TSvLayerImage {
    using TSvLayerImage::MouseDown;
    using TSvLayerImage::MouseMove;
};

struct TInputFixture {
    TProbe image;
    std::vector<QPoint> moves, downs;
    TInputFixture()
    {
        image.resize(100, 100);
        image.Create(300, 200, 24, 0xFFFFFF, nullptr);
        image.OnMouseMove = [this](QObject*, TShiftState, int x, int y) { moves.emplace_back(x, y); };
        image.OnMouseDown = [this](QObject*, TMouseButton, TShiftState, int x, int y) { downs.emplace_back(x, y); };
    }
};

} // namespace

TEST(LayerImageInput, MouseEventsReportImageCoordinatesWhenAsked)
{
    TInputFixture f;
    TProbe& probe = f.image;
    f.image.ZoomIn = 3;
    f.image.ZoomOut = 2;
    f.image.PositionX = 10;
    probe.MouseDown(mbLeft, 0, 2, 2);
    f.image.CoordinationTransfer = true;
    probe.MouseDown(mbLeft, 0, 2, 2);
    EXPECT_EQ(f.downs, (std::vector<QPoint>{{2, 2}, {11, 1}}));
    EXPECT_DOUBLE_EQ(f.image.MouseX, 11.0 + 1.0 / 3);
    // A move to the same control point is reported once.
    probe.MouseMove(0, 40, 40);
    probe.MouseMove(0, 40, 40);
    probe.MouseMove(0, 41, 40);
    EXPECT_EQ(f.moves.size(), 2u);
}

TEST(LayerImageInput, CrossPositionIsInControlPixels)
{
    TInputFixture f;
    f.image.ZoomOut = 4;
    f.image.SetCrossPos(QPoint(7, 9));
    EXPECT_EQ(f.image.GetCrossPos(), QPoint(1, 2));
}

TEST(LayerImageInput, ReflectionRangeIsClampedToTheBitmap)
{
    TInputFixture f;
    f.image.SetReflectionGridVisible(true);
    EXPECT_FALSE(f.image.ReflectionGrid);
    f.image.SetReflection(true);
    EXPECT_EQ(f.image.ReflectionRange, (TRect{0, 0, 300, 200}));
    f.image.SetReflectionGridVisible(true);
    EXPECT_TRUE(f.image.ReflectionGrid);
    f.image.OnReflectionPaint = [](const TRect&, TSelvanBitmap*, int, int, double) {};
    f.image.SetReflection(false);
    EXPECT_FALSE(f.image.OnReflectionPaint);
}

TEST(LayerImageInput, OutlineMarchesThroughTheEightPhases)
{
    TInputFixture f;
    f.image.Paint();
    f.image.CurrentBitmap->RegionBitmap()->SetRegion(QRegion(10, 10, 20, 20), REGION_SET);
    f.image.ZoomIn = 2;
    std::vector<QRgb> corner;
    for (int i = 0; i < 8; ++i) {
        f.image.OutlineBitmapRgn(false);
        corner.push_back(f.image.Picture().pixel(20, 20));
        // Inside the frame nothing is drawn.
        EXPECT_EQ(f.image.Picture().pixel(30, 30), qRgb(255, 255, 255));
    }
    EXPECT_EQ(f.image.FramePhase, 0);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(corner[std::size_t(i)] == qRgb(255, 255, 255), FramePatternWhite((i + 1) & 7, 20 & 7, 20 & 7)) << i;
    // The frame lies on the region's edge as the control shows it.
    EXPECT_NE(f.image.Picture().pixel(20, 50), qRgb(0xF0, 0xF0, 0xF0));
    EXPECT_EQ(f.image.Picture().pixel(19, 50), qRgb(255, 255, 255));
}

TEST(LayerImageInput, PaintingAndFramingWithoutARegionMakeNoMask)
{
    // The whole-image mask of a large design costs memory: only a selection makes it.
    TInputFixture f;
    f.image.Paint();
    f.image.OutlineBitmapRgn(false);
    EXPECT_EQ(f.image.CurrentBitmap->MaskIfMade(), nullptr);
}

TEST(LayerImageInput, ReflectionPositionIsInControlPixels)
{
    TInputFixture f;
    f.image.ZoomOut = 4;
    EXPECT_EQ(f.image.GetReflectionPos(), QPoint(0, 0));
    f.image.SetReflectionPos(QPoint(8, 13));
    EXPECT_EQ(f.image.GetReflectionPos(), QPoint(2, 3));
}

// The outline of a bitmap's own selection is drawn into the bitmap, on the
// region's inner edge in the marching pattern's next phase; inside it and
// without a selection nothing changes.
TEST(LayerImageInput, TheWorkAreaOutlineIsDrawnIntoTheBitmap)
{
    TInputFixture f;
    TUnionBitmap& b = *f.image.CurrentBitmap;
    f.image.WAOutlineBitmapRgn(&b, false);   // no selection: nothing, no mask made
    EXPECT_EQ(b.MaskIfMade(), nullptr);
    EXPECT_EQ(b.GetPixel(10, 15), 0xFFFFFFu);
    b.RegionBitmap()->SetRegion(QRegion(10, 10, 20, 20), REGION_SET);
    const int phase = f.image.FramePhase;
    f.image.WAOutlineBitmapRgn(&b, false);
    EXPECT_EQ(f.image.FramePhase, (phase + 1) & 7);
    struct Case { int x, y; bool edge; };
    for (const Case c : {Case{10, 15, true}, Case{29, 17, true}, Case{14, 10, true}, Case{15, 15, false}, Case{9, 15, false}}) {
        const std::uint32_t expected =
            c.edge && !FramePatternWhite(f.image.FramePhase, c.x & 7, c.y & 7) ? 0u : 0xFFFFFFu;
        EXPECT_EQ(b.GetPixel(c.x, c.y), expected) << c.x << "," << c.y;
    }
    f.image.WAOutlineBitmapRgn(static_cast<TSelvanBitmap*>(nullptr), false);   // none given: nothing
    f.image.WAOutlineBitmapRgn(static_cast<TUnionBitmap*>(nullptr), false);
}
