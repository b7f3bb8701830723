#pragma once
// A point or vector of two doubles in image pixels, x to the right and y
// downwards: the control points of vector objects.
#include <QPoint>
#include <QPointF>

#include <climits>
#include <cstdint>

struct tagDPOINT {
    double x;
    double y;
    // Leaves both values unset, as the point arrays are filled right after.
    tagDPOINT() = default;
    constexpr tagDPOINT(double px, double py) : x(px), y(py) {}
    constexpr explicit tagDPOINT(const QPoint& p) : x(p.x()), y(p.y()) {}
    constexpr explicit tagDPOINT(const QPointF& p) : x(p.x()), y(p.y()) {}
    constexpr QPointF ToPointF() const { return {x, y}; }
    constexpr bool operator==(const tagDPOINT&) const = default;
};

// A coordinate truncated toward zero to whole pixels, held within the
// integer range.
inline std::int32_t TruncCoord(double v) {
    if (!(v > double(INT_MIN))) return INT_MIN;
    if (!(v < double(INT_MAX))) return INT_MAX;
    return std::int32_t(v);
}
inline QPoint DPointToPoint(const tagDPOINT& p) { return {TruncCoord(p.x), TruncCoord(p.y)}; }
