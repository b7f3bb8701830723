// The scratch effect on a tiled design, as the tool window runs it: the
// design ends with the pixels the walk gives on a flat copy of it, across
// tile edges, with the rows padded (8 bits, an odd width) or not, and with a
// selection only the selected pixels of its rectangle change.
#include "tools/pens/core/ScratchDesign.h"
#include "tools/pens/core/ScratchSelectionMasks.h"

#include "image/UnionBitmap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Three tiles across and two down; 8 bits pad this width's rows to four bytes.
constexpr int kTiledW = 1001, kTiledH = 503;

std::uint8_t TiledValue(int x, int y, int channel) { return std::uint8_t(x * 7 + y * 13 + channel * 101); }

struct TScratchCase {
    int bpp, angle;
    TTileRect rect;  // the whole design, or a selection's bounds
    int length = 3, width = 3, density = 3;
};

// The case run on a tiled design of `w` x `h` and, the same walk, on a flat
// copy of its rectangle's rows: the design ends with the flat copy's pixels.
void ExpectThePixelsOfTheWalkOnAFlatCopy(int w, int h, const TScratchCase& c) {
    SCOPED_TRACE(testing::Message() << w << " x " << h << ", " << c.bpp << " bytes, angle " << c.angle << ", length "
                                    << c.length << ", width " << c.width << ", rect " << c.rect.left << ","
                                    << c.rect.top << " - " << c.rect.right << "," << c.rect.bottom);
    const bool whole = c.rect == TTileRect{0, 0, w, h};
    TUnionBitmap design;
    ASSERT_TRUE(design.Create(w, h, c.bpp * 8, nullptr));
    std::vector<std::uint8_t> flat(std::size_t(w) * std::size_t(h) * std::size_t(c.bpp));
    for (int y = 0, i = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int k = 0; k < c.bpp; ++k)
                flat[std::size_t(i++)] = TiledValue(x, y, k);
    ASSERT_TRUE(design.WriteRowSegment(flat.data(), w * c.bpp, {0, 0, w, h}));

    // A selection of every third pixel and of diagonal bands.
    std::vector<std::uint8_t> selected;
    if (!whole)
        for (int y = c.rect.top; y < c.rect.bottom; ++y)
            for (int x = c.rect.left; x < c.rect.right; ++x)
                selected.push_back(std::uint8_t((x + y) % 3 == 0 || (x + 2 * y) % 50 < 20));
    TScratchJob job;
    job.Rect = c.rect;
    job.BytesPerPixel = c.bpp;
    const TTestSelectionMask mask = SelectionBytes(selected, c.rect);
    job.Selection = mask.selection;
    job.Settings = {c.angle, c.density, c.length, c.width};

    // The same walk on the rectangle's rows of the flat copy, then put back.
    const std::size_t rowBytes = std::size_t(c.rect.Width() * c.bpp);
    const std::size_t designRow = std::size_t(w) * std::size_t(c.bpp);
    std::vector<std::uint8_t> work(rowBytes * std::size_t(c.rect.Height()));
    for (int y = c.rect.top; y < c.rect.bottom; ++y)
        std::memcpy(work.data() + std::size_t(y - c.rect.top) * rowBytes,
                    flat.data() + std::size_t(y) * designRow + std::size_t(c.rect.left) * std::size_t(c.bpp), rowBytes);
    TStrokeRandom plain(5);
    ASSERT_TRUE(RunScratch(job, work.data(), rowBytes, plain));
    std::vector<std::uint8_t> expected = flat;
    for (int y = c.rect.top; y < c.rect.bottom; ++y)
        std::memcpy(expected.data() + std::size_t(y) * designRow + std::size_t(c.rect.left) * std::size_t(c.bpp),
                    work.data() + std::size_t(y - c.rect.top) * rowBytes, rowBytes);
    ASSERT_NE(expected, flat);  // the walk changed something worth comparing

    TStrokeRandom random(5);
    ASSERT_TRUE(ScratchDesign(design, job, random));
    EXPECT_EQ(random.State(), plain.State());  // the same numbers taken: the tool's next seed follows
    std::vector<std::uint8_t> ended(flat.size());
    ASSERT_TRUE(design.ReadRowSegment(ended.data(), w * c.bpp, {0, 0, w, h}));
    EXPECT_TRUE(ended == expected);
}

TEST(ScratchDesign, EndsWithThePixelsOfTheWalkOnAFlatCopy) {
    const TTileRect all{0, 0, kTiledW, kTiledH};
    // The walk goes a band of rows at a time: the design is taller than a
    // band, and the longest strokes reach across the bands' edges.
    const TScratchCase cases[] = {
        {1, 0, all},
        {3, 30, all},
        {3, 90, all},
        {1, 60, all},
        {3, 30, {470, 200, 900, 500}},  // across the tiles' corner
        {1, 120, {3, 470, 1001, 503}},  // the last rows, from the second column to the edge
        {3, 45, all, 7, 5, 5},
        {1, 135, all, 50, 1, 2},
        {3, 90, {10, 5, 700, 503}, 50, 30, 1},
        {3, 100, {0, 1, 1001, 502}, 11, 2, 4},
        // Flat angles: long strokes and wide groups across the bands' edges,
        // a selection, and settings whose decisions would outweigh the rows
        // (the walk then holds them all).
        {3, 10, all, 50, 1, 5},
        {1, 160, {2, 3, 999, 500}, 50, 30, 2},
        {3, 0, all, 7, 5, 5},
        {1, 44, all, 11, 2, 4},
        {3, 136, {0, 1, 1001, 502}, 3, 1, 5},
        {1, 179, all, 2, 1, 5},
    };
    for (const TScratchCase& c : cases)
        ExpectThePixelsOfTheWalkOnAFlatCopy(kTiledW, kTiledH, c);
}

// A design large enough that the walk's bands are drawn on several threads,
// more bands than it holds at a time.
TEST(ScratchDesign, ALargeDesignDrawnOnSeveralThreadsEndsWithThePixelsOfTheWalkOnAFlatCopy) {
    constexpr int kW = 1300, kH = 1900;
    const TTileRect all{0, 0, kW, kH};
    const TScratchCase cases[] = {
        {3, 30, all},
        {1, 170, all, 50, 1, 5},
        {3, 0, {1, 2, 1299, 1897}, 20, 7, 4},
    };
    for (const TScratchCase& c : cases)
        ExpectThePixelsOfTheWalkOnAFlatCopy(kW, kH, c);
}

// Which walks hold only a band of the rows: every steep one, and a flat one
// unless its decisions, kept for the whole walk, would take more memory than
// the rows.
TEST(ScratchDesign, AFlatWalkHoldsABandOfRowsWhereItsDecisionsTakeLessThanTheRows) {
    struct TScratchCase {
        int bpp, angle, length, width, density;
        bool bands;
    };
    const TScratchCase cases[] = {
        {3, 30, 3, 3, 3, true},  {1, 30, 3, 3, 3, true},  {3, 0, 50, 30, 5, true},
        {1, 90, 2, 1, 5, true},  {1, 0, 2, 1, 5, false},  {3, 179, 2, 1, 5, true},
        {1, 150, 3, 1, 3, true}, {1, 10, 3, 1, 5, false},
    };
    for (const TScratchCase& c : cases) {
        TScratchJob job;
        job.Rect = {0, 0, 10000, 10000};
        job.BytesPerPixel = c.bpp;
        job.Settings = {c.angle, c.density, c.length, c.width};
        EXPECT_EQ(ScratchGoesByBands(job), c.bands) << c.bpp << " bytes, angle " << c.angle << ", length " << c.length
                                                    << ", width " << c.width << ", density " << c.density;
    }
    // A column of more groups than a decision can number.
    TScratchJob tall;
    tall.Rect = {0, 0, 4, 1 << 21};
    tall.Settings = {30, 3, 3, 1};
    EXPECT_FALSE(ScratchGoesByBands(tall));
}

} // namespace
