#pragma once
// Nearest palette entry of a colour through a bounded direct-mapped cache:
// photographs repeat their colours, and a miss costs a search of every entry.
#include "platform/PixelTypes.h"
#include "platform/RasterRow.h"

#include <array>
#include <cstdint>

class TNearestCache {
public:
    TNearestCache(const platform::RGBQUAD* palette, int count) : palette_(palette), count_(count) {
        keys_.fill(0xFFFFFFFFu);
    }
    std::uint8_t Index(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        const std::uint32_t k = std::uint32_t(r) << 16 | std::uint32_t(g) << 8 | b;
        const std::size_t slot = (k * 2654435761u) >> 16 & 0xFFFF;
        if (keys_[slot] != k) {
            keys_[slot] = k;
            values_[slot] = platform::NearestIndex(palette_, count_, r, g, b);
        }
        return values_[slot];
    }

private:
    const platform::RGBQUAD* palette_;
    int count_;
    std::array<std::uint32_t, 65536> keys_;
    std::array<std::uint8_t, 65536> values_{};
};
