// The private clipboard block byte by byte, its three colour layouts, and
// blocks from outside that are short, damaged or lie about their sizes.
#include "image/layers/core/ClipboardBlock.h"

#include "Bitmaps.h"
#include "colour/core/Palette.h"
#include "foundation/core/ErrorLog.h"
#include "image/layers/core/ClipboardWriter.h"

#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// Works at any byte offset and in any host byte order. There is no range check, so assert the
// block's size before reading fields with it.
std::uint32_t U32(const QByteArray& b, int at) { return qFromLittleEndian<quint32>(b.constData() + at); }

void Put32(QByteArray& b, std::uint32_t v) {
    char c[4];
    qToLittleEndian<quint32>(v, c);
    b.append(c, 4);
}

// Lays out the 28 header bytes by hand, independent of the writer: kind at 0, stamp (fixed at 99)
// at 4, depth at 8, width at 12, height at 16, colour count at 20, work-area flag at 24. The
// caller appends everything that follows the header.
QByteArray Header(std::uint8_t kind, std::uint32_t bpp, std::uint32_t w, std::uint32_t h, std::uint32_t count,
                  std::uint8_t area) {
    QByteArray b;
    b.append(char(kind));
    b.append(3, '\0');
    Put32(b, 99);
    Put32(b, bpp);
    Put32(b, w);
    Put32(b, h);
    Put32(b, count);
    b.append(char(area));
    b.append(3, '\0');
    return b;
}

// Pixel values cycle from 1 to colours, and value n refers to Colours[n - 1]. colours must be at
// least 1 because of the remainder, and at most 8 for the channels to fit a byte: 30 * 8 is 240,
// while 30 * 9 would wrap.
TClipboardBlock Indexed(int colours, int w, int h) {
    TClipboardBlock block;
    block.Stamp = 1234;
    block.Width = std::uint32_t(w);
    block.Height = std::uint32_t(h);
    for (int n = 1; n <= colours; ++n) {
        TColorData c;
        c.SetNormal(std::uint8_t(10 * n), std::uint8_t(20 * n), std::uint8_t(30 * n));
        block.Colours.push_back(c);
    }
    for (int i = 0; i < w * h; ++i) block.Pixels.push_back(std::uint8_t(1 + i % colours));
    return block;
}

} // namespace

TEST(ClipboardBlock, IndexedBlockLayout) {
    const QByteArray b = WriteClipboardBlock(Indexed(1, 3, 2));
    // Header, colour length, one fixed 68-byte record, 3 x 2 pixel bytes.
    ASSERT_EQ(b.size(), 28 + 4 + 68 + 6);
    EXPECT_EQ(std::uint8_t(b[0]), 2);
    EXPECT_EQ(U32(b, 4), 1234u);
    EXPECT_EQ(U32(b, 8), 8u);
    EXPECT_EQ(U32(b, 12), 3u);
    EXPECT_EQ(U32(b, 16), 2u);
    EXPECT_EQ(U32(b, 20), 1u);
    EXPECT_EQ(std::uint8_t(b[24]), 0);
    EXPECT_EQ(U32(b, 28), 68u);
    EXPECT_EQ(U32(b, 32), 8u);  // field count of a record without texts or tags
    for (int i = 0; i < 6; ++i) EXPECT_EQ(std::uint8_t(b[100 + i]), 1);
}

TEST(ClipboardBlock, FullColourWorkAreaMaskRows) {
    // Mask rows hold one bit a pixel and are padded to four bytes: 32 pixels just fill 4 bytes, 33
    // need 8.
    for (auto [width, rowBytes] : {std::pair{32u, 4u}, std::pair{33u, 8u}, std::pair{1u, 4u}}) {
        TClipboardBlock block;
        block.BitsPerPixel = 24;
        block.Width = width;
        block.Height = 2;
        block.FromWorkArea = 1;
        block.BackgroundColor = 0x00FF8040;
        block.Pixels.assign(std::size_t(width) * 2 * 3, 7);
        // Each byte has only its top bit set, which is the leftmost of its eight pixels; so in row
        // 1 pixel 0 is set and pixel 1 is clear.
        block.MaskRows.assign(std::size_t(rowBytes) * 2, 0x80);
        EXPECT_EQ(block.MaskRowBytes(), rowBytes);
        const QByteArray b = WriteClipboardBlock(block);
        // 32 is the header plus the four-byte background colour. Pixel rows are not padded, unlike
        // mask rows: width 33 gives 32 + 198 + 16 = 246.
        EXPECT_EQ(std::size_t(b.size()), 32 + width * 2 * 3 + rowBytes * 2);
        EXPECT_EQ(U32(b, 20), 0u);
        EXPECT_EQ(U32(b, 28), 0x00FF8040u);
        TClipboardBlock back;
        ASSERT_EQ(ParseClipboardBlock(b, back), 0u);
        EXPECT_EQ(back.Pixels, block.Pixels);
        EXPECT_TRUE(back.MaskBit(0, 1));
        EXPECT_FALSE(back.MaskBit(1, 1));
    }
}

TEST(ClipboardBlock, IndexedRoundTripKeepsColoursAndPixels) {
    TClipboardBlock block = Indexed(3, 4, 3);
    block.Colours[1].SetColorName(QStringLiteral("Rose"));
    block.Colours[2].SetProtect(true);
    TClipboardBlock back;
    ASSERT_EQ(ParseClipboardBlock(WriteClipboardBlock(block), back), 0u);
    ASSERT_EQ(back.ColorCount(), 3u);
    EXPECT_EQ(back.Pixels, block.Pixels);
    EXPECT_EQ(*back.Colours[1].GetColorName(), QStringLiteral("Rose"));
    EXPECT_TRUE(back.Colours[2].IsEqual(block.Colours[2]));
    EXPECT_EQ(back.Stamp, 1234u);
}

// Kind 7 passes at 24 bits, whereas an 8-bit block of unknown kind is refused further down. The
// kind tells how the colours are stored, and a full-colour block carries none.
TEST(ClipboardBlock, FullColourBlockIsReadWhateverItsKind) {
    QByteArray b = Header(7, 24, 1, 1, 0, 0);
    Put32(b, 0xFFFFFF);
    b.append("\x01\x02\x03", 3);
    TClipboardBlock back;
    ASSERT_EQ(ParseClipboardBlock(b, back), 0u);
    EXPECT_EQ(back.Pixels, (std::vector<std::uint8_t>{1, 2, 3}));
}

TEST(ClipboardBlock, HighColourExpandsToEightBitsAChannel) {
    QByteArray b = Header(2, 15, 2, 1, 0, 0);
    Put32(b, 0);
    b.append("\xFF\x7F", 2);                 // 0x7FFF: white
    // Low byte first, so this pixel is 0x0010. The expected 132 is 16 * 8 + 16 / 4; a bare shift
    // would give 128, and 248 instead of 255 for white.
    b.append(char(0x10));  // blue 16
    b.append(char(0x00));
    TClipboardBlock back;
    ASSERT_EQ(ParseClipboardBlock(b, back), 0u);
    EXPECT_EQ(back.BitsPerPixel, 24u);
    EXPECT_EQ(back.Pixels, (std::vector<std::uint8_t>{255, 255, 255, 132, 0, 0}));
}

// Kind 0 puts its 68-byte records straight behind the header, with no length field before them,
// unlike kinds 1 and 2.
TEST(ClipboardBlock, RawRecordsOfKindZero) {
    QByteArray b = Header(0, 8, 2, 1, 1, 0);
    QByteArray record(68, '\0');
    record[4] = 3;                                  // colour kind byte
    record[6] = char(0x34), record[7] = char(0x12); // information word
    record[8] = 5;                                  // page
    record[10] = 9;                                 // number
    record[18] = char(0x30), record[19] = char(0x20), record[20] = char(0x10);
    b.append(record);
    // The length is passed because the literal holds a zero byte. Pixel value 0 is accepted
    // although no colour record belongs to it.
    b.append("\x01\x00", 2);
    TClipboardBlock back;
    ASSERT_EQ(ParseClipboardBlock(b, back), 0u);
    const TColorData& c = back.Colours[0];
    EXPECT_EQ(c.ValueKind, 3);
    EXPECT_EQ(c.Infor, 0x1234);
    EXPECT_EQ(c.Page, 5);
    EXPECT_EQ(c.Number, 9);
    EXPECT_EQ(c.GetColor(), 0x302010u);
    EXPECT_EQ(back.Pixels, (std::vector<std::uint8_t>{1, 0}));
}

// Kind 1 entries vary in length, so the size of the whole list comes first: here 9 fixed bytes,
// then texts of 8, 4, 7 and 4 bytes counting their own length fields, 32 in all.
TEST(ClipboardBlock, ColourListOfKindOne) {
    QByteArray list;
    list.append("\xC8\x00", 2);  // code 200: protected user colour
    list.append("\x02\x00", 2);  // page
    list.append(char(4));        // number
    list.append("\x30\x20\x10\x00", 4);
    Put32(list, 4), list.append("a.pl", 4);  // file name
    Put32(list, 0);                          // no colour name
    Put32(list, 3), list.append("b\0c", 3);  // tag 101 text ends at its zero
    Put32(list, 0);
    QByteArray b = Header(1, 8, 1, 1, 1, 0);
    Put32(b, std::uint32_t(list.size()));
    b.append(list);
    b.append(char(1));
    TClipboardBlock back;
    ASSERT_EQ(ParseClipboardBlock(b, back), 0u);
    const TColorData& c = back.Colours[0];
    // 0xC000 already contains 0x4000, so the expected word is 0xC0CE.
    EXPECT_EQ(c.Infor, 200 | 0xC000 | 0x4000 | 0x0006);
    EXPECT_EQ(*c.GetFileName(), QStringLiteral("a.pl"));
    EXPECT_EQ(c.GetColorName(), nullptr);
    ASSERT_NE(c.GetAdditional().FindTag(101), nullptr);
    EXPECT_STREQ(reinterpret_cast<const char*>(c.GetAdditional().FindTag(101)->Data.data()), "b");
    EXPECT_EQ(c.GetColor(), 0x302010u);
}

TEST(ClipboardBlock, HostileBlocksAreRefused) {
    const QByteArray good = WriteClipboardBlock(Indexed(2, 3, 3));
    // Changes one 32-bit field of a copy and leaves the rest valid, so a refusal can come only
    // from that field. data() detaches the copy, which keeps good intact for the other cases.
    auto with = [&](int at, std::uint32_t v) {
        QByteArray b = good;
        qToLittleEndian<quint32>(v, b.data() + at);
        return b;
    };
    QByteArray pixelTooHigh = good;
    pixelTooHigh[pixelTooHigh.size() - 1] = 3;
    QByteArray fullNoMask = Header(2, 24, 2, 2, 0, 1);
    Put32(fullNoMask, 0);
    // Twelve bytes are exactly the 2 x 2 pixels. The work-area flag calls for 8 more bytes of mask
    // rows, which are absent.
    fullNoMask.append(12, '\1');
    // Full-colour headers whose sides multiply past 64 bits with the pixel's bytes.
    auto fullColour = [](std::uint32_t bits, std::uint32_t w, std::uint32_t h, int tail) {
        // (2^32 - 1) squared is 2^64 - 2^33 + 1 and still fits 64 bits; times 3 bytes a pixel it
        // does not. A wrapped product must not pass for the true size.
        QByteArray b = Header(2, bits, w, h, 0, 0);
        Put32(b, 0);
        b.append(tail, '\1');
        return b;
    };
    const std::vector<std::pair<const char*, QByteArray>> cases = {
        {"high colour 36 bytes, sides 2^32 - 1", fullColour(15, 0xFFFFFFFF, 0xFFFFFFFF, 4)},
        {"full colour, sides 2^32 - 1", fullColour(24, 0xFFFFFFFF, 0xFFFFFFFF, 8)},
        {"full colour wider than 2^31", fullColour(24, 0x80000001, 1, 64)},
        {"empty", QByteArray()},
        {"header only", good.left(28)},
        {"zero width", with(12, 0)},
        {"zero height", with(16, 0)},
        {"huge size", with(12, 0x7FFFFFFF)},
        {"size overflow", with(16, 0xFFFFFFFF)},
        {"no colours", with(20, 0)},
        {"256 colours", with(20, 256)},
        {"colours past the end", with(28, 0x10000000)},
        {"unknown depth", with(8, 16)},
        {"unknown kind", [&] { QByteArray b = good; b[0] = 3; return b; }()},
        {"pixel without colour", pixelTooHigh},
        {"full colour without mask rows", fullNoMask},
    };
    for (const auto& [name, bytes] : cases) {
        TClipboardBlock out;
        EXPECT_EQ(ParseClipboardBlock(bytes, out), ERR_CLIPBOARD_DATA) << name;
    }
    // Every shortened form of a good block is refused, never read past its end.
    for (int n = 0; n < good.size(); ++n) {
        TClipboardBlock out;
        EXPECT_EQ(ParseClipboardBlock(good.left(n), out), ERR_CLIPBOARD_DATA) << n;
    }
}

TEST(ClipboardBlock, CopyKeepsIndicesAboveTheUsedColours) {
    // Three colours in use, yet pixels of index 7 (left by an earlier palette):
    // they are copied as 7, and the block carries colours up to 7.
    auto layer = FilledBitmap8(4, 2, 2);
    layer->SetPixel(3, 1, 7);
    TPalette palette;
    palette.SetUseColor(3);
    TClipboardBlock block;
    ASSERT_TRUE(MakeClipboardBlock(*layer, palette, nullptr, 1, block));
    EXPECT_EQ(block.Pixels, (std::vector<std::uint8_t>{2, 2, 2, 2, 2, 2, 2, 7}));
    // The count follows the highest pixel value, 7, not the 3 used colours. With only three
    // colours the parser would refuse the block, as it does for a pixel without a colour.
    EXPECT_EQ(block.ColorCount(), 7u);
    TClipboardBlock back;
    ASSERT_EQ(ParseClipboardBlock(WriteClipboardBlock(block), back), 0u);
    EXPECT_EQ(back.Pixels, block.Pixels);
}
