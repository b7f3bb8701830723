/*
 * Walks the tiles by index, drawing the mask's tile and then the bitmap's from the same top-left
 * corner, and releases each context before taking the next.
 */
#include "vector/core/edit/VecLayerBurn.h"

#include "image/UnionBitmap.h"
#include "vector/core/edit/VecDraw.h"

void BurnVectorLayer(TVecDraw& engine, TUnionBitmap& bitmap, TUnionBitmap* mask, bool remove) {
    const int tiles = bitmap.TilesAcross() * bitmap.TilesDown();
    for (int t = 0; t < tiles; ++t) {
        const TTileRect& rect = bitmap.TileRect(t);
        // A tile that cannot be had (memory or disk full) is left as it is.
        if (mask && t < mask->TilesAcross() * mask->TilesDown()) {
            // The mask goes first because the bitmap's last tile may take the objects out of the
            // layer.
            if (HDC dc = mask->GetTileDC(t)) {
                engine.ConvertLayerToBitmapMask(dc, rect.left, rect.top);
                mask->ReleaseTileDC(dc, t);
            }
        }
        if (HDC dc = bitmap.GetTileDC(t)) {
            engine.ConvertLayerToBitmap(dc, rect.left, rect.top, remove, t == tiles - 1);
            bitmap.ReleaseTileDC(dc, t);
        }
    }
    bitmap.MarkAllModified();
    if (mask) mask->MarkAllModified();
}
