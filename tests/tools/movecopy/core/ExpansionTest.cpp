// Expansion of the floating image: the stretched rectangle of the drag and of
// the click, the stamp of a stretched copy into a layer, and the rotation
// backup that puts the layer and the selection back afterwards.
#include "tools/movecopy/core/Expansion.h"
#include "tools/movecopy/core/RotationBackup.h"

#include "image/UnionBitmap.h"
#include "tools/workarea/core/WorkArea.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using platform::TRegion;
using platform::TRegionRect;

namespace expansion_test {

std::uint32_t Pixel(TUnionBitmap& b, int x, int y) {
    return b.BitsPerPixel == 8 ? (b.GetPixel(x, y) & 0xFF) : (b.GetPixel(x, y) & 0xFFFFFF);
}

void Fill(TUnionBitmap& b, std::uint32_t (*value)(int, int)) {
    for (int y = 0; y < b.Height; ++y)
        for (int x = 0; x < b.Width; ++x) b.SetPixel(x, y, value(x, y));
}

std::uint32_t Pattern(int x, int y) { return std::uint32_t(2 + 10 * y + x); }



TEST(Expansion, PreviewRectKeepsTheFarSideAndTheProportions) {
    // Source (10, 20)-(30, 30): 20 x 10 on a 100 x 80 design.
    const TRegionRect source{10, 20, 30, 30};
    struct Case {
        int x, y;
        bool square;
        TRegionRect want;
        const char* what;
    } cases[] = {
        {50, 40, false, {10, 20, 50, 40}, "right of and below: anchored at the left and top"},
        {4, 8, false, {4, 8, 30, 30}, "left of and above: anchored at the right and bottom"},
        {20, 25, false, {10, 20, 20, 25}, "inside: the preview shrinks"},
        {10, 25, false, {10, 20, 10, 25}, "on the left edge: width 0"},
        {500, 900, false, {10, 20, 100, 80}, "past the design: one past the last pixel"},
        {-7, -3, false, {0, 0, 30, 30}, "before the design: kept at 0"},
        // 60 x 12 wanted: the height is the smaller scaling (1.2 against 3), the width follows it.
        {70, 32, true, {10, 20, 34, 32}, "square, mostly sideways: the width follows the height"},
        // 24 x 40: the width scales less (1.2 against 4), the height follows it (12).
        {34, 60, true, {10, 20, 34, 32}, "square, mostly down: the height follows the width"},
        // Left and above: 26 x 22 from the right and bottom; the width scales less, height 13.
        {4, 8, true, {4, 17, 30, 30}, "square, left and above: measured from the fixed sides"},
    };
    for (const Case& c : cases) {
        const TRegionRect got = ExpansionPreviewRect(c.x, c.y, source, 100, 80, c.square);
        EXPECT_EQ(got, c.want) << c.what << ": " << got.left << "," << got.top << "," << got.right << ","
                               << got.bottom;
    }
}

TEST(Expansion, ClickRectFollowsThePointerOrTheSourceEdge) {
    const TRegionRect source{10, 20, 30, 30};
    struct Case {
        int x, y, cw, ch;
        bool square;
        TRegionRect want;
    } cases[] = {
        {50, 40, 40, 20, false, {10, 20, 50, 40}},  // the drag's own rectangle
        {60, 45, 40, 20, false, {20, 25, 60, 45}},  // the pointer moved on: it ends there
        {4, 8, 26, 22, false, {4, 8, 30, 30}},      // left of and above: it starts there
        {60, 45, 24, 12, true, {10, 20, 34, 32}},   // square: from the source's left and top
        {4, 8, 26, 13, true, {4, 17, 30, 30}},      // square: up to its right and bottom
        {95, 75, 90, 60, false, {5, 15, 95, 75}},
        {120, 90, 40, 20, false, {80, 70, 100, 80}},  // the right and bottom kept to the design
    };
    for (const Case& c : cases) {
        const TRegionRect got = ExpansionClickRect(c.x, c.y, source, c.cw, c.ch, c.square, 100, 80);
        EXPECT_EQ(got, c.want) << c.x << "," << c.y << ": " << got.left << "," << got.top << "," << got.right
                               << "," << got.bottom;
    }
}

TEST(Expansion, StampWritesCoveredPixelsAndTheirMask) {
    for (int bits : {8, 24}) {
        SCOPED_TRACE(bits);
        const bool eight = bits == 8;
        TUnionBitmap layer, layerMask, image, mask;
        ASSERT_TRUE(layer.Create(8, 6, bits, nullptr));
        ASSERT_TRUE(layerMask.Create(8, 6, eight ? 8 : 1, nullptr));
        Fill(layer, Pattern);
        layerMask.FillRect(0, 0, 0, 8, 6);  // every pixel painted
        // A 3 x 2 floating image, its middle column uncovered.
        ASSERT_TRUE(image.Create(3, 2, bits, nullptr));
        ASSERT_TRUE(mask.Create(3, 2, eight ? 8 : 1, nullptr));
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) {
                image.SetPixel(x, y, 200 + 3 * y + x);
                mask.SetPixel(x, y, x == 1 ? (eight ? 255 : 0xFFFFFF) : 0);
            }
        // Placed at (6, 5): one column and one row lie past the layer.
        ASSERT_TRUE(StampFloatingImage(layer, &layerMask, image, mask, 6, 5));
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 8; ++x) {
                const bool covered = y == 5 && x == 6;
                const bool gap = y == 5 && x == 7;
                EXPECT_EQ(Pixel(layer, x, y), covered ? 200u : Pattern(x, y)) << x << "," << y;
                // The layer's mask takes the floating mask over the rectangle: the gap becomes empty.
                const bool empty = (layerMask.GetPixel(x, y) & 0xFF) != 0;
                EXPECT_EQ(empty, gap) << x << "," << y;
            }
    }
}

TEST(Expansion, BackupPutsPixelsMaskAndSelectionBack) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("MoveCopy"));
    for (int bits : {8, 24}) {
        SCOPED_TRACE(bits);
        const bool eight = bits == 8;
        TUnionBitmap layer, layerMask;
        ASSERT_TRUE(layer.Create(12, 10, bits, nullptr));
        ASSERT_TRUE(layerMask.Create(12, 10, eight ? 8 : 1, nullptr));
        Fill(layer, Pattern);
        layerMask.FillRect(0, 0, 0, 12, 10);  // every pixel painted
        TUnionBitmap* current = &layer;
        TSvWorkArea area(current);
        const TRegion selection = TRegion::FromRect(2, 3, 5, 6).United(TRegion::FromRect(2, 6, 3, 7));
        area.SetRegion(selection);
        ASSERT_TRUE(area.HasSelection());
        {
            TRotationBackup backup(path);
            ASSERT_TRUE(backup.Take(layer, &layerMask, 1, 2, 8, 6, area, nullptr));
            EXPECT_TRUE(QFile::exists(path));
            // What the expansion does meanwhile: the layer and its mask changed, another selection.
            layer.FillRect(eight ? 7 : 0x123456, 0, 0, 12, 10);
            layerMask.FillRect(eight ? 255 : 0xFFFFFF, 0, 0, 12, 10);
            area.SetRegion(TRegion::FromRect(1, 2, 9, 8));
            ASSERT_TRUE(backup.Restore(layer, &layerMask, area));
            EXPECT_FALSE(backup.Held());
            EXPECT_FALSE(QFile::exists(path)) << "the region file goes with the backup";
        }
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 12; ++x) {
                const bool kept = x >= 1 && x < 9 && y >= 2 && y < 8;
                EXPECT_EQ(Pixel(layer, x, y), kept ? Pattern(x, y) : (eight ? 7u : 0x123456u)) << x << "," << y;
                EXPECT_EQ((layerMask.GetPixel(x, y) & 0xFF) != 0, !kept) << x << "," << y;
            }
        EXPECT_EQ(area.Bounds, (TRegionRect{2, 3, 5, 7}));
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 12; ++x) EXPECT_EQ(area.Contains(x, y), selection.Contains(x, y)) << x << "," << y;
    }
}

// A save's exchange: the layer shows what the backup kept, the selection
// stays the stamp's; the second exchange brings the stamp back, and the
// backup then still puts the layer back as it was before the stamp.
TEST(Expansion, SwappedPixelsGoBackAndTheBackupStillRestores) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (int bits : {8, 24}) {
        SCOPED_TRACE(bits);
        const bool eight = bits == 8;
        const std::uint32_t stamp = eight ? 7u : 0x123456u;
        TUnionBitmap layer, layerMask;
        ASSERT_TRUE(layer.Create(12, 10, bits, nullptr));
        ASSERT_TRUE(layerMask.Create(12, 10, eight ? 8 : 1, nullptr));
        Fill(layer, Pattern);
        layerMask.FillRect(0, 0, 0, 12, 10);
        TUnionBitmap* current = &layer;
        TSvWorkArea area(current);
        TRotationBackup backup(folder.filePath(QStringLiteral("MoveCopy")));
        ASSERT_TRUE(backup.Take(layer, &layerMask, 1, 2, 8, 6, area, nullptr));
        layer.FillRect(stamp, 1, 2, 9, 8);
        const TRegion stamped = TRegion::FromRect(1, 2, 9, 8);
        area.SetRegion(stamped);
        const auto layerIs = [&](bool stampShown) {
            for (int y = 0; y < 10; ++y)
                for (int x = 0; x < 12; ++x) {
                    const bool under = x >= 1 && x < 9 && y >= 2 && y < 8;
                    EXPECT_EQ(Pixel(layer, x, y), under && stampShown ? stamp : Pattern(x, y)) << x << "," << y;
                }
        };
        ASSERT_TRUE(backup.SwapPixels(layer, &layerMask, nullptr));
        layerIs(false);
        EXPECT_EQ(area.Bounds, (TRegionRect{1, 2, 9, 8})) << "the exchange changed the selection";
        ASSERT_TRUE(backup.SwapPixels(layer, &layerMask, nullptr));
        layerIs(true);
        ASSERT_TRUE(backup.Restore(layer, &layerMask, area));
        layerIs(false);
    }
}

TEST(Expansion, BackupWithoutAPlaceForItsFileHoldsNothing) {
    TUnionBitmap layer;
    ASSERT_TRUE(layer.Create(4, 4, 8, nullptr));
    TUnionBitmap* current = &layer;
    TSvWorkArea area(current);
    TRotationBackup backup{QString()};
    EXPECT_FALSE(backup.Take(layer, nullptr, 0, 0, 2, 2, area, nullptr));
    EXPECT_FALSE(backup.Held());
    EXPECT_TRUE(backup.Restore(layer, nullptr, area));
}

} // namespace expansion_test
