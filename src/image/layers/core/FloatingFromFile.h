#pragma once
// A picture loaded from a file (a merged file or a motif) made into the
// floating image: for an indexed design its colours are appended to the
// design palette within the used-colour limit and its pixel values moved onto
// them; its background floats transparent in display modes Normal, Gauze and
// Overlap.
#include "image/layers/core/FloatingImage.h"

#include <cstdint>

class TPalette;
class TUnionBitmap;

// Brings a picture read for merging to the size its record asks for (a
// design scaled to the document's resolution); a record size of 0 keeps the
// picture's own. A size larger than the design (limitWidth x limitHeight)
// gives 0xC0000010 before anything is scaled; 0x40000010 when the scaling
// fails.
std::uint32_t FitFloatingToRecord(TUnionBitmap& loaded, std::int32_t recordWidth, std::int32_t recordHeight,
                                  int limitWidth, int limitHeight);

// `loaded` and `loadedPalette` as read from the file; `fileKind` 7 is a BMP.
// 0 or the code: 0xC0000010 larger than the design, 0xC0000001 a full-colour
// picture on an indexed design or too many colours, 0x40000010 rows.
// `mergeUseColor` receives the design's used count before the append.
std::uint32_t FloatingFromPicture(TUnionBitmap& loaded, const TPalette& loadedPalette, int fileKind, int displayMode,
                                  int designWidth, int designHeight, int designBits, TPalette& design,
                                  TFloatingImage& out, int& mergeUseColor);

// A 256-colour library item merged into a 256-colour design: with u the
// design's used colours and n the item's, the item's colours 1..n become the
// design's u+1..u+n and each pixel value v becomes (v + u) mod 256; the image
// floats opaque. 0, or 0xC0000001 when u + n passes 250 (the design palette
// then as before), 0x40000010 when the rows cannot be had.
std::uint32_t LibraryItemFloating(TUnionBitmap& item, const TPalette& itemColours, TPalette& design,
                                  TFloatingImage& out);
