/*
 * Multiplies each new step onto the right of Matrix, so a turn about (cx, cy) is Translate(-cx,
 * -cy), Rotate, then Translate(cx, cy).
 */
#include "image/SvRotation.h"

#include <cmath>
#include <cstring>

void TSvRotation::SetIdentity()
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            Matrix[r][c] = (r == c) ? 1.0L : 0.0L;
}

void TSvRotation::Translate(long double dx, long double dy)
{
    long double next[3][3];
    for (int r = 0; r < 3; ++r) {
        next[r][0] = Matrix[r][2] * dx + Matrix[r][0];
        next[r][1] = Matrix[r][2] * dy + Matrix[r][1];
        next[r][2] = Matrix[r][2];
    }
    std::memcpy(Matrix, next, sizeof Matrix);
}

namespace {

// Each test strict and in this order; a value equal to a threshold stays.
long double Snap(long double v)
{
    // At 0.0004 radians the sine becomes 0 and the cosine, about 0.99999992, becomes 1, so that
    // small a turn changes nothing.
    if (v > 0.9999999) return 1.0L;
    if (v > -0.001 && v < 0.001) return 0.0L;
    if (v < -0.9999999) return -1.0L;
    return v;
}

} // namespace

void TSvRotation::Rotate(long double angle)
{
    const long double s = Snap(std::sin(double(angle)));
    const long double c = Snap(std::cos(double(angle)));
    // Column 1 still needs the old column 0, hence the separate result.
    long double next[3][3];
    for (int r = 0; r < 3; ++r) {
        next[r][0] = Matrix[r][0] * c - Matrix[r][1] * s;
        next[r][1] = Matrix[r][0] * s + Matrix[r][1] * c;
        next[r][2] = Matrix[r][2];
    }
    std::memcpy(Matrix, next, sizeof Matrix);
}
