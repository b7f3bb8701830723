#pragma once
// Display arithmetic of the image controls: image and control coordinates at a
// zoom of ZoomIn control pixels per ZoomOut image pixels, scroll clamping, the
// view record of a paint and the region of a rectangle repaint. Products are
// formed in 64 bits before the truncating division, so large designs at high
// zoom cannot overflow.
#include "image/TileLayout.h"

#include <cstdint>

// Left, top, right, bottom; right and bottom exclusive.
using TRect = TTileRect;

// (v - position) * zoomIn / zoomOut, truncated toward zero.
std::int32_t ImageToControl(std::int32_t v, std::int32_t position, std::int32_t zoomIn, std::int32_t zoomOut);
// c * zoomOut / zoomIn + position, truncated toward zero.
std::int32_t ControlToImage(std::int32_t c, std::int32_t position, std::int32_t zoomIn, std::int32_t zoomOut);
// value * numerator / denominator in 64 bits, truncated toward zero and
// limited to the 32-bit range.
std::int32_t MulDivTrunc(std::int64_t value, std::int64_t numerator, std::int64_t denominator);
// Image pixels visible across a control side.
inline std::int32_t VisibleSpan(std::int32_t controlSize, std::int32_t zoomIn, std::int32_t zoomOut) {
    return MulDivTrunc(controlSize, zoomOut, zoomIn);
}
// A scroll position limited to 0 .. canvas - span (span first limited to the canvas).
std::int32_t ClampScroll(std::int32_t position, std::int32_t canvas, std::int32_t span);
// Rounded down to a multiple of zoomOut when zoomed out, so a zoomed-out view
// starts on a whole screen pixel.
inline std::int32_t AlignToZoom(std::int32_t v, std::int32_t zoomOut) { return zoomOut > 1 ? v - v % zoomOut : v; }

// The portion of a design being painted.
struct TScreenView {
    std::int32_t PositionX = 0, PositionY = 0;
    std::int32_t ImageWidth = 0, ImageHeight = 0;
    std::int32_t ViewWidth = 0, ViewHeight = 0;
    std::int32_t ControlWidth = 0, ControlHeight = 0;
    std::int32_t ScreenX = 0, ScreenY = 0;
    std::int32_t ZoomIn = 1, ZoomOut = 1;

    void Init(std::int32_t x, std::int32_t y, std::int32_t canvasWidth, std::int32_t canvasHeight,
              std::int32_t zoomIn, std::int32_t zoomOut);
};

// The view region of an image rectangle for a rectangle repaint: clips r to the
// visible part, aligns it to the zoom, fills the screen record for it (its
// position becomes the region's image origin) and gives the region's control
// position. controlWidth and controlHeight are the control's size.
void RectPaintRegion(TRect& r, std::int32_t& dstX, std::int32_t& dstY, TScreenView& screen, std::int32_t positionX,
                     std::int32_t positionY, std::int32_t canvasWidth, std::int32_t canvasHeight,
                     std::int32_t controlWidth, std::int32_t controlHeight, std::int32_t zoomIn, std::int32_t zoomOut);
