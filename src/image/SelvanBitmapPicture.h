#pragma once
// A bitmap's pixels as a Qt picture, for the windows and renderers that draw it.
#include <QImage>

class TSelvanBitmap;

// The picture as an image, top row first: 24-bit as blue, green, red rows,
// 8-bit with its colour table. Null for other depths or no pixels.
QImage SelvanBitmapPicture(const TSelvanBitmap& picture);
