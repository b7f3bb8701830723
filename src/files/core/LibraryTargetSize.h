#pragma once
// How a library item is taken at another size or in gray: the target side
// for a value in the size bar's unit, and the item's picture made at that
// size, gray or not.
#include <cstdint>
#include <memory>

class TPalette;
class TUnionBitmap;

namespace LibraryData {

// The size bar's units, in the order of its list.
enum TSizeBarUnit : int { kPercentUnit = 0, kDotUnit = 1, kInchUnit = 2, kCmUnit = 3 };

// The target side for `value` in `unit`: a share of the item's side, dots,
// or a length at `dpi`. Whole results stay whole (20 % of 10 dots is 2).
int LibraryTargetSide(int unit, double value, int itemSide, int dpi);

// The integer mean of red, green and blue in all three channels.
void GrayPalette(TPalette& palette);

// The item's picture at width x height (nearest pixel, whole source into the
// whole target), 8-bit with the item's colours or 24-bit, gray when asked:
// an 8-bit picture grays its colour table, a 24-bit one its pixels.
std::unique_ptr<TUnionBitmap> PreparedItemImage(TUnionBitmap& image, const TPalette& palette, int width, int height,
                                                bool gray);

} // namespace LibraryData
