#pragma once
// The grouping workshop's two central engines on full-colour images.
//
// grouping: smooths the picture slightly, gives every pixel to the listed
// colour whose family of ten tints and shades lies nearest, and paints the
// pixels in their group's colour, nearest distance class first, so that a
// pixel takes the group of the first neighbour sharing its colour.
//
// gradation: the halftone. Pixels that carry any colour of a second list
// become its first or its last colour, chosen by error diffusion of the tone
// a reference picture shows there (the position of the reference colour on
// the line from the first to the last colour).
#include "tools/grouping/core/AreaImage.h"

#include <cstdint>
#include <vector>

class TUnionBitmap;
class TProgressSink;

enum class TGroupingResult {
    Grouped,
    EmptyList,       // nothing listed: nothing was touched
    TooManyColours,  // more than 100 listed colours: nothing was touched
    Memory,          // tables or rows could not be had: the image is as it was
    Cancelled,       // stopped by the user before anything was written: the image is as it was
    NotFullColour,
};

// Damps the halftone's diffused error: each share passed on is multiplied by
// (1 - DiffusionLoss). Process-wide, 0.2 at start; the halftone action sets it.
extern float DiffusionLoss;

// Reduces the 24-bit image in place to the listed colours (at most
// kMaxListColours). Pixels are written only at the end, through the image's
// rows, so an open undo step of the image keeps the before-image. `changed`,
// when given, receives the number of pixels repainted.
TGroupingResult grouping(TUnionBitmap& image, const std::vector<TListColour>& colours, TProgressSink* progress,
                         std::int64_t* changed = nullptr);

// Re-colours the target's pixels of any listed colour (inside the selection
// when one is given) with the list's first or last colour, following the
// reference's tone. Target and reference have the same size. Nothing happens
// with an empty list. False when rows or memory cannot be had (nothing changed).
// `changed`, when given, receives the number of pixels repainted.
bool gradation(TUnionBitmap& target, TUnionBitmap& reference, const TSelectionMask* selection,
               const std::vector<TListColour>& colours, std::int64_t* changed = nullptr);

// The position of p on the line from a to b, each blue, green, red bytes:
// (p - a).(b - a) / |b - a|^2, 0 when a and b are the same colour.
long double colorLinePosition(const std::uint8_t* p, const std::uint8_t* a, const std::uint8_t* b);

namespace groupingdetail {
// Shade k (0 to 9) of one channel value: itself, then alternately darker
// (odd k, 5 to 25 % towards black) and lighter (even k, 5 to 20 % towards white).
int Shade(int c, int k);
}
