#pragma once
// A non-owning view of pixel memory in DIB layout: rows padded to 4 bytes,
// 24-bit pixels blue-green-red, 1-bit rows most significant bit first,
// 8-bit pixels palette indices.
#include "platform/PixelTypes.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace platform {

struct TPixelBufferView {
    std::uint8_t* bits = nullptr;
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;        // 1, 4, 8, 24 or 32
    std::ptrdiff_t stride = 0;   // bytes from one row to the next in memory
    RGBQUAD* palette = nullptr;  // 256 entries for indexed depths, may be null
    bool bottomUp = false;       // memory holds the last image row first

    bool IsValid() const { return bits && width > 0 && height > 0 && bitsPerPixel > 0; }
    // Image row y (0 = top) whatever the memory order.
    std::uint8_t* Row(int y) const {
        const int memoryRow = bottomUp ? height - 1 - y : y;
        return bits + std::ptrdiff_t(memoryRow) * stride;
    }
};

// Copies `rows` rows of `bytes` bytes between two blocks of rows whose strides
// may differ; with bottomUp, source row i lands in target row rows - 1 - i.
inline void CopyRows(std::uint8_t* target, std::ptrdiff_t targetStride, const std::uint8_t* source,
                     std::ptrdiff_t sourceStride, int rows, std::size_t bytes, bool bottomUp) {
    for (int i = 0; i < rows; ++i) {
        const int y = bottomUp ? rows - 1 - i : i;
        std::memcpy(target + targetStride * y, source + sourceStride * i, bytes);
    }
}

} // namespace platform
