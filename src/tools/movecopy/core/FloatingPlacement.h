#pragma once
// Writing the floating image into the design, and keeping its preview (the
// sub image and its coverage mask) true to what that write will do. Both
// walk the design through a line iterator, so protected colours, the display
// mask and the layer's mask are honoured as every pen honours them.
//
// Coverage masks: 8-bit one byte a pixel, 0 covered; 24-bit one bit a pixel,
// highest bit first, clear covered.
#include <cstdint>
#include <QPoint>

#include <functional>

class LineItr;
class TUnionBitmap;

// Where the floating image goes: its pixel (sourceX + x, sourceY + y) lands on
// design pixel (left + x, top + y) for 0 <= x < width, 0 <= y < height.
struct TFloatingSpan {
    int left = 0, top = 0, width = 0, height = 0;
    int sourceX = 0, sourceY = 0;
    int designWidth = 0, designHeight = 0;  // rows and columns beyond are skipped
};

// How a covered pixel is written. Without a blend the floating pixel is
// copied; with one (the Overlap display), a pixel over a non-background
// design pixel is mixed: blend(under, floating) gives the value to write, for
// 8-bit designs a palette index, 255 when the palette has no room.
struct TPlaceRule {
    std::function<std::uint32_t(std::uint32_t under, std::uint32_t floating)> blend;
    std::uint32_t background24 = 0xFFFFFF;  // COLORREF of the background (24-bit designs)
};

enum class TPlaceResult { Done, NoAccess, PaletteFull };
// The information a full palette during an Overlap placement shows.
constexpr std::uint32_t kPaletteFullCode = 0xC0000001;

// Writes the covered pixels of `image` (with `mask`) into the design through
// `itr` (not started). Only the span from the first to the last written
// column of a row goes back. On PaletteFull rows already written stay
// written: the caller puts the design back from its undo step.
TPlaceResult PlaceFloatingImage(LineItr& itr, TUnionBitmap& image, TUnionBitmap& mask, const TFloatingSpan& span,
                                const TPlaceRule& rule, bool protect);

// Rebuilds the shown floating image (`shown`, `shownMask`) from the built
// one (`image`, `mask`) for the place `span`: a pixel is hidden where the
// design is locked (protected colour, display mask), where the built image
// does not cover it, and with gauze over a non-background design pixel on
// every other pixel of a checkerboard. Columns and rows outside the design
// are left as they were. False when row access cannot be had.
bool MakeShownImage(LineItr& itr, TUnionBitmap& image, TUnionBitmap& mask, TUnionBitmap& shown,
                    TUnionBitmap& shownMask, const TFloatingSpan& span, bool gauze, bool protect,
                    std::uint32_t background24);

// The top-left corner of a floating image of w x h hung on the pointer (x, y)
// by its anchor (1 top-left, 2 top-right, 3 bottom-left, 4 bottom-right,
// 5 centre; rotation types always centre), kept on a design of W x H.
void FloatingCorner(int& x, int& y, int anchor, bool rotation, int w, int h, int W, int H);

// The grid snap of a floating image's corner (x, y), w x h: `snap` moves a
// point onto the grid (or leaves it). A coordinate the corner's snap leaves
// as it was is taken from the far edge's snap instead, so the image snaps
// with its right or bottom edge when its left or top edge is far from a line.
void SnapFloatingCorner(int& x, int& y, int w, int h, const std::function<QPoint(QPoint)>& snap);

// The axis lock: the corner keeps the source's column when it moved more up
// or down than sideways, else the source's row.
void LockToAxis(int& x, int& y, int sourceLeft, int sourceTop);
