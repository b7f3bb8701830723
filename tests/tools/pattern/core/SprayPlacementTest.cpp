// Where the spray stamps: circles by step and count, oblique lines, path
// walks across corners, curves by count, the shapes' point lists and the
// stamp directions of rectangles and ellipses.
#include "tools/pattern/core/SprayPlacement.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

TSpraySpacing Spacing(bool count, int dot, int deg, int n) {
    TSpraySpacing s;
    s.CountMode = count, s.Dot = dot, s.Deg = deg, s.Count = n;
    return s;
}

TEST(CircleStamps, StepAndCountWithTheMotifTurningOutwards) {
    const TShapeRect r{100, 100, 150, 100};  // radius 50
    auto s = CircleStamps(r, Spacing(false, 80, 4, 3));
    ASSERT_EQ(s.size(), 90u);
    EXPECT_EQ(s[0], (TSprayStamp{9000, 150, 100}));
    EXPECT_EQ(CircleStamps(r, Spacing(false, 80, 7, 3)).size(), 52u);
    s = CircleStamps(r, Spacing(true, 80, 4, 3));
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[1].Angle, 21000);
    EXPECT_EQ(s[2].Angle, 33000);
    EXPECT_EQ(s[1].X, int(50 * std::cos(120 * M_PI / 180) + 100));
    EXPECT_EQ(s[1].Y, int(50 * std::sin(120 * M_PI / 180) + 100));
    // A step below a degree comes round as a step of one.
    EXPECT_EQ(CircleStamps(r, Spacing(false, 80, 0, 3)).size(), 360u);
}

TEST(ObliqueStamps, SpacingStopsShortOfTheEndAndCountSplitsTheLine) {
    auto s = ObliqueStamps({0, 0}, {100, 0}, Spacing(false, 30, 4, 3));
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[2].X, 60);
    s = ObliqueStamps({0, 0}, {100, 0}, Spacing(true, 30, 4, 4));
    ASSERT_EQ(s.size(), 4u);
    EXPECT_EQ(s[3].X, 75);
    EXPECT_TRUE(ObliqueStamps({5, 5}, {5, 5}, Spacing(false, 30, 4, 3)).empty());
    EXPECT_EQ(LineAngle(10, 20, 10, 5), 9000);
    EXPECT_EQ(LineAngle(10, 5, 10, 20), -9000);
}

TEST(PathStamps, FreeLineWalksAcrossCornersAndCountMode) {
    const TShapeRect r{};
    auto s = PathStamps({{0, 0}, {100, 0}}, 30, false, 3, ssFreeLine, r);
    ASSERT_EQ(s.size(), 4u);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(s[std::size_t(k)], (TSprayStamp{0, 30 * k, 0}));
    s = PathStamps({{0, 0}, {100, 0}}, CountSpacing(100, 2), true, 2, ssFreeLine, r);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[1].X, 50);
    // Around a corner: 20 along x, then 20 down; spacing 15 measured along the path.
    s = PathStamps({{0, 0}, {20, 0}, {20, 20}}, 15, false, 3, ssFreeLine, r);
    ASSERT_EQ(s.size(), 3u);
    // Each stamp turns towards the next one, here across the corner.
    EXPECT_EQ(s[1], (TSprayStamp{int(std::atan2(10.0, 5.0) * 18000 / M_PI), 15, 0}));
    EXPECT_EQ(s[2].X, 20);
    EXPECT_EQ(s[2].Y, 10);
    EXPECT_EQ(s[2].Angle, 9000);  // turned down the second leg
    // One point: one unturned stamp in spacing mode, none by count.
    EXPECT_EQ(PathStamps({{7, 8}}, 30, false, 3, ssFreeLine, r), (std::vector<TSprayStamp>{{0, 7, 8}}));
    EXPECT_TRUE(PathStamps({{7, 8}}, 30, true, 3, ssFreeLine, r).empty());
    // A path shorter than the count: all stamps on its first point.
    s = PathStamps({{0, 0}, {2, 0}}, CountSpacing(2, 5), true, 5, ssFreeLine, r);
    ASSERT_EQ(s.size(), 5u);
    for (const auto& st : s)
        EXPECT_EQ(st.X, 0);
}

TEST(CurveStamps, CountPicksEvenlyFromThePlacements) {
    std::vector<TPlacePoint> places;
    for (int k = 0; k < 10; ++k)
        places.push_back({QPoint(k, 0), 12.7 * k});
    const auto s = CurveStamps(places, true, 3);
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[1].X, 3);
    EXPECT_EQ(s[2].X, 6);
    EXPECT_EQ(s[2].Angle, 76);
    EXPECT_EQ(CurveStamps(places, false, 3).size(), 10u);
}

TEST(BuildCurve, AStraightCurvePlacesFromTheStartShortOfTheEnd) {
    double carried = 0;
    std::vector<QPoint> points;
    std::vector<TPlacePoint> places;
    ASSERT_TRUE(BuildCurve({200, 0}, {200, 0}, {0, 0}, 80, carried, points, places));
    ASSERT_EQ(places.size(), 2u);
    EXPECT_EQ(places[0].Point, QPoint(80, 0));
    EXPECT_EQ(places[1].Point, QPoint(160, 0));
    EXPECT_FALSE(BuildCurve({5, 5}, {5, 5}, {5, 5}, 80, carried, points, places));
    // A bent curve samples both halves and ends at its end point.
    points.clear();
    places.clear();
    carried = 0;
    ASSERT_TRUE(BuildCurve({100, 60}, {200, 0}, {0, 0}, 10, carried, points, places));
    EXPECT_EQ(points.front(), QPoint(0, 0));
    EXPECT_EQ(points.back(), QPoint(200, 0));
    EXPECT_GT(places.size(), 15u);
}

TEST(SprayShapes, HVLineRectangleAndEllipsePaths) {
    EXPECT_EQ(HVLineEnd(0, 0, 10, 10), QPoint(0, 10));  // a tie ends vertical
    EXPECT_EQ(HVLineEnd(0, 0, 10, 3), QPoint(10, 0));
    std::vector<QPoint> up;
    AppendRectanglePath(up, 0, 10, 20, 0);
    EXPECT_EQ(up, (std::vector<QPoint>{{0, 0}, {20, 0}, {20, 10}, {0, 10}}));
    std::vector<QPoint> thin;
    AppendEllipsePath(thin, 5, 0, 5, 10);
    EXPECT_EQ(thin, (std::vector<QPoint>{{5, 5}, {6, 5}}));
    std::vector<QPoint> e;
    AppendEllipsePath(e, 0, 0, 20, 10);
    EXPECT_EQ(e.front(), QPoint(0, 5));
    EXPECT_GT(e.size(), 20u);
    for (const QPoint& p : e) {
        const double u = (p.x() - 10) / 10.0, v = (p.y() - 5) / 5.0;
        EXPECT_NEAR(u * u + v * v, 1.0, 0.45) << p.x() << "," << p.y();
    }
    EXPECT_EQ(PathLength({{0, 0}, {3, 4}, {3, 10}}), 11);
}

TEST(StampAngle, RectanglesSnapToTheirSidesAndEllipsesFollowTheTangent) {
    const TShapeRect right{0, 0, 100, 50}, left{100, 0, 0, 50};
    EXPECT_EQ(StampAngle(ssRectangle, right, 0, 0, 100, 0), 0);
    EXPECT_EQ(StampAngle(ssRectangle, right, 0, 0, 50, 10), 0);       // (0, pi/2): 0
    EXPECT_EQ(StampAngle(ssRectangle, left, 0, 0, 50, 10), 9000);     // dragged leftwards: pi/2
    EXPECT_EQ(StampAngle(ssFreeLine, right, 5, 5, 5, 5), 0);
    EXPECT_EQ(StampAngle(ssFreeLine, right, 0, 0, -10, -10), 22500);  // negative angles come round
    const TShapeRect ellipse{0, 0, 100, 50};
    // On the centre line the tangent is vertical.
    EXPECT_EQ(StampAngle(ssEllipse, ellipse, 100, 25, 0, 0), 9000);
    EXPECT_EQ(StampAngle(ssEllipse, ellipse, 0, 25, 0, 0), 27000);
}

} // namespace
