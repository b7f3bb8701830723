#pragma once
// Uniform integers 0 .. n - 1 from a seeded sequence, so that a scratch run or
// a crayon texture is reproducible for a given seed.
#include <cstdint>

class TStrokeRandom {
public:
    explicit TStrokeRandom(std::uint32_t seed) : state_(seed) {}
    // 0 for n of 0 or less.
    int Next(int n) {
        if (n <= 0)
            return 0;
        state_ = state_ * 1664525u + 1013904223u;
        return int((std::uint64_t(state_ >> 8) * std::uint64_t(n)) >> 24);
    }

private:
    std::uint32_t state_;
};
