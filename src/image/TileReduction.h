#pragma once
// The reduction that makes a reduced level's tile from a larger one, for
// tiles of the same depth, and the pick of source pixels it shares with the
// other shrunken pictures of a design.
#include <QImage>
#include <QSize>
#include <cstdint>

class TSelvanBitmap;

// The source index (column or row) that target index `i` of a picture shrunk
// from `from` to `to` pixels takes: the nearest pick floor(i * from / to),
// moved one pixel when its parity differs from i's; at a whole even ratio,
// the first pixel of i's block for even i and the last for odd i (the same
// whether a level is made from the level above or from the full size).
// Every other pixel thus
// stays every other pixel: a woven check (warp and weft in turn) stays a
// check, and stripes one pixel wide stay stripes, where a pick of every
// second pixel would keep one colour only. Not shrunk (to >= from): the
// nearest pick.
std::int32_t CheckKeepingSource(std::int32_t i, std::int32_t from, std::int32_t to);

// Writes every pixel of `to` (not its rows' padding) from `from`: for target
// pixel (i, j) the source pixel (CheckKeepingSource(i, fw, tw),
// CheckKeepingSource(j, fh, th)). False, with nothing written, unless both
// tiles hold 1-, 8- or 24-bit pixels of the same depth and `to` is smaller on
// some axis and larger on none.
bool ReduceTileNearest(const TSelvanBitmap& from, TSelvanBitmap& to);

// A picture shrunk to `size` as the design's views shrink it: each pixel
// (i, j) from (CheckKeepingSource(i, w, size.w), CheckKeepingSource(j, h,
// size.h)), so every small picture of a woven design shows its check, as the
// navigator does. Enlarged on an axis, the nearest pixel. Null when either is empty.
QImage ShrinkKeepingCheck(const QImage& picture, QSize size);
