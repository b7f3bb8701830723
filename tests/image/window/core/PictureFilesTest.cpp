// JPEG export and floating images read from design and picture files.
#include "colour/core/Palette.h"
#include "foundation/core/ErrorLog.h"
#include "image/SelvanBitmap.h"
#include "image/SelvanFile.h"
#include "image/SelvanFileHeader.h"
#include "image/ThumbnailTag.h"
#include "image/UnionBitmap.h"
#include "image/window/core/FloatingImageLoader.h"
#include "image/window/core/JpegExport.h"
#include "image/window/core/PictureRemap.h"
#include "platform/File.h"
#include "support/TestSupport.h"

#include <Magick++.h>
#include <gtest/gtest.h>

namespace {

using platform::RGBQUAD;

// Kind 0 ignores the level and uses quality 2. The other kinds drop the fraction, 40.9 to 40, and
// pass 255 on without capping it.
TEST(JpegExport, CompressKindsMapOntoFormatAndQuality) {
    struct Case { int kind; double level; std::int32_t format, quality; };
    const Case cases[] = {{0, 40, FILE_JPEG, 2}, {1, 40.9, FILE_JPEG_422, 40}, {2, 40, FILE_JPEG_411, 40},
                          {2, 255, FILE_JPEG_411, 255}};
    for (const Case& c : cases) {
        const TJpegChoice choice = JpegChoiceOf(c.kind, c.level);
        EXPECT_EQ(choice.format, c.format) << c.kind;
        EXPECT_EQ(choice.quality, c.quality) << c.kind;
    }
}

TEST(JpegExport, EightBitDesignIsWrittenInFullColourAndHarderKindsAreSmaller) {
    testsupport::TScratchDir dir;
    RGBQUAD quads[256] = {};
    // The three channels run differently, with i * 3 wrapping at 256 (100 gives 44), so the
    // written picture cannot pass for a grey one.
    for (int i = 0; i < 256; ++i) quads[i] = {std::uint8_t(i), std::uint8_t(i * 3), std::uint8_t(255 - i), 0};
    TUnionBitmap image;
    ASSERT_TRUE(image.Create(96, 64, 8, quads));
    image.BeginScanLine();
    for (int y = 0; y < 64; ++y) {
        std::uint8_t* row = image.GetScanLine(y);
        // A busy pattern gives the encoder enough detail for the file sizes to differ. At x = 3, y
        // = 2 it is (15 + 22) ^ 6 = 35.
        for (int x = 0; x < 96; ++x) row[x] = std::uint8_t((x * 5 + y * 11) ^ (x * y));
        // Each row is handed back after it is edited, between BeginScanLine and EndScanLine.
        image.SetScanLine(y);
    }
    image.EndScanLine();
    qint64 sizes[3] = {};
    for (int kind = 0; kind < 3; ++kind) {
        const QString path = dir.file(QStringLiteral("k%1.jpg").arg(kind));
        ASSERT_EQ(WriteJpegFile(image, path, JpegChoiceOf(kind, 60), 150), 0u);
        const QByteArray bytes = testsupport::ReadAll(path);
        ASSERT_GT(bytes.size(), 2);
        // 0xFF 0xD8 is the start-of-image marker of a JPEG stream.
        EXPECT_EQ(std::uint8_t(bytes[0]), 0xFF);
        EXPECT_EQ(std::uint8_t(bytes[1]), 0xD8);
        sizes[kind] = bytes.size();
        Magick::Image back;
        back.read(path.toStdString());
        EXPECT_EQ(back.columns(), 96u);
        EXPECT_EQ(back.type() == Magick::GrayscaleType, false);
    }
    EXPECT_GT(sizes[0], sizes[1]);
    // Both kinds use level 60, so the difference comes from storing less colour detail in 4:1:1
    // than in 4:2:2.
    EXPECT_GT(sizes[1], sizes[2]);
}

TEST(JpegExport, UnwritablePathIsAWriteError) {
    TUnionBitmap image;
    ASSERT_TRUE(image.Create(8, 8, 24, nullptr));
    // The missing folder has to come back as an error code; an exception leaving WriteJpegFile
    // would fail the test.
    EXPECT_EQ(WriteJpegFile(image, "/nonexistent-folder/x.jpg", JpegChoiceOf(0, 0), 100), ERR_FILE_WRITE);
}

TEST(PictureRemap, ColoursShiftByTwoAndTheLastSixTakeTheNearestEntry) {
    RGBQUAD quads[256] = {};
    // Entries 0 to 249 move to 2 to 251, which keeps both ends of the document palette free.
    // Nothing is left for 250 to 255, so they borrow the nearest of the first 250 colours.
    for (int i = 0; i < 250; ++i) quads[i] = {std::uint8_t(i), std::uint8_t(i), std::uint8_t(i), 0};
    quads[254] = {10, 10, 10, 0};     // nearest: picture colour 10 -> entry 12
    quads[255] = {250, 250, 250, 0};  // nearest: picture colour 249 -> entry 251
    const auto map = PictureIndexMap(quads);
    EXPECT_EQ(map[0], 2);
    EXPECT_EQ(map[249], 251);
    EXPECT_EQ(map[254], 12);
    EXPECT_EQ(map[255], 251);

    TUnionBitmap picture;
    ASSERT_TRUE(picture.Create(4, 1, 8, quads));
    picture.BeginScanLine();
    std::uint8_t* row = picture.GetScanLine(0);
    row[0] = 0, row[1] = 100, row[2] = 254, row[3] = 7;
    picture.SetScanLine(0);
    picture.EndScanLine();
    TPalette palette;
    palette.SetNormal(1, 1, 2, 3);
    ASSERT_TRUE(RemapPictureToPalette(picture, palette));
    picture.BeginScanLine();
    // The row is fetched again in the new scan; the pointer from the closed one is not reused.
    row = picture.GetScanLine(0);
    EXPECT_EQ(row[0], 2);
    EXPECT_EQ(row[1], 102);
    EXPECT_EQ(row[2], 12);
    EXPECT_EQ(row[3], 9);
    picture.EndScanLine();
    // The highest index now in the picture: 100 + 2. Source index 254 went to 12 and does not
    // raise it.
    EXPECT_EQ(palette.GetUseColor(), 102);
    // Entry 0 becomes black and entry 255 white, whatever the picture's own table holds there.
    EXPECT_EQ(palette.GetColor(0) & 0xFFFFFF, 0u);
    EXPECT_EQ(palette.GetColor(255) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(palette.GetColor(1) & 0xFFFFFF, 0x030201u);  // left as it was
    EXPECT_EQ(palette.GetColor(102) & 0xFFFFFF, 0x646464u);
    RGBQUAD table[256];
    picture.GetColors(0, 256, table);
    // The bitmap's own colour table moves along with the pixels, so index 102 still shows grey
    // 100.
    EXPECT_EQ(table[102].rgbRed, 100);
}

struct FloatingImageTest : ::testing::Test {
    // A full-colour design file of 40 x 20 at `dpi`.
    QString WriteDesign(const char* name, std::uint16_t dpi, std::uint16_t version = 0) {
        TUnionBitmap image;
        image.Create(40, 20, 24, nullptr);
        image.FillRect(0x0000FF, 0, 0, 40, 20);
        TSelvanBitmap tag;
        MakeSelvanTag(image, tag, TSelvanRect{0, 0, 40, 20});
        SelvanFileHeader header;
        header.Number = GetCurrentFileVersion(2);
        header.CanvasType = cstUser;
        header.Resolution = dpi;
        header.Width = 40;
        header.Height = 20;
        header.BitsPerPixel = 24;
        const QString path = dir.file(QString::fromLatin1(name));
        {
            // The block ends the life of out before the file is read back and patched below.
            platform::TFile out(path, platform::TFileMode::CreateAlways);
            TPalette palette;
            EXPECT_TRUE(SaveToSelvanFile(out, palette, header, tag, &image));
            // Two zero bytes close the file: no layers and no vector section.
            const std::uint8_t noLayers = 0, noVectors = 0;
            out.Write(&noLayers, 1);
            out.Write(&noVectors, 1);
        }
        if (version) {
            QByteArray bytes = testsupport::ReadAll(path);
            // The version follows the two signature bytes, low byte first.
            bytes[2] = char(version & 0xFF);
            bytes[3] = char(version >> 8);
            testsupport::WriteAll(path, bytes);
        }
        return path;
    }
    // Points the target at the fixture's own bitmap, palette and record. Loads within one test
    // share them, so a bitmap created by an earlier load would still be there.
    std::uint32_t Load(const QString& path, int kind, int documentDpi, int documentBits) {
        target.bitmap = &bitmap;
        target.palette = &palette;
        target.record = &record;
        target.documentDpi = documentDpi;
        target.documentBits = documentBits;
        return LoadFloatingImage(path, kind, target);
    }
    testsupport::TScratchDir dir;
    TUnionBitmap bitmap;
    TPalette palette;
    TCanvasInfor record;
    TFloatingTarget target;
};

TEST_F(FloatingImageTest, DesignRecordIsScaledToTheDocumentResolution) {
    ASSERT_EQ(Load(WriteDesign("a.tfc", 300), 2, 150, 8), 0u);
    EXPECT_EQ(record.DPI, 150);
    // 40 * 150 / 300 = 20 and 20 * 150 / 300 = 10: the size on paper is kept, not the pixel count.
    EXPECT_EQ(record.Width, 20);
    EXPECT_EQ(record.Height, 10);
    EXPECT_EQ(bitmap.Width, 40);        // the picture keeps its pixels
    EXPECT_EQ(bitmap.BitsPerPixel, 24);  // a full-colour design stays full colour
}

TEST_F(FloatingImageTest, HeaderIsCheckedBeforeAnythingElse) {
    const QString newer = WriteDesign("newer.tfc", 300, std::uint16_t(GetCurrentFileVersion(2) + 1));
    EXPECT_EQ(Load(newer, 2, 150, 24), ERR_NEWER_VERSION);
    // This works as a check because no load in this test has succeeded yet: a refused header must
    // leave the bitmap uncreated.
    EXPECT_FALSE(bitmap.IsCreated());

    const QString noDpi = WriteDesign("nodpi.tfc", 0);
    EXPECT_EQ(Load(noDpi, 2, 150, 24), ERR_FILE_READ);
    EXPECT_FALSE(bitmap.IsCreated());

    QByteArray bytes = testsupport::ReadAll(WriteDesign("sig.tfc", 100));
    bytes[0] = 'X';
    testsupport::WriteAll(dir.file("sig.tfc"), bytes);
    EXPECT_EQ(Load(dir.file("sig.tfc"), 2, 150, 24), ERR_FILE_READ);

    // A legacy design brings its resolution in its own fields: 0 there is refused
    // too, before it is divided by.
    testsupport::TBytes legacy;
    legacy.bytes({'S', 'V', 150, 0}).raw(QByteArray(8000, '\x03')).u16(10).raw(QByteArray(225 * 8, '\0'));
    // After a 32-bit field come the resolution, 0 here, then width 4, height 2 and the 4 * 2 = 8
    // pixel bytes.
    legacy.u32(0).u16(0).u16(4).u16(2).raw(QByteArray(8, '\x05'));
    testsupport::WriteAll(dir.file("legacy.tex"), legacy.data);
    EXPECT_EQ(Load(dir.file("legacy.tex"), 1, 600, 8), ERR_FILE_READ);
    // Low byte of the resolution: 4 header bytes, 8000, 2, 225 * 8 = 1800 and 4 put it at offset
    // 9810. Any change to the layout above must be repeated here.
    legacy.data[8000 + 4 + 2 + 225 * 8 + 4] = 1;
    testsupport::WriteAll(dir.file("legacy.tex"), legacy.data);
    ASSERT_EQ(Load(dir.file("legacy.tex"), 1, 600, 8), 0u);
    // 4 pixels at 1 dpi become 4 * 600 / 1 = 2400 at the document's 600 dpi.
    EXPECT_EQ(record.Width, 2400);

    // The error for an absent file depends on the kind: kind 1 reports ERR_MEMORY, kind 3
    // ERR_FILE_MISSING.
    EXPECT_EQ(Load(dir.file("absent.tex"), 1, 150, 24), ERR_MEMORY);
    EXPECT_EQ(Load(dir.file("absent.wea"), 3, 150, 24), ERR_FILE_MISSING);
}

TEST_F(FloatingImageTest, EightBitPictureTakesTheDocumentPaletteLayout) {
    Magick::Image picture(Magick::Geometry(3, 1), Magick::Color(0, 0, 0));
    // The picture must be palette-based and its colour map sized before entries can be set.
    // Writing it as a palette BMP is what makes the loader see 8 bits.
    picture.classType(Magick::PseudoClass);
    picture.colorMapSize(3);
    const Magick::ColorRGB colours[3] = {{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}};
    for (unsigned i = 0; i < 3; ++i) picture.colorMap(i, colours[i]);
    picture.modifyImage();
    for (unsigned x = 0; x < 3; ++x) picture.pixelColor(x, 0, colours[x]);
    picture.type(Magick::PaletteType);
    const QString path = dir.file("p.bmp");
    picture.magick("BMP3");
    picture.write(path.toStdString());

    ASSERT_EQ(Load(path, 7, 150, 8), 0u);
    ASSERT_EQ(bitmap.BitsPerPixel, 8);
    EXPECT_EQ(record.SizeType, cstUser);
    EXPECT_EQ(record.Width, 3);
    bitmap.BeginScanLine();
    const std::uint8_t* row = bitmap.GetScanLine(0);
    for (int x = 0; x < 3; ++x) {
        // Picture colours stay within 2 to 251 even though the file itself numbers them from 0.
        EXPECT_GE(row[x], 2);
        EXPECT_LE(row[x], 251);
    }
    // The colour is looked up before EndScanLine, while row may still be read. Red is the low
    // byte, hence 0x0000FF.
    const std::uint32_t red = palette.GetColor(row[0]) & 0xFFFFFF;
    bitmap.EndScanLine();
    EXPECT_EQ(red, 0x0000FFu);
}

} // namespace
