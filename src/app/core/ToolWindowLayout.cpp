#include "app/core/ToolWindowLayout.h"

namespace {
// A window that does not exist takes no room.
QSize Room(const QSize& size) { return size.isValid() ? size : QSize(0, 0); }
} // namespace

TToolWindowPlaces ArrangeToolWindows(const TToolWindowSizes& sizes) {
    TToolWindowSizes s = sizes;
    for (QSize* size : {&s.pen, &s.fullView, &s.palette, &s.toolPalette, &s.layer})
        *size = Room(*size);
    const int w = s.client.width(), h = s.client.height();
    TToolWindowPlaces p;
    // A 2-pixel margin from the right and top edges, a 1-pixel gap between windows.
    p.pen = {w - s.pen.width() - 2, 2};
    p.fullView = {w - s.fullView.width() - 2, p.pen.y() + s.pen.height() + 1};
    p.palette = {w - s.palette.width() - 2, p.fullView.y() + s.fullView.height() + 1};
    p.toolPalette = {w - s.toolPalette.width() - 2, p.palette.y() + s.palette.height() + 1};
    p.layer = {w - s.layer.width() - 2, p.toolPalette.y() + s.toolPalette.height() + 1};
    if (s.tabWindow) {
        // Under the tab window the windows follow each other without gaps.
        p.tabWindow = p.pen;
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
    if (s.toolWindow) {
        const QPoint palette = p.placedToolPalette;
        const QSize tool = *s.toolWindow;
        QPoint at(palette.x(), palette.y() + s.toolPalette.height());
        // The window takes the palette's width, under it or beside it.
        const int width = s.toolPalette.width();
        if (at.y() + tool.height() > h) {
            // No room under the palette: beside it, ending at the bottom when still too tall.
            at = {palette.x() - width, palette.y()};
            if (palette.y() + tool.height() > h)
                at.setY(h - tool.height());
        }
        p.toolWindow = at;
        p.toolWindowWidth = width;
    }
    return p;
}
