// The Avg water pen: the press records the start, each move one pair of
// outline points on both sides of the path, and the release averages a square
// around the start and then the polygon the outline encloses.
#include "tools/pens/core/PenPainter.h"

#include "image/UnionBitmap.h"
#include "platform/Region.h"

#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

// Slot 0 of the outline counts as taken but is filled only by the first AvgSample, because the
// press has no direction yet.
void TPenPainter::AvgStart(int x, int y) {
    WaterStartX = PrevX = x;
    WaterStartY = PrevY = y;
    WaterPointCount = 1;
}

// Offsets the point by half the pen width at right angles to the move. Moving right with width 8,
// half is 4 and the pair lies 4 below and 4 above the point. Once the list is full, further moves
// are ignored.
void TPenPainter::AvgSample(int x, int y) {
    if (WaterPointCount >= MaxWaterPoints)
        return;
    const float dx = float(x - PrevX), dy = float(y - PrevY);
    const float len = std::sqrt(dx * dx + dy * dy);
    // A move of no length has no direction and would divide by zero.
    if (len == 0)
        return;
    const int half = (PenObject.GetCurrentWidth() + 1) / 2;
    const double ox = dy / len * half, oy = dx / len * half;
    // The first move also supplies the direction for the pair at the start point.
    if (WaterPointCount == 1) {
        WaterLeft[0] = {int(PrevX - ox), int(PrevY + oy)};
        WaterRight[0] = {int(PrevX + ox), int(PrevY - oy)};
    }
    WaterLeft[std::size_t(WaterPointCount)] = {int(x - ox), int(y + oy)};
    WaterRight[std::size_t(WaterPointCount)] = {int(x + ox), int(y - oy)};
    ++WaterPointCount;
    PrevX = x, PrevY = y;
}

// Replaces pixels of r by the mean of their neighbourhood, on 24-bit bitmaps only. Polygon points
// are relative to the corner of r as passed, before clipping, which is why left and top are saved
// first.
void TPenPainter::AverageRect(TTileRect r, const std::vector<TTilePoint>* polygon) {
    TUnionBitmap* bitmap = host_.CurrentBitmap();
    if (!bitmap || bitmap->BitsPerPixel != 24)
        return;
    const int d = std::clamp(WaterDensity + 1, 2, 6);
    const int left = r.left, top = r.top;
    r = {std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, bitmap->Width), std::min(r.bottom, bitmap->Height)};
    const int w = r.Width(), h = r.Height();
    if (w <= 0 || h <= 0 || !bitmap->BeginScanLine())
        return;
    // The stroke's outline by the even-odd rule at pixel centres, scan-converted once.
    platform::TRegion inside;
    if (polygon) {
        QPolygonF outline;
        for (const TTilePoint& p : *polygon) outline << QPointF(p.x, p.y);
        inside = platform::TRegion::FromPolygon(outline, platform::TFillRule::Alternate);
    }
    const std::size_t stride = 3 * std::size_t(w);
    // The means are taken from this copy; reading the bitmap itself would mix in neighbours
    // already averaged.
    std::vector<std::uint8_t> before(stride * std::size_t(h));
    for (int y = 0; y < h; ++y)
        std::memcpy(before.data() + stride * std::size_t(y), bitmap->GetScanLineSpan(r.top + y, r.left, w) + 3 * std::size_t(r.left), stride);
    for (int y = 0; y < h; ++y) {
        std::uint8_t* row = bitmap->GetScanLineSpan(r.top + y, r.left, w) + 3 * std::size_t(r.left);
        for (int x = 0; x < w; ++x) {
            if (polygon && !inside.Contains(r.left + x - left, r.top + y - top))
                continue;
            int sum[3] = {0, 0, 0}, n = 0;
            // The window is d pixels wide, with the extra one after the centre when d is even: d =
            // 4 takes 1 before and 2 after. It is cut at the edges of the rectangle, and the
            // centre always counts, so n is at least 1.
            for (int yy = std::max(y - (d - 1) / 2, 0); yy <= std::min(y + d / 2, h - 1); ++yy)
                for (int xx = std::max(x - (d - 1) / 2, 0); xx <= std::min(x + d / 2, w - 1); ++xx, ++n) {
                    const std::uint8_t* p = before.data() + stride * std::size_t(yy) + 3 * std::size_t(xx);
                    sum[0] += p[0], sum[1] += p[1], sum[2] += p[2];
                }
            for (int c = 0; c < 3; ++c) row[3 * x + c] = std::uint8_t(sum[c] / n);
        }
        bitmap->SetScanLineSpan(r.top + y, r.left, w);
    }
    bitmap->EndScanLine();
}

// The polygon pass reads the result of the square pass, so pixels in both are averaged twice. A
// press without a move ends after the square.
void TPenPainter::AvgPaint() {
    const int w = PenObject.GetCurrentWidth(), h = w / 2, h2 = (w + 1) / 2;
    TTileRect area{WaterStartX - h, WaterStartY - h, WaterStartX + h2 + 1, WaterStartY + h2 + 1};
    AverageRect(area, nullptr);
    const int n = WaterPointCount;
    if (n <= 1)
        return;
    std::vector<TTilePoint> polygon;
    // Down the right side and back up the left, so the points form one closed outline.
    for (int i = 0; i < n; ++i) polygon.push_back(WaterRight[std::size_t(i)]);
    for (int i = n - 1; i >= 0; --i) polygon.push_back(WaterLeft[std::size_t(i)]);
    for (const TTilePoint& p : polygon) {
        // The area grows from the start square to hold each point with half a pen width around it.
        area.left = std::min(area.left, p.x - w / 2), area.right = std::max(area.right, p.x + w / 2);
        area.top = std::min(area.top, p.y - w / 2), area.bottom = std::max(area.bottom, p.y + w / 2);
    }
    // Moved to the origin of the area, as AverageRect expects.
    for (TTilePoint& p : polygon) p.x -= area.left, p.y -= area.top;
    AverageRect(area, &polygon);
}
