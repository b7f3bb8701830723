#pragma once
// Small rules the editing commands of the vector engine share.
#include "vector/core/objects/VecData.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace vecedit {

// The empty rectangle every join starts from.
inline constexpr TVecRect kNoRect{INT_MAX, INT_MAX, 0, 0};

inline bool IsSelectedIn(const std::unique_ptr<TVecData>& o, std::int32_t window) {
    return o && o->Selected && o->BelongsTo(window);
}
// Calls `change(index, object)` for each selected object of `window`, in list order.
template <class Change>
void ForEachSelectedIn(TVecDataList& list, std::int32_t window, Change&& change) {
    for (std::int32_t i = 0; i < std::int32_t(list.size()); ++i)
        if (IsSelectedIn(list[std::size_t(i)], window)) change(i, *list[std::size_t(i)]);
}
inline bool IsPath(const TVecData& o) { return o.Kind == 0 || o.Kind == 1; }
// A text laid along a path.
inline bool IsCurveText(const TVecData& o) { return o.Lines && o.Lines->Path; }

// Conversions of doubles to integers truncate toward zero, clamped.
inline std::int32_t Trunc(double v) {
    if (!(v == v)) return 0;
    return std::int32_t(std::clamp(std::trunc(v), double(INT_MIN), double(INT_MAX)));
}

// The rectangle pushed out by `by` on every side, truncated.
inline TVecRect Widened(const TVecRect& r, double by) {
    return {Trunc(r.left - by), Trunc(r.top - by), Trunc(r.right + by), Trunc(r.bottom + by)};
}

// The rectangle with its smaller left and top first, however it was stored.
inline TVecRect InOrder(const TVecRect& r) {
    return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right), std::max(r.top, r.bottom)};
}

// Keeps the smaller left and top and the larger right and bottom.
inline void Join(TVecRect& r, const TVecRect& o) {
    r.left = std::min(r.left, o.left);
    r.top = std::min(r.top, o.top);
    r.right = std::max(r.right, o.right);
    r.bottom = std::max(r.bottom, o.bottom);
}
inline TVecRect Inflated(const TVecRect& r, std::int32_t m) {
    return {r.left - m, r.top - m, r.right + m, r.bottom + m};
}

// The bounds of a path from all its points, truncated; kNoRect without a
// point. An object above or left of the design keeps its own right and
// bottom edges, not the design's edge at 0.
inline TVecRect PointBounds(const TVecData& o, std::size_t count) {
    count = std::min(count, o.Points.size());
    if (count == 0) return kNoRect;
    TVecRect b{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (std::size_t i = 0; i < count; ++i) {
        const tagDPOINT& p = o.Points[i];
        b.left = Trunc(std::min(double(b.left), p.x));
        b.top = Trunc(std::min(double(b.top), p.y));
        b.right = Trunc(std::max(double(b.right), p.x));
        b.bottom = Trunc(std::max(double(b.bottom), p.y));
    }
    return b;
}
// The selection bit of point j of a path.
inline bool PointBit(const TVecData& o, std::size_t j) {
    return j / 8 < o.PointFlags.size() && (o.PointFlags[j / 8] >> (j % 8)) & 1;
}
inline void SetPointBit(TVecData& o, std::size_t j, bool on) {
    const std::size_t need = std::size_t(TVecData::FlagBytes(std::int64_t(o.Points.size())));
    if (o.PointFlags.size() < need) o.PointFlags.resize(need, 0);
    if (j / 8 >= o.PointFlags.size()) return;
    const auto bit = std::uint8_t(1u << (j % 8));
    o.PointFlags[j / 8] = on ? std::uint8_t(o.PointFlags[j / 8] | bit) : std::uint8_t(o.PointFlags[j / 8] & ~bit);
}
inline void ClearPointBits(TVecData& o) { std::fill(o.PointFlags.begin(), o.PointFlags.end(), std::uint8_t(0)); }

// A motif's parts turned upside down about the middle of their joint y
// range: they run along a mirrored path, so their x stays.
inline void FlipPartsUpsideDown(TVecDataList& parts) {
    double y0 = 2147483647.0, y1 = 0.0;
    for (const auto& c : parts)
        if (c)
            for (const tagDPOINT& p : c->Points) y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    const double mid = y0 + (y1 - y0) * 0.5;
    for (auto& c : parts)
        if (c)
            for (tagDPOINT& p : c->Points) p.y = 2 * mid - p.y;
}

// How many points a transform moves: the five frame corners of a text box,
// every control point of any other object.
inline std::size_t MovedPoints(const TVecData& o) {
    return o.Kind == 5 ? std::min<std::size_t>(o.Points.size(), 5) : o.PathPointsHeld();
}
// Turns an object left to right within [0, width]: its bounds and, but for a
// text box (which keeps its words and anchors), its points.
inline void MirrorWithin(TVecData& o, std::int32_t width) {
    const TVecRect b = o.Bounds;
    o.Bounds.left = width - b.right;
    o.Bounds.right = width - b.left;
    if (o.Kind == 5) return;
    for (std::size_t k = 0; k < MovedPoints(o); ++k) o.Points[k].x = width - o.Points[k].x;
}
// Moves an object by whole pixels: its points, bounds and text frame (a
// text box is laid out again by the caller).
inline void OffsetObject(TVecData& o, std::int32_t dx, std::int32_t dy) {
    o.Bounds = {o.Bounds.left + dx, o.Bounds.top + dy, o.Bounds.right + dx, o.Bounds.bottom + dy};
    if (o.Kind == 5) {
        o.BoxLeft += dx;
        o.BoxTop += dy;
        o.CentreX += dx;
        o.CentreY += dy;
    }
    for (std::size_t k = 0; k < MovedPoints(o); ++k) {
        o.Points[k].x += dx;
        o.Points[k].y += dy;
    }
}

} // namespace vecedit
