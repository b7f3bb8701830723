#pragma once
// A plain picture held in one block of rows: the reproportion's window (the
// selected pixels and their mask) and its scaled results. Rows hold
// width x bits / 8 bytes rounded up, without padding; 1-bit rows hold the
// leftmost pixel in the most significant bit.
#include <cstddef>
#include <cstdint>
#include <vector>

struct TReproPlane {
    std::int32_t width = 0, height = 0;
    int bitsPerPixel = 8;  // 1, 8 or 24
    std::size_t stride = 0;
    std::vector<std::uint8_t> bytes;

    // A picture of that size, every byte `fill`; false for a size that is not
    // positive or a block the memory cannot hold (the plane is then empty).
    bool Create(std::int32_t w, std::int32_t h, int bits, std::uint8_t fill = 0);
    void Clear();
    bool Empty() const { return bytes.empty(); }
    std::uint8_t* Row(std::int32_t y) { return bytes.data() + std::size_t(y) * stride; }
    const std::uint8_t* Row(std::int32_t y) const { return bytes.data() + std::size_t(y) * stride; }
};

// Whether pixel x of a mask row is marked: 8-bit a byte other than 0,
// 1-bit a set bit.
inline bool MarkedAt(const std::uint8_t* row, int bits, std::int32_t x) {
    return bits == 8 ? row[x] != 0 : (row[x >> 3] & (0x80 >> (x & 7))) != 0;
}
inline void SetBitAt(std::uint8_t* row, std::int32_t x, bool on) {
    const std::uint8_t m = std::uint8_t(0x80 >> (x & 7));
    if (on) row[x >> 3] |= m;
    else row[x >> 3] &= std::uint8_t(~m);
}

// Nearest pixel: target pixel (x, y) takes source pixel (x * W / w, y * H / h),
// truncated, W x H the source size and w x h the target's. 1, 8 and 24 bits.
bool ScaleNearest(const TReproPlane& source, std::int32_t w, std::int32_t h, TReproPlane& target);

// Interpolating resize of a 24-bit picture: each target pixel's centre is
// mapped into the source ((x + 0.5) x W / w - 0.5) and the four source pixels
// around it are blended by their distances (bilinear), edges repeated.
bool ScaleBilinear(const TReproPlane& source, std::int32_t w, std::int32_t h, TReproPlane& target);
