#pragma once
// The match steps of the manual repeat: the unit's quarters (A top left,
// C top right, B bottom left, D bottom right) rearranged so that its outer
// edges meet in its middle, where they can be matched, and back again. For
// the half-drop kinds the two halves of the rearranged unit stand against
// each other by the drop, as neighbouring units do in that repeat.
#include "image/TileLayout.h"

#include <QString>

#include <cstdint>
#include <vector>

class TUnionBitmap;

// The match functions of the tool, numbered as the tool's functions.
enum TQuarterMatchKind : int {
    qmNormal = 3,     // the unit moved cyclically by its larger halves: D B over C A
    qmVertical = 4,   // the right column stands the vertical drop below the left one
    qmHorizontal = 5, // the bottom band stands the horizontal drop right of the top one
};

struct TQuarterMatch {
    int Kind = qmNormal;
    std::int32_t HorzDrop = 0, VertDrop = 0; // kept within 0 .. side - 1
};

// One copy of a step: the rectangle at (x, y) of the unit goes to (toX, toY)
// of the rearranged unit.
struct TQuarterCopy {
    std::int32_t x = 0, y = 0, width = 0, height = 0, toX = 0, toY = 0;
    bool operator==(const TQuarterCopy&) const = default;
};

// The copies of one forward step on a unit of that size; together they move
// every unit pixel once. The back step is the same copies the other way
// round. Empty copies are left out; another kind gives none.
std::vector<TQuarterCopy> QuarterMatchCopies(const TQuarterMatch& match, std::int32_t width, std::int32_t height);

// One forward or back step on `unit` of `image`, and the same copies on
// `layerMask` (an upper layer's transparency mask) when given, so that
// transparent parts travel with their pixels. The caller keeps the undo
// step. Another kind, or a unit not inside the image, changes nothing; false
// with `error` set when the pixels could not be read (nothing is written
// then) or written.
bool MatchRepeatQuarters(const TQuarterMatch& match, bool forward, const TTileRect& unit, TUnionBitmap& image,
                         TUnionBitmap* layerMask, QString* error);
