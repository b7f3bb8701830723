/*
 * Turns mouse points of the workshop into regions, snapped points and a size text. A shape drag
 * goes through ShapeRegion, which squares the end point where the shape asks for it, builds the
 * rectangle and makes a rectangle or ellipse region of it; an outline becomes a painter path
 * first. The functions share no state and depend on their arguments alone.
 */
#include "tools/grouping/core/WorkshopAreas.h"

#include <QPainterPath>

#include <algorithm>
#include <cstdlib>

using platform::TRegion;
using platform::TRegionRect;

void ConstrainToSquare(const QPoint& start, QPoint& end)
{
    // A positive d means the drag is wider than high, and end.x moves back towards the start by d.
    // From (0, 0) to (10, 4) d is 6 and the end becomes (4, 4).
    const int d = std::abs(start.x() - end.x()) - std::abs(start.y() - end.y());
    if (d > 0)
        end.setX(start.x() > end.x() ? end.x() + d : end.x() - d);
    else
        end.setY(start.y() > end.y() ? end.y() - d : end.y() + d);
}

TRegionRect ShapeRectangle(const QPoint& a, const QPoint& b)
{
    // Right and bottom are exclusive, hence the + 1: corners at x = 3 and x = 7 give 3 to 8, five
    // pixels. Equal corners still give one pixel.
    return {std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::max(a.x(), b.x()) + 1, std::max(a.y(), b.y()) + 1};
}

TRegion ShapeRegion(int shape, const QPoint& start, QPoint& end)
{
    if (KeepsSquare(shape)) ConstrainToSquare(start, end);
    const TRegionRect r = ShapeRectangle(start, end);
    return shape == wsCircle || shape == wsEllipse ? TRegion::FromEllipse(r) : TRegion::FromRect(r);
}

TRegion OutlineRegion(const std::vector<TOutlinePoint>& points)
{
    if (points.size() < 3) return {};
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    path.moveTo(points.front().vertex);
    // The first point is only the starting position, so its curve flag is not read; the closing
    // segment is always straight.
    for (std::size_t i = 1; i < points.size(); ++i) {
        const TOutlinePoint& p = points[i];
        // The single control point serves as both handles of the cubic curve.
        if (p.curve) path.cubicTo(p.control, p.control, p.vertex);
        else path.lineTo(p.vertex);
    }
    path.closeSubpath();
    return TRegion::FromPath(path);
}

QPoint SnapToAxis(const QPoint& reference, const QPoint& point)
{
    const int dx = std::abs(reference.x() - point.x());
    const int dy = std::abs(reference.y() - point.y());
    QPoint snapped = point;
    // Against reference (10, 10) the point (14, 30) becomes (10, 30). At equal distances both
    // lines apply and the result is the reference itself.
    if (dy >= dx) snapped.setX(reference.x());
    if (dx >= dy) snapped.setY(reference.y());
    return snapped;
}

bool FarEnoughForFreehand(const QPoint& last, const QPoint& point)
{
    // Steps of 4 and 3 add up to 7 and pass; 3 and 3 do not.
    return std::abs(point.x() - last.x()) + std::abs(point.y() - last.y()) > 6;
}

QString ShapeSizeText(int shape, int width, int height, int unit, int dpi)
{
    if (KeepsSquare(shape)) width = height = std::min(width, height);
    const int w = std::abs(width), h = std::abs(height);
    if ((unit == 1 || unit == 2) && dpi > 0) {
        // Dots to inches or centimetres. An extent of 299 at 300 dpi counts as 300 pixels and
        // reads 1.00 inch or 2.54 cm.
        const double scale = unit == 2 ? 2.54 / dpi : 1.0 / dpi;
        return QStringLiteral("%1 x %2").arg((w + 1) * scale, 0, 'f', 2).arg((h + 1) * scale, 0, 'f', 2);
    }
    return QStringLiteral("%1 x %2").arg(w).arg(h);
}
