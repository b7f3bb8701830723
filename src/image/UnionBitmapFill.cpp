// Seed fill into a mask and area selection over a tiled image. What is inside
// and what filling does are the caller's callbacks.
#include "image/UnionBitmap.h"

#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "image/SeedFillSpans.h"
#include "image/SeedFillWalk.h"
#include "image/SvBitmap.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

// A fresh, cleared 1-bit mask of the image's size, locked while the guard
// lives; empty when it cannot be made.
class TLockedMask {
public:
    TLockedMask(TSvBitmap* mask, const TUnionBitmap& image) : mask_(mask)
    {
        locked_ = mask_ && mask_->Create(image.Width, image.Height, 1) && mask_->Lock();
        if (locked_) mask_->Reset(0);
    }
    ~TLockedMask()
    {
        if (locked_) mask_->Unlock();
    }
    TLockedMask(const TLockedMask&) = delete;
    TLockedMask& operator=(const TLockedMask&) = delete;
    explicit operator bool() const { return locked_; }

private:
    TSvBitmap* mask_;
    bool locked_ = false;
};

// The bytes that hold pixel x of a row.
std::size_t PixelByte(std::int32_t x, std::uint16_t bitsPerPixel)
{
    return bitsPerPixel < 8 ? std::size_t(x) / 8 : std::size_t(x) * (bitsPerPixel / 8);
}
std::size_t PixelBytes(std::uint16_t bitsPerPixel) { return bitsPerPixel < 8 ? 1 : bitsPerPixel / 8u; }

} // namespace

bool TUnionBitmap::SeedFillMask(TTileRect& bounds, TSvBitmap* mask, const TTileRect* clip, const TPixelSet& set,
                                const TPixelTest& test, std::int32_t x, std::int32_t y)
{
    LOG_SCOPE("");
    if (!test) return false;
    const TLockedMask locked(mask, *this);
    if (!locked) return false;
    bounds = TTileRect{x, y, x + 1, y + 1};
    const TTileRect c = seedfill::ClipOf(*this, clip);
    if (x < c.left || x >= c.right || y < c.top || y >= c.bottom) return true;
    if (!BeginScanLine()) return false;
    // The set sees a copy of the pixel, so whatever it does the image stays
    // as it was; the mask is what the walk took.
    std::vector<std::uint8_t> scratch(PixelByte(Width, BitsPerPixel) + 4, 0);
    const auto noted = [&](std::uint8_t* row, std::int32_t px) {
        if (!set) return;
        const std::size_t at = PixelByte(px, BitsPerPixel);
        std::copy_n(row + at, PixelBytes(BitsPerPixel), scratch.data() + at);
        set(scratch.data(), px);
    };
    const auto fillable = [&](std::uint8_t* row, std::int32_t px) { return test(row, px); };
    seedfill::TSpanWalk<decltype(noted), decltype(fillable), false> walk(*this, c, bounds, noted, fillable);
    const bool walked = walk.Run(x, y);
    EndScanLine();
    if (!walked) return false;
    const seedfill::TFillVisited& taken = walk.Taken();
    for (std::int32_t row = bounds.top; row < bounds.bottom; ++row)
        for (std::int32_t px = taken.NextSet(row, bounds.left, bounds.right); px < bounds.right;) {
            const std::int32_t runEnd = taken.NextClear(row, px, bounds.right);
            for (; px < runEnd; ++px) seedfill::SetMaskBit(*mask, px, row);
            px = taken.NextSet(row, runEnd, bounds.right);
        }
    return true;
}

bool TUnionBitmap::SelectMatching(const TTileRect* scan, TTileRect& bounds, const TTileRect* clip, TSvBitmap* mask,
                                  const TPixelTest& test)
{
    LOG_SCOPE("");
    if (!test) return false;
    const TLockedMask locked(mask, *this);
    if (!locked) return false;
    const TTileRect s = seedfill::ClipOf(*this, scan);
    const TTileRect c = seedfill::ClipOf(*this, clip);
    bounds = TTileRect{s.right, s.bottom, s.left, s.top};
    if (!BeginScanLine()) return false;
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
    return true;
}
