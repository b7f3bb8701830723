// The point tools: a click splits the first selected path's segment there
// (one undo step, none when nothing is inserted), a click on a hovered anchor
// merges its two segments, and the knife opens or cuts a path at one.
#include "platform/MessagePresenter.h"
#include "vector/core/edit/VecEditFixture.h"

namespace {

TEST_F(VecEdit, AddPointSplitsTheFirstSelectedPathOnlyAsOneStep) {
    TVecData& first = Add(Polyline(kWindow, {{0, 0}, {100, 0}}));
    TVecData& second = Add(Polyline(kWindow, {{0, 50}, {100, 50}}));
    Select({0, 1});
    ExpectOneStep([&] { engine.PointEdit.AddPoint(40, 0); });
    ASSERT_EQ(first.Count, 2);
    EXPECT_NEAR(first.Points[3].x, 40, 0.05);
    EXPECT_EQ(first.Points[3].y, 0);
    // Both halves stay straight: their handles lie on the new anchor.
    EXPECT_EQ(first.Points[2], first.Points[3]);
    EXPECT_EQ(first.Points[4], first.Points[3]);
    EXPECT_EQ(first.Points.back(), tagDPOINT(100, 0));
    EXPECT_EQ(first.PointFlags[0], 1u << 3);  // the new anchor alone is marked

    // The second selected path is never tried.
    const auto steps = window.Undo.StepCount();
    engine.PointEdit.AddPoint(40, 50);
    EXPECT_EQ(second.Count, 1);
    // A click on an existing anchor inserts nothing and records no step.
    engine.PointEdit.AddPoint(0, 0);
    EXPECT_EQ(first.Count, 2);
    EXPECT_EQ(window.Undo.StepCount(), steps);
}

TEST_F(VecEdit, DeletePointMergesTheSegmentsOfTheHoveredAnchor) {
    struct TCase {
        const char* what;
        std::vector<tagDPOINT> anchors;
        bool closed;
        tagDPOINT click;
        std::vector<tagDPOINT> points;  // after
    };
    const TCase cases[] = {
        {"middle anchor", {{0, 0}, {100, 0}, {100, 100}}, false, {100, 0},
         {{0, 0}, {0, 0}, {100, 100}, {100, 100}}},
        {"first anchor of an open path", {{0, 0}, {100, 0}, {100, 100}}, false, {0, 0},
         {{100, 0}, {100, 0}, {100, 100}, {100, 100}}},
        {"last anchor of an open path", {{0, 0}, {100, 0}, {100, 100}}, false, {100, 100},
         {{0, 0}, {0, 0}, {100, 0}, {100, 0}}},
        {"first anchor of a closed path", {{0, 0}, {100, 0}, {100, 100}, {0, 0}}, true, {0, 0},
         {{100, 0}, {100, 0}, {100, 100}, {100, 100}, {100, 100}, {100, 0}, {100, 0}}},
    };
    for (const TCase& c : cases) {
        List().clear();
        TVecData& o = Add(Polyline(kWindow, c.anchors));
        o.Closed = c.closed;
        Select({0});
        engine.PointEdit.SetPointCursor(std::int32_t(c.click.x), std::int32_t(c.click.y));
        ASSERT_EQ(engine.DragMode, 10) << c.what;
        ExpectOneStep([&] { engine.PointEdit.DeletePoint(std::int32_t(c.click.x), std::int32_t(c.click.y)); });
        EXPECT_EQ(o.Points, c.points) << c.what;
        EXPECT_EQ(o.Count, std::int32_t(c.points.size() / 3)) << c.what;
        EXPECT_EQ(o.Closed, c.closed) << c.what;
        EXPECT_EQ(engine.Selection.HitPoint, -1) << c.what;
    }
}

TEST_F(VecEdit, DeletePointNeedsAFreshHoverAndASecondSegment) {
    TVecData& o = Add(Polyline(kWindow, {{0, 0}, {100, 0}, {200, 0}}));
    Select({0});
    engine.PointEdit.SetPointCursor(100, 0);
    engine.PointEdit.DeletePoint(100, 0);
    ASSERT_EQ(o.Count, 1);
    // No hover since: a second click deletes nothing.
    engine.PointEdit.DeletePoint(0, 0);
    EXPECT_EQ(o.Count, 1);
    // A path of one segment keeps its points.
    engine.PointEdit.SetPointCursor(0, 0);
    engine.PointEdit.DeletePoint(0, 0);
    EXPECT_EQ(o.Count, 1);
    EXPECT_EQ(o.Points.size(), 4u);
}

TEST_F(VecEdit, TheKnifeOpensAClosedPathAtTheHoveredAnchor) {
    TVecData& o = Add(Polyline(kWindow, {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}}));
    o.Closed = true;
    Select({0});
    engine.PointEdit.SetPointCursor(100, 100);
    ASSERT_EQ(engine.Selection.HitPoint, 6);
    ExpectOneStep([&] { engine.PointEdit.Knife(100, 100); });
    EXPECT_FALSE(o.Closed);
    EXPECT_EQ(o.Count, 4);
    EXPECT_EQ(o.Points.front(), tagDPOINT(100, 100));
    EXPECT_EQ(o.Points.back(), tagDPOINT(100, 100));
    EXPECT_EQ(o.Points[6], tagDPOINT(0, 0));
    EXPECT_EQ(o.PointFlags[0], 1u);  // only the first point is marked
    EXPECT_EQ(o.PointFlags[1], 0u);
}

TEST_F(VecEdit, TheKnifeCutsAnOpenPathInTwoButNotAtItsEnds) {
    platform::TRecordingPresenter messages;
    platform::TScopedPresenter scoped{&messages};
    Add(Polyline(kWindow, {{0, 0}, {100, 0}, {200, 0}, {300, 0}}));
    Select({0});
    engine.PointEdit.SetPointCursor(100, 0);
    ExpectOneStep([&] { engine.PointEdit.Knife(100, 0); });
    ASSERT_EQ(List().size(), 2u);
    EXPECT_EQ(List()[0]->Count, 1);
    EXPECT_EQ(List()[0]->Points.back(), tagDPOINT(100, 0));
    EXPECT_EQ(List()[1]->Count, 2);
    EXPECT_EQ(List()[1]->Points.front(), tagDPOINT(100, 0));
    EXPECT_EQ(List()[1]->Points.back(), tagDPOINT(300, 0));
    EXPECT_TRUE(messages.requests.empty());

    // An end anchor is told and left alone, with no undo step.
    const auto steps = window.Undo.StepCount();
    const auto before = Full(List());
    Select({0, 1});
    engine.PointEdit.SetPointCursor(300, 0);
    ASSERT_EQ(engine.Selection.HitPoint, 6);
    engine.PointEdit.Knife(300, 0);
    EXPECT_EQ(messages.requests.size(), 1u);
    EXPECT_EQ(Full(List()), before);
    EXPECT_EQ(window.Undo.StepCount(), steps);

    // The path of a curve text is not cut.
    TVecData text(kWindow);
    List()[1]->TextLink = &text;
    engine.PointEdit.SetPointCursor(200, 0);
    engine.PointEdit.Knife(200, 0);
    EXPECT_EQ(List().size(), 2u);
    List()[1]->TextLink = nullptr;
}

} // namespace
