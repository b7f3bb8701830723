#pragma once
// The rectangle function of the reproportion tool, widget-free: the size the
// edits ask for, the window of the selection (its selected pixels and mask),
// the scaling of that window into a new rectangle of the layer with the
// vacated pixels cleared, and the preview of the same without touching the
// layer. Pixels are reached row by row; the scaled pictures are made before
// the first pixel of the layer changes.
#include "platform/Region.h"
#include "tools/transform/core/ReproPlane.h"

#include <cstdint>

class TUnionBitmap;
class TSelvanBitmap;

// Left, top, right, bottom in image pixels; right and bottom excluded.
struct TReproRect {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
    std::int32_t Width() const { return right - left; }
    std::int32_t Height() const { return bottom - top; }
    bool operator==(const TReproRect&) const = default;
};

struct TReproPoint {
    std::int32_t x = 0, y = 0;
    bool operator==(const TReproPoint&) const = default;
};

// The units of the size edits, in the order of the unit list.
enum TReproUnit : int { ruPercent = 0, ruCm = 1, ruInch = 2, ruDot = 3 };

struct TReproSize {
    std::int32_t width = 0, height = 0;
};

// The size in pixels the edits ask for: each value truncated toward zero; a
// value not above 0 leaves that dimension at `previous`.
TReproSize ReproSizeFromEdits(int unit, double x, double y, std::int32_t windowWidth, std::int32_t windowHeight,
                              int dpi, TReproSize previous);
// What the size edits show for a size in pixels in a unit (the edits keep two decimals).
double ReproSizeInUnit(int unit, std::int32_t pixels, std::int32_t windowPixels, int dpi);

// The target rectangle from its corner and a size, clipped to the layer
// (right and bottom no further than its width and height); the size shrinks
// with it.
TReproRect ClipReproTarget(std::int32_t left, std::int32_t top, TReproSize& size, std::int32_t layerWidth,
                           std::int32_t layerHeight);

// The design as the rectangle function reads and writes it.
struct TReproLayer {
    TUnionBitmap* bitmap = nullptr;     // the current layer, 8 or 24 bits
    TUnionBitmap* layerMask = nullptr;  // its transparency mask (set: transparent); null on the background
    const TSelvanBitmap* selection = nullptr;  // the work-area mask over the window (non-zero or set: selected)
    // The background: palette index 1 in 8-bit designs; the colour of entry 1
    // (0x00BBGGRR as the design's palette keeps it) in full colour.
    std::uint32_t background = 1;
    // 256 flags, the protected colours of an 8-bit design; null when colour protection is off.
    const bool* protectedColours = nullptr;
    // The image's display mask while its mask mode is on (non-zero or set:
    // masked, the pixel stays); null otherwise. The pull honours it.
    TUnionBitmap* displayMask = nullptr;
};

// The window bitmaps: `image` holds the layer's pixel where the pixel is
// selected and not transparent, 0 (black) elsewhere; `mask` is 0 there and
// 255 (8-bit) or a set bit (full colour) elsewhere. False when a plane
// cannot be made or a row cannot be read.
bool BuildReproWindow(const TReproLayer& layer, const TReproRect& window, TReproPlane& image, TReproPlane& mask);

// Scales the window into `target` (clipped already, size not 0): what can
// fail is made first (full colour: the whole old window read again, to be
// resized by interpolation; the maps of the scaling; the scaled work-area
// shape), then the selected pixels of the old window take the background
// (and on a layer become transparent), and the scaled selection is laid at
// `target` a row at a time (8-bit: by nearest pixel, protected colours of the
// layer stay). `windowImage` and `windowMask` are the window's own size, as
// BuildReproWindow makes them. `newSelection` receives the scaled work-area
// shape. False, with the layer unchanged, when something cannot be made or a
// row cannot be opened.
bool ApplyRectRepro(const TReproLayer& layer, const TReproRect& window, const TReproPlane& windowImage,
                    const TReproPlane& windowMask, const TReproRect& target, platform::TRegion& newSelection);

// The preview of the same scaling (nearest pixel for both depths, no
// clearing, protection not looked at): `picture` the layer under `target`
// with the scaled selection laid in, `mask` the scaled window mask.
bool ComposeReproPreview(const TReproLayer& layer, const TReproPlane& windowImage, const TReproPlane& windowMask,
                         const TReproRect& target, TReproPlane& picture, TReproPlane& mask);
