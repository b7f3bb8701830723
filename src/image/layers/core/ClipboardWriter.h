#pragma once
// What cut and copy put on the clipboard: the private block of the current
// layer (or of the selection's bounding rectangle, marking the pixels outside
// the selection), and for a selection a plain picture for other programs,
// black outside the selection.
#include "image/layers/core/ClearEngine.h"
#include "image/layers/core/ClipboardBlock.h"

#include <QImage>

class TPalette;
class TUnionBitmap;

// False when the layer's rows cannot be read. `selection` null: the whole layer.
bool MakeClipboardBlock(TUnionBitmap& layer, const TPalette& palette, const TSelectionMask* selection,
                        std::uint32_t stamp, TClipboardBlock& out);
// The block's pixels as a picture with the outside of the selection black
// (8 bits with the design's colours, or RGB).
QImage PlainPicture(const TClipboardBlock& block, const TPalette& palette);
