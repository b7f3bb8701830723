#pragma once
// Simple's blend of a row of blue-green-red pixels towards the water colour:
// each channel a + (target - a) * k, truncated, from a table per channel.
// Where the strength allows, whole rows go sixteen pixels a step in 16-bit
// fixed point, with multipliers that were checked to give every table entry.
#include <cstddef>
#include <cstdint>

class TWaterBlend {
public:
    // Targets as blue, green, red.
    TWaterBlend(int blue, int green, int red, double k);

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
};
