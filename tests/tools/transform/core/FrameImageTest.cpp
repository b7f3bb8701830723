// The floating image laid into the free transform's frame: quarter and half
// turns, mirrors and whole scales land every pixel exactly where the hand
// says, at 8 and 24 bits; uncovered pixels stay uncovered; the preview
// carries the colours and the coverage as alpha.
#include "tools/transform/core/FrameImage.h"

#include "image/UnionBitmap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace frame_image_test {

// Unequal sides make a quarter turn change the box from 5 x 3 to 3 x 5, and odd sides leave one
// middle pixel, (2, 1), for the turn by an angle.
constexpr int W = 5, H = 3;
// The floating image's one uncovered pixel.
constexpr int HoleX = 3, HoleY = 1;

// No two pixels share a value, so a misplaced pixel shows up as a wrong one. The 8-bit values run
// from 10 to 34; at 24 bits y is added to the third byte and x to the second, so (4, 2) gives
// 0x122430 without a carry.
std::uint32_t Value(int bits, int x, int y) {
    return bits == 8 ? std::uint32_t(10 + 10 * y + x) : std::uint32_t(0x102030 + (y << 16) + (x << 8));
}

// A floating image of W x H with Value at each pixel, every pixel covered but the hole.
void MakeFloating(int bits, TUnionBitmap& image, TUnionBitmap& mask) {
    platform::RGBQUAD table[256];
    // The three colour parts differ from each other at every index used here, 10 to 34, so swapped
    // channels show in the preview test.
    for (int i = 0; i < 256; ++i) table[i] = {std::uint8_t(i), std::uint8_t(255 - i), std::uint8_t(i / 2), 0};
    // ASSERT_TRUE leaves the function with a bare return, so this helper has to be void and fill
    // the caller's bitmaps.
    ASSERT_TRUE(image.Create(W, H, bits, bits == 8 ? table : nullptr));
    // The mask's depth follows the image's: a byte per pixel beside 8 bits, a single bit per pixel
    // beside 24.
    ASSERT_TRUE(mask.Create(W, H, bits == 8 ? 8 : 1, bits == 8 ? table : nullptr));
    ASSERT_TRUE(image.BeginScanLine());
    ASSERT_TRUE(mask.BeginScanLine());
    for (int y = 0; y < H; ++y) {
        std::uint8_t* p = image.GetScanLine(y);
        std::uint8_t* m = mask.GetScanLine(y);
        for (int x = 0; x < W; ++x) {
            const std::uint32_t v = Value(bits, x, y);
            const bool hole = x == HoleX && y == HoleY;
            if (bits == 8) {
                p[x] = std::uint8_t(v);
                m[x] = hole ? 255 : 0;
            } else {
                p[3 * x] = std::uint8_t(v), p[3 * x + 1] = std::uint8_t(v >> 8), p[3 * x + 2] = std::uint8_t(v >> 16);
                // The bits are only ever set by OR, so the byte is cleared first, once per row.
                // One byte is enough while W is at most 8; the hole at x = 3 sets 0x10.
                if (x == 0) m[0] = 0;
                if (hole) m[x >> 3] |= std::uint8_t(0x80 >> (x & 7));
            }
        }
        image.SetScanLine(y);
        mask.SetScanLine(y);
    }
    mask.EndScanLine();
    image.EndScanLine();
}

std::uint32_t PixelAt(TUnionBitmap& b, int x, int y) {
    // Only the index or the three colour bytes are compared; whatever GetPixel returns above them
    // is masked off.
    return b.BitsPerPixel == 8 ? b.GetPixel(x, y) & 0xFF : b.GetPixel(x, y) & 0xFFFFFF;
}

// Covered: 8-bit mask byte 0, 1-bit mask bit clear.
bool CoveredAt(TUnionBitmap& mask, int x, int y) {
    mask.BeginScanLine();
    const std::uint8_t* row = mask.GetScanLine(y);
    const bool covered = mask.BitsPerPixel == 8 ? row[x] == 0 : !(row[x >> 3] & (0x80 >> (x & 7)));
    mask.EndScanLine();
    return covered;
}

// The value of a floating pixel as GetPixel reads it back.
std::uint32_t Expected(TUnionBitmap& floating, int x, int y) { return PixelAt(floating, x, y); }

// The corners list where the floating image's top left, bottom left and top right go, as x, y
// pairs. The source runs backwards, from a placed pixel to the floating one, so that every pixel
// of the box gets checked.
struct MapCase {
    const char* what;
    TFrameCorners corners;
    TFrameBox box;
    // The floating pixel that placed pixel (x, y) of the box shows.
    std::function<void(int x, int y, int& column, int& row)> source;
};

TEST(FrameImage, TurnsMirrorsAndWholeScalesPlaceEveryPixelExactly) {
    // For the clockwise quarter turn, placed pixel (1, 3) comes from column 3, row 3 - 1 - 1 = 1,
    // which is the hole. At twice the size the hole fills columns 6 and 7 of rows 2 and 3.
    const MapCase cases[] = {
        {"unchanged, moved", {10, 20, 10, 23, 15, 20}, {10, 20, 5, 3}, [](int x, int y, int& c, int& r) { c = x, r = y; }},
        {"quarter turn clockwise", {3, 0, 0, 0, 3, 5}, {0, 0, 3, 5}, [](int x, int y, int& c, int& r) { c = y, r = H - 1 - x; }},
        {"quarter turn counter-clockwise", {0, 5, 3, 5, 0, 0}, {0, 0, 3, 5},
         [](int x, int y, int& c, int& r) { c = W - 1 - y, r = x; }},
        {"half turn", {5, 3, 5, 0, 0, 3}, {0, 0, 5, 3}, [](int x, int y, int& c, int& r) { c = W - 1 - x, r = H - 1 - y; }},
        {"mirrored left to right", {5, 0, 5, 3, 0, 0}, {0, 0, 5, 3}, [](int x, int y, int& c, int& r) { c = W - 1 - x, r = y; }},
        {"twice the size", {0, 0, 0, 6, 10, 0}, {0, 0, 10, 6}, [](int x, int y, int& c, int& r) { c = x / 2, r = y / 2; }},
        {"three times as wide, turned a half", {15, 3, 15, 0, 0, 3}, {0, 0, 15, 3},
         [](int x, int y, int& c, int& r) { c = W - 1 - x / 3, r = H - 1 - y; }},
    };
    for (int bits : {8, 24}) {
        TUnionBitmap image, mask;
        MakeFloating(bits, image, mask);
        for (const MapCase& m : cases) {
            SCOPED_TRACE(std::string(m.what) + (bits == 8 ? " 8-bit" : " 24-bit"));
            const TFrameBox box = FrameBox(m.corners);
            EXPECT_EQ(box.left, m.box.left);
            EXPECT_EQ(box.top, m.box.top);
            // A wrong size ends the test here, because the loops below read the placed bitmaps
            // over the whole box.
            ASSERT_EQ(box.width, m.box.width);
            ASSERT_EQ(box.height, m.box.height);
            TUnionBitmap placed, placedMask;
            ASSERT_TRUE(MapThroughFrame(image, mask, m.corners, box, placed, placedMask));
            ASSERT_EQ(placed.Width, box.width);
            ASSERT_EQ(placedMask.Height, box.height);
            int wrong = 0;
            for (int y = 0; y < box.height; ++y)
                for (int x = 0; x < box.width; ++x) {
                    int c = 0, r = 0;
                    m.source(x, y, c, r);
                    const bool hole = c == HoleX && r == HoleY;
                    // Equality is the error in both directions: covered where the hole belongs, or
                    // uncovered elsewhere. The colour under the hole is not compared.
                    if (CoveredAt(placedMask, x, y) == hole) ++wrong;
                    else if (!hole && PixelAt(placed, x, y) != Expected(image, c, r)) ++wrong;
                }
            EXPECT_EQ(wrong, 0);
        }
    }
}

TEST(FrameImage, BoxCoversFractionalCornersAndFlatFramesAreRefused) {
    // The box grows outward to whole pixels: 0.5 to 5.5 becomes 0 to 6, and 0.5 to 3.5 becomes 0
    // to 4.
    const TFrameBox box = FrameBox({0.5, 0.5, 0.5, 3.5, 5.5, 0.5});
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.top, 0);
    EXPECT_EQ(box.width, 6);
    EXPECT_EQ(box.height, 4);
    TUnionBitmap image, mask, placed, placedMask;
    MakeFloating(8, image, mask);
    // Top left and bottom left coincide, so the frame has no area. The last check has a proper
    // frame but a box of no width.
    const TFrameCorners flat{0, 0, 0, 0, 5, 0};
    EXPECT_FALSE(MapThroughFrame(image, mask, flat, TFrameBox{0, 0, 5, 1}, placed, placedMask));
    EXPECT_FALSE(MapThroughFrame(image, mask, {0, 0, 0, 3, 5, 0}, TFrameBox{0, 0, 0, 3}, placed, placedMask));
}

TEST(FrameImage, TurnedByAnAngleKeepsThePictureInsideItsBox) {
    TUnionBitmap image, mask, placed, placedMask;
    MakeFloating(24, image, mask);
    // 30 degrees about the image's middle.
    const double c = std::cos(0.5235987755982988), s = std::sin(0.5235987755982988);
    // The turn is about (2.5, 1.5), the centre of pixel (2, 1), which therefore stays in place.
    auto at = [&](double x, double y) { return std::pair{2.5 + (x - 2.5) * c - (y - 1.5) * s, 1.5 + (x - 2.5) * s + (y - 1.5) * c}; };
    const auto [x0, y0] = at(0, 0);
    const auto [x1, y1] = at(0, 3);
    const auto [x3, y3] = at(5, 0);
    const TFrameCorners corners{x0, y0, x1, y1, x3, y3};
    // The turned corners reach above and to the left of the origin, so the box starts at negative
    // coordinates and image positions need its left and top subtracted.
    const TFrameBox box = FrameBox(corners);
    ASSERT_TRUE(MapThroughFrame(image, mask, corners, box, placed, placedMask));
    // The middle pixel stays the middle pixel; the box's corners lie outside the turned picture.
    EXPECT_EQ(PixelAt(placed, 2 - box.left, 1 - box.top), Expected(image, 2, 1));
    EXPECT_FALSE(CoveredAt(placedMask, 0, 0));
    EXPECT_FALSE(CoveredAt(placedMask, box.width - 1, box.height - 1));
}

TEST(FrameImage, PreviewCarriesColoursAndCoverage) {
    for (int bits : {8, 24}) {
        TUnionBitmap image, mask;
        MakeFloating(bits, image, mask);
        platform::RGBQUAD table[256];
        image.GetColors(0, 256, table);
        // At twice the size each floating pixel fills a 2 x 2 block, hence the halved coordinates
        // below.
        const QImage preview = MakeFramePreview(image, mask, table, 2 * W, 2 * H);
        ASSERT_EQ(preview.size(), QSize(2 * W, 2 * H));
        // The painter's own format: any other is converted whole on every drag step.
        EXPECT_EQ(preview.format(), QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < 2 * H; ++y)
            for (int x = 0; x < 2 * W; ++x) {
                const QRgb p = preview.pixel(x, y);
                const int c = x / 2, r = y / 2;
                const bool hole = c == HoleX && r == HoleY;
                EXPECT_EQ(qAlpha(p), hole ? 0 : 255) << x << "," << y;
                // With zero alpha a premultiplied pixel keeps no colour to compare.
                if (hole) continue;
                const std::uint32_t v = Value(bits, c, r);
                const QRgb want = bits == 8 ? qRgb(table[v].rgbRed, table[v].rgbGreen, table[v].rgbBlue)
                                            : qRgb((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);  // rows hold blue, green, red
                // qRgb sets full alpha, so only the colour bytes are compared here; the alpha has
                // its own check above.
                EXPECT_EQ(p & 0xFFFFFF, want & 0xFFFFFF) << x << "," << y;
            }
    }
}

} // namespace frame_image_test
