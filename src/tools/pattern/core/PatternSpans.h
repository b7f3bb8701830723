#pragma once
// The span writers of the pattern repeat tool: while the tool paints with the
// free pen, every span the design window lays for the pen comes here instead
// of taking the pen colour. REGULAR tiles the motif over the image plane from
// an origin; Irregular lays random motif colours.
#include "tools/pattern/core/MotifImage.h"
#include "tools/pens/core/StrokeRandom.h"

#include <cstdint>
#include <vector>

// The rows a span writes: `row` is the design row's start (pixel 0), `layer`
// the layer mask row's start or null on the background layer (one byte a
// pixel on an indexed design, one bit, most significant first, in full colour).
struct TSpanRows {
    std::uint8_t* row = nullptr;
    std::uint8_t* layer = nullptr;
};

struct TRegularTiling {
    const TMotifImage* Pattern = nullptr;  // the motif turned by the Direction setting
    int OriginX = 0, OriginY = 0;           // where the motif's top-left corner lies on the image
    std::uint32_t Transparent = 0;          // full colour: the colour not painted (index 0 on indexed designs)
    // Indexed designs while the pen's colour selection restricts: 256 flags,
    // a pixel is painted only when its present colour is chosen. Null: no restriction.
    const bool* Chosen = nullptr;
    // OpaqueMask of Pattern, when made: full-colour spans are laid byte-wise with it.
    const TMotifImage* Opaque = nullptr;
};

// Image pixel (X, y) takes motif pixel ((X - OriginX) mod width, (y - OriginY) mod height).
void RegularSpan(const TRegularTiling& tiling, const TSpanRows& rows, int x, int y, int count);

struct TIrregularColours {
    // Indexed: the palette indices used inside the selection.
    std::vector<std::uint8_t> Indices;
    // Full colour: pixels are drawn from the motif; those of `Transparent` (outside the selection) are left out.
    const TMotifImage* Motif = nullptr;
    std::uint32_t Transparent = 0;
    const bool* Chosen = nullptr;  // as TRegularTiling::Chosen
};

// Every pixel takes a random colour; one number is drawn a pixel (two in full colour).
void IrregularSpan(const TIrregularColours& colours, TStrokeRandom& random, const TSpanRows& rows, int x, int count);
