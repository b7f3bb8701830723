// Tile pixel buffers reused from the budget's evictions: a tile made from a
// buffer that held other pixels must come out as a fresh one would.
#include "UnionTestSupport.h"

#include "image/SelvanBitmap.h"
#include "image/TileBuffers.h"
#include "image/TileCache.h"
#include "platform/File.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <cstring>

using namespace uniontest;

namespace {

// Leaves buffers full of 0xA5 for every tile size of the image's level 0.
void PoisonBuffers(TUnionBitmap& image) {
    for (int k = 0; k < image.Layout().Count(); ++k) {
        const TTileRect& r = image.TileRect(k, 0);
        const std::int64_t bytes = TSelvanBitmap::PixelBytes(r.Width(), r.Height(), image.BitsPerPixel);
        auto buffer = tilebuffers::Take(std::size_t(bytes));
        std::memset(buffer.get(), 0xA5, std::size_t(bytes));
        tilebuffers::Give(std::move(buffer), std::size_t(bytes));
    }
}

} // namespace

// Widths whose last tile column has padded rows (3 and 1 pixels wide).
TEST(TileBuffers, BlankAndZeroTilesFromUsedBuffersHoldOnlyTheirOwnBytes) {
    for (const int bits : {8, 24})
        for (const int width : {483, 961}) {
            SCOPED_TRACE(testing::Message() << bits << " bits, width " << width);
            TUnionBitmap image;
            ASSERT_TRUE(image.Create(width, 500, bits, nullptr));
            image.SetBackColor(bits == 8 ? 7 : platform::RGB(10, 20, 30));
            const int edge = image.TilesAcross() - 1;
            PoisonBuffers(image);
            image.EnsureTile(edge, 0);  // blank: the background
            const TSelvanBitmap& tile = *image.Tile(edge, 0);
            const std::int32_t pixelBytes = tile.Width * bits / 8;
            for (std::int32_t y = 0; y < tile.Height; ++y) {
                const std::uint8_t* row = tile.PixelRow(y);
                for (std::int32_t i = 0; i < tile.Handle.BytesPerLine; ++i) {
                    // 8-bit rows are filled whole with the index, padding too, as before.
                    const std::uint8_t expected =
                        bits == 8 ? 7 : i >= pixelBytes ? 0 : std::uint8_t(i % 3 == 0 ? 30 : i % 3 == 1 ? 20 : 10);
                    ASSERT_EQ(row[i], expected) << "row " << y << " byte " << i;
                }
            }
            PoisonBuffers(image);
            image.CreateTile(0, 0, nullptr);  // the undo store's fresh tile: zeros
            const TSelvanBitmap& zero = *image.Tile(0, 0);
            for (std::int64_t i = 0; i < zero.Handle.ImageBytes(); ++i)
                ASSERT_EQ(zero.Handle.Bits[std::size_t(i)], 0) << i;
        }
}

// A design streamed through a budget of a few tiles, so every tile after the
// first few reuses an evicted one's buffer, saves and reads back byte for
// byte as with every tile resident.
TEST(TileBuffers, ASaveUnderASmallBudgetIsTheSaveWithEveryTileResident) {
    testsupport::TScratchDir dir;
    auto saveAndReload = [&](const char* name, std::int64_t budget) {
        TBudget scoped(budget);
        TUnionBitmap image;
        EXPECT_TRUE(image.Create(1443, 1201, 24, nullptr));  // 4 x 3 tiles, the last column 3 wide
        image.SetBackColor(platform::RGB(200, 100, 50));
        // The top tile row drawn, the rest blank but for one rectangle.
        image.FillRect(platform::RGB(1, 2, 3), 0, 0, 1443, 480);
        image.FillRect(platform::RGB(90, 80, 70), 500, 500, 900, 700);
        PoisonBuffers(image);
        {
            platform::TFile out(dir.file(name), platform::TFileMode::CreateAlways);
            EXPECT_TRUE(image.SaveToHandle(out, 2, false, nullptr));
        }
        TUnionBitmap back;
        EXPECT_TRUE(back.Create(1443, 1201, 24, nullptr));
        back.SetBackColor(platform::RGB(200, 100, 50));  // blank tiles are not stored
        PoisonBuffers(back);
        platform::TFile in(dir.file(name), platform::TFileMode::Read);
        EXPECT_TRUE(back.LoadFromHandle(in, 2, nullptr));
        EXPECT_EQ(ReadAllRows(back), ReadAllRows(image));
        QFile f(dir.file(name));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    };
    const QByteArray resident = saveAndReload("resident.bin", std::int64_t(1) << 30);
    const QByteArray streamed = saveAndReload("streamed.bin", 3 * 480 * 480 * 3);
    EXPECT_FALSE(resident.isEmpty());
    EXPECT_EQ(streamed, resident);
}
