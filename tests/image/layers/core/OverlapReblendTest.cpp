// Mixing the last Overlap placement again at another level.
#include "image/layers/core/OverlapReblend.h"

#include "colour/core/Palette.h"
#include "image/UnionBitmap.h"
#include "image/layers/core/ClipboardReaders.h"

#include <gtest/gtest.h>

namespace {

// Packs blue-green-red bytes into a one-row bitmap. The vector's size must be a multiple of three:
// the width drops a remainder, but the copy takes every byte.
std::unique_ptr<TUnionBitmap> Row24(std::vector<std::uint8_t> bgr) {
    auto b = std::make_unique<TUnionBitmap>();
    const int w = int(bgr.size() / 3);
    b->Create(w, 1, 24, nullptr);
    b->BeginScanLine();
    std::copy(bgr.begin(), bgr.end(), b->GetScanLine(0));
    b->SetScanLine(0);
    b->EndScanLine();
    return b;
}

// Width times bytes per pixel leaves out any row padding, and the copy is taken while row access
// is still open.
std::vector<std::uint8_t> Read(TUnionBitmap& b) {
    b.BeginScanLine();
    const std::uint8_t* row = b.GetScanLine(0);
    std::vector<std::uint8_t> out(row, row + b.Width * (b.BitsPerPixel / 8));
    b.EndScanLine();
    return out;
}

} // namespace

TEST(OverlapReblend, LevelsOnFullColour) {
    // Pixel 0 over white (the background), pixel 1 over black, pixel 2 not covered.
    TOverlapRecord r;
    r.Rect = QRect(0, 0, 3, 1);
    r.BitsPerPixel = 24;
    r.Before = {255, 255, 255, 0, 0, 0, 9, 9, 9};
    r.Item = {0, 0, 252, 0, 0, 252, 9, 9, 9};
    r.Placed = {1, 1, 0};
    TMergeSwitches s{sdmOverlap};
    s.Background24 = 0xFFFFFF;
    // The ones occur in neither Before nor Item, so a covered pixel still built from the design's
    // old contents would show.
    auto design = Row24({1, 1, 1, 1, 1, 1, 9, 9, 9});
    ASSERT_EQ(ReblendOverlap(*design, nullptr, r, nullptr, 63, s), 0u);
    EXPECT_EQ(Read(*design), (std::vector<std::uint8_t>{0, 0, 252, 0, 0, 252, 9, 9, 9}));
    // 252 * 21 / 63 = 84. The design already holds the result for 63, so 84 also shows that mixing
    // restarts from Before rather than adding up.
    ASSERT_EQ(ReblendOverlap(*design, nullptr, r, nullptr, 21, s), 0u);
    // Over the background the placed colour whole; elsewhere a third of it.
    EXPECT_EQ(Read(*design), (std::vector<std::uint8_t>{0, 0, 252, 0, 0, 84, 9, 9, 9}));
    ASSERT_EQ(ReblendOverlap(*design, nullptr, r, nullptr, 0, s), 0u);
    EXPECT_EQ(Read(*design), (std::vector<std::uint8_t>{0, 0, 252, 0, 0, 0, 9, 9, 9}));
}

TEST(OverlapReblend, AFullPaletteLeavesDesignAndCountAsTheyWere) {
    TPalette palette;
    palette.SetUseColor(251);
    auto design = std::make_unique<TUnionBitmap>();
    platform::RGBQUAD table[256]{};
    design->Create(2, 1, 8, table);
    design->BeginScanLine();
    std::uint8_t* row = design->GetScanLine(0);
    row[0] = row[1] = 7;
    design->SetScanLine(0);
    design->EndScanLine();
    TOverlapRecord r;
    r.Rect = QRect(0, 0, 2, 1);
    r.BitsPerPixel = 8;
    r.Before = {5, 6};
    r.Item = {9, 9};
    r.Placed = {1, 1};
    // One below the palette's count: from here a single new entry can still be taken.
    r.UseColor = 250;
    // The first new pair takes entry 251, the next finds no room: nothing is written.
    EXPECT_EQ(ReblendOverlap(*design, nullptr, r, &palette, 30, TMergeSwitches{sdmOverlap}), ERR_TOO_MANY_COLOURS);
    EXPECT_EQ(Read(*design), (std::vector<std::uint8_t>{7, 7}));
    // The first pair fitted before the second failed, so a count raised along the way would show
    // here.
    EXPECT_EQ(palette.GetUseColor(), 251);
    // Both pixels now mix the same pair, 5 with 9, so they share one entry and the call fits.
    r.Before = {5, 5};
    ASSERT_EQ(ReblendOverlap(*design, nullptr, r, &palette, 30, TMergeSwitches{sdmOverlap}), 0u);
    EXPECT_EQ(Read(*design), (std::vector<std::uint8_t>{251, 251}));
}
