#pragma once
// Bitmaps a vector object owns (pattern images, work images and masks).
#include <memory>

class TSelvanBitmap;

// An independent copy of the pixels, depth and colour table; null when the
// bitmap has no pixels or memory runs out.
std::unique_ptr<TSelvanBitmap> CloneVecBitmap(const TSelvanBitmap& source);
