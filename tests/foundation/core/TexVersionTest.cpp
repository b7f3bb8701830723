#include "foundation/core/TexVersion.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

TEST(TexVersion, WordBytesInFileOrder) {
    const std::uint32_t word = TexVersion('S', 'V', 303);
    EXPECT_EQ(word, 0x012F5653u);
    std::uint8_t bytes[4];
    PutTexVersion(bytes, word);
    EXPECT_EQ(bytes[0], 'S');
    EXPECT_EQ(bytes[1], 'V');
    EXPECT_EQ(bytes[2], 0x2F);
    EXPECT_EQ(bytes[3], 0x01);
}

TEST(Fraction, DecimalsBecomeReducedFractions) {
    struct Case { int limit; double value; eSign sign; int numerator, denominator; };
    const Case cases[] = {
        {10, 0.5, plus, 1, 2}, {10, 2.25, plus, 9, 4}, {10, -0.75, minus, 3, 4}, {10, 0.0, plus, 0, 1},
        {10, 3.0, plus, 3, 1}, {10, 0.375, plus, 3, 8}, {10, 0.1, plus, 1, 10}, {2, 0.126, plus, 13, 100},
    };
    for (const Case& c : cases) {
        TFraction f(c.limit);
        f.Value(c.value);
        EXPECT_EQ(f.sign, c.sign) << c.value;
        EXPECT_EQ(f.numerator, c.numerator) << c.value;
        EXPECT_EQ(f.denominator, c.denominator) << c.value;
    }
}

TEST(Transfer, OperationsApplyInCallOrder) {
    TTransfer t;
    long double x = 1, y = 1;
    t.translation(5, 0);
    t.convert(x, y);
    EXPECT_DOUBLE_EQ(double(x), 6.0);
    EXPECT_DOUBLE_EQ(double(y), 1.0);

    t.init();
    t.rotation(std::acos(-1.0L) / 2);
    long double ox, oy;
    t.convert2(1, 0, ox, oy);
    EXPECT_NEAR(double(ox), 0.0, 1e-12);
    EXPECT_NEAR(double(oy), 1.0, 1e-12);

    t.init();
    t.scaling(2, 3);
    t.translation(10, 20);
    t.convert2(1, 1, ox, oy);
    EXPECT_DOUBLE_EQ(double(ox), 12.0) << "scaled first, then moved";
    EXPECT_DOUBLE_EQ(double(oy), 23.0);
}

TEST(MaxValue, MostFrequentFirstOnTiesAndGuardedAppend) {
    TMaxValue m;
    EXPECT_EQ(m.Maximum(), 0) << "an empty table";
    m.SetSize(3);
    EXPECT_TRUE(m.Append(7, 2));
    EXPECT_TRUE(m.Append(8, 5));
    EXPECT_TRUE(m.Append(9, 5));
    EXPECT_EQ(m.Maximum(), 8);
    EXPECT_EQ(m.Used(), 0);
    EXPECT_EQ(m.Maximum(), 0);

    EXPECT_TRUE(m.Append(1, 1));
    EXPECT_TRUE(m.Append(2, 1));
    EXPECT_TRUE(m.Append(3, 1));
    EXPECT_FALSE(m.Append(4, 9)) << "a full table takes no new value";
    EXPECT_TRUE(m.Append(2, 3)) << "but still counts a known one";
    EXPECT_EQ(m.Maximum(), 2);
}

TEST(Gcd, SignsAndZeros) {
    EXPECT_EQ(gcd(-12, 18), 6);
    EXPECT_EQ(gcd(12, 0), 12);
    EXPECT_EQ(gcd(0, -7), 7);
    EXPECT_EQ(gcd(0, 0), 0);
    EXPECT_EQ(gcd(INT32_MIN, 6), 2);
}

TEST(FillRect, NormalisedExclusiveRectangle) {
    const int width = 6, height = 4;
    std::vector<std::uint8_t> bits(std::size_t(width * height), 0);
    auto row = [&](int y) { return bits.data() + y * width; };
    FillRect(row, 4, 3, 1, 1, 9);   // given right-to-left and bottom-to-top
    const std::vector<std::uint8_t> expected = {
        0, 0, 0, 0, 0, 0,
        0, 9, 9, 9, 0, 0,
        0, 9, 9, 9, 0, 0,
        0, 0, 0, 0, 0, 0};
    EXPECT_EQ(bits, expected);
    FillRect(row, 2, 2, 2, 4, 5);
    FillRect(row, 0, 1, 5, 1, 5);
    EXPECT_EQ(bits, expected) << "empty rectangles change nothing";
}
