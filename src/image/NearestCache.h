#pragma once
// Nearest palette entry of a colour, by squared RGB distance and the first of
// equals, exactly as platform::NearestIndex answers it. The colour cube is cut
// into cells; a cell, when first asked, keeps the entries that can be nearest
// to some colour inside it, so a search looks at a few entries instead of all
// of them. A bounded direct-mapped cache in front: photographs repeat colours.
#include "platform/PixelTypes.h"
#include "platform/RasterRow.h"

#include <array>
#include <cstdint>
#include <vector>

class TNearestSearch {
public:
    TNearestSearch(const platform::RGBQUAD* palette, int count);
    std::uint8_t Index(std::uint8_t r, std::uint8_t g, std::uint8_t b);

private:
    static constexpr int kCellShift = 4;  // cells of 16 x 16 x 16 colours
    static constexpr int kCellsPerAxis = 256 >> kCellShift;
    struct TCell {
        std::uint32_t first = 0;   // its entries in `entries_`
        std::uint16_t count = 0;
        bool made = false;
    };
    const TCell& MakeCell(int cell);

    const platform::RGBQUAD* palette_;
    int count_;
    std::vector<TCell> cells_;
    std::vector<std::uint8_t> entries_;
};

class TNearestCache {
public:
    TNearestCache(const platform::RGBQUAD* palette, int count) : search_(palette, count) { keys_.fill(0xFFFFFFFFu); }
    std::uint8_t Index(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        const std::uint32_t k = std::uint32_t(r) << 16 | std::uint32_t(g) << 8 | b;
        const std::size_t slot = (k * 2654435761u) >> 16 & 0xFFFF;
        if (keys_[slot] != k) {
            keys_[slot] = k;
            values_[slot] = search_.Index(r, g, b);
        }
        return values_[slot];
    }

private:
    TNearestSearch search_;
    std::array<std::uint32_t, 65536> keys_;
    std::array<std::uint8_t, 65536> values_{};
};
