#pragma once
#include <cstdint>

// Greatest common divisor of |a| and |b|; gcd(0, 0) = 0.
std::int32_t gcd(std::int32_t a, std::int32_t b);
