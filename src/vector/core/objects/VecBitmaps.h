#pragma once
// Bitmaps a vector object owns (pattern images, work images and masks).
#include <QImage>

#include <memory>

class TSelvanBitmap;

// An independent copy of the pixels, depth and colour table; null when the
// bitmap has no pixels or memory runs out.
std::unique_ptr<TSelvanBitmap> CloneVecBitmap(const TSelvanBitmap& source);
// The picture as an image, top row first: 24-bit as blue, green, red rows,
// 8-bit with its colour table. Null for other depths or no pixels.
QImage VecBitmapImage(const TSelvanBitmap& picture);
