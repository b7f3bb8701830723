#pragma once
// The spread fill's small arithmetic: a point's place along a direction, a
// point in the frame turned to a direction, and the generator of its
// dithering and waves. The generator is seeded by the caller, so a test
// fixes the seed and gets the same spread again.
#include <cmath>
#include <cstdint>

struct TSpreadPoint {
    std::int32_t x = 0, y = 0;
    bool operator==(const TSpreadPoint&) const = default;
};

// Position of (x, y) along (c, s) = (cos, sin) of the direction, rounded
// half up and truncated toward zero.
inline std::int32_t ProjectOnAxis(std::int32_t x, std::int32_t y, double c, double s)
{
    return std::int32_t(x * c + y * s + 0.5);
}

// (x, y) in the frame turned by the direction: u along it, v across it.
// With -s the point turns back.
inline TSpreadPoint RotatePoint(std::int32_t x, std::int32_t y, double c, double s)
{
    return {std::int32_t(x * c + y * s + 0.5), std::int32_t(y * c - x * s + 0.5)};
}

// 15-bit pseudo-random integers (0 to 32767) from a seed.
class TSpreadRandom {
public:
    static constexpr std::uint32_t kMultiplier = 214013u, kIncrement = 2531011u;

    explicit TSpreadRandom(std::uint32_t seed) : state_(seed) {}
    int Next()
    {
        state_ = state_ * kMultiplier + kIncrement;
        return int((state_ >> 16) & 0x7FFF);
    }

private:
    std::uint32_t state_;
};

namespace spreadrandom {
constexpr std::uint32_t Power8()
{
    std::uint32_t a = 1;
    for (int k = 0; k < 8; ++k) a *= TSpreadRandom::kMultiplier;
    return a;
}
constexpr std::uint32_t Sum8()
{
    std::uint32_t sum = 0, a = 1;
    for (int k = 0; k < 8; ++k, a *= TSpreadRandom::kMultiplier) sum += a;
    return sum * TSpreadRandom::kIncrement;
}
} // namespace spreadrandom

// The same numbers as TSpreadRandom from the same seed, made a block at a
// time for the pixel passes: eight steps of the generator are again one
// multiply and one add, so eight numbers are made side by side instead of
// each waiting for the one before.
class TSpreadRandomBlock {
public:
    static constexpr int kSize = 256;

    explicit TSpreadRandomBlock(std::uint32_t seed) : state_(seed) {}
    // The next kSize numbers.
    const std::uint16_t* Refill()
    {
        std::uint32_t s[kSize];
        std::uint32_t x = state_;
        for (int k = 0; k < 8; ++k) s[k] = x = x * TSpreadRandom::kMultiplier + TSpreadRandom::kIncrement;
        for (int k = 8; k < kSize; ++k) s[k] = s[k - 8] * kEightMultiplier + kEightIncrement;
        state_ = s[kSize - 1];
        for (int k = 0; k < kSize; ++k) numbers_[k] = std::uint16_t((s[k] >> 16) & 0x7FFF);
        return numbers_;
    }

private:
    // Eight steps at once: x -> a^8 x + c (a^7 + ... + a + 1), modulo 2^32.
    static constexpr std::uint32_t kEightMultiplier = spreadrandom::Power8(), kEightIncrement = spreadrandom::Sum8();

    std::uint32_t state_;
    std::uint16_t numbers_[kSize] = {};
};
