#pragma once
// Draws a rectangle of a tiled image scaled into a view buffer, straight from
// the tiles of the reduced level that fits the scale, nearest pixel: either
// a plain copy or composed through a mask as D = (D AND mask) OR (image AND
// NOT mask). One pass per target row, no temporary bitmaps: the view
// painters' inner loop.
#include "image/UnionBitmap.h"
#include "platform/PixelBuffer.h"

#include <functional>
#include <span>

// Source rectangle (x, y, w, h) of `image` onto target (0, 0) .. (dw, dh),
// clipped to the target. With a stencil, tiles blank in the image are left
// out (they hold nothing of the layer). False when the depths do not pair
// (image and target of one depth; stencil 8-bit for 8-bit images, 1-bit for
// 24-bit ones) or a tile cannot be had.
bool ComposeTilesScaled(const platform::TPixelBufferView& target, TUnionBitmap& image, TUnionBitmap* stencil,
                        std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, std::int32_t dw,
                        std::int32_t dh);

// One layer of a view: drawn as it is, or composed through its stencil.
struct TComposeStep {
    TUnionBitmap* image = nullptr;
    TUnionBitmap* stencil = nullptr;
};

// True when every step pairs with the target as above and all share one tiling.
bool ComposeStepsPair(const platform::TPixelBufferView& target, std::span<const TComposeStep> steps);

// Told that target rows [from, to) are final.
using TBandsDone = std::function<void(std::int32_t from, std::int32_t to)>;

// How a view is composed: `done` (optional) is told each band of rows as soon
// as it is composed, while its rows are still in the cache (the place to
// take them on to the screen); every target row is in exactly one band. With
// `spread`, a view that repays it (WorthSpreading) is composed in chunks of
// bands on the shared workers, and `done` runs there too, for disjoint rows
// in no set order.
struct TComposeBands {
    TBandsDone done;
    bool spread = false;
};

// The steps in order onto the target, as ComposeTilesScaled one after the
// other, but band by band: each target row is composed by every step while it
// is in the cache. False when the steps do not pair or a tile cannot be had.
bool ComposeStepsScaled(const platform::TPixelBufferView& target, std::span<const TComposeStep> steps,
                        std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, std::int32_t dw,
                        std::int32_t dh, const TComposeBands& bands = {});

// Composes a layer onto a bitmap of the same tiling, tile by tile:
// target = (target AND mask) OR (image AND NOT mask), and ANDs the mask into
// targetMask when given. Tiles blank in the image are skipped (they hold
// nothing of the layer), as are blank all-transparent mask tiles for the AND.
// False when the depths do not pair as in ComposeTilesScaled.
bool ComposeLayerTiles(TUnionBitmap& target, TUnionBitmap* targetMask, TUnionBitmap& image, TUnionBitmap& mask);

// The same for several layers (each with its mask as stencil) in order, in
// one pass over each tile: every target row is composed by all layers while
// it is in the cache, and a blank target tile not yet made is written once
// (its background, then the layers) instead of being filled first.
bool ComposeLayersTiles(TUnionBitmap& target, TUnionBitmap* targetMask, std::span<const TComposeStep> layers);
// True when ComposeLayersTiles takes these layers (every one with its mask).
bool ComposeLayersPair(const TUnionBitmap& target, const TUnionBitmap* targetMask,
                       std::span<const TComposeStep> layers);

