/*
 * Scales positions and sizes between image and control pixels and works out which part of a design
 * a paint covers. The scalings all go through MulDivTrunc and so round toward zero alike.
 * TScreenView::Init measures a whole view and RectPaintRegion a partial one: both limit the region
 * in image pixels, align it to the zoom and only then derive the view size, so the two sizes of a
 * record belong together.
 */
#include "controls/core/ViewMath.h"

#include <algorithm>
#include <limits>

std::int32_t MulDivTrunc(std::int64_t value, std::int64_t numerator, std::int64_t denominator)
{
    // A zoom side of 0 gives 0 here instead of a division trap.
    if (denominator == 0) return 0;
    // 32-bit operands: the product fits in 64 bits.
    const std::int64_t q = value * numerator / denominator;
    return std::int32_t(std::clamp<std::int64_t>(q, std::numeric_limits<std::int32_t>::min(),
                                                 std::numeric_limits<std::int32_t>::max()));
}

std::int32_t ImageToControl(std::int32_t v, std::int32_t position, std::int32_t zoomIn, std::int32_t zoomOut)
{
    return MulDivTrunc(std::int64_t(v) - position, zoomIn, zoomOut);
}

std::int32_t ControlToImage(std::int32_t c, std::int32_t position, std::int32_t zoomIn, std::int32_t zoomOut)
{
    // The position is added after the division, so the rounding is relative to the control's edge:
    // c = 5 at zoom 2:1 and position 10 gives 5 / 2 = 2, then 12.
    const std::int64_t v = std::int64_t(MulDivTrunc(c, zoomOut, zoomIn)) + position;
    return std::int32_t(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                 std::numeric_limits<std::int32_t>::max()));
}

std::int32_t ClampScroll(std::int32_t position, std::int32_t canvas, std::int32_t span)
{
    // A design smaller than the view leaves limit at 0, so it sits at the origin.
    if (canvas < span) span = canvas;
    const std::int32_t limit = canvas - span;
    if (position < 0) return 0;
    if (position > limit) return limit;
    return position;
}

// ControlWidth and ControlHeight must be set before the call. A control 100 wide at zoom 1:3 spans
// 300 image pixels; a canvas of 250 cuts that to 250, the alignment to 249, and the view is 83
// wide.
void TScreenView::Init(std::int32_t x, std::int32_t y, std::int32_t canvasWidth, std::int32_t canvasHeight,
                       std::int32_t zoomIn, std::int32_t zoomOut)
{
    ZoomIn = zoomIn;
    ZoomOut = zoomOut;
    PositionX = x;
    PositionY = y;
    ImageWidth = MulDivTrunc(ControlWidth, zoomOut, zoomIn);
    if (canvasWidth - x < ImageWidth) ImageWidth = canvasWidth - x;
    ImageWidth = AlignToZoom(ImageWidth, zoomOut);
    ImageHeight = MulDivTrunc(ControlHeight, zoomOut, zoomIn);
    if (canvasHeight - y < ImageHeight) ImageHeight = canvasHeight - y;
    ImageHeight = AlignToZoom(ImageHeight, zoomOut);
    ViewWidth = MulDivTrunc(ImageWidth, zoomIn, zoomOut);
    ViewHeight = MulDivTrunc(ImageHeight, zoomIn, zoomOut);
}

namespace {
std::int32_t RoundUpTo(std::int32_t v, std::int32_t m) { return v % m ? v + (m - v % m) : v; }
}

void RectPaintRegion(TRect& r, std::int32_t& dstX, std::int32_t& dstY, TScreenView& screen, std::int32_t positionX,
                     std::int32_t positionY, std::int32_t canvasWidth, std::int32_t canvasHeight,
                     std::int32_t controlWidth, std::int32_t controlHeight, std::int32_t zoomIn, std::int32_t zoomOut)
{
    screen.PositionX = positionX;
    screen.PositionY = positionY;
    r.left -= positionX;
    r.right -= positionX;
    r.top -= positionY;
    r.bottom -= positionY;
    const std::int32_t maxW = std::min(VisibleSpan(controlWidth, zoomIn, zoomOut), canvasWidth - positionX);
    const std::int32_t maxH = std::min(VisibleSpan(controlHeight, zoomIn, zoomOut), canvasHeight - positionY);
    for (std::int32_t* v : {&r.left, &r.top, &r.right, &r.bottom})
        if (*v < 0) *v = 0;
    r.left = std::min(r.left, maxW);
    r.right = std::min(r.right, maxW);
    r.top = std::min(r.top, maxH);
    r.bottom = std::min(r.bottom, maxH);
    if (zoomOut > 1 && zoomIn == 1) {
        r.left = AlignToZoom(r.left, zoomOut);
        r.top = AlignToZoom(r.top, zoomOut);
        r.right = AlignToZoom(r.right, zoomOut);
        r.bottom = AlignToZoom(r.bottom, zoomOut);
    } else if (zoomIn > 1 && zoomOut != 1) {
        // At 3:2 a stretch 3 .. 5 widens to 2 .. 6, so partly covered screen pixels are repainted
        // too.
        r.left = AlignToZoom(r.left, zoomOut);
        r.top = AlignToZoom(r.top, zoomOut);
        r.right = RoundUpTo(r.right, zoomOut);
        r.bottom = RoundUpTo(r.bottom, zoomOut);
    }
    screen.ImageWidth = r.right - r.left;
    screen.ImageHeight = r.bottom - r.top;
    screen.ViewWidth = MulDivTrunc(screen.ImageWidth, zoomIn, zoomOut);
    screen.ViewHeight = MulDivTrunc(screen.ImageHeight, zoomIn, zoomOut);
    // r.left is a multiple of zoomOut by now, so this division leaves no remainder.
    dstX = MulDivTrunc(r.left, zoomIn, zoomOut);
    dstY = MulDivTrunc(r.top, zoomIn, zoomOut);
    screen.PositionX += r.left;
    screen.PositionY += r.top;
}
