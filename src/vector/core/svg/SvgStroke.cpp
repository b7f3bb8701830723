#include "vector/core/svg/SvgStroke.h"

#include <QPainterPath>
#include <QPainterPathStroker>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// The user dash holds three dash-and-gap pairs.
constexpr std::size_t kPenDashes = 6;

tagDPOINT Minus(const tagDPOINT& a, const tagDPOINT& b) { return {a.x - b.x, a.y - b.y}; }
bool Zero(const tagDPOINT& v) { return v.x == 0 && v.y == 0; }

// The direction in which a segment leaves its start and arrives at its end.
tagDPOINT Leaving(const tagDPOINT* s) {
    for (int k = 1; k <= 3; ++k)
        if (!Zero(Minus(s[k], s[0]))) return Minus(s[k], s[0]);
    return {0, 0};
}
tagDPOINT Arriving(const tagDPOINT* s) {
    for (int k = 2; k >= 0; --k)
        if (!Zero(Minus(s[3], s[k]))) return Minus(s[3], s[k]);
    return {0, 0};
}

// The miter length over the width at a corner: 1 / sin(half the angle between the segments).
double MiterRatio(const tagDPOINT& in, const tagDPOINT& out) {
    const double a = std::hypot(in.x, in.y), b = std::hypot(out.x, out.y);
    if (a == 0 || b == 0) return 1;
    // The angle between the way back and the way on.
    const double c = std::clamp((-in.x * out.x - in.y * out.y) / (a * b), -1.0, 1.0);
    const double half = std::acos(c) / 2;
    return std::sin(half) > 1e-12 ? 1 / std::sin(half) : HUGE_VAL;
}

// The miter ratios of every corner of the figures, figure breaks aside.
std::vector<double> Corners(const std::vector<TSinkSubpath>& figures) {
    std::vector<double> ratios;
    for (const TSinkSubpath& f : figures) {
        const std::size_t n = f.Points.size() < 4 ? 0 : (f.Points.size() - 1) / 3;
        for (std::size_t k = 0; k + 1 < n; ++k)
            ratios.push_back(MiterRatio(Arriving(&f.Points[3 * k]), Leaving(&f.Points[3 * k + 3])));
        if (f.Closed && n > 1) ratios.push_back(MiterRatio(Arriving(&f.Points[3 * (n - 1)]), Leaving(&f.Points[0])));
    }
    return ratios;
}

} // namespace

bool SvgStrokeNeedsOutline(const std::vector<TSinkSubpath>&, const TSvgPaint& p) {
    if (!p.dashes.empty()) {
        // Square caps lengthen every dash by the width, the pen's flat ends
        // do not: a row of squares (dashes of no length) would draw nothing.
        if (p.cap == TSvgPaint::TCap::Square) return true;
        const double period = std::accumulate(p.dashes.begin(), p.dashes.end(), 0.0);
        if (p.dashes.size() > kPenDashes) return true;
        if (period > 0 && std::abs(std::remainder(p.dashOffset, period)) > 1e-9 * std::max(1.0, period)) return true;
    }
    return false;
}

TSvgPenApproximations SvgPenApproximations(const std::vector<TSinkSubpath>& figures, const TSvgPaint& p) {
    TSvgPenApproximations found;
    const auto note = [&](TSvgPenApproximation a) { found.lines[std::size_t(a)] = 1; };
    const bool round = p.Round();
    // Ends show on open figures only, corners where the way turns.
    bool ends = false;
    for (const TSinkSubpath& f : figures) ends = ends || !f.Closed;
    if (ends && p.cap == TSvgPaint::TCap::Square)
        note(round ? TSvgPenApproximation::SquareEndsRound : TSvgPenApproximation::SquareEndsFlat);
    if (ends && round && p.cap == TSvgPaint::TCap::Butt) note(TSvgPenApproximation::FlatEndsRound);
    const std::vector<double> corners = Corners(figures);
    const bool turns = std::any_of(corners.begin(), corners.end(), [](double r) { return r > 1 + 1e-9; });
    if (!turns || p.join == TSvgPaint::TJoin::Round) return found;
    if (round) {
        note(TSvgPenApproximation::CornersRound);
        return found;
    }
    if (p.join == TSvgPaint::TJoin::Bevel) {
        note(TSvgPenApproximation::BevelsMitred);
        return found;
    }
    // Mitred corners take the document's own limit.
    return found;
}

std::vector<TSinkSubpath> SvgStrokeOutline(const std::vector<TSinkSubpath>& figures, const TSvgPaint& p,
                                           double width) {
    QPainterPath path;
    for (const TSinkSubpath& f : figures) {
        if (f.Points.empty()) continue;
        path.moveTo(f.Points[0].ToPointF());
        for (std::size_t i = 1; i + 2 < f.Points.size(); i += 3)
            path.cubicTo(f.Points[i].ToPointF(), f.Points[i + 1].ToPointF(), f.Points[i + 2].ToPointF());
        if (f.Closed) path.closeSubpath();
    }
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(p.cap == TSvgPaint::TCap::Round    ? Qt::RoundCap
                        : p.cap == TSvgPaint::TCap::Square ? Qt::SquareCap
                                                           : Qt::FlatCap);
    stroker.setJoinStyle(p.join == TSvgPaint::TJoin::Round   ? Qt::RoundJoin
                         : p.join == TSvgPaint::TJoin::Bevel ? Qt::BevelJoin
                                                             : Qt::SvgMiterJoin);
    stroker.setMiterLimit(p.miterLimit);
    if (!p.dashes.empty() && p.strokeWidth > 0) {
        // In widths; a dash of no length is drawn only from one of some length.
        QList<qreal> dashes;
        for (std::size_t i = 0; i < p.dashes.size(); ++i)
            dashes.push_back(std::max(p.dashes[i] / p.strokeWidth, i % 2 == 0 ? 1.0 / 64 : 0.0));
        stroker.setDashPattern(dashes);
        stroker.setDashOffset(p.dashOffset / p.strokeWidth);
    }
    const QPainterPath outline = stroker.createStroke(path);
    TSubpathCollector collector;
    for (int i = 0; i < outline.elementCount(); ++i) {
        const QPainterPath::Element e = outline.elementAt(i);
        if (e.isMoveTo()) {
            if (i > 0) collector.ClosePath();
            collector.MoveTo(tagDPOINT(QPointF(e)));
        } else if (e.isLineTo()) {
            collector.LineTo(tagDPOINT(QPointF(e)));
        } else if (e.isCurveTo() && i + 2 < outline.elementCount()) {
            collector.CurveTo(tagDPOINT(QPointF(e)), tagDPOINT(QPointF(outline.elementAt(i + 1))),
                              tagDPOINT(QPointF(outline.elementAt(i + 2))));
            i += 2;
        }
    }
    collector.ClosePath();
    return collector.Take();
}
