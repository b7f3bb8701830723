/*
 * Scales sheets of paper to a preview panel and gives the rectangles to draw them in. LayOutSheets
 * finds the scale at which the sheets and their gaps fit, and Place turns each grid position into
 * panel pixels. The gaps are added after scaling, so they keep their width at any scale.
 */
#include "print/core/SheetPreview.h"

#include <algorithm>
#include <cmath>

TSheetPaper SheetPaperOf(const QPageLayout& layout, int resolution) {
    return {layout.fullRectPixels(resolution).size(), layout.paintRectPixels(resolution)};
}

namespace {

int Trunc(double v) { return int(std::trunc(v)); }

// `slot` counts only by its sign: below 0 the sheet sits at the top left, whatever px and py are.
// Edges are truncated from the whole grid position, so rounding does not add up from sheet to
// sheet. Width 100, scale 0.5 and px 1 give a left edge of 50 + 6 = 56.
TSheetPlace Place(const TSheetPaper& paper, double s, int px, int py, int slot, int page) {
    const int g = kSheetGap;
    const int pw = paper.paper.width(), ph = paper.paper.height();
    const int gx = (slot >= 0 ? px + 1 : 1) * g, gy = (slot >= 0 ? py + 1 : 1) * g;
    const int cx = slot >= 0 ? px : 0, cy = slot >= 0 ? py : 0;
    TSheetPlace place;
    place.page = page;
    place.sheet = QRect(QPoint(Trunc(cx * pw * s) + gx, Trunc(cy * ph * s) + gy),
                        QPoint(Trunc((cx + 1) * pw * s) + gx, Trunc((cy + 1) * ph * s) + gy));
    const QRect& area = paper.printable;
    place.printed = QRect(QPoint(Trunc((cx * pw + area.left()) * s) + gx, Trunc((cy * ph + area.top()) * s) + gy),
                          QPoint(Trunc((cx * pw + area.left() + area.width()) * s) + gx,
                                 Trunc((cy * ph + area.top() + area.height()) * s) + gy));
    return place;
}

} // namespace

TSheetPreview LayOutSheets(QSize panel, const TSheetPaper& paper, int across, int down, bool all, int page) {
    TSheetPreview preview;
    const int g = kSheetGap;
    const int pw = paper.paper.width(), ph = paper.paper.height();
    if (panel.width() <= 4 * g || panel.height() <= 4 * g || pw <= 0 || ph <= 0 || across <= 0 || down <= 0 ||
        paper.printable.isEmpty())
        return preview;
    if (all) {
        // Whole-pixel division: a panel 209 wide with 2 across leaves (209 - 9) / 2 - 3 = 97
        // pixels a sheet.
        preview.scale = std::min(double((panel.width() - 3 * g) / across - g) / pw,
                                 double((panel.height() - 3 * g) / down - g) / ph);
        preview.picture = QSize(Trunc((pw * preview.scale + g) * across + g + 1.0),
                                Trunc((ph * preview.scale + g) * down + g + 1.0));
        for (int py = 0; py < down; ++py)
            for (int px = 0; px < across; ++px)
                preview.sheets.push_back(Place(paper, preview.scale, px, py, py * across + px, py * across + px));
    } else {
        preview.scale = std::min(double(panel.width() - 4 * g) / pw, double(panel.height() - 4 * g) / ph);
        preview.picture = QSize(Trunc(pw * preview.scale + 2 * g + 1.0), Trunc(ph * preview.scale + 2 * g + 1.0));
        const int shown = std::clamp(page, 1, across * down) - 1;
        preview.sheets.push_back(Place(paper, preview.scale, 0, 0, -1, shown));
    }
    // Many sheets in a small panel can leave no room after the gaps; the scale is then 0 or below
    // and the result invalid, although `sheets` is filled.
    preview.valid = preview.scale > 0;
    return preview;
}
