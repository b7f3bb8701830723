// The after-processing engines: the grey ramp's order and pixel map, the
// .apt table written byte by byte and read back, its repeated thumbnail,
// typed table names, and the lightness rule of a texture run.
#include "tools/afterprocess/core/AptTable.h"
#include "tools/afterprocess/core/GreyRamp.h"
#include "tools/afterprocess/core/LightnessTexture.h"

#include "colour/core/ColorConvert.h"
#include "colour/core/Palette.h"
#include "foundation/core/CanvasInfor.h"
#include "image/SelvanBitmap.h"
#include "image/UnionBitmap.h"
#include "platform/File.h"
#include "support/AllocationCap.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace after_process_test {

TEST(GreyRamp, ValuesFollowTheLightnessOfTheirColours) {
    // Entry k + 2 has lightness falling with k for the first 20, then rising; two equal colours.
    std::array<platform::RGBQUAD, kGreyRampColours> colours{};
    for (int k = 0; k < kGreyRampColours; ++k) {
        const std::uint8_t v = std::uint8_t(k < 20 ? 200 - 5 * k : 4 * k);
        colours[std::size_t(k)] = {v, std::uint8_t(v / 2), v, 0};
    }
    colours[30] = colours[31];
    const TGreyRamp ramp = MakeGreyRamp(colours);
    // The darkest colour's value is 2, the lightest's 51; lighter colours never get smaller values.
    std::array<int, kGreyRampColours> order{};
    for (int k = 0; k < kGreyRampColours; ++k) order[std::size_t(k)] = k;
    auto light = [&](int k) {
        double h, l, s;
        RGBToHLS(colours[std::size_t(k)].rgbRed, colours[std::size_t(k)].rgbGreen, colours[std::size_t(k)].rgbBlue, h, l, s);
        return l;
    };
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return light(a) < light(b); });
    EXPECT_EQ(ramp.map[std::size_t(order.front() + 2)], 2);
    EXPECT_EQ(ramp.map[std::size_t(order.back() + 2)], 51);
    for (int i = 1; i < kGreyRampColours; ++i)
        EXPECT_LE(ramp.map[std::size_t(order[std::size_t(i - 1)] + 2)], ramp.map[std::size_t(order[std::size_t(i)] + 2)]);
    EXPECT_EQ(ramp.map[32], ramp.map[33]);  // equal colours, one value
    EXPECT_EQ(ramp.map[1], 52);             // the background
    EXPECT_EQ(ramp.map[0], 0);              // no rank: kept
    EXPECT_EQ(ramp.map[200], 200);
    // The palette: greys 0, 4, 9 ... 245 on 2 to 52, black background.
    TPalette palette;
    ApplyGreyRampPalette(palette, ramp);
    EXPECT_EQ(palette.GetColor(1) & 0xFFFFFF, 0u);
    EXPECT_EQ(palette.GetColor(3) & 0xFF, 4u);
    EXPECT_EQ(palette.GetColor(52) & 0xFF, 245u);
    EXPECT_EQ(palette.GetUseColor(), 52);
}

TEST(GreyRamp, PixelsOutsideTheSelectionBoundsBecomeTheBackground) {
    TUnionBitmap image;
    ASSERT_TRUE(image.Create(6, 3, 8, nullptr));
    std::vector<std::uint8_t> rows(18, 1);
    rows[7] = 2;
    ASSERT_TRUE(image.WriteRowSegment(rows.data(), 6, {0, 0, 6, 3}));
    TGreyRamp ramp;
    for (int v = 0; v < 256; ++v) ramp.map[std::size_t(v)] = std::uint8_t(v + 1);
    const TRampBounds bounds{1, 1, 3, 2};
    ASSERT_TRUE(ApplyGreyRampPixels(image, ramp, &bounds));
    std::vector<std::uint8_t> out(18);
    ASSERT_TRUE(image.ReadRowSegment(out.data(), 6, {0, 0, 6, 3}));
    EXPECT_EQ(out, (std::vector<std::uint8_t>{1, 1, 1, 1, 1, 1, 1, 3, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
}

// An 8-bit design of w x h whose pixel is (x + 3y) mod 50 + 2.
void Ramp(TUnionBitmap& image, int w, int h) {
    platform::RGBQUAD table[256];
    for (int i = 0; i < 256; ++i) table[i] = {std::uint8_t(i), std::uint8_t(i), std::uint8_t(i), 0};
    ASSERT_TRUE(image.Create(w, h, 8, table));
    std::vector<std::uint8_t> rows(std::size_t(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) rows[std::size_t(y * w + x)] = std::uint8_t((x + 3 * y) % 50 + 2);
    ASSERT_TRUE(image.WriteRowSegment(rows.data(), w, {0, 0, w, h}));
}

TEST(AptTable, ThumbnailRepeatsTheRectangle) {
    struct Case {
        int w, h;
        int tileW, tileH;  // the whole tiles
        int partial;       // size of the partial tile along the repeated side, 0 none
        bool across;
    } cases[] = {
        {40, 100, 40, 100, 0, true},   // two tiles side by side
        {30, 100, 30, 100, 20, true},  // two tiles and 2/3 of a third: 20 columns showing 20 source columns
        {100, 100, 80, 80, 20, false}, // one tile above a partial one 20 rows high
    };
    for (const Case& c : cases) {
        TUnionBitmap image;
        Ramp(image, c.w, c.h);
        TSelvanBitmap tag;
        ASSERT_EQ(MakeAptThumbnail(image, {0, 0, c.w, c.h}, tag), 0u);
        ASSERT_EQ(tag.Width, 80);
        ASSERT_EQ(tag.Height, 100);
        auto at = [&](int x, int y) { return int(tag.PixelRow(y)[x]); };
        auto source = [&](int x, int y) { return (x + 3 * y) % 50 + 2; };
        if (c.across) {
            // Tile 1 repeats tile 0; the partial tile shows the rectangle's left part.
            EXPECT_EQ(at(c.tileW, 10), at(0, 10)) << c.w;
            EXPECT_EQ(at(c.tileW + 7, 50), source(7, 50)) << c.w;
            if (c.partial) {
                EXPECT_EQ(at(2 * c.tileW + 5, 10), source(5, 10));
            }
        } else {
            EXPECT_EQ(at(79, 79), source(98, 98));  // 80 x 80 from 100 x 100
            EXPECT_EQ(at(10, 80), source(12, 0));   // the partial tile restarts at the top
            EXPECT_EQ(at(10, 99), source(12, 23));  // 25 source rows stretched onto the last 20
        }
    }
}

TEST(AptTable, WrittenByteByByteAndReadBack) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ramp.apt"));
    TUnionBitmap image;
    Ramp(image, 30, 20);
    TPalette palette;
    palette.SetUseColor(52);
    TCanvasInfor canvas;
    canvas.Orientation = 1;
    canvas.DPI = 150;
    const TSelvanRect rect{4, 2, 14, 9};
    ASSERT_EQ(WriteAptTable(path, image, palette, canvas, &rect), 0u);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray b = f.readAll();
    const auto u8 = [&](int o) { return std::uint8_t(b[o]); };
    const auto u16 = [&](int o) { return u8(o) | (u8(o + 1) << 8); };
    const auto i32 = [&](int o) { return std::int32_t(u16(o) | (u16(o + 2) << 16)); };
    EXPECT_EQ(b.left(2), QByteArray("SV"));
    EXPECT_EQ(u16(2), 303);
    EXPECT_EQ(u8(4), 5);
    EXPECT_EQ(u8(5), 1);
    EXPECT_EQ(u16(6), 150);
    EXPECT_EQ(i32(8), 10);
    EXPECT_EQ(i32(12), 7);
    EXPECT_EQ(u16(16), 8);
    EXPECT_EQ(u8(18), 2);
    for (int o = 19; o < 32; ++o) EXPECT_EQ(u8(o), 0) << o;
    EXPECT_EQ(u16(32), 52);
    EXPECT_EQ(i32(34), 112);  // the palette block in its newer layout
    // Read back: the rectangle's pixels.
    platform::TFile file;
    ASSERT_TRUE(file.Open(path, platform::TFileMode::Read));
    TPalette readPalette;
    SelvanFileHeader header;
    TUnionBitmap read;
    ASSERT_EQ(LoadFromSelvanFile(file, readPalette, header, nullptr, true, kAptFileKind, &read), 0u);
    ASSERT_EQ(read.Width, 10);
    ASSERT_EQ(read.Height, 7);
    std::vector<std::uint8_t> pixels(70);
    ASSERT_TRUE(read.ReadRowSegment(pixels.data(), 10, {0, 0, 10, 7}));
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 10; ++x) EXPECT_EQ(pixels[std::size_t(y * 10 + x)], ((x + 4) + 3 * (y + 2)) % 50 + 2);
}

TEST(AptTable, TypedNamesAreFileNamesOnly) {
    EXPECT_EQ(AptFileName(QStringLiteral("stone")), QStringLiteral("stone.apt"));
    EXPECT_EQ(AptFileName(QStringLiteral("X.APT")), QStringLiteral("X.APT.apt"));
    EXPECT_EQ(AptFileName(QStringLiteral("a.apt")), QStringLiteral("a.apt"));
    EXPECT_TRUE(AptFileName(QString()).isEmpty());
    EXPECT_TRUE(AptFileName(QStringLiteral("../etc/x")).isEmpty());
    EXPECT_TRUE(AptFileName(QStringLiteral("a\\b")).isEmpty());
}

TEST(LightnessTexture, NeutralTexelsKeepTheLightnessAndOthersMoveItClamped) {
    const std::uint8_t grey[3] = {128, 128, 128};
    std::uint8_t out[3];
    double h, l0, s, l;
    ColorRefToHLS(MakeColorRef(128, 128, 128), h, l0, s);
    ShiftLightness(grey, out, kTableNeutral, kTableNeutral, 0.01);
    EXPECT_EQ((std::array<int, 3>{out[0], out[1], out[2]}), (std::array<int, 3>{128, 128, 128}));
    ShiftLightness(grey, out, 52, kTableNeutral, 0.01);  // + 0.26
    ColorRefToHLS(MakeColorRef(out[2], out[1], out[0]), h, l, s);
    EXPECT_NEAR(l, l0 + 0.26, 0.01);
    ShiftLightness(grey, out, 255, kTableNeutral, 0.02);  // far beyond 1: white
    EXPECT_EQ(out[0], 255);
    ShiftLightness(grey, out, 0, kPictureNeutral, 0.02);  // far below 0: black
    EXPECT_EQ(out[0], 0);
}

// A 2 x 1 table {1, 2} made into textures: scaled by nearest pixel, a side of
// 0 keeping the stored size, and made only as far as the run reads, which
// tiles it from the rectangle's corner and so never reaches past its sides.
TEST(LightnessTexture, ScaledByNearestPixelAndMadeOnlyAsFarAsTheRunReads) {
    TUnionBitmap table;
    ASSERT_TRUE(table.Create(2, 1, 8, nullptr));
    table.SetPixel(0, 0, 1);
    table.SetPixel(1, 0, 2);
    struct TCase {
        double scale;
        TTextureUse use;
        std::int32_t width, height;
        std::vector<std::uint8_t> greys;
    };
    const TCase cases[] = {
        {3.0, {10, 10}, 6, 3, {1, 1, 1, 2, 2, 2, 1, 1, 1, 2, 2, 2, 1, 1, 1, 2, 2, 2}},
        {3.0, {4, 2}, 4, 2, {1, 1, 1, 2, 1, 1, 1, 2}},  // the design is smaller than the texture
        {1.0, {1, 5}, 1, 1, {1}},
        {0.0, {9, 9}, 2, 1, {1, 2}},  // a side of 0: the stored size
        {0.4, {9, 9}, 2, 1, {1, 2}},  // 0.8 x 0.4 comes to 0
    };
    for (const TCase& c : cases) {
        TGreyTexture t;
        ASSERT_TRUE(TableTexture(table, c.scale, c.use, t)) << c.scale;
        EXPECT_EQ(t.width, c.width) << c.scale;
        EXPECT_EQ(t.height, c.height) << c.scale;
        EXPECT_EQ(t.greys, c.greys) << c.scale;
    }
    // A full-colour picture: the mean of its bytes.
    TUnionBitmap picture;
    ASSERT_TRUE(picture.Create(3, 1, 24, nullptr));
    picture.SetPixel(1, 0, 0x0A141E);
    TGreyTexture t;
    ASSERT_TRUE(PictureTexture(picture, nullptr, 2.0, {3, 1}, t));
    EXPECT_EQ(t.greys, (std::vector<std::uint8_t>{255, 255, 20}));  // blank is white
}

// A table of 60,000 x 60,000 blank tiles is a few kilobytes on disk; its
// texture over a small design, at the scalings the window offers, takes no
// more than the design's rectangle (it once asked 3.6 GB, and 1.36 GB more
// at 300 %).
TEST(LightnessTexture, AHugeBlankTableOverASmallDesignCostsTheDesignsSize) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("huge.apt"));
    {
        TUnionBitmap huge;
        ASSERT_TRUE(huge.Create(60000, 60000, 8, nullptr));
        TPalette palette;
        TCanvasInfor canvas;
        canvas.DPI = 150;
        ASSERT_EQ(WriteAptTable(path, huge, palette, canvas, nullptr), 0u);
    }
    ASSERT_LT(QFileInfo(path).size(), 1 << 20);
    testsupport::TAllocationCap cap(std::size_t(64) << 20);
    platform::TFile file;
    ASSERT_TRUE(file.Open(path, platform::TFileMode::Read));
    TPalette palette;
    SelvanFileHeader header;
    TUnionBitmap table;
    ASSERT_EQ(LoadFromSelvanFile(file, palette, header, nullptr, true, kAptFileKind, &table), 0u);
    for (const double scale : {1.0, 3.0, 0.01}) {
        TGreyTexture t;
        ASSERT_TRUE(TableTexture(table, scale, {640, 480}, t)) << scale;
        EXPECT_EQ(t.width, scale < 1 ? 600 : 640);  // 1 % of 60,000 repeats every 600 pixels
        EXPECT_EQ(t.height, 480);
    }
    EXPECT_EQ(cap.Refused(), 0);
    EXPECT_LT(cap.Largest(), std::size_t(16) << 20);
}

} // namespace after_process_test
