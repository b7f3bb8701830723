#pragma once
// Majority smoothing of 256-colour designs, on plain byte planes (one palette
// index a pixel). The selection smoothing gives every qualifying pixel the
// colour found most often in the square around it; the area smoothing
// smooths the outline of one 4-connected area of a colour. Both keep their
// marks apart from the pixels, so every index (255 included) is an ordinary
// colour.
#include "tools/effects/core/BytePlane.h"

// The neighbourhood radius of a bound of the tool (2 to 9): 1 to 4.
int SmoothRadius(int bound);

// Selection smoothing. `source` and `result` cover the selection's bounding
// rectangle (result holding the same pixels on entry); `selected` is nonzero
// where the selection lies. A selected pixel at least `radius` from every
// edge of the rectangle, of index `colour` in the source (any colour when
// `colour` < 0), takes the index counted most often in its (2r+1)² square of
// the source, the first to reach the highest count in row order winning.
// `layerMask`, when given (same size), takes 0xFF where the new index is
// `background` and 0x00 elsewhere, for every decided pixel.
void MajoritySmooth(const TBytePlane& source, const TBytePlane& selected, int colour, int radius,
                    TBytePlane& result, TBytePlane* layerMask, std::uint8_t background);

// Area smoothing over a whole layer (`pixels`, and its mask when given: 0x00
// painted, 0xFF background). The area: the pixel at (x, y) and every pixel of
// index `colour` 4-connected to it (on a layer only painted ones). Its
// outline is decided by majority between the area and the rest within the
// square of `bound`; the pixels still in the area end with `colour`, those
// leaving it take the most frequent colour around them outside the area.
// Returns the area's bounding rectangle, the only part that can change
// (empty when (x, y) is off the layer).
TAreaRect SmoothArea(TBytePlane& pixels, TBytePlane* layerMask, int x, int y, std::uint8_t colour, int bound,
                     std::uint8_t background);
