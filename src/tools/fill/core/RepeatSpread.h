#pragma once
// The repeat spread of a change: every changed pixel of the repeat tile is
// copied to the places in the band of half a tile around it where the
// repeat shows a copy of it (normal repeat, vertical or horizontal half
// drop), so the canvas stays a piece of the repeat without redrawing it.
#include "image/TileLayout.h"

#include <cstdint>
#include <vector>

class TUnionBitmap;

struct TSpreadRule {
    TTileRect Source;          // a region of the tile
    std::int32_t Dx, Dy;       // where its copy lies
    bool operator==(const TSpreadRule&) const = default;
};

// The copy rules of a repeat kind (0 normal, 1 vertical half drop by `drop`
// rows, 2 horizontal half drop by `drop` columns), in the order applied;
// none for any other kind.
std::vector<TSpreadRule> SpreadRules(int kind, const TTileRect& tile, std::int32_t drop);

// Copies the part of `changed` that each rule's region holds to its place in
// the same bitmap, clipped to the bitmap. False when a copy failed.
bool SpreadChange(TUnionBitmap& bitmap, const std::vector<TSpreadRule>& rules, const TTileRect& changed);
