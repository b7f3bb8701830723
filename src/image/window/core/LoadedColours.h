#pragma once
// The colour steps of opening a design: an image's colours placed into the
// document palette (entry 0 black, 2 to 251 the image's first 250 colours,
// 255 white), its indices raised by 2 to match, and the used-colour count.
#include "platform/PixelTypes.h"

#include <QString>

class TPalette;
class TUnionBitmap;

// The bitmap's colours into `table`; palette entry 0 black, the table's
// colours 0 to 249 at entries 2 to 251 (shift) or 0 to 249, 255 white; then
// `table` and the bitmap take the palette's 256 colours.
void TakeBitmapColors(TUnionBitmap& bitmap, TPalette& palette, platform::RGBQUAD* table, bool shift);

// Raises every index by 2 (shift; 254 and 255 wrap to 0 and 1) and sets the
// palette's used-colour count to the highest index in use from 251 down to 1
// (unchanged when none is). False when the rows cannot be had.
bool FindUsedColor(TUnionBitmap& bitmap, TPalette& palette, bool shift);

// A full-colour design whose palette has a black background entry gets the
// default palette (`defaultFile`, else the fixed fallback table); the bitmap
// takes the palette's colours either way.
void DefaultPaletteStep(TUnionBitmap& bitmap, TPalette& palette, platform::RGBQUAD* table, const QString& defaultFile);
