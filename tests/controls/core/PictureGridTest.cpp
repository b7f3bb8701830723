#include "controls/core/PictureGrid.h"
#include "controls/core/RegionFrame.h"
#include "controls/core/ScreenSurface.h"

#include <gtest/gtest.h>

namespace {

constexpr std::uint32_t kRed = 0x0000FF, kBlue = 0xFF0000, kGreen = 0x00FF00;

QRgb At(const TScreenSurface& s, int x, int y) { return s.Image().pixel(x, y) & 0xFFFFFF; }

class PictureGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        surface.Resize(30, 30);
        surface.DC()->FillRect(QRect(0, 0, 30, 30), 0xFFFFFF);
    }
    TScreenSurface surface;
};

TEST_F(PictureGridTest, LinesSectionsAndEdges) {
    TPictureGrid g;
    g.gapX = g.gapY = 5;
    g.mark = 2;
    g.color = kRed;
    g.markColor = kBlue;
    g.borderColor = kGreen;
    g.repeatEdges = true;
    PaintPictureGrid(*surface.DC(), g, 0, 0, 30, 30);
    EXPECT_EQ(At(surface, 0, 3), 0x00FF00u);   // the picture's edge
    EXPECT_EQ(At(surface, 5, 3), 0xFF0000u);   // grid line (QRgb is 0xRRGGBB)
    EXPECT_EQ(At(surface, 10, 3), 0x0000FFu);  // section line over it
    EXPECT_EQ(At(surface, 7, 3), 0xFFFFFFu);
    EXPECT_EQ(At(surface, 3, 0), 0x00FF00u);
}

TEST_F(PictureGridTest, TooFineOrBottomUp) {
    TPictureGrid g;
    g.gapX = g.gapY = 4;  // 4 screen pixels: nothing at all
    g.mark = 1;
    g.color = kRed;
    PaintPictureGrid(*surface.DC(), g, 0, 0, 30, 30);
    for (int x = 0; x < 30; ++x)
        ASSERT_EQ(At(surface, x, 0), 0xFFFFFFu) << x;
    g.gapX = g.gapY = 10;
    g.mark = 0;
    g.bottomUp = true;
    PaintPictureGrid(*surface.DC(), g, 0, 0, 30, 30);
    // Rows counted from the bottom: lines at 29, 19 and 9.
    EXPECT_EQ(At(surface, 3, 29), 0xFF0000u);
    EXPECT_EQ(At(surface, 3, 19), 0xFF0000u);
    EXPECT_EQ(At(surface, 3, 20), 0xFFFFFFu);
}

TEST_F(PictureGridTest, RegionFrameMarches) {
    const QRegion mapped = MapRegionToControl(QRegion(2, 2, 5, 5), 2, 1, -2, -2);
    EXPECT_EQ(mapped.boundingRect(), QRect(2, 2, 10, 10));
    FrameRegion(*surface.DC(), mapped, 0);
    const QRgb before = At(surface, 2, 2);
    EXPECT_EQ(At(surface, 6, 6), 0xFFFFFFu);  // inside stays
    FrameRegion(*surface.DC(), mapped, 4);
    EXPECT_NE(At(surface, 2, 2), before);    // four phases on, the pattern turned over
    // A frame beyond the surface is clipped, not written.
    FrameRegion(*surface.DC(), QRegion(25, 25, 20, 20), 1);
}

} // namespace
