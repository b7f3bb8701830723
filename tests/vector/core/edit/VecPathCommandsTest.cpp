// Closing paths, the user dash, outline copies at a margin, and the
// crossing and region services the combine and the repeat cuts stand on.
#include "FakeLayerHost.h"
#include "vector/core/geometry/PathShapes.h"
#include "platform/MessagePresenter.h"
#include "platform/Region.h"
#include "vector/core/geometry/BezierFlatten.h"
#include "vector/core/geometry/SegmentSampling.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

using namespace pathtest;

// Runs one engine over one layer of window 0 and records messages instead of showing them. The
// order of the members matters: layer is built from window and scoped from messages, so window and
// messages must be built earlier and destroyed later.
class PathCommands : public ::testing::Test {
protected:
    void SetUp() override { engine.SetNVector(&layer); }
    // The list holds its objects by pointer, so the returned reference stays valid while the list
    // grows, but not once the object is erased or the list cleared.
    TVecData& Add(std::unique_ptr<TVecData> o) {
        layer.ObjectList.push_back(std::move(o));
        return *layer.ObjectList.back();
    }
    TFakeLayerHost window{0};
    TNVector layer{window};
    TVecDraw engine;
    platform::TRecordingPresenter messages;
    platform::TScopedPresenter scoped{&messages};
};

TEST_F(PathCommands, ClosingAddsOneStraightSegmentBackToTheFirstPointUnlessTheEndsMeet) {
    auto open = Polyline(0, {{10, 10}, {60, 10}, {60, 40}, {20, 50}}, false);
    TVecDraw::JoinItself(*open);
    ASSERT_EQ(open->Count, 4);
    EXPECT_TRUE(open->Closed);
    // A segment adds two control points and an end point, so the three drawn segments fill indices
    // 0 to 9. Index 9 is the old last point; the three after it are the closing segment, straight
    // because its control points rest on its ends.
    const std::vector<tagDPOINT> closing(open->Points.begin() + 9, open->Points.end());
    EXPECT_EQ(closing, (std::vector<tagDPOINT>{{20, 50}, {20, 50}, {10, 10}, {10, 10}}));
    EXPECT_EQ(open->PointFlags.size(), 2u);

    // The ends differ by 0.7 in x and 0.6 in y, less than a pixel, and count as meeting, so the
    // path is marked closed with its two segments and gets no third.
    auto nearlyClosed = Polyline(0, {{10.2, 10.7}, {60, 10}, {10.9, 10.1}}, false);
    TVecDraw::JoinItself(*nearlyClosed);
    EXPECT_EQ(nearlyClosed->Count, 2);
    EXPECT_TRUE(nearlyClosed->Closed);
}

TEST_F(PathCommands, TheFirstPointButtonClosesAndFillsTheLastObjectAndEndsTheDrawing) {
    Add(Polyline(0, {{10, 10}, {60, 10}, {60, 40}}, false));
    layer.DrawIndex = 3;
    // Begin2 is false while a drawing is under way. A successful call sets it back to true, which
    // is why the later steps clear it again before they press the button.
    layer.Begin2 = false;
    engine.ModeFlags[2] = true;
    ASSERT_TRUE(engine.JoinFirstPoint(1, 0x112233));
    const TVecData& o = *layer.ObjectList.back();
    EXPECT_TRUE(o.Closed && o.Fill);
    EXPECT_EQ(o.FillColor, 0x112233u);
    EXPECT_EQ(o.Count, 3);
    EXPECT_EQ(layer.DrawIndex, 0);
    EXPECT_TRUE(layer.Begin2);
    EXPECT_FALSE(engine.ModeFlags[2]);
    // Pressed again with the drawing ended: no path is being drawn, the
    // closed one is left as it is.
    EXPECT_FALSE(engine.JoinFirstPoint(1, std::nullopt));
    EXPECT_TRUE(o.Fill);
    // Pressed on a closed path still being drawn: no segment of no length, the fill follows the box.
    layer.Begin2 = false;
    // Without a colour the call clears Fill but leaves FillColor alone, so the check further down
    // still finds 0x112233.
    ASSERT_TRUE(engine.JoinFirstPoint(1, std::nullopt));
    EXPECT_EQ(o.Count, 3);
    EXPECT_FALSE(o.Fill);
    // The Curve tool halfway through a segment: nothing.
    layer.Begin2 = false;
    layer.DrawIndex = 2;
    EXPECT_FALSE(engine.JoinFirstPoint(2, 0x445566));
    EXPECT_EQ(o.FillColor, 0x112233u);
    // A text box keeps its shape, but takes the fill.
    TVecData& text = Add(TextBox(0, u"ab"));
    EXPECT_TRUE(engine.JoinFirstPoint(1, 0x00FF00));
    EXPECT_EQ(text.Count, 2);
    EXPECT_TRUE(text.Fill);
}

TEST_F(PathCommands, TheUserDashGoesToTheSelectedObjectsOfTheWindowInMultiplesOfTheirPenWidth) {
    TVecData& mine = Add(Box(0, 0, 0, 10, 10));
    TVecData& other = Add(Box(1, 0, 0, 10, 10));
    TVecData& unselected = Add(Box(0, 0, 0, 10, 10));
    TVecData& noWidth = Add(Box(0, 0, 0, 10, 10));
    mine.Selected = other.Selected = noWidth.Selected = true;
    mine.PenWidth = 2;
    other.PenWidth = unselected.PenWidth = 2;
    engine.DashLengths = {10, 5, 2, 5, 0, 0};
    engine.ApplyUserDashPattern(4);
    EXPECT_EQ(mine.DashStyle, 5);
    // The first entry is the number of lengths. The others are the lengths divided by the pen
    // width of 2: 10, 5, 2, 5 become 5, 2.5, 1, 2.5.
    EXPECT_EQ(std::vector<double>(mine.UserDash, mine.UserDash + 5), (std::vector<double>{4, 5, 2.5, 1, 2.5}));
    EXPECT_EQ(other.DashStyle, 0);
    EXPECT_EQ(unselected.DashStyle, 0);
    EXPECT_EQ(noWidth.DashStyle, 5);
    EXPECT_EQ(noWidth.UserDash[0], 0);  // no lengths for a pen of no width
    // An odd count: the style is set where a pattern exists, the lengths stay.
    engine.DashLengths = {1, 1, 1, 1, 1, 1};
    // Reset so that the 5 below can come only from this call. Had the new lengths been taken over,
    // the first would now be 1 / 2 = 0.5.
    mine.DashStyle = 0;
    engine.ApplyUserDashPattern(3);
    EXPECT_EQ(mine.DashStyle, 5);
    EXPECT_EQ(mine.UserDash[1], 5);
    EXPECT_EQ(noWidth.DashStyle, 5);
}

TEST_F(PathCommands, OutlineCopiesGrowEachBoxByTheMarginAboutTheCentreAndStandBehindTheTarget) {
    struct TCase {
        bool proportional;
        std::vector<std::pair<int, int>> sizes;  // of copy 1, 2, 3
    };
    // The margin is added on both sides, so copy k of the 100 x 50 box is 20k wider. Without
    // proportion the height grows by 20k as well (50 to 70); with it the height keeps the 2:1
    // ratio (120 x 60).
    for (const TCase& c : {TCase{false, {{120, 70}, {140, 90}, {160, 110}}},
                           TCase{true, {{120, 60}, {140, 70}, {160, 80}}}}) {
        layer.ObjectList.clear();
        TVecData& target = Add(Box(0, 100, 100, 200, 150));
        target.Selected = true;
        target.PenColor = 7;
        const int steps = window.Undo.StepCount();
        ASSERT_TRUE(engine.MakeOutlineByMarginFromCenter(3, 10, c.proportional));
        ASSERT_EQ(layer.ObjectList.size(), 4u);
        // One step: the copies and their grouping.
        EXPECT_EQ(window.Undo.StepCount(), steps + 1);
        // Checked first, because two ungrouped objects would also have equal numbers, both 0.
        EXPECT_NE(layer.ObjectList[0]->GroupNumber, 0);
        EXPECT_EQ(layer.ObjectList[0]->GroupNumber, layer.ObjectList[2]->GroupNumber);
        EXPECT_EQ(layer.ObjectList[3]->GroupNumber, 0);
        EXPECT_FALSE(layer.ObjectList[3]->Selected);  // the target, last
        for (int k = 0; k < 3; ++k) {
            // The list runs copy 3, copy 2, copy 1, target, so the copy numbered k + 1 stands at
            // index 2 - k.
            const TVecData& copy = *layer.ObjectList[std::size_t(2 - k)];  // copy 1 just before the target
            EXPECT_TRUE(copy.Selected);
            EXPECT_EQ(copy.PenColor, 7u);
            EXPECT_NEAR(copy.Bounds.right - copy.Bounds.left, c.sizes[std::size_t(k)].first, 1);
            EXPECT_NEAR(copy.Bounds.bottom - copy.Bounds.top, c.sizes[std::size_t(k)].second, 1);
            // About the centre: distance samples of the first copy lie the margin out.
            if (k == 0 && !c.proportional) {
                EXPECT_NEAR(copy.Bounds.left, 90, 1);
                EXPECT_NEAR(copy.Bounds.top, 90, 1);
            }
        }
    }
}

TEST_F(PathCommands, AnOutlineCopyOfACircleLiesTheMarginFromItEverywhere) {
    TVecData& target = Add(Circle(0, 200, 200, 50, 8));
    target.Selected = true;
    ASSERT_TRUE(engine.MakeOutlineByMarginFromCenter(2, 10, true));
    ASSERT_EQ(layer.ObjectList.size(), 3u);
    const TVecData& outer = *layer.ObjectList[0];
    const TVecData& first = *layer.ObjectList[1];
    // The centre is taken over whole pixels: samples lie the margin out within a pixel.
    for (std::size_t k = 0; k + 3 < first.Points.size(); k += 3)
        for (int i = 0; i < 25; ++i) {
            // Both curves are read with the same k, so the two copies must have the same number of
            // points. i stops at 24 because a segment's end is the next one's start.
            const tagDPOINT p = BezierPoint(&first.Points[k], i / 25.0), q = BezierPoint(&outer.Points[k], i / 25.0);
            EXPECT_NEAR(PointDistance(p, {200, 200}), 60, 1.0);
            EXPECT_NEAR(PointDistance(q, {200, 200}), 70, 1.0);
        }
}

TEST_F(PathCommands, AnInwardMarginTooLargeForTheBoxIsToldAndChangesNothing) {
    TVecData& target = Add(Box(0, 0, 0, 50, 200));
    target.Selected = true;
    // Three copies need 3 x 10 = 30 pixels inward, but half the shorter side is 25. The whole
    // request is refused, even though two copies would fit.
    EXPECT_FALSE(engine.MakeOutlineByMarginFromCenter(3, -10, false));  // 30 is not below 25
    EXPECT_EQ(layer.ObjectList.size(), 1u);
    EXPECT_EQ(messages.requests.size(), 1u);
    const int steps = window.Undo.StepCount();
    EXPECT_TRUE(engine.MakeOutlineByMarginFromCenter(1, -10, false));
    EXPECT_EQ(layer.ObjectList.size(), 2u);
    EXPECT_EQ(window.Undo.StepCount(), steps + 1);  // one copy alone forms no group
    EXPECT_EQ(layer.ObjectList[0]->GroupNumber, 0);
    // The copy stands before its target, so erasing the first entry leaves the target alone in the
    // list. It is then selected again, since making copies moves the selection to them.
    layer.ObjectList.erase(layer.ObjectList.begin());
    layer.ObjectList[0]->Selected = true;
    EXPECT_TRUE(engine.MakeOutlineByMarginFromCenter(2, -10, false));
    EXPECT_EQ(layer.ObjectList.size(), 3u);
    EXPECT_NEAR(layer.ObjectList[0]->Bounds.right - layer.ObjectList[0]->Bounds.left, 10, 1);
}

TEST_F(PathCommands, OutlineCopiesOfAShapeChangeOnlyItsBoundsAndTextsAndFlatPathsGetNone) {
    TVecData& text = Add(TextBox(0, u"x"));
    text.Selected = true;
    EXPECT_FALSE(engine.MakeOutlineByMarginFromCenter(1, 5, false));
    text.Selected = false;
    auto ellipse = std::make_unique<TVecData>(0);
    ellipse->Kind = 3;
    ellipse->Bounds = {10, 20, 50, 40};
    ellipse->Selected = true;
    Add(std::move(ellipse));
    ASSERT_TRUE(engine.MakeOutlineByMarginFromCenter(1, 5, false));
    // The copy goes in just before the ellipse and after the text, hence index 1. The margin of 5
    // moves each edge outward.
    EXPECT_EQ(layer.ObjectList[1]->Bounds, (TVecRect{5, 15, 55, 45}));
    EXPECT_TRUE(layer.ObjectList[1]->Points.empty());
}

TEST(PathCrossings, CrossingPointsOfLinesFollowTheReachAndClusterRules) {
    struct TCase {
        const char* name;
        std::vector<tagDPOINT> a, b;
        bool bClosed;
        std::vector<tagDPOINT> expected;
    };
    const TCase cases[] = {
        {"parallel 3 apart", {{10, 50}, {200, 50}}, {{10, 53}, {200, 53}}, false, {}},
        {"right angle", {{10, 50}, {200, 50}}, {{100, 10}, {100, 200}}, false, {{100, 50}}},
        {"at the open end of b", {{10, 50}, {200, 50}}, {{100, 50}, {100, 200}}, false, {}},
        {"on the x axis", {{-50, 0}, {50, 0}}, {{10, -50}, {10, 50}}, false, {}},
        // The nearer of the two samples wins: either crossing.
        {"4 apart merge", {{10, 50}, {200, 50}}, {{100, 10}, {100, 200}, {104, 200}, {104, 10}}, false, {{102, 50}}},
        {"6 apart stay", {{10, 50}, {200, 50}}, {{100, 10}, {100, 200}, {106, 200}, {106, 10}}, false, {{100, 50}, {106, 50}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto a = Polyline(0, c.a, false), b = Polyline(0, c.b, c.bClosed);
        TVecDraw::TPointVector found;
        TVecDraw::FindCrossingPoints(*a, *b, found);
        ASSERT_EQ(found.size(), c.expected.size());
        // The first character of the name picks out the merge case. Its expected x of 102 lies
        // midway between the crossings at 100 and 104, so a reach of 3 accepts either, where 1
        // would accept neither.
        const double reach = c.name[0] == '4' ? 3.0 : 1.0;
        for (std::size_t i = 0; i < found.size(); ++i) {
            EXPECT_NEAR(found[i].x, c.expected[i].x, reach);
            EXPECT_NEAR(found[i].y, c.expected[i].y, 1.0);
        }
    }
    // At the end of a closed b the crossing counts.
    auto a = Polyline(0, {{10, 50}, {200, 50}}, false);
    // It touches line a at the same point (100, 50) as the open-end case, which finds nothing.
    // Here the path closes through that point, so the crossing is kept.
    auto closed = Polyline(0, {{100, 50}, {100, 200}, {150, 200}}, true);
    TVecDraw::TPointVector found;
    TVecDraw::FindCrossingPoints(*a, *closed, found);
    EXPECT_EQ(found.size(), 1u);
}

TEST(PathRegions, AStraightSegmentGetsASliverAndABandHugsTheOutline) {
    auto line = Polyline(0, {{10, 0}, {10, 50}}, false);
    const platform::TRegion sliver = TVecDraw::GetRegion(*line, false);
    EXPECT_FALSE(sliver.IsEmpty());
    EXPECT_TRUE(sliver.Contains(9, 25));
    auto box = Box(0, 20, 20, 80, 60);
    const platform::TRegion band = TVecDraw::GetRegion(*box, true);
    platform::TRegion inner, all;
    // Mode 2 gives the inside without the outline, mode 3 both together, and mode 4 below is
    // refused. The refused call has to leave inner as it was, since the checks after it still read
    // it.
    ASSERT_TRUE(TVecDraw::GetRegion(*box, inner, 2));
    ASSERT_TRUE(TVecDraw::GetRegion(*box, all, 3));
    EXPECT_FALSE(TVecDraw::GetRegion(*box, inner, 4));
    for (QPoint p : {QPoint(20, 40), QPoint(80, 40), QPoint(50, 20), QPoint(50, 60)}) {
        EXPECT_TRUE(band.Contains(p.x(), p.y()));
        EXPECT_FALSE(inner.Contains(p.x(), p.y()));
        EXPECT_TRUE(all.Contains(p.x(), p.y()));
    }
    EXPECT_TRUE(inner.Contains(50, 40));
    EXPECT_FALSE(band.Contains(50, 40) || band.Contains(18, 40) || band.Contains(82, 40));
    // A closed object whose stored last point strays still closes on its first.
    box->Points.back() = {25, 25};
    EXPECT_EQ(TVecDraw::GetRegion(*box, false), TVecDraw::GetRegion(*Box(0, 20, 20, 80, 60), false));
}

TEST(PathRegions, TheCurveOfOneObjectMeetsTheOutlineOfAnotherWhereItCrossesIt) {
    auto a = Box(0, 20, 20, 120, 100);
    auto line = Polyline(0, {{0, 60}, {200, 60}}, false);
    TVecDraw::TPointVector points;
    TVecDraw::FindBezierIntersection(*a, *line, points);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_NEAR(points[0].x, 20, 2);
    EXPECT_NEAR(points[1].x, 120, 2);
    for (std::size_t i = 0; i < points.size(); ++i)
        for (std::size_t j = i + 1; j < points.size(); ++j) EXPECT_GE(PointDistance(points[i], points[j]), 2.0);
    // Apart: the list stays as it was.
    auto far = Polyline(0, {{300, 60}, {400, 60}}, false);
    // Starts with one point so that an untouched list can be told from a cleared one.
    TVecDraw::TPointVector untouched{{1, 1}};
    TVecDraw::FindBezierIntersection(*a, *far, untouched);
    EXPECT_EQ(untouched.size(), 1u);
}

TEST(PathPieces, JoiningOrientsBothPiecesAndBridgesAGapWithAStraightSegment) {
    auto target = Polyline(0, {{0, 10}, {10, 10}}, false);
    TVecData& t = *target;
    // The last two arguments are the junction. The piece starts 1.5 away from it, so that start is
    // moved and no connector is needed: 1 + 1 segments.
    ASSERT_TRUE(TVecDraw::JoinPieces(t, *Polyline(0, {{11.5, 10}, {40, 30}}, false), 10, 10));
    EXPECT_EQ(t.Count, 2);  // continuous: the added first point moved onto the junction
    EXPECT_EQ(t.Points[3], (tagDPOINT{10, 10}));
    EXPECT_EQ(t.Points.back(), (tagDPOINT{40, 30}));

    auto second = Polyline(0, {{0, 10}, {10, 10}}, false);
    // Here the piece ends near the junction, so it is turned round first. Its point (11.5, 10)
    // stays and the gap takes a segment of its own: 1 + 1 + 1 = 3, with Points[6] the connector's
    // end.
    ASSERT_TRUE(TVecDraw::JoinPieces(*second, *Polyline(0, {{40, 30}, {11.5, 10}}, false), 10, 10));
    EXPECT_EQ(second->Count, 3);  // reversed, its end kept, a connector between
    EXPECT_EQ(second->Points[6], (tagDPOINT{11.5, 10}));
    EXPECT_EQ(second->Points.back(), (tagDPOINT{40, 30}));

    // A target starting at the junction comes out reversed; a chain whose
    // ends meet closes on its first point.
    auto chain = Polyline(0, {{10, 10}, {50, 10}, {50, 50}}, false);
    // The reversed chain starts at (50, 50) and the added piece ends at (10.5, 50.5). These ends
    // are far apart, so the result stays open.
    ASSERT_TRUE(TVecDraw::JoinPieces(*chain, *Polyline(0, {{10, 10}, {10.5, 50.5}}, false), 10, 10));
    EXPECT_EQ(chain->Points[0], (tagDPOINT{50, 50}));
    EXPECT_FALSE(chain->Closed);
    auto ring = Polyline(0, {{10, 10}, {50, 10}, {50, 50}}, false);
    // The ends (10, 10) and (10.5, 10.5) lie about 0.7 apart, which counts as meeting; the last
    // point is then set exactly onto the first.
    ASSERT_TRUE(TVecDraw::JoinPieces(*ring, *Polyline(0, {{50, 50}, {10.5, 10.5}}, false), 50, 50));
    EXPECT_TRUE(ring->Closed);
    EXPECT_EQ(ring->Points.back(), ring->Points.front());

    // Closed or empty pieces are refused and left as they were.
    auto closed = Box(0, 0, 0, 10, 10);
    const auto before = closed->Points;
    EXPECT_FALSE(TVecDraw::JoinPieces(*closed, *Polyline(0, {{0, 0}, {5, 5}}, false), 0, 0));
    EXPECT_EQ(closed->Points, before);
}

TEST(PathPieces, FreeingAListLeavesItEmpty) {
    // The count of 0 is included because freeing must also work on a list with nothing in it.
    for (int count : {0, 1, 3}) {
        TVecDataList list;
        for (int i = 0; i < count; ++i) list.push_back(Polyline(0, {{0, 0}, {double(i), 5}}, false));
        TVecDraw::FreeObjectList(list);
        EXPECT_TRUE(list.empty()) << count;
    }
}
