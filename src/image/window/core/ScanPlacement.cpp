/*
 * Clears a design to its background and copies a scan into its top left corner. A 24 bit design
 * takes the scan's rows as they are. An 8 bit one goes through ReduceScan first, and its indices
 * are then shifted past the reserved entries before the palette, the colour table and the pixels
 * are written. The reduction, which can fail, is finished before palette or design is touched.
 */
#include "image/window/core/ScanPlacement.h"

#include "colour/core/Palette.h"
#include "image/UnionBitmap.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

constexpr int kScanColours = 250;
constexpr int kFirstScanEntry = 2;

// The scan's copy rectangle reduced to kScanColours colours: one index per pixel.
bool ReduceScan(const std::uint8_t* bgr, int width, int w, int h, std::vector<std::uint8_t>& indices,
                platform::RGBQUAD* colours) {
    TUnionBitmap scan;
    if (!scan.Create(w, h, 24, nullptr)) return false;
    // A row starts every width * 3 bytes but only w * 3 are copied, which cuts off the right of a
    // scan wider than the design.
    for (int y = 0; y < h; ++y)
        if (!scan.WriteRowSegment(bgr + std::size_t(y) * std::size_t(width) * 3, w * 3, {0, y, w, y + 1}))
            return false;
    if (!scan.ChangeBitsPerPixel(8, 2, nullptr, kScanColours)) return false;
    scan.GetColors(0, 256, colours);
    indices.resize(std::size_t(w) * std::size_t(h));
    return scan.ReadRowSegment(indices.data(), w, {0, 0, w, h});
}

} // namespace

QRect PlaceScan(TUnionBitmap& design, TPalette& palette, const std::uint8_t* bgr, int width, int height) {
    const int depth = design.BitsPerPixel;
    if (!bgr || width <= 0 || height <= 0 || (depth != 8 && depth != 24)) return {};
    const int w = std::min(width, design.Width), h = std::min(height, design.Height);
    if (w <= 0 || h <= 0) return {};
    if (depth == 24) {
        design.FillRect(palette.GetColor(1) & 0xFFFFFF, 0, 0, design.Width, design.Height);
        for (int y = 0; y < h; ++y)
            if (!design.WriteRowSegment(bgr + std::size_t(y) * std::size_t(width) * 3, w * 3, {0, y, w, y + 1}))
                return {};
        return QRect(0, 0, w, h);
    }
    std::vector<std::uint8_t> indices;
    platform::RGBQUAD colours[256] = {};
    if (!ReduceScan(bgr, width, w, h, indices, colours)) return {};
    std::array<bool, 256> used{};
    for (std::uint8_t& index : indices) {
        // The cap at 249 keeps the shifted index within 251: 0 becomes 2 and 249 becomes 251.
        index = std::uint8_t(std::min<int>(index, kScanColours - 1) + kFirstScanEntry);
        used[index] = true;
    }
    for (int i = 0; i < kScanColours; ++i)
        palette.SetNormal(kFirstScanEntry + i, colours[i].rgbRed, colours[i].rgbGreen, colours[i].rgbBlue);
    // Searching downward makes the first hit the highest entry in use: with pixels on 2 to 40,
    // SetUseColor gets 40.
    for (int i = kFirstScanEntry + kScanColours - 1; i >= 1; --i)
        if (used[std::size_t(i)]) {
            palette.SetUseColor(std::uint16_t(i));
            break;
        }
    platform::RGBQUAD table[256];
    palette.GetRGBQuads(table, 256);
    design.SetColors(0, 256, table);
    design.FillRect(0x01000001, 0, 0, design.Width, design.Height);
    if (!design.WriteRowSegment(indices.data(), w, {0, 0, w, h})) return {};
    return QRect(0, 0, w, h);
}
