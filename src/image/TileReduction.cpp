#include "image/TileReduction.h"

#include "image/SelvanBitmap.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

bool ReduceTileNearest(const TSelvanBitmap& from, TSelvanBitmap& to)
{
    const int bits = from.BitsPerPixel;
    if (bits != to.BitsPerPixel || (bits != 8 && bits != 24) || !from.IsAllocated() || !to.IsAllocated())
        return false;
    const std::int32_t fw = from.Width, fh = from.Height, tw = to.Width, th = to.Height;
    if (tw <= 0 || th <= 0 || tw > fw || th > fh || (tw == fw && th == fh))
        return false;
    // The same arithmetic as the device context's stretch, so the same pixels.
    const double rx = double(fw) / tw, ry = double(fh) / th;
    std::vector<std::int32_t> columns(static_cast<std::size_t>(tw));
    for (std::int32_t i = 0; i < tw; ++i)
        columns[std::size_t(i)] = std::int32_t(std::floor(i * rx));
    for (std::int32_t j = 0; j < th; ++j) {
        const std::uint8_t* source = from.PixelRow(std::int32_t(std::floor(j * ry)));
        std::uint8_t* target = to.PixelRow(j);
        if (bits == 8) {
            for (std::int32_t i = 0; i < tw; ++i)
                target[i] = source[columns[std::size_t(i)]];
        } else {
            for (std::int32_t i = 0; i < tw; ++i)
                std::memcpy(target + 3 * std::size_t(i), source + 3 * std::size_t(columns[std::size_t(i)]), 3);
        }
    }
    return true;
}
