#pragma once
// A one-colour fill that covers a blank tile whole leaves it blank, of the
// fill's colour: no pixels are made for it, and its before-image in the undo
// step is the colour it read as, so filling a blank canvas of any size costs
// neither tile memory nor disk. The tiles so laid have their marks cleared,
// and the painter passes over them.
#include "image/TileLayout.h"
#include "tools/fill/core/AreaMask.h"

#include <cstdint>

class TUnionBitmap;

namespace fillblank {

// Whether every pixel of `r` is marked (false when `r` reaches past the mask).
bool AllMarked(const TAreaMask& mask, const TTileRect& r);
// The marks of `r` cleared; `r` lies inside the mask.
void ClearMarks(TAreaMask& mask, const TTileRect& r);

// Lays the blank tiles of the layer lying whole in `area` and marked whole;
// `colour` is the index (8 bits) or COLORREF (24 bits). A tile whose
// before-image cannot be kept is left to the painter.
void LayBlankTiles(TUnionBitmap& layer, TAreaMask& mask, const TTileRect& area, std::uint32_t colour);

} // namespace fillblank
