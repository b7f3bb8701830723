// Free-hand drawing: a stroke becomes fitted Bezier segments of a new path
// (one undo step) or of the open path it continues, ends on the path's start
// close it only with Alt, and the user dash counts whole pen widths.
#include "vector/core/edit/FakeLayerHost.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct TFreeHandFixture {
    TFakeLayerHost window{3};
    TNVector layer{window};
    TVecDraw engine;
    TFreeHandFixture() {
        engine.SetNVector(&layer);
        engine.Pen.PenColor = 0x123456;
        engine.Pen.PenWidth = 3;
    }
    void Stroke(const std::vector<tagDPOINT>& points) {
        for (const tagDPOINT& p : points) engine.Fitter.AddPoint(p);
        engine.FinishFreeDrawing();
    }
};

// A quarter circle of radius 100 about (150, 150), from (50, 150) up to (150, 50).
std::vector<tagDPOINT> Arc(int n) {
    std::vector<tagDPOINT> p;
    for (int i = 0; i < n; ++i) {
        const double a = M_PI * (1.0 + 0.5 * i / (n - 1));
        p.push_back({std::round(150 + 100 * std::cos(a)), std::round(150 + 100 * std::sin(a))});
    }
    return p;
}

// Samples of every segment stay within a few pixels of the circle drawn.
void ExpectNearArc(const TVecData& o) {
    for (std::size_t s = 0; s + 3 < o.Points.size(); s += 3)
        for (double t = 0; t <= 1.0; t += 0.125) {
            const double u = 1 - t;
            const auto& P = o.Points;
            const double x = u * u * u * P[s].x + 3 * u * u * t * P[s + 1].x + 3 * u * t * t * P[s + 2].x +
                             t * t * t * P[s + 3].x;
            const double y = u * u * u * P[s].y + 3 * u * u * t * P[s + 1].y + 3 * u * t * t * P[s + 2].y +
                             t * t * t * P[s + 3].y;
            EXPECT_NEAR(std::hypot(x - 150, y - 150), 100.0, 3.0) << "segment " << s / 3 << " t " << t;
        }
}

TEST(VecFreeHand, AStrokeBecomesAFittedPathAndOneUndoTakesItBack) {
    TFreeHandFixture f;
    f.Stroke(Arc(60));
    ASSERT_EQ(f.layer.ObjectList.size(), 1u);
    const TVecData& o = *f.layer.ObjectList[0];
    EXPECT_EQ(o.Kind, 1);
    EXPECT_GE(o.Count, 1);
    EXPECT_EQ(o.Points.size(), std::size_t(3 * o.Count + 1));
    EXPECT_EQ(o.PointFlags.size(), std::size_t((o.Points.size() + 7) / 8));
    EXPECT_EQ(o.PenColor, 0x123456u);
    EXPECT_EQ(o.PenWidth, 3.0);
    EXPECT_FALSE(o.Closed);
    EXPECT_TRUE(o.BelongsTo(3));
    ExpectNearArc(o);
    EXPECT_LE(o.Bounds.left, 50);
    EXPECT_LE(o.Bounds.top, 50);
    EXPECT_TRUE(f.engine.Fitter.Points().empty());
    EXPECT_TRUE(f.layer.Begin2);

    f.engine.UndoRead();
    EXPECT_TRUE(f.layer.ObjectList.empty());
    f.engine.RedoRead();
    ASSERT_EQ(f.layer.ObjectList.size(), 1u);
    ExpectNearArc(*f.layer.ObjectList[0]);
}

TEST(VecFreeHand, AClickWithoutMovementMakesNothing) {
    TFreeHandFixture f;
    f.Stroke({{10, 10}, {10, 10}});
    EXPECT_TRUE(f.layer.ObjectList.empty());
    EXPECT_TRUE(f.engine.Fitter.Points().empty());
}

TEST(VecFreeHand, ContinuingAtTheFirstAnchorReversesThePathOnWholePixels) {
    TFreeHandFixture f;
    auto o = std::make_unique<TVecData>(3);
    o->Kind = 1;
    o->Count = 1;
    o->Points = {{50.7, 150.2}, {60.5, 150}, {90, 150.9}, {100.4, 150.6}};
    o->PointFlags.assign(1, 0);
    f.layer.ObjectList.push_back(std::move(o));
    // The press lies on the first anchor: the stroke continues the path there.
    f.engine.BeginFreeDrawing(50, 150);
    EXPECT_TRUE(f.layer.ExtendMode);
    EXPECT_EQ(f.engine.DrawingIndex, 0);
    EXPECT_TRUE(f.engine.ExtendFromStart);
    std::vector<tagDPOINT> stroke;
    for (int i = 0; i <= 20; ++i) stroke.push_back({50.0 - 2 * i, 150.0});
    f.Stroke(stroke);

    ASSERT_EQ(f.layer.ObjectList.size(), 1u);
    const TVecData& p = *f.layer.ObjectList[0];
    ASSERT_GE(p.Count, 2);
    EXPECT_EQ(p.Points.size(), std::size_t(3 * p.Count + 1));
    EXPECT_EQ(p.Points[0], tagDPOINT(100, 150));
    EXPECT_EQ(p.Points[1], tagDPOINT(90, 150));
    EXPECT_EQ(p.Points[2], tagDPOINT(60, 150));
    EXPECT_EQ(p.Points[3], tagDPOINT(50, 150));
    EXPECT_NEAR(p.Points.back().x, 10, 2.5);
    EXPECT_FALSE(f.engine.ExtendFromStart);

    // The continuation is one change step: undo gives the old path back.
    f.engine.UndoRead();
    ASSERT_EQ(f.layer.ObjectList.size(), 1u);
    EXPECT_EQ(f.layer.ObjectList[0]->Count, 1);
    EXPECT_EQ(f.layer.ObjectList[0]->Points[0], tagDPOINT(50.7, 150.2));

    // A press on the last anchor continues the path in its own order; one
    // far from both ends, or on a closed path, starts a new object.
    f.engine.BeginFreeDrawing(101, 151);
    EXPECT_TRUE(f.layer.ExtendMode);
    EXPECT_FALSE(f.engine.ExtendFromStart);
    f.engine.BeginFreeDrawing(75, 150);
    EXPECT_FALSE(f.layer.ExtendMode);
    f.layer.ObjectList[0]->Closed = true;
    f.engine.BeginFreeDrawing(101, 151);
    EXPECT_FALSE(f.layer.ExtendMode);
}

TEST(VecFreeHand, TheStartIsAHalfOpenBoxOfThreePixels) {
    struct TCase {
        int x, y;
        bool on;
    };
    // The start (100.5, 100.5): the box runs from 97 to 103, 103 outside.
    const TCase cases[] = {{97, 97, true},   {102, 102, true}, {103, 100, false},
                           {100, 103, false}, {96, 100, false}, {100, 96, false}};
    TFreeHandFixture f;
    f.engine.Fitter.AddPoint({100.5, 100.5});
    f.engine.Fitter.AddPoint({130, 100});
    for (const TCase& c : cases) EXPECT_EQ(f.engine.IsOnPathStart(c.x, c.y), c.on) << c.x << "," << c.y;

    // A continued path's start is its first anchor, or its last when the
    // stroke continues it from the start.
    auto o = std::make_unique<TVecData>(3);
    o->Kind = 1;
    o->Count = 1;
    o->Points = {{10, 10}, {20, 10}, {30, 10}, {40, 10}};
    f.layer.ObjectList.push_back(std::move(o));
    f.layer.ExtendMode = true;
    f.engine.DrawingIndex = 0;
    EXPECT_TRUE(f.engine.IsOnPathStart(11, 11));
    EXPECT_FALSE(f.engine.IsOnPathStart(40, 10));
    f.engine.ExtendFromStart = true;
    EXPECT_TRUE(f.engine.IsOnPathStart(40, 10));
}

TEST(VecFreeHand, EndingOnTheStartClosesThePathOnlyWithAlt) {
    for (const bool alt : {true, false}) {
        TFreeHandFixture f;
        f.engine.AltDown = alt;
        std::vector<tagDPOINT> loop;
        for (int i = 0; i <= 40; ++i) {
            const double a = 2 * M_PI * i / 40;
            loop.push_back({std::round(140 - 40 * std::cos(a)), std::round(100 + 40 * std::sin(a))});
        }
        f.Stroke(loop);
        ASSERT_EQ(f.layer.ObjectList.size(), 1u);
        EXPECT_EQ(f.layer.ObjectList[0]->Closed, alt);
        EXPECT_TRUE(f.layer.Begin2);  // the next press starts a new object
    }
}

TEST(VecFreeHand, UserDashCountsWholePenWidthsAndAWidthBelowOneIsRefused) {
    TFreeHandFixture f;
    f.engine.Pen.PenStyle = 5;
    f.engine.Pen.UserDashCount = 2;
    f.engine.Pen.UserDash = {8, 4, 0, 0, 0, 0};
    f.engine.Pen.PenWidth = 2.7;
    f.Stroke(Arc(30));
    const TVecData& o = *f.layer.ObjectList[0];
    EXPECT_EQ(o.UserDash[0], 2.0);
    EXPECT_EQ(o.UserDash[1], 4.0);
    EXPECT_EQ(o.UserDash[2], 2.0);

    f.engine.Pen.PenWidth = 0.5;
    f.Stroke(Arc(30));
    const TVecData& thin = *f.layer.ObjectList[1];
    for (double d : thin.UserDash) EXPECT_TRUE(std::isfinite(d));
    EXPECT_EQ(thin.UserDash[1], 0.0);
}

TEST(VecFreeHand, AStrokeStartingAndEndingOnTheMirrorAxisIsMarked) {
    TFreeHandFixture f;
    f.layer.LayerShown = true;
    f.layer.MirrorKind = 1;
    f.layer.MirrorX = 50;
    f.engine.MirrorSnap = true;
    f.engine.AxisSnapped = true;
    std::vector<tagDPOINT> stroke;
    for (int i = 0; i <= 20; ++i) stroke.push_back({50.0 + 30 * std::sin(M_PI * i / 20), 100.0 + 4 * i});
    f.Stroke(stroke);
    const TVecData& o = *f.layer.ObjectList[0];
    EXPECT_TRUE(o.StartOnAxis);
    EXPECT_EQ(o.EndOnAxis, std::int32_t(o.Points.back().x + 0.5) == 50);
    EXPECT_FALSE(f.engine.AxisSnapped);
}

} // namespace
