// The floating image's preview, its placing (plain and mixed at the overlap
// level) and the colour mixer.
#include "image/layers/core/MergeEngine.h"

#include "colour/core/Palette.h"
#include "image/UnionBitmap.h"
#include "image/layers/core/ClipboardReaders.h"

#include "Bitmaps.h"

#include <gtest/gtest.h>

namespace {

std::unique_ptr<TUnionBitmap> Design8(int w, int h, std::uint8_t value) { return FilledBitmap8(w, h, value); }

// colorref has red in its low byte and blue in bits 16 to 23, while a row stores blue first;
// 0x102030 becomes the bytes 0x10, 0x20, 0x30.
std::unique_ptr<TUnionBitmap> Design24(int w, int h, std::uint32_t colorref) {
    auto b = std::make_unique<TUnionBitmap>();
    b->Create(w, h, 24, nullptr);
    b->BeginScanLine();
    for (int y = 0; y < h; ++y) {
        std::uint8_t* row = b->GetScanLine(y);
        for (int x = 0; x < w; ++x) {
            row[3 * x] = std::uint8_t(colorref >> 16);
            row[3 * x + 1] = std::uint8_t(colorref >> 8);
            row[3 * x + 2] = std::uint8_t(colorref);
        }
        // A changed row is handed back with SetScanLine before the next one is fetched; Pixel8
        // only reads and goes without it.
        b->SetScanLine(y);
    }
    b->EndScanLine();
    return b;
}

std::uint8_t Pixel8(TUnionBitmap& b, int x, int y) {
    b.BeginScanLine();
    const std::uint8_t v = b.GetScanLine(y)[x];
    b.EndScanLine();
    return v;
}

// Leaves Mask empty, so every pixel floats opaque; tests that need holes fill Mask themselves.
TFloatingImage Floating8(int w, int h, std::uint8_t value) {
    TFloatingImage f;
    f.Width = w;
    f.Height = h;
    f.BitsPerPixel = 8;
    f.Pixels.assign(std::size_t(w) * std::size_t(h), value);
    return f;
}

} // namespace

TEST(MergeEngine, CornerIsCarriedByTheCentreAndKeptInside) {
    int left = 0, top = 0;
    // Centre 95 less the offset 5 would give 90, but an 11-wide image fits a 100-wide design only
    // up to 100 - 11 = 89.
    PlacementCorner(95, 5, 5, 5, 11, 11, 100, 50, left, top);
    EXPECT_EQ(left, 89);  // flush with the right edge
    EXPECT_EQ(top, 0);
    PlacementCorner(50, 25, 5, 5, 11, 11, 100, 50, left, top);
    EXPECT_EQ(left, 45);
    EXPECT_EQ(top, 20);
}

TEST(MergeEngine, DefaultPreviewIsTheFloatingImage) {
    auto design = Design8(8, 8, 5);
    TMergePreview p;
    ASSERT_TRUE(BuildMergePreview(*design, Floating8(3, 2, 9), 2, 2, TMergeSwitches{sdmNormal}, p));
    EXPECT_EQ(p.Sub, std::vector<std::uint8_t>(6, 9));
    // Keep is 0 where the floating pixel in Sub is shown and 0xFF where the design stays.
    EXPECT_EQ(p.Keep, std::vector<std::uint8_t>(6, 0));
    // Off, Normal and Overlap build the same preview.
    for (int mode : {sdmOff, sdmOverlap}) {
        TMergePreview q;
        ASSERT_TRUE(BuildMergePreview(*design, Floating8(3, 2, 9), 2, 2, TMergeSwitches{mode}, q));
        EXPECT_EQ(q.Sub, p.Sub);
        EXPECT_EQ(q.Keep, p.Keep);
    }
}

TEST(MergeEngine, GauzeFollowsTheFloatingImageAndShowsWholeOverBackground) {
    auto design = Design8(8, 8, 5);
    TMergePreview p;
    ASSERT_TRUE(BuildMergePreview(*design, Floating8(3, 2, 9), 1, 1, TMergeSwitches{sdmGauze}, p));
    // (0,0) floating, (1,0) design, (2,0) floating, (0,1) design.
    EXPECT_EQ(p.Sub, (std::vector<std::uint8_t>{9, 5, 9, 5, 9, 5}));
    // Where the design is kept, Sub carries the design's own value 5, so Sub alone holds the
    // picture to show.
    EXPECT_EQ(p.Keep, (std::vector<std::uint8_t>{0, 0xFF, 0, 0xFF, 0, 0xFF}));
    // Value 1 is the background. The chessboard holds back only squares with design content under
    // them, so over plain background no pixel is kept.
    auto background = Design8(8, 8, 1);
    ASSERT_TRUE(BuildMergePreview(*background, Floating8(3, 2, 9), 1, 1, TMergeSwitches{sdmGauze}, p));
    EXPECT_EQ(p.Keep, std::vector<std::uint8_t>(6, 0));
}

TEST(MergeEngine, GauzeOnFullColourComparesWithEntryOneExactly) {
    TFloatingImage f;
    f.Width = 2, f.Height = 1, f.BitsPerPixel = 24;
    f.Pixels = {1, 2, 3, 1, 2, 3};
    TMergeSwitches s{sdmGauze};
    // In full colour no index identifies the background, so its colour is passed in. 0x00FFFFFE,
    // one step away in red, already counts as design content.
    s.Background24 = 0x00FFFFFF;
    for (auto [design, kept] : {std::pair{0x00FFFFFFu, 0}, std::pair{0x00FFFFFEu, 0xFF}}) {
        auto d = Design24(4, 4, design);
        TMergePreview p;
        ASSERT_TRUE(BuildMergePreview(*d, f, 0, 0, s, p));
        EXPECT_EQ(p.Keep[1], kept);  // column 1 of row 0 is the chessboard's kept square
        EXPECT_EQ(p.Keep[0], 0);
    }
}

TEST(MergeEngine, MaskProtectionAndTheImagesOwnMaskKeepTheDesign) {
    auto design = Design8(4, 1, 5);
    TUnionBitmap mask;
    platform::RGBQUAD table[256]{};
    mask.Create(4, 1, 8, table);
    mask.BeginScanLine();
    std::uint8_t* row = mask.GetScanLine(0);
    std::fill_n(row, 4, 0);
    row[0] = 0xFF;
    mask.SetScanLine(0);
    mask.EndScanLine();
    std::array<bool, 256> protect{};
    TFloatingImage f = Floating8(4, 1, 9);
    // The mask closes column 0 and the image's own mask column 3; a pixel is kept if either says
    // so.
    f.Mask = {0, 0, 0, 0xFF};
    TMergeSwitches s{sdmNormal};
    s.Mask = &mask;
    TMergePreview p;
    ASSERT_TRUE(BuildMergePreview(*design, f, 0, 0, s, p));
    EXPECT_EQ(p.Keep, (std::vector<std::uint8_t>{0xFF, 0, 0, 0xFF}));
    // Protection goes by the design's index under the pixel, 5 everywhere here, not by the
    // floating value 9; so all four pixels are kept.
    protect[5] = true;
    s.Protected = &protect;
    ASSERT_TRUE(BuildMergePreview(*design, f, 0, 0, s, p));
    EXPECT_EQ(p.Keep, std::vector<std::uint8_t>(4, 0xFF));
}

TEST(MergeEngine, PixelsOutsideTheDesignAreTransparent) {
    auto design = Design8(4, 4, 5);
    TMergePreview p;
    // With the corner at (2, -1) the image's columns fall on 2, 3 and 4 and its rows on -1, 0 and
    // 1; column 4 and row -1 are off the 4 x 4 design.
    ASSERT_TRUE(BuildMergePreview(*design, Floating8(3, 3, 9), 2, -1, TMergeSwitches{sdmNormal}, p));
    // Only columns 0-1 of rows 1-2 lie on the design.
    EXPECT_EQ(p.Keep, (std::vector<std::uint8_t>{0xFF, 0xFF, 0xFF, 0, 0, 0xFF, 0, 0, 0xFF}));
    EXPECT_EQ(PlaceMergePreview(*design, nullptr, nullptr, p, sdmNormal, nullptr, 0), 0u);
    EXPECT_EQ(Pixel8(*design, 3, 1), 9);
    EXPECT_EQ(Pixel8(*design, 1, 1), 5);
}

TEST(MergeEngine, OverlapMixesOverColoursAndCopiesOverBackground) {
    TPalette palette;
    palette.SetNormal(5, 0, 0, 0);
    palette.SetNormal(9, 63, 126, 252);
    palette.SetUseColor(10);
    auto design = Design8(2, 1, 5);
    design->BeginScanLine();
    design->GetScanLine(0)[1] = 1;  // background
    design->SetScanLine(0);
    design->EndScanLine();
    TMergePreview p;
    ASSERT_TRUE(BuildMergePreview(*design, Floating8(2, 1, 9), 0, 0, TMergeSwitches{sdmOverlap}, p));
    // Level 21 of 63 goes a third of the way from the design's colour to the floating one: red 63
    // * 21 / 63 = 21 and blue 252 * 21 / 63 = 84.
    TColourBlender blender(&palette, 21);
    ASSERT_EQ(PlaceMergePreview(*design, nullptr, nullptr, p, sdmOverlap, &blender, 0), 0u);
    EXPECT_EQ(Pixel8(*design, 0, 0), 11);  // a new entry after the used ones
    // Over background nothing is mixed: the floating index 9 is copied and no entry is made.
    EXPECT_EQ(Pixel8(*design, 1, 0), 9);
    EXPECT_EQ(palette.GetColorData(11).Red, 21);
    EXPECT_EQ(palette.GetColorData(11).Blue, 84);
    EXPECT_EQ(palette.GetUseColor(), 11);
}

TEST(MergeEngine, AFullPaletteLeavesTheDesignAsItWas) {
    TPalette palette;
    // 251 is the last entry a mix may take, so the very first pair finds no room.
    palette.SetUseColor(251);
    auto design = Design8(3, 2, 5);
    TMergePreview p;
    ASSERT_TRUE(BuildMergePreview(*design, Floating8(3, 2, 9), 0, 0, TMergeSwitches{sdmOverlap}, p));
    TColourBlender blender(&palette, 30);
    EXPECT_EQ(PlaceMergePreview(*design, nullptr, nullptr, p, sdmOverlap, &blender, 0), ERR_TOO_MANY_COLOURS);
    // Every pixel is read back, since a failure must not leave some of them placed.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(Pixel8(*design, x, y), 5);
}

TEST(MergeEngine, BlenderMakesOneEntryPerPairOfDifferentEntries) {
    TPalette palette;
    palette.SetUseColor(20);
    TColourBlender blender(&palette, 63);
    const int a = blender.Blend8(5, 7);
    // The pair 5, 7 already has its entry, so the second call returns it and the count stays at
    // 21.
    EXPECT_EQ(blender.Blend8(5, 7), a);
    EXPECT_EQ(palette.GetUseColor(), 21);
    // A 0 on either side yields the other index and makes no entry.
    EXPECT_EQ(blender.Blend8(5, 0), 5);
    EXPECT_EQ(blender.Blend8(0, 7), 7);
    // An entry mixed with itself is that entry: no second copy of its colour.
    EXPECT_EQ(blender.Blend8(5, 5), 5);
    EXPECT_EQ(palette.GetUseColor(), 21);
    // The reserved entries above 251 have no place in the pair table: no room.
    EXPECT_EQ(blender.Blend8(253, 7), 255);
    EXPECT_EQ(palette.GetUseColor(), 21);
    // Level 63 gives the second colour whole, level 0 the first.
    EXPECT_EQ(blender.Blend24(0x000000, 0xFFFFFF), 0xFFFFFFu);
    TColourBlender none(&palette, 0);
    EXPECT_EQ(none.Blend24(0x102030, 0xFFFFFF), 0x102030u);
}

TEST(MergeEngine, PlacingOnALayerMakesThePixelsPresent) {
    auto design = Design8(3, 1, 1);
    TUnionBitmap mask;
    platform::RGBQUAD table[256]{};
    mask.Create(3, 1, 8, table);
    mask.BeginScanLine();
    // 0xFF in the layer mask means absent. Placing clears it where a floating pixel lands; column
    // 1 is a hole in the image and stays absent.
    std::fill_n(mask.GetScanLine(0), 3, 0xFF);
    mask.SetScanLine(0);
    mask.EndScanLine();
    TFloatingImage f = Floating8(3, 1, 9);
    f.Mask = {0, 0xFF, 0};
    TMergePreview p;
    ASSERT_TRUE(BuildMergePreview(*design, f, 0, 0, TMergeSwitches{sdmNormal}, p));
    ASSERT_EQ(PlaceMergePreview(*design, &mask, nullptr, p, sdmNormal, nullptr, 0), 0u);
    mask.BeginScanLine();
    const std::uint8_t* m = mask.GetScanLine(0);
    EXPECT_EQ(m[0], 0);
    EXPECT_EQ(m[1], 0xFF);
    EXPECT_EQ(m[2], 0);
    mask.EndScanLine();
}

// Placing moves only the placed columns: on a design several tiles wide the
// design beside the placed rectangle stays, and in a 1-bit layer mask the
// bits that share a byte with the placed ones keep their state.
TEST(MergeEngine, PlacingTouchesOnlyThePlacedColumnsOfTheDesignAndItsMask) {
    auto design = Design24(700, 3, 0x102030);
    TUnionBitmap mask;
    ASSERT_TRUE(mask.Create(700, 3, 1, nullptr));
    mask.FillRect(0xFFFFFF, 0, 0, 700, 3);
    TFloatingImage f;
    f.Width = 300, f.Height = 2, f.BitsPerPixel = 24;
    for (int i = 0; i < 600; ++i) f.Pixels.insert(f.Pixels.end(), {0x33, 0x22, 0x11});  // colour 0x112233
    TMergePreview p;
    // The image covers columns 251 to 550 of rows 1 and 2. Neither edge is on a byte boundary of
    // the mask: 251 is bit 3 of byte 31, counted from the left, and 551, the first column beyond,
    // shares byte 68 with 550.
    ASSERT_TRUE(BuildMergePreview(*design, f, 251, 1, TMergeSwitches{sdmNormal}, p));
    ASSERT_EQ(PlaceMergePreview(*design, &mask, nullptr, p, sdmNormal, nullptr, 0), 0u);
    design->BeginScanLine();
    mask.BeginScanLine();
    for (int y = 0; y < 3; ++y) {
        const std::uint8_t* row = design->GetScanLine(y);
        const std::uint8_t* m = mask.GetScanLine(y);
        for (int x : {0, 250, 251, 400, 550, 551, 699}) {
            const bool placed = y >= 1 && x >= 251 && x < 551;
            EXPECT_EQ(row[3 * x + 2], placed ? 0x11 : 0x30) << x << "," << y;
            // The leftmost pixel is the top bit of its byte. A set bit means absent, so placed
            // pixels must read as clear.
            EXPECT_EQ((m[x / 8] & (0x80 >> (x % 8))) != 0, !placed) << x << "," << y;
        }
    }
    mask.EndScanLine();
    design->EndScanLine();
}
