#pragma once
// The pixels one fill paints: one bit per pixel, most significant bit first,
// over a rectangle of the image that starts at (OriginX, OriginY). The area
// search marks them; the painters clear each bit as they paint its pixel, so
// no pixel is painted twice. Any palette index can be filled: the marks live
// here, never in the picture.
#include "image/TileLayout.h"
#include "platform/ZeroedMemory.h"

#include <cstddef>
#include <cstdint>

class TAreaMask {
public:
    // False (nothing kept) when the size is empty or too large to hold.
    bool Create(std::int32_t width, std::int32_t height, std::int32_t originX, std::int32_t originY)
    {
        bits_.Release();
        if (width <= 0 || height <= 0) return false;
        const std::int64_t stride = (std::int64_t(width) + 7) / 8;
        if (stride * height > std::int64_t(1) << 40) return false;
        Width = width, Height = height, OriginX = originX, OriginY = originY;
        Stride = std::int32_t(stride);
        // Fresh zeroed pages: a mask over a whole large design is cleared
        // by the system as it is first touched, not written twice.
        return bits_.Reset(std::size_t(stride * height));
    }
    // The row of image row y; its byte for image column x is Byte(x).
    std::uint8_t* Row(std::int32_t y) { return bits_.Data() + std::size_t(y - OriginY) * std::size_t(Stride); }
    const std::uint8_t* Row(std::int32_t y) const { return bits_.Data() + std::size_t(y - OriginY) * std::size_t(Stride); }
    static std::uint8_t Bit(std::int32_t column) { return std::uint8_t(0x80u >> (column & 7)); }
    std::int32_t Column(std::int32_t x) const { return x - OriginX; }

    bool Test(std::int32_t x, std::int32_t y) const
    {
        const std::int32_t c = Column(x);
        return (Row(y)[c >> 3] & Bit(c)) != 0;
    }
    void Set(std::int32_t x, std::int32_t y)
    {
        const std::int32_t c = Column(x);
        Row(y)[c >> 3] |= Bit(c);
    }
    void Clear(std::int32_t x, std::int32_t y)
    {
        const std::int32_t c = Column(x);
        Row(y)[c >> 3] &= std::uint8_t(~Bit(c));
    }
    // The first column from x up to end (exclusive) of row y whose bit is
    // set (NextSet) or clear (NextClear); end when there is none. Whole
    // bytes of the other kind are stepped over eight columns at a time.
    std::int32_t NextSet(std::int32_t y, std::int32_t x, std::int32_t end) const { return Next(y, x, end, 0x00); }
    std::int32_t NextClear(std::int32_t y, std::int32_t x, std::int32_t end) const { return Next(y, x, end, 0xFF); }
    bool Contains(std::int32_t x, std::int32_t y) const
    {
        return x >= OriginX && y >= OriginY && x < OriginX + Width && y < OriginY + Height;
    }
    std::uint8_t* Data() { return bits_.Data(); }
    bool Empty() const { return bits_.Empty(); }

    std::int32_t Width = 0, Height = 0, OriginX = 0, OriginY = 0, Stride = 0;

private:
    std::int32_t Next(std::int32_t y, std::int32_t x, std::int32_t end, std::uint8_t skipped) const
    {
        const std::uint8_t* bits = Row(y);
        while (x < end) {
            const std::int32_t c = Column(x);
            const std::uint8_t b = bits[c >> 3];
            if ((c & 7) == 0 && b == skipped) x += 8;
            else if (((b & Bit(c)) != 0) == (skipped == 0)) return x;
            else ++x;
        }
        return end;
    }

    platform::TZeroedMemory bits_;
};
