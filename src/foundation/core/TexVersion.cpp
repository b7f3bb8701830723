#include "foundation/core/TexVersion.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

std::uint32_t TexVersion(std::uint8_t selvan, std::uint8_t method, std::uint16_t number) {
    return std::uint32_t(selvan) | (std::uint32_t(method) << 8) | (std::uint32_t(number) << 16);
}

void PutTexVersion(std::uint8_t* bytes, std::uint32_t word) {
    for (int i = 0; i < 4; ++i)
        bytes[i] = std::uint8_t(word >> (8 * i));
}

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
    if ((2147483647.0 - b) / 10.0 < numerator)
        return b;
    if (denominator > 214748364.7)
        return b;
    numerator = numerator * 10 + b;
    denominator = denominator * 10;
    return Process(x - b, depth + 1);
}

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
    for (int r = 0; r < 3; ++r) {
        n[r][0] = k * T[r][0] - s * T[r][1];
        n[r][1] = s * T[r][0] + k * T[r][1];
    }
    std::memcpy(T, n, sizeof n);
}

void TTransfer::convert2(long double ix, long double iy, long double& ox, long double& oy) const {
    ox = T[0][0] * ix + T[1][0] * iy + T[2][0];
    oy = T[0][1] * ix + T[1][1] * iy + T[2][1];
}

void TTransfer::convert(long double& ox, long double& oy) const {
    const long double x = ox, y = oy;
    convert2(x, y, ox, oy);
}

void TMaxValue::SetSize(int n) {
    data_.assign(std::size_t(std::max(n, 0)), TMaxValueData{0, 0});
    used_ = 0;
}

bool TMaxValue::Append(std::int32_t v, std::int32_t c) {
    for (int i = 0; i < used_; ++i) {
        if (data_[std::size_t(i)].Value == v) {
            data_[std::size_t(i)].Count += c;
            return true;
        }
    }
    if (used_ >= Size())
        return false;
    data_[std::size_t(used_++)] = {v, c};
    return true;
}

std::int32_t TMaxValue::Maximum() {
    std::size_t best = 0;
    for (int i = 1; i < used_; ++i)
        if (data_[std::size_t(i)].Count > data_[best].Count)
            best = std::size_t(i);
    const std::int32_t result = used_ > 0 ? data_[best].Value : 0;
    used_ = 0;
    return result;
}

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

void FillRect(const std::function<std::uint8_t*(int row)>& scanLine, int left, int top, int right, int bottom,
              std::uint8_t value) {
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    if (left == right)
        return;
    for (int y = top; y < bottom; ++y)
        if (std::uint8_t* row = scanLine(y))
            std::memset(row + left, value, std::size_t(right - left));
}
