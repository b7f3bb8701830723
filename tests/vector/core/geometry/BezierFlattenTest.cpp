#include "vector/core/geometry/BezierFlatten.h"
#include "vector/core/objects/VecData.h"

#include <QRandomGenerator>

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <stdexcept>
#include <vector>

namespace {

// n cubic arcs of a circle about the origin, each of angle `step`, from angle 0.
std::vector<tagDPOINT> CircleArcs(double radius, double step, int n) {
    const double k = 4.0 / 3.0 * std::tan(step / 4.0) * radius;
    std::vector<tagDPOINT> points{tagDPOINT(radius, 0)};
    for (int i = 0; i < n; ++i) {
        const double a = i * step, b = a + step;
        const QPointF start = points.back().ToPointF();
        const QPointF end(radius * std::cos(b), radius * std::sin(b));
        points.emplace_back(start + k * QPointF(-std::sin(a), std::cos(a)));
        points.emplace_back(end + k * QPointF(std::sin(b), -std::cos(b)));
        points.emplace_back(end);
    }
    return points;
}

double Distance(double x, double y, const QPointF& p) {
    return std::hypot(x - p.x(), y - p.y());
}

} // namespace

// The one evaluation of a cubic every sampling goes through: the curve's
// point (the Bernstein sum, to within rounding), exact where a whole-pixel
// coordinate stays the same along the segment and at its end, whose sampling
// in n steps ends on the end point.
TEST(CubicPoint, IsTheCurvesPointExactOnConstantCoordinatesAndAtTheEnd) {
    QRandomGenerator random(5);
    const auto bernstein = [](const tagDPOINT* p, double t) {
        const double s = 1 - t, b[4] = {s * s * s, 3 * s * s * t, 3 * s * t * t, t * t * t};
        tagDPOINT q(0, 0);
        for (int i = 0; i < 4; ++i) q = tagDPOINT(q.x + b[i] * p[i].x, q.y + b[i] * p[i].y);
        return q;
    };
    for (int n = 0; n < 2000; ++n) {
        tagDPOINT p[4];
        for (tagDPOINT& q : p) q = tagDPOINT(random.bounded(10000.0) - 5000.0, random.bounded(10000.0) - 5000.0);
        if (n % 2) p[0].y = p[1].y = p[2].y = p[3].y = std::trunc(p[0].y);  // a horizontal edge on a pixel row
        for (int k = 0; k <= 40; ++k) {
            const double t = k / 40.0;
            const tagDPOINT got = BezierPoint(p, t), want = bernstein(p, t);
            ASSERT_NEAR(got.x, want.x, 1e-9);
            ASSERT_NEAR(got.y, want.y, 1e-9);
            if (n % 2) {
                ASSERT_EQ(got.y, p[0].y) << "a constant coordinate comes out exactly";
            }
        }
        ASSERT_EQ(BezierPoint(p, 1.0), p[3]);
        ASSERT_EQ(BezierPoint(p, 0.0), p[0]);
        std::vector<tagDPOINT> steps;
        SampleSegment(p, 7, [&](const tagDPOINT& q) { steps.push_back(q); });
        ASSERT_EQ(steps.size(), 7u);
        ASSERT_EQ(steps.back(), p[3]);
        ASSERT_EQ(steps[2], SegmentSample(p, 3, 7));
    }
}

TEST(BezierFlatten, SamplesStepThroughTheLegsInProportion) {
    // Legs of 10, 20 and 30: each leg takes 40 steps of the parameter.
    const std::vector<tagDPOINT> legs{{0, 0}, {10, 0}, {30, 0}, {60, 0}};
    TBezierPointList list;
    list.CalculateCurvePoints(legs, 1);
    ASSERT_EQ(list.Samples().size(), 1u);
    const TPointList& s = list.Samples()[0];
    ASSERT_EQ(s.Count(), 121);
    EXPECT_DOUBLE_EQ(s[40].T, 1.0 / 6.0);
    EXPECT_DOUBLE_EQ(s[80].T, 0.5);
    EXPECT_DOUBLE_EQ(s[119].T, 0.9875);
    EXPECT_EQ(s[120].T, 1.0);
    EXPECT_EQ(s[120].X, 60.0);

    // Control points evenly on the chord give evenly spaced samples.
    const std::vector<tagDPOINT> even{{0, 0}, {1, 0}, {2, 0}, {3, 0}};
    list.CalculateCurvePoints(even, 1);
    for (int j = 0; j <= 120; ++j)
        EXPECT_NEAR(list.Samples()[0][j].X, 3.0 * j / 120, 1e-12) << j;
    EXPECT_NEAR(list.GetCurveLength(), 3.0, 1e-12);
}

TEST(BezierFlatten, CircleArcLengthMatchesTheClosedForm) {
    struct TArcCase {
        double radius, step;
        int arcs;
        double relativeBound;   // cubic's own deviation plus the chords' shortfall
    } cases[] = {
        {100.0, std::numbers::pi / 2, 4, 2e-4},
        {100.0, std::numbers::pi / 6, 12, 2e-6},
        {50.0, std::numbers::pi / 3, 1, 2e-5},
        {1000.0, std::numbers::pi / 8, 5, 5e-6},
    };
    for (const TArcCase& c : cases) {
        const std::vector<tagDPOINT> path = CircleArcs(c.radius, c.step, c.arcs);
        TBezierPointList list;
        list.CalculateCurvePoints(path, c.arcs);
        const double exact = c.radius * c.step * c.arcs;
        EXPECT_NEAR(list.GetCurveLength(), exact, exact * c.relativeBound) << c.arcs << " arcs of r " << c.radius;
    }
}

TEST(BezierFlatten, EqualStepsLieEvenlyOnACircleWithTheirTangents) {
    const double radius = 100.0;
    const std::vector<tagDPOINT> path = CircleArcs(radius, std::numbers::pi / 6, 12);
    TBezierPointList list;
    const auto* result = list.Calculate(path, 12, 24);
    ASSERT_NE(result, nullptr);
    int placed = 0;
    for (const TPointList& segment : *result) {
        for (const TCurvePoint& p : segment.Records()) {
            ++placed;
            // Point k of 24 at angle k * 15 degrees; the last exactly at the end.
            const double angle = placed * std::numbers::pi / 12;
            EXPECT_NEAR(Distance(p.X, p.Y, QPointF(radius * std::cos(angle), radius * std::sin(angle))), 0.0, 0.005)
                << placed;
            EXPECT_NEAR(std::hypot(p.TangentX, p.TangentY), 1.0, 1e-12);
            EXPECT_NEAR(p.TangentX * p.X + p.TangentY * p.Y, 0.0, 1e-3 * radius) << "tangent across the radius";
            EXPECT_EQ(p.NormalX, -p.TangentY);
            EXPECT_EQ(p.NormalY, p.TangentX);
        }
    }
    EXPECT_EQ(placed, 24);
    const TCurvePoint& last = result->back().Records().back();
    EXPECT_EQ(last.Segment, 11);
    EXPECT_EQ(last.T, 1.0);
}

TEST(BezierFlatten, PlacingAtSpacingsAndCounts) {
    // A straight path of 12 along x, as two segments meeting at 6.
    const std::vector<tagDPOINT> line{{0, 0}, {2, 0}, {4, 0}, {6, 0}, {8, 0}, {10, 0}, {12, 0}};
    const auto xs = [](const TBezierPointList::TSegmentLists& lists) {
        std::vector<double> out;
        for (const TPointList& l : lists)
            for (const TCurvePoint& p : l.Records())
                out.push_back(p.X);
        return out;
    };
    TBezierPointList list;
    {
        const std::vector<double> spacings{0, 0, 5};
        const std::vector<double> x = xs(list.Calculate(line, 2, spacings));
        ASSERT_EQ(x.size(), 3u);
        EXPECT_NEAR(x[0], 0, 1e-9);
        EXPECT_NEAR(x[1], 0, 1e-9);
        EXPECT_NEAR(x[2], 5, 1e-9);
    }
    {
        // Beyond the end points are missing.
        const std::vector<double> spacings{5, 5, 5};
        EXPECT_EQ(xs(list.Calculate(line, 2, spacings)).size(), 2u);
        EXPECT_TRUE(list.Calculate(line, 2, std::span<const double>()).empty());
    }
    {
        const std::vector<double> x = xs(*list.Calculate(line, 2, 4));
        ASSERT_EQ(x.size(), 4u);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(x[std::size_t(i)], 3.0 * (i + 1), 1e-9);
        ASSERT_EQ(list.Results().size(), 2u);
        EXPECT_EQ(list.Results()[0].Count(), 2);
        // One point lands on the end of the curve.
        const TPointList* only = &(*list.Calculate(line, 2, 1))[1];
        ASSERT_EQ(only->Count(), 1);
        EXPECT_EQ((*only)[0].T, 1.0);
        EXPECT_EQ((*only)[0].X, 12.0);
    }
    {
        // An object's path reads its Count and Points; a Count beyond its
        // points reads only the segments they hold.
        TVecData path(0);
        path.Kind = 1;
        path.Count = 2;
        path.Points = line;
        const std::vector<double> x = xs(*list.Calculate(&path, 4));
        ASSERT_EQ(x.size(), 4u);
        EXPECT_NEAR(x[1], 6.0, 1e-9);
        path.Count = 1000;
        list.CalculateCurvePoints(&path);
        EXPECT_EQ(list.Samples().size(), 2u);
        EXPECT_EQ(list.Calculate(nullptr, 4), nullptr);
        EXPECT_TRUE(list.Calculate(nullptr, std::vector<double>{1.0}).empty());
    }
}

TEST(BezierFlatten, DegeneratePathsAndBadArguments) {
    TBezierPointList list;
    // No segments.
    EXPECT_EQ(list.Calculate({}, 0, 3), nullptr);
    EXPECT_EQ(list.GetCurveLength(), 0.0);
    const std::vector<double> one{1.0};
    EXPECT_TRUE(list.Calculate({}, 0, one).empty());

    // Four equal points: 120 samples at t = 0, one at 1; no length, no point.
    const std::vector<tagDPOINT> dot(4, tagDPOINT(5, 5));
    list.CalculateCurvePoints(dot, 1);
    const TPointList& s = list.Samples()[0];
    EXPECT_EQ(s[119].T, 0.0);
    EXPECT_EQ(s[120].T, 1.0);
    EXPECT_EQ(list.GetCurveLength(), 0.0);
    EXPECT_EQ(list.Calculate(dot, 1, 2), nullptr);
    // Its tangent is still a unit vector.
    list.ResultAdd(0, 0.5);
    ASSERT_EQ(list.Results().size(), 1u);
    EXPECT_EQ(list.Results()[0][0].TangentX, 1.0);
    EXPECT_EQ(list.Results()[0][0].TangentY, 0.0);

    // A count below 1 places nothing (and never loops).
    const std::vector<tagDPOINT> line{{0, 0}, {1, 0}, {2, 0}, {3, 0}};
    EXPECT_EQ(list.Calculate(line, 1, 0), nullptr);
    EXPECT_EQ(list.Calculate(line, 1, -5), nullptr);
    // More segments asked for than points held: only those held are read.
    list.CalculateCurvePoints(line, 40);
    EXPECT_EQ(list.Samples().size(), 1u);
    list.ResultAdd(3, 0.5);
    list.ResultAdd(-1, 0.5);
    EXPECT_TRUE(list.Results().empty());
}

TEST(BezierFlatten, TangentOfAVanishingDerivativeComesFromNearby) {
    // The first control point on the start: the derivative is 0 at t = 0.
    const tagDPOINT p[4] = {{0, 0}, {0, 0}, {10, 10}, {20, 10}};
    const tagDPOINT at0 = BezierUnitTangent(p, 0.0);
    const tagDPOINT near = BezierUnitTangent(p, 0.0001);
    EXPECT_DOUBLE_EQ(at0.x, near.x);
    EXPECT_DOUBLE_EQ(at0.y, near.y);
    EXPECT_NEAR(std::hypot(at0.x, at0.y), 1.0, 1e-12);
}

TEST(BezierFlatten, AngleAndOffsetOfASegment) {
    const tagDPOINT across[4] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}};
    const tagDPOINT down[4] = {{0, 0}, {0, 1}, {0, 2}, {0, 3}};
    for (double t : {-1.0, 0.0, 0.3, 1.0, 2.0}) {
        EXPECT_EQ(GetBezierAngle(across, t), 0.0) << t;
        EXPECT_DOUBLE_EQ(GetBezierAngle(down, t), std::numbers::pi / 2) << t;
    }
    // At t = 0 the point is taken at 0.001, then moved 2 to one side or the other.
    const tagDPOINT left = GetBezierOffsetPoint(across, true, 0.0, 2.0);
    const tagDPOINT right = GetBezierOffsetPoint(across, false, 0.0, 2.0);
    EXPECT_NEAR(left.x, 0.003, 1e-12);
    EXPECT_DOUBLE_EQ(left.y, -2.0);
    EXPECT_NEAR(right.x, 0.003, 1e-12);
    EXPECT_DOUBLE_EQ(right.y, 2.0);
    const tagDPOINT still = GetBezierOffsetPoint(across, true, 0.5, 0.0);
    EXPECT_DOUBLE_EQ(still.x, 1.5);
    EXPECT_DOUBLE_EQ(still.y, 0.0);
    // A segment without any direction still gives a number.
    const tagDPOINT dot[4] = {{4, 4}, {4, 4}, {4, 4}, {4, 4}};
    const tagDPOINT moved = GetBezierOffsetPoint(dot, true, 0.5, 1.0);
    EXPECT_TRUE(std::isfinite(moved.x) && std::isfinite(moved.y));
}

TEST(BezierFlatten, WalksRunThroughEverySegment) {
    const std::vector<tagDPOINT> line{{0, 0}, {2, 0}, {4, 0}, {6, 0}, {8, 0}, {10, 0}, {12, 0}};
    TBezierPointList list;
    EXPECT_EQ(list.InCurrentPt(), nullptr);
    EXPECT_EQ(list.InCurrentItem(), 1.0);
    EXPECT_TRUE(list.InIsDone());   // nothing to walk: done at once

    list.CalculateCurvePoints(line, 2);
    int visited = 0;
    double previousX = -1.0;
    bool ordered = true;
    for (list.InFirst(); !list.InIsDone(); list.InNext()) {
        ordered = ordered && list.InCurrentPt()->X >= previousX;
        previousX = list.InCurrentPt()->X;
        ++visited;
    }
    EXPECT_EQ(visited, 242);
    EXPECT_TRUE(ordered);

    // Only the second segment gets a point: the first result entry stays
    // empty and the walk steps over it to the point.
    list.Calculate(line, 2, std::vector<double>{9.0});
    ASSERT_EQ(list.Results().size(), 2u);
    EXPECT_EQ(list.Results()[0].Count(), 0);
    list.ReFirst();
    ASSERT_FALSE(list.ReIsDone());
    ASSERT_NE(list.ReCurrentPt(), nullptr);
    EXPECT_NEAR(list.ReCurrentPt()->X, 9.0, 1e-9);
    EXPECT_EQ(list.ReCurrentItem(), list.ReCurrentPt()->T);
    list.ReNext();
    EXPECT_TRUE(list.ReIsDone());
    EXPECT_EQ(list.ReCurrentPt(), nullptr);
    EXPECT_EQ(list.ReCurrentItem(), 1.0);

    // A spacing beyond the end places nothing in either entry: the walk is
    // done at once and a text laid along it stays unplaced.
    list.Calculate(line, 2, std::vector<double>{99.0});
    list.ReFirst();
    EXPECT_TRUE(list.ReIsDone());
    EXPECT_EQ(list.ReCurrentPt(), nullptr);
}
