#pragma once
// Filling part of a row with one value: a run of bits of a one-bit row and
// a run of pixels of a 24-bit row. Shared by the tiles' span fill and the
// painters that fill rows of a bitmap's row buffer.
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace rowfill {

// Bits from .. to - 1 of a 1-bit row, most significant bit first; whole
// bytes at once between the ends.
inline void Bits(std::uint8_t* row, std::int64_t from, std::int64_t to, bool set)
{
    for (std::int64_t x = from; x < to;) {
        std::uint8_t& byte = row[x >> 3];
        if ((x & 7) == 0 && to - x >= 8) {
            const std::int64_t whole = (to - x) >> 3;
            std::memset(&byte, set ? 0xFF : 0, std::size_t(whole));
            x += whole * 8;
            continue;
        }
        const std::uint8_t bit = std::uint8_t(0x80 >> (x & 7));
        byte = set ? std::uint8_t(byte | bit) : std::uint8_t(byte & ~bit);
        ++x;
    }
}

// Sixteen 24-bit pixels of one colour (blue, green, red), copied as a block.
struct TTriples {
    static constexpr std::size_t kBytes = 48;
    std::uint8_t Block[kBytes];
    TTriples(std::uint8_t blue, std::uint8_t green, std::uint8_t red)
    {
        for (std::size_t i = 0; i < kBytes; i += 3) Block[i] = blue, Block[i + 1] = green, Block[i + 2] = red;
    }
    void Fill(std::uint8_t* p, std::size_t pixels) const
    {
        std::size_t bytes = 3 * pixels;
        for (; bytes >= kBytes; bytes -= kBytes, p += kBytes) std::memcpy(p, Block, kBytes);
        std::memcpy(p, Block, bytes);
    }
};

} // namespace rowfill
