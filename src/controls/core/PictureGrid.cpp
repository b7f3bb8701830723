/*
 * Draws a picture's grid in two passes into the same buffer: the fine lines first, then the
 * section lines, so where both fall on the same pixels the section line shows. GridLinePositions
 * gives the positions for each axis. The device context gets its former pen and drawing mode back
 * at the end.
 */
#include "controls/core/PictureGrid.h"

namespace {

void Lines(platform::TDeviceContext& dc, const std::vector<TGridLine>& lines, bool vertical, int length, int height,
           bool bottomUp, std::uint32_t color, std::uint32_t edgeColor) {
    for (const TGridLine& l : lines) {
        dc.SelectPen(platform::TPen{platform::PS_SOLID, 1, l.edge ? edgeColor : color});
        if (vertical) {
            dc.MoveTo(l.at, 0);
            dc.LineTo(l.at, length);
        } else {
            // Mirrors positions counted from the last row: with height 100, position 0 lands on y
            // 99 and position 99 on y 0.
            const int y = bottomUp ? (height - 1) - l.at : l.at;
            dc.MoveTo(0, y);
            dc.LineTo(length, y);
        }
    }
}

} // namespace

void PaintPictureGrid(platform::TDeviceContext& dc, const TPictureGrid& g, double ox, double oy, int width,
                      int height) {
    if (!GridVisible(g.gapX, g.gapY, g.zoomIn, g.zoomOut))
        return;
    const int oldRop = dc.SetROP2(platform::R2_COPYPEN);
    const platform::TPen oldPen = dc.Pen();
    const auto pass = [&](double gx, double gy, std::uint32_t color, bool skipZero) {
        Lines(dc, GridLinePositions(ox, gx, g.zoomIn, g.zoomOut, width, g.repeatEdges, skipZero), true, height,
              height, false, color, g.borderColor);
        Lines(dc, GridLinePositions(oy, gy, g.zoomIn, g.zoomOut, height, g.repeatEdges, skipZero), false, width,
              height, g.bottomUp, color, g.borderColor);
    };
    pass(g.gapX, g.gapY, g.color, false);
    if (g.mark > 0)
        pass(g.mark * g.gapX, g.mark * g.gapY, g.markColor, g.repeatEdges);
    dc.SelectPen(oldPen);
    dc.SetROP2(oldRop);
}
