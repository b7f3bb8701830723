/*
 * Picks the part of the area to draw and its place in the box; the 1:1 case uses the origin
 * unchecked, so ClampViewOrigin has to come first.
 */
#include "tools/effects/core/FilterPreview.h"

#include <algorithm>

TPreviewPlacement PreviewPlacement(QSize box, QSize area, QPoint origin, bool realSize) {
    const int bw = box.width(), bh = box.height(), rw = area.width(), rh = area.height();
    TPreviewPlacement p;
    // Both rectangles stay empty here, and the ratios below never divide by zero.
    if (bw <= 0 || bh <= 0 || rw <= 0 || rh <= 0)
        return p;
    if (realSize) {
        const bool wider = bw > rw, taller = bh > rh;
        if (wider && taller) {
            p.source = QRect(0, 0, rw, rh);
            p.target = QRect((bw - rw) / 2, (bh - rh) / 2, rw, rh);
        } else if (wider) {
            p.source = QRect(0, origin.y(), rw, bh);
            p.target = QRect((bw - rw) / 2, 0, rw, bh);
        } else if (taller) {
            p.source = QRect(origin.x(), 0, bw, rh);
            p.target = QRect(0, (bh - rh) / 2, bw, rh);
        } else {
            p.source = QRect(origin.x(), origin.y(), bw, bh);
            p.target = QRect(0, 0, bw, bh);
        }
        return p;
    }
    const double rx = double(rw) / bw, ry = double(rh) / bh;
    p.source = QRect(0, 0, rw, rh);
    // The larger ratio sets the scale: a 200 x 100 area in a 100 x 100 box fills rows 25 to 74, as
    // QRect's corners are inclusive.
    if (rx > ry) {
        const int top = int((bh - rh / rx) * 0.5);
        p.target = QRect(QPoint(0, top), QPoint(bw - 1, int(top + rh / rx) - 1));
    } else {
        const int left = int((bw - rw / ry) * 0.5);
        p.target = QRect(QPoint(left, 0), QPoint(int(left + rw / ry) - 1, bh - 1));
    }
    return p;
}

QPoint ClampViewOrigin(QPoint origin, QSize box, QSize area) {
    int x = std::max(origin.x(), 0), y = std::max(origin.y(), 0);
    // The upper limit comes last and wins: area 50 and box 100 give -50.
    x = std::min(x, area.width() - box.width());
    y = std::min(y, area.height() - box.height());
    return {x, y};
}
