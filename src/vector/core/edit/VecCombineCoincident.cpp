// The merge of pairs whose outlines coincide in part: identical shapes and
// shapes that share an edge give the crossing search no clean crossings, so
// their union is taken from the painter-path union on a fine grid instead.
// It is taken only when it is one outline without a hole that neither shape
// holds alone; side by side, touching at a point or nested pairs stay refused.
#include "vector/core/edit/VecDraw.h"

#include "vector/core/edit/VecListEdit.h"
#include "vector/core/render/VecRender.h"

#include <QPainterPath>
#include <QTransform>
#include <cmath>

namespace {

// The union is computed this many times finer than image pixels, so that
// Qt's fixed flattening tolerance stays far below a pixel.
constexpr double kUnionGrid = 64.0;
// Areas that differ by less than this share of the union count as equal.
constexpr double kAreaTolerance = 0.002;

double PolygonArea(const QPolygonF& p) {
    double twice = 0.0;
    for (int i = 0; i + 1 < p.size(); ++i) twice += p[i].x() * p[i + 1].y() - p[i + 1].x() * p[i].y();
    if (!p.isEmpty() && p.front() != p.back()) twice += p.back().x() * p.front().y() - p.front().x() * p.back().y();
    return std::abs(twice) / 2.0;
}

double PathArea(const QPainterPath& path) {
    double area = 0.0;
    for (const QPolygonF& p : path.toFillPolygons()) area += PolygonArea(p);
    return area;
}

// The corners of the outline: repeated points and points on a straight run dropped.
std::vector<QPointF> Corners(const QPolygonF& polygon) {
    std::vector<QPointF> pts;
    for (const QPointF& p : polygon)
        if (pts.empty() || QLineF(pts.back(), p).length() > 1e-6) pts.push_back(p);
    if (pts.size() > 1 && QLineF(pts.front(), pts.back()).length() <= 1e-6) pts.pop_back();
    bool dropped = true;
    while (dropped && pts.size() > 3) {
        dropped = false;
        for (std::size_t i = 0; i < pts.size() && pts.size() > 3; ++i) {
            const QPointF a = pts[(i + pts.size() - 1) % pts.size()], b = pts[i], c = pts[(i + 1) % pts.size()];
            const double cross = (b.x() - a.x()) * (c.y() - a.y()) - (b.y() - a.y()) * (c.x() - a.x());
            if (std::abs(cross) <= 1e-9 * QLineF(a, c).length() * QLineF(a, c).length() + 1e-12) {
                pts.erase(pts.begin() + std::ptrdiff_t(i));
                dropped = true;
            }
        }
    }
    return pts;
}

// A corner visited twice: the outline touches itself (two shapes meeting at a point).
bool TouchesItself(const std::vector<QPointF>& corners) {
    for (std::size_t i = 0; i < corners.size(); ++i)
        for (std::size_t j = i + 1; j < corners.size(); ++j)
            if (QLineF(corners[i], corners[j]).length() <= 1e-6) return true;
    return false;
}

// A closed path of straight segments through the corners (image pixels),
// with the settings of `look`.
std::unique_ptr<TVecData> StraightOutline(const TVecData& look, const std::vector<QPointF>& corners) {
    auto o = CopyOf(&look, look.GetWindowNumber());
    if (!o) return nullptr;
    o->Points.clear();
    const std::size_t n = corners.size();
    for (std::size_t i = 0; i <= n; ++i) {
        const tagDPOINT p(corners[i % n] / kUnionGrid);
        if (i > 0) {
            o->Points.push_back(o->Points.back());
            o->Points.push_back(p);
        }
        o->Points.push_back(p);
    }
    o->Count = std::int32_t(n);
    o->Closed = true;
    o->PointFlags.assign(std::size_t(TVecData::FlagBytes(std::int64_t(o->Points.size()))), 0);
    return o;
}

} // namespace

namespace {

// The same area twice: the union is the back object's own curves.
bool SameShape(TVecDataList& results, const TVecData& first) {
    auto same = CopyOf(&first, first.GetWindowNumber());
    if (!same) return false;
    results.push_back(std::move(same));
    return true;
}

} // namespace

bool TVecDraw::CoincidentUnion(TVecDataList& results, const TVecData& first, const TVecData& second) {
    if (first.Points == second.Points) return SameShape(results, first);
    const QTransform fine = QTransform::fromScale(kUnionGrid, kUnionGrid);
    const QPainterPath a = fine.map(TVecRenderer::ObjectPath(first)), b = fine.map(TVecRenderer::ObjectPath(second));
    const QPainterPath united = a.united(b).simplified();
    const QList<QPolygonF> outlines = united.toFillPolygons();
    if (outlines.size() != 1) return false;  // side by side, or with a hole
    const double u = PolygonArea(outlines.front()), areaA = PathArea(a), areaB = PathArea(b);
    const double tolerance = kAreaTolerance * u;
    // The same area drawn another way (another start, the other direction).
    if (u > 0.0 && std::abs(u - areaA) <= tolerance && std::abs(u - areaB) <= tolerance)
        return SameShape(results, first);
    // One shape holds the other: nothing to merge.
    if (u <= 0.0 || std::abs(u - std::max(areaA, areaB)) <= tolerance) return false;
    const std::vector<QPointF> corners = Corners(outlines.front());
    if (corners.size() < 3 || TouchesItself(corners)) return false;
    auto outline = StraightOutline(first, corners);
    if (!outline) return false;
    results.push_back(std::move(outline));
    return true;
}
