#pragma once
// The active 256-colour design as the smoothing and stipple tools read and
// write it: its layer, layer mask and selection as byte planes.
#include "image/UnionBitmap.h"
#include "tools/effects/core/BytePlane.h"

class TMainImageForm;

// The active design window when its current layer has 8 bits, else null.
TMainImageForm* Active8BitDesign();

// The selection's bounding rectangle cut to the layer and the selection over
// it, one byte a pixel (nonzero selected). False without a selection; true
// with an empty rectangle when the selection lies off the layer.
bool SelectionPlane(TMainImageForm& w, TTileRect& rect, TBytePlane& selected);

bool ReadPlane(TUnionBitmap& bitmap, const TTileRect& rect, TBytePlane& plane);
// The rectangle as it was before the open undo step: the tiles the step has
// saved show their before-images, the others their pixels as they are.
bool ReadBeforePlane(TUnionBitmap& bitmap, const TTileRect& rect, TBytePlane& plane);
// Writes `part` of a plane that covers the whole layer, or all of a plane of `part`'s size.
bool WritePlane(TUnionBitmap& bitmap, const TTileRect& part, const TBytePlane& plane);
