#pragma once
// The strokes of the scratch effect. A stroke through pixel (x, y) runs from
// (trunc(x + back.x), trunc(y + back.y)) to (trunc(x + fore.x),
// trunc(y + fore.y)), the two extents turned by the angle in extended
// precision, and is drawn by the line rule of the painters. Away from the
// edges the pixels of a stroke are the same pattern shifted to (x, y): the
// shape below gives it as one run a row, so the walk writes plain spans.
#include <cstdint>
#include <vector>

namespace scratch_walk {

// One end of a stroke relative to its pixel, before the cut toward zero.
struct TStrokeEnd {
    long double x = 0, y = 0;
};

// The ends of every extent below Length for one angle (0 and 90 are exact).
struct TStrokeEnds {
    std::vector<TStrokeEnd> back;  // extent r behind the pixel: (-r, 0) turned
    std::vector<TStrokeEnd> fore;  // extent r ahead of it: (r, 0) turned
    TStrokeEnds(int angle, int length);
};

// Columns from .. to - 1 of row dy, relative to the stroke's pixel.
struct TStrokeRun {
    int dy, from, to;
};

struct TStrokeShape {
    // False when the rounding of some point may depend on where the stroke
    // lies (an end or a point within a hair of a pixel border); such strokes
    // are drawn by the line rule itself.
    bool shifts = false;
    std::vector<TStrokeRun> runs;  // at most one a row, rows in any order
};

// The shape of the stroke between `back` and `fore` for strokes whose pixel
// lies at least Length + 2 pixels inside the rectangle and below 2^20.
// `bothEnds`: horizontal and vertical runs include their last pixel (with a
// selection) or stop short of it (without).
TStrokeShape MakeStrokeShape(const TStrokeEnd& back, const TStrokeEnd& fore, bool bothEnds);

} // namespace scratch_walk
