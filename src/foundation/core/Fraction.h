#pragma once
// A decimal turned into a reduced fraction for ruler labels.
#include <cstdint>

enum eSign { plus, minus };

class TFraction {
public:
    // Digit limit: the most decimal places taken; 0 means no limit.
    explicit TFraction(int digitLimit) : number(digitLimit) {}
    void Value(double f);
    int Process(double x, int depth);

    int number;
    eSign sign = plus;
    std::int32_t numerator = 0;
    std::int32_t denominator = 1;
};
