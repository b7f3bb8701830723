#pragma once
// The pixels a trace reads: the rows of one design layer, 8-bit palette
// indices or 24-bit blue-green-red, copied once from the design's tiles so
// the trace can run on a worker thread while the window stays responsive.
// A pixel value is the palette index, or 0xRRGGBB for 24 bits; -1 stands for
// outside the image.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class TUnionBitmap;

struct TTraceRaster {
    std::int32_t Width = 0, Height = 0;
    std::int32_t BitsPerPixel = 8;  // 8 or 24
    std::vector<std::uint8_t> Pixels;  // rows top-down, Width * bytes per pixel each
    // 8 bits: the colour (COLORREF, 0x00BBGGRR) of each index, which the
    // grey picture of the line trace's corner search reads.
    std::array<std::uint32_t, 256> Colours{};

    std::size_t Stride() const { return std::size_t(Width) * std::size_t(BitsPerPixel / 8); }
    const std::uint8_t* Row(std::int32_t y) const { return Pixels.data() + std::size_t(y) * Stride(); }
    std::uint8_t* Row(std::int32_t y) { return Pixels.data() + std::size_t(y) * Stride(); }
    // An empty raster of the size; false when the size is not 8 or 24 bits,
    // not positive or the memory cannot be had.
    bool Create(std::int32_t width, std::int32_t height, std::int32_t bitsPerPixel);
};

// The row readers of the two depths; one trace template serves both.
struct TTracePixel8 {
    static std::int32_t Get(const std::uint8_t* row, std::int32_t x) { return row[x]; }
    static void Set(std::uint8_t* row, std::int32_t x, std::int32_t v) { row[x] = std::uint8_t(v); }
};
struct TTracePixel24 {
    static std::int32_t Get(const std::uint8_t* row, std::int32_t x) {
        const std::uint8_t* p = row + 3 * std::size_t(x);
        return std::int32_t(p[0]) | std::int32_t(p[1]) << 8 | std::int32_t(p[2]) << 16;
    }
    static void Set(std::uint8_t* row, std::int32_t x, std::int32_t v) {
        std::uint8_t* p = row + 3 * std::size_t(x);
        p[0] = std::uint8_t(v), p[1] = std::uint8_t(v >> 8), p[2] = std::uint8_t(v >> 16);
    }
};

// The layer's rows copied into `out`, a row at a time through the row access
// of the tiles. False when the layer is not 8 or 24 bits or cannot be read.
bool CopyTraceRaster(TUnionBitmap& layer, TTraceRaster& out);

// One bit per pixel: the visited and border marks of a trace, kept apart from
// the pixels so that every palette index can be traced.
class TTraceBits {
public:
    bool Create(std::int32_t width, std::int32_t height);
    bool Test(std::int32_t x, std::int32_t y) const {
        const std::size_t i = Index(x, y);
        return (bits_[i >> 6] >> (i & 63)) & 1;
    }
    void Set(std::int32_t x, std::int32_t y) {
        const std::size_t i = Index(x, y);
        bits_[i >> 6] |= std::uint64_t(1) << (i & 63);
    }
    void Clear(std::int32_t x, std::int32_t y) {
        const std::size_t i = Index(x, y);
        bits_[i >> 6] &= ~(std::uint64_t(1) << (i & 63));
    }

private:
    std::size_t Index(std::int32_t x, std::int32_t y) const { return std::size_t(y) * width_ + std::size_t(x); }
    std::size_t width_ = 0;
    std::vector<std::uint64_t> bits_;
};
