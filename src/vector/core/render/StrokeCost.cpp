#include "vector/core/render/StrokeCost.h"

#include <algorithm>
#include <cmath>

namespace {
// What one segment costs the smoothing of itself, as pixels (about 10 us).
constexpr double kSegmentWork = 400;
} // namespace

double DevicePenWidth(const QTransform& world, double penWidth) {
    const double scale = std::max(std::hypot(world.m11(), world.m12()), std::hypot(world.m21(), world.m22()));
    // Written so that a width or scale that is not a number gives one pixel.
    const double width = (penWidth > 1.0 ? penWidth : 1.0) * scale;
    return width > 1.0 ? std::min(width, kMaxDevicePenWidth) : 1.0;
}

TStrokeReach StrokeReachWithin(const TVecData& o, const QTransform& world, double penWidth, const QRectF& target) {
    TStrokeReach total;
    const std::size_t held = o.PathPointsHeld();
    if (held < 4 || target.isEmpty()) return total;
    // Half the pen at a round or flat end, up to the whole pen at a mitred corner.
    const double reach = DevicePenWidth(world, penWidth) + 1.0;
    for (std::size_t i = 0; i + 3 < held; i += 3) {
        const QPointF first = world.map(o.Points[i].ToPointF());
        double left = first.x(), right = left, top = first.y(), bottom = top;
        for (std::size_t k = 1; k < 4; ++k) {
            const QPointF p = world.map(o.Points[i + k].ToPointF());
            left = std::min(left, p.x());
            right = std::max(right, p.x());
            top = std::min(top, p.y());
            bottom = std::max(bottom, p.y());
        }
        const QRectF met =
            QRectF(QPointF(left - reach, top - reach), QPointF(right + reach, bottom + reach)).intersected(target);
        if (met.isEmpty()) continue;
        // Smoothing costs as the centre box's pixels (a segment slanting
        // across many rows and columns meets every other edge on them) and
        // the pen's along its sides.
        const double across = std::max(met.width() - 2 * reach, 0.0), down = std::max(met.height() - 2 * reach, 0.0);
        total.pixels += across * down + reach * (across + down + reach) + kSegmentWork;
        total.rows += met.height();
    }
    return total;
}

TStrokeWay ChooseStrokeWay(const TVecData& o, const QTransform& world, double penWidth, const QRectF& target,
                           bool smooth) {
    const TStrokeReach reach = StrokeReachWithin(o, world, penWidth, target);
    if (smooth && reach.pixels <= kMaxSmoothStrokeReach) return TStrokeWay::Smoothed;
    if (reach.rows <= kMaxOutlineStrokeRows) return TStrokeWay::Unsmoothed;
    return TStrokeWay::ByDistance;
}
