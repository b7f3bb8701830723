#include "foundation/core/ColourChips.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// A plain top-down image that counts its row reads and writes.
class TRowImage : public IChipRowTarget {
public:
    TRowImage(int w, int h, int bits) : w_(w), h_(h), bits_(bits), pixels_(std::size_t(w * h * bits / 8), 0xEE) {}
    int Width() const override { return w_; }
    int Height() const override { return h_; }
    int BitsPerPixel() const override { return bits_; }
    bool BeginRows() override { ++begins; return true; }
    std::uint8_t* GetRow(int y) override {
        EXPECT_TRUE(y >= 0 && y < h_);
        ++reads;
        return pixels_.data() + std::size_t(y) * RowBytes();
    }
    bool SetRow(int y) override { ++writes; return true; }
    void EndRows() override { ++ends; }
    std::size_t RowBytes() const { return std::size_t(w_ * bits_ / 8); }
    const std::uint8_t* Pixel(int x, int y) const { return pixels_.data() + std::size_t(y) * RowBytes() + std::size_t(x * bits_ / 8); }
    int begins = 0, ends = 0, reads = 0, writes = 0;

private:
    int w_, h_, bits_;
    std::vector<std::uint8_t> pixels_;
};

TEST(ColourChips, FillPixels24WritesBlueGreenRed) {
    for (int count : {0, 1, 4, 5, 9}) {
        std::vector<std::uint8_t> buf(std::size_t(count * 3 + 3), 0xAA);
        FillPixels24(buf.data(), 0x112233u /* blue 11, green 22, red 33 */, count);
        for (int i = 0; i < count; ++i) {
            EXPECT_EQ(buf[std::size_t(i * 3)], 0x11) << count;
            EXPECT_EQ(buf[std::size_t(i * 3 + 1)], 0x22);
            EXPECT_EQ(buf[std::size_t(i * 3 + 2)], 0x33);
        }
        EXPECT_EQ(buf[std::size_t(count * 3)], 0xAA) << "ran past " << count;
    }
}

TEST(ColourChips, RectangleChips) {
    TRowImage img(10, 6, 24);
    ASSERT_TRUE(PrintColorChip24(img, 0x33, 0x22, 0x11, nullptr, {2, 1, 5, 3}));
    EXPECT_EQ(img.reads, 2);
    EXPECT_EQ(img.writes, 2);
    EXPECT_EQ(img.begins, 1);
    EXPECT_EQ(img.ends, 1);
    EXPECT_EQ(img.Pixel(2, 1)[0], 0x11);
    EXPECT_EQ(img.Pixel(4, 2)[2], 0x33);
    EXPECT_EQ(img.Pixel(5, 2)[0], 0xEE);
    EXPECT_EQ(img.Pixel(2, 3)[0], 0xEE);

    // An empty width paints nothing but still visits its rows.
    TRowImage empty(10, 6, 8);
    ASSERT_TRUE(PrintColorChip8(empty, 7, nullptr, {5, 0, 5, 4}));
    EXPECT_EQ(empty.writes, 4);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 10; ++x)
            EXPECT_EQ(*empty.Pixel(x, y), 0xEE);

    // Depth mismatch is refused.
    EXPECT_FALSE(PrintColorChip8(img, 1, nullptr, {0, 0, 1, 1}));
    EXPECT_FALSE(PrintColorChip24TSv(empty, 1, 2, 3, nullptr, {0, 0, 1, 1}));
}

TEST(ColourChips, ChipsAndMasksAreClippedToTheTarget) {
    TRowImage img(8, 8, 8);
    ASSERT_TRUE(PrintColorChip8(img, 9, nullptr, {-3, 6, 20, 40}));
    EXPECT_EQ(img.writes, 2);
    EXPECT_EQ(*img.Pixel(0, 6), 9);
    EXPECT_EQ(*img.Pixel(7, 7), 9);
    EXPECT_EQ(*img.Pixel(0, 5), 0xEE);

    std::vector<std::uint16_t> zeros(16, 0);
    TChipMask mask{4, 4, zeros.data()};
    TRowImage edge(8, 8, 24);
    ASSERT_TRUE(PrintColorChip24(edge, 1, 2, 3, &mask, {6, -2, 0, 0}));
    EXPECT_EQ(edge.writes, 2); // rows -2 and -1 lie outside
    EXPECT_EQ(edge.Pixel(7, 1)[2], 1);
    EXPECT_EQ(edge.Pixel(5, 1)[2], 0xEE);
}

TEST(ColourChips, MaskShapesTheChip) {
    // 3 x 2 mask with a hole in the middle of the top row.
    const std::uint16_t shape[] = {0, 5, 0, 0, 0, 0};
    TChipMask mask{3, 2, shape};
    TRowImage img(6, 4, 8);
    ASSERT_TRUE(PrintColorChip8(img, 4, &mask, {1, 1, 0, 0})); // right/bottom unused
    EXPECT_EQ(*img.Pixel(1, 1), 4);
    EXPECT_EQ(*img.Pixel(2, 1), 0xEE);
    EXPECT_EQ(*img.Pixel(3, 2), 4);
    EXPECT_EQ(*img.Pixel(4, 2), 0xEE);

    const std::uint16_t none[] = {1, 1, 1, 1, 1, 1};
    TChipMask blank{3, 2, none};
    TRowImage untouched(6, 4, 8);
    ASSERT_TRUE(PrintColorChip8(untouched, 4, &blank, {0, 0, 0, 0}));
    EXPECT_EQ(untouched.writes, 2);
    EXPECT_EQ(*untouched.Pixel(0, 0), 0xEE);
}

TEST(ColourChips, LabelText) {
    auto tables = [](TColorTableKind kind, int page, int number) {
        return QStringLiteral("T%1:%2-%3").arg(int(kind)).arg(page).arg(number);
    };
    TChipColorInfo c;
    c.red = 255;
    c.name = "Own";
    c.tag101 = "Tagged";
    c.page = 2;
    c.number = 9;
    struct Case { std::uint16_t infor; std::uint16_t page; const char* text; } cases[] = {
        {0, 0, "0-255-255"},
        {0x8000, 0, "0-255-255"}, // the protect bit does not count
        {0, 2, "T0:2-9"},
        {1, 2, "T1:2-9"},
        {2, 2, "T2:2-9"},
        {3, 2, "T3:2-9"},
        {4, 2, "T4:2-9"},
        {5, 2, "T2:2-9"},
        {6, 2, "Tagged"},
        {0x1003, 2, "Own"},
        {7, 2, "Own"},
    };
    for (const auto& k : cases) {
        c.infor = k.infor;
        c.page = k.page;
        EXPECT_EQ(GetColorChipText(c, tables), k.text) << k.infor;
    }
}

} // namespace
