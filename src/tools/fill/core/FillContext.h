#pragma once
// The record of one fill that the engine hands to its painter and the
// painter to the colour function: the area and its mask, the bitmaps written,
// the rows of the painter's current pass, and what the modes need.
#include "foundation/core/ProgressSink.h"
#include "image/TileLayout.h"
#include "tools/fill/core/AreaMask.h"

#include <cstdint>
#include <functional>

class TUnionBitmap;

struct TFillContext {
    TTileRect Area;                       // scanned; right and bottom exclusive
    TAreaMask* AreaMask = nullptr;
    TUnionBitmap* Layer = nullptr;        // the layer bitmap, also the undo step's bitmap
    TUnionBitmap* LayerMask = nullptr;    // null on a layer without a mask
    TUnionBitmap* ImageMask = nullptr;    // mask mode's target
    // Rows of the pass: window rows 0 to 2 (rows y to y + 2), indexed by image
    // column. The source rows hold the pixels as they were before the fill.
    std::uint8_t* LayerRows[3] = {};
    const std::uint8_t* SourceRows[3] = {};
    std::uint8_t* LayerMaskRows[3] = {};
    std::uint32_t BackColor = 0;          // palette index 1 (8 bits) or its COLORREF (24)

    // The colour and layer-mask value of the pixel being painted: set by the
    // engine for a one-colour fill, by the colour function for every pixel
    // otherwise. A mask value of 0 covers the pixel, 0xFF leaves its layer mask.
    std::uint32_t FillPixelColor = 0;
    std::uint8_t FillPixelMask = 0;

    std::uint8_t MaskPaintValue = 0;      // what mask mode writes into the image mask
    int AirDensity = 3;                   // 1 to 5: a candidate becomes a dot with density / 20
    // 0 .. bound - 1 from the program's generator.
    std::function<int(int bound)> Random;
    // The painter's progress: the area's height in all, one step a row; null: none shown.
    TProgressSink* Progress = nullptr;
    void RowsDone(std::int32_t y) const
    {
        if (Progress) Progress->Progress(int(y - Area.top));
    }
    // Cancel asked for while painting: the painter stops at the next row.
    bool Stopped() const { return Progress && Progress->Cancelled(); }
};
