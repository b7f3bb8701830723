#pragma once
// The manual repeat's preview: the repeat unit laid over the whole design,
// as a normal repeat or a vertical or horizontal half-drop, into the two
// bitmaps of the floating sub image (the pixels, and a mask that is clear
// where the repeat shows and set where the design shows through).
//
// Design pixel (x, y) shows unit pixel (ux, uy), the unit at (L, T), w x h,
// s the kind's drop, mod giving 0 .. m - 1 also for negative values:
//   normal:      ux = (x - L) mod w,        uy = (y - T) mod h
//   horizontal:  ux = (x - L - k s) mod w,  uy = (y - T) mod h,  k = floor((y - T) / h)
//   vertical:    ux = (x - L) mod w,        uy = (y - T - k s) mod h,  k = floor((x - L) / w)
//
// With the mask, colour protection or the gauze display on, each design
// pixel is tested before the unit may cover it: masked pixels and pixels of
// protected colours (8-bit designs) are never covered, and the gauze display
// covers coloured design pixels only where x + y is odd (the background
// always). Where the unit does not cover a pixel the design's own pixel is
// written and the mask set.
#include "tools/repeat/core/RepeatLayout.h"
#include "tools/repeat/core/RepeatUnitCut.h"

#include <QString>

#include <array>

class TProgressSink;

struct TRepeatPixelRules {
    bool Mask = false;     // the design window's mask is on
    bool Protect = false;  // colour protection is on (8-bit designs only)
    bool Gauze = false;    // the floating display is Gauze
};

// The design pixels the rules read.
struct TRepeatDesignPixels {
    TUnionBitmap* Source = nullptr;  // the existing pixels: the edited bitmap, or for a 24-bit
                                     // upper layer the composite of the layers under it
    TUnionBitmap* Mask = nullptr;    // the display mask: a byte a pixel (non-zero masked) or a bit (set masked)
    std::array<bool, 256> Protected{};  // palette colours under protection
    platform::COLORREF Background = 0;  // palette entry 1, the 24-bit gauze's background
};

// Makes the sub image's bitmaps at the design's size: 8-bit pixels and an
// 8-bit mask with the palette for an 8-bit design, 24-bit pixels and a 1-bit
// mask otherwise. False when one cannot be made.
bool PrepareRepeatSubImage(const TUnionBitmap& design, const platform::RGBQUAD* palette, TUnionBitmap& subBitmap,
                           TUnionBitmap& subMask);
// True when `subBitmap` and `subMask` are already what PrepareRepeatSubImage
// would make for `design` (its size and depth, the same colour table), with
// no undo step open on them and no region set: a spread that writes every
// tile may then go over the tiles they hold instead of making fresh ones.
bool RepeatSubImageFits(const TUnionBitmap& design, const platform::RGBQUAD* palette, const TUnionBitmap& subBitmap,
                        const TUnionBitmap& subMask);

// Writes every tile of `subBitmap` and `subMask` (made by
// PrepareRepeatSubImage) with the unit laid out by the layout's kind, unit
// rectangle and drop (HorzDivide for the horizontal half-drop, VertDivide for
// the vertical one); an invalid layout (the match kinds) writes nothing. A
// rule that needs the design's pixels or mask and does not have them, or
// tiles that cannot be made, give false with `error` set. The tiles are
// written on the worker pool; the progress is told on the calling thread.
bool TileRepeatUnit(const TRepeatLayout& layout, const TRepeatUnit& unit, const TRepeatPixelRules& rules,
                    const TRepeatDesignPixels& design, TUnionBitmap& subBitmap, TUnionBitmap& subMask,
                    QString* error, TProgressSink* progress = nullptr);
