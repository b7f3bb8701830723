#pragma once
// Operations that re-create a tiled image build the new image beside it and
// move it in only when everything succeeded.
#include "image/UnionBitmap.h"

#include <optional>
#include <QRegion>

namespace unioncommit {

// Moves built's whole image (size, depth, tiles, swap and undo files) into
// target in one step, palette for 8 bits; target is untouched when built is empty.
bool CommitBuiltImage(TUnionBitmap& target, TUnionBitmap& built, const RGBQUAD* palette);

// A level-0 tile written by a whole-tile writer: not blank, reduced copies stale.
void MarkTileWritten(TUnionBitmap& image, int index);

// The 256 palette entries of an 8-bit image.
void ReadPalette(TUnionBitmap& image, RGBQUAD* palette);

// The region of the image's region bitmap, taken out of it.
std::optional<QRegion> TakeRegion(TUnionBitmap& image);
void PutRegion(TUnionBitmap& image, const std::optional<QRegion>& region);

} // namespace unioncommit
