// The zigzag conversion: equal pieces along the path with anchors on
// alternate sides, the three ways of joining them, and the dialog's run of
// copies, previews, Run and Cancel.
#include "VecEditFixture.h"

#include "vector/core/objects/NVector.h"
#include "vector/core/edit/VecDraw.h"

namespace {

// Points run anchor, leaving handle, arriving handle and so on, closed by a last anchor, so every
// third entry is an anchor. Count pieces take 3 * Count + 1 points: 5 pieces are 16 points, with
// anchors at 0, 3, 6, 9, 12 and 15.
std::vector<tagDPOINT> Anchors(const TVecData& o) {
    std::vector<tagDPOINT> out;
    for (std::size_t j = 0; j < o.Points.size(); j += 3) out.push_back(o.Points[j]);
    return out;
}

// A closed square path with corners (0, 0) and (s, s).
std::unique_ptr<TVecData> Square(std::int32_t window, double s) {
    auto o = Polyline(window, {{0, 0}, {s, 0}, {s, s}, {0, s}, {0, 0}});
    o->Closed = true;
    return o;
}

constexpr double kNear = 0.6;  // the divisions come from a sampled curve

TEST(VecZigZag, CornersAlternateSidesOfAnOpenPathStartingOnTheRight) {
    struct TCase {
        int segments;
        double size;
        std::size_t anchors;
    };
    // The conversion makes one piece more than the number asked for on an open path: 0 gives one
    // piece and 2 anchors, 4 gives five pieces and 6 anchors. A size of 0 still divides the path
    // but leaves the anchors on it.
    for (const TCase c : {TCase{0, 10, 2}, TCase{4, 10, 6}, TCase{4, 0, 6}}) {
        SCOPED_TRACE(c.segments);
        auto o = Polyline(1, {{0, 0}, {100, 0}});
        TVecZigZag::ConvertZigZag(*o, c.segments, 0.5, 1, c.size);
        EXPECT_EQ(o->Count, c.segments + 1);
        const std::vector<tagDPOINT> a = Anchors(*o);
        ASSERT_EQ(a.size(), c.anchors);
        for (std::size_t k = 0; k < a.size(); ++k) {
            // Below the path (right of its direction) for even k, above it for odd k.
            EXPECT_NEAR(a[k].y, k % 2 == 0 ? c.size : -c.size, kNear) << k;
            // For 4 the anchors stand at x = 0, 20, 40, 60, 80 and 100: the length is shared among
            // the pieces, one fewer than the anchors.
            EXPECT_NEAR(a[k].x, 100.0 * double(k) / double(a.size() - 1), kNear) << k;
        }
        // Straight pieces: each handle on an anchor of its segment.
        for (std::size_t s = 0; s + 1 < a.size(); ++s) {
            EXPECT_EQ(o->Points[3 * s + 1], o->Points[3 * s]);
            EXPECT_EQ(o->Points[3 * s + 2], o->Points[3 * s + 3]);
        }
        // The conversion changes the number of points, so the flag bytes must be sized again to
        // match.
        EXPECT_EQ(o->PointFlags.size(), std::size_t(TVecData::FlagBytes(std::int64_t(o->Points.size()))));
    }
}

TEST(VecZigZag, AClosedPathTakesAnEvenCountAndEndsOnItsStart) {
    auto o = Square(1, 100);
    // 5 asks for 5 + 1 = 6 pieces, which is even already. With an odd number the last anchor would
    // fall on the other side of the path from the first and the outline could not close.
    TVecZigZag::ConvertZigZag(*o, 5, 0.5, 1, 8);
    EXPECT_EQ(o->Count, 6);
    EXPECT_EQ(o->Points.back(), o->Points.front());
}

TEST(VecZigZag, AFlowerMakesEveryPointAnOffsetPoint) {
    auto o = Polyline(1, {{0, 50}, {150, 50}});
    TVecZigZag::ConvertZigZag(*o, 4, 0.5, 2, 10);
    EXPECT_EQ(o->Count, 5);
    ASSERT_EQ(o->Points.size(), 16u);
    // Five pieces over a length of 150 are 30 each, and three points to a piece put one point
    // every 10 along x. Handles are pushed off the path by the full size just as anchors are.
    for (std::size_t k = 0; k < 16; ++k) {
        EXPECT_NEAR(std::abs(o->Points[k].y - 50), 10.0, kNear) << k;
        EXPECT_NEAR(o->Points[k].x, 10.0 * double(k), kNear) << k;
    }
}

TEST(VecZigZag, SmoothNodesMirrorTheirHandlesEvenRightToLeft) {
    // Drawn from right to left every unit tangent is exactly (-1, 0) and is used as it is.
    auto o = Polyline(1, {{200, 0}, {0, 0}});
    TVecZigZag::ConvertZigZag(*o, 3, 0.5, 0, 0);
    ASSERT_EQ(o->Count, 4);
    EXPECT_LT(o->Points[1].x, o->Points[0].x - 10) << "the first handle leaves along the path";
    // Only inner nodes have a handle on both sides, so the loop leaves out the first and last
    // anchor: of 13 points it looks at 3, 6 and 9.
    for (std::size_t j = 3; j + 3 < o->Points.size(); j += 3) {
        EXPECT_NEAR(o->Points[j + 1].x - o->Points[j].x, o->Points[j].x - o->Points[j - 1].x, 1e-9) << j;
        EXPECT_NEAR(o->Points[j + 1].y, 0.0, 1e-9);
    }
    auto none = Polyline(1, {{5, 5}, {5, 5}});
    const auto before = none->Points;
    TVecZigZag::ConvertZigZag(*none, 3, 0.5, 0, 10);
    EXPECT_EQ(none->Points, before) << "a path without length keeps its points";
}

TEST_F(VecEdit, ZigZagChecksTheSelection) {
    Line(0, 0);
    Add(Square(kWindow, 100));
    Select({0, 1});
    EXPECT_EQ(engine.ZigZag.CheckZigZag(), 2);
    auto& thin = Add(Polyline(kWindow, {{0, 0}, {2, 0}, {2, 10}, {0, 0}}));
    thin.Closed = true;
    Select({0, 2});
    // One unsuitable object refuses the whole selection, although the line at 0 would do by
    // itself.
    EXPECT_EQ(engine.ZigZag.CheckZigZag(), 0) << "a closed path 2 pixels wide";
    Add(std::make_unique<TVecData>(kWindow)).Kind = 4;
    Select({0, 3});
    EXPECT_EQ(engine.ZigZag.CheckZigZag(), 0);
    std::int32_t kind = 0;
    // The selection still holds the object of kind 4, so the run is not started either.
    EXPECT_FALSE(engine.ZigZag.InitZigZag(kind));
}

TEST_F(VecEdit, ZigZagRunKeepsOneStepAndCancelLeavesNothing) {
    Line(0, 0);
    Add(Square(kWindow, 100));
    Line(0, 300);
    Select({0, 1});
    // A value the check does not give here, so that the 2 expected below must have been written by
    // InitZigZag.
    std::int32_t kind = -5;
    const auto before = Full(List());
    const auto steps = window.Undo.StepCount();
    ASSERT_TRUE(engine.ZigZag.InitZigZag(kind));
    EXPECT_EQ(kind, 2);
    engine.ZigZag.PreviewZigZag(4, 1, 10);
    const auto once = Full(List());
    engine.ZigZag.PreviewZigZag(4, 1, 10);
    EXPECT_EQ(Full(List()), once) << "every preview starts from the kept copies";
    EXPECT_EQ(List()[0]->Count, 5);
    // The closed square stays at 4 pieces where the open line gets 4 + 1 = 5, because its count
    // has to be even.
    EXPECT_EQ(List()[1]->Count, 4);
    EXPECT_EQ(Full(*List()[2]), before[2]);
    // Leaving with false puts the kept copies back, lets go of them and adds no undo step.
    engine.ZigZag.ExitZigZag(false);
    EXPECT_EQ(Full(List()), before);
    EXPECT_EQ(window.Undo.StepCount(), steps);
    EXPECT_FALSE(engine.ZigZag.ZigZagOriginals);

    // However many previews were shown, leaving with true is to cost the user a single undo.
    ExpectOneStep([&] {
        ASSERT_TRUE(engine.ZigZag.InitZigZag(kind));
        engine.ZigZag.PreviewZigZag(2, 0, 6);
        engine.ZigZag.ExitZigZag(true);
    });
    EXPECT_EQ(List()[0]->Count, 3);
}

} // namespace
