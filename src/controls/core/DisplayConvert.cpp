#include "controls/core/DisplayConvert.h"

#include "controls/core/BgrToRgb32.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

// The 32-bit words of the 256 entries of an 8-bit (or 1-bit) source.
void MakeTable(const platform::TPixelBufferView& source, std::uint32_t (&lut)[256])
{
    for (int i = 0; i < 256; ++i) {
        if (source.palette) {
            const platform::RGBQUAD& q = source.palette[i];
            lut[i] = 0xFF000000u | (std::uint32_t(q.rgbRed) << 16) | (std::uint32_t(q.rgbGreen) << 8) | q.rgbBlue;
        } else {
            lut[i] = 0xFF000000u | (std::uint32_t(i) * 0x010101u);
        }
    }
}

// Pixels [sx, sx + w) of one source row into d. False for a depth it does not take.
bool ConvertRow(const std::uint8_t* s, int bits, bool palette, const std::uint32_t* lut, int sx, int w,
                std::uint32_t* d)
{
    switch (bits) {
    case 8: {
        s += sx;
        int x = 0;
        if constexpr (std::endian::native == std::endian::little) {
            // Eight indices from one load.
            for (; x + 8 <= w; x += 8) {
                std::uint64_t v;
                std::memcpy(&v, s + x, 8);
                for (int k = 0; k < 8; ++k) d[x + k] = lut[(v >> (8 * k)) & 0xFF];
            }
        }
        for (; x < w; ++x) d[x] = lut[s[x]];
        return true;
    }
    case 24:
        CopyBgrRowToRgb32(s + std::ptrdiff_t(sx) * 3, nullptr, d, w);
        return true;
    case 32:
        std::memcpy(d, s + std::ptrdiff_t(sx) * 4, std::size_t(w) * 4);
        for (int x = 0; x < w; ++x) d[x] |= 0xFF000000u;
        return true;
    case 1:
        for (int x = 0; x < w; ++x) {
            const int bx = sx + x;
            const int bit = (s[bx >> 3] >> (7 - (bx & 7))) & 1;
            d[x] = palette ? lut[bit] : (bit ? 0xFFFFFFFFu : 0xFF000000u);
        }
        return true;
    default:
        return false;
    }
}

} // namespace

void ConvertToRgb32(const platform::TPixelBufferView& source, int sx, int sy, int w, int h, std::uint8_t* target,
                    std::ptrdiff_t targetStride, int targetWidth, int targetHeight, int dx, int dy)
{
    if (!source.IsValid() || !target) return;
    // Clip against the source and the target.
    if (sx < 0) { w += sx; dx -= sx; sx = 0; }
    if (sy < 0) { h += sy; dy -= sy; sy = 0; }
    if (dx < 0) { w += dx; sx -= dx; dx = 0; }
    if (dy < 0) { h += dy; sy -= dy; dy = 0; }
    w = std::min({w, source.width - sx, targetWidth - dx});
    h = std::min({h, source.height - sy, targetHeight - dy});
    if (w <= 0 || h <= 0) return;

    std::uint32_t lut[256];
    if (source.bitsPerPixel == 8 || source.bitsPerPixel == 1) MakeTable(source, lut);
    for (int y = 0; y < h; ++y) {
        auto* d = reinterpret_cast<std::uint32_t*>(target + std::ptrdiff_t(dy + y) * targetStride) + dx;
        if (!ConvertRow(source.Row(sy + y), source.bitsPerPixel, source.palette != nullptr, lut, sx, w, d)) return;
    }
}

bool CopyConvertRowsToRgb32(const platform::TPixelBufferView& source, const platform::TPixelBufferView& copy,
                            std::uint8_t* target, std::ptrdiff_t targetStride, int targetWidth, int targetHeight,
                            int from, int to)
{
    if (!source.IsValid() || !copy.IsValid() || !target || copy.width != source.width ||
        copy.height != source.height || copy.bitsPerPixel != source.bitsPerPixel || source.bitsPerPixel % 8 != 0)
        return false;
    const int w = std::min(source.width, targetWidth), h = std::min(source.height, targetHeight);
    const std::size_t rowBytes = std::size_t(source.width) * std::size_t(source.bitsPerPixel / 8);
    // The picture shows the copy's colours: a new colour table reaches the
    // shown copy (a colourway, a colour change) while the composed source
    // still holds the one it was made with.
    std::uint32_t lut[256];
    if (copy.bitsPerPixel == 8) MakeTable(copy, lut);
    from = std::max(from, 0);
    to = std::min(to, source.height);
    for (int y = from; y < to; ++y) {
        std::uint8_t* row = copy.Row(y);
        const std::uint8_t* pixels = source.Row(y);
        if (copy.bitsPerPixel == 24 && y < h && w > 0) {
            // One pass over the row: copied and converted from the same reads.
            auto* d = reinterpret_cast<std::uint32_t*>(target + std::ptrdiff_t(y) * targetStride);
            CopyBgrRowToRgb32(pixels, row, d, w);
            std::memcpy(row + 3 * std::size_t(w), pixels + 3 * std::size_t(w), rowBytes - 3 * std::size_t(w));
            continue;
        }
        std::memcpy(row, pixels, rowBytes);
        if (y >= h || w <= 0) continue;
        auto* d = reinterpret_cast<std::uint32_t*>(target + std::ptrdiff_t(y) * targetStride);
        // An indexed row that repeats the one above (an enlarged view shows
        // each image row several times) gives the same words: copied rather
        // than looked up pixel by pixel again.
        if (copy.bitsPerPixel == 8 && y > from && std::memcmp(pixels, source.Row(y - 1), std::size_t(w)) == 0) {
            std::memcpy(d, target + std::ptrdiff_t(y - 1) * targetStride, std::size_t(w) * 4);
            continue;
        }
        if (!ConvertRow(row, copy.bitsPerPixel, copy.palette != nullptr, lut, 0, w, d)) return false;
    }
    return true;
}
