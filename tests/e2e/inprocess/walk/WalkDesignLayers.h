#pragma once
// The walk design's layers as the walk itself makes them, with no code of
// the program's layers: what each layer's pixels and mask are (from the
// formulas in WalkDesignLayers.cpp), and the design file's layer block
// written from them byte by byte (a count, the current layer, then each
// layer's name, flags, size, depth and tiled image and mask blocks, the
// tiles stored raw). A design opened from it is held to this model, so a
// fault of the program's layer reader or writer shows at the walk's start
// rather than in the design the walk starts from.
#include "walk/WalkSnapshot.h"

#include <QSize>

namespace platform {
class TFile;
}

namespace walk {

// The layers of the walk design of that depth (8 or 24), layer count (1 or
// 2) and size: names, visibility, pixels and masks, and the layer current.
TDesignShot WalkDesignLayers(int depth, int layers, QSize size);
// The layer block of `design`'s layers, for a design file of `version` (300
// or later: tiled blocks; 302 or later: names in UTF-16); false when it could not be written.
bool WriteWalkLayerBlock(platform::TFile& file, const TDesignShot& design, int version);

} // namespace walk
