#pragma once
// Raster-operation copies and nearest-pixel stretches between bitmaps through
// their row access (no device contexts). The templates take any bitmap with
// Width, Height, BitsPerPixel, BeginScanLine / GetScanLine / SetScanLine /
// EndScanLine and GetColors, so the tiled image and the single bitmap share them.
//
// Raster operations drawn: SRCCOPY, NOTSRCCOPY, SRCPAINT, SRCAND, SRCINVERT.
// Depth pairs drawn (target from source): 1 from 1, 1 from 8 (SRCAND only),
// 8 from 8, 24 from 1 (not SRCPAINT), 24 from 8, 24 from 24. Any other code
// or pair draws nothing and reports false.
#include "platform/PixelTypes.h"
#include "platform/RasterRow.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace rasterops {

using platform::RGBQUAD;

enum TMirrorMode : std::int32_t { MirrorNone = 0, MirrorFlip = 1, MirrorLeftRight = 2 };

bool IsRopDrawn(std::uint32_t rop);
bool IsPairDrawn(int targetBits, int sourceBits, std::uint32_t rop);

// Combines `count` pixels of a source row into a target row. `columns` holds
// the source column per pixel (null: sx, sx + 1, ...); with `reverse` the
// pixels land from column tx + count - 1 leftwards. `scratch` holds at least
// count x 3 bytes (count x 2 for 1-bit targets). False for an undrawn code or pair.
bool CombineRow(std::uint8_t* target, int targetBits, int tx, const std::uint8_t* source, int sourceBits, int sx,
                const std::int32_t* columns, int count, bool reverse, std::uint32_t rop, const RGBQUAD* palette,
                std::uint8_t* scratch);

struct TStretchRect {
    std::int32_t x = 0, y = 0, w = 0, h = 0;      // target
    std::int32_t sx = 0, sy = 0, sw = 0, sh = 0;  // source
};

// The clipping of the six stretch front ends: keeps the scale while cutting
// the target rectangle to the target's size.
TStretchRect ClipStretchFrontEnd(TStretchRect r, std::int32_t targetWidth, std::int32_t targetHeight,
                                 std::int32_t mode);

// Row access over the touched columns where the bitmap offers it, so a tiled
// image loads, and saves for undo, only the tiles under the rectangle.
template <class TBitmap>
std::uint8_t* ReadRowSpan(TBitmap& bitmap, std::int32_t y, std::int32_t x, std::int32_t count) {
    if constexpr (requires { bitmap.GetScanLineRange(y, x, count); })
        return bitmap.GetScanLineRange(y, x, count);
    else
        return bitmap.GetScanLine(y);
}

template <class TBitmap>
void WriteRowSpan(TBitmap& bitmap, std::int32_t y, std::int32_t x, std::int32_t count) {
    if constexpr (requires { bitmap.SetScanLineRange(y, x, count); })
        bitmap.SetScanLineRange(y, x, count);
    else
        bitmap.SetScanLine(y);
}

// One bitmap cannot be both ends: source and target rows share its buffers.
template <class TTarget, class TSource>
bool IsSameBitmap(const TTarget& target, const TSource& source) {
    return static_cast<const void*>(&target) == static_cast<const void*>(&source);
}

// Row access open on both ends for one copy, with an 8-bit source's palette
// read before the rows; closes what it opened.
template <class TTarget, class TSource>
class TRowPair {
public:
    TRowPair(TTarget& target, TSource& source) : target_(target), source_(source) {
        if (source.BitsPerPixel == 8)
            source.GetColors(0, 256, palette);
        targetOpen_ = target.BeginScanLine();
        sourceOpen_ = targetOpen_ && source.BeginScanLine();
    }
    ~TRowPair() {
        if (sourceOpen_)
            source_.EndScanLine();
        if (targetOpen_)
            target_.EndScanLine();
    }
    TRowPair(const TRowPair&) = delete;
    TRowPair& operator=(const TRowPair&) = delete;
    bool IsOpen() const { return sourceOpen_; }

    RGBQUAD palette[256] = {};

private:
    TTarget& target_;
    TSource& source_;
    bool targetOpen_ = false;
    bool sourceOpen_ = false;
};

// BlitSelvanRect: copies a rectangle of `source` at (sx, sy) to (x, y) of `target`.
template <class TTarget, class TSource>
bool BlitRectRows(TTarget& target, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, TSource& source,
                  std::int32_t sx, std::int32_t sy, std::uint32_t rop) {
    if (sx < 0 || sy < 0 || IsSameBitmap(target, source))
        return false;
    if (x < 0) { sx += -x; w -= -x; x = 0; }
    if (y < 0) { sy += -y; h -= -y; y = 0; }
    if (w <= 0 || h <= 0)
        return false;
    if (w > target.Width - x) w = target.Width - x;
    if (h > target.Height - y) h = target.Height - y;
    const std::int32_t cols = std::min<std::int64_t>(w, std::int64_t(source.Width) - sx);
    const std::int32_t rows = std::min<std::int64_t>(h, std::int64_t(source.Height) - sy);
    if (cols <= 0 || rows <= 0)
        return false;
    const int tBits = target.BitsPerPixel, sBits = source.BitsPerPixel;
    if (!IsPairDrawn(tBits, sBits, rop))
        return false;
    TRowPair ends(target, source);
    if (!ends.IsOpen())
        return false;
    std::vector<std::uint8_t> scratch(std::size_t(cols) * 3 + 16);
    const bool plainCopy = rop == platform::SRCCOPY && tBits == sBits && (tBits == 8 || tBits == 24);
    const int bytesPerPixel = tBits / 8;
    for (std::int32_t r = 0; r < rows; ++r) {
        std::uint8_t* t = ReadRowSpan(target, y + r, x, cols);
        const std::uint8_t* s = ReadRowSpan(source, sy + r, sx, cols);
        if (plainCopy)
            std::copy_n(s + std::size_t(sx) * bytesPerPixel, std::size_t(cols) * bytesPerPixel,
                        t + std::size_t(x) * bytesPerPixel);
        else
            CombineRow(t, tBits, x, s, sBits, sx, nullptr, cols, false, rop, ends.palette, scratch.data());
        WriteRowSpan(target, y + r, x, cols);
    }
    return true;
}

// StretchRectToSelvan / StretchRectToUnion: nearest-pixel stretch of a source
// rectangle into a target rectangle, plain, flipped (mode 1) or mirrored (mode 2).
template <class TTarget, class TSource>
bool StretchRectRows(TTarget& target, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                     TSource& source, std::int32_t sx, std::int32_t sy, std::int32_t sw, std::int32_t sh,
                     std::uint32_t rop, std::int32_t mode) {
    if (sx < 0) { sw -= -sx; sx = 0; }
    if (sy < 0) { sh -= -sy; sy = 0; }
    if (x < 0) { w -= -x; x = 0; }
    if (y < 0) { h -= -y; y = 0; }
    if (sw <= 0 || sh <= 0 || w <= 0 || h <= 0 || IsSameBitmap(target, source))
        return false;
    if (sw > source.Width - sx) sw = source.Width - sx;
    if (sh > source.Height - sy) sh = source.Height - sy;
    if (w > target.Width - x) w = target.Width - x;
    if (h > target.Height - y) h = target.Height - y;
    if (sw <= 0 || sh <= 0 || w <= 0 || h <= 0)
        return false;
    const int tBits = target.BitsPerPixel, sBits = source.BitsPerPixel;
    if (!IsPairDrawn(tBits, sBits, rop))
        return false;
    const double rx = double(sw) / w, ry = double(sh) / h;
    std::vector<std::int32_t> columns(w);
    for (std::int32_t i = 0; i < w; ++i)
        columns[i] = std::int32_t(std::trunc(sx + i * rx));
    TRowPair ends(target, source);
    if (!ends.IsOpen())
        return false;
    std::vector<std::uint8_t> scratch(std::size_t(w) * 3 + 16);
    for (std::int32_t j = 0; j < h; ++j) {
        const std::int32_t ty = mode == MirrorFlip ? y + h - 1 - j : y + j;
        const std::int32_t srcY = std::int32_t(std::trunc(sy + j * ry));
        std::uint8_t* t = ReadRowSpan(target, ty, x, w);
        const std::uint8_t* s = ReadRowSpan(source, srcY, sx, sw);
        CombineRow(t, tBits, x, s, sBits, 0, columns.data(), w, mode == MirrorLeftRight, rop, ends.palette,
                   scratch.data());
        WriteRowSpan(target, ty, x, w);
    }
    return true;
}

// The front ends: clip, then stretch with the given mirror mode.
template <class TTarget, class TSource>
bool StretchFrontEnd(TTarget& target, TSource& source, TStretchRect r, std::uint32_t rop, std::int32_t mode) {
    r = ClipStretchFrontEnd(r, target.Width, target.Height, mode);
    return StretchRectRows(target, r.x, r.y, r.w, r.h, source, r.sx, r.sy, r.sw, r.sh, rop, mode);
}

} // namespace rasterops
