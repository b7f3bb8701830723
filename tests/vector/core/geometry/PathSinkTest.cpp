#include "vector/core/geometry/PathSink.h"

#include "vector/core/objects/VecData.h"

#include <gtest/gtest.h>

namespace {
using Pts = std::vector<tagDPOINT>;
}

TEST(PathSink, CollectorLaysLinesAndCurvesOutAsPathSegments) {
    TSubpathCollector sink;
    sink.MoveTo({0, 0});
    sink.LineTo({10, 0});
    sink.CurveTo({10, 5}, {20, 5}, {20, 0});
    sink.ClosePath();        // back to (0, 0) with a straight segment
    sink.LineTo({0, 10});    // a new subpath from the start point
    sink.MoveTo({50, 50});   // a lone MoveTo makes nothing
    sink.MoveTo({1, 1});
    sink.CurveTo({2, 2}, {3, 3}, {1, 1});
    sink.ClosePath();        // already at the start: no extra segment
    EXPECT_EQ(sink.PointCount(), 18u);
    const std::vector<TSinkSubpath> got = sink.Take();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].Points, (Pts{{0, 0}, {0, 0}, {10, 0}, {10, 0}, {10, 5}, {20, 5}, {20, 0}, {20, 0}, {0, 0}, {0, 0}}));
    EXPECT_TRUE(got[0].Closed);
    EXPECT_EQ(got[0].SegmentCount(), 3);
    EXPECT_EQ(got[1].Points, (Pts{{0, 0}, {0, 0}, {0, 10}, {0, 10}}));
    EXPECT_FALSE(got[1].Closed);
    EXPECT_EQ(got[2].Points, (Pts{{1, 1}, {2, 2}, {3, 3}, {1, 1}}));
    EXPECT_TRUE(got[2].Closed);
    EXPECT_EQ(sink.PointCount(), 0u);
    EXPECT_TRUE(sink.Take().empty());
}

TEST(PathSink, ObjectOutlinesReplayIntoTheCollectorUnchanged) {
    TVecData path(1);
    path.Kind = 1;
    path.Count = 2;
    path.Points = {{0, 0}, {1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}, {0, 0}};
    path.Closed = true;
    TSubpathCollector sink;
    EmitObjectOutline(path, sink, true);
    std::vector<TSinkSubpath> got = sink.Take();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].Points, path.Points);
    EXPECT_TRUE(got[0].Closed);

    TVecData polygon(1);
    polygon.Kind = 0;
    polygon.Count = 2;
    polygon.Points = {{0, 0}, {4, 0}, {4, 3}};
    EmitObjectOutline(polygon, sink, false);
    got = sink.Take();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].SegmentCount(), 3);  // two edges and the closing one
    EXPECT_TRUE(got[0].Closed);

    TVecData text(1);
    text.Kind = 4;
    EmitObjectOutline(text, sink, true);
    EXPECT_TRUE(sink.Take().empty());
}

// Figures joined into one path object come out of its outline as the same
// figures again: the jumps between them are moves, never segments, and a
// figure that ended on its start is closed before the jump.
TEST(PathSink, JoinedFiguresReplayAsTheFiguresTheyWere) {
    TSubpathCollector sink;
    sink.MoveTo({0, 0});
    sink.LineTo({10, 0});
    sink.LineTo({10, 10});
    sink.ClosePath();
    sink.MoveTo({3, 3});
    sink.CurveTo({4, 3}, {5, 4}, {5, 5});
    sink.ClosePath();
    sink.MoveTo({20, 0});  // an open figure
    sink.LineTo({30, 5});
    sink.MoveTo({0, 0});   // one starting where the first did
    sink.LineTo({-5, -5});
    sink.ClosePath();
    const std::vector<TSinkSubpath> figures = sink.Take();
    ASSERT_EQ(figures.size(), 4u);
    const TSinkSubpath joined = JoinFigures(figures);
    EXPECT_FALSE(joined.Closed);
    EXPECT_EQ(joined.Points.front(), joined.Points.back());
    TVecData o(1);
    o.Kind = 1;
    o.Count = joined.SegmentCount();
    o.Points = joined.Points;
    TSubpathCollector again;
    EmitObjectOutline(o, again, true);
    const std::vector<TSinkSubpath> back = again.Take();
    ASSERT_EQ(back.size(), figures.size());
    for (std::size_t i = 0; i < figures.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(back[i].Points, figures[i].Points);
        EXPECT_EQ(back[i].Closed, figures[i].Closed);
    }
    // A straight segment or a curve that only looks like a jump is none.
    const Pts straight = {{0, 0}, {0, 0}, {9, 9}, {9, 9}}, jump = {{0, 0}, {9, 9}, {0, 0}, {9, 9}};
    EXPECT_FALSE(IsFigureBreak(straight.data()));
    EXPECT_TRUE(IsFigureBreak(jump.data()));
    const Pts still = {{4, 4}, {4, 4}, {4, 4}, {4, 4}};
    EXPECT_FALSE(IsFigureBreak(still.data()));
}
