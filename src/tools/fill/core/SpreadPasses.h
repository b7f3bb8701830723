#pragma once
// The pixel passes of the spreads over an area already found: rows top to
// bottom, area pixels left to right, each row read once through the
// bitmap's row buffer and written back; every pixel written has its layer
// mask cleared. Callers open the undo step first; a false return (rows
// could not be had) leaves them to take it back.
#include "image/TileLayout.h"
#include "tools/fill/core/AreaMask.h"
#include "tools/fill/core/SpreadEngine.h"

#include <cstdint>
#include <vector>

class TUnionBitmap;

namespace spreadpass {

struct TRun {
    TUnionBitmap* Layer = nullptr;
    TUnionBitmap* LayerMask = nullptr;
    const TAreaMask* Mask = nullptr;
    TTileRect Area;
    std::uint32_t SeedColour = 0;
};

// The first and last area pixel of row y within [left, right); false when none.
bool RowEnds(const TAreaMask& mask, std::int32_t y, std::int32_t left, std::int32_t right, std::int32_t& first,
             std::int32_t& last);

// The ramp: `colours` are what entry k writes (indices or COLORREF).
bool PaintRamp(const TRun& run, const TSpreadRequest& request, const std::vector<std::uint32_t>& colours);
// One colour fading in beyond a wavy front (24 bits).
bool PaintLinearFade(const TRun& run, const TSpreadRequest& request);
bool PaintCircularFade(const TRun& run, const TSpreadRequest& request);

} // namespace spreadpass
