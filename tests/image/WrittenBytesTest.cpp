// The image block's bytes of fixed designs, as digests recorded from the
// sequential one-tile-at-a-time writer (the reduced levels made as the Full
// View shows them, a check kept a check), compressed at the blocks' level.
// Any change to how tiles are coded or ordered must leave every written file
// byte for byte the same; a change of compressor changes these on purpose.
#include "ContainerFixtures.h"
#include "UnionTestSupport.h"

#include "image/TileCache.h"

#include <QCryptographicHash>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

using platform::TFile;
using platform::TFileMode;
using testsupport::TScratchDir;

namespace {

// Four kinds of tile: noise that does not compress (a raw mode-2 block), a
// smooth gradient, flat colour with stripes, and blank tiles never written.
// 1,300 x 1,000 is 3 x 3 tiles with short edge tiles on both axes.
void PaintDesign(TUnionBitmap& image)
{
    const int bpp = image.BitsPerPixel;
    std::uint32_t seed = 12345;
    ASSERT_TRUE(image.BeginScanLine());
    for (int y = 0; y < 960; ++y) {
        std::uint8_t* row = image.GetScanLine(y);
        for (int x = 0; x < image.Width; ++x) {
            seed = seed * 1664525u + 1013904223u;
            std::uint8_t v;
            if (x < 480 && y < 480) v = std::uint8_t(seed >> 24);               // noise
            else if (x >= 960) v = std::uint8_t((x + 2 * y) / 7);              // gradient
            else v = std::uint8_t(((x / 37) ^ (y / 53)) % 12 + 2 + (x % 97 == 0));  // stripes
            if (bpp == 8) row[x] = v;
            else {
                row[3 * x] = v;
                row[3 * x + 1] = std::uint8_t(v * 3 + (seed >> 28));
                row[3 * x + 2] = std::uint8_t(255 - v);
            }
        }
        // The last tile row (960 to 999) is never written: blank tiles.
        image.SetScanLine(y);
    }
    image.EndScanLine();
}

QByteArray SaveBlock(TUnionBitmap& image, std::uint8_t mode)
{
    TScratchDir dir;
    const QString path = dir.file("block.bin");
    {
        TFile file(path, TFileMode::CreateAlways);
        EXPECT_TRUE(image.SaveToHandle(file, mode, false, nullptr));
    }
    return testsupport::ReadAll(path);
}

std::string Digest(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().left(24).toStdString();
}

// A design of the same size whose every level is made and swapped out, so
// that buffers of each tile size go back to the kept buffers full of 0xA5.
void LeaveJunkInTheKeptBuffers(int bpp, const RGBQUAD* palette)
{
    TUnionBitmap junk;
    ASSERT_TRUE(junk.Create(1300, 1000, bpp, bpp == 8 ? palette : nullptr));
    ASSERT_TRUE(junk.BeginScanLine());
    for (int y = 0; y < junk.Height; ++y) {
        std::memset(junk.GetScanLine(y), 0xA5, std::size_t(junk.Width) * std::size_t(bpp / 8));
        junk.SetScanLine(y);
    }
    junk.EndScanLine();
    SaveBlock(junk, 2);
    junk.ReleaseTileCache();
}

void FillPalette(RGBQUAD (&palette)[256])
{
    for (int i = 0; i < 256; ++i) palette[i] = RGBQUAD{std::uint8_t(i), std::uint8_t(i / 2), std::uint8_t(255 - i), 0};
}

struct TCase {
    int bpp;
    std::uint8_t mode;
    const char* digest;
};

TEST(WrittenBytes, DesignsKeepTheirBytesFreshAndAfterAReadBack)
{
    const TCase cases[] = {
        {8, 2, "8fe2f716f063affbb7f67d70"},
        {24, 2, "b2872a6a4d9a40e71acdea82"},
        {8, 0, "a473550f7d9f40ac7dd22da7"},
        {24, 0, "f07c5224d551cd1361556513"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bpp << " bits, mode " << int(c.mode));
        TUnionBitmap image;
        RGBQUAD palette[256];
        FillPalette(palette);
        ASSERT_TRUE(image.Create(1300, 1000, c.bpp, c.bpp == 8 ? palette : nullptr));
        PaintDesign(image);
        // Tile buffers kept from another design hold its bytes: the save's
        // reduced tiles take them, and none of it may reach the file.
        LeaveJunkInTheKeptBuffers(c.bpp, palette);
        const QByteArray fresh = SaveBlock(image, c.mode);
        EXPECT_EQ(Digest(fresh), c.digest);
        // Saved again with every reduced level current: the same bytes.
        EXPECT_EQ(SaveBlock(image, c.mode), fresh);

        // Read back, the design writes itself out unchanged.
        TScratchDir dir;
        const QString path = dir.file("in.bin");
        {
            TFile out(path, TFileMode::CreateAlways);
            ASSERT_EQ(out.Write(fresh.constData(), std::size_t(fresh.size())), true);
        }
        TUnionBitmap back;
        ASSERT_TRUE(back.Create(1300, 1000, c.bpp, c.bpp == 8 ? palette : nullptr));
        TFile in(path, TFileMode::Read);
        ASSERT_TRUE(back.LoadFromHandle(in, c.mode, nullptr));
        EXPECT_EQ(in.Position(), in.Size());
        EXPECT_EQ(SaveBlock(back, c.mode), fresh);
    }
}

// A new design's reduced levels are coded at their tile's level-0 job and
// kept while the tile budget leaves room for them, else coded at their own
// job: all, some or none kept ahead, the file is the same.
TEST(WrittenBytes, ReducedLevelsCodedAheadOrAtTheirOwnJobAlike)
{
    struct TRoom {
        const char* what;
        std::int64_t bytes;  // budget left above the resident tiles; -1: the default budget
    };
    for (const int bpp : {8, 24}) {
        TUnionBitmap image;
        RGBQUAD palette[256];
        FillPalette(palette);
        ASSERT_TRUE(image.Create(1300, 1000, bpp, bpp == 8 ? palette : nullptr));
        PaintDesign(image);
        // The noise tile comes first and its reduced levels are stored raw
        // (level 1: 57,600 bytes at 8 bits, 172,800 at 24): the room below
        // keeps none of them but some of the blocks of the tiles after it.
        const std::int64_t some = bpp == 8 ? 40 << 10 : 200 << 10;
        QByteArray first;
        for (const TRoom& room : {TRoom{"default budget", -1}, TRoom{"room for some", some}, TRoom{"no room", 0}}) {
            SCOPED_TRACE(testing::Message() << bpp << " bits, " << room.what);
            uniontest::TBudget budget(room.bytes < 0 ? 0 : tilecache::ResidentBytes() + room.bytes);
            const QByteArray bytes = SaveBlock(image, 2);
            if (first.isEmpty()) first = bytes;
            EXPECT_EQ(Digest(bytes), Digest(first));
        }
        EXPECT_EQ(Digest(first), bpp == 8 ? "8fe2f716f063affbb7f67d70" : "b2872a6a4d9a40e71acdea82");
    }
}

} // namespace
