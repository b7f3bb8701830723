#pragma once
// Small value types shared by the drawing tool's geometry.
#include <cstdint>
#include <vector>

struct TDrawPoint {
    int x = 0, y = 0;
    friend bool operator==(const TDrawPoint&, const TDrawPoint&) = default;
};

// Dot length and gap of a dotted shape, in units of the pen size.
struct TDotStyle {
    int Dot = 3;
    int Gap = 1;
};

// One pen line from a to b (a dab when a == b).
struct TDash {
    TDrawPoint a, b;
    friend bool operator==(const TDash&, const TDash&) = default;
};

// A run of pixels x0 .. x1 (inclusive) on row y.
struct TPixelRun {
    int y = 0, x0 = 0, x1 = 0;
    friend bool operator==(const TPixelRun&, const TPixelRun&) = default;
};

// 0.5 added, then truncated toward zero (the rounding the drawing tool uses).
inline int RoundHalf(double v) { return int(v + 0.5); }

inline constexpr double kDrawPi = 3.14159265358979323846;
