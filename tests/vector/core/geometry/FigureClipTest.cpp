// Figures cut by a rectangle: the winding number of every point inside is
// kept for fills, outlines keep the runs inside, and curves stay curves.
#include "vector/core/geometry/FigureClip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// The corners go through the same collector calls that drawing code would make: one MoveTo, then a
// LineTo for each later corner. Only the first collected subpath is returned, so the list must
// hold at least one corner and describe one unbroken figure.
TSinkSubpath Figure(std::initializer_list<tagDPOINT> corners, bool closed = true) {
    TSubpathCollector c;
    bool first = true;
    for (const tagDPOINT& p : corners) first ? c.MoveTo(p) : c.LineTo(p), first = false;
    if (closed) c.ClosePath();
    return c.Take().front();
}

TSinkSubpath Circle(double cx, double cy, double r) {
    TSubpathCollector c;
    // A quarter arc's handle length is 4/3 * (sqrt(2) - 1) times the radius. With it each cubic
    // meets the circle exactly at its ends and strays by under 0.03 percent of r between them.
    const double k = 0.5522847498307936 * r;
    c.MoveTo({cx + r, cy});
    c.CurveTo({cx + r, cy + k}, {cx + k, cy + r}, {cx, cy + r});
    c.CurveTo({cx - k, cy + r}, {cx - r, cy + k}, {cx - r, cy});
    c.CurveTo({cx - r, cy - k}, {cx - k, cy - r}, {cx, cy - r});
    c.CurveTo({cx + k, cy - r}, {cx + r, cy - k}, {cx + r, cy});
    c.ClosePath();
    return c.Take().front();
}

// The winding number of p about the figures, their curves sampled finely.
int Winding(const std::vector<TSinkSubpath>& figures, tagDPOINT p) {
    // Adds up the angle by which the direction from p turns along each outline; a full turn about
    // p gives 2 pi, and the opposite direction gives -2 pi. p must not lie on an outline, where
    // that angle is undefined.
    double turn = 0;
    for (const TSinkSubpath& f : figures) {
        std::vector<tagDPOINT> line;
        // Neighbouring cubics share an end point, so segment i uses Points[i] to Points[i + 3].
        for (std::size_t i = 0; i + 3 < f.Points.size(); i += 3)
            for (int k = 0; k < 64; ++k) {
                const double t = k / 64.0, s = 1 - t;
                const tagDPOINT* q = &f.Points[i];
                line.push_back({s * s * s * q[0].x + 3 * s * s * t * q[1].x + 3 * s * t * t * q[2].x + t * t * t * q[3].x,
                                s * s * s * q[0].y + 3 * s * s * t * q[1].y + 3 * s * t * t * q[2].y + t * t * t * q[3].y});
            }
        // The samples stop at t = 63/64 of the last cubic, so the first point is added to close
        // the loop. Without it the turn would not be a whole number.
        line.push_back(f.Points.front());
        for (std::size_t i = 0; i + 1 < line.size(); ++i)
            turn += std::remainder(std::atan2(line[i + 1].y - p.y, line[i + 1].x - p.x) -
                                       std::atan2(line[i].y - p.y, line[i].x - p.x),
                                   2 * std::numbers::pi);
    }
    return int(std::lround(turn / (2 * std::numbers::pi)));
}

} // namespace

TEST(FigureClip, FillsKeepTheWindingOfEveryPointInsideAndNothingOutside) {
    // A ring turned the other way inside, a figure crossing the rectangle
    // twice, a circle, a comb whose two teeth reach in, and a figure wholly outside.
    const std::vector<TSinkSubpath> figures = {
        Figure({{0, 0}, {10, 0}, {10, 10}, {0, 10}}), Figure({{3, 3}, {3, 7}, {7, 7}, {7, 3}}),
        Figure({{4, -5}, {6, -5}, {6, 15}, {4, 15}}), Circle(12, 5, 4),
        Figure({{-2, 2}, {8, 2}, {8, 4}, {2, 4}, {2, 6}, {8, 6}, {8, 8}, {-2, 8}}), Figure({{30, 30}, {40, 30}, {40, 40}})};
    const QRectF r(QPointF(5, 1), QPointF(14, 9));
    const std::vector<TSinkSubpath> clipped = ClipFilledFigures(figures, r);
    // Six figures give five: the one wholly outside vanishes, while the comb's two separate teeth
    // still count as one figure.
    EXPECT_EQ(clipped.size(), 5u);
    // The samples fall on odd multiples of 0.05 (x runs 4.65, 5.35), so none hits a whole-number
    // edge. At (5.35, 3.15) the expected winding is 1 - 1 + 1 + 1 = 2, from square, hole, strip
    // and comb.
    for (double y = -5.95; y <= 16; y += 0.7)
        for (double x = -0.95; x <= 17; x += 0.7) {
            const tagDPOINT p{x, y};
            const bool inside = x > 5 && x < 14 && y > 1 && y < 9;
            EXPECT_EQ(Winding(clipped, p), inside ? Winding(figures, p) : 0) << x << ", " << y;
        }
    // Just inside the edges, where the cuts are joined.
    for (double t = 0.01; t < 1; t += 0.02) {
        for (const tagDPOINT p : {tagDPOINT{r.left() + 0.02, r.top() + t * r.height()},
                                  tagDPOINT{r.right() - 0.02, r.top() + t * r.height()},
                                  tagDPOINT{r.left() + t * r.width(), r.top() + 0.02},
                                  tagDPOINT{r.left() + t * r.width(), r.bottom() - 0.02}})
            EXPECT_EQ(Winding(clipped, p), Winding(figures, p)) << p.x << ", " << p.y;
    }
    for (const TSinkSubpath& f : clipped) {
        EXPECT_TRUE(f.Closed);
        EXPECT_EQ(f.Points.size() % 3, 1u);
        EXPECT_EQ(f.Points.front(), f.Points.back());
        // Handles are tested as well as end points. A cubic stays within the hull of its four
        // points, so the whole curve is inside too.
        for (const tagDPOINT& q : f.Points) EXPECT_TRUE(r.adjusted(-1e-9, -1e-9, 1e-9, 1e-9).contains(q.ToPointF()));
    }
    // The circle's arcs stay on the circle.
    const TSinkSubpath& arc = clipped[3];
    // Only segment ends are visited: each is either an original quarter point at distance 4 from
    // the centre or a cut on the right edge x = 14.
    for (std::size_t i = 0; i < arc.Points.size(); i += 3) {
        const double d = std::hypot(arc.Points[i].x - 12, arc.Points[i].y - 5);
        EXPECT_TRUE(std::abs(d - 4) < 1e-6 || std::abs(arc.Points[i].x - 14) < 1e-9) << i;
    }
}

TEST(FigureClip, OutlinesKeepTheirRunsInside) {
    const QRectF r(QPointF(0, 0), QPointF(10, 10));
    struct TCase {
        TSinkSubpath figure;
        // Runs are listed in drawing order. The second case leaves through the bottom at (5, 10)
        // and comes back at (8, 10), giving two runs.
        std::vector<std::pair<tagDPOINT, tagDPOINT>> runs;  // first and last point of each run
        bool staysClosed;
    } cases[] = {
        {Figure({{-5, 5}, {15, 5}}, false), {{{0, 5}, {10, 5}}}, false},
        {Figure({{-5, 5}, {5, 5}, {5, 20}, {8, 20}, {8, 5}, {20, 5}}, false), {{{0, 5}, {5, 10}}, {{8, 10}, {10, 5}}}, false},
        {Figure({{2, 2}, {8, 2}, {8, 8}, {2, 8}}), {{{2, 2}, {2, 2}}}, true},
        // A closed square cut by the right edge: one run through its start.
        {Figure({{5, 5}, {15, 5}, {15, 8}, {5, 8}}), {{{10, 8}, {10, 5}}}, false},
        {Figure({{20, 20}, {30, 30}}, false), {}, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.figure.Points.front().x);
        const std::vector<TSinkSubpath> runs = ClipOutlineFigures({c.figure}, r);
        // Stops here on a mismatch, because the loop indexes c.runs by the position in runs.
        ASSERT_EQ(runs.size(), c.runs.size());
        for (std::size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].Closed, c.staysClosed);
            EXPECT_NEAR(runs[i].Points.front().x, c.runs[i].first.x, 1e-9);
            EXPECT_NEAR(runs[i].Points.front().y, c.runs[i].first.y, 1e-9);
            EXPECT_NEAR(runs[i].Points.back().x, c.runs[i].second.x, 1e-9);
            EXPECT_NEAR(runs[i].Points.back().y, c.runs[i].second.y, 1e-9);
        }
    }
}
