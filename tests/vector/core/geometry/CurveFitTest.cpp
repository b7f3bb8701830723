#include "vector/core/geometry/BezierFlatten.h"
#include "vector/core/geometry/CurveFit.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QTimer>
#include <cmath>
#include <numbers>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

BezierCurveApproximator FitterOf(const std::vector<tagDPOINT>& points) {
    BezierCurveApproximator fitter;
    for (const tagDPOINT& p : points)
        fitter.AddPoint(p);
    return fitter;
}

void ExpectPoint(const tagDPOINT& actual, double x, double y, const char* what) {
    EXPECT_NEAR(actual.x, x, 1e-9) << what;
    EXPECT_NEAR(actual.y, y, 1e-9) << what;
}

// A zigzag no cubic follows through five points.
std::vector<tagDPOINT> Zigzag(int n) {
    std::vector<tagDPOINT> points;
    for (int i = 0; i < n; ++i)
        points.emplace_back(10.0 * i, i % 2 ? 50.0 : 0.0);
    return points;
}

// Distance from p to the chain of fitted cubics, sampled finely.
double DistanceToCurves(const tagDPOINT& p, const std::vector<BezierCurvePoints>& curves) {
    double best = 1e300;
    for (const BezierCurvePoints& c : curves) {
        const tagDPOINT cubic[4] = {c.P0, c.P1, c.P2, c.P3};
        for (int j = 0; j <= 2000; ++j) {
            const tagDPOINT q = BezierPoint(cubic, j / 2000.0);
            best = std::min(best, std::hypot(q.x - p.x, q.y - p.y));
        }
    }
    return best;
}

// A wavy free-hand stroke on whole pixels, as the mouse delivers it.
std::vector<tagDPOINT> WavyStroke(int n) {
    std::vector<tagDPOINT> points;
    for (int i = 0; i < n; ++i) {
        const double t = i * 0.02;
        points.emplace_back(std::trunc(40 * t + 30 * std::sin(t)), std::trunc(60 * std::cos(1.3 * t) + 5 * t));
    }
    return points;
}

} // namespace

TEST(CurveFit, AddPointDropsOnlyARepeatOfTheLastPoint) {
    BezierCurveApproximator fitter;
    for (const tagDPOINT& p : {tagDPOINT(1, 1), tagDPOINT(1, 1), tagDPOINT(2, 1), tagDPOINT(1, 1)})
        fitter.AddPoint(p);
    EXPECT_EQ(fitter.Points(), (std::vector<tagDPOINT>{{1, 1}, {2, 1}, {1, 1}}));
    fitter.Clear();
    EXPECT_TRUE(fitter.Points().empty());
    EXPECT_EQ(fitter.Tolerance(), 1);
}

TEST(CurveFit, HandComputedFitsInBothDrivers) {
    // Collinear points, evenly or unevenly spaced: the chord parameter makes x
    // linear in it, so the controls lie at thirds of the chord.
    for (const auto& points : {std::vector<tagDPOINT>{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}},
                               std::vector<tagDPOINT>{{0, 0}, {0.5, 0}, {3, 0}, {3.25, 0}, {4, 0}}}) {
        BezierCurveApproximator freeHand = FitterOf(points);
        EXPECT_TRUE(freeHand.ApproximateRecursive(0, 5));
        BezierCurveApproximator contour = FitterOf(points);
        contour.ApproximateContour(0, 5);
        for (const BezierCurveApproximator* f : {&freeHand, &contour}) {
            ASSERT_EQ(f->Curves().size(), 1u);
            const BezierCurvePoints& c = f->Curves()[0];
            ExpectPoint(c.P0, 0, 0, "P0");
            ExpectPoint(c.P1, 4.0 / 3.0, 0, "P1");
            ExpectPoint(c.P2, 8.0 / 3.0, 0, "P2");
            ExpectPoint(c.P3, 4, 0, "P3");
        }
    }

    // Four points with equal chords sit at u = 0, 1/3, 2/3, 1; the cubic
    // through them has P1 = (-5p0 + 18p1 - 9p2 + 2p3) / 6 and
    // P2 = (2p0 - 9p1 + 18p2 - 5p3) / 6. The fifth point only measures the join.
    const std::vector<tagDPOINT> zig{{0, 0}, {3, 4}, {6, 0}, {9, 4}, {12, 0}};
    BezierCurveApproximator contour = FitterOf(zig);
    contour.ApproximateContour(0, 4);
    ASSERT_EQ(contour.Curves().size(), 1u);
    const BezierCurvePoints& c = contour.Curves()[0];
    ExpectPoint(c.P0, 0, 0, "P0");
    ExpectPoint(c.P1, 3, 80.0 / 6.0, "P1");
    ExpectPoint(c.P2, 6, -56.0 / 6.0, "P2");
    ExpectPoint(c.P3, 9, 4, "P3");
    // (3,4) x (9,4) = -24 over sqrt(25 + 97); (3,-4) x (3,4) = 24 over sqrt(50).
    EXPECT_FALSE(c.StartStraight);
    EXPECT_FALSE(c.EndStraight);
    EXPECT_EQ(c.StartBend, 24.0);
    EXPECT_EQ(c.EndBend, 24.0);
    EXPECT_NEAR(c.JoinBend, 24.0 / std::sqrt(50.0), 1e-12);
    BezierCurveApproximator freeHand = FitterOf(zig);
    EXPECT_TRUE(freeHand.ApproximateRecursive(0, 4));
    ASSERT_EQ(freeHand.Curves().size(), 1u);
    ExpectPoint(freeHand.Curves()[0].P1, 3, 80.0 / 6.0, "free-hand P1");
    EXPECT_EQ(freeHand.Curves()[0].StartBend, 0.0);
    EXPECT_FALSE(freeHand.Curves()[0].StartStraight);
}

TEST(CurveFit, OneResidualSquareBetweenOneAndTwoPassesOnlyTheFreeHandFit) {
    // Four equal chords of 4.2 put u at 0, 1/4, 1/2, 3/4, 1; with five points
    // the residuals of a cubic fit are c * (1, -4, 6, -4, 1) with
    // c = (1, -4, 6, -4, 1) . values / 70. The x values leave none; the y
    // values (0, 0, 2.1, 0, 0) leave c = 0.18: squares 0.03, 0.52, 1.17, 0.52,
    // 0.03, an error of 1 in y. The fitted y is -0.18 + 4.8u - 4.8u^2, whose
    // Bezier values are -0.18, 1.42, 1.42, -0.18.
    const double side = 4.2 * std::cos(std::numbers::pi / 6);
    const std::vector<tagDPOINT> bump{{0, 0}, {4.2, 0}, {4.2 + side, 2.1}, {4.2 + 2 * side, 0}, {8.4 + 2 * side, 0}};
    BezierCurveApproximator freeHand = FitterOf(bump);
    EXPECT_TRUE(freeHand.ApproximateRecursive(0, 5));
    ASSERT_EQ(freeHand.Curves().size(), 1u);
    const BezierCurvePoints& c = freeHand.Curves()[0];
    ExpectPoint(c.P0, 0, -0.18, "P0");
    EXPECT_NEAR(c.P1.y, 1.42, 1e-9);
    EXPECT_NEAR(c.P2.y, 1.42, 1e-9);
    ExpectPoint(c.P3, 8.4 + 2 * side, -0.18, "P3");

    // The contour fit wants every square below 1: cut back to the first three
    // points, then the last three from the joint.
    BezierCurveApproximator contour = FitterOf(bump);
    contour.ApproximateContour(0, 5);
    ASSERT_EQ(contour.Curves().size(), 2u);
    ExpectPoint(contour.Curves()[0].P3, bump[2].x, bump[2].y, "joint");
    ExpectPoint(contour.Curves()[1].P0, bump[2].x, bump[2].y, "joint");
}

TEST(CurveFit, ShortRunsAreJoinedWithoutFitting) {
    BezierCurveApproximator two = FitterOf({{0, 0}, {5, 5}});
    EXPECT_TRUE(two.ApproximateRecursive(0, 2));
    BezierCurveApproximator three = FitterOf({{0, 0}, {5, 5}, {9, 1}});
    three.ApproximateContour(0, 3);
    ASSERT_EQ(two.Curves().size(), 1u);
    ASSERT_EQ(three.Curves().size(), 1u);
    const BezierCurvePoints& a = two.Curves()[0];
    ExpectPoint(a.P1, 0, 0, "two: P1 on the start");
    ExpectPoint(a.P2, 5, 5, "two: P2 on the end");
    const BezierCurvePoints& b = three.Curves()[0];
    ExpectPoint(b.P1, 5, 5, "three: P1 the middle point");
    ExpectPoint(b.P2, 9, 1, "three: P2 on the end");
    EXPECT_TRUE(b.StartStraight && b.EndStraight);

    BezierCurveApproximator one = FitterOf({{0, 0}});
    EXPECT_TRUE(one.ApproximateRecursive(0, 1));
    one.ApproximateContour(0, 1);
    EXPECT_TRUE(BezierCurveApproximator().ApproximateRecursive(0, 0));
    EXPECT_TRUE(one.Curves().empty());
    // Indices outside the points collected are brought inside.
    BezierCurveApproximator clamped = FitterOf({{0, 0}, {5, 5}, {9, 1}});
    EXPECT_TRUE(clamped.ApproximateRecursive(-5, 1000));
    clamped.ApproximateContour(-5, 1000);
    EXPECT_EQ(clamped.Curves().size(), 2u);
}

TEST(CurveFit, FreeHandSplitsAFailedRunIntoHalvesSharingNoPoint) {
    const std::vector<tagDPOINT> zig = Zigzag(10);
    BezierCurveApproximator fitter = FitterOf(zig);
    EXPECT_FALSE(fitter.ApproximateRecursive(0, 10));
    // 0..9 fails: 0..5 and 6..9; 0..5 fails: 0..3 (four points fit exactly)
    // and 4..5 (joined straight); 6..9 fits exactly.
    ASSERT_EQ(fitter.Curves().size(), 3u);
    ExpectPoint(fitter.Curves()[0].P0, zig[0].x, zig[0].y, "first");
    ExpectPoint(fitter.Curves()[0].P3, zig[3].x, zig[3].y, "first end");
    ExpectPoint(fitter.Curves()[1].P0, zig[4].x, zig[4].y, "second");
    ExpectPoint(fitter.Curves()[1].P3, zig[5].x, zig[5].y, "second end");
    ExpectPoint(fitter.Curves()[2].P0, zig[6].x, zig[6].y, "third");
    ExpectPoint(fitter.Curves()[2].P3, zig[9].x, zig[9].y, "third end");
}

TEST(CurveFit, ContourCutsBackByHalvesAndContinuesFromTheJoint) {
    // 9 points are tried as 9, 5 and 3; the three are joined, and the fit goes
    // on from the third point: 2..8 fails, 2..5 fits, then 5..8.
    const std::vector<tagDPOINT> zig = Zigzag(9);
    BezierCurveApproximator fitter = FitterOf(zig);
    int pauses = 0;
    fitter.SetPause([&] { ++pauses; });
    fitter.ApproximateContour(0, 9);
    ASSERT_EQ(fitter.Curves().size(), 3u);
    const int joints[][2] = {{0, 2}, {2, 5}, {5, 8}};
    for (int i = 0; i < 3; ++i) {
        ExpectPoint(fitter.Curves()[std::size_t(i)].P0, zig[std::size_t(joints[i][0])].x,
                    zig[std::size_t(joints[i][0])].y, "start");
        ExpectPoint(fitter.Curves()[std::size_t(i)].P3, zig[std::size_t(joints[i][1])].x,
                    zig[std::size_t(joints[i][1])].y, "end");
    }
    ExpectPoint(fitter.Curves()[0].P1, zig[1].x, zig[1].y, "short run's middle");
    // Six attempts: the pause comes at the second.
    EXPECT_EQ(pauses, 1);
}

TEST(CurveFit, EveryPointStaysWithinTheFitsErrorBound) {
    const std::vector<tagDPOINT> stroke = WavyStroke(800);
    BezierCurveApproximator contour = FitterOf(stroke);
    contour.ApproximateContour(0, int(contour.Points().size()));
    // Contour fits keep every squared residual below 1 in x and in y, and
    // share their joints: no point lies farther than sqrt(2) from the chain.
    ASSERT_FALSE(contour.Curves().empty());
    for (const tagDPOINT& p : contour.Points())
        ASSERT_LT(DistanceToCurves(p, contour.Curves()), std::sqrt(2.0) + 1e-3) << p.x << "," << p.y;
    // Ends are fitted, not pinned: both sides of a joint lie near its point.
    for (std::size_t i = 1; i < contour.Curves().size(); ++i) {
        const tagDPOINT& a = contour.Curves()[i - 1].P3;
        const tagDPOINT& b = contour.Curves()[i].P0;
        EXPECT_LT(std::hypot(b.x - a.x, b.y - a.y), 2 * std::sqrt(2.0)) << i;
    }

    // Free-hand fits allow one point per coordinate with a square below 2;
    // a point left alone by a split lies next to one that was fitted.
    BezierCurveApproximator freeHand = FitterOf(stroke);
    freeHand.ApproximateRecursive(0, int(freeHand.Points().size()));
    double step = 0.0;
    for (std::size_t i = 1; i < stroke.size(); ++i)
        step = std::max(step, std::hypot(stroke[i].x - stroke[i - 1].x, stroke[i].y - stroke[i - 1].y));
    for (const tagDPOINT& p : freeHand.Points())
        ASSERT_LT(DistanceToCurves(p, freeHand.Curves()), 2.0 + step) << p.x << "," << p.y;
    EXPECT_LT(freeHand.Curves().size(), freeHand.Points().size() / 4);
}

TEST(CurveFit, ALongContourFitLetsPendingEventsRun) {
    // The pause hook is where the window's events are processed: an event
    // posted before the fit runs while the fit is still going.
    BezierCurveApproximator fitter = FitterOf(Zigzag(400));
    bool delivered = false;
    bool deliveredDuringFit = false;
    QMetaObject::invokeMethod(QCoreApplication::instance(), [&] { delivered = true; }, Qt::QueuedConnection);
    fitter.SetPause([&] {
        QCoreApplication::processEvents();
        deliveredDuringFit = deliveredDuringFit || delivered;
    });
    fitter.ApproximateContour(0, 400);
    EXPECT_TRUE(deliveredDuringFit);

    // Without shared state the same fit on a worker gives the same segments.
    BezierCurveApproximator worker = FitterOf(Zigzag(400));
    std::thread([&] { worker.ApproximateContour(0, 400); }).join();
    ASSERT_EQ(worker.Curves().size(), fitter.Curves().size());
    for (std::size_t i = 0; i < worker.Curves().size(); ++i)
        EXPECT_EQ(worker.Curves()[i].P2, fitter.Curves()[i].P2) << i;
}
