/*
 * Keeps a gradient's matrix relative to its object's box, where the box is the unit square.
 * Reading a placement multiplies that matrix by the box map, storing one multiplies by the
 * inverse, and mirroring works in the unit square without needing the box. In these QTransform
 * products the left factor applies first.
 */
#include "vector/core/geometry/GradientPlacement.h"

#include <algorithm>
#include <cmath>

namespace {

QTransform BoxMap(const QRectF& box) { return QTransform(box.width(), 0, 0, box.height(), box.left(), box.top()); }

QTransform FromMatrix(const std::array<double, 6>& m) { return QTransform(m[0], m[1], m[2], m[3], m[4], m[5]); }

void ToMatrix(const QTransform& t, std::array<double, 6>& m) {
    m = {t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy()};
}

} // namespace

QRectF GradientBox(const TVecData& o) {
    // Kinds other than 0 and 1, and paths without points, get a 1 x 1 box at the corner of their
    // bounds.
    const std::size_t held = o.Kind == 0 || o.Kind == 1 ? o.PathPointsHeld() : 0;
    if (held == 0) return QRectF(o.Bounds.left, o.Bounds.top, 1, 1);
    double left = o.Points[0].x, top = o.Points[0].y, right = left, bottom = top;
    for (std::size_t i = 1; i < held; ++i) {
        left = std::min(left, o.Points[i].x), right = std::max(right, o.Points[i].x);
        top = std::min(top, o.Points[i].y), bottom = std::max(bottom, o.Points[i].y);
    }
    return QRectF(left, top, std::max(right - left, 1.0), std::max(bottom - top, 1.0));
}

QTransform GradientSpaceToImage(const TVecData& o, const TGradientLayout& layout) {
    return FromMatrix(layout.Matrix) * BoxMap(GradientBox(o));
}

bool PlaceGradientSpace(const TVecData& o, const QTransform& toImage, TGradientLayout& layout) {
    const QRectF box = GradientBox(o);
    if (!(std::isfinite(box.width()) && std::isfinite(box.height()))) return false;
    bool invertible = false;
    const QTransform fromImage = BoxMap(box).inverted(&invertible);
    if (!invertible || !toImage.isAffine()) return false;
    const QTransform placed = toImage * fromImage;
    for (double v : {placed.m11(), placed.m12(), placed.m21(), placed.m22(), placed.dx(), placed.dy()})
        if (!std::isfinite(v)) return false;
    // Written last, after every check, so a failure leaves the layout alone.
    ToMatrix(placed, layout.Matrix);
    return true;
}

void MirrorGradientLayout(TGradientLayout& layout, std::int32_t kind) {
    if (kind != 1 && kind != 2) return;
    // The flip maps x to 1 - x, or y to 1 - y: 0.25 becomes 0.75.
    const QTransform flip = kind == 1 ? QTransform(-1, 0, 0, 1, 1, 0) : QTransform(1, 0, 0, -1, 0, 1);
    ToMatrix(FromMatrix(layout.Matrix) * flip, layout.Matrix);
}
