// Styles on a design: the mask of a bitmap style, the pick of placed
// styles, the lines drawn into 8- and 24-bit designs, a style file read back.
#include "colour/core/Palette.h"
#include "image/SelvanBitmap.h"
#include "image/SelvanFile.h"
#include "image/UnionBitmap.h"
#include "platform/File.h"
#include "style/core/StylePlacement.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

TEST(StyleMask, PaperIndicesAreClearEveryOtherIndexIsALine) {
    const std::uint8_t rows[] = {0, 1, 2, 255, /* row 2 */ 7, 1, 1, 0};
    TStyleMask mask = MaskFromIndexedRows(rows, 4, 2, 4);
    EXPECT_EQ(mask.Bits, (std::vector<std::uint8_t>{255, 255, 0, 0, 0, 255, 255, 255}));
    mask.MirrorLeftRight();
    EXPECT_EQ(mask.Bits, (std::vector<std::uint8_t>{0, 0, 255, 255, 255, 255, 255, 0}));
}

TEST(StylePick, SmallestAreaWinsTheFirstOfEqualOnes) {
    std::vector<TStyleImageItem> items(4);
    items[0].Area = QRect(0, 0, 100, 100);
    items[1].Area = QRect(10, 10, 20, 20);
    items[2].Area = QRect(15, 15, 20, 20);
    items[3].Area = QRect(0, 0, 5, 5);  // never drawn: not pickable
    for (int i = 0; i < 3; ++i)
        items[std::size_t(i)].Placed = true;
    EXPECT_EQ(PickPlacedStyle(items, 16, 16), 1);   // overlap of two equal ones
    EXPECT_EQ(PickPlacedStyle(items, 32, 32), 2);
    EXPECT_EQ(PickPlacedStyle(items, 2, 2), 0);
    EXPECT_EQ(PickPlacedStyle(items, 100, 50), -1);  // right edge is outside
}

TEST(StyleLines, DrawnClippedIntoEitherDepth) {
    TStyleMask mask;
    mask.Width = 3;
    mask.Height = 2;
    mask.Bits = {0, 255, 0, 255, 0, 255};
    for (const int bits : {8, 24}) {
        TUnionBitmap design;
        ASSERT_TRUE(design.Create(4, 4, bits, nullptr));
        const std::uint32_t line = bits == 8 ? 9u : 0u, paper = bits == 8 ? 5u : 0xFFFFFFu;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                design.SetPixel(x, y, paper);
        bool drawn = false;
        // Half off the right edge: only what lies on the design is drawn.
        ASSERT_TRUE(DrawStyleLines(design, mask, 2, 1, 9, drawn));
        EXPECT_TRUE(drawn);
        EXPECT_EQ(design.GetPixel(2, 1) & 0xFFFFFF, line) << bits;
        EXPECT_EQ(design.GetPixel(3, 1) & 0xFFFFFF, paper) << bits;
        EXPECT_EQ(design.GetPixel(3, 2) & 0xFFFFFF, line) << bits;
        EXPECT_EQ(design.GetPixel(2, 2) & 0xFFFFFF, paper) << bits;
        EXPECT_EQ(design.GetPixel(1, 1) & 0xFFFFFF, paper) << bits;
    }
}

TEST(StyleLines, TheDesignMaskLosesTheLinesClippedAtEveryEdge) {
    TStyleMask mask;
    mask.Width = 3;
    mask.Height = 2;
    mask.Bits = {0, 255, 0, 255, 0, 255};
    // Placed at each corner so that part of the style lies off the mask.
    const struct {
        int x0, y0;
    } corners[] = {{-1, -1}, {2, -1}, {-1, 3}, {2, 3}, {1, 1}};
    // A 256-colour design's mask holds a byte a pixel, a full-colour
    // design's a bit; 10 columns put a row's bits in two bytes.
    for (const int depth : {8, 1})
        for (const auto& at : corners) {
            TUnionBitmap designMask;
            ASSERT_TRUE(designMask.Create(10, 4, depth, nullptr));
            const auto before = [depth](int x, int y) -> std::uint32_t {
                return (x + y) % 2 ? (depth == 8 ? 255u : 1u) : (depth == 8 ? 0x0Fu : 0u);
            };
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 10; ++x)
                    designMask.SetPixel(x, y, before(x, y));
            const int x0 = at.x0 == 2 ? 9 : at.x0 == 1 ? 6 : at.x0;  // across the byte edge
            ASSERT_TRUE(AndStyleMask(designMask, mask, x0, at.y0));
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 10; ++x) {
                    const int sx = x - x0, sy = y - at.y0;
                    const bool line = sx >= 0 && sy >= 0 && sx < 3 && sy < 2 && mask.IsLine(sx, sy);
                    EXPECT_EQ(designMask.GetPixel(x, y) & 0xFF, line ? 0u : before(x, y))
                        << depth << " bits, " << x0 << "," << at.y0 << " at " << x << "," << y;
                }
        }
}

namespace {
QString WriteBitmapStyle(const testsupport::TScratchDir& dir, int width, int height,
                         const TStyleVectors* vectors = nullptr) {
    TUnionBitmap image;
    EXPECT_TRUE(image.Create(width, height, 8, nullptr));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.SetPixel(x, y, y == height / 2 ? 2 : 1);
    const QString path = dir.file("line.tex");
    platform::TFile out(path, platform::TFileMode::CreateAlways);
    SelvanFileHeader h;
    h.Number = SELVAN_CURRENT_VERSION;
    h.Width = width;
    h.Height = height;
    h.BitsPerPixel = 8;
    h.Mode = 2;
    TSelvanBitmap tag;
    EXPECT_TRUE(tag.Create(TAG_WIDTH, TAG_HEIGHT, 8, nullptr));
    TPalette palette;
    EXPECT_TRUE(SaveToSelvanFile(out, palette, h, tag, &image));
    EXPECT_TRUE(WriteBitmapStyleTail(out, h.Number, vectors));
    return path;
}

std::unique_ptr<TVecData> StraightPath(std::int32_t window, std::vector<tagDPOINT> points) {
    auto o = std::make_unique<TVecData>(window);
    o->Kind = 1;
    o->Count = std::int32_t(points.size() - 1) / 3;
    o->Points = std::move(points);
    o->PenWidth = 2;
    o->PenColor = 0x3366CC;
    o->CalcBoundRect();
    return o;
}
} // namespace

// A style of the vector library carries the window's objects lying wholly in
// its rectangle, relative to its corner, without their colours; the byte
// before the block stays 0 as older readers skip it.
TEST(StyleFileLoad, ABitmapStyleCarriesTheObjectsInItsRectangle) {
    testsupport::TScratchDir dir;
    TVecDataList objects;
    objects.push_back(StraightPath(3, {{12, 22}, {12, 22}, {30, 40}, {30, 40}}));  // inside
    objects.push_back(StraightPath(3, {{12, 22}, {12, 22}, {90, 40}, {90, 40}}));  // past the right edge
    objects.push_back(StraightPath(7, {{14, 24}, {14, 24}, {20, 30}, {20, 30}}));  // another window's
    const TStyleVectors vectors{&objects, 3, TVecRect{10, 20, 50, 60}};
    const QString path = WriteBitmapStyle(dir, 40, 40, &vectors);
    TLoadedStyle style;
    ASSERT_EQ(LoadStyleFile(path, 100, 100, style), 0u);
    ASSERT_EQ(style.Objects.size(), 1u);
    const TVecData& read = *style.Objects[0];
    EXPECT_EQ(read.Kind, 1);
    EXPECT_EQ(read.Count, 1);
    EXPECT_EQ(read.PenWidth, 2.0);
    ASSERT_EQ(read.Points.size(), 4u);
    EXPECT_EQ(read.Points[0].x, 2.0);
    EXPECT_EQ(read.Points[0].y, 2.0);
    EXPECT_EQ(read.Points[3].x, 20.0);
    EXPECT_EQ(read.Points[3].y, 20.0);
    EXPECT_EQ(read.PenColor, 0u) << "a style is stored without colours";
    EXPECT_FALSE(style.VectorOnly) << "the lines stay in the pixels too";

    // The bitmap library's style ends at the byte 0: no objects.
    const QString plain = WriteBitmapStyle(dir, 40, 40);
    ASSERT_EQ(LoadStyleFile(plain, 100, 100, style), 0u);
    EXPECT_TRUE(style.Objects.empty());
}

TEST(StyleFileLoad, ABitmapStyleMustFitTheDesign) {
    testsupport::TScratchDir dir;
    const QString path = WriteBitmapStyle(dir, 6, 5);
    TLoadedStyle style;
    ASSERT_EQ(LoadStyleFile(path, 10, 10, style), 0u);
    ASSERT_EQ(style.Mask.Width, 6);
    ASSERT_EQ(style.Mask.Height, 5);
    for (int x = 0; x < 6; ++x) {
        EXPECT_TRUE(style.Mask.IsLine(x, 2));
        EXPECT_FALSE(style.Mask.IsLine(x, 1));
    }
    EXPECT_TRUE(style.Objects.empty());
    TLoadedStyle kept = std::move(style);
    EXPECT_EQ(LoadStyleFile(path, 5, 10, style), stylecodes::kLargerThanDesign);
    EXPECT_EQ(LoadStyleFile(dir.file("none.tex"), 10, 10, style), stylecodes::kCannotOpen);
}
