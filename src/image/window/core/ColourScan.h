#pragma once
// The palette indices an 8-bit design uses, met row by row from the top and
// left to right, for the "all colours" buttons of the tools; and the black
// entry that index-0 pixels are given after vectors were rasterised.
#include "image/window/core/ViewArithmetic.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class TPalette;
class TUnionBitmap;

// Each index once, in the order first met.
class TIndexCollector {
public:
    void Add(std::uint8_t index) {
        if (seen_[index]) return;
        seen_[index] = true;
        order_.push_back(index);
    }
    const std::vector<std::uint8_t>& Order() const { return order_; }

private:
    std::array<bool, 256> seen_{};
    std::vector<std::uint8_t> order_;
};

// A selection over its bounding box: a row of the mask (row 0 at Bounds.top),
// one byte per pixel (non-zero selected) or one bit, most significant first.
struct TSelectionRows {
    TBox Bounds;
    int Bits = 8;
    std::function<const std::uint8_t*(int row)> Row;
    bool Selected(const std::uint8_t* row, int column) const {
        return Bits == 8 ? row[column] != 0 : (row[column >> 3] & (0x80 >> (column & 7))) != 0;
    }
};

// Whether a row of a layer mask (8 bits a pixel, or one bit) lets pixel `x`
// show: where the mask is 0. No mask row: every pixel shows.
inline bool MaskShows(const std::uint8_t* maskRow, int bits, int x) {
    if (!maskRow) return true;
    return bits == 8 ? maskRow[x] == 0 : (maskRow[x >> 3] & (0x80 >> (x & 7))) == 0;
}

// The indices of `range` of an 8-bit bitmap; with a layer mask only where the
// mask is 0; with a selection only selected pixels (range is then ignored:
// the selection's box, within the bitmap, is scanned). False when row access
// could not be opened; every access opened is closed again. Other depths
// hold no palette indices and add nothing.
bool CollectIndices(TUnionBitmap& bitmap, TUnionBitmap* layerMask, const TBox& range,
                    const TSelectionRows* selection, TIndexCollector& out);

// The first black entry among 2..251 of the bitmap's colour table; else a new
// black entry after the used ones (the palette's used-colour count + 1, or
// the count itself above 250), written into the palette. `added` tells the
// caller to raise the palette window's count.
int FindBlackColorIndex(TUnionBitmap& bitmap, TPalette& palette, bool& added);

// Every index-0 pixel of the bitmap becomes `black`; rows are written back
// only where they changed. False when row access could not be opened.
bool ReplaceIndexZero(TUnionBitmap& bitmap, std::uint8_t black);
