#pragma once
// Closed and open paths of known geometry for the path geometry tests, and
// point tests on them independent of the engine's regions.
#include "vector/core/objects/VecData.h"

#include <QPainterPath>
#include <cmath>
#include <memory>
#include <vector>

namespace pathtest {

inline std::unique_ptr<TVecData> FromPoints(int window, std::vector<tagDPOINT> points, bool closed) {
    auto o = std::make_unique<TVecData>(window);
    o->Kind = 1;
    o->Count = std::int32_t((points.size() - 1) / 3);
    o->Points = std::move(points);
    o->PointFlags.assign(std::size_t(TVecData::FlagBytes(std::int64_t(o->Points.size()))), 0);
    o->Closed = closed;
    o->CalcBoundRect();
    return o;
}

// A polyline of straight segments through the corners (closed: back to the first).
inline std::unique_ptr<TVecData> Polyline(int window, const std::vector<tagDPOINT>& corners, bool closed) {
    std::vector<tagDPOINT> p{corners[0]};
    std::vector<tagDPOINT> ends(corners.begin() + 1, corners.end());
    if (closed) ends.push_back(corners[0]);
    for (const tagDPOINT& e : ends) {
        const tagDPOINT from = p.back();
        p.insert(p.end(), {from, e, e});
    }
    return FromPoints(window, std::move(p), closed);
}

inline std::unique_ptr<TVecData> Box(int window, double left, double top, double right, double bottom) {
    return Polyline(window, {{left, top}, {right, top}, {right, bottom}, {left, bottom}}, true);
}

// A circle of `arcs` cubic arcs.
inline std::unique_ptr<TVecData> Circle(int window, double cx, double cy, double r, int arcs = 4) {
    const double step = 2 * M_PI / arcs, k = 4.0 / 3.0 * std::tan(step / 4) * r;
    std::vector<tagDPOINT> p;
    for (int i = 0; i < arcs; ++i) {
        const double a0 = i * step, a1 = a0 + step;
        const tagDPOINT s{cx + r * std::cos(a0), cy + r * std::sin(a0)};
        const tagDPOINT e{cx + r * std::cos(a1), cy + r * std::sin(a1)};
        if (i == 0) p.push_back(s);
        p.push_back({s.x - k * std::sin(a0), s.y + k * std::cos(a0)});
        p.push_back({e.x + k * std::sin(a1), e.y - k * std::cos(a1)});
        p.push_back(e);
    }
    p.back() = p.front();
    return FromPoints(window, std::move(p), true);
}

inline QPainterPath Outline(const TVecData& o) {
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    path.moveTo(o.Points[0].ToPointF());
    for (std::size_t i = 1; i + 2 < o.Points.size(); i += 3)
        path.cubicTo(o.Points[i].ToPointF(), o.Points[i + 1].ToPointF(), o.Points[i + 2].ToPointF());
    path.closeSubpath();
    return path;
}

// The area of a closed path (shoelace over a fine flattening).
inline double Area(const TVecData& o) {
    const QPolygonF poly = Outline(o).toFillPolygon();
    double a = 0;
    for (int i = 0; i + 1 < poly.size(); ++i) a += poly[i].x() * poly[i + 1].y() - poly[i + 1].x() * poly[i].y();
    return std::abs(a) / 2;
}

} // namespace pathtest
