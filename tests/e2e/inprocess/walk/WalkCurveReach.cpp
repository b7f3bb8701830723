#include "walk/WalkCurveReach.h"

#include <QRect>
#include <cmath>

namespace walk {

namespace {

// The box of the disc the arc from `bend` to `end` stays within.
QRect ArcDisc(QPoint bend, QPoint end) {
    const double cx = bend.x() + (end.x() - bend.x()) / 4.0, cy = bend.y() + (end.y() - bend.y()) / 4.0;
    const double r = std::hypot(double(end.x() - bend.x()), double(end.y() - bend.y())) / 4.0;
    const QPoint from(int(std::floor(cx - r)), int(std::floor(cy - r)));
    const QPoint to(int(std::ceil(cx + r)), int(std::ceil(cy + r)));
    return QRect(from, to);
}

} // namespace

QRegion CurveBulge(const std::vector<QPoint>& points) {
    QRegion bulge;
    for (QPoint bend : points)
        for (QPoint end : points)
            if (bend != end) bulge |= ArcDisc(bend, end);
    return bulge;
}

} // namespace walk
