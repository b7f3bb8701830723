/*
 * Works out the rectangle an expansion will fill, from a drag or from a click with a given size,
 * and stamps a floating image with its mask onto a layer. The two rectangle functions are pure
 * arithmetic on exclusive right and bottom edges. StampFloatingImage clips to the layer, so the
 * image may hang over its sides.
 */
#include "tools/movecopy/core/Expansion.h"

#include "image/UnionBitmap.h"

#include <algorithm>
#include <cstdint>

using platform::TRegionRect;

// The source corner opposite the pointer stays fixed. `square` keeps the source's proportions, not
// equal sides.
TRegionRect ExpansionPreviewRect(int x, int y, const TRegionRect& source, int W, int H, bool square) {
    x = std::clamp(x, 0, std::max(0, W));
    y = std::clamp(y, 0, std::max(0, H));
    TRegionRect r;
    const bool leftOf = x < source.left, above = y < source.top;
    if (leftOf) r.left = x, r.right = source.right;
    else r.left = source.left, r.right = x;
    if (above) r.top = y, r.bottom = source.bottom;
    else r.top = source.top, r.bottom = y;
    const int w = source.right - source.left, h = source.bottom - source.top;
    if (square && w > 0 && h > 0) {
        // In 64 bits: a design's width times its height may pass 32.
        const std::int64_t cw = r.right - r.left, ch = r.bottom - r.top;
        const int widthForHeight = int(ch * w / h), heightForWidth = int(cw * h / w);
        // The side that is too long is shortened, so the result stays within the dragged box: a
        // 100 x 50 source dragged to 120 x 90 would need width 180, so the height becomes 60.
        if (cw < widthForHeight) {
            if (above) r.top = source.bottom - heightForWidth;
            else r.bottom = source.top + heightForWidth;
        } else if (ch < heightForWidth) {
            if (leftOf) r.left = source.right - widthForHeight;
            else r.right = source.left + widthForHeight;
        }
    }
    return r;
}

TRegionRect ExpansionClickRect(int x, int y, const TRegionRect& source, int cw, int ch, bool square, int W, int H) {
    TRegionRect e;
    if (square) {
        if (x > source.left) e.left = source.left, e.right = source.left + cw;
        else e.left = source.right - cw, e.right = source.right;
        if (y > source.top) e.top = source.top, e.bottom = source.top + ch;
        else e.top = source.bottom - ch, e.bottom = source.bottom;
    } else {
        // The click marks the corner farthest from the source: with cw 200, a click at 500 right
        // of source.left gives 300 to 500.
        if (x > source.left) x -= cw;
        if (y > source.top) y -= ch;
        e = {x, y, x + cw, y + ch};
    }
    // Only right and bottom are limited; left and top may be negative.
    e.right = std::min(e.right, W);
    e.bottom = std::min(e.bottom, H);
    return e;
}

namespace {

bool IsCovered(const std::uint8_t* maskRow, bool bits, int x) {
    // A zero in the mask means covered. One-bit rows start at the high bit: x 10 is bit 0x20 of
    // byte 1.
    return bits ? (maskRow[x >> 3] & (0x80 >> (x & 7))) == 0 : maskRow[x] == 0;
}

void CopyMaskPixel(const std::uint8_t* from, int fx, std::uint8_t* to, int tx, bool bits) {
    if (!bits) {
        to[tx] = from[fx];
        return;
    }
    // The two columns may sit at different bits of their bytes, so one bit is moved at a time and
    // its neighbours are kept.
    const std::uint8_t bit = std::uint8_t(0x80 >> (tx & 7));
    if (from[fx >> 3] & (0x80 >> (fx & 7))) to[tx >> 3] |= bit;
    else to[tx >> 3] &= std::uint8_t(~bit);
}

} // namespace

bool StampFloatingImage(TUnionBitmap& layer, TUnionBitmap* layerMask, TUnionBitmap& image, TUnionBitmap& mask, int x,
                        int y) {
    if (layer.BitsPerPixel != image.BitsPerPixel || image.Width != mask.Width || image.Height != mask.Height ||
        (layerMask && layerMask->BitsPerPixel != mask.BitsPerPixel))
        return false;
    const int bytes = layer.BitsPerPixel / 8;
    const bool bits = mask.BitsPerPixel == 1;
    // The columns of the floating image that land on the layer.
    const int c0 = std::max(0, -x), c1 = std::min(image.Width, layer.Width - x);
    // An image wholly beside the layer counts as success.
    if (c1 <= c0) return true;
    TUnionBitmap* opened[4] = {&layer, &image, &mask, layerMask};
    int count = 0;
    for (TUnionBitmap* b : opened) {
        // A missing layer mask counts as opened, so 4 means that all succeeded. On failure `count`
        // stops before the failing bitmap, and only those opened are closed, in reverse.
        if (b && !b->BeginScanLine()) break;
        ++count;
    }
    bool ok = count == 4;
    for (int r = 0; ok && r < image.Height; ++r) {
        const int ty = y + r;
        if (ty < 0 || ty >= layer.Height) continue;
        const std::uint8_t* from = image.GetScanLine(r);
        const std::uint8_t* cover = mask.GetScanLine(r);
        // The returned row is indexed by layer column, not from the start of the range.
        std::uint8_t* to = layer.GetScanLineRange(ty, x + c0, c1 - c0);
        for (int c = c0; c < c1; ++c)
            if (IsCovered(cover, bits, c))
                std::copy_n(from + std::size_t(c) * bytes, bytes, to + std::size_t(x + c) * bytes);
        layer.SetScanLineRange(ty, x + c0, c1 - c0);
        if (layerMask) {
            std::uint8_t* m = layerMask->GetScanLineRange(ty, x + c0, c1 - c0);
            // Uncovered pixels are copied too: the layer mask takes on the floating mask across
            // the whole overlap, while the layer's colours change only where covered.
            for (int c = c0; c < c1; ++c) CopyMaskPixel(cover, c, m, x + c, bits);
            layerMask->SetScanLineRange(ty, x + c0, c1 - c0);
        }
    }
    for (int k = count - 1; k >= 0; --k)
        if (opened[k]) opened[k]->EndScanLine();
    return ok;
}
