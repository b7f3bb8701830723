// Whether a point lies on the outline of one path object, within a reach
// that grows with the line width and with a reduced view, and how far from
// the outline it lies; whether it lies inside a path's area; and what the
// colour pick hits: a text, an outline or an area.
#include "vector/core/edit/VecSelection.h"

#include "vector/core/objects/NVector.h"
#include "vector/core/geometry/PlaneGeometry.h"
#include "vector/core/geometry/SegmentSampling.h"
#include "vector/core/edit/VecDraw.h"
#include "vector/core/objects/VecEditCommon.h"
#include "vector/core/objects/VecLayerHost.h"

#include <QPainterPath>
#include <QPoint>

using vecedit::IsPath;
using vecedit::Trunc;

namespace {

// The pick width from the line width and the view: a magnified view picks
// the line itself (a little wider for thin lines below 6:1), a 1:1 or
// reduced one at least five screen pixels.
float PickWidth(double lineWidth, std::int32_t extra, double scale, const TVecViewMapping& view) {
    const float t = float(lineWidth);
    if (extra != -1) return t + float(extra);
    if (view.ZoomIn > view.ZoomOut) {
        if (view.ZoomIn >= 6 * view.ZoomOut) return t;
        if (t <= 1.0f) return 2.0f * t;
        if (t <= 2.0f) return 1.5f * t;
        return t;
    }
    const float least = float(5.0 / scale);
    return least > t ? least : t;
}

QPoint ToPixel(const tagDPOINT& p) { return {Trunc(p.x), Trunc(p.y)}; }

// The line pieces of one cubic between integer points: as fine as a pixel
// along the control polygon, the pieces' ends rounded to whole pixels.
template <typename Piece>
bool FlattenCubic(const QPoint (&c)[4], Piece&& piece) {
    double length = 0.0;
    for (int i = 0; i < 3; ++i) length += std::hypot(double(c[i + 1].x() - c[i].x()), double(c[i + 1].y() - c[i].y()));
    const int steps = std::clamp(int(length / 2.0) + 1, 2, 128);
    const tagDPOINT q[4] = {tagDPOINT(c[0]), tagDPOINT(c[1]), tagDPOINT(c[2]), tagDPOINT(c[3])};
    QPoint previous = c[0];
    bool found = false;
    SampleSegment(q, steps, [&](const tagDPOINT& at) {
        if (found) return;
        const QPoint next(int(std::lround(at.x)), int(std::lround(at.y)));
        found = piece(previous, next);
        previous = next;
    });
    return found;
}

} // namespace

double TVecSelection::HitTestObject(const TVecData& object, std::int32_t x, std::int32_t y, std::int32_t offsetX,
                                    std::int32_t offsetY, std::int32_t extraTolerance, double scale) const {
    if (scale == 0.0) return -1.0;
    const TNVector* const layer = engine_.CurrentNVector();
    const std::int32_t px = Trunc((double(x) + offsetX) / scale);
    const std::int32_t py = Trunc((double(y) + offsetY) / scale);
    const TVecViewMapping view = layer ? layer->Host().VecView() : TVecViewMapping{};
    const float width = PickWidth(object.PenWidth, extraTolerance, scale, view);
    const TVecRect& b = object.Bounds;
    if (px < b.left - width || px > b.right + width || py < b.top - width || py > b.bottom + width) return -1.0;

    const std::size_t held = object.PathPointsHeld();
    if (held < 4) return -1.0;
    const double reach = double(width) * 0.5 + 0.25;
    double found = -1.0;
    // Pieces in outline order; the first within reach ends the search.
    const auto piece = [&](const QPoint& p, const QPoint& q) {
        if (p == q) return false;
        const double d = PointToSegmentDistance(p.x(), p.y(), q.x(), q.y(), px, py, width);
        if (d > reach) return false;
        found = d;
        return true;
    };
    for (std::size_t s = 0; s + 3 < held; s += 3) {
        const QPoint c[4] = {ToPixel(object.Points[s]), ToPixel(object.Points[s + 1]), ToPixel(object.Points[s + 2]),
                             ToPixel(object.Points[s + 3])};
        // A straight segment is measured as the one line between its anchors.
        const bool straight = c[1] == c[0] && c[2] == c[3] && c[1] != c[2];
        if (straight ? piece(c[0], c[3]) : FlattenCubic(c, piece)) return found;
    }
    return -1.0;
}

bool TVecSelection::AreaContains(const TVecData& object, std::int32_t x, std::int32_t y, bool pixelCentres) {
    const std::size_t held = object.PathPointsHeld();
    if (held == 0) return false;
    // The pick fills the outline of whole pixels, as the design shows it.
    const auto at = [&](std::size_t i) {
        const tagDPOINT& p = object.Points[i];
        return pixelCentres ? QPointF(Trunc(Trunc(p.x) + 0.5), Trunc(Trunc(p.y) + 0.5)) : p.ToPointF();
    };
    QPainterPath path(at(0));
    if (object.Kind == 0) {
        for (std::size_t i = 1; i <= std::size_t(std::max(0, object.Count)) && i < held; ++i) path.lineTo(at(i));
    } else {
        for (std::size_t s = 0; s + 3 < held; s += 3) path.cubicTo(at(s + 1), at(s + 2), at(s + 3));
    }
    path.closeSubpath();
    path.setFillRule(object.Winding ? Qt::WindingFill : Qt::OddEvenFill);
    return path.contains(QPointF(x, y));
}

bool TVecSelection::PtInVecData(const TVecData& object, std::int32_t x, std::int32_t y) const {
    return AreaContains(object, x, y, false) || (object.PathPointsHeld() > 0 && HitTestObject(object, x, y, 0, 0, 0, 1.0) >= 0.0);
}

std::int32_t TVecSelection::HitInVecData(const TVecData& object, std::int32_t x, std::int32_t y, bool inside) const {
    if (object.Kind == 5) return engine_.TextEditor.PtInTextBox(x, y, object) ? 1 : 0;
    const TVecRect& b = object.Bounds;
    if (object.Kind == 4)
        return x >= std::min(b.left, b.right) && x <= std::max(b.left, b.right) && y >= std::min(b.top, b.bottom) &&
                       y <= std::max(b.top, b.bottom)
                   ? 1
                   : 0;
    const double w = object.PenWidth;
    if (x < Trunc(b.left - w) || x > Trunc(b.right + w) || y < Trunc(b.top - w) || y > Trunc(b.bottom + w)) return 0;
    if (!IsPath(object)) return 0;
    if (HitTestObject(object, x, y, 0, 0, 0, 1.0) >= 0.0) return 1;
    if (!inside && !object.Fill && !object.PatternFill) return 0;
    return AreaContains(object, x, y, true) ? 2 : 0;
}
