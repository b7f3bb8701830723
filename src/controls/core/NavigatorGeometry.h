#pragma once
// The navigator's arithmetic: the whole-number scale that fits a design into
// its panel, the 17 zoom steps of its track bar, and the mapping between the
// navigator's view rectangle and the image window's scroll position.
#include <QRect>
#include <QString>

// The navigator's scale: enlarged or reduced by a whole factor.
struct TNavigatorScale {
    bool zoomInMode = false;
    int factor = 1;
    int ZoomIn() const { return zoomInMode ? factor : 1; }
    int ZoomOut() const { return zoomInMode ? 1 : factor; }
    // A length in image pixels in navigator pixels.
    int Scale(int v) const { return zoomInMode ? v * factor : v / factor; }
    // True when a design of w x h no longer fits aw x ah at this scale.
    bool Overflows(int w, int h, int aw, int ah) const;
};

// The scale for a design of w x h in a panel whose usable area is aw x ah
// (the panel less 8 pixels each way). An empty design or a usable area
// below one pixel gives 1 : 1 instead of searching without end.
TNavigatorScale FitNavigatorScale(int w, int h, int aw, int ah);

// One step of the zoom track bar.
struct TZoomStep {
    int zoomIn;
    int zoomOut;
    const char* text;
    int snapDistance;
};
constexpr int kZoomStepCount = 17;
// Position 0 .. 16; null outside.
const TZoomStep* ZoomStepAt(int position);
// The track-bar position of an image window's zoom, -1 for a zoom the
// track bar does not show.
int ZoomStepPosition(int zoomIn, int zoomOut);

// The image position a press at (X, Y) on a navigator picture of W x H asks
// for: within 10 pixels of an edge scrolls to that edge. bw, bh are the
// design's size; vw, vh the image window's visible extent in image pixels.
QPoint NavigatorPressToPosition(int X, int Y, int W, int H, int bw, int bh, int vw, int vh, bool bottomUp);
// The view rectangle for image position (px, py) at `scale`, with the view
// size (sw, sh) in navigator pixels; H is the navigator picture's height.
QRect NavigatorViewRect(const TNavigatorScale& scale, int px, int py, int sw, int sh, int H, bool bottomUp);
