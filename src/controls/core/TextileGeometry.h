#pragma once
// Display arithmetic of the single-picture controls (the textile view and the
// select view): the part of the picture a paint covers, the tiles of a repeat,
// where grid and section lines fall, the rectangle of a partial repaint, the
// size of a full-view paint and the placement of bottom-up pictures.
#include <cstdint>
#include <vector>

// The picture extent of a paint from image point (ox, oy): w x h image
// pixels shown as dw x dh control pixels, rounded down to whole screen
// pixels when zoomed out.
struct TPaintExtent {
    int w = 0, h = 0;
    int dw = 0, dh = 0;
};
TPaintExtent TopPaintExtent(int controlW, int controlH, int zoomIn, int zoomOut, int pictureW, int pictureH, int ox,
                            int oy);

// Repeat painting: the piece of the picture from (ox, oy) to its edges and
// the area it is tiled over.
struct TRepeatExtent {
    int SW = 0, SH = 0;  // span in image pixels
    int w = 0, h = 0;    // piece in image pixels
    int DW = 0, DH = 0;  // tiled area in control pixels
    int dw = 0, dh = 0;  // piece in control pixels
};
TRepeatExtent RepeatPaintExtent(int controlW, int controlH, int zoomIn, int zoomOut, int pictureW, int pictureH,
                                int ox, int oy);

// One block copy of a repeat: source (sx, sy) of w x h to target (tx, ty).
struct TTileBlit {
    int tx, ty, sx, sy, w, h;
};
// The copies that fill w x h by tiling a srcW x srcH source from (srcX, srcY);
// the first tile is cut at the source's edges, later ones start at its origin.
// An empty source gives no copies; a start outside the source is wrapped into it.
std::vector<TTileBlit> RepeatTiles(int w, int h, int srcW, int srcH, int srcX, int srcY);

// v wrapped into 0 .. size - 1 (a true modulo); v itself for a size below 1.
int WrapIntoPicture(long long v, int size);

// One grid line: its control coordinate and whether it marks the picture's edge.
struct TGridLine {
    int at;
    bool edge;
};
// The lines of one axis over `extent` control pixels whose first pixel shows
// image coordinate `origin`, for image gap `gap` at zoomIn : zoomOut. With
// `repeatEdges`, a line that falls on the view's first pixel is the picture's
// edge when origin is 0; `skipZero` leaves a line at 0 out (section lines of
// a repeat). A gap that is not positive gives no lines.
std::vector<TGridLine> GridLinePositions(double origin, double gap, int zoomIn, int zoomOut, int extent,
                                         bool repeatEdges = false, bool skipZero = false);
// Grid lines show only when both screen gaps are at least 5 pixels.
bool GridVisible(double gapX, double gapY, int zoomIn, int zoomOut);

// A partial repaint of image rectangle (left, top, right, bottom): the part
// of the buffer to render and where it lands on the control.
struct TRectPaint {
    bool visible = false;
    int left = 0, top = 0;  // relative to the view, clamped and rounded
    int w = 0, h = 0, dw = 0, dh = 0;
    int dx = 0, dy = 0;     // control position
    int ox = 0, oy = 0;     // image point at the buffer's top-left pixel
};
TRectPaint RectPaintGeometry(int left, int top, int right, int bottom, int positionX, int positionY, int controlW,
                             int controlH, int zoomIn, int zoomOut, int pictureW, int pictureH);

// A whole picture painted at zoomIn : zoomOut: dw x dh control pixels from
// the source part sw x sh that maps onto whole pixels.
struct TFullViewExtent {
    int dw = 0, dh = 0, sw = 0, sh = 0;
};
TFullViewExtent FullViewExtent(int pictureW, int pictureH, int zoomIn, int zoomOut);

// Where a picture stands in the select view: OffsetY control pixels from the
// top, showing stored row FirstRow at the picture's top.
struct TSelectPlacement {
    int OffsetY = 0;
    int FirstRow = 0;
};
TSelectPlacement SelectPlacement(bool bottomUp, int controlH, int pictureH, int positionY, int zoomIn, int zoomOut);

// a * b / c in 64 bits, truncated toward zero; 0 for c = 0.
int MulDiv64(long long a, long long b, long long c);
