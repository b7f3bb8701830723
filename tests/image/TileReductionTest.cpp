// The direct reduction of a tile: the nearest pixels, kept at the target's
// parity so a check stays a check, and the rows' padding untouched.
#include "UnionTestSupport.h"

#include "image/SelvanBitmap.h"
#include "image/ThumbnailTag.h"
#include "image/TileReduction.h"
#include "platform/File.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <cstring>
#include <numeric>

namespace {

// Pixels and padding of a bitmap made from a seed, so no two places agree by chance.
void FillNoise(TSelvanBitmap& bitmap, std::uint32_t seed)
{
    std::uint8_t* bits = bitmap.Handle.Bits.get();
    for (std::int64_t i = 0; i < bitmap.Handle.ImageBytes(); ++i) {
        seed = seed * 1664525u + 1013904223u;
        bits[i] = std::uint8_t(seed >> 24);
    }
}

// The pixel a nearest stretch takes along an axis, moved one on where its
// parity differs from the target's (back one at the far edge); at a whole
// even ratio, the last pixel of the block for odd targets.
std::int32_t ReductionReference(std::int32_t i, std::int32_t from, std::int32_t to)
{
    if (to < from && from % to == 0 && (from / to) % 2 == 0 && i % 2 == 1) return (i + 1) * (from / to) - 1;
    const auto nearest = std::int32_t(std::int64_t(i) * from / to);
    if (to >= from || nearest % 2 == i % 2) return nearest;
    return nearest + 1 < from ? nearest + 1 : nearest - 1;
}

TEST(TileReduction, TakesTheStretchsPixelsAtTheTargetsParityAndLeavesThePadding)
{
    RGBQUAD palette[256] = {};
    // A palette with repeated colours: the indices themselves must be copied.
    for (int i = 0; i < 256; ++i) palette[i] = RGBQUAD{std::uint8_t(i & 0xF0), 7, 9, 0};
    struct TSize { int fw, fh, tw, th; };
    const TSize sizes[] = {
        {480, 480, 240, 240}, {480, 480, 60, 60}, {340, 40, 170, 20}, {85, 85, 42, 42},
        {170, 33, 85, 16},    {5, 3, 1, 1},       {480, 7, 240, 7},   {9, 480, 9, 120},
        {400, 400, 100, 100}, {200, 200, 80, 100}, {7, 7, 4, 4},
    };
    for (const int bits : {8, 24}) {
        const int bytes = bits / 8;
        for (const TSize& z : sizes) {
            SCOPED_TRACE(testing::Message() << bits << " bits, " << z.fw << "x" << z.fh << " to " << z.tw << "x" << z.th);
            TSelvanBitmap from, direct, reference;
            ASSERT_TRUE(from.Create(z.fw, z.fh, bits, bits == 8 ? palette : nullptr));
            ASSERT_TRUE(direct.Create(z.tw, z.th, bits, bits == 8 ? palette : nullptr));
            ASSERT_TRUE(reference.Create(z.tw, z.th, bits, bits == 8 ? palette : nullptr));
            FillNoise(from, 1);
            FillNoise(direct, 2);
            FillNoise(reference, 2);
            ASSERT_TRUE(ReduceTileNearest(from, direct));
            for (int j = 0; j < z.th; ++j)
                for (int i = 0; i < z.tw; ++i)
                    std::memcpy(reference.PixelRow(j) + i * bytes,
                                from.PixelRow(ReductionReference(j, z.fh, z.th)) + ReductionReference(i, z.fw, z.tw) * bytes,
                                std::size_t(bytes));
            const auto size = std::size_t(direct.Handle.ImageBytes());
            EXPECT_EQ(std::memcmp(direct.Handle.Bits.get(), reference.Handle.Bits.get(), size), 0);
        }
    }
}

// Every other pixel stays every other pixel at any shrink: a woven check,
// stripes of one pixel across and down, in the image's indices and in its
// 1-bit mask alike (the mask's levels pick the pixels the image's pick).
TEST(TileReduction, ChecksAndOnePixelStripesSurviveEveryShrink)
{
    struct TPattern { const char* name; bool (*on)(int x, int y); };
    const TPattern patterns[] = {
        {"check", [](int x, int y) { return ((x + y) & 1) != 0; }},
        {"columns", [](int x, int) { return (x & 1) != 0; }},
        {"rows", [](int, int y) { return (y & 1) != 0; }},
    };
    struct TSize { int fw, fh, tw, th; };
    const TSize sizes[] = {{480, 480, 240, 240}, {480, 480, 120, 120}, {480, 480, 60, 60}, {200, 200, 80, 100}, {90, 60, 30, 20}};
    for (const TPattern& p : patterns)
        for (const TSize& z : sizes)
            for (const int bits : {1, 8}) {
                SCOPED_TRACE(testing::Message() << p.name << ", " << bits << " bits, " << z.fw << "x" << z.fh << " to " << z.tw << "x" << z.th);
                TSelvanBitmap from, to;
                ASSERT_TRUE(from.Create(z.fw, z.fh, bits, nullptr));
                ASSERT_TRUE(to.Create(z.tw, z.th, bits, nullptr));
                const auto set = [bits](TSelvanBitmap& b, int x, int y, bool on) {
                    std::uint8_t* row = b.PixelRow(y);
                    if (bits == 8) row[x] = on ? 9 : 8;
                    else if (on) row[x >> 3] |= std::uint8_t(0x80 >> (x & 7));
                    else row[x >> 3] &= std::uint8_t(~(0x80 >> (x & 7)));
                };
                const auto get = [bits](const TSelvanBitmap& b, int x, int y) {
                    const std::uint8_t* row = b.PixelRow(y);
                    return bits == 8 ? row[x] == 9 : (row[x >> 3] & (0x80 >> (x & 7))) != 0;
                };
                for (int y = 0; y < z.fh; ++y)
                    for (int x = 0; x < z.fw; ++x) set(from, x, y, p.on(x, y));
                ASSERT_TRUE(ReduceTileNearest(from, to));
                int wrong = 0;
                for (int y = 0; y < z.th; ++y)
                    for (int x = 0; x < z.tw; ++x) wrong += get(to, x, y) != p.on(x, y);
                EXPECT_EQ(wrong, 0);
            }
}

TEST(TileReduction, RefusesWhatItDoesNotReduce)
{
    struct TCase { int fromBits, toBits, fw, fh, tw, th; };
    const TCase cases[] = {
        {8, 24, 8, 8, 4, 4},  // depths differ
        {1, 8, 8, 8, 4, 4},   // a mask and an image
        {8, 8, 8, 8, 8, 8},   // the same size: a copy
        {4, 4, 8, 8, 4, 4},   // 4 bits a pixel
        {8, 8, 8, 8, 16, 4},  // larger on one axis
    };
    for (const TCase& c : cases) {
        TSelvanBitmap from, to;
        ASSERT_TRUE(from.Create(c.fw, c.fh, c.fromBits, nullptr));
        ASSERT_TRUE(to.Create(c.tw, c.th, c.toBits, nullptr));
        EXPECT_FALSE(ReduceTileNearest(from, to)) << c.fromBits << " to " << c.toBits << " bits";
    }
}

// Rows of noise, padding included, so a pixel taken from the wrong place shows.
void WriteNoise(TUnionBitmap& image)
{
    image.BeginScanLine();
    for (std::int32_t y = 0; y < image.Height; ++y) {
        std::uint8_t* row = image.RowBuffer(0);
        for (std::int32_t x = 0; x < image.GetBytesPerLine(); ++x) {
            std::uint32_t n = std::uint32_t(x) * 2654435761u ^ std::uint32_t(y) * 40503u;
            n ^= n >> 15;
            row[x] = std::uint8_t(n * 0x2c1b3c6du >> 24);
        }
        image.SetScanLine(y);
    }
    image.EndScanLine();
}

QByteArray SavedBytes(TUnionBitmap& image, const QString& path)
{
    {
        platform::TFile out(path, platform::TFileMode::CreateAlways);
        EXPECT_TRUE(image.SaveToHandle(out, 2, false, nullptr));
    }
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// A reduced tile as drawing shows it: made first when out of date.
std::vector<std::uint8_t> DrawnLevelTile(TUnionBitmap& image, int k, int level)
{
    HDC dc = image.GetLevelTileDC(k, level);
    const TSelvanBitmap& tile = *image.Tile(k, level);
    std::vector<std::uint8_t> bytes(tile.Handle.Bits.get(), tile.Handle.Bits.get() + tile.Handle.ImageBytes());
    image.ReleaseLevelTileDC(dc, k, level);
    return bytes;
}

// The same as the row painters make it: from the level above, when that changed.
std::vector<std::uint8_t> ChainedLevelTile(TUnionBitmap& image, int k, int level)
{
    auto dc = image.GetLevelTileMemDC(k, level);
    const TSelvanBitmap& tile = *image.Tile(k, level);
    return std::vector<std::uint8_t>(tile.Handle.Bits.get(), tile.Handle.Bits.get() + tile.Handle.ImageBytes());
}

std::vector<std::uint8_t> Thumbnail(TUnionBitmap& image)
{
    TSelvanBitmap tag;
    MakeSelvanTag(image, tag, TSelvanRect{0, 0, image.Width, image.Height});
    return std::vector<std::uint8_t>(tag.Handle.Bits.get(), tag.Handle.Bits.get() + tag.Handle.ImageBytes());
}

// The reduced levels made many tiles at once (runs of tiles on the worker
// pool, the save's jobs for a design saved new, each tile's memory taken by
// the worker or reduced only to be coded, a thumbnail's tiles made only for
// its drawing) hold what the tile-by-tile reduction makes, with every tile
// resident and within a budget of three tiles, where the runs' tiles are
// evicted and made again around each other; and a level the save coded
// without keeping it is made when drawn.
TEST(TileReduction, LevelsMadeTogetherAreTheLevelsMadeTileByTile)
{
    testsupport::TScratchDir dir;
    for (const int bits : {8, 24})
        for (const std::int64_t budget : {std::int64_t(1) << 30, std::int64_t(3) * 480 * 480 * 3}) {
            SCOPED_TRACE(testing::Message() << bits << " bits, budget " << budget);
            uniontest::TBudget scoped(budget);
            // 4 x 3 tiles, the last column 3 pixels wide, the last row 241 high.
            TUnionBitmap together, byTile;
            for (TUnionBitmap* image : {&together, &byTile}) {
                ASSERT_TRUE(image->Create(1443, 1201, bits, nullptr));
                WriteNoise(*image);
            }
            std::vector<int> all(std::size_t(together.Layout().Count()));
            std::iota(all.begin(), all.end(), 0);
            for (int level = 1; level < 4; ++level) {
                together.UpdateReducedTiles(all, level);
                for (const int k : all) {
                    together.EnsureTile(k, level);
                    const TSelvanBitmap& made = *together.Tile(k, level);
                    const std::vector<std::uint8_t> pixels(made.Handle.Bits.get(),
                                                           made.Handle.Bits.get() + made.Handle.ImageBytes());
                    EXPECT_EQ(pixels, DrawnLevelTile(byTile, k, level)) << "level " << level << ", tile " << k;
                }
            }
            const QByteArray reference = SavedBytes(byTile, dir.file("byTile.bin"));
            EXPECT_FALSE(reference.isEmpty());
            EXPECT_EQ(SavedBytes(together, dir.file("together.bin")), reference);
            const std::vector<std::uint8_t> thumbnail = Thumbnail(byTile);
            // As a new design is saved: its thumbnail first (or the level it
            // reads made first), the levels by the save; then drawn by either
            // kind of painter.
            for (const bool viewed : {false, true}) {
                for (auto* draw : {&DrawnLevelTile, &ChainedLevelTile}) {
                    SCOPED_TRACE(testing::Message() << (viewed ? "level 3 made first" : "thumbnail first"));
                    TUnionBitmap saved;
                    ASSERT_TRUE(saved.Create(1443, 1201, bits, nullptr));
                    WriteNoise(saved);
                    if (viewed) {
                        saved.UpdateReducedTiles(all, 3);
                    }
                    EXPECT_EQ(Thumbnail(saved), thumbnail);
                    EXPECT_EQ(SavedBytes(saved, dir.file("saved.bin")), reference);
                    for (int level = 1; level < 4; ++level)
                        for (const int k : all)
                            EXPECT_EQ((*draw)(saved, k, level), DrawnLevelTile(byTile, k, level))
                                << "after the save, level " << level << ", tile " << k;
                }
            }
        }
}

} // namespace
