// Seed fill into a mask and area selection over a tiled image. What is inside
// and what filling does are the caller's callbacks.
#include "image/UnionBitmap.h"

#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "image/SeedFillWalk.h"
#include "image/SvBitmap.h"

#include <algorithm>
#include <array>
#include <vector>

bool TUnionBitmap::SeedFillMask(TTileRect& bounds, TSvBitmap* mask, const TTileRect* clip, const TPixelSet& set,
                                const TPixelTest& test, std::int32_t x, std::int32_t y)
{
    LOG_SCOPE("");
    if (!mask || !test) return false;
    if (!mask->Create(Width, Height, 1) || !mask->Lock()) return false;
    mask->Reset(0);
    bounds = TTileRect{x, y, x + 1, y + 1};
    const TTileRect c = seedfill::ClipOf(*this, clip);
    if (x < c.left || x >= c.right || y < c.top || y >= c.bottom) {
        mask->Unlock();
        return true;
    }
    if (!BeginScanLine()) {
        mask->Unlock();
        return false;
    }
    seedfill::Walk(
        *this, bounds, c, x, y,
        [&](std::uint8_t* row, std::int32_t px, std::int32_t py) { return !seedfill::MaskBit(*mask, px, py) && test(row, px); },
        [&](std::uint8_t* row, std::int32_t px, std::int32_t py) {
            seedfill::SetMaskBit(*mask, px, py);
            if (set) set(row, px);
        },
        [&](std::int32_t px, std::int32_t py) { return seedfill::MaskBit(*mask, px, py); }, false);
    EndScanLine();
    mask->Unlock();
    return true;
}

