// Seed fill and area selection over a tiled image. What is inside and what
// filling does are the caller's callbacks; these walk the image span by span.
#include "image/UnionBitmap.h"

#include "foundation/CallTrace.h"
#include "foundation/ErrorLog.h"
#include "image/SvBitmap.h"

#include <vector>

namespace {

struct TPoint {
    std::int32_t x, y;
};

inline bool MaskBit(const TSvBitmap& mask, std::int32_t x, std::int32_t y)
{
    return (mask.ScanLine(y)[x >> 3] & (0x80 >> (x & 7))) != 0;
}
inline void SetMaskBit(TSvBitmap& mask, std::int32_t x, std::int32_t y)
{
    mask.ScanLine(y)[x >> 3] |= std::uint8_t(0x80 >> (x & 7));
}

TTileRect ClipOf(const TUnionBitmap& image, const TTileRect* clip)
{
    TTileRect whole{0, 0, image.Width, image.Height};
    if (!clip) return whole;
    // Never outside the image: the row buffers hold only its columns.
    return TTileRect{std::max(clip->left, 0), std::max(clip->top, 0), std::min(clip->right, image.Width),
                     std::min(clip->bottom, image.Height)};
}

void Widen(TTileRect& bounds, std::int32_t x, std::int32_t y)
{
    if (y < bounds.top) bounds.top = y;
    else if (y > bounds.bottom - 1) bounds.bottom = y + 1;
    if (x < bounds.left) bounds.left = x;
    else if (x > bounds.right - 1) bounds.right = x + 1;
}

// The walk shared by both fills. `visited` (one bit per pixel of the clip)
// keeps every pixel from being taken twice, so the walk always ends.
template <class TTake, class TMark, class TMarked>
void Walk(TUnionBitmap& image, TTileRect& bounds, const TTileRect& clip, std::int32_t seedX, std::int32_t seedY,
          const TTake& fillable, const TMark& mark, const TMarked& marked, bool writeBack)
{
    std::vector<TPoint> stack{{seedX, seedY}};
    bool first = true;
    while (!stack.empty()) {
        const TPoint p = stack.back();
        stack.pop_back();
        // A point pushed twice is taken once; only the seed is set untested.
        if (!first && marked(p.x, p.y)) continue;
        first = false;
        std::uint8_t* row = image.GetScanLine(p.y);
        Widen(bounds, p.x, p.y);
        mark(row, p.x, p.y);
        std::int32_t xr = p.x;
        while (xr + 1 < clip.right && fillable(row, xr + 1, p.y)) mark(row, ++xr, p.y);
        Widen(bounds, xr, p.y);
        std::int32_t xl = p.x;
        while (xl - 1 >= clip.left && fillable(row, xl - 1, p.y)) mark(row, --xl, p.y);
        Widen(bounds, xl, p.y);
        if (writeBack) image.SetScanLineRange(p.y, xl, xr - xl + 1);

        for (std::int32_t ny : {p.y + 1, p.y - 1}) {
            if (ny < clip.top || ny >= clip.bottom) continue;
            std::uint8_t* next = image.GetScanLine(ny);
            std::int32_t x = xl;
            while (x <= xr) {
                if (!fillable(next, x, ny)) {
                    ++x;
                    continue;
                }
                while (x + 1 <= xr && fillable(next, x + 1, ny)) ++x;
                stack.push_back({x, ny});
                ++x;
            }
        }
    }
}

} // namespace

void TUnionBitmap::SeedFill(TTileRect& bounds, const TTileRect* clip, const TPixelSet& set, const TPixelTest& test,
                            std::int32_t x, std::int32_t y)
{
    LOG_SCOPE("");
    bounds = TTileRect{x, y, x + 1, y + 1};
    const TTileRect c = ClipOf(*this, clip);
    // A seed outside the clip would be written outside the area asked for.
    if (x < c.left || x >= c.right || y < c.top || y >= c.bottom || !set || !test) return;
    const std::int64_t cw = c.right - c.left;
    std::vector<std::uint8_t> visited(static_cast<std::size_t>((cw * (c.bottom - c.top) + 7) / 8));
    auto seen = [&](std::int32_t px, std::int32_t py) {
        const std::int64_t i = std::int64_t(py - c.top) * cw + (px - c.left);
        return (visited[std::size_t(i >> 3)] & (1u << (i & 7))) != 0;
    };
    auto see = [&](std::int32_t px, std::int32_t py) {
        const std::int64_t i = std::int64_t(py - c.top) * cw + (px - c.left);
        visited[std::size_t(i >> 3)] |= std::uint8_t(1u << (i & 7));
    };
    if (!BeginScanLine()) return;
    Walk(
        *this, bounds, c, x, y, [&](std::uint8_t* row, std::int32_t px, std::int32_t py) { return !seen(px, py) && test(row, px); },
        [&](std::uint8_t* row, std::int32_t px, std::int32_t py) {
            see(px, py);
            set(row, px);
        },
        seen, true);
    EndScanLine();
}

bool TUnionBitmap::SeedFillMask(TTileRect& bounds, TSvBitmap* mask, const TTileRect* clip, const TPixelSet& set,
                                const TPixelTest& test, std::int32_t x, std::int32_t y)
{
    LOG_SCOPE("");
    if (!mask || !test) return false;
    if (!mask->Create(Width, Height, 1) || !mask->Lock()) return false;
    mask->Reset(0);
    bounds = TTileRect{x, y, x + 1, y + 1};
    const TTileRect c = ClipOf(*this, clip);
    if (x < c.left || x >= c.right || y < c.top || y >= c.bottom) {
        mask->Unlock();
        return true;
    }
    if (!BeginScanLine()) {
        mask->Unlock();
        return false;
    }
    Walk(
        *this, bounds, c, x, y,
        [&](std::uint8_t* row, std::int32_t px, std::int32_t py) { return !MaskBit(*mask, px, py) && test(row, px); },
        [&](std::uint8_t* row, std::int32_t px, std::int32_t py) {
            SetMaskBit(*mask, px, py);
            if (set) set(row, px);
        },
        [&](std::int32_t px, std::int32_t py) { return MaskBit(*mask, px, py); }, false);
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
    const TTileRect s = ClipOf(*this, scan);
    const TTileRect c = ClipOf(*this, clip);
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
            SetMaskBit(*mask, x, y);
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
