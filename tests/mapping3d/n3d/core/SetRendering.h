#pragma once
// One control-point set rendered over a 24-bit target through its one entry
// point, which runs the steps the document's simulation runs for each set:
// its plain images read, its grids rendered and kept as the set's work image,
// the rendering blended over the target by the set's mask.
#include "image/UnionBitmap.h"
#include "mapping3d/n3d/core/3CP.h"

inline void RenderSet(T3CP& set, TUnionBitmap& target) { set.Rendering(target, false, nullptr); }
