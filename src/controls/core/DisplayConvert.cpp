#include "controls/core/DisplayConvert.h"

#include <algorithm>
#include <cstring>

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
    if (source.bitsPerPixel == 8 || source.bitsPerPixel == 1) {
        for (int i = 0; i < 256; ++i) {
            if (source.palette) {
                const platform::RGBQUAD& q = source.palette[i];
                lut[i] = 0xFF000000u | (std::uint32_t(q.rgbRed) << 16) | (std::uint32_t(q.rgbGreen) << 8) | q.rgbBlue;
            } else {
                lut[i] = 0xFF000000u | (std::uint32_t(i) * 0x010101u);
            }
        }
    }
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* s = source.Row(sy + y);
        auto* d = reinterpret_cast<std::uint32_t*>(target + std::ptrdiff_t(dy + y) * targetStride) + dx;
        switch (source.bitsPerPixel) {
        case 8:
            s += sx;
            for (int x = 0; x < w; ++x) d[x] = lut[s[x]];
            break;
        case 24:
            s += std::ptrdiff_t(sx) * 3;
            for (int x = 0; x < w; ++x, s += 3)
                d[x] = 0xFF000000u | (std::uint32_t(s[2]) << 16) | (std::uint32_t(s[1]) << 8) | s[0];
            break;
        case 32:
            std::memcpy(d, s + std::ptrdiff_t(sx) * 4, std::size_t(w) * 4);
            for (int x = 0; x < w; ++x) d[x] |= 0xFF000000u;
            break;
        case 1:
            for (int x = 0; x < w; ++x) {
                const int bx = sx + x;
                const int bit = (s[bx >> 3] >> (7 - (bx & 7))) & 1;
                d[x] = source.palette ? lut[bit] : (bit ? 0xFFFFFFFFu : 0xFF000000u);
            }
            break;
        default:
            return;
        }
    }
}
