#pragma once
// Where a run of equal pixels of a mask row ends: the selection's work-area
// mask, a layer's painted mask and a floating image's coverage mask are
// walked a run at a time instead of a pixel at a time. A mask row holds a
// byte a pixel (zero or not) or a bit a pixel, highest bit first (clear or
// set). Eight pixels are tested a step where they lie in one word or byte.
#include <cstdint>
#include <cstring>

namespace maskruns {

// True when no byte of the word is zero.
inline bool NoZeroByte(std::uint64_t v) {
    constexpr std::uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
    return ((v - ones) & ~v & highs) == 0;
}

inline bool PixelSet(const std::uint8_t* row, std::int64_t x, bool bits) {
    return bits ? (row[x >> 3] & (0x80 >> (x & 7))) != 0 : row[x] != 0;
}

} // namespace maskruns

// The first column from x up to end (exclusive) whose pixel is not `set`
// (nonzero byte or set bit when true, zero or clear when false); end when
// every pixel of the span is.
inline std::int64_t MaskRunEnd(const std::uint8_t* row, std::int64_t x, std::int64_t end, bool bits, bool set) {
    using maskruns::PixelSet;
    if (bits) {
        const std::uint8_t whole = set ? 0xFF : 0x00;
        while (x < end && (x & 7) != 0 && PixelSet(row, x, true) == set) ++x;
        if (x < end && (x & 7) != 0) return x;
        while (x + 8 <= end && row[x >> 3] == whole) x += 8;
    } else {
        for (; x + 8 <= end; x += 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, row + x, sizeof word);
            if (set ? !maskruns::NoZeroByte(word) : word != 0) break;
        }
    }
    while (x < end && PixelSet(row, x, bits) == set) ++x;
    return x;
}
