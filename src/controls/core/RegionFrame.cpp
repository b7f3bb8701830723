#include "controls/core/RegionFrame.h"

#include "controls/core/FramePattern.h"
#include "controls/core/TextileGeometry.h"

QRegion MapRegionToControl(const QRegion& region, int zin, int zout, int offsetX, int offsetY) {
    QRegion mapped;
    for (const QRect& r : region) {
        const int l = MulDiv64(r.left(), zin, zout) + offsetX;
        const int t = MulDiv64(r.top(), zin, zout) + offsetY;
        const int rr = MulDiv64(r.right() + 1, zin, zout) + offsetX;
        const int bb = MulDiv64(r.bottom() + 1, zin, zout) + offsetY;
        if (rr > l && bb > t)
            mapped += QRect(QPoint(l, t), QPoint(rr - 1, bb - 1));
    }
    return mapped;
}

void FrameRegion(platform::TDeviceContext& dc, const QRegion& region, int phase) {
    const QRegion inner = region.translated(1, 0)
                              .intersected(region.translated(-1, 0))
                              .intersected(region.translated(0, 1))
                              .intersected(region.translated(0, -1));
    const QRegion edge = region.subtracted(inner).intersected(QRect(0, 0, dc.Width(), dc.Height()));
    for (const QRect& r : edge)
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                dc.SetPixel(x, y, FramePatternWhite(phase, x, y) ? 0xFFFFFF : 0);
}
