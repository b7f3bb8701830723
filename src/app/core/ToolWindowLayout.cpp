#include "app/core/ToolWindowLayout.h"

#include <algorithm>

namespace {
// A window that does not exist takes no room.
QSize Room(const QSize& size) { return size.isValid() ? size : QSize(0, 0); }
} // namespace

TToolWindowPlaces ArrangeToolWindows(const TToolWindowSizes& sizes) {
    TToolWindowSizes s = sizes;
    for (QSize* size : {&s.pen, &s.fullView, &s.palette, &s.toolPalette, &s.layer})
        *size = Room(*size);
    const int w = s.client.width();
    TToolWindowPlaces p;
    // A 2-pixel margin from the right and top edges, a 1-pixel gap between windows.
    p.pen = {w - s.pen.width() - 2, 2};
    p.fullView = {w - s.fullView.width() - 2, p.pen.y() + s.pen.height() + 1};
    p.palette = {w - s.palette.width() - 2, p.fullView.y() + s.fullView.height() + 1};
    p.toolPalette = {w - s.toolPalette.width() - 2, p.palette.y() + s.palette.height() + 1};
    p.layer = {w - s.layer.width() - 2, p.toolPalette.y() + s.toolPalette.height() + 1};
    if (s.tabWindow) {
        // Under the tab window the windows follow each other without gaps.
        // At the pen's height, its own width from the right edge: wider than the
        // pen manager, it would otherwise stand out of the client area.
        p.tabWindow = QPoint(w - s.tabWindow->width() - 2, p.pen.y());
        p.placedPen = p.pen;
        p.placedFullView = p.fullView;
        p.placedPalette = {p.palette.x(), p.pen.y() + s.tabWindow->height()};
        p.placedToolPalette = {p.toolPalette.x(), p.placedPalette.y() + s.palette.height()};
        p.placedLayer = {p.layer.x(), p.placedToolPalette.y() + s.toolPalette.height()};
    } else {
        p.placedPen = p.pen;
        p.placedFullView = p.fullView;
        p.placedPalette = p.palette;
        p.placedToolPalette = p.toolPalette;
        p.placedLayer = p.layer;
    }
    return p;
}

