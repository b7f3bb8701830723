#pragma once
// Finds, among candidate colours offered one by one, the one nearest to a
// target: smallest sum of the channel distances, ties going to the smaller
// largest single distance, then to the candidate offered first.
#include <cstdint>

class TSearchColor {
public:
    TSearchColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
        : TargetRed(red), TargetGreen(green), TargetBlue(blue) {}

    // 2: the target itself; 1: better than every candidate before; 0: not better.
    int Test(std::uint8_t red, std::uint8_t green, std::uint8_t blue);

private:
    std::uint16_t BestSum = 768;
    std::uint16_t BestMax = 256;
    std::uint8_t TargetRed;
    std::uint8_t TargetGreen;
    std::uint8_t TargetBlue;
};
