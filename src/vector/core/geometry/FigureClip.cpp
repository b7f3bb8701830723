#include "vector/core/geometry/FigureClip.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using TCubic = std::array<tagDPOINT, 4>;

// One side of a line x = v or y = v: a point is inside when side * (coordinate - v) <= 0.
struct THalfPlane {
    bool vertical = true;  // the line x = v; else y = v
    double v = 0;
    double side = 1;
    double Of(const tagDPOINT& p) const { return side * ((vertical ? p.x : p.y) - v); }
    void Snap(tagDPOINT& p) const { (vertical ? p.x : p.y) = v; }
};

tagDPOINT Lerp(const tagDPOINT& a, const tagDPOINT& b, double t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

// The part of the curve between t0 and t1.
TCubic Part(const TCubic& c, double t0, double t1) {
    const auto split = [](const TCubic& q, double t, bool keepLeft) {
        const tagDPOINT a = Lerp(q[0], q[1], t), b = Lerp(q[1], q[2], t), d = Lerp(q[2], q[3], t);
        const tagDPOINT e = Lerp(a, b, t), f = Lerp(b, d, t), m = Lerp(e, f, t);
        return keepLeft ? TCubic{q[0], a, e, m} : TCubic{m, f, d, q[3]};
    };
    TCubic right = t0 > 0 ? split(c, t0, false) : c;
    if (t1 >= 1) return right;
    return split(right, (t1 - t0) / (1 - t0), true);
}

double At(const TCubic& c, const THalfPlane& h, double t) {
    const double s = 1 - t;
    return s * s * s * h.Of(c[0]) + 3 * s * s * t * h.Of(c[1]) + 3 * s * t * t * h.Of(c[2]) + t * t * t * h.Of(c[3]);
}

// The parameters in (0, 1) at which the curve crosses the line, in order:
// the curve is split at the turns of its distance to the line, and each
// monotone stretch that changes sign is halved down to its root.
std::vector<double> Crossings(const TCubic& c, const THalfPlane& h) {
    const double d0 = h.Of(c[0]), d1 = h.Of(c[1]), d2 = h.Of(c[2]), d3 = h.Of(c[3]);
    // The distance's derivative, 3 (A t^2 + B t + C).
    const double A = -d0 + 3 * d1 - 3 * d2 + d3, B = 2 * (d0 - 2 * d1 + d2), C = d1 - d0;
    std::vector<double> stops = {0.0};
    const auto turn = [&](double t) {
        if (t > 1e-9 && t < 1 - 1e-9) stops.push_back(t);
    };
    if (std::abs(A) > 1e-12) {
        const double disc = B * B - 4 * A * C;
        if (disc >= 0) {
            const double r = std::sqrt(disc);
            turn((-B - r) / (2 * A));
            turn((-B + r) / (2 * A));
        }
    } else if (std::abs(B) > 1e-12) {
        turn(-C / B);
    }
    stops.push_back(1.0);
    std::sort(stops.begin(), stops.end());
    std::vector<double> roots;
    for (std::size_t i = 0; i + 1 < stops.size(); ++i) {
        double lo = stops[i], hi = stops[i + 1];
        double flo = At(c, h, lo), fhi = At(c, h, hi);
        if ((flo > 0) == (fhi > 0) || (flo == 0 && i == 0) || (fhi == 0 && i + 2 == stops.size())) continue;
        for (int k = 0; k < 60; ++k) {
            const double mid = (lo + hi) / 2, fm = At(c, h, mid);
            if ((fm > 0) == (flo > 0)) lo = mid, flo = fm;
            else hi = mid;
        }
        const double t = (lo + hi) / 2;
        if (t > 1e-9 && t < 1 - 1e-9 && (roots.empty() || t - roots.back() > 1e-9)) roots.push_back(t);
    }
    return roots;
}

// A figure's segments cut where they cross the line, each piece marked inside or out.
struct TPiece {
    TCubic curve;
    bool inside;
};

std::vector<TPiece> Pieces(const TSinkSubpath& f, const THalfPlane& h) {
    std::vector<TPiece> pieces;
    for (std::size_t i = 0; i + 3 < f.Points.size(); i += 3) {
        const TCubic c{f.Points[i], f.Points[i + 1], f.Points[i + 2], f.Points[i + 3]};
        std::vector<double> cuts = Crossings(c, h);
        cuts.push_back(1.0);
        double from = 0;
        for (double to : cuts) {
            TCubic p = Part(c, from, to);
            if (from > 0) h.Snap(p[0]);
            if (to < 1) h.Snap(p[3]);
            pieces.push_back({p, At(c, h, (from + to) / 2) <= 0});
            from = to;
        }
    }
    return pieces;
}

void Append(TSinkSubpath& to, const TCubic& c) {
    if (to.Points.empty()) to.Points.push_back(c[0]);
    to.Points.insert(to.Points.end(), {c[1], c[2], c[3]});
}

void AppendLine(TSinkSubpath& to, const tagDPOINT& end) {
    const tagDPOINT from = to.Points.back();
    to.Points.insert(to.Points.end(), {from, end, end});
}

bool AllInside(const TSinkSubpath& f, const THalfPlane& h) {
    return std::all_of(f.Points.begin(), f.Points.end(), [&](const tagDPOINT& p) { return h.Of(p) <= 0; });
}

bool AllOutside(const TSinkSubpath& f, const THalfPlane& h) {
    return std::all_of(f.Points.begin(), f.Points.end(), [&](const tagDPOINT& p) { return h.Of(p) > 0; });
}

// The first piece inside that follows one outside, going round a closed
// figure; none (the count) when no piece is outside.
std::size_t RunStart(const std::vector<TPiece>& pieces) {
    for (std::size_t i = 0; i < pieces.size(); ++i)
        if (pieces[i].inside && !pieces[(i + pieces.size() - 1) % pieces.size()].inside) return i;
    return pieces.size();
}

// The pieces of a figure the line cuts, or none when it is wholly on one
// side: then `out` has the figure when it lies inside.
std::vector<TPiece> CutPieces(const TSinkSubpath& f, const THalfPlane& h, std::vector<TSinkSubpath>& out) {
    if (AllOutside(f, h)) return {};
    std::vector<TPiece> pieces;
    if (!AllInside(f, h)) pieces = Pieces(f, h);
    if (pieces.empty() || std::all_of(pieces.begin(), pieces.end(), [](const TPiece& p) { return p.inside; })) {
        out.push_back(f);
        return {};
    }
    return pieces;
}

// A closed figure's area on the inside of the line: the inside pieces in
// order, each stretch outside replaced by the straight run along the line.
void ClipFilled(const TSinkSubpath& f, const THalfPlane& h, std::vector<TSinkSubpath>& out) {
    const std::vector<TPiece> pieces = CutPieces(f, h, out);
    const std::size_t first = RunStart(pieces);
    if (first == pieces.size()) return;
    TSinkSubpath clipped;
    clipped.Closed = true;
    bool outside = false;
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        const TPiece& p = pieces[(first + k) % pieces.size()];
        if (!p.inside) {
            outside = true;
            continue;
        }
        if (outside) AppendLine(clipped, p.curve[0]);
        outside = false;
        Append(clipped, p.curve);
    }
    if (!(clipped.Points.back() == clipped.Points.front())) AppendLine(clipped, clipped.Points.front());
    out.push_back(std::move(clipped));
}

// An outline's runs on the inside of the line, each an open figure; a closed
// figure's run through its start is one run.
void ClipOutline(const TSinkSubpath& f, const THalfPlane& h, std::vector<TSinkSubpath>& out) {
    const std::vector<TPiece> pieces = CutPieces(f, h, out);
    if (pieces.empty()) return;
    const std::size_t first = f.Closed ? RunStart(pieces) % pieces.size() : 0;
    TSinkSubpath run;
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        const TPiece& p = pieces[(first + k) % pieces.size()];
        if (p.inside) {
            Append(run, p.curve);
            continue;
        }
        if (!run.Points.empty()) out.push_back(std::move(run));
        run = TSinkSubpath{};
    }
    if (!run.Points.empty()) out.push_back(std::move(run));
}

std::array<THalfPlane, 4> Sides(const QRectF& r) {
    return {THalfPlane{true, r.left(), -1}, THalfPlane{true, r.right(), 1}, THalfPlane{false, r.top(), -1},
            THalfPlane{false, r.bottom(), 1}};
}

template <class Clip>
std::vector<TSinkSubpath> ClipBySides(std::vector<TSinkSubpath> figures, const QRectF& r, Clip clip) {
    for (const THalfPlane& h : Sides(r)) {
        std::vector<TSinkSubpath> next;
        for (const TSinkSubpath& f : figures)
            if (f.Points.size() >= 4) clip(f, h, next);
        figures = std::move(next);
    }
    return figures;
}

} // namespace

std::vector<TSinkSubpath> ClipFilledFigures(const std::vector<TSinkSubpath>& figures, const QRectF& r) {
    std::vector<TSinkSubpath> closed = figures;
    for (TSinkSubpath& f : closed) {
        if (f.Points.size() >= 4 && !(f.Points.back() == f.Points.front())) AppendLine(f, f.Points.front());
        f.Closed = true;
    }
    return ClipBySides(std::move(closed), r, ClipFilled);
}

std::vector<TSinkSubpath> ClipOutlineFigures(const std::vector<TSinkSubpath>& figures, const QRectF& r) {
    return ClipBySides(figures, r, ClipOutline);
}
