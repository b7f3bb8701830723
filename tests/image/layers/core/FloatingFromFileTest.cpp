// A loaded picture made into the floating image: the used-colour limits of
// each display mode, the size check and the transparent background.
#include "image/layers/core/FloatingFromFile.h"

#include "colour/core/Palette.h"
#include "image/UnionBitmap.h"
#include "image/layers/core/ClipboardReaders.h"

#include <gtest/gtest.h>

namespace {

std::unique_ptr<TUnionBitmap> Picture8(int w, int h, std::vector<std::uint8_t> values) {
    auto b = std::make_unique<TUnionBitmap>();
    platform::RGBQUAD table[256]{};
    b->Create(w, h, 8, table);
    b->BeginScanLine();
    for (int y = 0; y < h; ++y) {
        std::uint8_t* row = b->GetScanLine(y);
        for (int x = 0; x < w; ++x) row[x] = values[std::size_t(y * w + x) % values.size()];
        b->SetScanLine(y);
    }
    b->EndScanLine();
    return b;
}

TPalette Used(int n) {
    TPalette p;
    p.SetUseColor(std::uint16_t(n));
    return p;
}

} // namespace

TEST(FloatingFromFile, ColourLimitsByDisplayMode) {
    struct Case {
        int mode, loadedUsed;
        std::vector<std::uint8_t> values;
        bool accepted;
        int usedAfter;
    };
    const std::vector<Case> cases = {
        {sdmOff, 52, {2, 3}, true, 251},   // 200 + 52 + 0 - 2 = 250
        {sdmOff, 52, {1, 3}, false, 200},  // a pixel of value 1: 251
        {sdmNormal, 52, {0, 1, 5}, true, 251},
        {sdmNormal, 53, {0, 1, 5}, false, 200},
    };
    for (const Case& c : cases) {
        auto picture = Picture8(4, 2, c.values);
        TPalette design = Used(200);
        TFloatingImage out;
        int mergeUse = 0;
        const std::uint32_t code =
            FloatingFromPicture(*picture, Used(c.loadedUsed), 3, c.mode, 10, 10, 8, design, out, mergeUse);
        EXPECT_EQ(code == 0, c.accepted) << c.mode << " " << c.loadedUsed;
        EXPECT_EQ(design.GetUseColor(), c.usedAfter) << c.mode << " " << c.loadedUsed;
        EXPECT_EQ(mergeUse, 200);
        if (c.accepted && c.mode == sdmNormal) {
            EXPECT_EQ(out.Mask[0], 0xFF);
            EXPECT_EQ(out.Mask[1], 0xFF);
            EXPECT_EQ(out.Mask[2], 0);
            EXPECT_EQ(out.Pixels[2], 5 + 199);
        }
    }
}

TEST(FloatingFromFile, SizeAndDepthChecks) {
    TPalette design = Used(10);
    TFloatingImage out;
    int mergeUse = 0;
    auto exact = Picture8(10, 8, {2});
    EXPECT_EQ(FloatingFromPicture(*exact, Used(3), 3, sdmOff, 10, 8, 8, design, out, mergeUse), 0u);
    EXPECT_EQ(out.Width / 2, 5);
    auto wide = Picture8(11, 8, {2});
    EXPECT_EQ(FloatingFromPicture(*wide, Used(3), 3, sdmOff, 10, 8, 8, design, out, mergeUse), ERR_LARGER_THAN_DESIGN);
    TUnionBitmap full;
    full.Create(2, 2, 24, nullptr);
    TPalette before = design;
    EXPECT_EQ(FloatingFromPicture(full, Used(3), 3, sdmOff, 10, 8, 8, design, out, mergeUse), ERR_TOO_MANY_COLOURS);
    EXPECT_EQ(design.GetUseColor(), before.GetUseColor());
}

TEST(FloatingFromFile, TheRecordSizeIsCheckedBeforeThePictureIsScaled) {
    // 33 x 17 pixels at 1 dpi merged into a 600-dpi design asks for
    // 19,800 x 10,200: refused while the picture is still 33 x 17.
    auto small = Picture8(33, 17, {2});
    EXPECT_EQ(FitFloatingToRecord(*small, 19800, 10200, 1000, 800), ERR_LARGER_THAN_DESIGN);
    EXPECT_EQ(small->Width, 33);
    EXPECT_EQ(FitFloatingToRecord(*small, INT32_MAX, 3, 1000, 800), ERR_LARGER_THAN_DESIGN);
    // Within the design it is scaled; no record size, or its own, leaves it.
    ASSERT_EQ(FitFloatingToRecord(*small, 66, 34, 66, 34), 0u);
    EXPECT_EQ(small->Width, 66);
    EXPECT_EQ(small->Height, 34);
    EXPECT_EQ(FitFloatingToRecord(*small, 0, 0, 10, 10), 0u);
    EXPECT_EQ(FitFloatingToRecord(*small, 66, 34, 10, 10), 0u);
    EXPECT_EQ(small->Width, 66);
}

TEST(FloatingFromFile, FullColourBackgroundIsTheLoadedEntryOne) {
    TUnionBitmap picture;
    picture.Create(2, 1, 24, nullptr);
    picture.BeginScanLine();
    std::uint8_t* row = picture.GetScanLine(0);
    const std::uint8_t bytes[6] = {30, 20, 10, 1, 2, 3};  // (10, 20, 30) then another colour
    std::copy_n(bytes, 6, row);
    picture.SetScanLine(0);
    picture.EndScanLine();
    TPalette loaded;
    loaded.SetNormal(1, 10, 20, 30);
    TPalette design = Used(5);
    TFloatingImage out;
    int mergeUse = 0;
    ASSERT_EQ(FloatingFromPicture(picture, loaded, 3, sdmGauze, 10, 10, 24, design, out, mergeUse), 0u);
    EXPECT_EQ(out.Mask, (std::vector<std::uint8_t>{0xFF, 0}));
    EXPECT_EQ(out.Pixels[0], 0);
    ASSERT_EQ(FloatingFromPicture(picture, loaded, 3, sdmOff, 10, 10, 24, design, out, mergeUse), 0u);
    EXPECT_FALSE(out.HasMask());
}

// A library item keeps its own rule, not the merged file's: used and new
// colours together stay within 250, the item's colours go right behind the
// design's and every value moves by the design's count.
TEST(FloatingFromFile, ALibraryItemAppendsItsColoursWithinTwoHundredFifty) {
    struct Case {
        int itemUsed;
        bool accepted;
    } const cases[] = {{50, true}, {51, false}, {0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.itemUsed);
        auto item = Picture8(3, 2, {0, 1, 10, 255, 56, 2});
        TPalette colours = Used(c.itemUsed);
        for (int k = 1; k <= c.itemUsed; ++k) colours.SetNormal(k, std::uint8_t(k), 7, 9);
        TPalette design = Used(200);
        design.SetNormal(201, 1, 1, 1);
        const TPalette before = design;
        TFloatingImage out;
        const std::uint32_t code = LibraryItemFloating(*item, colours, design, out);
        EXPECT_EQ(code, c.accepted ? 0u : ERR_TOO_MANY_COLOURS);
        if (!c.accepted) {
            EXPECT_EQ(design.GetUseColor(), 200);
            for (int i = 0; i < 256; ++i) EXPECT_EQ(design.GetColor(i), before.GetColor(i)) << "entry " << i;
            continue;
        }
        EXPECT_EQ(design.GetUseColor(), 200 + c.itemUsed);
        ASSERT_EQ(out.Width, 3);
        ASSERT_EQ(out.Height, 2);
        EXPECT_FALSE(out.HasMask()) << "the item floats opaque";
        // (v + 200) mod 256: 0 takes the design's index 200, 56 wraps to 0.
        EXPECT_EQ(out.Pixels, (std::vector<std::uint8_t>{200, 201, 210, 199, 0, 202}));
        if (c.itemUsed > 0) {
            EXPECT_EQ(design.GetColor(201), colours.GetColor(1));
            EXPECT_EQ(design.GetColor(250), colours.GetColor(50));
            EXPECT_EQ(out.Colors[201].rgbRed, 1);
            EXPECT_EQ(out.Colors[201].rgbGreen, 7);
        }
    }
    // The same picture and palettes as a merged file: its rule lets 52 colours in, the library's does not.
    auto item = Picture8(3, 2, {2, 3});
    TPalette design = Used(200), fileDesign = Used(200);
    TFloatingImage out;
    int mergeUse = 0;
    EXPECT_EQ(FloatingFromPicture(*item, Used(52), 3, sdmOff, 10, 10, 8, fileDesign, out, mergeUse), 0u);
    EXPECT_EQ(LibraryItemFloating(*item, Used(52), design, out), ERR_TOO_MANY_COLOURS);
}
