#pragma once
// Simple's blend of a row of blue-green-red pixels towards the water colour:
// each channel a + (target - a) * k, truncated, from a table per channel.
// Where the strength allows, rows go in 16-bit fixed point, with multipliers
// that were checked to give every table entry: 32 pixels a step where the
// processor has AVX2 and the row is that long, else 16 (SSE2). The pixels
// after the last whole step are blended as the row's last whole step from
// the bytes as they were, and put over its end once the steps are done.
#include <cstddef>
#include <cstdint>

class TWaterBlend {
public:
    // Targets as blue, green, red. `wide`: use the 32-pixel steps when the
    // processor has them (false keeps to the 16-pixel ones).
    TWaterBlend(int blue, int green, int red, double k, bool wide = true);

    // One channel pulled towards the target: a + (b - a) * k, truncated.
    static std::uint8_t Blend(int a, int b, double k);

    // The channel's entry for the byte a.
    std::uint8_t Channel(int channel, std::uint8_t a) const { return table_[channel][a]; }
    // Pixels p[0 .. 3 * pixels) blended in place.
    void Row(std::uint8_t* p, std::size_t pixels) const;
    // Made for these targets and this strength.
    bool Blends(int blue, int green, int red, double k) const {
        return blue == targets_[0] && green == targets_[1] && red == targets_[2] && k == k_;
    }

private:
    void TableRow(std::uint8_t* p, std::size_t pixels) const;

    std::uint8_t table_[3][256];
    std::int16_t target_[3] = {}, multiplier_[3] = {};
    int targets_[3] = {};
    double k_ = 0;
    bool stepped_ = false;  // the fixed-point steps give exactly the tables
    bool wide_ = false;     // and the 32-pixel steps may be used
    // The targets and multipliers of a step's six halves (three vectors of
    // 16 or 32 bytes, each widened to 16-bit lanes as its low and its high
    // bytes), lane by lane: the channel of the byte each lane holds.
    alignas(16) std::int16_t narrowTarget_[6][8] = {}, narrowMultiplier_[6][8] = {};
    alignas(32) std::int16_t wideTarget_[6][16] = {}, wideMultiplier_[6][16] = {};
};
