// The Convert tool: a press on an anchor makes a corner, a drag pulls
// mirrored handles or moves a chosen handle alone; one undo step a gesture.
#include "VecEditFixture.h"

#include "vector/core/objects/NVector.h"
#include "vector/core/edit/VecDraw.h"

namespace {

// A curve of two segments through (0, 0), (100, 0) and (200, 0) whose
// handles stand 20 pixels off their anchors; closed: a third segment back.
std::unique_ptr<TVecData> Curve(std::int32_t window, bool closed) {
    auto o = std::make_unique<TVecData>(window);
    o->Kind = 1;
    o->Closed = closed;
    o->Points = {{0, 0}, {20, 20}, {80, 20}, {100, 0}, {120, -20}, {180, -20}, {200, 0}};
    if (closed) o->Points.insert(o->Points.end(), {{200, 40}, {-20, -20}, {0, 0}});
    o->Count = std::int32_t(o->Points.size() - 1) / 3;
    o->PointFlags.assign(std::size_t(TVecData::FlagBytes(std::int64_t(o->Points.size()))), 0);
    o->PenWidth = 1.0;
    o->CalcBoundRect();
    o->Selected = true;
    return o;
}

std::vector<std::size_t> ChosenPoints(const TVecData& o) {
    std::vector<std::size_t> chosen;
    for (std::size_t j = 0; j < o.Points.size(); ++j)
        if ((o.PointFlags[j / 8] >> (j % 8)) & 1) chosen.push_back(j);
    return chosen;
}

class VecConvert : public VecEdit {
protected:
    void Press(int x, int y) {
        engine.PointEdit.SetPointCursor(x, y);
        ASSERT_EQ(engine.DragMode, 10);
        int lx = x, ly = y;
        engine.OnMouseConvertDown(lx, ly, x, y);
    }
    void MoveTo(int x, int y) {
        int lx = 0, ly = 0;
        engine.OnMouseConvert(lx, ly, x, y);
        EXPECT_EQ(lx, x);
    }
};

TEST_F(VecConvert, APressNearAnAnchorPutsBothHandlesOnItAndChoosesItAlone) {
    TVecData& o = Add(Curve(kWindow, false));
    o.PointFlags[0] = 1;  // the first anchor was chosen
    ExpectOneStep([&] { Press(102, 2); });
    EXPECT_EQ(o.Points[2], (tagDPOINT{100, 0}));
    EXPECT_EQ(o.Points[4], (tagDPOINT{100, 0}));
    EXPECT_EQ(o.Points[1], (tagDPOINT{20, 20})) << "the other nodes keep their handles";
    EXPECT_EQ(ChosenPoints(o), (std::vector<std::size_t>{3}));
    EXPECT_FALSE(layer.UndoPending) << "the press took the gesture's step";
    EXPECT_TRUE(o.Modified);
}

TEST_F(VecConvert, TheEndsRetractTheHandlesTheyHave) {
    struct TCase {
        bool closed;
        int x, y;
        std::vector<std::size_t> retracted, kept;
    };
    const TCase cases[] = {
        {true, 0, 0, {1, 8}, {2, 4, 5, 7}},   // a closed path's first anchor: its out- and in-handle
        {false, 200, 0, {5}, {1, 2, 4}},      // an open path's last anchor: its in-handle only
        {false, 0, 0, {1}, {2, 4, 5}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.closed << " " << c.x);
        List().clear();
        TVecData& o = Add(Curve(kWindow, c.closed));
        const std::vector<tagDPOINT> before = o.Points;
        Press(c.x, c.y);
        for (std::size_t j : c.retracted) EXPECT_EQ(o.Points[j], (tagDPOINT{double(c.x), double(c.y)})) << j;
        for (std::size_t j : c.kept) EXPECT_EQ(o.Points[j], before[j]) << j;
    }
}

TEST_F(VecConvert, ADragPullsMirroredHandlesAndBackNearTheAnchorMakesACorner) {
    TVecData& o = Add(Curve(kWindow, false));
    window.View.ZoomIn = 4;  // the 5 pixels of the corner do not follow the zoom
    ExpectOneStep([&] {
        Press(100, 0);
        MoveTo(130, 10);
    });
    EXPECT_EQ(o.Points[4], (tagDPOINT{130, 10}));
    EXPECT_EQ(o.Points[2], (tagDPOINT{70, -10}));
    EXPECT_EQ(o.Bounds.left, 0);
    MoveTo(104, -5);
    EXPECT_EQ(o.Points[2], (tagDPOINT{100, 0}));
    EXPECT_EQ(o.Points[4], (tagDPOINT{100, 0}));
    MoveTo(106, 0);
    EXPECT_EQ(o.Points[4], (tagDPOINT{106, 0}));
    EXPECT_FALSE(tools.Repaints.empty());
}

TEST_F(VecConvert, AClosedPathsFirstAnchorPullsItsLastHandleAsTheMirror) {
    TVecData& o = Add(Curve(kWindow, true));
    Press(0, 0);
    for (const auto& [x, y] : {std::pair{30, 10}, std::pair{-10, 40}}) {
        MoveTo(x, y);
        EXPECT_EQ(o.Points[1], (tagDPOINT{double(x), double(y)}));
        EXPECT_EQ(o.Points[8], (tagDPOINT{double(-x), double(-y)}));
    }
}

TEST_F(VecConvert, AChosenHandleMovesAloneAndOnlyTheFirstSelectedObjectChanges) {
    TVecData& first = Add(Curve(kWindow, false));
    TVecData& second = Add(Curve(kWindow, false));
    first.PointFlags[0] = 1 << 4;  // the out-handle of the middle anchor
    second.PointFlags[0] = 1 << 4;
    // A press on the handle, far from any anchor, converts nothing: the first move takes the step.
    Press(120, -20);
    EXPECT_TRUE(layer.UndoPending);
    EXPECT_EQ(ChosenPoints(first), (std::vector<std::size_t>{4}));
    ExpectOneStep([&] { MoveTo(131, -27); });
    EXPECT_EQ(first.Points[4], (tagDPOINT{131, -27}));
    EXPECT_EQ(first.Points[2], (tagDPOINT{80, 20})) << "the opposite handle stays";
    EXPECT_EQ(second.Points[4], (tagDPOINT{120, -20}));
}

} // namespace
