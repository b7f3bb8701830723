/*
 * Turns three points into pieces ready for drawing: point chains for the plain and tapered curve,
 * dashes for the dotted one. Collinear points are sorted out first and reported as straight.
 * Otherwise each end is turned into the parabola's own frame, where its arc is v = k * u * u, and
 * the sampled points are turned back; only the level symmetric chord is computed directly. No
 * state is kept between calls.
 */
#include "tools/draw/core/CurvePoints.h"

#include "tools/draw/core/ParabolaFrame.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

TCurveChain BuildCurve(TDrawPoint p1, TDrawPoint p2, TDrawPoint p3, double penSize, bool symmetricPlain) {
    TCurveChain chain;
    if (Collinear(p1, p2, p3)) {
        chain.straight = true;
        chain.arcs.push_back({{p1, 0.0}, {p2, 1.0}});
        return chain;
    }
    const double step = CurveStep(penSize);
    if (symmetricPlain && p1.y == p2.y && p3.x - p1.x == p2.x - p3.x) {
        const int h = std::abs(p1.x - p3.x);
        // P1 (0,100), P2 (40,100) and P3 (20,60) give h 20 and k 0.1, so t 10 lands on y 70.
        const double k = double(p1.y - p3.y) / (double(h) * h);
        for (int side : {1, -1}) {
            std::vector<TDrawCurvePoint> arc;
            for (double t = 0; t <= h; t += step)
                arc.push_back({{int(p3.x + side * t), int(p3.y + k * t * t)}, 0.5});
            // The steps seldom land exactly on h, so the end point is added explicitly.
            arc.push_back({{side > 0 ? std::max(p1.x, p2.x) : std::min(p1.x, p2.x), p1.y}, side > 0 ? 1.0 : 0.0});
            chain.arcs.push_back(std::move(arc));
        }
        return chain;
    }
    const TParabolaFrame frame = MakeParabolaFrame(p1, p2, p3);
    for (int end = 0; end < 2; ++end) {
        const TDrawPoint e = end == 0 ? p1 : p2;
        double u = 0, v = 0;
        frame.Turn(e, u, v);
        std::vector<TDrawCurvePoint> arc;
        // An end on the axis has no parabola through it, and dividing by u * u would fail.
        if (std::fabs(u) > 1e-9) {
            const double k = v / (u * u);
            const double dir = u >= 0 ? step : -step;
            for (double t = 0; u >= 0 ? t <= u : t >= u; t += dir) {
                double x = 0, y = 0;
                frame.At(t, k, x, y);
                // Halfway along, f is 0.25: the fraction is 0.25 towards P1 and 0.75 towards P2.
                const double f = std::fabs(t / u) * 0.5;
                arc.push_back({{int(x), int(y)}, end == 0 ? 0.5 - f : 0.5 + f});
            }
        } else {
            arc.push_back({p3, 0.5});  // an end on the axis: a straight piece to it
        }
        arc.push_back({e, end == 0 ? 0.0 : 1.0});
        chain.arcs.push_back(std::move(arc));
    }
    return chain;
}

std::vector<TDash> DottedCurve(TDrawPoint p1, TDrawPoint p2, TDrawPoint p3, TDotStyle style, int penSize,
                               bool& straight) {
    straight = Collinear(p1, p2, p3);
    if (straight)
        return {};
    const TParabolaFrame frame = MakeParabolaFrame(p1, p2, p3);
    const long long period = (long long)(style.Dot + style.Gap) * penSize;
    std::vector<TDash> dots;
    for (const TDrawPoint e : {p1, p2}) {
        double u = 0, v = 0;
        frame.Turn(e, u, v);
        const int tu = int(u), tv = int(v);
        if (tu == 0)
            continue;
        const double k = v / (u * u);
        if (period <= 0) {
            // Nothing to divide: the arc solid, as a chain of short pieces.
            const double step = CurveStep(penSize), dir = tu > 0 ? step : -step;
            double px = p3.x, py = p3.y;
            for (double t = dir; tu > 0 ? t <= tu : t >= tu; t += dir) {
                double x = 0, y = 0;
                frame.At(t, k, x, y);
                dots.push_back({{RoundHalf(px), RoundHalf(py)}, {RoundHalf(x), RoundHalf(y)}});
                px = x, py = y;
            }
            continue;
        }
        const double length = std::sqrt((tu + 1.0) * (tu + 1.0) + (tv + 1.0) * (tv + 1.0));
        const long long n = (long long)(length / double(period) + 1.0);
        // Doubled units keep the half gaps whole. For length 50, Dot 3, Gap 2 and pen 2, n is 6, q
        // 10, d 4 and total 60, so the first dot spans 3/60 to 7/60 of tu.
        const long long q = 2LL * (style.Dot + style.Gap), d = 2LL * (style.Dot - 1), total = n * q;
        for (long long i = 0; i < n; ++i) {
            const long long a = i * q + style.Gap + 1, b = a + d;
            const double ta = double(tu) * a / double(total), tb = double(tu) * b / double(total);
            double xa = 0, ya = 0, xb = 0, yb = 0;
            frame.At(ta, k, xa, ya);
            frame.At(tb, k, xb, yb);
            dots.push_back({{RoundHalf(xa), RoundHalf(ya)}, {RoundHalf(xb), RoundHalf(yb)}});
        }
    }
    return dots;
}
