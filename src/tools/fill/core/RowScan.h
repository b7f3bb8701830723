#pragma once
// Where a run of pixels that pass an area search's colour test ends along a
// row, to the right or to the left. Any test goes a pixel at a time; the
// test for one colour (`TSameColour`, the usual one) compares eight pixels
// a step against the colour repeated, and goes a pixel at a time only
// where those eight differ.
#include "tools/fill/core/FillPixels.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace fillarea {

// The colour test "equal to this colour" (a palette index, or a COLORREF
// as TFillPixels<24>::Get gives it).
struct TSameColour {
    std::uint32_t colour;
    bool operator()(std::uint32_t v) const { return v == colour; }
};

namespace rowscan {

// Eight pixels of the colour as they lie in a row: one 64-bit word at 8
// bits, three at 24 bits (blue, green, red a pixel).
template <int Bits>
struct TPattern {
    std::uint64_t word[Bits == 8 ? 1 : 3];
    explicit TPattern(std::uint32_t colour)
    {
        std::uint8_t bytes[sizeof(word)];
        for (int x = 0; x < 8; ++x) TFillPixels<Bits>::Put(bytes, x, colour);
        std::memcpy(word, bytes, sizeof(word));
    }
    // Whether the eight pixels from byte `at` of the row are all the colour.
    bool Matches(const std::uint8_t* at) const
    {
        std::uint64_t w[sizeof(word) / 8];
        std::memcpy(w, at, sizeof(w));
        std::uint64_t differ = 0;
        for (std::size_t i = 0; i < sizeof(word) / 8; ++i) differ |= w[i] ^ word[i];
        return differ == 0;
    }
};

constexpr int kBytes(int bits) { return bits / 8; }

} // namespace rowscan

// The first column from x up to end (exclusive) whose pixel fails the
// test; end when all pass.
template <int Bits, class TMatch>
std::int32_t RunEnd(const std::uint8_t* row, std::int32_t x, std::int32_t end, const TMatch& match)
{
    using P = TFillPixels<Bits>;
    if constexpr (std::is_same_v<TMatch, TSameColour>) {
        const rowscan::TPattern<Bits> eight(match.colour);
        while (x + 8 <= end && eight.Matches(row + std::int64_t(x) * rowscan::kBytes(Bits))) x += 8;
    }
    while (x < end && match(P::Get(row, x))) ++x;
    return x;
}

// Scanning left from x down to start (inclusive): the column just right of
// the first pixel that fails the test; start when all pass.
template <int Bits, class TMatch>
std::int32_t RunStart(const std::uint8_t* row, std::int32_t x, std::int32_t start, const TMatch& match)
{
    using P = TFillPixels<Bits>;
    if constexpr (std::is_same_v<TMatch, TSameColour>) {
        const rowscan::TPattern<Bits> eight(match.colour);
        while (x - 7 >= start && eight.Matches(row + std::int64_t(x - 7) * rowscan::kBytes(Bits))) x -= 8;
    }
    while (x >= start && match(P::Get(row, x))) --x;
    return x + 1;
}

} // namespace fillarea
