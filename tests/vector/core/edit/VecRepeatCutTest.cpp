// Cutting paths at the edges of a repeat tile: the nodes made at the
// crossings, the pieces kept inside the tile, and pieces of neighbouring
// tiles joined back into the path they were cut from.
#include "FakeLayerHost.h"
#include "vector/core/geometry/PathShapes.h"
#include "vector/core/geometry/BezierFlatten.h"
#include "vector/core/geometry/SegmentSampling.h"
#include "vector/core/edit/VecListEdit.h"

#include <gtest/gtest.h>

using namespace pathtest;

namespace {

// The distance from p to the curve of a path, sampled densely.
double CurveDistance(const TVecData& path, tagDPOINT p) {
    double best = 1e9;
    for (std::size_t k = 0; k + 3 < path.Points.size(); k += 3)
        for (int i = 0; i <= 4000; ++i) best = std::min(best, PointDistance(BezierPoint(&path.Points[k], i / 4000.0), p));
    return best;
}

std::vector<std::int32_t> Nodes(const TVecData& cutter, TVecData& path) {
    TVecDraw engine;
    std::vector<std::int32_t> nodes;
    engine.CutAtCutterEdges(cutter, path, nodes);
    return nodes;
}

} // namespace

TEST(RepeatCut, CrossingsBecomeNodesExceptAtOpenEndsAndNearOnesAreOne) {
    const auto tile = Box(0, 100, 0, 300, 100);
    struct TCase {
        const char* name;
        std::unique_ptr<TVecData> path;
        std::vector<std::int32_t> nodes;
        std::int32_t count;  // segments afterwards
    };
    // A path running 4 pixels along the edge crosses it once; 6 pixels, twice.
    auto along4 = Polyline(0, {{50, 50}, {100, 50}, {100, 54}, {150, 54}}, false);
    auto along6 = Polyline(0, {{50, 50}, {100, 50}, {100, 56}, {150, 56}}, false);
    EXPECT_EQ(Nodes(*tile, *along4).size(), 1u);
    EXPECT_EQ(Nodes(*tile, *along6).size(), 2u);
    TCase cases[] = {
        {"through the left edge", Polyline(0, {{1, 50}, {200, 50}}, false), {1}, 2},
        {"ending 2 past the edge", Polyline(0, {{1, 50}, {102, 50}}, false), {1}, 1},
        {"ending on the edge", Polyline(0, {{1, 50}, {100.2, 50}}, false), {}, 1},
        {"a closed sliver", Box(0, 50, 47, 150, 53), {1, 4}, 6},
        {"inside", Circle(0, 200, 50, 30), {}, 4},
    };
    for (TCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Nodes(*tile, *c.path), c.nodes);
        EXPECT_EQ(c.path->Count, c.count);
        EXPECT_EQ(c.path->Points.size(), std::size_t(3 * c.count + 1));
    }
    // Two edges meeting at a corner record the corner's node once.
    auto corner = Polyline(0, {{50, 150}, {100, 100}, {150, 150}}, false);
    EXPECT_EQ(Nodes(*Box(0, 100, 100, 300, 300), *corner), (std::vector<std::int32_t>{1}));
}

TEST(RepeatCut, PiecesOfNeighbouringTilesJoinBackIntoThePathAndAPathInsideComesBackUnchanged) {
    TFakeLayerHost window(0);
    TNVector layer(window);
    TVecDraw engine;
    engine.SetNVector(&layer);
    auto original = FromPoints(0, {{30, 40}, {120, -30}, {200, 140}, {270, 60}, {300, 30}, {380, 90}, {420, 50}}, false);
    const double tiles[3][2] = {{0, 150}, {150, 300}, {300, 450}};
    TVecDataList kept;
    for (const auto& t : tiles) {
        TVecDataList list;
        list.push_back(Box(0, t[0], -100, t[1], 200));
        list.push_back(CopyOf(original.get(), 0));
        list.push_back(Circle(0, t[0] + 60, 50, 20));
        for (auto& o : list) o->Selected = true;
        const auto inside = list[2]->Points;
        std::vector<double> progress;
        engine.ManualRepeatCuttingObjects(list, [&](double p) { progress.push_back(p); });
        EXPECT_EQ(progress.back(), 100.0);
        ASSERT_FALSE(list[1] || list[2]);  // both went to the end of the list
        ASSERT_GE(list.size(), 4u);
        // The circle inside, uncut and unchanged, follows the pieces of the path.
        EXPECT_EQ(list.back()->Points, inside);
        for (std::size_t i = 3; i + 1 < list.size(); ++i) {
            EXPECT_GT(list[i]->Count, 0);
            kept.push_back(std::move(list[i]));
        }
    }
    ASSERT_GE(kept.size(), 3u);
    // Chain the pieces end to end in the order of the path and compare the curves.
    std::sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a->Points[0].x < b->Points[0].x; });
    TVecData& joined = *kept[0];
    for (std::size_t i = 1; i < kept.size(); ++i) {
        const tagDPOINT at = kept[i]->Points[0];
        ASSERT_TRUE(TVecDraw::JoinPieces(joined, *kept[i], at.x, at.y));
    }
    EXPECT_NEAR(joined.Points.front().x, 30, 1);
    EXPECT_NEAR(joined.Points.back().x, 420, 1);
    TBezierPointList a, b;
    a.CalculateCurvePoints(original.get());
    b.CalculateCurvePoints(&joined);
    EXPECT_NEAR(a.GetCurveLength(), b.GetCurveLength(), 0.01 * a.GetCurveLength());
    for (const TPointList& segment : b.Samples())
        for (const TCurvePoint& p : segment.Records())
            EXPECT_LT(CurveDistance(*original, {p.X, p.Y}), 1.5) << p.X << "," << p.Y;
}

TEST(RepeatCut, AnObjectCrossesATileEdgeWhenItReachesWithinHalfAPixel) {
    const auto circle = Circle(0, 100, 100, 40);
    EXPECT_TRUE(TVecDraw::CrossesBorderLine(*circle, 100, 0, 100, 300));
    EXPECT_FALSE(TVecDraw::CrossesBorderLine(*circle, 150, 0, 150, 300));
    EXPECT_TRUE(TVecDraw::CrossesBorderLine(*circle, 0, 140.3, 300, 140.3));
    EXPECT_FALSE(TVecDraw::CrossesBorderLine(*circle, 0, 141, 300, 141));
    EXPECT_FALSE(TVecDraw::CrossesBorderLine(*circle, 0, 0, 300, 300));  // slanted: no orientation
}
