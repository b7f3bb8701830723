/*
 * Draws an image view's grid as one-pixel lines, the fine grid first and the wider marked grid
 * over it, both placed by GridAxis.
 */
#include "controls/core/GridPaint.h"

#include <cmath>

TGridAxis GridAxis(double origin, double gap, std::int32_t zoomIn, std::int32_t zoomOut)
{
    TGridAxis a;
    a.step = zoomIn * gap / zoomOut;
    // floor keeps r non-negative for negative origins too. Origin 25, gap 10 and zoom 2/1 give r
    // 5, first 10 and step 20.
    const double r = origin - std::floor(origin / gap) * gap;
    a.first = r > 0 ? (gap - r) * zoomIn / zoomOut : 0;
    return a;
}

namespace {

void DrawLines(HDC dc, double x, double y, int width, int height, double gapX, double gapY, TColor color,
               const TImageViewState& v)
{
    platform::TPen pen;
    pen.style = platform::PS_SOLID;
    pen.width = 1;
    pen.color = color;
    const platform::TPen old = dc->SelectPen(pen);
    const TGridAxis ax = GridAxis(x, gapX, v.ZoomIn, v.ZoomOut);
    // p keeps its fraction and is cut only when drawn, so step 7.5 gives 0, 7, 15, 22 without
    // drift. A zero step would never end the loop.
    for (double p = ax.first; ax.step > 0 && p < width; p += ax.step) {
        dc->MoveTo(int(p), 0);
        dc->LineTo(int(p), height);
    }
    const TGridAxis ay = GridAxis(y, gapY, v.ZoomIn, v.ZoomOut);
    for (double p = ay.first; ay.step > 0 && p < height; p += ay.step) {
        dc->MoveTo(0, int(p));
        dc->LineTo(width, int(p));
    }
    dc->SelectPen(old);
}

} // namespace

bool PaintGridLines(HDC dc, double x, double y, int width, int height, const TImageViewState& v)
{
    if (!dc) return false;
    if (v.GridGapX <= 0 || v.GridGapY <= 0 || v.ZoomOut <= 0) return true;
    const double sx = v.ZoomIn * v.GridGapX / v.ZoomOut, sy = v.ZoomIn * v.GridGapY / v.ZoomOut;
    // A grid closer than five pixels either way is left out, which still counts as success.
    if (sx < 5.0 || sy < 5.0) return true;
    dc->SetROP2(platform::R2_COPYPEN);
    DrawLines(dc, x, y, width, height, v.GridGapX, v.GridGapY, v.GridColor, v);
    if (v.GridMark > 0)
        DrawLines(dc, x, y, width, height, v.GridMark * v.GridGapX, v.GridMark * v.GridGapY, v.GridMarkColor, v);
    return true;
}
