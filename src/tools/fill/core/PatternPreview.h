#pragma once
// The floating preview of a pattern fill, the pattern picture's anchor and
// the dragged size of a resized pattern. The preview shows the pattern (turned,
// resized) over the design with a fine diagonal hatch and its background
// see-through, so the design beneath stays visible; it is placed so the
// anchored point of the pattern sits on the mouse.
#include "image/TileLayout.h"
#include "platform/PixelTypes.h"

#include <QPoint>
#include <QSize>
#include <cstdint>

class TUnionBitmap;

// Which preview pixels let the design through besides the hatch.
struct TSeeThrough {
    bool DisplayOn = false;       // the floating-image display is not Off
    bool HasKey = false;          // 24 bits: the colour of a turned tile's uncovered corners
    std::uint32_t Key = 0;
    std::uint32_t Back = 0;       // 24 bits: the palette's background COLORREF
    bool Background(std::uint32_t pixel, int bits) const
    {
        if (bits == 8) return pixel == 0 || (DisplayOn && pixel == 1);
        return (HasKey && pixel == Key) || (DisplayOn && pixel == Back);
    }
    // A pixel of the hatch: one of every three along each diagonal.
    static bool Hatch(std::int32_t x, std::int32_t y) { return (x + y) % 3 == 0; }
};

// `image` and `mask` made at the tile's size from its pixels: a hidden pixel
// (background or hatch) is 0 (black) in the image and see-through in the mask
// (0xFF of 8 bits, a set bit of 1), a shown one keeps its colour and is 0 in
// the mask. 8-bit tiles give 8-bit bitmaps with `palette`; 24-bit tiles a
// 24-bit image and a 1-bit mask. False when a bitmap cannot be made.
bool MakeSeeThroughPreview(TUnionBitmap& tile, const TSeeThrough& rule, const platform::RGBQUAD* palette,
                           TUnionBitmap& image, TUnionBitmap& mask);

// `target` := a copy of `source` (size, depth, colours, pixels).
bool CopyBitmap(TUnionBitmap& target, TUnionBitmap& source);

// The floating image at (x, y) of the layer: `sub` := `image` where `mask` is
// opaque and the layer's pixel where it is see-through (none off the layer),
// `subMask` := `mask`. Both take the image's size and depths.
bool ComposeOverLayer(TUnionBitmap& layer, std::int32_t x, std::int32_t y, TUnionBitmap& image, TUnionBitmap& mask,
                      TUnionBitmap& sub, TUnionBitmap& subMask);

// A COLORREF that no pixel of the 24-bit bitmap has: a level of red (then
// green, then blue) that no pixel uses; 0 when every level occurs. `ok`
// false when the rows cannot be read.
std::uint32_t SearchFillColor(TUnionBitmap& bitmap, bool& ok);

// The top left of a floating image of size `floating` for the mouse at
// `mouse`: the pattern's anchored point (1 top-left, 2 top-right, 3
// bottom-left, 4 bottom-right, 5 and any other the centre) turned by `angle`
// (radians) on the mouse, then kept on a layer of size `layer` (left and top
// first pulled to 0, else right and bottom to the layer's). A pattern of no
// width or height gives the mouse point itself.
QPoint PreviewLocation(QPoint mouse, long double angle, QSize pattern, QSize floating, int anchor, QSize layer);

// Dragged sizes of a resized pattern (right and bottom exclusive).
// From the mouse to the far sides of the pattern's rectangle.
TTileRect DragFromRect(const TTileRect& source, std::int32_t x, std::int32_t y);
// From the press point to the mouse.
TTileRect DragFromPoint(QPoint start, std::int32_t x, std::int32_t y);
// `drag` (made by DragFromRect for the mouse at x, y) cut to the pattern's
// proportions, hanging from the side of `pattern` the mouse is not beyond.
TTileRect ProportionalDrag(const TTileRect& drag, const TTileRect& pattern, std::int32_t x, std::int32_t y);
// `percent` of the selection's size from its top left, at least 1 x 1.
TTileRect PercentOfRect(const TTileRect& selection, int percent);
