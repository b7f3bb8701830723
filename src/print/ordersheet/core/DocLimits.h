#pragma once
// The order-sheet reader's bounds on geometry, beside the attack each stops.
// Sizes from the file are checked when read, never first when drawn:
// - the resolution (units per inch) is 1 to 600;
// - the sheet's rectangle lies inside the largest paper (A0, 841 x 1189 mm,
//   either way up) at the sheet's resolution, and its form picture (three
//   bytes a unit, made at the sheet's size) within kMaxFormBytes: a 147-byte
//   file asked for a 706 MB form and took seconds to fill it;
// - every element's rectangle and points, and those of the elements inside an
//   input or a chart (relative to it), lie within the sheet grown by its own
//   size on every side: centres, offsets and sums stay far inside 32 bits
//   (values near the int32 ends overflowed when an element was drawn).
#include "print/ordersheet/core/DocElement.h"

namespace ordersheet {

inline constexpr std::int32_t kMaxSheetResolution = 600;
// A0 on its long side at 160 units per inch, three bytes a unit.
inline constexpr std::int64_t kMaxFormBytes = 128ll * 1024 * 1024;

// The sides of the largest paper at `resolution` units per inch: short, long.
QSize LargestPaper(std::int32_t resolution);
// Whether a sheet of this resolution and rectangle may be read.
bool SheetWithinPaper(std::int32_t resolution, const TDocRect& sheet);
// Where the elements of `sheet` may lie: the sheet grown by its size on every side.
TDocRect ElementReach(const TDocRect& sheet);
// Whether `element` (its rectangle, its points, the elements it holds) lies
// within `reach`, given in the frame of the element's own rectangle.
bool ElementWithin(const TSvDocElement& element, const TDocRect& reach);

} // namespace ordersheet
