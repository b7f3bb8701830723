#pragma once
// Helpers of the tiled-image tests: patterned rows written and checked
// through row access.
#include "image/TileCache.h"
#include "image/UnionBitmap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace uniontest {

// The byte a pattern gives at byte column x of row y.
inline std::uint8_t PatternByte(int seed, std::int32_t x, std::int32_t y) {
    return std::uint8_t((x * 7 + y * 13 + seed * 31) & 0xFF);
}

// Writes every row of the image with the pattern (padding included).
inline void WritePattern(TUnionBitmap& image, int seed) {
    image.BeginScanLine();
    for (std::int32_t y = 0; y < image.Height; ++y) {
        std::uint8_t* row = image.RowBuffer(0);
        for (std::int32_t x = 0; x < image.GetBytesPerLine(); ++x)
            row[x] = PatternByte(seed, x, y);
        image.SetScanLine(y);
    }
    image.EndScanLine();
}

// The image's rows as one block of bytes per line x height.
inline std::vector<std::uint8_t> ReadAllRows(TUnionBitmap& image) {
    const std::size_t bpl = std::size_t(image.GetBytesPerLine());
    std::vector<std::uint8_t> out(bpl * std::size_t(image.Height));
    image.BeginScanLine();
    for (std::int32_t y = 0; y < image.Height; ++y) {
        const std::uint8_t* row = image.GetScanLine(y);
        std::copy(row, row + bpl, out.begin() + std::ptrdiff_t(bpl * std::size_t(y)));
    }
    image.EndScanLine();
    return out;
}

inline std::vector<std::uint8_t> PatternRows(const TUnionBitmap& image, int seed) {
    const std::size_t bpl = std::size_t(image.GetBytesPerLine());
    std::vector<std::uint8_t> out(bpl * std::size_t(image.Height));
    for (std::int32_t y = 0; y < image.Height; ++y)
        for (std::size_t x = 0; x < bpl; ++x)
            out[std::size_t(y) * bpl + x] = PatternByte(seed, std::int32_t(x), y);
    return out;
}

// Paints a rectangle through row writes, so the store sees the change.
inline void Paint(TUnionBitmap& image, const TTileRect& r, std::uint8_t value) {
    const std::int32_t n = r.right - r.left;
    std::vector<std::uint8_t> block(std::size_t(n) * std::size_t(r.bottom - r.top), value);
    ASSERT_TRUE(image.WriteRowSegment(block.data(), n, r));
}

// Every tile of every level out to the swap file, as memory running short leaves them.
inline void SwapOutEveryLevel(TUnionBitmap& image) {
    for (int level = 0; level < image.GetLevelCount(); ++level) image.SwapOutLevel(level);
}

// The process's tile budget for one scope; the default again after it.
struct TBudget {
    explicit TBudget(std::int64_t bytes) { tilecache::SetBudget(bytes); }
    ~TBudget() { tilecache::SetBudget(0); }
};

} // namespace uniontest
