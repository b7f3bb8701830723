// Reading pasted blocks and pictures into the floating image: palette
// appends and their limits, repeated pastes, transparency by display mode.
#include "image/layers/core/ClipboardReaders.h"

#include "colour/core/Palette.h"
#include "foundation/core/ErrorLog.h"

#include <gtest/gtest.h>

namespace {

// The height is the pixel count divided by width, so width must be a nonzero divisor of it. Colour
// n has red n, which keeps up to 255 colours distinct, and sits at Colours[n - 1] for pixel value
// n.
TClipboardBlock Block(int colours, std::vector<std::uint8_t> pixels, int width, std::uint32_t stamp = 5) {
    TClipboardBlock b;
    b.Stamp = stamp;
    b.Width = std::uint32_t(width);
    b.Height = std::uint32_t(int(pixels.size()) / width);
    for (int n = 1; n <= colours; ++n) {
        TColorData c;
        c.SetNormal(std::uint8_t(n), std::uint8_t(100 + n % 100), 7);
        b.Colours.push_back(c);
    }
    b.Pixels = std::move(pixels);
    return b;
}

// These entries differ from the colours of Block in blue, 9 against 7, so no pasted colour is
// already in the design.
TPalette Design(int used) {
    TPalette p;
    for (int i = 1; i <= used; ++i) p.SetNormal(i, 200, std::uint8_t(i), 9);
    p.SetUseColor(std::uint16_t(used));
    return p;
}

} // namespace

TEST(ClipboardReaders, OffModeAppendsFromColourTwoUnlessValueOneIsUsed) {
    {
        TPalette design = Design(10);
        TPasteMemory memory;
        TFloatingImage image;
        ASSERT_EQ(ReadSelvanFormat8To8(Block(3, {2, 3, 2, 3}, 2), sdmOff, design, memory, image), 0u);
        // Colours 2 and 3 land on 11 and 12; value v becomes v + 9.
        EXPECT_EQ(design.GetUseColor(), 12);
        EXPECT_TRUE(design.GetColorData(11).IsEqual(Block(3, {1}, 1).Colours[1]));
        EXPECT_EQ(image.Pixels, (std::vector<std::uint8_t>{11, 12, 11, 12}));
        EXPECT_FALSE(image.HasMask());
    }
    {
        TPalette design = Design(10);
        TPasteMemory memory;
        TFloatingImage image;
        ASSERT_EQ(ReadSelvanFormat8To8(Block(3, {1, 3, 2, 3}, 2), sdmOff, design, memory, image), 0u);
        // Colour 1 comes along and value 1 floats opaque in it.
        EXPECT_EQ(design.GetUseColor(), 13);
        // The shift is now the design's 10 instead of 9: 1 becomes 11 and 3 becomes 13.
        EXPECT_EQ(image.Pixels, (std::vector<std::uint8_t>{11, 13, 12, 13}));
    }
}

TEST(ClipboardReaders, NormalModeFloatsTheBackgroundAndKeepsTheLimit) {
    // Colour 1 is background in this mode and is not appended, so 51 colours take entries 201 to
    // 250, while 52 would reach 251 and are refused.
    for (auto [colours, accepted] : {std::pair{51, true}, std::pair{52, false}}) {
        TPalette design = Design(200);
        TPasteMemory memory;
        TFloatingImage image;
        const std::uint32_t code =
            ReadSelvanFormat8To8(Block(colours, {0, 1, 2, 3}, 2), sdmNormal, design, memory, image);
        EXPECT_EQ(code == 0, accepted) << colours;
        EXPECT_EQ(design.GetUseColor(), accepted ? 200 + colours - 1 : 200) << colours;
        if (!accepted) continue;
        // Values 0 and 1 both count as background: the mask is 0xFF there and the pixels are
        // written as 0.
        EXPECT_EQ(image.Mask, (std::vector<std::uint8_t>{0xFF, 0xFF, 0, 0}));
        EXPECT_EQ(image.Pixels[0], 0);
        EXPECT_EQ(image.Pixels[1], 0);
        EXPECT_LE(*std::max_element(image.Pixels.begin(), image.Pixels.end()), 251);
    }
}

TEST(ClipboardReaders, ARepeatedPasteReusesItsEntries) {
    TPalette design = Design(10);
    TPasteMemory memory;
    TFloatingImage first, second;
    const TClipboardBlock block = Block(4, {2, 3, 4, 0}, 2, 77);
    ASSERT_EQ(ReadSelvanFormat8To8(block, sdmNormal, design, memory, first), 0u);
    const int used = design.GetUseColor();
    // This must be the same memory object as in the first paste. With the stamp still 77, the
    // values map to entries 11 to 13, which already exist.
    ASSERT_EQ(ReadSelvanFormat8To8(block, sdmNormal, design, memory, second), 0u);
    EXPECT_EQ(design.GetUseColor(), used);
    EXPECT_EQ(first.Pixels, second.Pixels);
    // Another copy (another stamp) appends again.
    TFloatingImage third;
    // Colours and pixels equal the earlier block's, so the stamp alone makes this a new copy; the
    // palette goes from 13 to 16.
    ASSERT_EQ(ReadSelvanFormat8To8(Block(4, {2, 3, 4, 0}, 2, 78), sdmNormal, design, memory, third), 0u);
    EXPECT_EQ(design.GetUseColor(), used + 3);
}

TEST(ClipboardReaders, RawColoursWithForbiddenBitsAreRefused) {
    TClipboardBlock block = Block(2, {1, 2}, 2);
    block.Kind = 0;
    // Only the second colour is bad, and the count checked below must still be 10: a refusal may
    // not leave the first colour appended.
    block.Colours[1].Infor = 0x10;
    TPalette design = Design(10);
    TPasteMemory memory;
    TFloatingImage image;
    EXPECT_EQ(ReadSelvanFormat8To8(block, sdmOff, design, memory, image), ERR_CLIPBOARD_DATA);
    EXPECT_EQ(design.GetUseColor(), 10);
}

TEST(ClipboardReaders, IndexedBlockOnFullColourDesignCarriesItsColours) {
    const TClipboardBlock block = Block(2, {0, 1, 2, 2}, 2);
    TPalette design = Design(5);
    TFloatingImage image;
    // The design's palette gets no entries, so no paste memory is passed. The image stays 8-bit
    // with its own table, indexed by the block's pixel values: Colors[2] is Colours[1], green 102.
    ASSERT_EQ(ReadSelvanFormat8To24(block, sdmGauze, design, image), 0u);
    EXPECT_EQ(design.GetUseColor(), 5);
    EXPECT_EQ(image.BitsPerPixel, 8);
    EXPECT_EQ(image.Colors[2].rgbGreen, block.Colours[1].Green);
    EXPECT_EQ(image.Mask, (std::vector<std::uint8_t>{0xFF, 0xFF, 0, 0}));
}

TEST(ClipboardReaders, FullColourTransparencyByMode) {
    TClipboardBlock block;
    block.BitsPerPixel = 24;
    block.Width = 3;
    block.Height = 1;
    block.BackgroundColor = 0x0000FF;  // red
    // Pixels are stored blue, green, red, while the background colour has red in its low byte; so
    // 0, 0, 255 is a background pixel.
    block.Pixels = {0, 0, 255, 10, 20, 30, 0, 0, 255};
    TFloatingImage off, normal;
    ASSERT_EQ(ReadSelvanFormat24To24(block, sdmOff, off), 0u);
    EXPECT_FALSE(off.HasMask());
    ASSERT_EQ(ReadSelvanFormat24To24(block, sdmNormal, normal), 0u);
    EXPECT_EQ(normal.Mask, (std::vector<std::uint8_t>{0xFF, 0, 0xFF}));
    EXPECT_EQ(normal.Pixels, (std::vector<std::uint8_t>{0, 0, 0, 10, 20, 30, 0, 0, 0}));
    // A work-area block in Off mode: only the pixels outside the selection.
    block.FromWorkArea = 1;
    // One four-byte row with the leftmost pixel in the top bit: 0x40 marks pixel 1 as outside. The
    // red pixels stay opaque, since Off mode does not float the background.
    block.MaskRows = {0x40, 0, 0, 0};
    TFloatingImage area;
    ASSERT_EQ(ReadSelvanFormat24To24(block, sdmOff, area), 0u);
    EXPECT_EQ(area.Mask, (std::vector<std::uint8_t>{0, 0xFF, 0}));
}

TEST(ClipboardReaders, PlainIndexedPictureIntoAnIndexedDesign) {
    QImage picture(2, 2, QImage::Format_Indexed8);
    picture.setColorCount(256);
    for (int i = 0; i < 256; ++i) picture.setColor(i, qRgb(i, 255 - i, 3));
    picture.setPixel(0, 0, 9), picture.setPixel(1, 0, 4), picture.setPixel(0, 1, 9), picture.setPixel(1, 1, 200);
    TPalette design = Design(10);
    TPasteMemory memory;
    TFloatingImage image;
    // Only the three indices that occur in the pixels are appended, not all 256 of the table.
    ASSERT_EQ(ReadGeneralFormat8To8(picture, design, memory, image), 0u);
    // Indices in palette order: 4 -> 11, 9 -> 12, 200 -> 13.
    EXPECT_EQ(image.Pixels, (std::vector<std::uint8_t>{12, 11, 12, 13}));
    EXPECT_EQ(design.GetUseColor(), 13);
    EXPECT_EQ(design.GetColorData(13).Red, 200);
    // The limit: U + count - 1 of 252 or more.
    for (auto [used, accepted] : {std::pair{249, true}, std::pair{250, false}}) {
        // With three colours, 249 + 3 - 1 = 251 passes and 250 + 3 - 1 = 252 does not.
        TPalette full = Design(used);
        TFloatingImage out;
        EXPECT_EQ(ReadGeneralFormat8To8(picture, full, memory, out) == 0, accepted) << used;
    }
}

TEST(ClipboardReaders, PlainIndexedPictureOnFullColourGetsBlackAndWhite) {
    QImage picture(2, 1, QImage::Format_Indexed8);
    picture.setColorCount(256);
    // Red runs from 10 to 209, so the table holds neither black nor white and both have to be put
    // in.
    for (int i = 0; i < 256; ++i) picture.setColor(i, qRgb(10 + i % 200, 20, 30));
    picture.setPixel(0, 0, 0);
    picture.setPixel(1, 0, 255);
    TFloatingImage image;
    ASSERT_EQ(ReadGeneralFormat8To24(picture, image), 0u);
    // Index 0 is in use with red 10, so that colour has to move before black can take its slot.
    EXPECT_EQ(image.Colors[0].rgbRed, 0);
    EXPECT_EQ(image.Colors[255].rgbBlue, 255);
    // The pixels follow their colours to the slots they were moved to.
    EXPECT_EQ(image.Colors[image.Pixels[0]].rgbRed, 10);
    // Every index 1 to 254 used and no black: refused.
    QImage crowded(256, 1, QImage::Format_Indexed8);
    // Indices 0 and 200 have the same colour in this table, yet the picture is refused: equal
    // colours are not merged to free a slot.
    crowded.setColorTable(picture.colorTable());
    for (int x = 0; x < 256; ++x) crowded.setPixel(x, 0, uint(x));
    TFloatingImage refused;
    EXPECT_EQ(ReadGeneralFormat8To24(crowded, refused), ERR_TOO_MANY_COLOURS);
}
