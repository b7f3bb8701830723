// Copies, combinations, fills and device-context copies of the tiled image.
#include "UnionTestSupport.h"

#include "image/SelvanBitmap.h"
#include "platform/DeviceContext.h"

#include <gtest/gtest.h>

using namespace uniontest;
using platform::NOTSRCCOPY;
using platform::SRCAND;
using platform::SRCCOPY;
using platform::SRCPAINT;

namespace {

// A raster operation and the byte it must give for the two operands: 0x5A | 0x0F = 0x5F, 0x5A &
// 0x0F = 0x0A, ~0x0F = 0xF0. The four results differ from one another and from 0x5A, so a mixed-up
// or skipped operation shows.
struct TOpCase {
    std::uint32_t rop;
    std::uint8_t expected;
};
// d = 0x5A, s = 0x0F
const TOpCase kByteOps[] = {{SRCCOPY, 0x0F}, {SRCPAINT, 0x5F}, {SRCAND, 0x0A}, {NOTSRCCOPY, 0xF0}};

TEST(UnionCopy, FourRasterOpsOnRowsAndTilesAtBothDepths) {
    for (int bits : {8, 24}) {
        for (const TOpCase& c : kByteOps) {
            for (bool samePlace : {false, true}) {
                // New images for each pass, so no combination sees pixels left by the one before.
                TUnionBitmap target, source;
                ASSERT_TRUE(target.Create(1000, 600, bits, nullptr));
                ASSERT_TRUE(source.Create(1000, 600, bits, nullptr));
                target.FillRect(bits == 8 ? 0x5A : 0x5A5A5A, 0, 0, 1000, 600);
                source.FillRect(bits == 8 ? 0x0F : 0x0F0F0F, 0, 0, 1000, 600);
                // With 400 the source and target columns coincide. With 10 the source columns 10
                // to 209 lie in one tile while the target columns 400 to 599 cross the border at
                // 480, so the rows must be shifted between tiles.
                const int sx = samePlace ? 400 : 10;
                ASSERT_TRUE(target.CopyRect(400, 400, 200, 150, source, sx, 400, c.rop));
                // The target rectangle crosses 480 in both directions. This pixel lies in tile 4,
                // the last of the four tiles it touches, so the copy must have gone past the first
                // tile.
                const COLORREF got = target.GetPixel(500, 500);
                EXPECT_EQ(got & 0xFF, c.expected) << bits << " bits, rop " << std::hex << c.rop << " same " << samePlace;
                if (bits == 24) {
                    // Multiplying by 0x010101 repeats the byte in all three channels, so 0x5F
                    // becomes 0x5F5F5F. The low byte checked above would not show a wrong green or
                    // blue.
                    EXPECT_EQ(got, c.expected * 0x010101u);
                }
                // One pixel before the near corner and one past the far corner: 400 + 200 = 600
                // and 400 + 150 = 550 are already outside and keep the target's value.
                EXPECT_EQ(target.GetPixel(399, 399) & 0xFF, 0x5Au);
                EXPECT_EQ(target.GetPixel(600, 550) & 0xFF, 0x5Au);
            }
        }
    }
}

TEST(UnionCopy, MixedDepthRows) {
    RGBQUAD palette[256] = {};
    // RGBQUAD holds blue, green, red in that order, so this entry is red 0x10, green 0x20, blue
    // 0x30, as the RGB() check below expects.
    palette[3] = RGBQUAD{0x30, 0x20, 0x10, 0};
    TUnionBitmap indexed;
    ASSERT_TRUE(indexed.Create(20, 5, 8, palette));
    indexed.FillRect(3, 0, 0, 20, 5);
    TUnionBitmap colour;
    ASSERT_TRUE(colour.Create(20, 5, 24, nullptr));
    ASSERT_TRUE(colour.CopyRect(0, 0, 10, 5, indexed, 5, 0, SRCCOPY));
    EXPECT_EQ(colour.GetPixel(2, 2), platform::RGB(0x10, 0x20, 0x30));
    // A source without a palette copy gives its tiles' colours.
    TUnionBitmap plain;
    ASSERT_TRUE(plain.Create(20, 5, 8, nullptr));
    plain.FillRect(3, 0, 0, 20, 5);
    RGBQUAD tileColours[256];
    plain.GetColors(0, 256, tileColours);
    // Puts a known other colour over the first result, so that a copy which draws nothing cannot
    // pass on old pixels.
    colour.FillRect(platform::RGB(9, 9, 9), 0, 0, 20, 5);
    ASSERT_TRUE(colour.CopyRect(0, 0, 10, 5, plain, 5, 0, SRCCOPY));
    EXPECT_EQ(colour.GetPixel(2, 2), platform::RGB(tileColours[3].rgbRed, tileColours[3].rgbGreen, tileColours[3].rgbBlue));
    EXPECT_NE(colour.GetPixel(2, 2), platform::RGB(9, 9, 9));
    // An 8-bit target takes 8-bit sources only.
    EXPECT_FALSE(indexed.CopyRect(0, 0, 5, 5, colour, 1, 0, SRCCOPY));

    TUnionBitmap mono;
    ASSERT_TRUE(mono.Create(20, 5, 1, nullptr));
    // Bits outside the fill below take the background, which must be 0 for them to read as zeros.
    mono.SetBackColor(0);
    mono.FillRect(1, 0, 0, 4, 5);  // bits 0..3 set
    colour.FillRect(platform::RGB(9, 9, 9), 0, 0, 20, 5);
    // Source column 1 lands on target column 0, so targets 0 to 2 read the set bits 1 to 3 and
    // targets 3 to 7 read zeros. Inverted, ones give black and zeros give white.
    ASSERT_TRUE(colour.CopyRect(0, 0, 8, 5, mono, 1, 0, NOTSRCCOPY));
    EXPECT_EQ(colour.GetPixel(0, 0), 0u);             // source bit 1
    EXPECT_EQ(colour.GetPixel(4, 0), 0xFFFFFFu);      // source bit 0
    colour.FillRect(platform::RGB(9, 9, 9), 0, 0, 20, 5);
    // A one expands to 0xFFFFFF, which leaves the target's colour under AND, and a zero expands to
    // 0, which clears it.
    ASSERT_TRUE(colour.CopyRect(0, 0, 8, 5, mono, 1, 0, SRCAND));
    EXPECT_EQ(colour.GetPixel(0, 0), platform::RGB(9, 9, 9));
    EXPECT_EQ(colour.GetPixel(4, 0), 0u);

    TUnionBitmap mono2;
    ASSERT_TRUE(mono2.Create(20, 5, 1, nullptr));
    mono2.SetBackColor(0);
    // The copy starts inside a byte, so bits 0 and 1 must keep the background 0. Bit 0 is the
    // highest of the byte, which makes 00 0000 11 equal to 0x03.
    ASSERT_TRUE(mono2.CopyRect(2, 0, 6, 5, mono, 0, 0, NOTSRCCOPY));
    EXPECT_EQ(mono2.Tile(0)->PixelRow(0)[0], 0x03);  // bits 2..5 = NOT 1111, bits 6,7 = NOT 0
    TUnionBitmap shades;
    ASSERT_TRUE(shades.Create(20, 5, 8, nullptr));
    shades.FillRect(0xFE, 0, 0, 2, 5);
    shades.FillRect(0x80, 2, 0, 20, 5);
    // With all target bits set, AND leaves just the source's converted bits. Shade 0xFE becomes a
    // one and 0x80 a zero, so the top bit of a shade does not decide, and the first byte is 1100
    // 0000 = 0xC0.
    mono2.FillRect(1, 0, 0, 20, 5);
    ASSERT_TRUE(mono2.CopyRect(0, 0, 8, 5, shades, 0, 0, SRCAND));
    EXPECT_EQ(mono2.Tile(0)->PixelRow(1)[0], 0xC0);
}

TEST(UnionCopy, ClippingOfRectangleCopies) {
    TUnionBitmap target, source;
    ASSERT_TRUE(target.Create(100, 100, 8, nullptr));
    ASSERT_TRUE(source.Create(100, 100, 8, nullptr));
    source.FillRect(0x44, 0, 0, 100, 100);
    // A negative source origin shifts the target and shrinks the size.
    ASSERT_TRUE(target.CopyRect(10, 10, 30, 30, source, -5, 0, SRCCOPY));
    // Five source columns are missing, so the target starts at 10 + 5 = 15 with width 30 - 5 = 25.
    // Columns 15 to 39 are written, and their neighbours 14 and 40 keep the default background
    // 0xFF.
    EXPECT_EQ(target.GetPixel(14, 20), 0xFFu);
    EXPECT_EQ(target.GetPixel(15, 20), 0x44u);
    EXPECT_EQ(target.GetPixel(39, 20), 0x44u);
    EXPECT_EQ(target.GetPixel(40, 20), 0xFFu);
    // Wholly outside: success, nothing changed.
    EXPECT_TRUE(target.CopyRect(200, 200, 10, 10, source, 0, 0, SRCCOPY));
    // Here the target is inside its image but the source starts past column 99, so clipping leaves
    // nothing to copy.
    EXPECT_TRUE(target.CopyRect(0, 0, 10, 10, source, 150, 0, SRCCOPY));
    EXPECT_EQ(target.GetPixel(5, 5), 0xFFu);
}

TEST(UnionCopy, BufferedCopyWithinOneImageActsOnASnapshot) {
    TUnionBitmap image;
    ASSERT_TRUE(image.Create(1000, 600, 8, nullptr));
    WritePattern(image, 1);
    // The expected values come from this copy of the rows, since the image is both source and
    // target and loses its old pixels.
    const std::vector<std::uint8_t> before = ReadAllRows(image);
    // The target lies 50 columns right and 30 rows below the source. Rows written top down in
    // place would overwrite source rows not yet read, so the checks below demand the values from
    // before the call.
    ASSERT_TRUE(image.CopyRectBuffered(450, 430, 300, 100, 400, 400, SRCCOPY));  // overlapping
    const std::int32_t bpl = image.GetBytesPerLine();
    for (int y = 430; y < 530; y += 9)
        for (int x = 450; x < 750; x += 7)
            ASSERT_EQ(image.GetPixel(x, y), before[std::size_t((y - 30) * bpl + x - 50)]) << x << "," << y;
    EXPECT_EQ(image.GetPixel(449, 430), before[std::size_t(430 * bpl + 449)]);
    // Apart: the same result through the row buffer.
    ASSERT_TRUE(image.CopyRectBuffered(0, 0, 50, 20, 900, 500, SRCCOPY));
    // Target (10, 10) reads source (910, 510). That source area lies right of the first copy's
    // target, which ends at column 749, so the first snapshot still holds its values.
    EXPECT_EQ(image.GetPixel(10, 10), before[std::size_t(510 * bpl + 910)]);
    // A source origin above the image is clipped, not read out of bounds.
    const std::vector<std::uint8_t> now = ReadAllRows(image);
    ASSERT_TRUE(image.CopyRectBuffered(100, 100, 40, 40, 600, -10, SRCCOPY));
    // Source rows -10 to -1 do not exist, so target rows 100 to 109 keep their own pixels and row
    // 110 takes source row 0.
    EXPECT_EQ(image.GetPixel(100, 109), now[std::size_t(109 * bpl + 100)]);
    EXPECT_EQ(image.GetPixel(100, 110), now[std::size_t(0 * bpl + 600)]);
    // Other operations combine the source rows with the target's, overlapping or not.
    for (auto [rop, expected] : {std::pair{SRCPAINT, +[](int d, int s) { return d | s; }},
                                 {SRCAND, +[](int d, int s) { return d & s; }},
                                 {NOTSRCCOPY, +[](int, int s) { return ~s & 0xFF; }}}) {
        // The source covers 500 to 509 both ways: a target at (0, 0) is apart from it, one at
        // (505, 503) overlaps it.
        for (auto [tx, ty] : {std::pair{0, 0}, {505, 503}}) {
            // Taken again for each pass, because the copy before has changed the image and, when
            // overlapping, the source area too.
            const std::vector<std::uint8_t> old = ReadAllRows(image);
            ASSERT_TRUE(image.CopyRectBuffered(tx, ty, 10, 10, 500, 500, rop));
            for (int y = 0; y < 10; ++y)
                for (int x = 0; x < 10; ++x)
                    ASSERT_EQ(int(image.GetPixel(tx + x, ty + y)),
                              expected(old[std::size_t((ty + y) * bpl + tx + x)],
                                       old[std::size_t((500 + y) * bpl + 500 + x)]))
                        << std::hex << rop << " " << x << "," << y;
        }
    }
    // A code the rows do not draw is refused and changes nothing.
    const std::vector<std::uint8_t> last = ReadAllRows(image);
    EXPECT_FALSE(image.CopyRectBuffered(0, 0, 10, 10, 500, 500, platform::SRCINVERT));
    EXPECT_EQ(ReadAllRows(image), last);
}

TEST(UnionCopy, WholeImageCombinationsSkipBlankTiles) {
    TUnionBitmap target, source;
    ASSERT_TRUE(target.Create(1000, 500, 24, nullptr));
    ASSERT_TRUE(source.Create(1000, 500, 24, nullptr));
    ASSERT_TRUE(target.CopyTiles(source));
    // 1000 x 500 makes three tiles across and two down. Blank onto blank passes on the state
    // alone, with no pixels loaded on either side.
    for (int t = 0; t < 6; ++t) {
        EXPECT_EQ(target.State(t).Blank, 1);
        EXPECT_FALSE(target.IsTileLoaded(t, 0));
        EXPECT_FALSE(source.IsTileLoaded(t, 0));
    }
    target.SetBackColor(0);
    source.SetBackColor(0);
    target.FillRect(platform::RGB(1, 2, 3), 0, 0, 1000, 500);
    // The other five source tiles stay blank and count as background 0 in the combinations below.
    source.FillRect(platform::RGB(0xF0, 0xF0, 0xF0), 0, 0, 480, 480);  // tile 0 only
    ASSERT_TRUE(target.CopyFrom(source, 0, 0, SRCAND));
    EXPECT_EQ(target.GetPixel(10, 10), platform::RGB(0, 0, 0));
    EXPECT_FALSE(source.IsTileLoaded(1, 0));
    EXPECT_EQ(target.State(1).Blank, 1);  // blank source tile with background 0: blank target
    EXPECT_EQ(target.GetPixel(600, 10), 0u);
    // The AND has turned the whole target to 0, so the colour is filled in again before the OR.
    target.FillRect(platform::RGB(1, 2, 3), 0, 0, 1000, 500);
    ASSERT_TRUE(target.CopyFrom(source, 0, 0, SRCPAINT));
    EXPECT_EQ(target.GetPixel(10, 10), platform::RGB(0xF1, 0xF2, 0xF3));
    // Tile 1 of the source is blank with background 0, and OR with 0 keeps the target.
    EXPECT_EQ(target.GetPixel(600, 10), platform::RGB(1, 2, 3));
    ASSERT_TRUE(target.CopyFrom(source, 0, 0, NOTSRCCOPY));
    EXPECT_EQ(target.GetPixel(10, 10), platform::RGB(0x0F, 0x0F, 0x0F));
    ASSERT_TRUE(target.CopyFrom(source, 0, 0, SRCCOPY));
    EXPECT_EQ(target.GetPixel(10, 10), platform::RGB(0xF0, 0xF0, 0xF0));
    // A blank source tile is still copied: the target shows its background here.
    EXPECT_EQ(target.GetPixel(600, 10), 0u);
}

TEST(UnionCopy, ComposeLaysContentThroughTheStencil) {
    TUnionBitmap image, content, stencil;
    for (TUnionBitmap* b : {&image, &content, &stencil})
        ASSERT_TRUE(b->Create(1000, 300, 8, nullptr));
    image.FillRect(0x11, 0, 0, 1000, 300);
    content.FillRect(0x22, 0, 0, 960, 300);  // tile 2 of the content stays blank
    stencil.FillRect(0xFF, 0, 0, 480, 300);  // keep the image in tile 0
    stencil.FillRect(0x00, 480, 0, 1000, 300);
    ASSERT_TRUE(image.ComposeTiles(content, stencil));
    EXPECT_EQ(image.GetPixel(10, 10), 0x11u);
    EXPECT_EQ(image.GetPixel(500, 10), 0x22u);
    // The stencil is 0 here and would let the content through, but the content's tile 2 is blank,
    // so the image keeps its own pixels.
    EXPECT_EQ(image.GetPixel(990, 10), 0x11u);
}

TEST(UnionCopy, DeviceContextCopiesGoTileByTile) {
    TSelvanBitmap picture;
    ASSERT_TRUE(picture.Create(100, 100, 24, nullptr));
    picture.FillColor(platform::RGB(5, 6, 7), 0, 0, 100, 100);
    TUnionBitmap image;
    ASSERT_TRUE(image.Create(1000, 1000, 24, nullptr));
    HDC dc = picture.GetDC();
    ASSERT_NE(dc, nullptr);
    // Columns and rows 450 to 509 cross the border at 480, so the copy is split over tiles 0, 1, 3
    // and 4 of the three by three grid. The last argument sets the direction: true draws into the
    // image.
    ASSERT_TRUE(image.PutSelvanRect(dc, 450, 450, 60, 60, 10, 10, SRCCOPY, true));
    for (int t : {0, 1, 3, 4})
        EXPECT_EQ(image.State(t).Blank, 0) << t;
    EXPECT_EQ(image.State(2).Blank, 1);
    EXPECT_EQ(image.GetPixel(450, 450), platform::RGB(5, 6, 7));
    EXPECT_EQ(image.GetPixel(509, 509), platform::RGB(5, 6, 7));
    EXPECT_EQ(image.GetPixel(510, 509), 0xFFFFFFu);
    // A rectangle wholly outside the image is a success with nothing to draw, not a failure.
    EXPECT_TRUE(image.PutSelvanRect(dc, 5000, 5000, 10, 10, 0, 0, SRCCOPY, true));
    picture.ReleaseDC(dc);
    // Out of the image into a bitmap.
    TSelvanBitmap out;
    ASSERT_TRUE(out.Create(20, 20, 24, nullptr));
    ASSERT_TRUE(image.PutSelvanBitmap(out, 0, 0, 20, 20, 440, 440, SRCCOPY));
    // Bitmap pixel (0, 0) comes from image (440, 440), which is still background; (15, 15) comes
    // from (455, 455), inside the area drawn above.
    EXPECT_EQ(out.GetPixel(0, 0), 0xFFFFFFu);
    EXPECT_EQ(out.GetPixel(15, 15), platform::RGB(5, 6, 7));
    // A busy bitmap gives no device context.
    HDC held = out.GetDC();
    EXPECT_FALSE(image.PutSelvanBitmap(out, 0, 0, 20, 20, 0, 0, SRCCOPY));
    out.ReleaseDC(held);
    // Loading a whole bitmap: through its context, or row by row when it is busy.
    TUnionBitmap copy;
    ASSERT_TRUE(copy.Create(100, 100, 24, nullptr));
    ASSERT_TRUE(copy.LoadFromSelvanBitmap(picture));
    EXPECT_EQ(copy.GetPixel(99, 99), platform::RGB(5, 6, 7));
    TUnionBitmap rows;
    ASSERT_TRUE(rows.Create(100, 100, 24, nullptr));
    // The open step records the tiles saved before a write, which the last check counts: the image
    // is a single tile.
    rows.UndoManager()->BeginStep(false);
    // Holding the context makes the picture busy, which forces the load onto the row path.
    HDC busy = picture.GetDC();
    ASSERT_TRUE(rows.LoadFromSelvanBitmap(picture));
    picture.ReleaseDC(busy);
    EXPECT_EQ(rows.GetPixel(50, 50), platform::RGB(5, 6, 7));
    EXPECT_EQ(rows.UndoManager()->Step(0).before.size(), 1u);  // the row path saves
}

TEST(UnionCopy, AssignCopiesTilesAndBlankness) {
    TUnionBitmap source, target;
    ASSERT_TRUE(source.Create(1000, 100, 8, nullptr));
    ASSERT_TRUE(target.Create(1000, 100, 8, nullptr));
    source.FillRect(0x31, 0, 0, 480, 100);
    // Every target tile gets pixels first, so blankness taken over from the source has something
    // to replace.
    target.FillRect(0x77, 0, 0, 1000, 100);
    ASSERT_TRUE(target.Assign(source, 0));
    EXPECT_EQ(target.GetPixel(10, 10), 0x31u);
    EXPECT_EQ(target.State(1).Blank, 1);
    // Resident pixels of a tile made blank show the background too.
    target.BeginScanLine();
    // Column 600 is in tile 1, which held 0x77 before the assignment.
    EXPECT_EQ(target.GetScanLine(10)[600], 0xFF);
    target.EndScanLine();
    // Tile by tile needs the same tiles on both sides.
    TUnionBitmap small;
    // 400 columns make one tile against the target's three, so all three calls below must refuse
    // and leave the target as it was.
    ASSERT_TRUE(small.Create(400, 100, 8, nullptr));
    small.FillRect(0x44, 0, 0, 400, 100);
    EXPECT_FALSE(target.Assign(small, 0));
    EXPECT_FALSE(target.CopyTiles(small));
    EXPECT_FALSE(target.ComposeTiles(small, small));
    EXPECT_EQ(target.GetPixel(10, 10), 0x31u);
}

} // namespace

namespace {

TEST(UnionCopy, ComposeThroughAOneBitStencil) {
    TUnionBitmap image, content, stencil;
    ASSERT_TRUE(image.Create(600, 100, 24, nullptr));
    ASSERT_TRUE(content.Create(600, 100, 24, nullptr));
    ASSERT_TRUE(stencil.Create(600, 100, 1, nullptr));
    image.FillRect(platform::RGB(10, 20, 30), 0, 0, 600, 100);
    content.FillRect(platform::RGB(200, 100, 50), 0, 0, 600, 100);
    stencil.FillRect(1, 0, 0, 600, 100);   // ones keep the image
    // This fill must come second: it cuts columns 0 to 49 out of the ones laid over the whole
    // stencil.
    stencil.FillRect(0, 0, 0, 50, 100);    // zeros show the content
    ASSERT_TRUE(image.ComposeTiles(content, stencil));
    EXPECT_EQ(image.GetPixel(10, 10), platform::RGB(200, 100, 50));
    EXPECT_EQ(image.GetPixel(60, 10), platform::RGB(10, 20, 30));
    EXPECT_EQ(image.GetPixel(590, 10), platform::RGB(10, 20, 30));
}

} // namespace

namespace {

TEST(UnionCopy, ACopyThatCannotBeMadeReportsFalse) {
    TSelvanBitmap picture;
    ASSERT_TRUE(picture.Create(50, 50, 24, nullptr));
    TUnionBitmap image;
    ASSERT_TRUE(image.Create(100, 100, 24, nullptr));
    EXPECT_FALSE(image.PutSelvanRect(nullptr, 0, 0, 10, 10, 0, 0, SRCCOPY, true));
    // Without a context only WHITENESS into the image works: all ones.
    image.FillRect(platform::RGB(1, 2, 3), 0, 0, 100, 100);
    ASSERT_TRUE(image.PutSelvanRect(nullptr, 20, 20, 10, 10, 0, 0, platform::WHITENESS, true));
    EXPECT_EQ(image.GetPixel(25, 25), 0xFFFFFFu);
    EXPECT_EQ(image.GetPixel(19, 25), platform::RGB(1, 2, 3));
    EXPECT_FALSE(image.PutSelvanRect(nullptr, 20, 20, 10, 10, 0, 0, platform::WHITENESS, false));
    HDC dc = picture.GetDC();
    ASSERT_NE(dc, nullptr);
    EXPECT_FALSE(image.PutSelvanRect(dc, 0, 0, 10, 10, 0, 0, 0x00123456, true));  // not a drawn code
    // The same call with a drawn code succeeds, so the refusal above came from the code and not
    // from the context or the rectangle.
    EXPECT_TRUE(image.PutSelvanRect(dc, 0, 0, 10, 10, 0, 0, SRCCOPY, true));
    picture.ReleaseDC(dc);
}

} // namespace

TEST(UnionCopy, FillRectSpansTilesAndIgnoresInvertedRectangles) {
    TUnionBitmap image;
    ASSERT_TRUE(image.Create(1000, 10, 8, nullptr));
    const std::vector<std::uint8_t> before = ReadAllRows(image);
    image.FillRect(7, 100, 2, 50, 8);   // right < left
    image.FillRect(7, 10, 8, 900, 2);   // bottom < top
    EXPECT_EQ(ReadAllRows(image), before);

    // Right and bottom are exclusive: columns 470 to 489 of rows 2 and 3 are filled, ten columns
    // on each side of the tile border at 480.
    image.FillRect(7, 470, 2, 490, 4);
    image.BeginScanLine();
    // The pointer leads into the image's row buffer, which is there only while row access is open,
    // so the checks come before EndScanLine.
    const std::uint8_t* row = image.GetScanLine(3);
    EXPECT_EQ(row[469], before[3 * std::size_t(image.GetBytesPerLine()) + 469]);
    EXPECT_EQ(row[470], 7);
    EXPECT_EQ(row[489], 7) << "the fill crosses into the next tile";
    EXPECT_EQ(row[490], before[3 * std::size_t(image.GetBytesPerLine()) + 490]);
    image.EndScanLine();
}
