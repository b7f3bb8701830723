#pragma once
#include <cstdint>

// How a new motif path lays its parts: the parts' scale in percent, and the
// mode of the motif panel (0 as many as fit, 1 `count` placings, 2 placings
// `gapPixels` apart; -1 keeps the object's own mode).
struct TMotivePlacing {
    double proportionPercent = 100.0;
    std::int32_t mode = 0;
    std::int32_t count = 5;
    double gapPixels = 100.0;
};
// A gap typed in the window's unit (0 pixels, 1 inches, 2 centimetres) in pixels.
double MotiveGapInPixels(double gap, std::int32_t unit, double resolution);
// A gap of `pixels` as the motif panel shows it in the window's unit: whole
// pixels, or inches and centimetres cut to two decimals.
double MotiveGapInUnit(double pixels, std::int32_t unit, double resolution);
