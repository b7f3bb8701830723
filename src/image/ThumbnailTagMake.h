#pragma once
// Shared steps of making a tag from either kind of source bitmap.
#include "image/SelvanBitmap.h"
#include "image/SelvanFile.h"
#include "image/TileReduction.h"

#include "foundation/core/ErrorLog.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace tagmake {

constexpr std::uint32_t ERR_NO_DC = 0x40000011;

inline void Report(std::uint32_t code, int line)
{
    WriteExceptionLog(code, __FILE__, "MakeSelvanTag", line);
    ShowErrorMessage(code);
}

// Drawn size of a w x h source scaled into the tag, keeping its proportions.
struct TTagScale {
    double s = 0;
    std::int32_t dw = 0, dh = 0;
    bool Empty() const { return dw <= 0 || dh <= 0; }
};

inline TTagScale ComputeScale(const TSelvanRect& r)
{
    TTagScale t;
    const std::int64_t w = std::int64_t(r.right) - r.left, h = std::int64_t(r.bottom) - r.top;
    if (w <= 0 || h <= 0) return t;
    const double sx = double(TAG_WIDTH) / double(w), sy = double(TAG_HEIGHT) / double(h);
    t.s = sx > sy ? sy : sx;
    t.dw = std::int32_t(double(w) * t.s);
    t.dh = std::int32_t(double(h) * t.s);
    return t;
}

// Creates the tag at the source's depth (8 bits with its palette, else 24)
// and fills it white. False (reported) when it cannot be made.
template <class TSource>
bool PrepareTag(TSource& source, TSelvanBitmap& tag, bool forceIndexed)
{
    platform::RGBQUAD palette[256] = {};
    const bool indexed = forceIndexed || source.BitsPerPixel == 8;
    if (indexed) source.GetColors(0, 256, palette);
    if (!tag.Create(TAG_WIDTH, TAG_HEIGHT, indexed ? 8 : 24, indexed ? palette : nullptr) || !tag.IsAllocated()) {
        Report(ERR_MEMORY, __LINE__);
        return false;
    }
    // White for 8 bits is the entry nearest to white, as a device context maps it.
    tag.FillColor(0xFFFFFF, 0, 0, TAG_WIDTH, TAG_HEIGHT);
    return true;
}

// Nearest-neighbour sampling of a source of sw x sh pixels into the tag,
// with the pick every shrunken picture of a design takes (CheckKeepingSource):
// a woven check of one-pixel threads stays a check, never bars.
// pixel(sx, sy, out) writes the source pixel's `bytes` (its depth's) to out.
template <class TPixel>
bool SampleNearestBy(TSelvanBitmap& tag, const TSelvanRect& r, const TTagScale& t, std::int32_t sw, std::int32_t sh,
                     int bytes, const TPixel& pixel)
{
    if (!tag.BeginScanLine()) { Report(ERR_MEMORY, __LINE__); return false; }
    for (std::int32_t y = 0; y < t.dh && y < TAG_HEIGHT; ++y) {
        const std::int32_t sy = std::min<std::int32_t>(r.bottom - 1, r.top + CheckKeepingSource(y, r.bottom - r.top, t.dh));
        // A rectangle reaching past the source leaves that part of the tag white.
        if (sy < 0 || sy >= sh) continue;
        std::uint8_t* trow = tag.GetScanLine(y);
        if (!trow) continue;
        for (std::int32_t x = 0; x < t.dw && x < TAG_WIDTH; ++x) {
            const std::int32_t sx = std::min<std::int32_t>(r.right - 1, r.left + CheckKeepingSource(x, r.right - r.left, t.dw));
            if (sx < 0 || sx >= sw) continue;
            if (!pixel(sx, sy, trow + x * bytes)) break;
        }
        tag.SetScanLine(y);
    }
    tag.EndScanLine();
    return true;
}

// The same through row access of the source; rows are copied byte for byte,
// so only a source of the tag's depth fits.
template <class TSource>
bool SampleNearest(TSource& source, TSelvanBitmap& tag, const TSelvanRect& r, const TTagScale& t)
{
    if (t.Empty()) return true;
    if (source.BitsPerPixel != tag.BitsPerPixel) return true;
    if (!source.BeginScanLine()) { Report(ERR_MEMORY, __LINE__); return false; }
    const int bytes = tag.BitsPerPixel == 8 ? 1 : 3;
    std::int32_t rowY = -1;
    const std::uint8_t* srow = nullptr;
    const bool ok = SampleNearestBy(tag, r, t, source.Width, source.Height, bytes,
                                    [&](std::int32_t sx, std::int32_t sy, std::uint8_t* out) {
                                        if (sy != rowY) srow = source.GetScanLine(rowY = sy);
                                        if (!srow) return false;
                                        std::memcpy(out, srow + std::int64_t(sx) * bytes, std::size_t(bytes));
                                        return true;
                                    });
    source.EndScanLine();
    return ok;
}

// Ink: pixels of value 2 and up are carried into their cell, so thin lines
// of any colour survive the reduction.
template <class TSource>
void DrawInk(TSource& source, TSelvanBitmap& tag, const TSelvanRect& r)
{
    if (!PrepareTag(source, tag, true)) return;
    // A line drawing's paper is index 1 (the style library's rule for its
    // files, whose palette keeps entry 1 white), whatever entry is nearest white.
    if (!tag.BeginScanLine()) { Report(ERR_MEMORY, __LINE__); return; }
    for (std::int32_t y = 0; y < TAG_HEIGHT; ++y)
        if (std::uint8_t* row = tag.GetScanLine(y)) {
            std::memset(row, 1, TAG_WIDTH);
            tag.SetScanLine(y);
        }
    tag.EndScanLine();
    const TTagScale t = ComputeScale(r);
    if (t.Empty()) return;
    const std::int64_t w = std::int64_t(r.right) - r.left, h = std::int64_t(r.bottom) - r.top;
    const std::int64_t stepY = (h + t.dh - 1) / t.dh, stepX = (w + t.dw - 1) / t.dw;
    if (!tag.BeginScanLine()) { Report(ERR_MEMORY, __LINE__); return; }
    if (!source.BeginScanLine()) { tag.EndScanLine(); Report(ERR_MEMORY, __LINE__); return; }
    // Only the part of the rectangle inside the source is read.
    const std::int32_t top = std::max<std::int32_t>(r.top, 0), bottom = std::min<std::int32_t>(r.bottom, source.Height);
    const std::int32_t left = std::max<std::int32_t>(r.left, 0), right = std::min<std::int32_t>(r.right, source.Width);
    for (std::int32_t y = top; y < bottom; ++y) {
        const std::int64_t ty = (std::int64_t(y) - r.top) / stepY;
        if (ty >= TAG_HEIGHT) break;
        const std::uint8_t* srow = source.GetScanLine(y);
        std::uint8_t* trow = tag.GetScanLine(std::int32_t(ty));
        if (!srow || !trow) continue;
        for (std::int32_t x = left; x < right; ++x) {
            const std::uint8_t v = srow[x];
            const std::int64_t tx = (std::int64_t(x) - r.left) / stepX;
            if (v >= 2 && tx < TAG_WIDTH) trow[tx] = v;
        }
        tag.SetScanLine(std::int32_t(ty));
    }
    source.EndScanLine();
    tag.EndScanLine();
}

} // namespace tagmake
