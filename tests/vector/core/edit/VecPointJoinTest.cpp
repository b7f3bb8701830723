// Joining marked end points and averaging marked anchors: the joined path's
// points, the straight bridge between ends apart, closing one path, the
// refusals (told, no undo step) and the average of truncated coordinates.
#include "platform/MessagePresenter.h"
#include "vector/core/edit/VecEditFixture.h"

namespace {

void Mark(TVecData& o, std::size_t j) { o.PointFlags[j / 8] |= std::uint8_t(1u << (j % 8)); }

struct VecJoin : VecEdit {
    platform::TRecordingPresenter messages;
    platform::TScopedPresenter scoped{&messages};
};

TEST_F(VecJoin, TwoOpenPathsBecomeOneThroughTheirMarkedEnds) {
    struct TCase {
        const char* what;
        std::vector<tagDPOINT> a, b;
        std::size_t markA, markB;  // point indices
        std::vector<tagDPOINT> points;
    };
    const TCase cases[] = {
        // A's end on B's start: no bridging segment.
        {"ends on one point", {{0, 0}, {10, 0}}, {{10, 0}, {10, 10}}, 3, 0,
         {{0, 0}, {0, 0}, {10, 0}, {10, 0}, {10, 0}, {10, 10}, {10, 10}}},
        // Ends apart: a straight segment bridges them.
        {"ends apart", {{0, 0}, {10, 0}}, {{20, 0}, {20, 10}}, 3, 0,
         {{0, 0}, {0, 0}, {10, 0}, {10, 0}, {10, 0}, {20, 0}, {20, 0}, {20, 0}, {20, 10}, {20, 10}}},
        // Both starts: A backwards, the joint, then B forwards.
        {"start to start", {{0, 0}, {10, 0}}, {{0, 5}, {0, 10}}, 0, 0,
         {{10, 0}, {10, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 5}, {0, 5}, {0, 5}, {0, 10}, {0, 10}}},
    };
    for (const TCase& c : cases) {
        List().clear();
        TVecData& a = Add(Polyline(kWindow, c.a));
        TVecData& b = Add(Polyline(kWindow, c.b));
        b.PenColor = 0x0000FF;
        Mark(a, c.markA);
        Mark(b, c.markB);
        Select({0, 1});
        ExpectOneStep([&] { engine.PointEdit.InitJoin(); });
        ASSERT_EQ(List().size(), 1u) << c.what;
        const TVecData& joined = *List()[0];
        EXPECT_EQ(joined.Points, c.points) << c.what;
        EXPECT_EQ(joined.Count, std::int32_t(c.points.size() / 3)) << c.what;
        EXPECT_EQ(joined.PenColor, 0x0000FFu) << c.what;  // B's style stays
        EXPECT_TRUE(messages.requests.empty()) << c.what;
    }
}

TEST_F(VecJoin, BothEndsOfOnePathCloseItAndBadMarksAreRefused) {
    TVecData& o = Add(Polyline(kWindow, {{0, 0}, {10, 0}, {10, 10}}));
    Mark(o, 0);
    Mark(o, 6);
    Select({0});
    ExpectOneStep([&] { engine.PointEdit.InitJoin(); });
    EXPECT_TRUE(o.Closed);
    EXPECT_EQ(o.Count, 3);
    EXPECT_EQ(o.Points.back(), tagDPOINT(0, 0));

    // A closed path, an inner anchor, a single mark: told, nothing changes.
    const auto steps = window.Undo.StepCount();
    const auto before = Full(List());
    engine.PointEdit.InitJoin();
    TVecData& p = Add(Polyline(kWindow, {{0, 50}, {10, 50}, {20, 50}}));
    Select({1});
    Mark(p, 3);
    Mark(p, 6);
    engine.PointEdit.InitJoin();
    p.PointFlags.assign(p.PointFlags.size(), 0);
    Mark(p, 6);
    engine.PointEdit.InitJoin();
    EXPECT_EQ(messages.requests.size(), 3u);
    EXPECT_EQ(window.Undo.StepCount(), steps);
    EXPECT_EQ(Full(*List()[0]), before[0]);
}

TEST_F(VecJoin, AverageMovesMarkedAnchorsWithTheirHandlesOntoTheTruncatedMean) {
    TVecData& o = Add(Polyline(kWindow, {{10, 0}, {20, 30}, {31.7, 60}}));
    o.Points[1] = {12, 2};  // a handle off its anchor keeps its offset
    Mark(o, 0);
    Mark(o, 3);
    Mark(o, 6);
    Select({0});
    ExpectOneStep([&] { engine.PointEdit.InitAverage(false, true); });
    for (std::size_t j : {0u, 3u, 6u}) EXPECT_EQ(o.Points[j].x, 20.0);  // 61 / 3
    EXPECT_EQ(o.Points[1], tagDPOINT(22, 2));
    EXPECT_EQ(o.Points[3].y, 30.0);
    engine.PointEdit.InitAverage(true, true);
    for (std::size_t j : {0u, 3u, 6u}) EXPECT_EQ(o.Points[j], tagDPOINT(20, 30));

    // One marked anchor is too few; a closed path's first anchor counts once.
    o.PointFlags.assign(o.PointFlags.size(), 0);
    Mark(o, 0);
    const auto steps = window.Undo.StepCount();
    engine.PointEdit.InitAverage(true, false);
    EXPECT_EQ(messages.requests.size(), 1u);
    EXPECT_EQ(window.Undo.StepCount(), steps);
    Mark(o, 6);
    o.Closed = true;
    engine.PointEdit.InitAverage(true, false);
    EXPECT_EQ(messages.requests.size(), 2u);
}

} // namespace
