#pragma once
// What the grouping workshop's colour lists take from its images: the
// colours of a block in order of first appearance, a block's average colour,
// the colours of a grouped image, the check that an image is grouped enough
// to work on, and the preview in which only chosen colours remain.
#include "tools/grouping/core/AreaImage.h"

#include <QRect>
#include <vector>

class TUnionBitmap;

// The rectangle between two corners given in any order, right and bottom
// exclusive, clipped to the image.
QRect BlockBetween(const TUnionBitmap& image, int x1, int y1, int x2, int y2);

// The distinct colours of the block, row by row, each row from the left, in
// the order they first appear. White is left out when `skipWhite` is set.
std::vector<TListColour> BlockColours(TUnionBitmap& image, const QRect& block, bool skipWhite);
// The distinct colours of the whole image (after grouping: the colours in
// image), at most `limit` of them; empty when the rows cannot be had.
std::vector<TListColour> ImageColours(TUnionBitmap& image, std::size_t limit);

// The average of the block between the corners, both included and clamped to
// the image, each channel truncated. Pure white becomes 0xFEFEFE, which a
// preview never hides.
TListColour getAverageColor(TUnionBitmap& image, int x1, int y1, int x2, int y2);

// Whether the image's middle row holds at most 51 distinct colours: a grouped
// image does, a photograph does not.
bool MiddleRowIsGrouped(TUnionBitmap& image);

// Every pixel whose colour is not among `chosen` becomes white.
bool WhiteOutUnchosen(TUnionBitmap& image, const std::vector<TListColour>& chosen);

// Colour value of a pixel of blue, green, red bytes.
inline TListColour ColourAt(const std::uint8_t* p) { return TListColour(p[2]) | TListColour(p[1]) << 8 | TListColour(p[0]) << 16; }
