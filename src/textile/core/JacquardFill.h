#pragma once
// Laying a weave into an indexed layer over a rectangle: weave row 0 at the
// rectangle's bottom edge (orientation 0), mirrored left to right (1), turned
// half a turn (2) or mirrored top to bottom (3); each cell covers zoom x zoom
// pixels and the last repeat is cut at the far edges. Pixels that take part
// become the effect colour (fills) or their shade (effects) under set cells
// and keep their index under clear ones.
#include "image/TileLayout.h"
#include "textile/core/Texture.h"

#include <cstdint>
#include <vector>

class TUnionBitmap;
class TPalette;

struct TJacquardLaying {
    TTileRect Rect;
    const TTexBitData* Weave = nullptr;
    int Zoom = 1;
    int Orientation = 0;
    bool Effect = false;             // shades (index + used - 1) of every index 2 and above
    std::uint8_t Target = 0;         // fills: the index that takes part
    std::uint8_t EffectColour = 0;   // fills: the index set cells take
    int UsedColours = 0;             // effects: the palette's used-colour count
    // A mask over Rect (row after row, non-zero inside): only pixels inside take part.
    const std::vector<std::uint8_t>* Area = nullptr;
};

// The weave cell that lands on layer pixel (x, y) of the rectangle.
std::uint8_t JacquardCell(const TJacquardLaying& how, int x, int y);

// False when the layout cannot be made (no weave cells, zoom 0) or rows
// cannot be read or written. The layer mask, when given, becomes 0 under set cells.
bool LayJacquardWeave(TUnionBitmap& layer, TUnionBitmap* layerMask, const TJacquardLaying& how);

// The connected area of the seed pixel's index, 4-connected, in its own bit
// buffer (no index serves as a mark, so any index can be filled), as a mask
// over its bounding rectangle.
bool JacquardConnectedArea(TUnionBitmap& layer, int x, int y, TTileRect& bounds, std::vector<std::uint8_t>& mask);

// Entries n + 1 .. 2n - 1 become the shades of entries 2 .. n at the lightness step.
void MakeJacquardShades(TPalette& palette, int baseColours, double lightnessStep);
