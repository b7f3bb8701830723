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
    explicit TSpreadRandom(std::uint32_t seed) : state_(seed) {}
    int Next()
    {
        state_ = state_ * 214013u + 2531011u;
        return int((state_ >> 16) & 0x7FFF);
    }

private:
    std::uint32_t state_;
};
