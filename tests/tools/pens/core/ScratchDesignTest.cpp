// The scratch effect on a tiled design, as the tool window runs it: the
// design ends with the pixels the walk gives on a flat copy of it, across
// tile edges, with the rows padded (8 bits, an odd width) or not, and with a
// selection only the selected pixels of its rectangle change.
#include "tools/pens/core/ScratchDesign.h"

#include "image/UnionBitmap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Three tiles across and two down; 8 bits pad this width's rows to four bytes.
constexpr int kTiledW = 1001, kTiledH = 503;

std::uint8_t TiledValue(int x, int y, int channel) { return std::uint8_t(x * 7 + y * 13 + channel * 101); }

std::vector<std::uint8_t> TiledPixels(TUnionBitmap& design, int bpp) {
    std::vector<std::uint8_t> rows(std::size_t(kTiledW) * kTiledH * std::size_t(bpp));
    EXPECT_TRUE(design.ReadRowSegment(rows.data(), kTiledW * bpp, {0, 0, kTiledW, kTiledH}));
    return rows;
}

TEST(ScratchDesign, EndsWithThePixelsOfTheWalkOnAFlatCopy) {
    struct TCase {
        int bpp, angle;
        TTileRect rect;  // the whole design, or a selection's bounds
        int length = 3, width = 3, density = 3;
    };
    const TTileRect all{0, 0, kTiledW, kTiledH};
    // Steep angles go a band of rows at a time: the design is taller than a
    // band, and the longest strokes reach across the bands' edges.
    const TCase cases[] = {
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
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bpp << " bytes, angle " << c.angle << ", length " << c.length << ", rect "
                                        << c.rect.left << "," << c.rect.top << " - " << c.rect.right << ","
                                        << c.rect.bottom);
        const bool whole = c.rect == all;
        TUnionBitmap design;
        ASSERT_TRUE(design.Create(kTiledW, kTiledH, c.bpp * 8, nullptr));
        std::vector<std::uint8_t> flat(std::size_t(kTiledW) * kTiledH * std::size_t(c.bpp));
        for (int y = 0, i = 0; y < kTiledH; ++y)
            for (int x = 0; x < kTiledW; ++x)
                for (int k = 0; k < c.bpp; ++k)
                    flat[std::size_t(i++)] = TiledValue(x, y, k);
        ASSERT_TRUE(design.WriteRowSegment(flat.data(), kTiledW * c.bpp, {0, 0, kTiledW, kTiledH}));

        // A selection of every third pixel and of diagonal bands.
        std::vector<std::uint8_t> selected;
        if (!whole)
            for (int y = c.rect.top; y < c.rect.bottom; ++y)
                for (int x = c.rect.left; x < c.rect.right; ++x)
                    selected.push_back(std::uint8_t((x + y) % 3 == 0 || (x + 2 * y) % 50 < 20));
        TScratchJob job;
        job.Rect = c.rect;
        job.BytesPerPixel = c.bpp;
        job.Selection = whole ? nullptr : selected.data();
        job.Settings = {c.angle, c.density, c.length, c.width};

        // The same walk on the rectangle's rows of the flat copy, then put back.
        const std::size_t rowBytes = std::size_t(c.rect.Width() * c.bpp);
        std::vector<std::uint8_t> work(rowBytes * std::size_t(c.rect.Height()));
        for (int y = c.rect.top; y < c.rect.bottom; ++y)
            std::memcpy(work.data() + std::size_t(y - c.rect.top) * rowBytes,
                        flat.data() + (std::size_t(y) * kTiledW + std::size_t(c.rect.left)) * std::size_t(c.bpp), rowBytes);
        TStrokeRandom plain(5);
        ASSERT_TRUE(RunScratch(job, work.data(), rowBytes, plain));
        std::vector<std::uint8_t> expected = flat;
        for (int y = c.rect.top; y < c.rect.bottom; ++y)
            std::memcpy(expected.data() + (std::size_t(y) * kTiledW + std::size_t(c.rect.left)) * std::size_t(c.bpp),
                        work.data() + std::size_t(y - c.rect.top) * rowBytes, rowBytes);
        ASSERT_NE(expected, flat);  // the walk changed something worth comparing

        TStrokeRandom random(5);
        ASSERT_TRUE(ScratchDesign(design, job, random));
        EXPECT_EQ(random.State(), plain.State());  // the same numbers taken: the tool's next seed follows
        EXPECT_TRUE(TiledPixels(design, c.bpp) == expected);
    }
}

} // namespace
