// The vector layer's curve work at the sizes a user reaches: a free-hand
// stroke of 10,000 mouse positions fitted into Bezier segments, and 100,000
// cubic segments (100 paths of 1,000) flattened and measured. Each is timed
// beside a plain reference loop doing the same job:
// - fitting: the same recursive halving of the runs, each run fitted by a
//   textbook least-squares cubic (design matrix, normal equations solved by
//   Gaussian elimination) with the same acceptance test, so both make the
//   same splits;
// - flattening: de Casteljau subdivision of each segment until its control
//   points lie within the tolerance that the 121 samples per segment reach
//   on these curves, the pieces' end points collected and summed up.
// Ratio = time of ours / time of the reference. The flattening list is kept
// for the whole pass, as a renderer drawing one path after another keeps it;
// the fresh-list case shows a list made for each path.
#include "vector/core/geometry/BezierFlatten.h"
#include "vector/core/geometry/CurveFit.h"

#include <array>
#include <benchmark/benchmark.h>
#include <cmath>
#include <random>
#include <vector>

namespace {

constexpr int kStrokePoints = 10000;
constexpr int kPaths = 100;
constexpr int kSegmentsPerPath = 1000;

// Mouse positions of a long wavy stroke, on whole pixels, no two neighbours equal.
std::vector<QPointF> Stroke() {
    std::vector<QPointF> points;
    for (int i = 0; points.size() < std::size_t(kStrokePoints); ++i) {
        const double t = i * 0.01;
        const QPointF p(std::trunc(400 + 300 * std::sin(0.7 * t) + 40 * t),
                        std::trunc(400 + 250 * std::cos(1.1 * t) + 30 * std::sin(5 * t)));
        if (points.empty() || points.back() != p)
            points.push_back(p);
    }
    return points;
}

// Paths of random smooth-ish cubics, 20 to 200 pixels long each.
std::vector<std::vector<tagDPOINT>> Paths() {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> leg(-60.0, 60.0);
    std::vector<std::vector<tagDPOINT>> paths(kPaths);
    for (auto& path : paths) {
        path.emplace_back(1000, 1000);
        for (int i = 0; i < kSegmentsPerPath * 3; ++i)
            path.emplace_back(path.back().x + leg(random), path.back().y + leg(random));
    }
    return paths;
}

// ---- the reference fit -------------------------------------------------

bool SolveGauss(std::array<std::array<double, 5>, 4> a, double out[4]) {
    for (int col = 0; col < 4; ++col) {
        int pivot = col;
        for (int row = col + 1; row < 4; ++row)
            if (std::fabs(a[row][col]) > std::fabs(a[pivot][col]))
                pivot = row;
        if (a[pivot][col] == 0.0)
            return false;
        std::swap(a[col], a[pivot]);
        for (int row = col + 1; row < 4; ++row) {
            const double f = a[row][col] / a[col][col];
            for (int k = col; k < 5; ++k)
                a[row][k] -= f * a[col][k];
        }
    }
    for (int row = 3; row >= 0; --row) {
        double v = a[row][4];
        for (int k = row + 1; k < 4; ++k)
            v -= a[row][k] * out[k];
        out[row] = v / a[row][row];
    }
    return true;
}

// One run by the book: returns 0 fitted, 1 rejected, 2 singular.
int ReferenceFit(const std::vector<QPointF>& p, int s, int e, int limit) {
    const int n = e - s;
    std::vector<double> u(std::size_t(n), 0.0);
    for (int i = 1; i < n; ++i)
        u[std::size_t(i)] = u[std::size_t(i - 1)] + std::hypot(p[std::size_t(s + i)].x() - p[std::size_t(s + i - 1)].x(),
                                                                p[std::size_t(s + i)].y() - p[std::size_t(s + i - 1)].y());
    std::vector<std::array<double, 4>> rows(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const double v = u[std::size_t(i)] / u[std::size_t(n - 1)];
        rows[std::size_t(i)] = {v * v * v, v * v, v, 1.0};
    }
    double c[2][4];
    for (int axis = 0; axis < 2; ++axis) {
        std::array<std::array<double, 5>, 4> a{};
        for (int i = 0; i < n; ++i) {
            const QPointF& q = p[std::size_t(s + i)];
            const double value = axis == 0 ? q.x() : q.y();
            for (int j = 0; j < 4; ++j) {
                for (int k = 0; k < 4; ++k)
                    a[j][k] += rows[std::size_t(i)][j] * rows[std::size_t(i)][k];
                a[j][4] += rows[std::size_t(i)][j] * value;
            }
        }
        if (!SolveGauss(a, c[axis]))
            return 2;
    }
    double error[2] = {};
    for (int i = 0; i < n; ++i) {
        const QPointF& q = p[std::size_t(s + i)];
        for (int axis = 0; axis < 2; ++axis) {
            double fitted = 0.0;
            for (int j = 0; j < 4; ++j)
                fitted += rows[std::size_t(i)][j] * c[axis][j];
            const double r = fitted - (axis == 0 ? q.x() : q.y());
            error[axis] += std::trunc(r * r);
        }
    }
    return error[0] < limit && error[1] < limit ? 0 : 1;
}

void ReferenceRecursive(const std::vector<QPointF>& p, int s, int e, int& segments) {
    const int n = e - s;
    if (n < 2)
        return;
    if (n <= 3) {
        ++segments;
        return;
    }
    const int result = ReferenceFit(p, s, e, 2);
    if (result == 0)
        ++segments;
    if (result != 1)
        return;
    const int mid = s + n / 2 + 1;
    ReferenceRecursive(p, s, mid, segments);
    ReferenceRecursive(p, mid, e, segments);
}

void BM_FitStroke(benchmark::State& state) {
    const std::vector<QPointF> stroke = Stroke();
    std::size_t segments = 0;
    for (auto _ : state) {
        BezierCurveApproximator fitter;
        for (const QPointF& p : stroke)
            fitter.AddPoint(tagDPOINT(p));
        fitter.ApproximateRecursive(0, int(fitter.Points().size()));
        segments = fitter.Curves().size();
        benchmark::DoNotOptimize(fitter.Curves().data());
    }
    state.counters["segments"] = double(segments);
}

void BM_FitStrokeReference(benchmark::State& state) {
    const std::vector<QPointF> stroke = Stroke();
    int segments = 0;
    for (auto _ : state) {
        std::vector<QPointF> points(stroke.begin(), stroke.end());
        segments = 0;
        ReferenceRecursive(points, 0, int(points.size()), segments);
        benchmark::DoNotOptimize(segments);
    }
    state.counters["segments"] = segments;
}

// ---- the reference flattening -------------------------------------------

QPointF Mid(const QPointF& a, const QPointF& b) {
    return (a + b) * 0.5;
}

double DistanceToLine(const QPointF& p, const QPointF& a, const QPointF& b) {
    const QPointF d = b - a;
    const double length = std::hypot(d.x(), d.y());
    if (length == 0.0)
        return std::hypot(p.x() - a.x(), p.y() - a.y());
    return std::fabs(d.x() * (p.y() - a.y()) - d.y() * (p.x() - a.x())) / length;
}

void Subdivide(const QPointF& p0, const QPointF& p1, const QPointF& p2, const QPointF& p3, double tolerance,
               int depth, std::vector<QPointF>& out) {
    if (depth >= 16 || (DistanceToLine(p1, p0, p3) <= tolerance && DistanceToLine(p2, p0, p3) <= tolerance)) {
        out.push_back(p3);
        return;
    }
    const QPointF a = Mid(p0, p1), b = Mid(p1, p2), c = Mid(p2, p3);
    const QPointF ab = Mid(a, b), bc = Mid(b, c), m = Mid(ab, bc);
    Subdivide(p0, a, ab, m, tolerance, depth + 1, out);
    Subdivide(m, bc, c, p3, tolerance, depth + 1, out);
}

// The farthest the 121-sample polyline strays from the curve on these paths
// (the curve's point halfway in parameter between two samples, to their chord).
double SamplingTolerance(const std::vector<std::vector<tagDPOINT>>& paths) {
    TBezierPointList list;
    double worst = 0.0;
    for (const auto& path : paths) {
        list.CalculateCurvePoints(path, kSegmentsPerPath);
        for (int seg = 0; seg < kSegmentsPerPath; ++seg) {
            const TPointList& s = list.Samples()[std::size_t(seg)];
            for (int j = 1; j < s.Count(); ++j) {
                const QPointF mid = BezierPoint(path.data() + 3 * seg, (s[j - 1].T + s[j].T) / 2).ToPointF();
                worst = std::max(worst, DistanceToLine(mid, QPointF(s[j - 1].X, s[j - 1].Y), QPointF(s[j].X, s[j].Y)));
            }
        }
    }
    return worst;
}

void BM_FlattenSegments(benchmark::State& state) {
    const auto paths = Paths();
    TBezierPointList list;
    double length = 0.0;
    for (auto _ : state) {
        length = 0.0;
        for (const auto& path : paths) {
            list.CalculateCurvePoints(path, kSegmentsPerPath);
            length += list.GetCurveLength();
        }
        benchmark::DoNotOptimize(length);
    }
    state.counters["length"] = length;
    state.counters["points/segment"] = 121;
}

// The same with a fresh list for every path, as a one-off job makes it.
void BM_FlattenSegmentsFreshList(benchmark::State& state) {
    const auto paths = Paths();
    double length = 0.0;
    for (auto _ : state) {
        length = 0.0;
        for (const auto& path : paths) {
            TBezierPointList list;
            list.CalculateCurvePoints(path, kSegmentsPerPath);
            length += list.GetCurveLength();
        }
        benchmark::DoNotOptimize(length);
    }
    state.counters["length"] = length;
}

void BM_FlattenSegmentsReference(benchmark::State& state) {
    const auto paths = Paths();
    const double tolerance = SamplingTolerance(paths);
    std::vector<QPointF> polyline;
    double length = 0.0;
    std::size_t points = 0;
    for (auto _ : state) {
        length = 0.0;
        points = 0;
        for (const auto& path : paths) {
            polyline.clear();
            polyline.push_back(path[0].ToPointF());
            for (int seg = 0; seg < kSegmentsPerPath; ++seg) {
                const tagDPOINT* p = path.data() + 3 * seg;
                Subdivide(p[0].ToPointF(), p[1].ToPointF(), p[2].ToPointF(), p[3].ToPointF(), tolerance, 0, polyline);
            }
            for (std::size_t i = 1; i < polyline.size(); ++i)
                length += std::hypot(polyline[i].x() - polyline[i - 1].x(), polyline[i].y() - polyline[i - 1].y());
            points += polyline.size();
        }
        benchmark::DoNotOptimize(length);
    }
    state.counters["length"] = length;
    state.counters["tolerance"] = tolerance;
    state.counters["points/segment"] = double(points) / (kPaths * kSegmentsPerPath);
}

} // namespace

BENCHMARK(BM_FitStroke)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FitStrokeReference)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlattenSegments)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlattenSegmentsFreshList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlattenSegmentsReference)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
