// Turning, flipping and reversing motifs keep palette indices exactly; the
// free colour of a full-colour motif; the selection's outside made transparent.
#include "tools/pattern/core/MotifImage.h"

#include <gtest/gtest.h>
#include <set>

namespace {

// Gives each pixel a value that tells its place. With one byte a pixel the indices start at 1, so
// 0 stays free as the fill, and they stay distinct while w * h is at most 255. With three bytes
// the low byte holds x + 1 and the high byte y.
TMotifImage Numbered(int w, int h, int bytes) {
    TMotifImage m;
    m.Create(w, h, bytes);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            m.Set(x, y, bytes == 1 ? std::uint32_t(1 + y * w + x) : std::uint32_t(0x010000 * y + x + 1));
    return m;
}

TEST(TurnMotif, QuarterTurnsMoveEveryIndexToItsPlace) {
    const TMotifImage m = Numbered(4, 3, 1);
    // Angles are in hundredths of a degree, and the last argument is the fill index.
    const TMotifImage q = TurnMotif(m, 9000, 0);
    ASSERT_EQ(q.Width, 3);
    ASSERT_EQ(q.Height, 4);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(q.At(3 - 1 - y, x), m.At(x, y));  // clockwise: top-left goes top-right
    const TMotifImage h = TurnMotif(m, 18000, 0), t = TurnMotif(m, -9000, 0);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) {
            // A half turn takes (0, 0) to (3, 2).
            EXPECT_EQ(h.At(3 - x, 2 - y), m.At(x, y));
            // The negative quarter turn is anticlockwise: (0, 0) goes to (0, 3), the bottom left.
            EXPECT_EQ(t.At(y, 3 - x), m.At(x, y));
        }
    // q is already turned once, so three more turns close the circle.
    const TMotifImage four = TurnMotif(TurnMotif(TurnMotif(q, 9000, 0), 9000, 0), 9000, 0);
    EXPECT_EQ(four.Pixels, m.Pixels);
}

TEST(TurnMotif, AnyAngleTakesSourceIndicesOnlyAndFillsTheCorners) {
    const TMotifImage m = Numbered(20, 11, 1);
    std::set<std::uint32_t> source(m.Pixels.begin(), m.Pixels.end());
    for (int angle : {1, 3000, 4500, 12345, 35999}) {
        const TMotifImage r = TurnMotif(m, angle, 0);
        ASSERT_FALSE(r.Empty());
        int fill = 0;
        for (std::uint8_t v : r.Pixels) {
            // Numbered never hands out 0, so a 0 here can only be fill.
            if (v == 0) {
                ++fill;
            } else {
                ASSERT_TRUE(source.count(v)) << "angle " << angle << " made index " << int(v);
            }
        }
        // At 1 and 35999 the picture is a hundredth of a degree off level, so fill in the corners
        // is not demanded.
        if (angle % 9000 != 0 && angle > 100 && angle < 35900) {
            EXPECT_GT(fill, 0) << angle;
        }
    }
    // 45 degrees grows the canvas to hold the whole picture.
    const TMotifImage d = TurnMotif(m, 4500, 0);
    // Each side spans (20 + 11) * 0.7071, about 21.9; 21 leaves room for rounding.
    EXPECT_GE(d.Width, 21);
    EXPECT_GE(d.Height, 21);
}

TEST(MotifDirections, MirrorUpDownAndBoth) {
    const TMotifImage m = Numbered(3, 2, 3);
    for (int direction = 0; direction < 4; ++direction) {
        TMotifImage t = m;
        TurnByDirection(t, direction);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) {
                // Bit 0 mirrors left to right, and 2 and 3 flip top to bottom: direction 3 reads
                // (0, 0) from (2, 1).
                const int sx = direction & 1 ? 2 - x : x, sy = direction >= 2 ? 1 - y : y;
                EXPECT_EQ(t.At(x, y), m.At(sx, sy)) << direction;
            }
    }
}

TEST(SearchFillColor, SmallestMissingRedThenGreenThenBlack) {
    TMotifImage m;
    m.Create(256, 1, 3);
    for (int x = 0; x < 256; ++x)
        m.Set(x, 0, std::uint32_t(x) | (x == 0 ? 0 : 0x0100));  // every red; greens 0 and 1
    // Green 1 occurs only beside reds 1 to 255 and is still passed over, so greens count over all
    // pixels.
    EXPECT_EQ(SearchFillColor(m), 0x0200u);  // red 0, green 2, blue 0
    TMotifImage bright;
    bright.Create(2, 1, 3, 0x0505FF);
    EXPECT_EQ(SearchFillColor(bright), 0u);  // no pixel has red 0
    TMotifImage one;
    one.Create(1, 1, 3, 0x000000);
    // Red 0 is taken, so the next red serves.
    EXPECT_EQ(SearchFillColor(one), 1u);
}

TEST(ClearOutsideSelection, BytesAndBitsMarkTheOutside) {
    TMotifImage m = Numbered(10, 2, 1);
    const std::uint8_t bits[] = {0xA0, 0x40, 0xFF, 0xC0};  // row 0: x 0, 2, 9; row 1: 0..7, 8, 9
    // Two mask bytes make a row, the highest bit is the leftmost pixel, and a set bit means
    // selected.
    ClearOutsideSelection(m, bits, 2, true, 0);
    for (int x = 0; x < 10; ++x) {
        EXPECT_EQ(m.At(x, 0) != 0, x == 0 || x == 2 || x == 9) << x;
        EXPECT_NE(m.At(x, 1), 0u);
    }
    TMotifImage c = Numbered(2, 1, 3);
    const std::uint8_t bytes[] = {0, 1};
    // With false the mask has one byte a pixel, and zero means outside.
    ClearOutsideSelection(c, bytes, 2, false, 0x0000FE);
    EXPECT_EQ(c.At(0, 0), 0x0000FEu);
    EXPECT_EQ(c.At(1, 0), 2u);
}

} // namespace
