/*
 * Saves, inspects and loads picture files in the supported formats, and checks that bad files are
 * refused without harm. Most tests write a file into a scratch folder, either through SaveToFile
 * or as hand-made bytes, then read its header with GetFileInfo and its pixels with one of the
 * loaders. The rectangle loaders take the TFileInfo of the picture as input, so it has to be
 * filled before they are called. Hand-made files serve where the exact header, depth or packing
 * matters. Loads go both straight into a TSelvanBitmap and through LoadPictureFile, which also
 * supplies the error text.
 */
#include "image/SelvanBitmap.h"
#include "image/PsdFixture.h"
#include "foundation/core/ProgramPaths.h"
#include "image/ImageLibrary.h"
#include "image/PictureLoader.h"
#include "image/UnionBitmap.h"
#include "platform/SaveFailure.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <zlib.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <array>
#include <functional>
#include <tuple>
#include <vector>

using testsupport::TScratchDir;

namespace {

// A 24-bit bitmap with distinct colours per pixel.
void Fill24(TSelvanBitmap& bmp, int w, int h) {
    // Red steps by 40 and repeats after 32 columns, green steps by 50 and repeats after 128 rows,
    // both modulo 256. In a small picture a pixel taken from the wrong place therefore shows a
    // wrong colour.
    ASSERT_TRUE(bmp.Create(w, h, 24, nullptr));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            bmp.SetPixel(x, y, platform::RGB(std::uint8_t(x * 40), std::uint8_t(y * 50), std::uint8_t(x * y + 7)));
}

std::array<RGBQUAD, 256> PaletteWithWhite() {
    std::array<RGBQUAD, 256> p{};
    for (int i = 0; i < 256; ++i)
        p[i] = RGBQUAD{std::uint8_t(i), std::uint8_t(255 - i), std::uint8_t(i * 7), 0};
    // Blue is i and green is 255 - i in the other entries, so they can never both be 255: entry 5
    // is the only white one.
    p[5] = RGBQUAD{255, 255, 255, 0};
    return p;
}

} // namespace

TEST(SelvanBitmapFiles, FullColourRoundTrips) {
    TScratchDir dir;
    TSelvanBitmap bmp;
    // Seven pixels of 3 bytes make rows of 21 bytes, which BMP pads to 24, so a reader or writer
    // that mishandles row padding shifts the colours of later rows.
    Fill24(bmp, 7, 5);
    for (auto [name, format] : {std::pair{"a.png", FILE_PNG}, {"a.bmp", FILE_BMP}, {"a.tif", FILE_TIF},
                                {"a.tga", FILE_TGA}, {"a.pcx", FILE_PCX}, {"a.ras", FILE_RAS}, {"a.pct", FILE_PCT},
                                {"a.psd", FILE_PSD}}) {
        SCOPED_TRACE(name);
        const QString path = dir.file(name);
        ASSERT_TRUE(bmp.SaveToFile(path, format, 0, 150));
        TFileInfo info;
        ASSERT_TRUE(TSelvanBitmap::GetFileInfo(path, info));
        EXPECT_EQ(info.Format, format);
        EXPECT_EQ(info.Width, 7);
        EXPECT_EQ(info.Height, 5);
        TSelvanBitmap back;
        ASSERT_TRUE(back.LoadFromFile(path));
        ASSERT_EQ(back.BitsPerPixel, 24);
        ASSERT_EQ(back.Width, 7);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 7; ++x)
                ASSERT_EQ(back.GetPixel(x, y), bmp.GetPixel(x, y)) << x << "," << y;
    }
}

TEST(SelvanBitmapFiles, AnExportThatCannotBeWrittenKeepsTheOldFile) {
    TScratchDir dir;
    TSelvanBitmap bmp;
    Fill24(bmp, 300, 200);
    for (auto [name, format] : {std::pair{"a.psd", FILE_PSD}, {"a.bmp", FILE_BMP}}) {
        SCOPED_TRACE(name);
        const QString path = dir.file(name);
        const QByteArray old(4000, 'o');
        ASSERT_TRUE(testsupport::WriteAll(path, old));
        {
            // 300 x 200 pixels of 3 bytes are 180,000 bytes against the 65,536 given here, so the
            // uncompressed BMP fails part way through and not at its first byte.
            testsupport::TFileSizeLimit full(64 * 1024);
            EXPECT_FALSE(bmp.SaveToFile(path, format, 0, 150));
        }
        EXPECT_EQ(testsupport::ReadAll(path), old);
    }
}

TEST(SelvanBitmapFiles, APictureTheLibraryRefusesToMakeIsNotedInItsWords) {
    TScratchDir dir;
    // Wider than these formats' 16-bit sizes hold: the library's writer refuses it.
    TSelvanBitmap wide;
    // The largest 16-bit size is 65,535. One row keeps the bitmap small although it is too wide.
    ASSERT_TRUE(wide.Create(70000, 1, 24, nullptr));
    for (auto [name, format, writer] : {std::tuple{"wide.pcx", FILE_PCX, "WritePCXImage"},
                                        {"wide.tga", FILE_TGA, "WriteTGAImage"},
                                        {"wide.pct", FILE_PCT, "WritePICTImage"}}) {
        SCOPED_TRACE(name);
        const QString path = dir.file(name);
        ASSERT_TRUE(testsupport::WriteAll(path, "old"));
        EXPECT_FALSE(wide.SaveToFile(path, format, 0, 150));
        // The failure is looked up by the path it happened on, and its reason must carry the name
        // of the library's writer function. The old file has to survive here too.
        const std::optional<platform::TSaveFailure> noted = platform::TakeSaveFailureNamedIn(path);
        ASSERT_TRUE(noted.has_value());
        EXPECT_TRUE(noted->reason.contains(QLatin1String(writer))) << noted->reason.toStdString();
        EXPECT_EQ(testsupport::ReadAll(path), QByteArray("old"));
    }
}

TEST(SelvanBitmapFiles, IndexedFilesKeepIndicesPaletteAndWhite) {
    TScratchDir dir;
    const auto palette = PaletteWithWhite();
    TSelvanBitmap bmp;
    ASSERT_TRUE(bmp.Create(9, 3, 8, palette.data()));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 9; ++x)
            bmp.SetPixel(x, y, std::uint32_t((x * 31 + y) % 256));
    // The loop puts no pixel on index 5, so this is the picture's only white pixel. The 27 pixels
    // use far fewer than 250 colours, which keeps colour reduction out of this test.
    bmp.SetPixel(0, 0, 5);
    for (auto [name, format] : {std::pair{"i.bmp", FILE_BMP}, {"i.png", FILE_PNG}, {"i.tif", FILE_TIF},
                                {"i.pcx", FILE_PCX}, {"i.psd", FILE_PSD}}) {
        SCOPED_TRACE(name);
        const QString path = dir.file(name);
        ASSERT_TRUE(bmp.SaveToFile(path, format));
        TFileInfo info;
        ASSERT_TRUE(TSelvanBitmap::GetFileInfo(path, info));
        EXPECT_EQ(info.BitsPerPixel, 8);

        TSelvanBitmap back;
        ASSERT_TRUE(back.LoadFromFile(path));
        ASSERT_EQ(back.BitsPerPixel, 8);
        std::array<RGBQUAD, 256> loaded{};
        back.GetColors(0, 256, loaded.data());
        EXPECT_EQ(platform::ToColorRef(loaded[back.GetPixel(0, 0)]), 0xFFFFFFu);
        // Colours are compared through each bitmap's own palette, so a loader may number the
        // entries differently as long as every pixel keeps its colour.
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 9; ++x)
                ASSERT_EQ(platform::ToColorRef(loaded[back.GetPixel(x, y)]),
                          platform::ToColorRef(palette[bmp.GetPixel(x, y)]));
    }

    // A 1-bit file stays at 1 bit.
    TSelvanBitmap mask;
    // Ten columns need a second byte in each row. The set pixel is read back as white and its
    // neighbour as black.
    ASSERT_TRUE(mask.Create(10, 2, 1, nullptr));
    mask.SetPixel(3, 1, platform::PALETTEINDEX(1));
    const QString maskPath = dir.file("m.bmp");
    ASSERT_TRUE(mask.SaveToFile(maskPath, FILE_BMP));
    TSelvanBitmap maskBack;
    ASSERT_TRUE(maskBack.LoadFromFile(maskPath));
    EXPECT_EQ(maskBack.BitsPerPixel, 1);
    EXPECT_EQ(maskBack.GetPixel(3, 1), 0xFFFFFFu);
    EXPECT_EQ(maskBack.GetPixel(2, 1), 0u);
}

TEST(SelvanBitmapFiles, SavingAtTheOwnResolutionKeepsBothValues) {
    TScratchDir dir;
    TSelvanBitmap bmp;
    ASSERT_TRUE(bmp.Allocate(4, 3, 100, 200, nullptr, 1, 24));
    const QString path = dir.file("r.png");
    // With no resolution passed, the bitmap's own is used and must not be altered by the save. PNG
    // stores whole pixels per metre: 100 dpi becomes 3937, which is 99.9998 dpi on the way back,
    // so the expected 100 depends on rounding.
    ASSERT_TRUE(bmp.SaveToFile(path, FILE_PNG));
    EXPECT_EQ(bmp.Handle.XResolution, 100);
    EXPECT_EQ(bmp.Handle.YResolution, 200);
    TFileInfo info;
    ASSERT_TRUE(TSelvanBitmap::GetFileInfo(path, info));
    EXPECT_EQ(info.XResolution, 100);
}

TEST(SelvanBitmapFiles, JpegAndRectangleLoads) {
    TScratchDir dir;
    TSelvanBitmap bmp;
    Fill24(bmp, 16, 12);
    const QString jpg = dir.file("a.jpg");
    // JPEG changes colours slightly, so only depth and width are compared for it; the exact pixel
    // checks below use the PNG.
    ASSERT_TRUE(bmp.SaveToFile(jpg, FILE_JPEG, 2, 96));
    TSelvanBitmap back;
    ASSERT_TRUE(back.LoadFromFile(jpg));
    EXPECT_EQ(back.BitsPerPixel, 24);
    EXPECT_EQ(back.Width, 16);

    const QString png = dir.file("a.png");
    ASSERT_TRUE(bmp.SaveToFile(png, FILE_PNG));
    TFileInfo info;
    ASSERT_TRUE(TSelvanBitmap::GetFileInfo(png, info));
    TSelvanBitmap tile;
    // The arguments run left, top, width, height. The rectangle's last pixel (4, 5) is therefore
    // (3 + 4, 4 + 5) = (7, 9) in the picture.
    ASSERT_TRUE(tile.LoadTileFromFile(png, info, 3, 4, 5, 6));
    EXPECT_EQ(tile.Width, 5);
    EXPECT_EQ(tile.Height, 6);
    EXPECT_EQ(tile.GetPixel(0, 0), bmp.GetPixel(3, 4));
    EXPECT_EQ(tile.GetPixel(4, 5), bmp.GetPixel(7, 9));
    // Columns 14 to 18 are asked of a picture 16 wide. The refusal must also drop the tile loaded
    // before, leaving no handle.
    EXPECT_FALSE(tile.LoadTileFromFile(png, info, 14, 0, 5, 5));  // beyond the picture
    EXPECT_EQ(tile.GetHandle(), nullptr);
    // The same rectangle with the column before the information record.
    ASSERT_TRUE(tile.LoadPictureRect(png, 3, info, 4, 5, 6));
    EXPECT_EQ(tile.GetPixel(4, 5), bmp.GetPixel(7, 9));
    EXPECT_FALSE(tile.LoadPictureRect(png, -1, info, 0, 5, 5));
    EXPECT_EQ(tile.GetHandle(), nullptr);
}

TEST(SelvanBitmapFiles, UnreadableAndOversizedFilesFail) {
    TScratchDir dir;
    TSelvanBitmap bmp;
    ASSERT_TRUE(bmp.Create(2, 2, 8, nullptr));
    const QString junk = dir.file("junk.png");
    ASSERT_TRUE(testsupport::WriteAll(junk, QByteArray("not a picture at all")));
    EXPECT_FALSE(bmp.LoadFromFile(junk));
    EXPECT_EQ(bmp.GetHandle(), nullptr);  // freed before the load
    EXPECT_FALSE(bmp.LoadFromFile(dir.file("missing.png")));

    // A name the library would read as a command is only ever a file name here.
    const QString marker = dir.file("ran");
    EXPECT_FALSE(bmp.LoadFromFile("|touch " + marker));
    EXPECT_FALSE(QFile::exists(marker));

    // A PNG header announcing 200,000 columns is refused before any pixel.
    TSelvanBitmap small;
    Fill24(small, 4, 4);
    const QString big = dir.file("big.png");
    ASSERT_TRUE(small.SaveToFile(big, FILE_PNG));
    QByteArray bytes = testsupport::ReadAll(big);
    // A PNG starts with an 8-byte signature and a 4-byte chunk length, so the type is at byte 12,
    // the width at 16 and, after 13 bytes of header data, the checksum at 29.
    ASSERT_EQ(bytes.mid(12, 4), QByteArray("IHDR"));
    const std::uint32_t width = 200000;
    for (int i = 0; i < 4; ++i)
        bytes[16 + i] = char(width >> (24 - 8 * i));
    // The checksum covers the type and the data, 4 + 13 = 17 bytes. It must be made anew after the
    // width changes, or the file would be refused as damaged and the width never put to the test.
    const std::uint32_t crc = crc32(0, reinterpret_cast<const Bytef*>(bytes.constData() + 12), 17);
    for (int i = 0; i < 4; ++i)
        bytes[29 + i] = char(crc >> (24 - 8 * i));
    ASSERT_TRUE(testsupport::WriteAll(big, bytes));
    EXPECT_FALSE(bmp.LoadFromFile(big));
    EXPECT_FALSE(bmp.SaveToFile(dir.file("x.xyz"), 9999));

    // PostScript in any name is not one of our formats and goes to no outside program.
    for (const char* name : {"script.png", "script.tga", "script.pct", "script.eps"}) {
        // The text has a bounding box, so a reader that accepted PostScript would find a picture
        // of 5 x 4.
        ASSERT_TRUE(testsupport::WriteAll(dir.file(name), QByteArray("%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 5 4\n")));
        TFileInfo info;
        EXPECT_FALSE(TSelvanBitmap::GetFileInfo(dir.file(name), info)) << name;
        EXPECT_FALSE(bmp.LoadFromFile(dir.file(name))) << name;
    }
}

namespace {

// Taking int lets values above 127 be listed without a narrowing error.
QByteArray Bytes(std::initializer_list<int> list) {
    QByteArray b;
    for (int v : list) b.append(char(v));
    return b;
}

} // namespace

TEST(SelvanBitmapFiles, PhotoshopModesAndDepthsOfRealEditors) {
    struct TCase {
        const char* name;
        QByteArray file;
        int bits;  // 0: refused
        COLORREF left, right;
    };
    // 16-bit samples are scaled by 257 and rounded: 0xFF00 is 65280 / 257, about 254, where the
    // high byte alone would give 255. CMYK is stored inverted, 255 meaning no ink, and each colour
    // is multiplied by black: 255 * 128 / 255 gives 128. A fifth plane does not affect the colour.
    // In bitmap mode a set bit is black, so 0x80 gives black, then white.
    const TCase cases[] = {
        {"rgb 16-bit", RawPsd(3, 16, {Bytes({0xFF, 0xFF, 0x80, 0x00}), Bytes({0, 0, 0x12, 0x34}), Bytes({0x01, 0x00, 0xFF, 0x00})}),
         24, platform::RGB(255, 0, 1), platform::RGB(128, 0x12, 254)},
        {"cmyk", RawPsd(4, 8, {Bytes({255, 0}), Bytes({255, 255}), Bytes({0, 255}), Bytes({255, 128})}), 24,
         platform::RGB(255, 255, 0), platform::RGB(0, 128, 128)},
        {"cmyk with alpha", RawPsd(4, 8, {Bytes({255, 255}), Bytes({255, 255}), Bytes({255, 255}), Bytes({0, 255}), Bytes({9, 9})}),
         24, platform::RGB(0, 0, 0), platform::RGB(255, 255, 255)},
        {"grey 16-bit", RawPsd(1, 16, {Bytes({0x80, 0x80, 0xFF, 0xFF})}), 8, platform::RGB(128, 128, 128),
         platform::RGB(255, 255, 255)},
        {"duotone", RawPsd(8, 8, {Bytes({10, 200})}), 8, platform::RGB(10, 10, 10), platform::RGB(200, 200, 200)},
        {"bitmap", RawPsd(0, 1, {Bytes({0x80})}), 8, platform::RGB(0, 0, 0), platform::RGB(255, 255, 255)},
        {"lab", RawPsd(9, 8, {Bytes({1, 2}), Bytes({1, 2}), Bytes({1, 2})}), 0, 0, 0},
        {"rgb 32-bit float", RawPsd(3, 32, {QByteArray(8, 0), QByteArray(8, 0), QByteArray(8, 0)}), 0, 0, 0},
    };
    TScratchDir dir;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.file("m.psd");
        ASSERT_TRUE(testsupport::WriteAll(path, c.file));
        TFileInfo info;
        TSelvanBitmap bmp;
        // Refused modes must already fail when only the header is asked for, not just when the
        // pixels are loaded.
        if (!c.bits) {
            EXPECT_FALSE(TSelvanBitmap::GetFileInfo(path, info));
            EXPECT_FALSE(bmp.LoadFromFile(path));
            continue;
        }
        ASSERT_TRUE(TSelvanBitmap::GetFileInfo(path, info));
        EXPECT_EQ(info.BitsPerPixel, c.bits);
        ASSERT_TRUE(bmp.LoadFromFile(path));
        ASSERT_EQ(bmp.BitsPerPixel, c.bits);
        RGBQUAD palette[256] = {};
        bmp.GetColors(0, 256, palette);
        // An 8-bit pixel is an index and goes through the palette; a 24-bit pixel is already a
        // colour. This lets one pair of expected colours serve both depths.
        auto colourAt = [&](int x) {
            const std::uint32_t v = bmp.GetPixel(x, 0);
            if (c.bits == 24) return COLORREF(v);
            const RGBQUAD q = palette[v];
            return platform::RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
        };
        EXPECT_EQ(colourAt(0), c.left);
        EXPECT_EQ(colourAt(1), c.right);
    }
}

// A refused Photoshop file says which mode it is in, in the words of the
// language table; a file that is merely unreadable leaves the text to the caller.
TEST(SelvanBitmapFiles, ARefusedPhotoshopModeIsNamed) {
    struct TCase {
        const char* name;
        QByteArray file;
        const char* words;  // null: no text
    };
    // The cut at 20 bytes falls inside the width field, which starts at byte 18. The last case is
    // whole but declares one channel for an RGB picture. Neither is an unsupported mode, so no
    // text is expected.
    const TCase cases[] = {
        {"lab", RawPsd(9, 8, {Bytes({1, 2}), Bytes({1, 2}), Bytes({1, 2})}), "Lab colour"},
        {"lab 16-bit", RawPsd(9, 16, {QByteArray(4, 0), QByteArray(4, 0), QByteArray(4, 0)}), "Lab colour"},
        {"multichannel", RawPsd(7, 8, {Bytes({1, 2}), Bytes({3, 4})}), "multichannel"},
        {"rgb 32-bit float", RawPsd(3, 32, {QByteArray(8, 0), QByteArray(8, 0), QByteArray(8, 0)}), "32-bit float"},
        {"grey 32-bit float", RawPsd(1, 32, {QByteArray(8, 0)}), "32-bit float"},
        {"cut short", RawPsd(3, 8, {Bytes({1, 2})}).left(20), nullptr},
        {"rgb without its planes", RawPsd(3, 8, {Bytes({1, 2})}), nullptr},
    };
    TScratchDir dir;
    // Both are global settings that later tests in this process also read, so the test puts them
    // back at its end.
    const QString savedBinDir = BinDir, savedLanguage = LanguageName;
    // The language table comes from the source tree, so DRAPESMITH_SOURCE_DIR has to be set for
    // the wording checks.
    BinDir = qEnvironmentVariable("DRAPESMITH_SOURCE_DIR") + QStringLiteral("/data");
    LanguageName = QStringLiteral("English");
    const QString path = dir.file("m.psd");
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(testsupport::WriteAll(path, c.file));
        TUnionBitmap image;
        // Old text in the variable shows that the loader clears it when it has no words of its own
        // to give.
        QString error = QStringLiteral("left over");
        EXPECT_FALSE(LoadPictureFile(image, path, &error));
        EXPECT_FALSE(image.IsCreated());
        if (!c.words) {
            EXPECT_TRUE(error.isEmpty()) << error.toStdString();
            continue;
        }
        EXPECT_EQ(error, QStringLiteral("The Photoshop file %1 cannot be opened: %2 pictures are not supported.")
                             .arg(path, QString::fromLatin1(c.words)));
    }
    // Another language's table words it its own way.
    ASSERT_TRUE(testsupport::WriteAll(dir.file("Other.tdw"), "[PictureFile]\nLength=2\n0=%2 (%1)\n1=LAB\n"));
    // The new table puts %2 before %1, so the mode and the path must be filled in by number, not
    // by position: entry 1 supplies LAB and the result is "LAB (path)". The Lab case is used
    // because this table has words for that mode only.
    BinDir = dir.path();
    LanguageName = QStringLiteral("Other");
    ASSERT_TRUE(testsupport::WriteAll(path, cases[0].file));
    TUnionBitmap image;
    QString error;
    EXPECT_FALSE(LoadPictureFile(image, path, &error));
    EXPECT_EQ(error, QStringLiteral("LAB (%1)").arg(path));
    LanguageName = savedLanguage;
    BinDir = savedBinDir;
}

TEST(SelvanBitmapFiles, PhotoshopResolutionIsRounded) {
    TScratchDir dir;
    const QString path = dir.file("r.psd");
    // The resolution is 16.16 fixed point. 0x0047FFFE is just under 72 and would be cut to 71
    // without rounding; 0x00968000 is exactly 150.5 and goes up to 151.
    for (auto [fixed, dpi] : {std::pair{0x0047FFFEu, 72}, {0x012BFFFEu, 300}, {0x00480000u, 72}, {0x00968000u, 151}}) {
        ASSERT_TRUE(testsupport::WriteAll(path, RawPsd(1, 8, {Bytes({1, 2})}, fixed)));
        TFileInfo info;
        ASSERT_TRUE(TSelvanBitmap::GetFileInfo(path, info));
        EXPECT_EQ(info.XResolution, dpi) << std::hex << fixed;
    }
}

TEST(SelvanBitmapFiles, PhotoshopPackBitsPlanes) {
    // 3 x 2 RGB, PackBits planes, resolution 200 dpi.
    testsupport::TBytes psd;
    // After the signature come version 1, six zero bytes, 3 channels, height 2, width 3, depth 8
    // and mode 3, big-endian and with the height before the width.
    psd.ascii("8BPS").bytes({0, 1}).fill(0, 6).bytes({0, 3}).bytes({0, 0, 0, 2}).bytes({0, 0, 0, 3}).bytes({0, 8, 0, 3});
    psd.bytes({0, 0, 0, 0});                      // colour mode data
    // The section length of 28 is made up of the 4-byte signature, 2-byte id, 2-byte empty name,
    // 4-byte length and 16 bytes of data.
    psd.bytes({0, 0, 0, 28}).ascii("8BIM").bytes({0x03, 0xED, 0, 0}).bytes({0, 0, 0, 16});
    psd.bytes({0, 200, 0, 0, 0, 1, 0, 1, 0, 200, 0, 0, 0, 1, 0, 1});
    psd.bytes({0, 0, 0, 0});                      // layers
    psd.bytes({0, 1});                            // PackBits
    // The table of packed lengths stands before all row data and has one entry for each row of
    // each plane: 3 * 2 = 6.
    for (int i = 0; i < 6; ++i)
        psd.bytes({0, 2});                        // two bytes per packed row
    const std::uint8_t planes[3] = {0x10, 0x20, 0x30};
    // Whole planes follow one another, red first. A control byte n above 128 repeats the next byte
    // 257 - n times, so 0xFE gives 3. Adding the row number makes the two rows differ.
    for (std::uint8_t v : planes)
        for (int row = 0; row < 2; ++row)
            psd.bytes({0xFE, std::uint8_t(v + row)});  // run of 3
    TScratchDir dir;
    const QString path = dir.file("p.psd");
    ASSERT_TRUE(testsupport::WriteAll(path, psd.data));
    TFileInfo info;
    ASSERT_TRUE(TSelvanBitmap::GetFileInfo(path, info));
    EXPECT_EQ(info.Format, FILE_PSD);
    EXPECT_EQ(info.XResolution, 200);
    TSelvanBitmap bmp;
    ASSERT_TRUE(bmp.LoadFromFile(path));
    EXPECT_EQ(bmp.BitsPerPixel, 24);
    EXPECT_EQ(bmp.GetPixel(2, 0), platform::RGB(0x10, 0x20, 0x30));
    EXPECT_EQ(bmp.GetPixel(0, 1), platform::RGB(0x11, 0x21, 0x31));

    // A packed row that runs past its width is refused.
    QByteArray bad = psd.data;
    // The second byte from the end is the control byte of the last blue row: 257 - 0xFC = 5
    // pixels, two more than the row has room for.
    bad[bad.size() - 2] = char(0xFC);  // run of 5 in a row of 3
    ASSERT_TRUE(testsupport::WriteAll(path, bad));
    EXPECT_FALSE(bmp.LoadFromFile(path));
}

TEST(SelvanBitmapFiles, EightBitPicturesAboveTwoHundredFiftyColoursAreReducedKeepingWhite) {
    // 256 greys, the last pure white: reduced to at most 250 entries, white
    // keeps an entry of its own, every other grey stays close.
    std::array<RGBQUAD, 256> greys{};
    for (int i = 0; i < 256; ++i)
        greys[i] = RGBQUAD{std::uint8_t(i), std::uint8_t(i), std::uint8_t(i), 0};
    TSelvanBitmap bmp;
    ASSERT_TRUE(bmp.Create(256, 2, 8, greys.data()));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 256; ++x)
            bmp.SetPixel(x, y, std::uint32_t(x));
    TScratchDir dir;
    const QString path = dir.file("greys.bmp");
    ASSERT_TRUE(bmp.SaveToFile(path, FILE_BMP));

    TSelvanBitmap back;
    ASSERT_TRUE(back.LoadFromFile(path));
    ASSERT_EQ(back.BitsPerPixel, 8);
    std::array<RGBQUAD, 256> loaded{};
    back.GetColors(0, 256, loaded.data());
    for (int x = 0; x < 256; ++x) {
        const std::uint32_t index = back.GetPixel(x, 1);
        // Indices of 250 and above stay unused after loading. The reduction must merge some greys,
        // which is why a channel may differ by up to 8.
        ASSERT_LT(index, 250u) << x;
        const RGBQUAD& q = loaded[index];
        for (int channel : {int(q.rgbRed), int(q.rgbGreen), int(q.rgbBlue)})
            ASSERT_LE(std::abs(channel - x), 8) << x;
    }
    EXPECT_EQ(platform::ToColorRef(loaded[back.GetPixel(255, 0)]), 0xFFFFFFu);
    // Grey 254 is the likeliest to be merged with white, so it must land on another entry.
    EXPECT_NE(platform::ToColorRef(loaded[back.GetPixel(254, 0)]), 0xFFFFFFu);
}

// A rectangle of an 8-bit picture is loaded into the entries the whole
// picture is: the first 250, each pixel on the entry and colour it has there
// (the rectangle of the last greys held white on entry 255).
TEST(SelvanBitmapFiles, TheRectangleLoadersGiveAnEightBitPictureTheEntriesOfTheWholePicture) {
    std::array<RGBQUAD, 256> greys{};
    for (int i = 0; i < 256; ++i)
        greys[i] = RGBQUAD{std::uint8_t(i), std::uint8_t(i), std::uint8_t(i), 0};
    TSelvanBitmap bmp;
    ASSERT_TRUE(bmp.Create(256, 3, 8, greys.data()));
    // Each row is shifted by 40 greys. Row 1 of the rectangle then holds 240 to 255 and 0 to 39,
    // with white at its column 15, and row 2 holds 24 to 79.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 256; ++x)
            bmp.SetPixel(x, y, std::uint32_t((x + 40 * y) % 256));
    TScratchDir dir;
    const QString path = dir.file("greys.bmp");
    ASSERT_TRUE(bmp.SaveToFile(path, FILE_BMP));
    TFileInfo info;
    ASSERT_TRUE(TSelvanBitmap::GetFileInfo(path, info));
    TSelvanBitmap whole;
    ASSERT_TRUE(whole.LoadFromFile(path));
    std::array<RGBQUAD, 256> wholePalette{};
    whole.GetColors(0, 256, wholePalette.data());

    // The rectangle has only 96 different greys. Reduced by itself it would need no merging and
    // could be numbered differently, so the loaders have to use the entries worked out for the
    // whole picture.
    const int left = 200, top = 1, width = 56, height = 2;
    // The two loaders take the same values in a different order: LoadPictureRect has the column
    // before the information record.
    const std::pair<const char*, std::function<bool(TSelvanBitmap&)>> loaders[] = {
        {"LoadTileFromFile", [&](TSelvanBitmap& b) { return b.LoadTileFromFile(path, info, left, top, width, height); }},
        {"LoadPictureRect", [&](TSelvanBitmap& b) { return b.LoadPictureRect(path, left, info, top, width, height); }},
    };
    for (const auto& [name, load] : loaders) {
        SCOPED_TRACE(name);
        TSelvanBitmap tile;
        ASSERT_TRUE(load(tile));
        ASSERT_EQ(tile.BitsPerPixel, 8);
        std::array<RGBQUAD, 256> palette{};
        tile.GetColors(0, 256, palette.data());
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const std::uint32_t index = tile.GetPixel(x, y);
                ASSERT_LT(index, 250u) << x << "," << y;
                ASSERT_EQ(index, whole.GetPixel(left + x, top + y)) << x << "," << y;
                ASSERT_EQ(platform::ToColorRef(palette[index]), platform::ToColorRef(wholePalette[index])) << x << "," << y;
            }
    }
}

namespace {

void PutBE32(QByteArray& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.append(char(v >> (24 - 8 * i)));
}

// The length counts the data alone, while the checksum covers type and data together, hence the
// joined body.
void PngChunk(QByteArray& out, const char* type, const QByteArray& data) {
    PutBE32(out, std::uint32_t(data.size()));
    const QByteArray body = QByteArray(type, 4) + data;
    out.append(body);
    PutBE32(out, std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.constData()), uInt(body.size()))));
}

} // namespace

TEST(SelvanBitmapFiles, SixteenBitGreyPicturesKeepTheirLevels) {
    // 300 distinct 16-bit grey levels in one row: more than a 256-entry palette holds.
    const int width = 300;
    QByteArray raw;
    raw.append('\0');  // filter: none
    for (int x = 0; x < width; ++x) {
        // The steps of 218 reach 299 * 218 = 65182, which still fits in 16 bits. Samples are
        // stored high byte first.
        const std::uint16_t v = std::uint16_t(x * 218);
        raw.append(char(v >> 8));
        raw.append(char(v & 0xFF));
    }
    uLongf packedSize = compressBound(uLong(raw.size()));
    QByteArray packed(int(packedSize), '\0');
    ASSERT_EQ(compress(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
                       reinterpret_cast<const Bytef*>(raw.constData()), uLong(raw.size())),
              Z_OK);
    // compressBound gives the worst case; the chunk must hold just the bytes that compress
    // actually wrote.
    packed.resize(int(packedSize));
    QByteArray png("\x89PNG\r\n\x1A\n", 8);
    QByteArray header;
    PutBE32(header, width);
    PutBE32(header, 1);
    // Bit depth 16, colour type 0 for grey, then the standard compression and filter methods and
    // no interlacing.
    header.append(char(16)).append(char(0)).append(char(0)).append(char(0)).append(char(0));
    PngChunk(png, "IHDR", header);
    PngChunk(png, "IDAT", packed);
    PngChunk(png, "IEND", QByteArray());
    TScratchDir dir;
    const QString path = dir.file("grey16.png");
    ASSERT_TRUE(testsupport::WriteAll(path, png));

    TSelvanBitmap bmp;
    ASSERT_TRUE(bmp.LoadFromFile(path));
    ASSERT_EQ(bmp.Width, width);
    for (int x = 0; x < width; ++x) {
        // The picture may load as 8-bit or 24-bit, and the colour is taken accordingly. The last
        // pixel, 65182, should show 253, give or take one for rounding.
        const COLORREF c = bmp.BitsPerPixel == 8 ? platform::ToColorRef(bmp.Handle.Palette[bmp.GetPixel(x, 0)])
                                                 : bmp.GetPixel(x, 0);
        const int expected = x * 218 / 257;
        ASSERT_LE(std::abs(int(platform::GetRValue(c)) - expected), 1) << x;
    }
}

namespace {

// A 2 x 2 24-bit BMP built byte by byte, so making it needs no imaging library.
QByteArray TinyBmp() {
    testsupport::TBytes b;
    // Two headers take 14 + 40 = 54 bytes. A row of two pixels is 6 bytes padded to 8, so the
    // pixels take 16.
    b.ascii("BM").u32(54 + 16).u32(0).u32(54);
    b.u32(40).i32(2).i32(2).u16(1).u16(24).u32(0).u32(16).i32(2835).i32(2835).u32(0).u32(0);
    b.bytes({10, 20, 30, 40, 50, 60, 0, 0, 70, 80, 90, 100, 110, 120, 0, 0});
    return b.data;
}

} // namespace

// Each load runs in a freshly started copy of this test program, where
// nothing has used the imaging library yet: the copy runs this case alone,
// told by its environment which load to make of which file, and its exit
// status says whether the load gave the picture.
TEST(SelvanBitmapFilesFirstUse, LoadingIsTheFirstUseOfTheImagingLibrary) {
    const QByteArray load = qgetenv("DRAPESMITH_FIRST_LOAD");
    // A non-empty variable marks the started copy, which makes its one load and leaves here;
    // without this branch it would start copies of its own.
    if (!load.isEmpty()) {
        const QString path = qEnvironmentVariable("DRAPESMITH_FIRST_LOAD_FILE");
        bool ok = false;
        if (load == "whole") {
            TSelvanBitmap bmp;
            ok = bmp.LoadFromFile(path) && bmp.Width == 2 && bmp.Height == 2;
        } else {
            // The size is filled in by hand, because GetFileInfo would itself be the first use of
            // the library and the tile load only the second.
            TFileInfo info;
            info.Width = 2;
            info.Height = 2;
            TSelvanBitmap tile;
            ok = tile.LoadTileFromFile(path, info, 1, 0, 1, 2) && tile.Width == 1;
        }
        // _Exit ends the process at once, without cleanup or the test framework's own result, so
        // the status reflects the load alone.
        std::_Exit(ok ? 0 : 1);
    }
    TScratchDir dir;
    const QString path = dir.file("tiny.bmp");
    ASSERT_TRUE(testsupport::WriteAll(path, TinyBmp()));
    // Each load needs a process of its own: a second load in the same one would no longer be the
    // first use.
    for (const char* first : {"whole", "tile"}) {
        QProcess copy;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DRAPESMITH_FIRST_LOAD", first);
        environment.insert("DRAPESMITH_FIRST_LOAD_FILE", path);
        copy.setProcessEnvironment(environment);
        copy.setProcessChannelMode(QProcess::MergedChannels);
        // The filter has to match this test's suite and name exactly. If either is renamed without
        // it, the copy selects no test and never makes the load.
        copy.start(QCoreApplication::applicationFilePath(),
                   {"--gtest_filter=SelvanBitmapFilesFirstUse.LoadingIsTheFirstUseOfTheImagingLibrary"});
        ASSERT_TRUE(copy.waitForFinished(60000)) << first;
        const std::string said = copy.readAll().toStdString();
        // A crash in the copy is told apart from a load that returned false, which ends normally
        // with status 1.
        EXPECT_EQ(copy.exitStatus(), QProcess::NormalExit) << first << ": " << said;
        EXPECT_EQ(copy.exitCode(), 0) << "the " << first << " load as the library's first use failed: " << said;
    }
}

namespace {

// The peak resident size of this process so far, in bytes.
std::int64_t PeakResidentBytes() {
    // Linux reports ru_maxrss in units of 1024 bytes. The peak never falls, so memory that was
    // taken and given back still counts.
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return std::int64_t(usage.ru_maxrss) * 1024;
}

// A grey TGA header claiming width x height pixels, then `payload` bytes of data.
QByteArray GreyTga(int imageType, int width, int height, int payload) {
    QByteArray bytes(18 + payload, char(0x55));
    // The whole buffer was filled with 0x55, so the 18 header bytes are cleared before the needed
    // fields are set: type, little-endian width and height, and 8 bits per pixel.
    for (int i = 0; i < 18; ++i)
        bytes[i] = 0;
    bytes[2] = char(imageType);
    bytes[12] = char(width & 0xFF);
    bytes[13] = char(width >> 8);
    bytes[14] = char(height & 0xFF);
    bytes[15] = char(height >> 8);
    bytes[16] = 8;
    return bytes;
}

} // namespace

// A few bytes claiming a picture of hundreds of millions of pixels are refused
// from the header, before the library sets aside the memory for them; a
// picture of the same kind that its bytes can hold still reads.
TEST(SelvanBitmapFiles, AHeaderClaimingMorePixelsThanItsFileCanHoldIsRefusedBeforeReading) {
    TScratchDir dir;
    const std::int64_t before = PeakResidentBytes();
    for (int type : {3, 11}) {  // raw and run-length grey
        SCOPED_TRACE(type);
        const QString path = dir.file(QStringLiteral("claim%1.tga").arg(type));
        // 11477 x 18999 is about 218 million pixels, claimed by a file of 18 + 88 = 106 bytes.
        ASSERT_TRUE(testsupport::WriteAll(path, GreyTga(type, 11477, 18999, 88)));
        TSelvanBitmap bmp;
        EXPECT_FALSE(bmp.LoadFromFile(path));
        TUnionBitmap image;
        QString why;
        EXPECT_FALSE(LoadPictureFile(image, path, &why));
        EXPECT_TRUE(why.contains(QStringLiteral("claim%1.tga").arg(type))) << why.toStdString();
    }
    // The difference covers both types and both ways of loading, since the starting peak was taken
    // before the loop.
    EXPECT_LT(PeakResidentBytes() - before, std::int64_t(256) << 20);

    const QString fits = dir.file("fits.tga");
    // Raw grey needs one byte per pixel, so 84 bytes are exactly enough; the check must not refuse
    // a file that fits with nothing to spare.
    ASSERT_TRUE(testsupport::WriteAll(fits, GreyTga(3, 12, 7, 12 * 7)));
    TSelvanBitmap bmp;
    ASSERT_TRUE(bmp.LoadFromFile(fits));
    EXPECT_EQ(bmp.Width, 12);
    EXPECT_EQ(bmp.Height, 7);
}

// The most pixels a raw or run-length file can hold follow from its longest run.
TEST(SelvanBitmapFiles, RunLengthFormatsHoldNoMorePixelsThanTheirLongestRunGives) {
    struct TCase {
        const char* format;
        std::int64_t bytes, columns, rows;
        bool holds;
    };
    // A TGA packet gives up to 128 pixels for 2 bytes, so 2000 bytes hold exactly 128,000. PCX
    // gives 63 bytes for 2 and SUN 256 bytes for 3, counted at 8 pixels a byte: 4000 PCX bytes
    // reach 1,008,000 pixels and 3000 only 756,000. The PNG and JPEG rows show limits apart from
    // run length: 100,001 columns are refused at a million pixels, and so are 900 million pixels,
    // an empty file and a zero width.
    const TCase cases[] = {
        {"TGA", 106, 11477, 18999, false}, {"TGA", 2 * 1000, 128, 1000, true}, {"TGA", 1000, 1000, 1000, false},
        {"PCX", 4000, 1000, 1000, true},   {"PCX", 3000, 1000, 1000, false},   {"SUN", 1465, 1000, 1000, true},
        {"SUN", 1400, 1000, 1000, false},  {"PNG", 100, 10000, 10000, true},   {"PNG", 100, 100001, 10, false},
        {"TGA", 100, 0, 10, false},        {"PNG", 0, 10, 10, false},          {"JPEG", 10, 30000, 30000, false},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(imagelib::FileCanHold(c.format, c.bytes, c.columns, c.rows), c.holds)
            << c.format << " " << c.bytes << " bytes, " << c.columns << " x " << c.rows;
}

// The size is read from the header the way each format lays it out.
TEST(SelvanBitmapFiles, TheDeclaredSizeIsReadFromEachRunLengthFormatsHeader) {
    std::vector<unsigned char> tga(18 + 2000, 0);
    // Width and height are little-endian at bytes 12 and 14. Setting byte 13 to 2 makes the width
    // 512, four times what the same bytes can hold.
    tga[12] = 128, tga[14] = 1000 & 0xFF, tga[15] = 1000 >> 8;  // 128 x 1000: 2,000 bytes hold it
    EXPECT_TRUE(imagelib::DeclaredSizeFits("TGA", tga.data(), tga.size()));
    tga[12] = 0, tga[13] = 2;  // 512 x 1000
    EXPECT_FALSE(imagelib::DeclaredSizeFits("TGA", tga.data(), tga.size()));

    std::vector<unsigned char> pcx(4000, 0);  // from (1, 1) to (1000, 1000)
    // PCX stores first and last column and row, both included, so 1 to 1000 is 1000 columns. A
    // reader that forgot to add one would get 999.
    pcx[4] = 1, pcx[6] = 1, pcx[8] = 1000 & 0xFF, pcx[9] = 1000 >> 8, pcx[10] = 1000 & 0xFF, pcx[11] = 1000 >> 8;
    EXPECT_TRUE(imagelib::DeclaredSizeFits("PCX", pcx.data(), pcx.size()));
    pcx.resize(3000);
    EXPECT_FALSE(imagelib::DeclaredSizeFits("PCX", pcx.data(), pcx.size()));
    // The last column is now 0 with the first at 1, which leaves a width of 0 - 1 + 1 = 0.
    pcx[8] = 0, pcx[9] = 0;  // ends before it starts
    EXPECT_FALSE(imagelib::DeclaredSizeFits("PCX", pcx.data(), pcx.size()));

    std::vector<unsigned char> sun(1465, 0);  // 1000 x 1000, big-endian
    // Width and height are 4-byte fields at bytes 4 and 8; 1000 needs only the lower two bytes of
    // each. The 1465 bytes are just enough: 1465 * 256 * 8 / 3 is a little over a million.
    sun[6] = 1000 >> 8, sun[7] = 1000 & 0xFF, sun[10] = 1000 >> 8, sun[11] = 1000 & 0xFF;
    EXPECT_TRUE(imagelib::DeclaredSizeFits("SUN", sun.data(), sun.size()));
    sun.resize(1400);
    EXPECT_FALSE(imagelib::DeclaredSizeFits("SUN", sun.data(), sun.size()));

    // One byte short of the 18-byte TGA header, so there is no complete size to judge and the
    // answer is a refusal.
    EXPECT_FALSE(imagelib::DeclaredSizeFits("TGA", tga.data(), 17));  // no whole header
    EXPECT_TRUE(imagelib::DeclaredSizeFits("PNG", tga.data(), 4));    // bounded by the library's limits
}
