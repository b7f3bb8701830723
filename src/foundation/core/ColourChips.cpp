/*
 * Paints solid or mask-shaped blocks into a target's pixel rows and picks the text that labels a
 * colour. The painters check the target's depth first, then PaintChip opens the rows, fetches,
 * changes and sets them one at a time, and closes them. The depth-specific pixel writing is passed
 * in as a function, so clipping and mask handling are shared by the 8-bit and 24-bit forms. The
 * label code stands apart from the painting and reaches colour names through a callback that may
 * be empty.
 */
#include "foundation/core/ColourChips.h"

#include "foundation/core/CallTrace.h"

#include <algorithm>
#include <cstring>

std::uint8_t* FillPixels24(std::uint8_t* dst, std::uint32_t colorRef, int count) {
    if (count <= 0)
        return dst;
    const std::uint8_t r = std::uint8_t(colorRef), g = std::uint8_t(colorRef >> 8), b = std::uint8_t(colorRef >> 16);
    // Four pixels make three whole 32-bit words.
    std::uint8_t block[12];
    for (int i = 0; i < 4; ++i) {
        block[i * 3] = b;
        block[i * 3 + 1] = g;
        block[i * 3 + 2] = r;
    }
    std::uint8_t* p = dst;
    int left = count;
    // Whole blocks go first and the loop below writes the remainder: a count of 6 copies one
    // 12-byte block, then 2 single pixels, 18 bytes in all with no row padding added.
    for (; left >= 4; left -= 4, p += 12)
        std::memcpy(p, block, 12);
    for (; left > 0; --left, p += 3) {
        p[0] = b;
        p[1] = g;
        p[2] = r;
    }
    return dst;
}

namespace {

// Paints one chip through the target's rows; `fill` sets `n` pixels at a pointer.
template <typename Fill>
bool PaintChip(IChipRowTarget& target, int bytesPerPixel, const TChipMask* mask, const TChipRect& rect, Fill fill) {
    const int width = target.Width(), height = target.Height();
    // EndRows is not called when BeginRows fails; once it succeeds, the failures below leave
    // through the loops and still reach EndRows.
    if (!target.BeginRows())
        return false;
    // Stays true when there is nothing to paint, as with a rectangle outside the image or a mask
    // without pixels.
    bool ok = true;
    if (!mask) {
        // With left -3 and right 5 on a wide enough image, x0 is 0 and x1 is 5, so five pixels are
        // filled.
        const int x0 = std::max(rect.left, 0), x1 = std::min(rect.right, width);
        const int y0 = std::max(rect.top, 0), y1 = std::min(rect.bottom, height);
        for (int y = y0; y < y1 && ok; ++y) {
            std::uint8_t* row = target.GetRow(y);
            if (!row) { ok = false; break; }
            if (x1 > x0)
                fill(row + std::size_t(x0) * bytesPerPixel, x1 - x0);
            ok = target.SetRow(y);
        }
    } else if (mask->pixels) {
        for (int m = 0; m < mask->height && ok; ++m) {
            const int y = rect.top + m;
            if (y < 0 || y >= height)
                continue;
            std::uint8_t* row = target.GetRow(y);
            if (!row) { ok = false; break; }
            for (int k = 0; k < mask->width; ++k) {
                const int x = rect.left + k;
                // Tested pixel by pixel because the mask may hang over either side: with left -2,
                // mask column 2 is the first to land, at image column 0.
                if (x >= 0 && x < width && mask->At(k, m) == 0)
                    fill(row + std::size_t(x) * bytesPerPixel, 1);
            }
            ok = target.SetRow(y);
        }
    }
    target.EndRows();
    return ok;
}

bool PaintChip24(IChipRowTarget& target, std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                 const TChipMask* mask, const TChipRect& rect) {
    if (target.BitsPerPixel() != 24)
        return false;
    // Red goes in the low byte, as FillPixels24 expects: 0x12, 0x34, 0x56 become 0x563412.
    const std::uint32_t ref = std::uint32_t(red) | std::uint32_t(green) << 8 | std::uint32_t(blue) << 16;
    return PaintChip(target, 3, mask, rect, [ref](std::uint8_t* p, int n) { FillPixels24(p, ref, n); });
}

} // namespace

bool PrintColorChip8(IChipRowTarget& target, std::uint8_t index, const TChipMask* mask, const TChipRect& rect) {
    LOG_SCOPE("");
    if (target.BitsPerPixel() != 8)
        return false;
    return PaintChip(target, 1, mask, rect, [index](std::uint8_t* p, int n) { std::memset(p, index, std::size_t(n)); });
}

bool PrintColorChip24(IChipRowTarget& target, std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                      const TChipMask* mask, const TChipRect& rect) {
    LOG_SCOPE("");
    return PaintChip24(target, red, green, blue, mask, rect);
}

bool PrintColorChip24TSv(IChipRowTarget& target, std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                         const TChipMask* mask, const TChipRect& rect) {
    LOG_SCOPE("");
    return PaintChip24(target, red, green, blue, mask, rect);
}

QString GetColorChipText(const TChipColorInfo& c, const TColorTableLookup& tables) {
    const int word = c.infor & 0x7FFF;
    // Without a lookup function the table cases give an empty label instead of calling an empty
    // std::function, which would throw.
    auto lookup = [&](TColorTableKind kind) { return tables ? tables(kind, c.page, c.number) : QString(); };
    switch (word) {
    case 0:
        // Page 0 has no table name, so the label shows each component's complement: red 255, green
        // 200, blue 0 reads "0-55-255".
        if (c.page == 0)
            return QString::asprintf("%d-%d-%d", 255 - c.red, 255 - c.green, 255 - c.blue);
        return lookup(ctPrinterColor);
    case 1: return lookup(ctPantone1000);
    case 2: return lookup(ctPantoneTextile);
    case 3: return lookup(ctStandardColor);
    case 4: return lookup(ctTextileColor);
    case 5: return lookup(ctPantoneTextile);
    case 6: return c.tag101;
    default: return c.name;
    }
}
