// The spray: the path the spray tool's clicks and moves collect, the spacing
// of the copies, the positions of the three-point curve and the copies laid
// along each shape, checked against hand-computed spacings and turns.
#include "vector/core/edit/VecEditFixture.h"

#include <cmath>

namespace {

class TFakeSprayHost : public TVecSprayHost {
public:
    TSprayControls SprayControls() const override { return Controls; }
    void SprayCurve(QPoint p, int mode) override {
        if (mode == -1) Curve.push_back(p);
        else if (mode == 0) Curve.clear();
        else if (int(Curve.size()) > mode) Curve.resize(std::size_t(mode));
    }
    int SprayCurveCount() const override { return int(Curve.size()); }
    void SprayShapeBand(const TSprayBand& band) override { Band = band; }
    void SprayRunEnabled(bool enabled) override { RunEnabled = enabled; }

    TSprayControls Controls;
    std::vector<QPoint> Curve;
    TSprayBand Band;
    bool RunEnabled = false;
};

class VecSpray : public VecEdit {
public:
    VecSpray() { engine.Spray.SprayHost = &host; }
    // A 20 x 10 rectangle path centred on (50, 50), selected.
    TVecData& Motif() {
        TVecData& o = Add(Polyline(kWindow, {{40, 45}, {60, 45}, {60, 55}, {40, 55}, {40, 45}}));
        Select({0});
        return o;
    }
    static QPoint Centre(const TVecData& o) {
        return {(o.Bounds.left + o.Bounds.right) / 2, (o.Bounds.top + o.Bounds.bottom) / 2};
    }
    // The copies' centres, after the source.
    std::vector<QPoint> Centres() {
        std::vector<QPoint> out;
        for (std::size_t i = 1; i < List().size(); ++i) out.push_back(Centre(*List()[i]));
        return out;
    }
    // The direction of a copy's first edge (the source's runs along +x), in degrees.
    double EdgeDegrees(std::size_t i) {
        const TVecData& o = *List()[i];
        return std::atan2(o.Points[3].y - o.Points[0].y, o.Points[3].x - o.Points[0].x) * 180 / 3.14159265358979323846;
    }
    void Click(int x, int y) { engine.Spray.SprayMouseDown(x, y); }
    // A turned copy's box is whole pixels: its centre may move by one or two.
    void ExpectCentresNear(const std::vector<QPoint>& expected, int tolerance) {
        const auto centres = Centres();
        ASSERT_EQ(centres.size(), expected.size());
        for (std::size_t i = 0; i < centres.size(); ++i) {
            EXPECT_LE(std::abs(centres[i].x() - expected[i].x()), tolerance) << i;
            EXPECT_LE(std::abs(centres[i].y() - expected[i].y()), tolerance) << i;
        }
    }
    TFakeSprayHost host;
};

TEST_F(VecSpray, TheSpacingComesFromTheCountOrTheLengthAtAFixedResolution) {
    struct TCase {
        const char* what;
        bool useCount;
        double count, length;
        int unit, shape;
        std::vector<QPoint> path;
        std::int32_t expected;
    };
    const std::vector<TCase> cases = {
        {"103 pixels by 5", true, 5, 0, 0, 1, {{0, 0}, {103, 0}}, 20},
        {"whole pixels per leg", true, 2, 0, 0, 0, {{0, 0}, {10, 10}, {20, 20}}, 14},  // 14 + 14 over 2
        {"1 cm at 160 dpi", false, 5, 1.0, 2, 1, {}, 62},
        {"1 inch", false, 5, 1.0, 1, 1, {}, 160},
        {"dots", false, 5, 7.9, 0, 1, {}, 7},
        {"below a pixel", false, 5, 0.2, 0, 1, {}, 1},
        {"a count above the length", true, 50, 0, 0, 1, {{0, 0}, {10, 0}}, 1},
        {"the circle counts by itself", true, 5, 0, 0, 4, {{0, 0}, {100, 0}}, 1},
    };
    for (const TCase& c : cases) {
        host.Controls.UseCount = c.useCount;
        host.Controls.Count = c.count;
        host.Controls.Length = c.length;
        host.Controls.Unit = c.unit;
        host.Controls.Shape = c.shape;
        EXPECT_EQ(engine.Spray.GetLimitDot(c.path), c.expected) << c.what;
    }
    // An empty length edit leaves the spacing; an overflowing one gives 80.
    host.Controls = {};
    host.Controls.Shape = 1;
    host.Controls.Length = 0;
    engine.Spray.SprayLimitDot = 33;
    engine.Spray.CheckSprayCount();
    EXPECT_EQ(engine.Spray.SprayLimitDot, 33);
    host.Controls.Length = 1e12;
    engine.Spray.CheckSprayCount();
    EXPECT_EQ(engine.Spray.SprayLimitDot, 80);
}

TEST_F(VecSpray, ClicksCollectTheShapesPaths) {
    // Horizontal or vertical: the longer distance wins, equal ones go vertical.
    host.Controls.Shape = 2;
    for (const auto& [end, expected] : std::vector<std::pair<QPoint, QPoint>>{
             {{130, 110}, {130, 100}}, {{105, 150}, {100, 150}}, {{120, 120}, {100, 120}}}) {
        engine.Spray.ClearSprayList();
        engine.Spray.SprayClicks = 0;
        Click(100, 100);
        engine.Spray.SprayMouseDown(end.x(), end.y());  // nothing selected: the path stays
        ASSERT_EQ(engine.Spray.SprayPath.size(), 2u);
        EXPECT_EQ(engine.Spray.SprayPath[1], expected);
        EXPECT_EQ(engine.Spray.SprayClicks, 0);
    }
    // A rectangle dragged up goes up its start side first, dragged down along it.
    engine.Spray.ClearSprayList();
    engine.Spray.AddSprayRectangle(10, 50, 30, 20);
    EXPECT_EQ(engine.Spray.SprayPath, (std::vector<QPoint>{{10, 20}, {30, 20}, {30, 50}, {10, 50}}));
    engine.Spray.ClearSprayList();
    engine.Spray.AddSprayRectangle(10, 20, 30, 50);
    EXPECT_EQ(engine.Spray.SprayPath, (std::vector<QPoint>{{30, 20}, {30, 50}, {10, 50}, {10, 20}}));
    // The ellipse runs over the top and back under, from its left end to it.
    engine.Spray.ClearSprayList();
    engine.Spray.AddSprayEllipse(0, 0, 40, 20);
    ASSERT_GT(engine.Spray.SprayPath.size(), 40u);
    EXPECT_EQ(engine.Spray.SprayPath.front(), QPoint(0, 10));
    EXPECT_EQ(engine.Spray.SprayPath.back(), QPoint(0, 10));
    EXPECT_EQ(engine.Spray.SprayPath[10], QPoint(20, 0));  // the top at t = 0
    for (const QPoint& p : engine.Spray.SprayPath) {
        const double e = std::pow((p.x() - 20) / 20.0, 2) + std::pow((p.y() - 10) / 10.0, 2);
        EXPECT_LE(e, 1.2);  // whole pixels, cut toward zero
        EXPECT_GE(e, 0.6);
    }
    EXPECT_DOUBLE_EQ(TVecSpray::LineAngle({0, 0}, {10, -10}), 45.0);
    EXPECT_DOUBLE_EQ(TVecSpray::LineAngle({0, 0}, {0, -5}), 90.0);
    EXPECT_DOUBLE_EQ(TVecSpray::LineAngle({0, 0}, {-10, -10}), -45.0);  // the quadrant is not resolved
}

TEST_F(VecSpray, AFreeHandPathRecordsEveryMoveButShowsOnlyNewPoints) {
    host.Controls.Shape = 0;
    Click(10, 10);
    engine.Spray.SprayMouseMove(20, 10);
    engine.Spray.SprayMouseMove(20, 10);
    engine.Spray.SprayMouseMove(30, 12);
    EXPECT_EQ(engine.Spray.SprayPath.size(), 4u);
    EXPECT_EQ(host.Curve, (std::vector<QPoint>{{20, 10}, {30, 12}}));
    engine.Spray.SprayMouseMove(31, 12);
    EXPECT_TRUE(host.RunEnabled);
}

TEST_F(VecSpray, ThreePointsInALineGiveWholeMultiplesOfTheSpacingBetweenTheEnds) {
    engine.Spray.SprayLimitDot = 30;
    engine.Spray.MakeSprayPoints({0, 0}, {100, 0}, {50, 0});
    ASSERT_EQ(engine.Spray.SprayPoints.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(engine.Spray.SprayPoints[std::size_t(i)].x, 30 * (i + 1));
        EXPECT_EQ(engine.Spray.SprayPoints[std::size_t(i)].y, 0);
        EXPECT_EQ(engine.Spray.SprayPoints[std::size_t(i)].direction, 0);
    }
    engine.Spray.MakeSprayPoints({0, 100}, {0, 0}, {0, 40});  // straight up the image
    ASSERT_EQ(engine.Spray.SprayPoints.size(), 3u);
    EXPECT_EQ(engine.Spray.SprayPoints[0].direction, 27000);
    engine.Spray.MakeSprayPoints({5, 5}, {5, 5}, {5, 5});
    EXPECT_TRUE(engine.Spray.SprayPoints.empty() && engine.Spray.SprayPath.empty());
}

TEST_F(VecSpray, TheThreePointCurvePassesThroughItsPointsWithPositionsSpacedAlongIt) {
    engine.Spray.SprayLimitDot = 10;
    const QPoint a(0, 100), b(200, 100), c(100, 0);
    engine.Spray.MakeSprayPoints(a, b, c);
    ASSERT_EQ(engine.Spray.SprayPath.size(), 41u);
    EXPECT_EQ(engine.Spray.SprayPath.front(), a);
    EXPECT_EQ(engine.Spray.SprayPath.back(), b);
    EXPECT_EQ(engine.Spray.SprayPath[20], c);  // the common vertex
    // Positions about one spacing apart, along a symmetric arch.
    ASSERT_GT(engine.Spray.SprayPoints.size(), 20u);
    for (std::size_t i = 1; i < engine.Spray.SprayPoints.size(); ++i) {
        const auto& p = engine.Spray.SprayPoints[i - 1];
        const auto& q = engine.Spray.SprayPoints[i];
        EXPECT_NEAR(std::hypot(q.x - p.x, q.y - p.y), 10.0, 2.5) << i;
        EXPECT_GE(q.direction, 0);
        EXPECT_LT(q.direction, 36000);
    }
    // Up the left side (towards -y: about 270 degrees), down the right (about 90).
    const auto& first = engine.Spray.SprayPoints.front();
    const auto& last = engine.Spray.SprayPoints.back();
    EXPECT_GT(first.direction, 18000);
    EXPECT_LT(first.direction, 36000);
    EXPECT_GT(last.direction, 0);
    EXPECT_LT(last.direction, 18000);
    EXPECT_EQ(host.Curve.back(), b);
}

TEST_F(VecSpray, ACircleByCountPutsCopiesFromTheTopClockwiseEachTurnedFurther) {
    Motif();
    host.Controls.Shape = 4;
    host.Controls.UseCount = true;
    host.Controls.Count = 6;
    Click(300, 300);
    engine.Spray.SprayMouseMove(300, 200);
    ExpectOneStep([&] { Click(300, 200); });
    ASSERT_EQ(List().size(), 7u);
    const auto centres = Centres();
    for (int i = 0; i < 6; ++i) {
        const double theta = i * 3.14159265358979323846 / 3 - 3.14159265358979323846 / 2;
        EXPECT_NEAR(centres[std::size_t(i)].x(), 300 + 100 * std::cos(theta), 2.7) << i;
        EXPECT_NEAR(centres[std::size_t(i)].y(), 300 + 100 * std::sin(theta), 2.7) << i;
        // Each turned 60 degrees further clockwise on the screen.
        EXPECT_NEAR(std::remainder(EdgeDegrees(std::size_t(i + 1)) - 60.0 * i, 360.0), 0.0, 1.0) << i;
    }
    // One group of copies; the source selected again, the copies not.
    for (std::size_t i = 1; i < 7; ++i) {
        EXPECT_EQ(List()[i]->GroupNumber, List()[1]->GroupNumber);
        EXPECT_FALSE(List()[i]->Selected);
    }
    EXPECT_NE(List()[1]->GroupNumber, 0);
    EXPECT_TRUE(List()[0]->Selected);
    EXPECT_EQ(Centre(*List()[0]), QPoint(50, 50));
}

TEST_F(VecSpray, CircleStepsAndSidesOfThePath) {
    Motif();  // half-diagonal r = trunc(sqrt(10^2 + 5^2)) = 11
    host.Controls.Shape = 4;
    host.Controls.UseCount = false;
    host.Controls.Length = 90;
    host.Controls.Position = 1;
    Click(300, 300);
    Click(300, 200);
    ASSERT_EQ(List().size(), 5u);
    // Half of r (5.5) outside the circle, at 0, 90, 180 and 270 degrees.
    ExpectCentresNear({{300, 194}, {405, 300}, {300, 405}, {194, 300}}, 1);
    // A step below one degree is taken as one: the run still ends.
    host.Controls.Length = 0.2;
    host.Controls.Position = 0;
    Select({0});
    Click(300, 300);
    Click(300, 200);
    EXPECT_EQ(List().size(), 5u + 360u);
}

TEST_F(VecSpray, AStraightLineByCountSharesTheLineAndTurnsTheCopiesAlike) {
    Motif();
    host.Controls.Shape = 1;
    host.Controls.Count = 4;
    Click(100, 100);
    Click(300, 100 - 200);  // 45 degrees up to the right
    ASSERT_EQ(List().size(), 5u);
    ExpectCentresNear({{100, 100}, {150, 50}, {200, 0}, {250, -50}}, 1);
    for (std::size_t i = 1; i < 5; ++i) EXPECT_NEAR(EdgeDegrees(i), -45.0, 1.0) << i;
    // By spacing: trunc(L / D) copies from the start.
    Select({0});
    host.Controls.UseCount = false;
    host.Controls.Length = 30;
    host.Controls.Unit = 0;
    Click(100, 300);
    Click(200, 300);
    ASSERT_EQ(List().size(), 5u + 3u);
    EXPECT_EQ(Centre(*List()[7]), QPoint(160, 300));
}

TEST_F(VecSpray, AFreeHandWalkPutsCopiesAtTheSpacingTurnedAlongThePath) {
    Motif();
    host.Controls.Shape = 0;
    host.Controls.UseCount = false;
    host.Controls.Length = 25;
    Click(100, 100);
    for (int x = 110; x <= 200; x += 10) engine.Spray.SprayMouseMove(x, 100);
    for (int y = 110; y <= 200; y += 10) engine.Spray.SprayMouseMove(200, y);
    engine.Spray.SprayMouseUp(200, 200);
    // 200 pixels walked at 25: eight copies, the bend turning them down.
    const std::vector<QPoint> expected = {{125, 100}, {150, 100}, {175, 100}, {200, 100},
                                          {200, 125}, {200, 150}, {200, 175}, {200, 200}};
    ASSERT_EQ(Centres(), expected);
    EXPECT_NEAR(EdgeDegrees(1), 0.0, 1.0);
    EXPECT_NEAR(EdgeDegrees(8), 90.0, 1.0);
    EXPECT_TRUE(engine.Spray.SprayPath.empty());
    // A path shorter than the spacing gets no copy.
    Select({0});
    Click(100, 300);
    engine.Spray.SprayMouseMove(110, 300);
    engine.Spray.SprayMouseUp(110, 300);
    EXPECT_EQ(List().size(), 9u);
}

TEST_F(VecSpray, TheCountedCurveChoosesEvenlyAmongItsPositions) {
    Motif();
    host.Controls.Shape = 6;
    host.Controls.Count = 3;
    engine.Spray.SprayClicks = 0;
    Click(100, 300);
    Click(300, 300);
    engine.Spray.SprayMouseMove(200, 200);
    const std::size_t m = engine.Spray.SprayPoints.size();
    ASSERT_GT(m, 100u);
    std::vector<QPoint> chosen;
    for (std::size_t i = 0; i < 3; ++i) chosen.emplace_back(engine.Spray.SprayPoints[i * (m / 3)].x, engine.Spray.SprayPoints[i * (m / 3)].y);
    Click(200, 200);
    ExpectCentresNear(chosen, 2);
    EXPECT_EQ(engine.Spray.SprayClicks, 0);
}

TEST_F(VecSpray, TheMirrorPositionSpraysTheObjectsWithTheirMirrorImage) {
    // A wedge whose mirror image top to bottom differs from itself.
    Add(Polyline(kWindow, {{40, 40}, {60, 50}, {40, 60}, {40, 40}}));
    Add(Polyline(kWindow, {{45, 42}, {55, 42}}));
    Select({0, 1});
    host.Controls.Shape = 1;
    host.Controls.Count = 2;
    host.Controls.Position = 3;
    ExpectOneStep([&] {
        Click(100, 200);
        Click(300, 200);
    });
    // Two copies of the two objects and of their two mirror images.
    ASSERT_EQ(List().size(), 2u + 8u);
    EXPECT_TRUE(List()[0]->Selected && List()[1]->Selected);
    int belowMiddle = 0;
    for (std::size_t i = 2; i < 10; ++i) {
        EXPECT_EQ(List()[i]->GroupNumber, List()[2]->GroupNumber);
        if (List()[i]->Count == 1) belowMiddle += List()[i]->Points[0].y > 200 ? 1 : 0;
    }
    EXPECT_EQ(belowMiddle, 2) << "one short line of each copy is the mirrored one";
}

TEST_F(VecSpray, NothingSelectedKeepsThePathAndAddsNothing) {
    Motif();
    Select({});
    host.Controls.Shape = 1;
    Click(10, 10);
    Click(50, 10);
    EXPECT_EQ(List().size(), 1u);
    EXPECT_EQ(engine.Spray.SprayClicks, 0);
    EXPECT_EQ(engine.Spray.SprayPath.size(), 2u);
}

TEST_F(VecSpray, PlacementAnglesFollowTheDirectionAndTheShape) {
    Motif();
    struct TCase {
        const char* what;
        int shape;
        QPoint at, toward;
        QPoint corner1, corner2;
        std::int32_t angle;
    };
    const std::vector<TCase> cases = {
        {"down the image", 0, {100, 100}, {100, 150}, {}, {}, 9000},
        {"to the left", 0, {100, 100}, {50, 100}, {}, {}, 18000},
        {"no direction", 0, {100, 100}, {100, 100}, {}, {}, 0},
        {"rectangle drawn leftward snaps up", 3, {100, 100}, {200, 131}, {300, 0}, {0, 0}, 9000},
        {"rectangle drawn rightward snaps flat", 3, {100, 100}, {200, 131}, {0, 0}, {300, 0}, 0},
        {"top of an ellipse", 5, {100, 50}, {0, 0}, {50, 50}, {150, 150}, 0},
    };
    for (const TCase& c : cases) {
        host.Controls.Shape = c.shape;
        engine.Spray.SprayX1 = c.corner1.x(), engine.Spray.SprayY1 = c.corner1.y();
        engine.Spray.SprayX2 = c.corner2.x(), engine.Spray.SprayY2 = c.corner2.y();
        engine.Spray.VectorObjectPut(c.at.x(), c.at.y(), c.toward.x(), c.toward.y());
        EXPECT_EQ(engine.Spray.SprayCurrentAngle, c.angle) << c.what;
        const QPoint centre = Centre(*List().back());
        EXPECT_LE((centre - c.at).manhattanLength(), 2) << c.what;
    }
}

// A motif put on the canvas: its paths (not its texts) float, selected,
// from the corner of the motif's box widened by twice each line width, as
// one creation step.
TEST_F(VecSpray, AMotifPlacedOnTheCanvasFloatsItsPathsFromTheBoxCorner) {
    TVecDataList motif;
    motif.push_back(Polyline(kWindow, {{40, 45}, {60, 45}}));
    motif.back()->PenWidth = 2;
    motif.back()->CalcBoundRect();
    motif.back()->GroupNumber = 30000;
    auto text = std::make_unique<TVecData>(kWindow);
    text->Kind = 5;
    text->Bounds = {30, 40, 35, 44};
    motif.push_back(std::move(text));
    Motif();
    bool floating = false;
    ExpectOneStep([&] {
        engine.PlaceMotiveToCanvas(motif);
        floating = List().size() == 2 && List()[1]->Selected && !List()[0]->Selected && layer.MergeActive;
    });
    EXPECT_TRUE(floating) << "the placed path alone is selected, floating";
    ASSERT_EQ(List().size(), 2u);
    const TVecData& placed = *List()[1];
    // The box's corner is the text's (30, 40): left of and above the line's widened box (36, 41).
    EXPECT_EQ(placed.Points.front(), tagDPOINT(10, 5));
    EXPECT_EQ(placed.GroupNumber, 0);
    EXPECT_GT(engine.MovingRect.right, engine.MovingRect.left);
}

} // namespace

