#pragma once
// Uniform integers 0 .. n - 1 from a seeded sequence, so that a scratch run or
// a crayon texture is reproducible for a given seed.
#include <algorithm>
#include <cstdint>

class TStrokeRandom {
public:
    explicit TStrokeRandom(std::uint32_t seed) : state_(seed) {}
    // 0 for n of 0 or less.
    int Next(int n) {
        if (n <= 0)
            return 0;
        state_ = Step(state_);
        return Scale(state_, n);
    }

    // The sequence itself, for a loop that keeps the state in a register:
    // Next(n) for n > 0 is Scale(state = Step(state), n).
    static constexpr std::uint32_t kMultiplier = 1664525u, kIncrement = 1013904223u;
    static std::uint32_t Step(std::uint32_t state) { return state * kMultiplier + kIncrement; }
    static int Scale(std::uint32_t state, int n) { return int((std::uint64_t(state >> 8) * std::uint64_t(n)) >> 24); }
    // Scale(state, n) < k exactly when state < Below(n, k), for n > 0.
    static std::uint64_t Below(int n, int k) {
        if (k <= 0)
            return 0;
        const std::uint64_t top = (std::uint64_t(k) << 24) + std::uint64_t(n) - 1;
        return std::min<std::uint64_t>(top / std::uint64_t(n), std::uint64_t(1) << 24) << 8;
    }
    std::uint32_t State() const { return state_; }

private:
    std::uint32_t state_;
};
