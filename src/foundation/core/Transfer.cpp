/*
 * Accumulates scaling, translation and rotation in the one matrix T, which the convert methods
 * then apply to points. Each operation multiplies T on the right, so translation(10, 0) followed
 * by scaling(2, 2) takes x = 1 to 22.
 */
#include "foundation/core/Transfer.h"

#include <cmath>
#include <cstring>

void TTransfer::init() {
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            T[r][c] = r == c ? 1.0L : 0.0L;
}

void TTransfer::scaling(long double x, long double y) {
    long double n[3][3];
    std::memcpy(n, T, sizeof n);
    for (int r = 0; r < 3; ++r) {
        n[r][0] = x * T[r][0];
        n[r][1] = y * T[r][1];
    }
    std::memcpy(T, n, sizeof n);
}

void TTransfer::translation(long double x, long double y) {
    long double n[3][3];
    std::memcpy(n, T, sizeof n);
    for (int r = 0; r < 3; ++r) {
        n[r][0] = T[r][0] + x * T[r][2];
        n[r][1] = T[r][1] + y * T[r][2];
    }
    std::memcpy(T, n, sizeof n);
}

void TTransfer::rotation(long double theta) {
    const long double s = std::sin(theta), k = std::cos(theta);
    long double n[3][3];
    std::memcpy(n, T, sizeof n);
    // Both new columns need both old ones; written straight into T, column 0 would spoil column 1.
    // Theta is in radians, and a quarter turn takes (1, 0) to (0, 1).
    for (int r = 0; r < 3; ++r) {
        n[r][0] = k * T[r][0] - s * T[r][1];
        n[r][1] = s * T[r][0] + k * T[r][1];
    }
    std::memcpy(T, n, sizeof n);
}

void TTransfer::convert2(long double ix, long double iy, long double& ox, long double& oy) const {
    // Column 2 is left out: the operations keep it at 0, 0, 1, so no division is needed.
    ox = T[0][0] * ix + T[1][0] * iy + T[2][0];
    oy = T[0][1] * ix + T[1][1] * iy + T[2][1];
}

void TTransfer::convert(long double& ox, long double& oy) const {
    const long double x = ox, y = oy;
    convert2(x, y, ox, oy);
}
