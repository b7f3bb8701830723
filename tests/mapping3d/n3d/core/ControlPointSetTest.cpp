// Control-point sets: blending, rendering of grids through the colour map
// and mask, pattern groups and their renumbering, the set block.
#include "N3DFixtures.h"

#include "colour/core/Palette.h"
#include "mapping3d/n3d/core/3CP.h"
#include "mapping3d/n3d/core/N3DImages.h"
#include "SetRendering.h"

#include <gtest/gtest.h>

#include <limits>

using n3dtest::TScratch;

namespace {

std::unique_ptr<TUnionBitmap> Filled(int w, int h, int bits, COLORREF color) {
    auto b = std::make_unique<TUnionBitmap>();
    b->Create(w, h, bits, nullptr);
    b->FillRect(color, 0, 0, w, h);
    return b;
}

// Clears the mask of a set over its whole size: nothing protected.
void FreeAll(T3CP& set) { set.MaskImage.FillRect(0, 0, 0, set.Width, set.Height); }

TEST(N3DSet, MergeBlendsUnprotectedPixelsByTheClampedDensity) {
    struct Case {
        int density;
        int expected;
    };
    // Target 200, source 100: (200 x (100 - d) + 100 x d) / 100.
    const Case cases[] = {{30, 170}, {100, 100}, {150, 100}, {0, 200}, {-5, 200}, {33, 167}};
    // Mask bytes wholly free, wholly protected and mixed, and a part byte at the end.
    constexpr int kWidth = 27;
    auto isProtected = [](int x, int y) { return (x >= 8 && x < 16) || x == 16 || x == 18 || x == 25 || (x == 8 && y == 1); };
    for (const Case& c : cases) {
        auto targetPtr = Filled(kWidth, 2, 24, RGB(200, 200, 200));
        TUnionBitmap& target = *targetPtr;
        auto sourcePtr = Filled(kWidth, 2, 24, RGB(100, 100, 100));
        TUnionBitmap& source = *sourcePtr;
        auto maskPtr = Filled(kWidth, 2, 1, 0);
        TUnionBitmap& mask = *maskPtr;
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (isProtected(x, y)) mask.SetPixel(x, y, 0xFFFFFF);
        TSelvanBitmap plainTarget, plainSource, plainMask;
        ASSERT_TRUE(plainTarget.Create(kWidth, 2, 24, nullptr) && n3dimages::Copy(plainTarget, target));
        ASSERT_TRUE(plainSource.Create(kWidth, 2, 24, nullptr) && n3dimages::Copy(plainSource, source));
        ASSERT_TRUE(plainMask.Create(kWidth, 2, 1, nullptr) && n3dimages::Copy(plainMask, mask));
        T3CP::MergePlain(plainTarget, plainSource, plainMask, c.density);
        ASSERT_TRUE(n3dimages::Copy(target, plainTarget));
        // The blend over a tiled target gives the same.
        auto directPtr = Filled(kWidth, 2, 24, RGB(200, 200, 200));
        T3CP::Merge(*directPtr, source, mask, c.density);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < kWidth; ++x) {
                ASSERT_EQ(GetRValue(target.GetPixel(x, y)), isProtected(x, y) ? 200 : c.expected)
                    << c.density << " at " << x << "," << y;
                ASSERT_EQ(directPtr->GetPixel(x, y), target.GetPixel(x, y)) << c.density << " at " << x << "," << y;
            }
    }
}

TEST(N3DSet, NewSetProtectsTheWholePictureAndCreateWithTheSameSizeKeepsTheMask) {
    T3CP set;
    set.Create(6, 4);
    auto targetPtr = Filled(6, 4, 24, RGB(10, 20, 30));
    TUnionBitmap& target = *targetPtr;
    RenderSet(set, target);
    EXPECT_EQ(target.GetPixel(2, 2), RGB(10, 20, 30));
    FreeAll(set);
    set.Create(6, 4);
    EXPECT_EQ(set.MaskImage.GetPixel(1, 1) & 0xFFFFFF, 0u);
}

// What a rendering was drawn from includes the set's size: one drawn at
// another size is never taken as the set's, whatever its stamps say.
TEST(N3DSet, ARenderingRecordedAtOneSizeDoesNotMatchTheSetAtAnother) {
    T3CP set;
    set.Create(6, 4);
    T3CPDrawn drawn;
    drawn.Take(set);
    EXPECT_TRUE(drawn.Matches(set));
    for (const QSize size : {QSize(7, 4), QSize(6, 3)}) {
        set.Width = size.width();
        set.Height = size.height();
        EXPECT_FALSE(drawn.Matches(set)) << size.width() << " x " << size.height();
    }
}

// A set of w x h whose colour map marks the whole picture in `region`,
// nothing protected, one grid over the whole picture.
void MakeCoveredSet(T3CP& set, int w, int h, COLORREF region) {
    set.Create(w, h);
    set.ColorImage.FillColor(region, 0, 0, w, h);
    FreeAll(set);
    TData3D2& grid = *set.Grids.front();
    grid = n3dtest::SpreadGrid(3, 3, w - 1, h - 1);
    grid.MappingColor = region;
}

TEST(N3DSet, AGridWithoutPatternPaintsItsRegionShadedByHeight) {
    T3CP set;
    MakeCoveredSet(set, 12, 12, RGB(255, 100, 0));
    auto targetPtr = Filled(12, 12, 24, 0);
    TUnionBitmap& target = *targetPtr;
    RenderSet(set, target);
    // Height 0 is brightness 256: 255 stays 255, 100 stays 100.
    EXPECT_EQ(target.GetPixel(5, 5), RGB(255, 100, 0));
    // Height -32 everywhere is black; a pixel outside the region keeps the colour map's.
    for (TSurfacePoint& p : set.Grids.front()->Points) p.Z = -40;
    set.ColorImage.SetPixel(2, 2, RGB(1, 2, 3));
    RenderSet(set, target);
    EXPECT_EQ(target.GetPixel(5, 5), RGB(0, 0, 0));
    EXPECT_EQ(target.GetPixel(2, 2), RGB(1, 2, 3));
}

// Merge only blends the last rendering again: a colour map changed since
// does not show until the set is rendered anew.
TEST(N3DSet, MergeOnlyBlendsTheLastRenderingAgain) {
    T3CP set;
    MakeCoveredSet(set, 12, 12, RGB(255, 100, 0));
    auto targetPtr = Filled(12, 12, 24, 0);
    set.Rendering(*targetPtr, false, nullptr);
    EXPECT_EQ(targetPtr->GetPixel(2, 2), RGB(255, 100, 0));
    set.ColorImage.SetPixel(2, 2, RGB(1, 2, 3));
    targetPtr->FillRect(0, 0, 0, 12, 12);
    set.Density = 50;
    set.Rendering(*targetPtr, true, nullptr);
    EXPECT_EQ(targetPtr->GetPixel(2, 2), RGB(127, 50, 0));
    set.Rendering(*targetPtr, false, nullptr);
    EXPECT_EQ(targetPtr->GetPixel(2, 2), RGB(64, 26, 1));
}

// Corners of four heights: each pixel's brightness weighs every corner by
// its distance to the opposite one (worked by hand from the square roots).
TEST(N3DSet, ACellsShadeWeighsItsCornersByTheDistanceToTheOppositeCorner) {
    T3CP set;
    MakeCoveredSet(set, 12, 12, RGB(200, 0, 0));
    TData3D2& grid = *set.Grids.front();
    grid = n3dtest::SpreadGrid(2, 2, 10, 10);
    grid.MappingColor = RGB(200, 0, 0);
    // Brightness 0, 256, 504 and 128 at (0, 0), (10, 0), (10, 10) and (0, 10).
    grid.GetPoint(0, 0)->Z = -32;
    grid.GetPoint(1, 0)->Z = 0;
    grid.GetPoint(1, 1)->Z = 31;
    grid.GetPoint(0, 1)->Z = -16;
    auto targetPtr = Filled(12, 12, 24, 0);
    RenderSet(set, *targetPtr);
    struct TShadeCase {
        int x, y, red;  // 200 x brightness / 255
    };
    const TShadeCase cases[] = {{0, 0, 87}, {5, 5, 173}, {3, 7, 164}, {9, 1, 194}, {2, 9, 167}};
    for (const TShadeCase& c : cases) EXPECT_EQ(GetRValue(targetPtr->GetPixel(c.x, c.y)), c.red) << c.x << "," << c.y;
}

TEST(N3DSet, PatternCellsSpanRatioPixelsAndKeyColourNeedsAPalette) {
    T3CP set;
    MakeCoveredSet(set, 30, 3, RGB(9, 9, 9));
    TData3D2& grid = *set.Grids.front();
    // 11 x 2 points 3 pixels apart across: one cell per 3 pixels.
    grid = n3dtest::SpreadGrid(11, 2, 30, 3);
    grid.MappingColor = RGB(9, 9, 9);
    grid.PatternIndex = 0;
    auto group = std::make_unique<PatternGroup>();
    group->Pattern = std::make_unique<TSelvanBitmap>();
    RGBQUAD colors[256] = {};
    for (int k = 0; k < 256; ++k) colors[k] = RGBQUAD{std::uint8_t(k), std::uint8_t(k), std::uint8_t(k), 0};
    ASSERT_TRUE(group->Pattern->Create(6, 1, 8, colors));
    for (int x = 0; x < 6; ++x) group->Pattern->SetPixel(x, 0, std::uint32_t(x * 40 + 1));
    group->Pattern->SetPixel(0, 0, 1);
    set.Groups.push_back(std::move(group));
    auto targetPtr = Filled(30, 3, 24, RGB(7, 7, 7));
    TUnionBitmap& target = *targetPtr;
    RenderSet(set, target);
    // Pixel x of cell i lies u = x - 3i across it: pattern column (3i + u) mod 6 = x mod 6.
    EXPECT_EQ(GetRValue(target.GetPixel(2, 1)), 81);
    EXPECT_EQ(GetRValue(target.GetPixel(8, 1)), 81);
    EXPECT_EQ(GetRValue(target.GetPixel(6, 1)), 1);  // index 1 drawn: no palette, no key colour
    set.Groups[0]->UseKeyColor = 1;
    set.Groups[0]->Palette = std::make_unique<TPalette>();
    set.Groups[0]->HasPalette = 1;
    RenderSet(set, target);
    EXPECT_EQ(GetRValue(target.GetPixel(6, 1)), 9);  // left as the colour map had it
    // A ratio of 400 makes a cell span no pattern pixel: one column everywhere.
    grid.XRatio = 400;
    set.Groups[0]->UseKeyColor = 0;
    RenderSet(set, target);
    EXPECT_EQ(target.GetPixel(2, 1), target.GetPixel(25, 1));
    // Pattern pixels are shaded by the height as the plain region is: height -16 is
    // brightness 128, so pattern value 81 becomes 81 x 128 / 255.
    grid.XRatio = 100;
    for (TSurfacePoint& p : grid.Points) p.Z = -16;
    RenderSet(set, target);
    EXPECT_EQ(GetRValue(target.GetPixel(2, 1)), 81 * 128 / 255);
    EXPECT_EQ(GetRValue(target.GetPixel(8, 1)), 81 * 128 / 255);
    // A full-colour pattern the same way, each channel.
    auto full = std::make_unique<TSelvanBitmap>();
    ASSERT_TRUE(full->Create(6, 1, 24, nullptr));
    for (int x = 0; x < 6; ++x) full->SetPixel(x, 0, RGB(200, 100, 50));
    set.Groups[0]->Pattern = std::move(full);
    RenderSet(set, target);
    EXPECT_EQ(target.GetPixel(2, 1), RGB(200 * 128 / 255, 100 * 128 / 255, 50 * 128 / 255));
}

// A folded cell whose side edges cross at a pixel: there the distances give
// no place across, and the pixel takes the cell's first pattern pixel.
TEST(N3DSet, APixelOnBothSideEdgesOfAFoldedCellTakesTheCellsFirstPatternPixel) {
    T3CP set;
    MakeCoveredSet(set, 11, 11, RGB(9, 9, 9));
    TData3D2& grid = *set.Grids.front();
    grid = n3dtest::SpreadGrid(2, 2, 10, 10);
    grid.MappingColor = RGB(9, 9, 9);
    grid.PatternIndex = 0;
    // Corners 0 (0, 0), 1 (10, 0), 2 (0, 10), 3 (10, 10): the left edge y = x
    // and the right edge x + y = 10 cross at (5, 5).
    grid.GetPoint(1, 1)->X = 0;
    grid.GetPoint(0, 1)->X = 10;
    auto group = std::make_unique<PatternGroup>();
    group->Pattern = std::make_unique<TSelvanBitmap>();
    ASSERT_TRUE(group->Pattern->Create(4, 4, 24, nullptr));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) group->Pattern->SetPixel(x, y, x || y ? RGB(200, 200, 200) : RGB(100, 50, 20));
    set.Groups.push_back(std::move(group));
    auto targetPtr = Filled(11, 11, 24, RGB(7, 7, 7));
    RenderSet(set, *targetPtr);
    EXPECT_EQ(targetPtr->GetPixel(5, 5), RGB(100, 50, 20));
}

TEST(N3DSet, DeletingAGroupRenumbersTheGridsThatPointPastIt) {
    T3CP set;
    for (int k = 0; k < 3; ++k) set.Groups.push_back(std::make_unique<PatternGroup>());
    for (int k = 0; k < 4; ++k) set.Grids.push_back(std::make_unique<TData3D2>());
    const int before[] = {-1, 0, 1, 2, 1};
    const int after[] = {-1, 0, -1, 1, -1};
    for (int k = 0; k < 5; ++k) set.Grids[std::size_t(k)]->PatternIndex = before[k];
    PatternGroup* last = set.Groups[2].get();
    set.DeleteGroup(1);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(set.Grids[std::size_t(k)]->PatternIndex, after[k]) << k;
    EXPECT_EQ(set.GroupOf(*set.Grids[3]), last);
    EXPECT_EQ(set.GroupOf(*set.Grids[0]), nullptr);
}

TEST(N3DSet, SetBlockRoundTripKeepsImagesGridsAndGroups) {
    T3CP set;
    MakeCoveredSet(set, 20, 10, RGB(0, 0, 255));
    set.Name = QString::fromUtf8("Ärmel");
    set.Density = 70;
    set.Excluded = 1;
    set.MaskImage.FillRect(0xFFFFFF, 0, 0, 5, 10);
    set.WorkImage.FillRect(RGB(3, 4, 5), 0, 0, 20, 10);
    set.Grids.push_back(std::make_unique<TData3D2>(n3dtest::SpreadGrid(4, 2, 19, 9)));
    auto group = std::make_unique<PatternGroup>();
    group->XRatio = 140;
    group->BackColor = 0x123456;
    group->HasPalette = 1;
    group->Palette = std::make_unique<TPalette>();
    group->Palette->SetNormal(1, 10, 20, 30);
    group->UseKeyColor = 1;
    group->Pattern = std::make_unique<TSelvanBitmap>();
    ASSERT_TRUE(group->Pattern->Create(3, 2, 24, nullptr));
    group->Pattern->SetPixel(2, 1, RGB(50, 60, 70));
    set.Groups.push_back(std::move(group));
    set.Groups.push_back(std::make_unique<PatternGroup>());

    SelvanFileHeader header;
    header.Number = 303;
    header.Width = 20;
    header.Height = 10;
    header.BitsPerPixel = 24;
    header.Mode = 2;
    TScratch s;
    ASSERT_TRUE(set.SaveToFile(s.file, header));
    s.file.Seek(0);
    T3CP read;
    ASSERT_TRUE(read.ReadFromFile(s.file, header));
    EXPECT_EQ(read.Name, set.Name);
    EXPECT_EQ(read.Density, 70);
    EXPECT_EQ(read.Excluded, 1);
    EXPECT_EQ(read.ColorImage.GetPixel(7, 7), RGB(0, 0, 255));
    EXPECT_NE(read.MaskImage.GetPixel(2, 2) & 0xFFFFFF, 0u);
    EXPECT_EQ(read.MaskImage.GetPixel(12, 2) & 0xFFFFFF, 0u);
    EXPECT_EQ(read.WorkImage.GetPixel(19, 9), RGB(3, 4, 5));
    ASSERT_EQ(read.Grids.size(), 2u);
    EXPECT_EQ(read.Grids[1]->XUnitCount, 4);
    ASSERT_EQ(read.Groups.size(), 2u);
    EXPECT_EQ(read.Groups[0]->XRatio, 140);
    EXPECT_EQ(read.Groups[0]->BackColor, 0x123456u);
    EXPECT_EQ(read.Groups[0]->UseKeyColor, 1);
    ASSERT_TRUE(read.Groups[0]->Palette);
    EXPECT_EQ(read.Groups[0]->Palette->GetColor(1), RGB(10, 20, 30));
    ASSERT_TRUE(read.Groups[0]->Pattern);
    EXPECT_EQ(read.Groups[0]->Pattern->GetPixel(2, 1), RGB(50, 60, 70));
    EXPECT_FALSE(read.Groups[1]->Pattern);

    // Every cut of the block is refused, never half appended as whole.
    const auto bytes = s.Bytes();
    for (std::size_t cut : {std::size_t(3), std::size_t(20), bytes.size() / 2, bytes.size() - 1}) {
        auto part = bytes;
        part.resize(cut);
        s.Rewrite(part);
        T3CP partial;
        EXPECT_FALSE(partial.ReadFromFile(s.file, header)) << cut;
    }
}

} // namespace

namespace {

TEST(N3DSet, GridsFromDamagedFilesRenderNothingOutsideThePicture) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        double x, z;
    };
    const Case cases[] = {{"not a number", nan, nan}, {"far beyond", 1e300, 0}, {"far before", -1e300, 1e300}};
    for (const Case& c : cases) {
        T3CP set;
        MakeCoveredSet(set, 8, 8, RGB(1, 2, 3));
        TData3D2& grid = *set.Grids.front();
        grid.GetPoint(2, 2)->X = c.x;
        grid.GetPoint(2, 2)->Z = c.z;
        auto targetPtr = Filled(8, 8, 24, RGB(50, 50, 50));
        RenderSet(set, *targetPtr);
        // The cells not touching the damaged point still draw.
        EXPECT_EQ(targetPtr->GetPixel(1, 1), RGB(1, 2, 3)) << c.what;
    }
}

} // namespace
