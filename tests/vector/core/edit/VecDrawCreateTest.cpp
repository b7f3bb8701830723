// Drawing new objects: a line and a curve grow one object segment by
// segment while the pen stays, another pen or separate lines start a new
// one, the close flag closes the path, and the shapes are closed four-segment
// paths; one undo takes back a whole drawn object.
#include "vector/core/edit/FakeLayerHost.h"

#include <gtest/gtest.h>

namespace {

struct TDrawFixture {
    TFakeLayerHost window{3};
    TNVector layer{window};
    TVecDraw engine;
    TDrawFixture() {
        engine.SetNVector(&layer);
        engine.Pen.PenColor = 0x123456;
        engine.Pen.PenWidth = 4;
    }
    TVecData& Last() { return *layer.ObjectList.back(); }
};

std::vector<tagDPOINT> Pts(std::initializer_list<tagDPOINT> p) { return p; }

TEST(VecDrawCreate, ALineGrowsWhileThePenStaysAndOneUndoTakesItAllBack) {
    TDrawFixture f;
    f.engine.AddLinePoint({10, 10}, {50, 10});
    f.engine.AddLinePoint({50, 10}, {50, 40});
    ASSERT_EQ(f.layer.ObjectList.size(), 1u);
    TVecData& o = f.Last();
    EXPECT_EQ(o.Kind, 1);
    EXPECT_EQ(o.Count, 2);
    EXPECT_EQ(o.Points, Pts({{10, 10}, {10, 10}, {50, 10}, {50, 10}, {50, 10}, {50, 40}, {50, 40}}));
    EXPECT_EQ(o.PointFlags.size(), 1u);
    EXPECT_EQ(o.Bounds, (TVecRect{10, 10, 50, 40}));
    EXPECT_EQ(o.PenColor, 0x123456u);
    EXPECT_EQ(o.PenWidth, 4.0);
    EXPECT_TRUE(o.BelongsTo(3));
    EXPECT_FALSE(o.Fill);

    // Another width cannot continue the object; separate lines never do.
    f.engine.Pen.PenWidth = 5;
    f.engine.AddLinePoint({0, 0}, {1, 1});
    EXPECT_EQ(f.layer.ObjectList.size(), 2u);
    f.engine.Pen.LineType = 2;
    f.engine.AddLinePoint({0, 0}, {1, 1});
    EXPECT_EQ(f.layer.ObjectList.size(), 3u);

    f.engine.UndoRead();
    f.engine.UndoRead();
    EXPECT_EQ(f.layer.ObjectList.size(), 1u);
    f.engine.UndoRead();
    EXPECT_TRUE(f.layer.ObjectList.empty());
    f.engine.RedoRead();
    ASSERT_EQ(f.layer.ObjectList.size(), 1u);
    EXPECT_EQ(f.Last().Count, 2);  // the whole object, both segments
}

TEST(VecDrawCreate, CurveHandlesMirrorThePressAndTangentModeContinuesTheDirection) {
    TDrawFixture f;
    f.engine.AddCurvePoint({0, 0}, {100, 0}, {80, 30});
    TVecData& o = f.Last();
    EXPECT_EQ(o.Points, Pts({{0, 0}, {0, 0}, {120, -30}, {100, 0}}));
    // Continuous: the next segment leaves from its anchor; tangent: along
    // the last in-handle mirrored through the anchor.
    f.engine.AddCurvePoint({100, 0}, {200, 0}, {150, 0});
    EXPECT_EQ(o.Points[4], (tagDPOINT{100, 0}));
    f.engine.Pen.LineType = 3;
    f.engine.AddCurvePoint({200, 0}, {300, 0}, {250, 0});
    EXPECT_EQ(o.Points[5], (tagDPOINT{250, 0}));
    EXPECT_EQ(o.Points[7], (tagDPOINT{150, 0}));  // 2 * (200, 0) - (250, 0)
    EXPECT_EQ(o.Count, 3);
}

TEST(VecDrawCreate, TheCloseFlagClosesThePathAndTheNextSegmentStartsAnew) {
    TDrawFixture f;
    f.engine.Pen.FillChecked = true;
    f.engine.AddLinePoint({0, 0}, {10, 0});
    f.layer.Drawing = true;
    f.engine.AddLinePoint({10, 0}, {10, 10});
    EXPECT_TRUE(f.Last().Closed);
    EXPECT_TRUE(f.Last().Fill);  // a continued segment takes the fill box
    EXPECT_TRUE(f.layer.Begin2);
    EXPECT_FALSE(f.layer.Drawing);
    f.engine.AddLinePoint({10, 10}, {20, 20});
    EXPECT_EQ(f.layer.ObjectList.size(), 2u);
}

struct TShapeCase {
    std::int8_t shape;
    QPoint a, b;
    std::vector<tagDPOINT> points;
};

TEST(VecDrawCreate, ShapesAreClosedFourSegmentPathsInTheirBox) {
    const TShapeCase cases[] = {
        {2, {10, 20}, {110, 70},
         {{10, 20}, {10, 20}, {110, 20}, {110, 20}, {110, 20}, {110, 70}, {110, 70}, {110, 70}, {10, 70}, {10, 70},
          {10, 70}, {10, 20}, {10, 20}}},
        {3, {0, 0}, {200, 100},
         {{100, 0}, {155.228474983, 0}, {200, 22.3857625085}, {200, 50}, {200, 77.6142374915}, {155.228474983, 100},
          {100, 100}, {44.771525017, 100}, {0, 77.6142374915}, {0, 50}, {0, 22.3857625085}, {44.771525017, 0},
          {100, 0}}},
    };
    for (const TShapeCase& c : cases) {
        SCOPED_TRACE(int(c.shape));
        TDrawFixture f;
        f.engine.MakeShapeObject(c.shape, c.a, c.b);
        ASSERT_EQ(f.layer.ObjectList.size(), 1u);
        const TVecData& o = f.Last();
        EXPECT_EQ(o.Count, 4);
        EXPECT_TRUE(o.Closed);
        EXPECT_EQ(o.Bounds, (TVecRect{c.a.x(), c.a.y(), c.b.x(), c.b.y()}));
        EXPECT_EQ(o.FillColor, 0x123456u);  // set even when not filled
        ASSERT_EQ(o.Points.size(), c.points.size());
        for (std::size_t i = 0; i < o.Points.size(); ++i) {
            EXPECT_NEAR(o.Points[i].x, c.points[i].x, 1e-6) << i;
            EXPECT_NEAR(o.Points[i].y, c.points[i].y, 1e-6) << i;
        }
        f.engine.UndoRead();
        EXPECT_TRUE(f.layer.ObjectList.empty());
    }
    // An odd box: the closing anchor lies on the exact half.
    TDrawFixture f;
    f.engine.MakeShapeObject(3, {0, 0}, {101, 51});
    EXPECT_EQ(f.Last().Points[0], (tagDPOINT{50, 0}));
    EXPECT_EQ(f.Last().Points[12], (tagDPOINT{50.5, 0}));
    EXPECT_EQ(f.Last().Points[9], (tagDPOINT{0, 25.5}));
}

} // namespace

namespace {

TEST(VecGradientSet, SelectedObjectsOfTheWindowTakeTheGradientEachAsAStep) {
    TDrawFixture f;
    for (int i = 0; i < 3; ++i) f.engine.MakeShapeObject(2, {0, 0}, {10, 10});
    f.layer.ObjectList.push_back(SegmentPath(8, 0, 0));  // another window's
    for (auto& o : f.layer.ObjectList) o->Selected = true;
    f.layer.ObjectList[1]->Selected = false;
    f.layer.ObjectList[0]->Fill = true;
    const platform::COLORREF colours[] = {0x0000FF, 0xFF0000};
    f.engine.SetGradientData(3, 2, colours, 6);
    const TVecData& o = *f.layer.ObjectList[0];
    EXPECT_TRUE(o.Gradient);
    EXPECT_FALSE(o.Fill);
    EXPECT_EQ(o.GradientKind, 3);
    EXPECT_EQ(o.GradientAngle, 6);
    EXPECT_EQ(o.GradientColors, (std::vector<platform::COLORREF>{0x0000FF, 0xFF0000}));
    EXPECT_FALSE(f.layer.ObjectList[1]->Gradient);
    EXPECT_FALSE(f.layer.ObjectList[3]->Gradient);
    // Two steps: each object undone by itself.
    f.engine.UndoRead();
    EXPECT_FALSE(f.layer.ObjectList[2]->Gradient);
    EXPECT_TRUE(f.layer.ObjectList[0]->Gradient);
    f.engine.UndoRead();
    EXPECT_FALSE(f.layer.ObjectList[0]->Gradient);
    EXPECT_TRUE(f.layer.ObjectList[0]->Fill);
}

} // namespace

namespace {

// The lasso's region over two lines and a text: only anchors count.
struct TLassoFixture : TDrawFixture {
    TLassoFixture() {
        engine.AddLinePoint({10, 10}, {90, 10});  // anchors at 10 and 90
        engine.Pen.LineType = 2;
        engine.AddLinePoint({10, 50}, {90, 50});
        layer.ObjectList.push_back(std::make_unique<TVecData>(3));
        layer.ObjectList.back()->Kind = 5;
    }
    // A box over x 0..40 and y 0..60: the first anchor of both lines, the
    // middles of their segments (control points) outside.
    platform::TRegion Box() const { return platform::TRegion::FromRect(0, 0, 40, 60); }
};

TEST(VecRegionSelect, AnAnchorInsideCatchesTheObjectByTheMode) {
    TLassoFixture f;
    f.layer.ObjectList[2]->Selected = true;
    f.engine.Selection.RegionToObjectSelect(f.Box(), 0, false);
    EXPECT_TRUE(f.layer.ObjectList[0]->Selected && f.layer.ObjectList[1]->Selected);
    EXPECT_FALSE(f.layer.ObjectList[2]->Selected);  // replaced; a text is never caught
    EXPECT_TRUE(f.layer.HasSelection);

    f.engine.Selection.RegionToObjectSelect(platform::TRegion::FromRect(0, 40, 40, 60), 2, false);
    EXPECT_TRUE(f.layer.ObjectList[0]->Selected);
    EXPECT_FALSE(f.layer.ObjectList[1]->Selected);
    f.engine.Selection.RegionToObjectSelect(platform::TRegion::FromRect(80, 40, 100, 60), 1, true);
    EXPECT_TRUE(f.layer.ObjectList[1]->Selected);
    EXPECT_EQ(f.layer.ObjectList[1]->PointFlags[0], 1u << 3);  // the end anchor marked

    // An outline around control points only catches nothing; an empty one
    // clears the selection in mode 0 only.
    f.engine.Selection.RegionToObjectSelect(platform::TRegion::FromRect(30, 0, 70, 60), 0, false);
    EXPECT_FALSE(f.layer.ObjectList[0]->Selected || f.layer.ObjectList[1]->Selected);
    f.layer.ObjectList[0]->Selected = true;
    f.engine.Selection.RegionToObjectSelect(platform::TRegion(), 1, false);
    EXPECT_TRUE(f.layer.ObjectList[0]->Selected);
    f.layer.ObjectList[0]->Locked = true;
    f.engine.Selection.RegionToObjectSelect(f.Box(), 0, false);
    EXPECT_FALSE(f.layer.ObjectList[0]->Selected) << "a locked object is passed over";
}

} // namespace
