/*
 * Drives one TFeedbackBands object through its rectangle, ellipse, line, curve and arc setters and
 * checks the shapes it hands out for painting. Setters and Shapes both take a view mapping:
 * rectangles and ellipses are converted when set, lines when painted. Hiding a band returns the
 * area to wipe, so the tests show a band before they hide it. Line and curve bookkeeping also sits
 * in BandMemory, outside the object, and has to be cleared between tests.
 */
#include "image/window/core/FeedbackBands.h"

#include <gtest/gtest.h>

namespace {

constexpr TViewMapping OneToOne{};

struct FeedbackBandsTest : ::testing::Test {
    // A new fixture object alone would not reset the batch count, last areas and curve end that an
    // earlier test left behind.
    void SetUp() override { BandMemory() = {}; }
    TFeedbackBands bands;
};

TEST_F(FeedbackBandsTest, RectangleIsNormalisedAndHidingWipesTheLastArea) {
    EXPECT_FALSE(bands.SetRect(10, 20, 5, 8, true, OneToOne));
    EXPECT_EQ(bands.Rect(), (TLTRB{5, 8, 10, 20}));
    const auto shapes = bands.Shapes(OneToOne);
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(shapes[0].kind, TBandShape::Rectangle);
    // The painted rectangle starts one pixel inside the stored left and top edges (5 + 1, 8 + 1);
    // right and bottom stay. The ellipse below gets no such inset.
    EXPECT_EQ(shapes[0].box, (TLTRB{6, 9, 10, 20}));
    const auto wiped = bands.SetRect(0, 0, 0, 0, false, OneToOne);
    ASSERT_TRUE(wiped);
    EXPECT_EQ(*wiped, (TLTRB{5, 8, 10, 20}));
    EXPECT_EQ(bands.Rect(), (TLTRB{5, 8, 10, 20}));
    EXPECT_TRUE(bands.Shapes(OneToOne).empty());
}

TEST_F(FeedbackBandsTest, RectangleIsConvertedWhenSet) {
    const TViewMapping zoomed{10, 0, 2, 1};
    bands.SetEllipse(12, 3, 20, 9, true, zoomed);
    // Left is (12 - 10) * 2 = 4 and right (20 - 10) * 2 = 20; top and bottom only double, as the
    // vertical scroll is 0.
    EXPECT_EQ(bands.Rect(), (TLTRB{4, 6, 20, 18}));
    // Scrolling afterwards does not move the band.
    const auto shapes = bands.Shapes(TViewMapping{0, 0, 1, 1});
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(shapes[0].kind, TBandShape::Ellipse);
    EXPECT_EQ(shapes[0].box, (TLTRB{4, 6, 20, 18}));
}

TEST_F(FeedbackBandsTest, LineBatchesReplaceTheFrameAndRememberItsArea) {
    bands.SetLines({0, 0}, {1, 1}, 1, OneToOne);
    for (int i = 0; i < 8; ++i) bands.SetLines({i, 2 * i}, {i + 1, 2 * i + 3}, 8, OneToOne);
    EXPECT_EQ(bands.PointCount(), 8);  // the first call of the batch dropped the earlier segment
    EXPECT_EQ(BandMemory().LinesBatchCount, 0);
    // The eight segments span x 0 to 8 and y 0 to 2 * 7 + 3 = 17; the remembered area is one pixel
    // wider on each side.
    EXPECT_EQ(BandMemory().LastLinesRect, (TLTRB{-1, -1, 9, 18}));
    EXPECT_EQ(bands.Shapes(OneToOne).size(), 8u);
    const auto wiped = bands.SetLines({}, {}, 0, OneToOne);
    ASSERT_TRUE(wiped);
    EXPECT_EQ(*wiped, (TLTRB{-1, -1, 9, 18}));
    EXPECT_EQ(bands.Painter(), TBandPainter::None);
}

TEST_F(FeedbackBandsTest, LinesFollowTheViewAtPaintTime) {
    bands.SetLines({4, 4}, {8, 4}, 1, OneToOne);
    const auto shapes = bands.Shapes(TViewMapping{2, 0, 3, 1});
    ASSERT_EQ(shapes.size(), 1u);
    // (4 - 2) * 3 = 6 across and 4 * 3 = 12 down, with the mapping given to Shapes and not the one
    // given to SetLines.
    EXPECT_EQ(shapes[0].p1, QPoint(6, 12));
    EXPECT_EQ(shapes[0].p2, QPoint(18, 12));
}

TEST_F(FeedbackBandsTest, CurveDrawsAllButItsLeadingSegment) {
    const QPoint p0(1, 1), p1(5, 2), p2(9, 7);
    bands.SetCurve(p0, 0, OneToOne);
    bands.SetCurve(p1, -1, OneToOne);
    bands.SetCurve(p2, -2, OneToOne);
    // Two segments are held, from p0 and from p1: the first is not drawn, yet the
    // band's rectangle below still covers it.
    ASSERT_EQ(bands.PointCount(), 2);
    const auto shapes = bands.Shapes(OneToOne);
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(shapes[0].p1, p1);
    EXPECT_EQ(shapes[0].p2, p2);
    EXPECT_EQ(BandMemory().LastCurveRect, (TLTRB{0, 0, 10, 8}));
}

TEST_F(FeedbackBandsTest, CurveCutBack) {
    bands.SetCurve({0, 0}, 0, OneToOne);
    for (int i = 1; i <= 3; ++i) bands.SetCurve({i, i}, -1, OneToOne);
    // Cutting back ignores the point passed in: one segment is left and the curve's end returns to
    // (1, 1), where the next append continues.
    bands.SetCurve({50, 50}, 1, OneToOne);
    EXPECT_EQ(bands.PointCount(), 1);
    EXPECT_EQ(BandMemory().CurveLastPoint, QPoint(1, 1));
    const TLTRB area = BandMemory().LastCurveRect;
    bands.SetCurve({2, 2}, -1, OneToOne);
    bands.SetCurve({50, 50}, -3, OneToOne);
    EXPECT_EQ(bands.PointCount(), 0);
    EXPECT_EQ(BandMemory().CurveLastPoint, QPoint(0, 0));
    EXPECT_EQ(bands.Painter(), TBandPainter::Curve);
    EXPECT_TRUE(bands.Shapes(OneToOne).empty());
    EXPECT_NE(BandMemory().LastCurveRect, area);  // last set by the append, not by the cut
}

TEST_F(FeedbackBandsTest, TranslatedArcBandLiesInsideAlongTheMiddleRadial) {
    const TViewMapping zoom2{0, 0, 2, 1};
    // Quarter arc from 0 to pi/2: the middle radial points up and right.
    bands.SetArc({100, 100}, 40, 10, 0.0, 1.5707963267948966, false, true, true, zoom2);
    // The rectangle takes in radius plus band width: (100 - 50) * 2 = 100 and (100 + 50) * 2 =
    // 300.
    EXPECT_EQ(bands.Rect(), (TLTRB{100, 100, 300, 300}));
    const auto shapes = bands.Shapes(zoom2);
    ASSERT_EQ(shapes.size(), 4u);
    ASSERT_EQ(shapes[0].kind, TBandShape::Arc);
    ASSERT_EQ(shapes[1].kind, TBandShape::Arc);
    const QPoint d = shapes[1].p1 - shapes[0].p1;
    // 10 image pixels at zoom 2 toward the centre: (-14, 14) after truncation.
    EXPECT_EQ(d, QPoint(-14, 14));
    EXPECT_EQ(shapes[1].box.left - shapes[0].box.left, -14);
    EXPECT_EQ(shapes[2].p1, shapes[0].p1);
    EXPECT_EQ(shapes[2].p2, shapes[0].p1 + d);
}

TEST_F(FeedbackBandsTest, ConcentricArcAndClear) {
    bands.SetArc({0, 0}, 20, 10, 0.0, 3.141592653589793, true, false, true, OneToOne);
    auto shapes = bands.Shapes(OneToOne);
    // A concentric band is just two arcs, of radius 20 and 20 - 10; the translated one above also
    // has two joining lines.
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_EQ(shapes[0].box, (TLTRB{-20, -20, 20, 20}));
    EXPECT_EQ(shapes[1].box, (TLTRB{-10, -10, 10, 10}));
    EXPECT_EQ(shapes[0].p1, QPoint(20, 0));
    EXPECT_EQ(shapes[0].p2, QPoint(-20, 0));
    bands.Clear();
    EXPECT_EQ(bands.Painter(), TBandPainter::None);
    EXPECT_EQ(bands.Rect(), TLTRB{});
    EXPECT_EQ(bands.PointCount(), 0);
}

} // namespace
