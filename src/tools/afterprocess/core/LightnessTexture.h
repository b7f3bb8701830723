#pragma once
// The after-processing run: a grey texture tiled over a full-colour design
// (or its selection's bounding rectangle, within the selection's shape)
// changes each pixel's lightness by (texel - neutral) x density, computed
// from the pixel as it was before the tool's undo step, so repeated runs
// replace each other.
#include <cstdint>
#include <vector>

class TSelvanBitmap;
class TUnionBitmap;
class TPalette;

// One grey per texel, rows top first.
struct TGreyTexture {
    std::int32_t width = 0, height = 0;
    std::vector<std::uint8_t> greys;
};

// The part of a texture a run reads: the texture is tiled from the corner of
// the run's rectangle, so no texel beyond the rectangle's width and height is
// ever read. A texture is made only that large, whatever the size of its
// source: a table or picture larger than the design costs no more memory than
// the design's rectangle.
struct TTextureUse {
    std::int32_t width = 0, height = 0;
};

// The texture's tiling period: trunc(side x scale) of the source's sides; when
// a side comes to 0 (or the scale is no positive number) the source's own size.
void ScaledTextureSize(std::int32_t width, std::int32_t height, double scale, std::int64_t& scaledWidth,
                       std::int64_t& scaledHeight);

// A table's texture: its 8-bit pixel values themselves (neutral 26), scaled by
// `scale` (nearest pixel) and kept to `use`.
bool TableTexture(TUnionBitmap& image, double scale, TTextureUse use, TGreyTexture& texture);
// A library picture's texture: (blue + green + red) div 3 of each texel's
// colour, an 8-bit picture through its palette (neutral 125); scaled and kept
// to `use` as a table's.
bool PictureTexture(TUnionBitmap& image, const TPalette* palette, double scale, TTextureUse use,
                    TGreyTexture& texture);

constexpr int kTableNeutral = 26;
constexpr int kPictureNeutral = 125;

// One pixel: its lightness moved by (texel - neutral) x density and clamped to 0 .. 1.
void ShiftLightness(const std::uint8_t* in, std::uint8_t* out, int texel, int neutral, double density);

// Over the whole bitmap, or over `bounds` (left, top, right, bottom) where
// `selection` (1-bit rows over the bounds, set: selected) marks the pixel;
// inputs are the before-image rows of the bitmap's current undo step. False
// when row access cannot be opened.
bool RunLightnessTexture(TUnionBitmap& bitmap, const TGreyTexture& texture, int neutral, double density,
                         const std::int32_t* bounds, const TSelvanBitmap* selection);
