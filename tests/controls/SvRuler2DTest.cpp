#include "controls/SvRuler2D.h"

#include <gtest/gtest.h>

namespace {

QRgb At(const TSvRuler2D& r, int x, int y) { return r.Picture().pixel(x, y) & 0xFFFFFF; }

class Ruler2DTest : public ::testing::Test {
protected:
    void SetUp() override {
        ruler.resize(300, 200);
        ruler.Paint();
    }
    TSvRuler2D ruler;
};

TEST_F(Ruler2DTest, PaintsBothStripsWithTicks) {
    // White strips outlined in black; the corner keeps the face colour.
    EXPECT_EQ(At(ruler, 100, 5), 0xFFFFFFu);
    EXPECT_EQ(At(ruler, 5, 100), 0xFFFFFFu);
    EXPECT_EQ(At(ruler, 100, 0), 0u);
    EXPECT_NE(At(ruler, 10, 10), 0xFFFFFFu);
    // The quarter tick at x = 34 runs from the inner edge up to row 18, not beyond.
    EXPECT_EQ(At(ruler, 34, 22), 0u);
    EXPECT_EQ(At(ruler, 34, 19), 0u);
    EXPECT_EQ(At(ruler, 34, 17), 0xFFFFFFu);
}

TEST_F(Ruler2DTest, MarkersInvertAndMoveWithoutARedraw) {
    const QImage plain = ruler.Picture();
    ruler.PositionBar({50, 60});
    // Top marker at x = 74, left marker at y = 84, both dotted.
    EXPECT_NE(At(ruler, 74, 2), plain.pixel(74, 2) & 0xFFFFFF);
    EXPECT_NE(At(ruler, 2, 84), plain.pixel(2, 84) & 0xFFFFFF);
    // The same point twice: one pair stays.
    ruler.PositionBar({50, 60});
    EXPECT_NE(At(ruler, 74, 2), plain.pixel(74, 2) & 0xFFFFFF);
    // Moving restores the old place.
    ruler.PositionBar({51, 61});
    EXPECT_EQ(At(ruler, 74, 2), plain.pixel(74, 2) & 0xFFFFFF);
    EXPECT_NE(At(ruler, 75, 2), plain.pixel(75, 2) & 0xFFFFFF);
}

TEST_F(Ruler2DTest, SettersRepaintOnlyOnChange) {
    ruler.PositionBar({50, 60});
    const QImage marked = ruler.Picture();
    // Unchanged values: markers stay, nothing redrawn.
    ruler.SetZoom(1.0);
    ruler.SetUnit(uDot);
    ruler.SetStartX(0);
    EXPECT_EQ(ruler.Picture(), marked);
    // A new value redraws without markers; the next PositionBar erases nothing.
    ruler.SetUnit(uCm);
    const QImage cm = ruler.Picture();
    ruler.PositionBar({50, 60});
    EXPECT_NE(ruler.Picture(), cm);
    ruler.PositionBar({50, 60});
    EXPECT_NE(ruler.Picture(), cm);
}

TEST_F(Ruler2DTest, ImpossibleValuesAreIgnored) {
    ruler.PositionBar({5, 5});
    const QImage marked = ruler.Picture();
    for (double zoom : {0.0, -1.0})
        ruler.SetZoom(zoom);
    ruler.SetDPI(0);
    ruler.SetDPI(-160);
    ruler.SetThick(0);
    EXPECT_EQ(ruler.Zoom(), 1.0);
    EXPECT_EQ(ruler.DPI(), 160);
    // Nothing was redrawn: the strips keep their width and the markers stay.
    EXPECT_EQ(ruler.Picture(), marked);
    // Extreme but positive values still paint and return.
    ruler.SetZoom(1e-9);
    ruler.SetUnit(uInch);
    ruler.SetZoom(1e9);
    EXPECT_EQ(ruler.Zoom(), 1e9);
}

// Without degrees only the labels remain: the quarter tick at x = 34 goes.
TEST_F(Ruler2DTest, DegreesOffLeaveOnlyTheLabels) {
    ASSERT_EQ(At(ruler, 34, 20), 0u);
    ruler.SetDegree(false);
    EXPECT_FALSE(ruler.Degree());
    EXPECT_EQ(At(ruler, 34, 20), 0xFFFFFFu);
    ruler.SetDegree(true);
    EXPECT_EQ(At(ruler, 34, 20), 0u);
}

TEST_F(Ruler2DTest, BottomLeftCountsUpwards) {
    ruler.SetCoordinateSystem(csBottomLeft);
    // The bottom strip lies along the bottom edge, the left strip above it.
    EXPECT_EQ(At(ruler, 100, 195), 0xFFFFFFu);
    EXPECT_EQ(At(ruler, 100, 176), 0u);  // its top outline
    // Full tick of index 0 on the left strip at y = 175.
    EXPECT_EQ(At(ruler, 1, 175), 0u);
    EXPECT_EQ(At(ruler, 20, 175), 0u);
}

} // namespace
