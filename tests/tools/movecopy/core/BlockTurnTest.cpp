// Quarter and half turns of a plain rectangular selection are made band by
// band straight into the floating rows; every other turn takes the pixel
// walk. Both must give the same floating image and mask, byte for byte, over
// band, tile and bitmap-tile edges, odd and even sides, 8 and 24 bits.
//
// The pixel walk is had for the same selection by a floating bitmap one
// column wider than the turn (the band maker writes whole floating rows
// only), and the columns of the turn are compared.
#include "tools/movecopy/core/FloatingMakers.h"
#include "tools/movecopy/core/RotatedImage.h"

#include "image/UnionBitmap.h"
#include "tools/workarea/core/WorkArea.h"
#include "tools/workarea/core/WorkAreaItr.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <numbers>
#include <random>
#include <vector>

using platform::TRegion;

namespace {

// A design of random pixels (the background values 0 and 1 among them at 8 bits).
struct TTurnDesign {
    TTurnDesign(int bits, int width, int height) : bits(bits) {
        EXPECT_TRUE(image.Create(width, height, bits, nullptr));
        std::mt19937 random(std::uint32_t(width * 131 + height + bits));
        image.BeginScanLine();
        for (int y = 0; y < height; ++y) {
            std::uint8_t* row = image.GetScanLine(y);
            for (int i = 0; i < width * (bits / 8); ++i) row[i] = std::uint8_t(random() % 7 == 0 ? random() % 2 : random());
            image.SetScanLine(y);
        }
        image.EndScanLine();
        area.BitDepth = bits;
    }
    int bits;
    TUnionBitmap image;
    TUnionBitmap* current = &image;
    TSvWorkArea area{current};
};

// The first `width` pixels of floating row y: image bytes, then one byte a mask pixel (0 covered).
std::vector<std::uint8_t> FloatingRow(TUnionBitmap& image, TUnionBitmap& mask, int y, int width) {
    std::vector<std::uint8_t> out;
    image.BeginScanLine();
    const std::uint8_t* p = image.GetScanLine(y);
    out.assign(p, p + std::size_t(width) * std::size_t(image.BitsPerPixel / 8));
    image.EndScanLine();
    mask.BeginScanLine();
    const std::uint8_t* m = mask.GetScanLine(y);
    for (int x = 0; x < width; ++x)
        out.push_back(mask.BitsPerPixel == 8 ? m[x] : std::uint8_t((m[x >> 3] >> (7 - (x & 7))) & 1));
    mask.EndScanLine();
    return out;
}

// Iterators started over a design's selection and a window's floating bitmaps.
struct TStartedWalk {
    TStartedWalk(TTurnDesign& d, MCWindow& window) {
        if (d.bits == 8) {
            source = std::make_unique<WAItr_8>(&d.image, nullptr, &d.area, &window);
            target = std::make_unique<WindowItr_8>(&window);
        } else {
            source = std::make_unique<WAItr_24>(&d.image, nullptr, &d.area, &window);
            target = std::make_unique<WindowItr_24>(&window);
        }
        EXPECT_TRUE(target->startScanLine());
        EXPECT_TRUE(source->startScanLine());
    }
    ~TStartedWalk() {
        source->stopScanLine();
        target->stopScanLine();
    }
    TStartedWalk(const TStartedWalk&) = delete;
    TStartedWalk& operator=(const TStartedWalk&) = delete;
    std::unique_ptr<WAItr> source;
    std::unique_ptr<WindowItr> target;
};

// The floating image and mask of the selection turned by `degrees`, the
// floating bitmaps `extraColumns` wider than the turned frame.
struct TTurned {
    TTurned(TTurnDesign& d, int degrees, bool flipRows, int mode, int extraColumns) {
        const platform::TRegionRect b = d.area.Bounds;
        window.SetRect(b.left, b.top, b.right, b.bottom);
        const long double a = degrees * std::numbers::pi_v<long double> / 180;
        frame = RotateOutline(b.left, b.top, window.width, window.height, a);
        const bool eight = d.bits == 8;
        EXPECT_TRUE(image.Create(frame.Width() + extraColumns, frame.Height(), d.bits, nullptr));
        EXPECT_TRUE(mask.Create(frame.Width() + extraColumns, frame.Height(), eight ? 8 : 1, nullptr));
        mask.SetBackColor(eight ? 0x10000FF : 0xFFFFFF);
        window.image = &image, window.mask = &mask;
        const TStartedWalk walk(d, window);
        EXPECT_TRUE(MakeRotatedImage(*walk.source, *walk.target, a, frame.minX, frame.minY, frame.Width(),
                                     frame.Height(), mode, flipRows));
    }
    std::vector<std::uint8_t> Row(int y, int width) { return FloatingRow(image, mask, y, width); }
    MCWindow window;
    TRotationFrame frame;
    TUnionBitmap image, mask;
};

// The floating image and mask of the selection mirrored (or turned by half,
// or plain) as the move tool lifts it, the floating bitmaps `extraColumns`
// wider than the selection's rectangle.
struct TMirrored {
    TMirrored(TTurnDesign& d, int type, int mode, int extraColumns) {
        const platform::TRegionRect b = d.area.Bounds;
        window.SetRect(b.left, b.top, b.right, b.bottom);
        const bool eight = d.bits == 8;
        EXPECT_TRUE(image.Create(window.width + extraColumns, window.height, d.bits, nullptr));
        EXPECT_TRUE(mask.Create(window.width + extraColumns, window.height, eight ? 8 : 1, nullptr));
        mask.SetBackColor(eight ? 0x10000FF : 0xFFFFFF);
        window.image = &image, window.mask = &mask;
        const TStartedWalk walk(d, window);
        EXPECT_TRUE(MakeMirroredImage(*walk.source, *walk.target, type, mode));
    }
    MCWindow window;
    TUnionBitmap image, mask;
};

void ExpectSameMirror(TTurnDesign& d, int type, int mode) {
    TMirrored rows(d, type, mode, 0), walked(d, type, mode, 1);
    const int w = rows.window.width;
    for (int y = 0; y < rows.window.height; ++y)
        ASSERT_EQ(FloatingRow(rows.image, rows.mask, y, w), FloatingRow(walked.image, walked.mask, y, w)) << "row " << y;
}

void ExpectSameTurn(TTurnDesign& d, int degrees, bool flipRows, int mode) {
    TTurned banded(d, degrees, flipRows, mode, 0), walked(d, degrees, flipRows, mode, 1);
    const int w = banded.frame.Width(), h = banded.frame.Height();
    for (int y = 0; y < h; ++y) ASSERT_EQ(banded.Row(y, w), walked.Row(y, w)) << "row " << y;
}

} // namespace

TEST(BlockTurn, BandedTurnsMatchThePixelWalk) {
    struct Side { int w, h; };
    // Past one band and one tile of a band (64), past a bitmap tile (480), odd and even.
    for (int bits : {8, 24})
        for (const Side side : {Side{133, 70}, Side{67, 490}, Side{64, 65}, Side{1, 3}})
            for (int degrees : {0, 90, 180, 270})
                for (bool flipRows : {false, true}) {
                    SCOPED_TRACE(testing::Message() << bits << "-bit " << side.w << "x" << side.h << " at " << degrees
                                                    << (flipRows ? " flipped" : ""));
                    TTurnDesign d(bits, side.w + 5, side.h + 4);
                    d.area.SetRectangle({3, 2, 3 + side.w, 2 + side.h});
                    ExpectSameTurn(d, degrees, flipRows, fdOff);
                }
}

// A selection with a hole, or a display that tells background apart, keeps
// the pixel walk's decisions: the hole stays uncovered, background pixels too.
TEST(BlockTurn, MaskedSelectionsAndDisplaysKeepThePixelDecisions) {
    for (int bits : {8, 24})
        for (int degrees : {90, 180, 270}) {
            SCOPED_TRACE(testing::Message() << bits << "-bit at " << degrees);
            TTurnDesign d(bits, 140, 80);
            const TRegion rect = TRegion::FromRect(3, 2, 136, 72);
            d.area.SetRegion(rect.Subtracted(TRegion::FromRect(70, 40, 71, 41)));
            ExpectSameTurn(d, degrees, false, fdOff);
            TTurned turned(d, degrees, false, fdOff, 0);
            // The hole, (67, 38) of the selection's rectangle, turned.
            const int w = 133, h = 70, x = 67, y = 38;
            const int tx = degrees == 90 ? y : degrees == 180 ? w - 1 - x : h - 1 - y;
            const int ty = degrees == 90 ? w - 1 - x : degrees == 180 ? h - 1 - y : x;
            const std::vector<std::uint8_t> row = turned.Row(ty, turned.frame.Width());
            const std::size_t maskAt = std::size_t(turned.frame.Width()) * std::size_t(bits / 8) + std::size_t(tx);
            EXPECT_NE(row[maskAt], 0) << "the hole is covered";
            EXPECT_EQ(row[maskAt - 1], 0);

            d.area.SetRegion(rect);
            ExpectSameTurn(d, degrees, false, fdNormal);
        }
}

// The mirrors and the half turn of the move tool are made row by row
// straight into the floating tiles where the selection is a plain
// rectangle shown without a display mode; the pixel walk otherwise. Both
// give the same floating image and mask.
TEST(BlockTurn, RowMirrorsMatchThePixelWalk) {
    struct Side { int w, h; };
    for (int bits : {8, 24})
        for (const Side side : {Side{133, 70}, Side{67, 490}, Side{9, 481}, Side{1, 3}})
            for (int type : {mctNormal, mctTBMirror, mctLRMirror, mctRotate180}) {
                SCOPED_TRACE(testing::Message() << bits << "-bit " << side.w << "x" << side.h << ", type " << type);
                TTurnDesign d(bits, side.w + 5, side.h + 4);
                d.area.SetRectangle({3, 2, 3 + side.w, 2 + side.h});
                ExpectSameMirror(d, type, fdOff);
            }
    // A hole in the selection, or a display that tells background apart.
    for (int bits : {8, 24})
        for (int type : {mctTBMirror, mctRotate180}) {
            SCOPED_TRACE(testing::Message() << bits << "-bit with a hole, type " << type);
            TTurnDesign d(bits, 140, 80);
            const TRegion rect = TRegion::FromRect(3, 2, 136, 72);
            d.area.SetRegion(rect.Subtracted(TRegion::FromRect(70, 40, 71, 41)));
            ExpectSameMirror(d, type, fdOff);
            d.area.SetRegion(rect);
            ExpectSameMirror(d, type, fdNormal);
        }
}
