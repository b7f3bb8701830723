#include "controls/core/TileCompositor.h"

#include "image/SelvanBitmap.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Dest columns that read from one tile column.
struct TRun {
    std::int32_t column, from, to;  // dest columns [from, to)
};

// The tile of a level ready for reading; null when it cannot be had.
const TSelvanBitmap* ReadyTile(TUnionBitmap& b, int index, int level)
{
    b.EnsureTile(index, level);
    if (level >= 1) {
        bool updated = false;
        b.UpdateReducedTile(index, level, true, updated);
    }
    const TSelvanBitmap* tile = b.Tile(index, level);
    return tile && tile->IsAllocated() ? tile : nullptr;
}

// out = (out AND mask) OR (src AND NOT mask), eight bytes a step.
void ComposeBytes(std::uint8_t* out, const std::uint8_t* src, const std::uint8_t* mask, std::size_t n)
{
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t o, s, m;
        std::memcpy(&o, out + i, 8);
        std::memcpy(&s, src + i, 8);
        std::memcpy(&m, mask + i, 8);
        o = (o & m) | (s & ~m);
        std::memcpy(out + i, &o, 8);
    }
    for (; i < n; ++i) out[i] = std::uint8_t((out[i] & mask[i]) | (src[i] & ~mask[i]));
}

inline void Copy3(std::uint8_t* q, const std::uint8_t* p)
{
    q[0] = p[0];
    q[1] = p[1];
    q[2] = p[2];
}

// The value a blank tile reads as: its background.
std::uint8_t BlankByte(const TUnionBitmap& b) { return std::uint8_t(b.GetBackColor()); }

} // namespace

bool ComposeTilesScaled(const platform::TPixelBufferView& target, TUnionBitmap& image, TUnionBitmap* stencil,
                        std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, std::int32_t dw,
                        std::int32_t dh)
{
    if (!target.IsValid() || !image.IsCreated()) return false;
    const int bits = image.BitsPerPixel;
    if ((bits != 8 && bits != 24) || target.bitsPerPixel != bits) return false;
    if (stencil && (!stencil->IsCreated() || !stencil->SameTiling(image) ||
                    stencil->BitsPerPixel != (bits == 8 ? 8 : 1)))
        return false;
    if (w <= 0 || h <= 0 || dw <= 0 || dh <= 0) return true;
    const std::int32_t cols = std::min(dw, target.width), rows = std::min(dh, target.height);
    const int level = TUnionBitmap::ChooseLevel(double(dw) / w, double(dh) / h);
    const int bpp = bits / 8;

    // Source column of every dest column, as (tile column, x in the level tile).
    std::vector<std::int32_t> localX(std::size_t(std::max(cols, 0)));
    std::vector<TRun> runs;
    for (std::int32_t dx = 0; dx < cols; ++dx) {
        std::int32_t sx = std::int32_t(x + std::int64_t(dx) * w / dw);
        sx = std::clamp(sx, 0, image.Width - 1);
        const std::int32_t column = image.TileColumnOf(sx);
        const TTileRect& r = image.TileRect(column, 0);
        const TTileRect& lr = image.TileRect(column, level);
        localX[std::size_t(dx)] = std::min((sx - r.left) >> level, lr.Width() - 1);
        if (runs.empty() || runs.back().column != column)
            runs.push_back({column, dx, dx + 1});
        else
            runs.back().to = dx + 1;
    }
    const std::uint8_t blank = BlankByte(image);
    const COLORREF back = image.GetBackColor();
    const std::uint8_t backBgr[3] = {platform::GetBValue(back), platform::GetGValue(back), platform::GetRValue(back)};
    // Enlarged views show each image row several times: a row that read the
    // same image row as the one above and held the same pixels before this
    // step ends up the same, so it is copied instead of composed again.
    const bool enlarging = dh > h;
    const std::size_t rowBytes = std::size_t(cols) * std::size_t(bpp);
    std::vector<std::uint8_t> lastBefore(enlarging ? rowBytes : 0);
    std::int32_t lastSy = -1;
    for (std::int32_t dy = 0; dy < rows; ++dy) {
        std::int32_t sy = std::int32_t(y + std::int64_t(dy) * h / dh);
        sy = std::clamp(sy, 0, image.Height - 1);
        const std::int32_t tileRow = image.TileRowOf(sy);
        std::uint8_t* out = target.Row(dy);
        if (enlarging) {
            if (sy == lastSy && std::memcmp(out, lastBefore.data(), rowBytes) == 0) {
                std::memcpy(out, target.Row(dy - 1), rowBytes);
                continue;
            }
            std::memcpy(lastBefore.data(), out, rowBytes);
            lastSy = sy;
        }
        for (const TRun& run : runs) {
            const int index = tileRow * image.TilesAcross() + run.column;
            const TTileRect& r = image.TileRect(index, 0);
            const TTileRect& lr = image.TileRect(index, level);
            const std::int32_t ly = std::min((sy - r.top) >> level, lr.Height() - 1);
            if (image.State(index, 0).Blank) {
                if (stencil) continue;
                if (bits == 8) {
                    std::fill(out + run.from, out + run.to, blank);
                } else {
                    for (std::int32_t dx = run.from; dx < run.to; ++dx) std::copy_n(backBgr, 3, out + 3 * dx);
                }
                continue;
            }
            const TSelvanBitmap* tile = ReadyTile(image, index, level);
            if (!tile) return false;
            const std::uint8_t* src = tile->PixelRow(ly);
            const std::int32_t* lxs = localX.data();
            // At one image pixel a view pixel the run reads a contiguous stretch.
            const bool contiguous = lxs[run.to - 1] - lxs[run.from] == run.to - 1 - run.from;
            if (!stencil) {
                if (contiguous) {
                    std::memcpy(out + std::size_t(run.from) * bpp, src + std::size_t(lxs[run.from]) * bpp,
                                std::size_t(run.to - run.from) * bpp);
                } else if (bits == 8) {
                    for (std::int32_t dx = run.from; dx < run.to; ++dx) out[dx] = src[lxs[dx]];
                } else {
                    for (std::int32_t dx = run.from; dx < run.to; ++dx) Copy3(out + 3 * dx, src + 3 * lxs[dx]);
                }
                continue;
            }
            const std::uint8_t* mask = nullptr;
            std::uint8_t blankMask = 0;
            if (stencil->State(index, 0).Blank) {
                blankMask = bits == 8 ? BlankByte(*stencil) : ((stencil->GetBackColor() & 0xFF) ? 0xFF : 0x00);
                // A blank all-ones mask leaves the target as it is.
                if (blankMask == 0xFF) continue;
            } else {
                const TSelvanBitmap* mtile = ReadyTile(*stencil, index, level);
                if (!mtile) return false;
                mask = mtile->PixelRow(ly);
            }
            if (bits == 8) {
                if (contiguous && mask) {
                    const std::uint8_t* s8 = src + lxs[run.from];
                    const std::uint8_t* m8 = mask + lxs[run.from];
                    std::uint8_t* o8 = out + run.from;
                    ComposeBytes(o8, s8, m8, std::size_t(run.to - run.from));
                } else {
                    for (std::int32_t dx = run.from; dx < run.to; ++dx) {
                        const std::int32_t lx = lxs[dx];
                        const std::uint8_t m = mask ? mask[lx] : blankMask;
                        out[dx] = std::uint8_t((out[dx] & m) | (src[lx] & ~m));
                    }
                }
            } else if (!mask) {
                // A blank opaque mask: the layer's pixels as they are.
                for (std::int32_t dx = run.from; dx < run.to; ++dx) Copy3(out + 3 * dx, src + 3 * lxs[dx]);
            } else {
                for (std::int32_t dx = run.from; dx < run.to; ++dx) {
                    const std::int32_t lx = lxs[dx];
                    // Whole mask bytes at a time where the run reads eight pixels in a row.
                    if (contiguous && (lx & 7) == 0 && dx + 8 <= run.to) {
                        const std::uint8_t m = mask[lx >> 3];
                        if (m == 0xFF) {
                            dx += 7;
                            continue;
                        }
                        if (m == 0x00) {
                            std::memcpy(out + 3 * dx, src + 3 * lx, 24);
                            dx += 7;
                            continue;
                        }
                    }
                    const bool clear = (mask[lx >> 3] >> (7 - (lx & 7))) & 1;
                    if (clear) continue;
                    Copy3(out + 3 * dx, src + 3 * lx);
                }
            }
        }
    }
    return true;
}

namespace {

// Marks a tile written on every level, as the bitmap's own writers do.
void MarkTileWritten(TUnionBitmap& b, int index)
{
    TTileState& s0 = b.State(index, 0);
    s0.Blank = 0;
    s0.Modified = 1;
    for (int level = 0; level < b.GetLevelCount(); ++level) b.State(index, level).Current = 0;
}

TSelvanBitmap* Level0(TUnionBitmap& b, int index)
{
    b.EnsureTile(index, 0);
    TSelvanBitmap* t = b.Tile(index, 0);
    return t && t->IsAllocated() ? t : nullptr;
}

} // namespace

bool ComposeLayerTiles(TUnionBitmap& target, TUnionBitmap* targetMask, TUnionBitmap& image, TUnionBitmap& mask)
{
    const int bits = image.BitsPerPixel;
    if ((bits != 8 && bits != 24) || target.BitsPerPixel != bits || !target.SameTiling(image) ||
        !mask.SameTiling(image) || mask.BitsPerPixel != (bits == 8 ? 8 : 1))
        return false;
    if (targetMask && (!targetMask->SameTiling(image) || targetMask->BitsPerPixel != mask.BitsPerPixel)) return false;
    const bool maskBlankClear = bits == 8 ? BlankByte(mask) == 0xFF : (mask.GetBackColor() & 0xFF) != 0;
    const int count = image.Layout().Count();
    for (int i = 0; i < count; ++i) {
        const bool maskBlank = mask.State(i, 0).Blank;
        if (!image.State(i, 0).Blank && !(maskBlank && maskBlankClear)) {
            TSelvanBitmap* t = Level0(target, i);
            TSelvanBitmap* c = Level0(image, i);
            TSelvanBitmap* m = maskBlank ? nullptr : Level0(mask, i);
            if (!t || !c || (!maskBlank && !m)) return false;
            const std::int32_t w = t->Width, h = t->Height;
            for (std::int32_t y = 0; y < h; ++y) {
                std::uint8_t* out = t->PixelRow(y);
                const std::uint8_t* src = c->PixelRow(y);
                if (bits == 8) {
                    if (m) {
                        ComposeBytes(out, src, m->PixelRow(y), std::size_t(w));
                    } else {
                        std::vector<std::uint8_t> constant(std::size_t(w), BlankByte(mask));
                        ComposeBytes(out, src, constant.data(), std::size_t(w));
                    }
                    continue;
                }
                const std::uint8_t* mrow = m ? m->PixelRow(y) : nullptr;
                for (std::int32_t x = 0; x < w; ++x) {
                    if (mrow && (x & 7) == 0 && x + 8 <= w) {
                        const std::uint8_t b = mrow[x >> 3];
                        if (b == 0xFF) { x += 7; continue; }
                        if (b == 0x00) { std::memcpy(out + 3 * x, src + 3 * x, 24); x += 7; continue; }
                    }
                    const bool clear = mrow ? (mrow[x >> 3] >> (7 - (x & 7))) & 1 : false;
                    if (!clear) std::memcpy(out + 3 * x, src + 3 * x, 3);
                }
            }
            MarkTileWritten(target, i);
        }
        if (!targetMask || (maskBlank && maskBlankClear)) continue;
        // The combined mask is transparent only where every mask is.
        TSelvanBitmap* tm = Level0(*targetMask, i);
        TSelvanBitmap* m = maskBlank ? nullptr : Level0(mask, i);
        if (!tm || (!maskBlank && !m)) return false;
        const std::size_t rowBytes = std::size_t(tm->GetBytesPerLine());
        for (std::int32_t y = 0; y < tm->Height; ++y) {
            std::uint8_t* out = tm->PixelRow(y);
            if (!m) {
                std::memset(out, 0, rowBytes);  // a blank opaque mask
                continue;
            }
            const std::uint8_t* in = m->PixelRow(y);
            std::size_t k = 0;
            for (; k + 8 <= rowBytes; k += 8) {
                std::uint64_t a, b;
                std::memcpy(&a, out + k, 8);
                std::memcpy(&b, in + k, 8);
                a &= b;
                std::memcpy(out + k, &a, 8);
            }
            for (; k < rowBytes; ++k) out[k] &= in[k];
        }
        MarkTileWritten(*targetMask, i);
    }
    return true;
}
