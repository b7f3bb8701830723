/*
 * Scales a region one rectangle at a time and hands the framing to the shared display operations.
 */
#include "controls/core/RegionFrame.h"

#include "controls/core/DisplayOps.h"
#include "controls/core/TextileGeometry.h"

QRegion MapRegionToControl(const QRegion& region, int zin, int zout, int offsetX, int offsetY) {
    QRegion mapped;
    for (const QRect& r : region) {
        const int l = MulDiv64(r.left(), zin, zout) + offsetX;
        const int t = MulDiv64(r.top(), zin, zout) + offsetY;
        // Scales the edge just past the last pixel: columns 2 to 4 at 3:1 without offset run from
        // 6 up to 15, so pixels 6 to 14.
        const int rr = MulDiv64(r.right() + 1, zin, zout) + offsetX;
        const int bb = MulDiv64(r.bottom() + 1, zin, zout) + offsetY;
        if (rr > l && bb > t)
            mapped += QRect(QPoint(l, t), QPoint(rr - 1, bb - 1));
    }
    return mapped;
}

void FrameRegion(platform::TDeviceContext& dc, const QRegion& region, int phase) {
    // One frame drawing for every control: the display operations' own.
    FrameRegion(&dc, platform::TRegion::FromQRegion(region), phase);
}
