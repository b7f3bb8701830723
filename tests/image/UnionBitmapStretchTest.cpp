// The tiled image's raster-operation copies and stretches by rows.
#include "image/SelvanBitmap.h"
#include "image/UnionBitmap.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

using platform::SRCCOPY;

namespace {

using TPixels = std::vector<std::uint32_t>;

// Works on either bitmap class because it asks just for Width and GetPixel. The reference is not
// const, so a caller must pass a bitmap it may change.
template <class TBitmap>
TPixels Row(TBitmap& bitmap, std::int32_t y) {
    TPixels v;
    for (std::int32_t x = 0; x < bitmap.Width; ++x)
        v.push_back(bitmap.GetPixel(x, y));
    return v;
}

// An 8-bit image whose pixel (x, y) is 10 y + x.
void MakeNumbered(TUnionBitmap& image, std::int32_t width, std::int32_t height) {
    // A failed ASSERT_TRUE returns from this helper alone; the test that called it runs on with an
    // image that was not created.
    ASSERT_TRUE(image.Create(width, height, 8, nullptr));
    // The value reads as row and column while the width is at most 10: 13 is column 3 of row 1. An
    // 8-bit pixel holds no more than 255, which limits the height as well.
    for (std::int32_t y = 0; y < height; ++y)
        for (std::int32_t x = 0; x < width; ++x)
            image.SetPixel(x, y, std::uint32_t(10 * y + x));
}

void MakeFilled(TSelvanBitmap& bitmap, std::int32_t width, std::int32_t height, std::uint32_t value) {
    ASSERT_TRUE(bitmap.Create(width, height, 8, nullptr));
    bitmap.FillColor(value, 0, 0, width, height);
}

} // namespace

TEST(UnionStretch, BlitClipsTheTargetAndRefusesANegativeSource) {
    TSelvanBitmap source;
    ASSERT_TRUE(source.Create(10, 1, 8, nullptr));
    // Source column x holds x + 1, so an expected value names its column and no source pixel can
    // be mistaken for the 99 of the target.
    for (int x = 0; x < 10; ++x)
        source.SetPixel(x, 0, std::uint32_t(x + 1));
    TUnionBitmap image;
    ASSERT_TRUE(image.Create(12, 1, 8, nullptr));
    image.FillRect(99, 0, 0, 12, 1);

    EXPECT_FALSE(image.BlitSelvanRect(0, 0, 10, 1, source, -1, 0, SRCCOPY));
    EXPECT_EQ(Row(image, 0), TPixels(12, 99));
    // Three of the ten columns fall left of the target. Target column 0 therefore takes source
    // column 3, value 4, and seven columns are drawn before the 99s go on.
    ASSERT_TRUE(image.BlitSelvanRect(-3, 0, 10, 1, source, 0, 0, SRCCOPY));
    EXPECT_EQ(Row(image, 0), (TPixels{4, 5, 6, 7, 8, 9, 10, 99, 99, 99, 99, 99}));
    // At the right edge only what fits is drawn; past it nothing is.
    ASSERT_TRUE(image.BlitSelvanRect(9, 0, 10, 1, source, 0, 0, SRCCOPY));
    EXPECT_EQ(Row(image, 0), (TPixels{4, 5, 6, 7, 8, 9, 10, 99, 99, 1, 2, 3}));
    // Column 12 is the first past the right edge, so nothing is left to draw. An empty result is
    // reported as false, as is the width of 0 below.
    EXPECT_FALSE(image.BlitSelvanRect(12, 0, 10, 1, source, 0, 0, SRCCOPY));
    EXPECT_FALSE(image.BlitSelvanRect(0, 0, 0, 1, source, 0, 0, SRCCOPY));
    // Drawn and refused calls alike must leave both scan counters at 0; a path that returned
    // without closing its row access would show up here.
    EXPECT_EQ(image.ScanNest(), 0);
    EXPECT_EQ(source.ScanNest, 0);
}

TEST(UnionStretch, BlitWritesPaletteColoursAndSavesOnlyTouchedTiles) {
    std::array<RGBQUAD, 256> palette{};
    // RGBQUAD lists blue, green, red, while RGB takes red first, so this entry is read back below
    // as RGB(0x30, 0x20, 0x10).
    palette[5] = RGBQUAD{0x10, 0x20, 0x30, 0};
    TSelvanBitmap source;
    MakeFilled(source, 20, 2, 5);
    source.SetColors(0, 256, palette.data());
    TUnionBitmap image;
    ASSERT_TRUE(image.Create(1200, 2, 24, nullptr));  // three tiles across
    // The step has to be open before the blit, since the before-images counted at the end are the
    // ones collected in it.
    image.UndoManager()->BeginStep(false);
    // Columns 470 to 489 cross the tile edge at 480, so tiles 0 and 1 are touched. Pixels 469 and
    // 490, just outside, must keep the white background.
    ASSERT_TRUE(image.BlitSelvanRect(470, 0, 20, 2, source, 0, 0, SRCCOPY));
    EXPECT_EQ(image.GetPixel(469, 1), 0xFFFFFFu);
    EXPECT_EQ(image.GetPixel(470, 1), platform::RGB(0x30, 0x20, 0x10));
    EXPECT_EQ(image.GetPixel(489, 0), platform::RGB(0x30, 0x20, 0x10));
    EXPECT_EQ(image.GetPixel(490, 0), 0xFFFFFFu);
    EXPECT_EQ(image.UndoManager()->Step(0).before.size(), 2u);  // the third tile is not touched
}

TEST(UnionStretch, StretchModesIntoABitmap) {
    TUnionBitmap image;
    MakeNumbered(image, 2, 2);
    struct TCase {
        std::int32_t mode;
        TPixels top, bottom;
    };
    // Mode 0 is plain, 1 turns the rows upside down and 2 mirrors the columns. Two source columns
    // fill four target columns, so each value appears twice: source row 1 (10, 11) becomes 10, 10,
    // 11, 11.
    const TCase cases[] = {
        {0, {0, 0, 1, 1}, {10, 10, 11, 11}},
        {1, {10, 10, 11, 11}, {0, 0, 1, 1}},
        {2, {1, 1, 0, 0}, {11, 11, 10, 10}},
    };
    for (const TCase& c : cases) {
        TSelvanBitmap target;
        // A new target for each mode, filled with a value the source lacks, so pixels from the
        // mode before cannot satisfy the check.
        MakeFilled(target, 4, 2, 99);
        ASSERT_TRUE(image.StretchRectToSelvan(target, 0, 0, 4, 2, image, 0, 0, 2, 2, SRCCOPY, c.mode));
        EXPECT_EQ(Row(target, 0), c.top) << c.mode;
        EXPECT_EQ(Row(target, 1), c.bottom) << c.mode;
    }
}

TEST(UnionStretch, FrontEndsClipAtTheTargetEdgeKeepingTheScale) {
    TUnionBitmap image;
    MakeNumbered(image, 8, 2);
    // Target x 1, width 4 into a 3-wide target: two columns at half scale.
    // Plain keeps the left of the source, mirrored the right.
    TSelvanBitmap plain, mirror, flip;
    MakeFilled(plain, 3, 1, 99);
    MakeFilled(mirror, 3, 1, 99);
    // Eight source columns into four give a step of 2, so the samples are columns 0, 2, 4, 6. The
    // two that fit are 0 and 2; mirrored, the sequence starts at the other end with 6 and 4.
    // Scaling to the clipped width instead would give other columns.
    ASSERT_TRUE(image.StretchToSelvan(plain, 1, 0, 4, 1, 0, 0, 8, 1, SRCCOPY));
    EXPECT_EQ(Row(plain, 0), (TPixels{99, 0, 2}));
    ASSERT_TRUE(image.StretchToSelvanMirror(mirror, 1, 0, 4, 1, 0, 0, 8, 1, SRCCOPY));
    EXPECT_EQ(Row(mirror, 0), (TPixels{99, 6, 4}));
    // Flipped, a rectangle hanging over the bottom keeps the source's bottom row.
    MakeFilled(flip, 1, 2, 99);
    // The target rectangle covers rows 1 and 2 of a bitmap with two rows, so one row fits.
    // Flipped, the first row drawn is source row 1, whose column 0 holds 10.
    ASSERT_TRUE(image.StretchToSelvanFlip(flip, 0, 1, 1, 2, 0, 0, 1, 2, SRCCOPY));
    EXPECT_EQ(Row(flip, 0), (TPixels{99}));
    EXPECT_EQ(Row(flip, 1), (TPixels{10}));
    // A target width of 0 is taken as 1.
    ASSERT_TRUE(image.StretchToSelvan(plain, 0, 0, 0, 1, 3, 0, 1, 1, SRCCOPY));
    // Column 0 takes source column 3; the 0 and 2 behind it are left from the first stretch and
    // show that just one column was written.
    EXPECT_EQ(Row(plain, 0), (TPixels{3, 0, 2}));
}

TEST(UnionStretch, FrontEndsIntoAnotherImage) {
    TUnionBitmap image;
    MakeNumbered(image, 8, 2);
    TUnionBitmap target;
    // 600 columns make two tiles, which puts a tile edge at 480 inside the target.
    ASSERT_TRUE(target.Create(600, 2, 8, nullptr));
    target.FillRect(99, 0, 0, 600, 2);
    // Left edge: target x -2, width 4 samples source columns 4 and 6.
    ASSERT_TRUE(image.StretchToUnion(target, -2, 0, 4, 1, 0, 0, 8, 1, SRCCOPY));
    // Target columns -2 to 1 stand for source columns 0, 2, 4 and 6. The first two are cut off,
    // and column 2 lies past the rectangle and keeps 99.
    EXPECT_EQ(Row(target, 0)[0], 4u);
    EXPECT_EQ(Row(target, 0)[1], 6u);
    EXPECT_EQ(Row(target, 0)[2], 99u);
    // Across the tile edge at 480, flipped and mirrored.
    ASSERT_TRUE(image.StretchToUnionFlip(target, 478, 0, 4, 2, 0, 0, 4, 2, SRCCOPY));
    // Columns 478 to 481 map to source columns 0 to 3 with the rows swapped, so (481, 0) is source
    // (3, 1), value 13, and (478, 1) is source (0, 0).
    EXPECT_EQ(Row(target, 0)[481], 13u);
    EXPECT_EQ(Row(target, 1)[478], 0u);
    ASSERT_TRUE(image.StretchToUnionMirror(target, 478, 0, 4, 2, 0, 0, 4, 2, SRCCOPY));
    // Mirrored, the columns swap and the rows stay: (478, 0) is source (3, 0), value 3, and (481,
    // 1) is source (0, 1), value 10.
    EXPECT_EQ(Row(target, 0)[478], 3u);
    EXPECT_EQ(Row(target, 1)[481], 10u);
    EXPECT_EQ(Row(target, 1)[482], 99u);
    // One image cannot be both ends.
    EXPECT_FALSE(image.StretchToUnion(image, 0, 0, 4, 1, 0, 0, 8, 1, SRCCOPY));
    EXPECT_EQ(image.GetPixel(0, 0), 0u);
}

TEST(UnionStretch, BusySourceCopiesGoThroughRows) {
    TSelvanBitmap source;
    MakeFilled(source, 4, 4, 7);
    TUnionBitmap image;
    ASSERT_TRUE(image.Create(8, 8, 8, nullptr));
    image.FillRect(99, 0, 0, 8, 8);
    // The device context is held until the end of the test, so each copy below meets a source that
    // is in use.
    HDC busy = source.GetDC();
    ASSERT_NE(busy, nullptr);
    EXPECT_TRUE(image.CopyFromSelvanBitmap(2, 2, 4, 4, source, 0, 0, SRCCOPY));
    EXPECT_EQ(image.GetPixel(2, 2), 7u);
    // The copy covers columns and rows 2 to 5, so (6, 6) is the first pixel past its corner.
    EXPECT_EQ(image.GetPixel(6, 6), 99u);
    // Nothing could be copied: said so, image untouched.
    EXPECT_FALSE(image.CopyFromSelvanBitmap(0, 0, 4, 4, source, -1, 0, SRCCOPY));
    EXPECT_EQ(image.GetPixel(0, 0), 99u);
    EXPECT_TRUE(image.PutBitmap(source));
    EXPECT_EQ(image.GetPixel(0, 0), 7u);
    source.ReleaseDC(busy);
}

// Every member takes each of the five raster operations and combines the
// source pixel 0x3C with the target pixel 0xAC the same way; an unknown code
// leaves the target as it was and says so.
TEST(UnionStretch, EveryMemberTakesEveryRasterOperation) {
    struct TOp { std::uint32_t rop; std::uint32_t pixel; bool drawn; };
    // The expected pixels are 0x3C, 0xC3, 0xBC, 0x2C and 0x90. They differ from each other and
    // from the target's 0xAC, so one operation done in place of another, or not done at all, is
    // noticed.
    const TOp ops[] = {
        {platform::SRCCOPY, 0x3C, true},         {platform::NOTSRCCOPY, 0xC3, true},
        {platform::SRCPAINT, 0xAC | 0x3C, true}, {platform::SRCAND, 0xAC & 0x3C, true},
        {platform::SRCINVERT, 0xAC ^ 0x3C, true}, {0x00550009 /* DSTINVERT */, 0xAC, false},
    };
    using TCall = bool (*)(TUnionBitmap& source, TSelvanBitmap& selvan, TUnionBitmap& image, std::uint32_t rop);
    // intoSelvan says which bitmap is the target; it picks both the fill value of the selvan
    // bitmap and the row that is checked.
    struct TMember { const char* name; bool intoSelvan; TCall call; };
    // The lambdas capture nothing, which lets them convert to the plain function pointer TCall.
    // Each gets all three bitmaps and uses the ones its member needs.
    const TMember members[] = {
        {"BlitSelvanRect", false, [](TUnionBitmap&, TSelvanBitmap& s, TUnionBitmap& t, std::uint32_t rop) {
             return t.BlitSelvanRect(0, 0, 2, 1, s, 0, 0, rop); }},
        {"StretchRectToSelvan", true, [](TUnionBitmap& u, TSelvanBitmap& s, TUnionBitmap&, std::uint32_t rop) {
             return u.StretchRectToSelvan(s, 0, 0, 2, 1, u, 0, 0, 2, 1, rop, 0); }},
        {"StretchRectToUnion", false, [](TUnionBitmap& u, TSelvanBitmap&, TUnionBitmap& t, std::uint32_t rop) {
             return u.StretchRectToUnion(t, 0, 0, 2, 1, u, 0, 0, 2, 1, rop, 0); }},
        {"StretchToSelvan", true, [](TUnionBitmap& u, TSelvanBitmap& s, TUnionBitmap&, std::uint32_t rop) {
             return u.StretchToSelvan(s, 0, 0, 2, 1, 0, 0, 2, 1, rop); }},
        {"StretchToSelvanFlip", true, [](TUnionBitmap& u, TSelvanBitmap& s, TUnionBitmap&, std::uint32_t rop) {
             return u.StretchToSelvanFlip(s, 0, 0, 2, 1, 0, 0, 2, 1, rop); }},
        {"StretchToSelvanMirror", true, [](TUnionBitmap& u, TSelvanBitmap& s, TUnionBitmap&, std::uint32_t rop) {
             return u.StretchToSelvanMirror(s, 0, 0, 2, 1, 0, 0, 2, 1, rop); }},
        {"StretchToUnion", false, [](TUnionBitmap& u, TSelvanBitmap&, TUnionBitmap& t, std::uint32_t rop) {
             return u.StretchToUnion(t, 0, 0, 2, 1, 0, 0, 2, 1, rop); }},
        {"StretchToUnionFlip", false, [](TUnionBitmap& u, TSelvanBitmap&, TUnionBitmap& t, std::uint32_t rop) {
             return u.StretchToUnionFlip(t, 0, 0, 2, 1, 0, 0, 2, 1, rop); }},
        {"StretchToUnionMirror", false, [](TUnionBitmap& u, TSelvanBitmap&, TUnionBitmap& t, std::uint32_t rop) {
             return u.StretchToUnionMirror(t, 0, 0, 2, 1, 0, 0, 2, 1, rop); }},
    };
    for (const TMember& m : members) {
        for (const TOp& op : ops) {
            // The union source and the selvan bitmap hold 0x3C when they are
            // the source, 0xAC when they are the target.
            TUnionBitmap source, image;
            // Made anew for each operation, because the operation before has already changed its
            // target.
            ASSERT_TRUE(source.Create(2, 1, 8, nullptr));
            source.FillRect(0x3C, 0, 0, 2, 1);
            // The target is one pixel wider than the two drawn, so the third must still be 0xAC
            // afterwards.
            ASSERT_TRUE(image.Create(3, 1, 8, nullptr));
            image.FillRect(0xAC, 0, 0, 3, 1);
            TSelvanBitmap selvan;
            MakeFilled(selvan, 3, 1, m.intoSelvan ? 0xAC : 0x3C);
            EXPECT_EQ(m.call(source, selvan, image, op.rop), op.drawn) << m.name << " " << std::hex << op.rop;
            const TPixels got = m.intoSelvan ? Row(selvan, 0) : Row(image, 0);
            EXPECT_EQ(got, (TPixels{op.pixel, op.pixel, 0xAC})) << m.name << " " << std::hex << op.rop;
        }
    }
}
