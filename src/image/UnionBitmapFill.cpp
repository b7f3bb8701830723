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

bool TUnionBitmap::SelectMatching(const TTileRect* scan, TTileRect& bounds, const TTileRect* clip, TSvBitmap* mask,
                                  const TPixelTest& test)
{
    LOG_SCOPE("");
    if (!mask || !test) return false;
    if (!mask->Create(Width, Height, 1) || !mask->Lock()) return false;
    mask->Reset(0);
    const TTileRect s = seedfill::ClipOf(*this, scan);
    const TTileRect c = seedfill::ClipOf(*this, clip);
    bounds = TTileRect{s.right, s.bottom, s.left, s.top};
    if (!BeginScanLine()) {
        mask->Unlock();
        return false;
    }
    for (std::int32_t y = s.top; y < s.bottom; ++y) {
        if (y < c.top) continue;
        if (y >= c.bottom) break;
        std::uint8_t* row = GetScanLine(y);
        for (std::int32_t x = s.left; x < s.right; ++x) {
            if (x < c.left || x >= c.right || !test(row, x)) continue;
            seedfill::SetMaskBit(*mask, x, y);
            bounds.left = std::min(bounds.left, x);
            bounds.right = std::max(bounds.right, x);
            bounds.top = std::min(bounds.top, y);
            bounds.bottom = std::max(bounds.bottom, y);
        }
    }
    bounds.right += 1;
    bounds.bottom += 1;
    EndScanLine();
    mask->Unlock();
    return true;
}
