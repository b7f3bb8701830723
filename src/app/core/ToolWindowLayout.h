#pragma once
// Where the long-lived tool windows stand: one column along the right edge
// of the main window's client area, top to bottom pen manager and full view
// (or the tab window holding both), palette window, tool palette with the
// current tool's window under or beside it, layer panel.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

struct TToolWindowSizes {
    QSize client;                     // the main window's client area
    QSize pen, fullView, palette, toolPalette, layer;   // empty when the window does not exist
    std::optional<QSize> tabWindow;   // set in tabbed mode
    std::optional<QSize> toolWindow;  // set while the tool palette shows its tool's window
    int toolWindowMinWidth = 0;       // the narrowest the tool's window can be made
};

struct TToolWindowPlaces {
    // Default places, kept by the main window.
    QPoint pen, fullView, palette, toolPalette, layer;
    // Where the windows go (client coordinates).
    std::optional<QPoint> tabWindow;
    QPoint placedPen, placedFullView, placedPalette, placedToolPalette, placedLayer;
    std::optional<QPoint> toolWindow;
    std::optional<int> toolWindowWidth;
};

// Nothing is clamped: a client narrower than a window gives it a negative left.
TToolWindowPlaces ArrangeToolWindows(const TToolWindowSizes& sizes);

// The current tool's window: under the tool palette with the palette's width,
// beside it (left) when there is no room below, ending at the client's bottom
// when still too tall. A window that cannot be made that narrow keeps its
// right edge on the palette's, so it stays inside as the palette does.
struct TToolWindowPlace {
    QPoint at;
    int width = 0;
};
TToolWindowPlace PlaceToolWindow(const QRect& toolPalette, const QSize& window, int minWidth, int clientHeight);
