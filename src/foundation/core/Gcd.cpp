#include "foundation/core/Gcd.h"

#include <cstdlib>

std::int32_t gcd(std::int32_t a, std::int32_t b) {
    // Magnitudes in 64 bits: |INT_MIN| does not fit in 32.
    std::int64_t x = std::llabs(a), y = std::llabs(b);
    while (y != 0) {
        const std::int64_t t = x % y;
        x = y;
        y = t;
    }
    return std::int32_t(x);
}
