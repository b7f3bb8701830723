#pragma once
// Drawing the vector objects of the engine's current layer into a layer
// bitmap (and its mask) tile by tile: the one loop the rasterize command and
// the reflection mode share.
class TUnionBitmap;
class TVecDraw;

// With `remove` the drawn objects leave the layer as one undo step after the
// last tile. Both bitmaps are marked modified as a whole.
void BurnVectorLayer(TVecDraw& engine, TUnionBitmap& bitmap, TUnionBitmap* mask, bool remove);
