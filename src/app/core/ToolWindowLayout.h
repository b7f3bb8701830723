#pragma once
// Where the long-lived tool windows stand: one column along the right edge
// of the main window's client area, top to bottom pen manager and full view
// (or the tab window holding both), palette window, tool palette, layer
// panel. The current tool's window goes beside them (foundation/ScreenPlace.h).
#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

struct TToolWindowSizes {
    QSize client;                     // the main window's client area
    QSize pen, fullView, palette, toolPalette, layer;   // empty when the window does not exist
    std::optional<QSize> tabWindow;   // set in tabbed mode
};

struct TToolWindowPlaces {
    // Default places, kept by the main window.
    QPoint pen, fullView, palette, toolPalette, layer;
    // Where the windows go (client coordinates).
    std::optional<QPoint> tabWindow;
    QPoint placedPen, placedFullView, placedPalette, placedToolPalette, placedLayer;
};

// Nothing is clamped: a client narrower than a window gives it a negative left.
TToolWindowPlaces ArrangeToolWindows(const TToolWindowSizes& sizes);

