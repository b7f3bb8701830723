/*
 * Checks the layer block a TLayerStack writes to a file and reads back, for format versions 299 to
 * 302. Write saves a stack to a scratch file and returns its bytes; a test then walks them with
 * TBlockReader, which pins down the layout on disk, or gives them to Read, which loads them into
 * another stack for comparison. Blocks built or damaged by hand show what loading refuses. The
 * block itself carries no version, so Read has to be told the one that Write used.
 */
#include "LayerFixtures.h"
#include "image/UnionBitmapSeam.h"

#include "support/TestSupport.h"
#include "platform/File.h"

#include <gtest/gtest.h>

using namespace layertest;
using testsupport::TBytes;

namespace {

// Walks a written layer block and checks its structure field by field.
struct TBlockReader {
    QByteArray data;
    // Each read moves this past what it took, so calls must follow the order of the fields in the
    // file. Once everything is read it equals the data size, which shows that nothing is left
    // over.
    qsizetype pos = 0;
    std::uint32_t u32() { const std::uint32_t v = platform::GetLE32(reinterpret_cast<const std::uint8_t*>(data.constData() + pos)); pos += 4; return v; }
    std::uint8_t u8() { return std::uint8_t(data[pos++]); }
    QByteArray take(qsizetype n) { QByteArray b = data.mid(pos, n); pos += n; return b; }
    // A tiled block of a bitmap with `tiles` tiles: returns the stored tile count.
    int tiledBlock(int tiles)
    {
        EXPECT_EQ(u32(), 480u);
        EXPECT_EQ(u32(), 4u);
        int stored = 0;
        // One flag byte per tile: 0 marks a tile whose data follows, another value a tile with
        // nothing stored.
        for (int i = 0; i < tiles; ++i) stored += u8() == 0;
        // A stored tile has four pieces, each behind its length. C++17 runs the u32() on the right
        // first, so pos is already past the prefix when the length is added: a prefix of 10 at
        // offset 50 leads to 54 + 10 = 64.
        for (int b = 0; b < 4 * stored; ++b) pos += u32();
        return stored;
    }
    void wholeBlock() { pos += u32(); }
};

QByteArray Write(TLayerStack& stack, int version, const TRect* rect = nullptr)
{
    testsupport::TScratchDir dir;
    const QString path = dir.file("layers.bin");
    {
        // The inner scope ends the file object's life before ReadAll opens the same path.
        platform::TFile file(path, platform::TFileMode::CreateAlways);
        // EXPECT rather than ASSERT, because a fatal gtest assertion cannot be used in a function
        // that returns a value.
        EXPECT_TRUE(rect ? stack.SaveToLayerFile(file, *rect, version) : stack.SaveToLayerFile(file, version));
    }
    return testsupport::ReadAll(path);
}

bool Read(TLayerStack& stack, const QByteArray& bytes, int version, const RGBQUAD* table)
{
    testsupport::TScratchDir dir;
    const QString path = dir.file("layers.bin");
    testsupport::WriteAll(path, bytes);
    platform::TFile file(path, platform::TFileMode::Read);
    // The result goes back unchecked, since some tests need the load to succeed and others need it
    // to fail.
    return stack.LoadFromLayerFile(file, version, table);
}

} // namespace

TEST(LayerFile, OneLayerIsCountCurrentAndARecordWithoutMask)
{
    TStackFixture f;
    f.Build(1, 20, 10, 8, platform::PALETTEINDEX(5));
    f.L(0).Name = "Bg";
    // The versions straddle two changes of format: below 300 the image is one whole block and from
    // 300 on it is tiled, and from 302 on a name takes two bytes a character instead of one.
    for (int version : {299, 301, 302}) {
        TBlockReader r{Write(*f.stack, version)};
        EXPECT_EQ(r.u32(), 1u);
        EXPECT_EQ(r.u32(), 0u);
        const std::uint32_t n = r.u32();
        // The length counts characters, not bytes: it is 2 for "Bg" in every version, though
        // version 302 stores four bytes.
        EXPECT_EQ(n, 2u);
        // The explicit size 4 is needed, as the array would otherwise end at the first zero byte.
        EXPECT_EQ(r.take(version >= 302 ? 4 : 2), version >= 302 ? QByteArray("B\0g\0", 4) : QByteArray("Bg"));
        EXPECT_EQ(r.u8(), 1);  // visible
        EXPECT_EQ(r.u8(), 0);  // no mask
        EXPECT_EQ(r.u32(), 20u);
        EXPECT_EQ(r.u32(), 10u);
        EXPECT_EQ(r.u8(), 8);
        if (version >= 300) EXPECT_EQ(r.tiledBlock(1), 1); else r.wholeBlock();
        EXPECT_EQ(r.pos, r.data.size()) << version;  // no mask block
    }
}

// A file without the block names its only layer as a fresh stack does:
// only a name given otherwise needs the block, and it reads back.
TEST(LayerFile, AnOnlyLayerNamedOtherwiseKeepsTheBlock)
{
    const struct {
        int layers;
        const char* name;
        bool kept;
    } cases[] = {{1, kBottomLayerName, false}, {1, "R32", true}, {1, "", true}, {2, kBottomLayerName, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TStackFixture f;
        f.Build(c.layers, 8, 8, 8, platform::PALETTEINDEX(5));
        EXPECT_EQ(f.L(0).Name, QLatin1String(kBottomLayerName));
        f.L(0).Name = QString::fromLatin1(c.name);
        EXPECT_EQ(f.stack->KeepsLayerBlock(), c.kept);
        TStackFixture again;
        again.Build(1, 8, 8, 8, platform::PALETTEINDEX(5));
        // The block is written and read in all four cases, also where KeepsLayerBlock says that it
        // can be left out.
        ASSERT_TRUE(Read(*again.stack, Write(*f.stack, 302), 302, f.table.data()));
        EXPECT_EQ(again.L(0).Name, QString::fromLatin1(c.name));
    }
}

TEST(LayerFile, ThreeLayersRoundTripInEveryVersionRange)
{
    for (int bits : {8, 24})
        for (int version : {299, 300, 301, 302}) {
            TStackFixture f;
            f.Build(3, 500, 30, bits, bits == 8 ? platform::PALETTEINDEX(5) : 0x010203);
            f.L(1).Name = QString::fromUtf8("Äpfel");
            f.L(2).Name = "";
            f.L(2).Visible = false;
            // Tiles are 480 pixels wide, so this fill covers just the second tile column of the
            // 500 wide image. Reading pixel 495 later proves that this column is restored too.
            f.L(1).Image->FillRect(bits == 8 ? platform::PALETTEINDEX(7) : 0x0A0B0C, 480, 0, 500, 30);
            // Clears the mask in row 5 only, as the bottom edge 6 is exclusive. Row 5 must come
            // back as 0 and row 6 as something else, which would catch a mask shifted by one row.
            f.L(1).LayerMask->FillRect(0, 490, 5, 500, 6);
            f.stack->SetIndex(1);
            const QByteArray bytes = Write(*f.stack, version);
            TBlockReader r{bytes};
            EXPECT_EQ(r.u32(), 3u);
            EXPECT_EQ(r.u32(), 1u);

            TStackFixture g;
            // The receiving canvas has the same size as the saved one, because a layer wider than
            // the open canvas is refused.
            g.Build(1, 500, 30, bits, 0);
            ASSERT_TRUE(Read(*g.stack, bytes, version, bits == 8 ? f.table.data() : nullptr)) << version;
            ASSERT_EQ(g.stack->LayerCount(), 3);
            EXPECT_EQ(g.stack->LayerIndex, 1);
            EXPECT_EQ(g.L(1).Name, QString::fromUtf8("Äpfel"));
            EXPECT_TRUE(g.L(2).Name.isEmpty());
            EXPECT_FALSE(g.L(2).Visible);
            EXPECT_EQ(g.L(0).LayerMask, nullptr);
            ASSERT_NE(g.L(2).LayerMask, nullptr);
            EXPECT_EQ(g.L(1).Image->BitsPerPixel, bits);
            EXPECT_EQ(g.L(1).Image->GetPixel(495, 10), f.L(1).Image->GetPixel(495, 10)) << version;
            EXPECT_EQ(g.L(0).Image->GetPixel(3, 3), f.L(0).Image->GetPixel(3, 3));
            EXPECT_EQ(g.L(1).LayerMask->GetPixel(495, 5), 0u);
            EXPECT_NE(g.L(1).LayerMask->GetPixel(495, 6), 0u);
            EXPECT_EQ(g.stack->CurrentBitmap, g.L(1).Image.get());
        }
}

TEST(LayerFile, VersionsAroundUnicodeNamesDifferOnlyInTheNames)
{
    TStackFixture f;
    f.Build(2, 8, 8, 24, 0xFFFFFF);
    f.L(1).Name = "ab";
    const QByteArray v301 = Write(*f.stack, 301), v302 = Write(*f.stack, 302);
    EXPECT_EQ(v302.size() - v301.size(), 2 + 10);  // "Background" and "ab": one more byte a character
}

TEST(LayerFile, RectangleFormStoresLayersOfTheRectangleSize)
{
    TStackFixture f;
    f.Build(2, 40, 30, 8, platform::PALETTEINDEX(5));
    f.L(0).Image->FillRect(platform::PALETTEINDEX(9), 10, 10, 11, 11);
    // Right and bottom are exclusive, so the stored layers are 20 - 10 = 10 wide and 15 - 10 = 5
    // high, and the pixel painted at 10, 10 arrives at 0, 0.
    const TRect rect{10, 10, 20, 15};
    const QByteArray bytes = Write(*f.stack, 302, &rect);
    TStackFixture g;
    ASSERT_TRUE(Read(*g.stack, bytes, 302, f.table.data()));
    EXPECT_EQ(g.L(0).Image->Width, 10);
    EXPECT_EQ(g.L(1).LayerMask->Height, 5);
    EXPECT_EQ(g.L(0).Image->GetPixel(0, 0), 9u);
}

TEST(LayerFile, SavingSwapsOutEveryLayerButTheCurrent)
{
    TStackFixture f;
    f.Build(3, 8, 8, 24, 0xFFFFFF);
    // Every image is painted first, so that a count of 0 after saving cannot come from an image
    // that was never drawn on.
    for (int i = 0; i < 3; ++i) f.L(i).Image->FillRect(0x111111 * (i + 1), 0, 0, 8, 8);
    f.stack->SetIndex(1);
    Write(*f.stack, 302);
    EXPECT_TRUE(TUnionBitmapSeam::ResidentCount(*f.L(1).Image, 0) > 0);
    EXPECT_TRUE(TUnionBitmapSeam::ResidentCount(*f.L(0).Image, 0) == 0);
    EXPECT_TRUE(TUnionBitmapSeam::ResidentCount(*f.L(2).Image, 0) == 0);
}

TEST(LayerFile, AMaskBlockFollowsEveryLaterRecordEvenWithoutAMask)
{
    // A stack whose second layer lost its mask still writes a readable block.
    TStackFixture f;
    f.Build(2, 8, 8, 24, 0xFFFFFF);
    f.L(1).LayerMask.reset();
    const QByteArray bytes = Write(*f.stack, 302);
    TStackFixture g;
    ASSERT_TRUE(Read(*g.stack, bytes, 302, nullptr));
    ASSERT_EQ(g.stack->LayerCount(), 2);
    EXPECT_EQ(g.L(1).LayerMask->GetPixel(3, 3), 0u);  // opaque
}

TEST(LayerFile, HostileBlocksFailAndKeepTheOpenStack)
{
    TStackFixture model;
    model.Build(2, 8, 8, 8, platform::PALETTEINDEX(5));
    const QByteArray good = Write(*model.stack, 302);
    // Builds the start of a block with one layer, current index 0, visible and without a mask, up
    // to the depth byte. Each caller spoils one field and leaves the others plausible.
    auto record = [](std::uint32_t nameLength, std::uint32_t w, std::uint32_t h, std::uint8_t bits) {
        TBytes b;
        b.u32(1).i32(0).u32(nameLength);
        // A length above 16 gets no name bytes at all, so the 5000 case stays small.
        if (nameLength <= 16) b.fill('a', int(nameLength) * 2);
        b.u8(1).u8(0).u32(w).u32(h).u8(bits);
        return b.data;
    };
    QByteArray otherTiles = good;  // tile size 240 in the first block
    // The offset adds up the fields before the first tile size: count, current index and name
    // length at 4 bytes each, "Background" at 20, the visible and mask flags at 2, then width,
    // height and depth at 9, which makes 43.
    platform::PutLE32(reinterpret_cast<std::uint8_t*>(otherTiles.data()) + 4 + 4 + 4 + 20 + 2 + 9, 240);
    const QByteArray cases[] = {
        TBytes().u32(0).i32(0).data,                       // no layer
        TBytes().u32(100).i32(0).data,                     // too many
        TBytes().u32(2).i32(2).data,                       // current past the end
        TBytes().u32(2).i32(-1).data,                      // negative current
        record(5000, 8, 8, 8),                             // name too long
        record(1, 0, 8, 8),                                // no width
        record(1, 9, 8, 8),                                // wider than the canvas
        record(1, 8, 0x7FFFFFFF, 8),                       // absurd height
        record(1, 8, 8, 16),                               // depth
        good.left(good.size() - 3),                        // cut short
        otherTiles,
    };
    for (const QByteArray& bytes : cases) {
        TStackFixture f;
        f.Build(2, 8, 8, 8, platform::PALETTEINDEX(5));
        // The address identifies the layer object: a failed load that replaced the layers with
        // equal ones would still be noticed.
        TSvLayer* top = &f.L(1);
        EXPECT_FALSE(Read(*f.stack, bytes, 302, f.table.data())) << bytes.toHex().left(60).toStdString();
        ASSERT_EQ(f.stack->LayerCount(), 2);
        EXPECT_EQ(&f.L(1), top);
        EXPECT_EQ(f.stack->CurrentBitmap, top->Image.get());
    }
}
