// Continuing an open path: Shift on the first press over one of its end
// anchors finds it, and the segments that follow are appended to it (from
// its first anchor the path is turned round first), the first one an undo step.
#include "VecEditFixture.h"

#include "vector/core/objects/NVector.h"
#include "vector/core/edit/VecDraw.h"

namespace {

TEST_F(VecEdit, APressNearAnOpenPathsEndFindsIt) {
    Line(100, 100);  // (100, 100) to (200, 100), width 1: a reach of one pixel
    auto& closed = Add(Polyline(kWindow, {{0, 0}, {50, 0}, {50, 50}, {0, 0}}));
    closed.Closed = true;
    Line(300, 300, kOther);
    struct TCase {
        int x, y;
        bool hit, fromStart;
        std::int32_t object;
    };
    const TCase cases[] = {
        {100, 100, true, true, 0}, {101, 101, true, true, 0}, {99, 100, false, false, -1},
        {200, 100, true, false, 0}, {150, 100, false, false, -1},
        {0, 0, false, false, -1},      // a closed path has no ends
        {300, 300, false, false, -1},  // another window's path
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        engine.CurrentObject = -1;
        engine.ExtendFromStart = false;
        EXPECT_EQ(engine.HitPathEndPoint(c.x, c.y), c.hit);
        EXPECT_EQ(engine.ExtendFromStart, c.fromStart);
        EXPECT_EQ(engine.CurrentObject, c.object);
        EXPECT_EQ(engine.DragMode, c.hit ? 10 : 0);
    }
}

TEST_F(VecEdit, ExtendingAppendsToTheFoundPathAsOneStep) {
    TVecData& path = Line(100, 100);
    Line(0, 300);  // drawn later with the same pen
    engine.Pen.PenWidth = 1.0;
    engine.Pen.PenColor = path.PenColor;
    engine.Pen.RoundPen = path.Round;
    for (bool fromStart : {false, true}) {
        SCOPED_TRACE(fromStart);
        ASSERT_TRUE(engine.HitPathEndPoint(fromStart ? 100 : 200, 100));
        layer.Begin2 = true;  // the first press of a new line
        const auto count = path.Count;
        const tagDPOINT start = fromStart ? path.Points.front() : path.Points.back();
        ExpectOneStep([&] { engine.ExtendObject(false, {}, QPoint(150, 150), DPointToPoint(start)); });
        EXPECT_EQ(path.Count, count + 1);
        EXPECT_EQ(path.Points.back(), (tagDPOINT{150, 150}));
        EXPECT_EQ(path.Points[path.Points.size() - 4], start) << "the hit end runs on into the new segment";
        // The next segment joins the step.
        const auto steps = window.Undo.StepCount();
        engine.ExtendObject(false, {}, QPoint(170, 180), QPoint(150, 150));
        EXPECT_EQ(window.Undo.StepCount(), steps);
        EXPECT_EQ(path.Count, count + 2);
    }
    EXPECT_EQ(List().size(), 2u);
}

} // namespace

namespace {

TEST_F(VecEdit, TheBackButtonTakesTheLastSegmentOfThePathBeingDrawn) {
    TVecData& path = Add(Polyline(kWindow, {{0, 0}, {50, 0}, {50, 40}}));
    layer.Begin2 = false;
    struct TCase {
        std::int32_t drawIndex;
        bool newObject;
        std::int32_t countAfter, indexAfter;
    };
    const TCase cases[] = {
        {2, false, 2, 1},  // a curve's placed end anchor: only it goes
        {1, true, 2, 1},   // only a new object's start is placed: nothing goes
        {1, false, 1, 1},
        {1, false, 0, 1},
        {1, false, 0, 1},  // nothing left to take back
    };
    const auto steps = window.Undo.StepCount();
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.drawIndex << " " << c.newObject << " " << path.Count);
        layer.DrawIndex = c.drawIndex;
        layer.Begin2 = c.newObject;
        std::int32_t x = -1, y = -1;
        engine.PointBack(x, y);
        EXPECT_EQ(path.Count, c.countAfter);
        EXPECT_EQ(layer.DrawIndex, c.indexAfter);
        EXPECT_EQ(path.Points.size(), std::size_t(3 * path.Count + 1));
        if (c.drawIndex == 1 && !c.newObject && c.countAfter == 1) {
            EXPECT_EQ(QPoint(x, y), QPoint(50, 0)) << "the new last anchor";
        }
    }
    EXPECT_EQ(window.Undo.StepCount(), steps) << "no undo step";
}

} // namespace
