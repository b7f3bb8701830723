#pragma once
// One control-point set rendered over a 24-bit target in the steps the
// document's simulation runs for each set: its plain images read, its grids
// rendered and kept as the set's work image, the rendering blended over the
// target by the set's mask.
#include "image/SelvanBitmap.h"
#include "image/UnionBitmap.h"
#include "mapping3d/n3d/core/3CP.h"
#include "mapping3d/n3d/core/N3DImages.h"

inline void RenderSet(T3CP& set, TUnionBitmap& target) {
    T3CPScratch plain;
    if (!set.ReadForRendering(plain, false) || !set.RenderGrids(plain, nullptr)) return;
    n3dimages::Copy(set.WorkImage, plain.work);
    TSelvanBitmap shown;
    if (!shown.Create(target.Width, target.Height, 24, nullptr) || !n3dimages::Copy(shown, target)) return;
    T3CP::MergePlain(shown, plain.work, plain.mask, set.Density);
    n3dimages::Copy(target, shown);
}
