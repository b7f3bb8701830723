#pragma once
// The reproportion tool's gestures on the design, widget-free: the target
// rectangle that follows the mouse (one edge of the selection fixed on each
// axis, the other following), its proportional variant, the points the
// arrow keys move the free edges to, and the corner a press picks.
#include "tools/transform/core/RectRepro.h"

struct TReproDrag {
    TReproRect target;
    std::int32_t width = 0, height = 0;
};

// The mouse at (x, y), clamped to 0 .. imageWidth and 0 .. imageHeight: the
// left edge of the window stays while the mouse is at or right of it, else
// the right one; the same vertically.
TReproDrag FreeDrag(const TReproRect& window, std::int32_t x, std::int32_t y, std::int32_t imageWidth,
                    std::int32_t imageHeight);
// The same, then cut to the window's proportions: the smaller scale decides.
// A window of no width or height keeps the free result.
TReproDrag ProportionalDrag(const TReproRect& window, std::int32_t x, std::int32_t y, std::int32_t imageWidth,
                            std::int32_t imageHeight);

// The virtual keys of the arrows.
enum TReproArrow : int { raLeft = 37, raUp = 38, raRight = 39, raDown = 40 };
// The point an arrow key hands to the free drag: the free edge of one axis
// one pixel further, the other axis's free edge where it is.
TReproPoint ArrowPoint(int key, const TReproRect& target, const TReproRect& window);

// The first of the four corners within 4 pixels of (x, y) on both axes, or -1.
int CornerNear(const TReproPoint corners[4], std::int32_t x, std::int32_t y);
