#include "image/layers/core/LayerContent.h"

#include "image/UnionBitmap.h"

std::vector<std::uint8_t> LayerContent(TUnionBitmap& image, TUnionBitmap* mask, std::uint32_t background24) {
    TUnionBitmap& source = mask ? *mask : image;
    const int w = source.Width, h = source.Height, depth = source.BitsPerPixel;
    std::vector<std::uint8_t> out(std::size_t(w) * std::size_t(h), 0);
    if (!source.BeginScanLine()) return {};
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* row = source.GetScanLine(y);
        std::uint8_t* dst = out.data() + std::size_t(y) * std::size_t(w);
        for (int x = 0; x < w; ++x) {
            if (mask) {
                dst[x] = depth == 8 ? row[x] == 0 : (row[x / 8] & (0x80 >> (x % 8))) == 0;
            } else if (depth == 8) {
                dst[x] = row[x] != 1;
            } else {
                const std::uint32_t c = std::uint32_t(row[3 * x + 2]) | (std::uint32_t(row[3 * x + 1]) << 8) |
                                        (std::uint32_t(row[3 * x]) << 16);
                dst[x] = c != background24;
            }
        }
    }
    source.EndScanLine();
    return out;
}
