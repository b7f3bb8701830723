#pragma once
// What the seed fills over a tiled image share (image/SeedFill.h and the
// fill tools' area searches): the clip, the bounds a fill reports, and the
// rows an area search reads through a few of the image's row buffers.
#include "image/SvBitmap.h"
#include "image/UnionBitmap.h"

#include <algorithm>
#include <array>
#include <vector>

namespace seedfill {

struct TFillPoint {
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

inline TTileRect ClipOf(const TUnionBitmap& image, const TTileRect* clip)
{
    TTileRect whole{0, 0, image.Width, image.Height};
    if (!clip) return whole;
    // Never outside the image: the row buffers hold only its columns.
    return TTileRect{std::max(clip->left, 0), std::max(clip->top, 0), std::min(clip->right, image.Width),
                     std::min(clip->bottom, image.Height)};
}

inline void Widen(TTileRect& bounds, std::int32_t x, std::int32_t y)
{
    if (y < bounds.top) bounds.top = y;
    else if (y > bounds.bottom - 1) bounds.bottom = y + 1;
    if (x < bounds.left) bounds.left = x;
    else if (x > bounds.right - 1) bounds.right = x + 1;
}

// Rows of the walk, kept in a few of the image's row buffers. Only the tile
// shares a span reaches are read, so a span costs its own length plus at
// most a share at each end, never a whole row of the image.
class TFillRows {
public:
    static constexpr int kLines = 8;

    TFillRows(TUnionBitmap& image) : image_(image), across_(image.TilesAcross()), size_(image.GetTileSize())
    {
        for (TLine& line : lines_) line.loaded.assign(std::size_t(across_), 0);
    }

    // Row y with the pixels from x0 to x1 (inclusive) read; `line` says
    // which buffer holds it, for the write back.
    std::uint8_t* Row(std::int32_t y, std::int32_t x0, std::int32_t x1, int& line)
    {
        line = LineOf(y);
        Load(line, x0, x1);
        return image_.RowBuffer(line);
    }
    void Load(int line, std::int32_t x0, std::int32_t x1)
    {
        TLine& l = lines_[std::size_t(line)];
        const std::int32_t c1 = std::min(x1 / size_, across_ - 1);
        for (std::int32_t c = std::max(x0 / size_, 0); c <= c1; ++c)
            if (!l.loaded[std::size_t(c)]) {
                image_.GetScanLineBufferRange(l.y, c * size_, 1, line);
                l.loaded[std::size_t(c)] = 1;
            }
    }
    // The first column right of x that belongs to another tile.
    std::int32_t TileEnd(std::int32_t x) const { return (x / size_ + 1) * size_; }
    std::int32_t TileStart(std::int32_t x) const { return (x / size_) * size_; }
    void WriteBack(int line, std::int32_t x0, std::int32_t x1)
    {
        image_.SetScanLineBufferRange(lines_[std::size_t(line)].y, x0, x1 - x0 + 1, line);
    }

private:
    struct TLine {
        std::int32_t y = -1;
        std::uint32_t used = 0;
        std::vector<std::uint8_t> loaded;  // per tile column
    };
    int LineOf(std::int32_t y)
    {
        int victim = 0;
        for (int i = 0; i < kLines; ++i) {
            if (lines_[std::size_t(i)].y == y) {
                lines_[std::size_t(i)].used = ++clock_;
                return i;
            }
            if (lines_[std::size_t(i)].used < lines_[std::size_t(victim)].used) victim = i;
        }
        TLine& l = lines_[std::size_t(victim)];
        l.y = y;
        l.used = ++clock_;
        std::fill(l.loaded.begin(), l.loaded.end(), 0);
        return victim;
    }

    TUnionBitmap& image_;
    std::int32_t across_, size_;
    std::array<TLine, kLines> lines_;
    std::uint32_t clock_ = 0;
};

} // namespace seedfill
