/*
 * Takes a decimal apart digit by digit into a fraction over a power of ten, rounds it by the first
 * digit left out and reduces it: 0.127 with a digit limit of 2 gives 13/100.
 */
#include "foundation/core/Fraction.h"

#include "foundation/core/Gcd.h"

#include <cmath>

void TFraction::Value(double f) {
    sign = f < 0 ? minus : plus;
    f = std::fabs(f);
    numerator = std::int32_t(std::floor(f));
    denominator = 1;
    const int r = Process(f - numerator, 1);
    if (r >= 5)
        ++numerator;
    const std::int32_t g = gcd(numerator, denominator);
    if (g != 0) {
        numerator /= g;
        denominator /= g;
    }
}

int TFraction::Process(double x, int depth) {
    x = x * 10.0;
    const int b = int(std::floor(x));
    if (x == 10.0)
        return b;
    if (number != 0 && number < depth)
        return b;
    // Stops before the next digit would take the numerator past 32 bits.
    if ((2147483647.0 - b) / 10.0 < numerator)
        return b;
    if (denominator > 214748364.7)
        return b;
    numerator = numerator * 10 + b;
    denominator = denominator * 10;
    return Process(x - b, depth + 1);
}
