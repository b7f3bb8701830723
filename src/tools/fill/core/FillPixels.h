#pragma once
// Pixel and layer-mask layouts of the two depths a fill works on, so the
// area search and the painters are written once for both. 8 bits: a palette
// index per byte and a mask byte per pixel. 24 bits: blue, green, red bytes
// (read and written as a COLORREF, red low) and one mask bit per pixel, most
// significant bit first.
#include <cstdint>

template <int Bits>
struct TFillPixels;

template <>
struct TFillPixels<8> {
    static std::uint32_t Get(const std::uint8_t* row, std::int32_t x) { return row[x]; }
    static void Put(std::uint8_t* row, std::int32_t x, std::uint32_t colour) { row[x] = std::uint8_t(colour); }
    static bool MaskSet(const std::uint8_t* mask, std::int32_t x) { return mask[x] != 0; }
    // The layer mask of a painted pixel: ANDed with the painter's mask value
    // (0 covers the pixel, 0xFF leaves it as it was).
    static void Cover(std::uint8_t* mask, std::int32_t x, std::uint8_t value) { mask[x] &= value; }
    // The image mask in mask mode takes the value itself.
    static void PutMask(std::uint8_t* mask, std::int32_t x, std::uint8_t value) { mask[x] = value; }
};

template <>
struct TFillPixels<24> {
    static std::uint32_t Get(const std::uint8_t* row, std::int32_t x)
    {
        const std::uint8_t* p = row + std::int64_t(x) * 3;
        return std::uint32_t(p[2]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[0]) << 16;
    }
    static void Put(std::uint8_t* row, std::int32_t x, std::uint32_t colour)
    {
        std::uint8_t* p = row + std::int64_t(x) * 3;
        p[0] = std::uint8_t(colour >> 16);
        p[1] = std::uint8_t(colour >> 8);
        p[2] = std::uint8_t(colour);
    }
    static std::uint8_t Bit(std::int32_t x) { return std::uint8_t(0x80u >> (x & 7)); }
    static bool MaskSet(const std::uint8_t* mask, std::int32_t x) { return (mask[x >> 3] & Bit(x)) != 0; }
    static void Cover(std::uint8_t* mask, std::int32_t x, std::uint8_t value)
    {
        if (value == 0) mask[x >> 3] &= std::uint8_t(~Bit(x));
    }
    static void PutMask(std::uint8_t* mask, std::int32_t x, std::uint8_t value)
    {
        if (value) mask[x >> 3] |= Bit(x);
        else mask[x >> 3] &= std::uint8_t(~Bit(x));
    }
};
