#include "walk/WalkStampReach.h"

#include "walk/WalkCurveReach.h"

#include "tools/pattern/core/MotifStamp.h"
#include "tools/pattern/core/SprayPlacement.h"

#include <QRect>
#include <cmath>

namespace walk {

int StampRadius(QSize motif, int position) {
    // Both sides stack the motif on its mirror image: twice as tall.
    const int tall = position == spBothSide ? 2 * motif.height() : motif.height();
    const double side = position == spLeft || position == spRight ? motif.height() / 2.0 : 0;
    // The turned picture is a pixel more than the turn's bounds; a stamp's
    // corner and side offset are truncated.
    return int(std::ceil(std::hypot(double(motif.width()), double(tall)) / 2 + side)) + 2;
}

QRegion StampPathReach(const std::vector<QPoint>& points, const std::vector<QPoint>& presses, int shape, QSize motif,
                       int position) {
    QRect box;
    for (QPoint q : points) box |= QRect(q, QSize(1, 1));
    if (box.isEmpty()) return {};
    QRegion path(box);
    if (shape == ssCircle) {
        // Centred on one point of the box, through another: its radius is at most the box's diagonal.
        const int r = int(std::ceil(std::hypot(double(box.width()), double(box.height()))));
        path = box.adjusted(-r, -r, r, r);
    } else if (shape == ssCurve) {
        path |= CurveBulge(presses);
    }
    const int grow = StampRadius(motif, position);
    QRegion reach;
    for (const QRect& r : path) reach |= r.adjusted(-grow, -grow, grow, grow);
    return reach;
}

} // namespace walk
