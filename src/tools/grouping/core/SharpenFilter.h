#pragma once
// Blur and sharpen of the grouping workshop with one signed strength from
// -1000 to 1000, as an unsharp mask over the 3 x 3 neighbourhood:
//
//     out = p + (strength / 1000) * (p - mean of the 3 x 3 block around p)
//
// so -1000 gives the plain 3 x 3 mean (the strongest blur), 0 leaves the
// image, and positive strengths push each pixel away from its surroundings
// (800 is the dialog's sharpening step). The image's edge pixels repeat
// outwards; results are rounded to nearest and clamped to 0-255.
#include <cstdint>

class TUnionBitmap;

constexpr int kStrongestBlur = -1000;
constexpr int kSharpenStep = 800;

// 24-bit images only; false (image unchanged) otherwise or when rows cannot be had.
bool SharpenImage(TUnionBitmap& image, int strength);

// `source` becomes a copy of `original` blurred once with the strongest blur:
// the reference of grouping and halftone. False when it cannot be made.
bool PrepareGroupingSource(TUnionBitmap& original, TUnionBitmap& source);

// `target` takes the pixels of `source` (same size, 24 bits) through its
// rows, so an undo step open on the target keeps the before-image.
bool CopyImageRows(TUnionBitmap& target, TUnionBitmap& source);
