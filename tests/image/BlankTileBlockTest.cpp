// Blank tiles of a colour other than the one their reader gives blank tiles
// are stored as drawn blocks, which older readers show as they are; read
// back, such a block is a blank tile of its colour again, holding no pixels.
#include "ContainerFixtures.h"
#include "UnionBitmapSeam.h"

#include "image/CompressedBlock.h"

#include <gtest/gtest.h>
#include <zlib.h>

using namespace fixtures;
using platform::COLORREF;
using platform::TFile;
using platform::TFileMode;
using testsupport::TScratchDir;

namespace {

constexpr std::int32_t kWidth = 1000, kHeight = 500;  // 3 x 2 tiles, the last column and row short
constexpr COLORREF kWhite = 0xFFFFFF;

// Every pixel of both images the same.
::testing::AssertionResult SamePixels(TUnionBitmap& a, TUnionBitmap& b) {
    for (std::int32_t y = 0; y < a.Height; y += 7)
        for (std::int32_t x = 0; x < a.Width; ++x)
            if (a.GetPixel(x, y) != b.GetPixel(x, y))
                return ::testing::AssertionFailure() << "pixel " << x << "," << y << ": " << a.GetPixel(x, y)
                                                     << " became " << b.GetPixel(x, y);
    return ::testing::AssertionSuccess();
}

struct TDepthCase {
    int bits;
    COLORREF first, second;  // two blank colours other than white at that depth
    COLORREF odd;            // a colour other than the first
};

class BlankTileBlock : public ::testing::TestWithParam<TDepthCase> {};

// Tiles 0 and 4 blank of two colours, tile 1 blank white, tile 2 drawn,
// tile 3 the first colour but one pixel, tile 5 filled whole with the
// second colour (a fill may leave its tiles drawn, its rows' padding as it was).
TEST_P(BlankTileBlock, RoundTripKeepsBlankTilesBlankInTheirColour) {
    const TDepthCase c = GetParam();
    TScratchDir dir;
    TUnionBitmap image;
    ASSERT_TRUE(image.Create(kWidth, kHeight, c.bits, nullptr));
    image.RestoreBlankTile(0, c.first);
    image.RestoreBlankTile(4, c.second);
    image.SetPixel(970, 100, c.first);
    image.SetPixel(980, 120, c.second);
    image.FillRect(c.first, image.TileRect(3));
    image.SetPixel(image.TileRect(3).left + 5, image.TileRect(3).top + 5, c.odd);
    image.FillRect(c.second, image.TileRect(5));
    const QString path = dir.file("b.bin");
    {
        TFile out(path, TFileMode::CreateAlways);
        ASSERT_TRUE(image.SaveToHandle(out, 2, false, nullptr, kWhite));
    }
    // Older readers know only the flags: the coloured tiles must be stored drawn.
    const QByteArray bytes = testsupport::ReadAll(path);
    ASSERT_GT(bytes.size(), 8 + 6);
    EXPECT_EQ(bytes.mid(8, 6), QByteArray::fromHex("000100000000"));

    TUnionBitmap back;
    back.SetBackColor(kWhite);
    ASSERT_TRUE(back.Create(kWidth, kHeight, c.bits, nullptr));
    TFile in(path, TFileMode::Read);
    ASSERT_TRUE(back.LoadFromHandle(in, 2, nullptr));
    EXPECT_EQ(in.Position(), in.Size());
    EXPECT_TRUE(SamePixels(image, back));
    for (const auto& [tile, colour] : {std::pair{0, c.first}, std::pair{4, c.second}, std::pair{5, c.second}}) {
        EXPECT_TRUE(back.State(tile).Blank) << "tile " << tile;
        EXPECT_EQ(back.BlankColor(tile), colour) << "tile " << tile;
    }
    EXPECT_TRUE(back.State(1).Blank);
    EXPECT_EQ(back.BlankColor(1), kWhite);
    EXPECT_FALSE(back.State(2).Blank);
    EXPECT_FALSE(back.State(3).Blank);
    // Only the two drawn tiles were given pixels by the read.
    EXPECT_LE(TUnionBitmapSeam::ResidentCount(back, 0), 2u);
    // Saved again, the file is the one of the design with tile 5 made blank.
    const auto saved = [&dir](TUnionBitmap& from) {
        const QString path = dir.file("again.bin");
        TFile out(path, TFileMode::CreateAlways);
        return from.SaveToHandle(out, 2, false, nullptr, kWhite) ? testsupport::ReadAll(path) : QByteArray();
    };
    const QByteArray reopened = saved(back);
    image.RestoreBlankTile(5, c.second);
    EXPECT_EQ(reopened, saved(image));
}

INSTANTIATE_TEST_SUITE_P(Depths, BlankTileBlock,
                         ::testing::Values(TDepthCase{8, 3, 200, 200},
                                           TDepthCase{24, platform::RGB(10, 20, 30), 0, 0},
                                           TDepthCase{1, 0, 0, kWhite}),
                         [](const auto& info) { return "Bits" + std::to_string(info.param.bits); });

// A tile block as an older writer put it together: head, flags, then each
// drawn tile's level blocks as given.
QByteArray BlockFile(const std::vector<QByteArray>& levels) {
    QByteArray out = QByteArray::fromHex("e001000004000000") + QByteArray(1, '\0');
    for (const QByteArray& level : levels) out += level;
    return out;
}

QByteArray Le32(std::uint32_t v) {
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i) b[i] = char(v >> (8 * i));
    return b;
}

// A mode-2 block deflated by zlib itself, as writers before ours did.
QByteArray Deflated(const QByteArray& raw) {
    uLongf length = compressBound(uLong(raw.size()));
    QByteArray packed(qsizetype(length), '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &length, reinterpret_cast<const Bytef*>(raw.constData()),
              uLong(raw.size()), 9);
    packed.resize(qsizetype(length));
    return Le32(std::uint32_t(length)) + packed;
}

// The pixels of a 24-bit tile of w x h in one colour, each row's padding `pad`.
QByteArray Solid24(int w, int h, std::uint8_t b, std::uint8_t g, std::uint8_t r, char pad = 0) {
    QByteArray row;
    for (int x = 0; x < w; ++x) row += QByteArray{} + char(b) + char(g) + char(r);
    row += QByteArray(Stride(3 * w) - 3 * w, pad);
    return row.repeated(h);
}

enum class TStored { Deflated, Raw, RawLonger };

QByteArray Stored(const QByteArray& pixels, TStored how) {
    switch (how) {
    case TStored::Deflated: return Deflated(pixels);
    case TStored::Raw: return Le32(std::uint32_t(pixels.size())) + pixels;
    case TStored::RawLonger: return Le32(std::uint32_t(pixels.size() + 3)) + pixels + "xyz";
    }
    return {};
}

struct TOlderCase {
    const char* name;
    QByteArray pixels;  // level 0 as stored
    TStored how;
    bool blank;         // read back blank of (10, 20, 30)
};

// A 7 x 5 design of one tile, its reduced levels deflated solid blocks.
TEST(BlankTileBlock, OlderFilesOneColourBlocksReadBlankAndOthersAsStored) {
    const QByteArray solid = Solid24(7, 5, 30, 20, 10);
    QByteArray nearly = solid;
    nearly[24 * 2 + 3 * 2] = char(31);
    const TOlderCase cases[] = {
        {"zlib-deflated", solid, TStored::Deflated, true},
        {"stored raw", solid, TStored::Raw, true},
        {"stored raw and longer", solid, TStored::RawLonger, true},
        {"one pixel off", nearly, TStored::Deflated, false},
        {"one pixel off, raw", nearly, TStored::Raw, false},
        {"padding not zero", Solid24(7, 5, 30, 20, 10, 9), TStored::Deflated, true},
    };
    TScratchDir dir;
    for (const TOlderCase& c : cases) {
        SCOPED_TRACE(c.name);
        TUnionBitmap probe;
        ASSERT_TRUE(probe.Create(7, 5, 24, nullptr));
        std::vector<QByteArray> levels{Stored(c.pixels, c.how)};
        for (int level = 1; level < 4; ++level) {
            const TTileRect& r = probe.TileRect(0, level);
            levels.push_back(Deflated(Solid24(r.Width(), r.Height(), 30, 20, 10)));
        }
        const QString path = dir.file("old.bin");
        ASSERT_TRUE(testsupport::WriteAll(path, BlockFile(levels)));
        TUnionBitmap back;
        ASSERT_TRUE(back.Create(7, 5, 24, nullptr));
        TFile in(path, TFileMode::Read);
        ASSERT_TRUE(back.LoadFromHandle(in, 2, nullptr));
        EXPECT_EQ(in.Position(), in.Size());
        EXPECT_EQ(bool(back.State(0).Blank), c.blank);
        EXPECT_EQ(back.BlankColor(0), c.blank ? platform::RGB(10, 20, 30) : kWhite);
        back.EnsureTile(0, 0);
        const TSelvanBitmap& tile = *back.Tile(0, 0);
        ASSERT_EQ(tile.Handle.ImageBytes(), c.pixels.size());
        // A drawn tile keeps its bytes as stored, padding included.
        if (!c.blank) {
            EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(tile.Handle.Bits.get()), c.pixels.size()), c.pixels);
        }
        EXPECT_EQ(back.GetPixel(0, 0), platform::RGB(10, 20, 30));
    }
}

// A short block that cannot be inflated fails the read, never reads blank.
TEST(BlankTileBlock, DamagedShortBlockFailsTheRead) {
    TScratchDir dir;
    const QString path = dir.file("bad.bin");
    QByteArray broken = Deflated(Solid24(7, 5, 30, 20, 10));
    broken[6] = char(broken[6] ^ 0x55);
    testsupport::WriteAll(path, BlockFile({broken, broken, broken, broken}));
    TUnionBitmap back;
    ASSERT_TRUE(back.Create(7, 5, 24, nullptr));
    TFile in(path, TFileMode::Read);
    EXPECT_FALSE(back.LoadFromHandle(in, 2, nullptr));
}

} // namespace
