// Which design pixels become part of the manual repeat's unit: the
// selection, the background in the floating display's modes, index 0 of an
// 8-bit design and the transparency of an upper layer.
#include "tools/repeat/core/RepeatUnitCut.h"

#include "image/SelvanBitmap.h"
#include "image/UnionBitmap.h"

#include <gtest/gtest.h>

namespace {

using platform::COLORREF;

// The three bytes differ, so a 24-bit cut that swapped red and blue would fail where this colour
// is kept.
constexpr COLORREF kCutBackground = 0x336699;

// One pixel's circumstances and the expected outcome: mode goes to OverlapMode, and part says
// whether the cut must keep the pixel.
struct TCutCase {
    const char* what;
    int bits, mode;
    COLORREF pixel;
    bool selected, transparent;
    bool part;
};

TEST(RepeatUnitCut, SelectionBackgroundIndexZeroAndLayerTransparencyDecide) {
    const TCutCase cases[] = {
        {"8 off: selected pixel", 8, 0, 7, true, false, true},
        {"8 off: the background index 1 is kept", 8, 0, 1, true, false, true},
        {"8 off: index 0 is never a unit pixel", 8, 0, 0, true, false, false},
        {"8 off: outside the selection", 8, 0, 7, false, false, false},
        {"8 normal: index 1 left out", 8, 1, 1, true, false, false},
        {"8 gauze: index 2 kept", 8, 2, 2, true, false, true},
        {"8 overlap: index 0 left out", 8, 3, 0, true, false, false},
        {"8 off: transparent on the layer", 8, 0, 7, true, true, false},
        {"24 off: the background colour is kept", 24, 0, kCutBackground, true, false, true},
        {"24 off: black is a unit pixel", 24, 0, 0, true, false, true},
        {"24 normal: the background colour left out", 24, 1, kCutBackground, true, false, false},
        {"24 normal: one step from the background kept", 24, 1, kCutBackground + 1, true, false, true},
        {"24 gauze: black kept", 24, 2, 0, true, false, true},
        {"24 overlap: outside the selection", 24, 3, 0x10, false, false, false},
        {"24 normal: transparent on the layer", 24, 1, 0x10, true, true, false},
        {"24: an unknown display mode cuts nothing", 24, 7, 0x10, true, false, false},
    };
    for (const TCutCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The pixel at (5, 3) is unit pixel (2, 1) of the unit (3, 2)-(7, 5).
        TUnionBitmap design, layerMask;
        ASSERT_TRUE(design.Create(12, 8, c.bits, nullptr));
        ASSERT_TRUE(layerMask.Create(12, 8, c.bits == 8 ? 8 : 1, nullptr));
        // The filler is neither index 0 or 1 nor the background colour, so the neighbours stay
        // unit pixels in modes 0 to 3 and only the pixel set below varies.
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 12; ++x)
                design.SetPixel(x, y, c.bits == 8 ? 4 : 0x404040);
        layerMask.FillRect(0, 0, 0, 12, 8);  // opaque
        design.SetPixel(5, 3, c.pixel);
        layerMask.SetPixel(5, 3, c.transparent ? 0xFF : 0);
        TSelvanBitmap selection;
        // The selection has the unit's size, 7 - 3 by 5 - 2, and is addressed from the unit's
        // corner, whereas the layer mask uses the design's size and coordinates.
        ASSERT_TRUE(selection.Create(4, 3, c.bits == 8 ? 8 : 1, nullptr));
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 4; ++i) {
                const bool inside = !(i == 2 && j == 1 && !c.selected);
                // A 1-bit row holds its leftmost pixel in the highest bit: for i = 2 the mask is
                // 0x80 >> 2 = 0x20, and the other bits of the byte are kept.
                std::uint8_t* row = selection.PixelRow(j);
                if (c.bits == 8)
                    row[i] = inside ? 255 : 0;
                else
                    row[i >> 3] = std::uint8_t(inside ? row[i >> 3] | (0x80 >> (i & 7)) : row[i >> 3] & ~(0x80 >> (i & 7)));
            }
        TRepeatUnitSource source;
        source.Design = &design;
        source.Selection = &selection;
        source.LayerMask = &layerMask;
        source.Unit = {3, 2, 7, 5};
        source.OverlapMode = c.mode;
        source.Background = kCutBackground;
        TRepeatUnit unit;
        // An unknown mode still returns true: the unit gets its full size, with the tested pixels
        // marked absent.
        ASSERT_TRUE(CutRepeatUnit(source, unit, nullptr));
        ASSERT_EQ(unit.Width, 4);
        ASSERT_EQ(unit.Height, 3);
        const std::uint8_t* p = unit.Row(1) + 2 * unit.PixelBytes();
        // A 24-bit pixel is stored blue, green, red, so its bytes are passed in reverse.
        const COLORREF got = c.bits == 8 ? p[0] : platform::RGB(p[2], p[1], p[0]);
        // The absence row has one byte per pixel at either depth: 0 for a unit pixel, 0xFF for one
        // left out.
        EXPECT_EQ(unit.AbsentRow(1)[2], c.part ? 0 : 0xFF);
        // What is not part of the unit is index 0 or black.
        EXPECT_EQ(got, c.part ? c.pixel : 0u);
        // A neighbour inside the selection is kept in every known mode.
        EXPECT_EQ(unit.AbsentRow(1)[1], c.mode <= 3 ? 0 : 0xFF);
    }
}

TEST(RepeatUnitCut, AUnitThatCannotBeCutIsEmptyAndSaysWhy) {
    TUnionBitmap design, smallMask;
    ASSERT_TRUE(design.Create(12, 8, 8, nullptr));
    ASSERT_TRUE(smallMask.Create(4, 4, 8, nullptr));
    // Each rectangle fails for its own reason: 13 exceeds the width 12, left equals right at 3,
    // and the last fits the 12 by 8 design but not the 4 by 4 mask.
    struct {
        const char* what;
        TTileRect unit;
        TUnionBitmap* layerMask;
    } cases[] = {
        {"past the design's edge", {6, 4, 13, 8}, nullptr},
        {"empty", {3, 3, 3, 5}, nullptr},
        {"the layer's mask cannot be read there", {3, 2, 7, 6}, &smallMask},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TRepeatUnitSource source;
        source.Design = &design;
        source.Unit = c.unit;
        source.LayerMask = c.layerMask;
        TRepeatUnit unit;
        // The stale width shows that a failed cut resets the unit passed in and does not merely
        // leave it alone.
        unit.Width = 99;
        QString error;
        EXPECT_FALSE(CutRepeatUnit(source, unit, &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(unit.Width, 0);
        EXPECT_TRUE(unit.Pixels.empty());
    }
}

} // namespace
