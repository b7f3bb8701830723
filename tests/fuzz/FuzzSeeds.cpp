// Writes the seed corpus of every fuzz target with our own writers:
//   fuzz_seeds <folder>   makes <folder>/<target>/<seed> files.
// Older container forms, which we read but no longer write, are put together
// from the pieces our writers make (header, palette, tag, blocks).
#include "FuzzSeedWriting.h"
#include "print/ordersheet/core/SheetFixtures.h"
#include "image/ContainerFixtures.h"
#include "files/core/LibraryItemFixtures.h"
#include "files/core/Thumbnails.h"
#include "image/layers/core/ClipboardBlock.h"

#include "colour/core/ColorBookMaker.h"
#include "colour/core/ColorData.h"
#include "colour/core/ColorLibraryFile.h"
#include "controls/core/LayerStack.h"
#include "mapping3d/n3d/core/N3D.h"
#include "image/window/core/DesignWriter.h"
#include "colour/core/Palette.h"
#include "foundation/core/Base64.h"
#include "foundation/core/ProgramPaths.h"
#include "foundation/core/StatusSettings.h"
#include "image/CompressedBlock.h"
#include "image/ImageLibrary.h"
#include "image/PsdFormat.h"
#include "image/SelvanBitmap.h"
#include "image/SelvanFile.h"
#include "image/UnionBitmap.h"
#include "platform/File.h"
#include "platform/IniFile.h"
#include "colour/ChoiceColor.h"
#include "platform/Region.h"
#include "platform/TextCodec.h"
#include "tools/workarea/core/WorkArea.h"
#include "tools/workarea/core/WorkAreaLibrary.h"
#include "tools/motif/core/MotifLibrary.h"
#include "tools/grouping/core/BackupColourList.h"
#include "tools/grouping/core/GroupingFile.h"
#include "vector/core/svg/SvgImport.h"
#include "vector/core/svg/SvgWriter.h"
#include "vector/core/files/VecBlock.h"
#include "vector/core/files/VecClipBlock.h"
#include "vector/core/edit/VecDraw.h"
#include "image/UnionBitmap.h"
#include "textile/core/JacquardFile.h"
#include "textile/core/StripeFile.h"
#include "textile/core/Texture.h"
#include "vector/core/files/VecFile.h"
#include "vector/core/files/IllustFile.h"
#include "mapping3d/core/Data3D.h"
#include "image/SvBitmap.h"
#include "vector/core/files/StyleFile.h"
#include "style/core/CombiFixtures.h"
#include "style/core/GarmentDetailFiles.h"
#include "style/core/PatternLibrary.h"
#include "style/core/CombinationFile.h"
#include "style/core/StylePlacement.h"
#include "style/core/StyleCache.h"
#include "vector/core/objects/VecByteStream.h"
#include "vector/core/files/VecMotive.h"
#include "vector/core/files/VecMotiveList.h"
#include "vector/core/objects/VecObjects.h"
#include "vector/core/files/VecRecordFormat.h"

#include "colour/core/ColourWindowSettings.h"
#include "image/window/core/AutoRepViewSettings.h"
#include "tools/afterprocess/core/APMenuSettings.h"
#include "tools/afterprocess/core/AptTable.h"
#include "tools/draw/core/DrawSettings.h"
#include "tools/effects/core/StippleFileSettings.h"
#include "tools/fill/core/FillSettings.h"
#include "tools/fill/core/SpreadSettings.h"
#include "tools/movecopy/core/MoveCopySettings.h"
#include "tools/pattern/core/PatternSettings.h"
#include "tools/pens/core/ScratchEffect.h"
#include "tools/repeat/core/RepeatSettings.h"
#include "tools/stitch/core/StitchState.h"
#include "tools/text/core/TextSettings.h"
#include "tools/workarea/core/WorkAreaMenu.h"
#include "foundation/core/CanvasInfor.h"

#include <QBuffer>
#include <QImage>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

using fixtures::Lzw;

namespace {

using seedwriting::ReadAll;
using seedwriting::Scratch;
using seedwriting::Seed;
using seedwriting::Written;
using seedwriting::WrittenSettings;

TPalette SeedPalette()
{
    TPalette p;
    for (int i = 0; i < 256; ++i) p.SetNormal(i, std::uint8_t(i), std::uint8_t(255 - i), std::uint8_t(i * 3));
    p.SetUseColor(24);
    return p;
}

void FillPattern(TUnionBitmap& image)
{
    for (int y = 0; y < image.Height; ++y)
        for (int x = 0; x < image.Width; ++x)
            image.SetPixel(x, y, image.BitsPerPixel == 8 ? COLORREF((x * 7 + y * 3) % 24) : COLORREF(x * 0x010203 + y));
}

// An 8-bit tag whatever the image: the seeds stay small.
void SeedTag(TSelvanBitmap& tag) { tag.Create(TAG_WIDTH, TAG_HEIGHT, 8, nullptr); }

SelvanFileHeader SeedHeader(std::uint16_t version, int w, int h, int bits, std::uint8_t mode)
{
    SelvanFileHeader h0;
    h0.Selvan = 'S';
    h0.Method = 'V';
    h0.Number = version;
    h0.CanvasType = 5;
    h0.Resolution = 150;
    h0.Width = w;
    h0.Height = h;
    h0.BitsPerPixel = std::uint16_t(bits);
    h0.Mode = mode;
    return h0;
}

QByteArray Le16(unsigned v) { return QByteArray(1, char(v & 0xFF)) + QByteArray(1, char(v >> 8)); }
QByteArray Le32(std::uint32_t v) { return Le16(v & 0xFFFF) + Le16(v >> 16); }

QByteArray PixelRows(int w, int h, int bytesPerPixel, int stride)
{
    QByteArray rows(stride * h, '\0');
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w * bytesPerPixel; ++x) rows[y * stride + x] = char((x * 5 + y * 11) % 24);
    return rows;
}

void ContainerSeeds()
{
    const TPalette palette = SeedPalette();
    std::vector<std::pair<QString, QByteArray>> seeds;
    // Current form, written by the container writer.
    for (int bits : {8, 24})
        for (std::uint8_t mode : {std::uint8_t(0), std::uint8_t(2)}) {
            TUnionBitmap image;
            image.Create(37, 23, bits, nullptr);
            FillPattern(image);
            TSelvanBitmap tag;
            SeedTag(tag);
            seeds.push_back({QStringLiteral("v303-%1bit-mode%2").arg(bits).arg(mode), Written([&](platform::TFile& f) {
                                 SaveToSelvanFile(f, palette, SeedHeader(303, 37, 23, bits, mode), tag, &image);
                             })});
        }
    {  // two tiles across, one of them blank
        TUnionBitmap image;
        image.Create(500, 8, 8, nullptr);
        image.SetPixel(3, 3, 5);
        TSelvanBitmap tag;
            SeedTag(tag);
        seeds.push_back({QStringLiteral("v300-two-tiles"), Written([&](platform::TFile& f) {
                             SaveToSelvanFile(f, palette, SeedHeader(300, 500, 8, 8, 2), tag, &image);
                         })});
    }
    {  // drawn tiles with blank ones between them, across and down: the reader
       // takes only the drawn ones from the file and marks the rest blank
        TUnionBitmap image;
        image.Create(1200, 600, 24, nullptr);
        image.SetPixel(3, 3, 0x102030);
        image.SetPixel(1100, 550, 0x405060);
        TSelvanBitmap tag;
        SeedTag(tag);
        seeds.push_back({QStringLiteral("v303-blank-between"), Written([&](platform::TFile& f) {
                             SaveToSelvanFile(f, palette, SeedHeader(303, 1200, 600, 24, 2), tag, &image);
                         })});
    }
    // Older forms: header, palette and tag from the writer, then the image data.
    auto start = [&](std::uint16_t version, int w, int h, int bits, std::uint8_t mode) {
        TSelvanBitmap tag;
            SeedTag(tag);
        return Written([&](platform::TFile& f) {
            SaveToSelvanFile(f, palette, SeedHeader(version, w, h, bits, mode), tag, nullptr);
        });
    };
    seeds.push_back({QStringLiteral("v215-raw"), start(215, 9, 5, 8, 0) + PixelRows(9, 5, 1, 12)});
    for (std::uint8_t mode : {std::uint8_t(0), std::uint8_t(2)}) {
        const QByteArray packed = PixelRows(9, 5, 3, 27);
        seeds.push_back({QStringLiteral("v221-mode%1").arg(mode), start(221, 9, 5, 24, mode) + Written([&](platform::TFile& f) {
                             WriteCompressedBlock(f, packed.constData(), std::uint32_t(packed.size()), mode);
                         })});
        TSelvanBitmap single;
        single.Create(9, 5, 8, nullptr);
        seeds.push_back({QStringLiteral("v250-mode%1").arg(mode), start(250, 9, 5, 8, mode) + Written([&](platform::TFile& f) {
                             single.SaveToHandle(f, mode);
                         })});
    }
    // Legacy layouts: tag, used count, 225 old records or a layout-0 palette, description, rows.
    const QByteArray tag(8000, '\x03'), records(225 * 8, '\x01'), rows = PixelRows(9, 5, 1, 9);
    seeds.push_back({QStringLiteral("legacy-C-lzw"), QByteArray("XC\0\0", 4) + tag + Le16(10) + records + Le16(9) + Le16(5) + Lzw(rows)});
    const QByteArray coded = Lzw(PixelRows(9, 5, 1, 12));
    seeds.push_back({QStringLiteral("legacy-V150-lzw"), QByteArray("SV\x96\0", 4) + tag + Le16(10) + records + Le32(0x11) +
                                                            Le16(200) + Le16(9) + Le16(5) + Le32(std::uint32_t(coded.size())) + coded});
    QByteArray layout0;
    for (int i = 0; i < 256; ++i) layout0 += QByteArray(6, '\0') + QByteArray(1, char(i)) + QByteArray(1, '\0');
    seeds.push_back({QStringLiteral("legacy-V209-raw"), QByteArray("SV\xd1\0", 4) + tag + Le16(10) + layout0 + Le32(0) +
                                                            QByteArray("\x05\x00", 2) + Le16(200) + Le32(9) + Le32(5) + rows});
    for (const char* target : {"container", "container_single", "thumbnail_tag"})
        for (const auto& [name, bytes] : seeds) Seed(target, name, bytes);

    // The LZW decoder: a mode byte and a capacity before the stream.
    Seed("lzw", QStringLiteral("with-length"), QByteArray("\x01\x00\x04", 3) + coded);
    Seed("lzw", QStringLiteral("to-end-code"), QByteArray("\x00\x00\x04", 3) + Lzw(rows));
    // Compressed blocks: a mode byte and the size before the block.
    const QByteArray data = PixelRows(40, 10, 1, 40);
    for (std::uint8_t mode : {std::uint8_t(0), std::uint8_t(2)}) {
        const QByteArray block = Written([&](platform::TFile& f) {
            WriteCompressedBlock(f, data.constData(), std::uint32_t(data.size()), mode);
        });
        Seed("compressed_block", QStringLiteral("mode%1").arg(mode),
             QByteArray(1, char(mode)) + QByteArray("\x00\x01\x8F", 3) + block);
    }
}

void ColourLibrarySeeds();

void ColourSeeds()
{
    const TPalette palette = SeedPalette();
    for (int layout : {1, 2})
        Seed("palette_block", QStringLiteral("layout%1").arg(layout),
             QByteArray(1, char(layout)) + Written([&](platform::TFile& f) { palette.SaveToHandle(f, layout); }));
    const QString fcr = Scratch(QStringLiteral("seed.fcr"));
    palette.SaveToFile(fcr);
    Seed("palette_file", QStringLiteral("seed.fcr"), ReadAll(fcr));
    const QString shipped = QStringLiteral(DRAPESMITH_SOURCE_DIR "/data/Color/");
    Seed("palette_file", QStringLiteral("Textile.fcr"), ReadAll(shipped + QStringLiteral("Textile.fcr")));
    for (const char* table : {"Standard.svc", "Textile.svc"})
        Seed("colour_table", QString::fromLatin1(table), ReadAll(shipped + QString::fromLatin1(table)));

    QByteArray clipboard;
    for (int i = 0; i < 3; ++i) {
        TColorData colour;
        colour.SetNormal(std::uint8_t(i * 40), 20, 200);
        if (i == 1) colour.SetColorName(QStringLiteral("Indigo"));
        std::vector<std::uint8_t> block(colour.GetDataSize());
        colour.WriteToBuffer(block.data());
        clipboard.append(reinterpret_cast<const char*>(block.data()), qsizetype(block.size()));
    }
    Seed("colour_clipboard", QStringLiteral("three-colours"), clipboard);
    ColourLibrarySeeds();
}

// User colour libraries and colour books, as our writers and the book maker make them.
void ColourLibrarySeeds()
{
    TColorList colours(3);
    colours[0].SetUserColor(0, 0, 0, 200, 10, 30, std::nullopt, QStringLiteral("Coral"));
    colours[1].SetTSvTextileColor(1003, 4, 1, 2, 3);
    colours[2].SetUserColor(0, 0, 0, 9, 9, 9, std::nullopt, QStringLiteral("Code"));
    const std::uint8_t view = 0;
    colours[2].GetAdditional().AddTag(TAG_BOOK_VIEW_ONLY, 1, 1, &view);
    const QString library = Scratch(QStringLiteral("seed.ucl"));
    WriteUserColorLibrary(library, colours);
    Seed("colour_library", QStringLiteral("current.ucl"), ReadAll(library));
    WriteEmptyColorLibrary(library);
    Seed("colour_library", QStringLiteral("empty.ucl"), ReadAll(library));
    const QString text = Scratch(QStringLiteral("book.txt"));
    QFile out(text);
    if (out.open(QIODevice::WriteOnly)) {
        out.write("0\t0\t\t1\t11-0601\tSnow\n0\t1\t\t2\t19-1664\tRed\n");
        out.close();
    }
    int count = 0;
    MakeColorBook(text, Scratch(QStringLiteral("seed.pcl")), count);
    Seed("colour_library", QStringLiteral("book.pcl"), ReadAll(Scratch(QStringLiteral("seed.pcl"))));
    // A version-500 book of layout-1 records: the head as the book readers take it.
    const QByteArray older = Written([&colours](platform::TFile& file) {
        file.WriteI32(500);
        file.WriteI32(3);
        for (const TColorData& colour : colours)
            colour.SaveToHandle(file, 1);
    });
    Seed("colour_library", QStringLiteral("book500.pcl"), older);
}

void PictureSeeds()
{
    TBitmapHandle indexed, full;
    TUnionBitmap image8, image24;
    RGBQUAD quads[256];
    for (int i = 0; i < 256; ++i) quads[i] = RGBQUAD{std::uint8_t(i), std::uint8_t(i / 2), std::uint8_t(255 - i), 0};
    image8.Create(16, 12, 8, quads);
    image24.Create(16, 12, 24, nullptr);
    FillPattern(image8);
    FillPattern(image24);
    struct TFormat {
        std::int32_t code;
        const char* name;
        char selector;  // the extension the picture target gives the file
    };
    const TFormat formats[] = {{FILE_PNG, "png", 0}, {FILE_BMP, "bmp", 3}, {FILE_TIF, "tif", 0}, {FILE_TGA, "tga", 1},
                               {FILE_PCX, "pcx", 0}, {FILE_JPEG, "jpg", 0}, {FILE_PSD, "psd", 0}, {FILE_RAS, "ras", 0},
                               // Written, never read: refused as PostScript.
                               {FILE_EPS, "eps", 0}};
    for (const TFormat& f : formats)
        for (TUnionBitmap* image : {&image8, &image24}) {
            const QString path = Scratch(QStringLiteral("seed.") + QString::fromLatin1(f.name));
            QFile::remove(path);
            if (!image->SaveToImageFile(path, f.code, 150)) continue;
            const QByteArray bytes = ReadAll(path);
            const QString name = QStringLiteral("%1-%2bit").arg(QString::fromLatin1(f.name)).arg(image->BitsPerPixel);
            Seed("picture", name, QByteArray(1, f.selector) + bytes);
            // The rectangle from (3, 2), 8 by 6.
            Seed("picture_rect", name, QByteArray(1, f.selector) + QByteArray("\0\3\0\2\0\x08\0\6", 8) + bytes);
            if (f.code == FILE_PSD) Seed("psd", name, bytes);
        }
    // PostScript's binary form: a header of offsets before the text.
    Seed("picture", QStringLiteral("eps-binary"),
         QByteArray(1, 0) + QByteArray("\xC5\xD0\xD3\xC6\x1E\0\0\0", 8) + QByteArray("%!PS-Adobe-3.0 EPSF-3.0\n"));
}

void TextSeeds()
{
    // Settings files in the three encodings our writer keeps.
    const QString text = QStringLiteral("[Common]\r\nLength=2\r\n0=Caf\u00e9\r\n1 = \"quoted\" \r\n; note\r\n[Other]\r\nK=0x1F\r\n");
    Seed("ini", QStringLiteral("utf8.ini"), platform::EncodeTextFile(text, platform::TTextEncoding::Utf8));
    Seed("ini", QStringLiteral("utf16.ini"), platform::EncodeTextFile(text, platform::TTextEncoding::Utf16LE));
    Seed("ini", QStringLiteral("legacy.ini"), platform::EncodeTextFile(text, platform::TTextEncoding::Legacy));
    const QString written = Scratch(QStringLiteral("written.ini"));
    {
        platform::TIniFile ini(written);
        ini.WriteString(QStringLiteral("Window"), QStringLiteral("Left"), QStringLiteral("12"));
        ini.WriteFloat(QStringLiteral("Grid"), QStringLiteral("GapX"), 1.5);
    }
    Seed("ini", QStringLiteral("written.ini"), ReadAll(written));

    // A chosen-colour list as the colour change tool keeps it: plain and named colours.
    {
        TPalette palette;
        palette.SetNormal(3, 10, 20, 30);
        palette.SetUserColor(7, 0, 2, 5, 200, 100, 50, QStringLiteral("user.ucl"), QStringLiteral("Rust"));
        TChoiceColor list;
        for (const std::uint8_t index : {3, 7, 255}) list.AddColor(palette, index);
        const QString lists = Scratch(QStringLiteral("ColorChange.Ini"));
        list.SaveToFile(lists, QStringLiteral("ColorSelector(Multi)"));
        Seed("colour_list", QStringLiteral("ColorChange.Ini"), ReadAll(lists));
    }
    Seed("string_table", QStringLiteral("English.tdw"), ReadAll(QStringLiteral(DRAPESMITH_SOURCE_DIR "/data/English.tdw")));
    Seed("string_table", QStringLiteral("utf16.tdw"), platform::EncodeTextFile(text, platform::TTextEncoding::Utf16LE));

    SettingsDir = seedwriting::ScratchFolder();
    status::WriteGridCatalog({QStringLiteral("Dot) 1.000000 x 2.000000"), QStringLiteral("Cm) 0.500000 x 0.500000")});
    status::Write(status::MainImageUnit, 1);
    status::Write(status::UndoMaxCount, 12);
    Seed("status_settings", QStringLiteral("status.ini"), ReadAll(status::FileName()));

    // Hot-key sets: the set file, a zero byte, the display words.
    const QString hotKeys = QStringLiteral(DRAPESMITH_SOURCE_DIR "/data/Bin/Drapesmith/HotKey/");
    const QByteArray words = ReadAll(hotKeys + QStringLiteral("English.hdw"));
    for (const char* set : {"Drapesmith.hkf", "Textile.hkf"})
        Seed("hot_key_file", QString::fromLatin1(set), ReadAll(hotKeys + QString::fromLatin1(set)) + '\0' + words);

    const char source[] = "Drapesmith base64 seed: \x01\x02\xff";
    char encoded[64] = {};
    Base64Encode(reinterpret_cast<const std::uint8_t*>(source), int(sizeof source - 1), encoded);
    Seed("base64", QStringLiteral("seed"), QByteArray(encoded));
}

void WorkAreaSeeds()
{
    const platform::TRegion ellipse = platform::TRegion::FromEllipse({2, 3, 41, 30});
    const platform::TRegion square = platform::TRegion::FromRect(0, 0, 16, 16);
    Seed("region_file", QStringLiteral("ellipse"), RegionFileBytes(ellipse));
    Seed("region_file", QStringLiteral("square"), RegionFileBytes(square));

    TWAItem first, second;
    first.RegionData = ellipse.ToRegionData();
    first.Width = 41;
    first.Height = 30;
    second.RegionData = square.ToRegionData();
    second.Width = second.Height = 16;
    const QString wal = Scratch(QStringLiteral("seed.wal"));
    SaveWALibraryFile(wal, {&first, &second});
    Seed("work_area_library", QStringLiteral("two-areas.wal"), ReadAll(wal));

    // The layer block of a design with two layers (written as version 302).
    TImageViewState view;
    TLayerStack stack(view);
    RGBQUAD table[256] = {};
    for (int i = 0; i < 256; ++i) table[i] = RGBQUAD{std::uint8_t(i), std::uint8_t(i), std::uint8_t(i), 0};
    stack.Create(64, 64, 8, platform::PALETTEINDEX(0), table);
    stack.AddLayer(QStringLiteral("Motif"), 64, 64, 8, platform::PALETTEINDEX(3), table);
    if (TUnionBitmap* layer = stack.CurrentBitmap) layer->SetPixel(5, 6, 9);
    Seed("layer_block", QStringLiteral("two-layers"), Written([&](platform::TFile& f) { stack.SaveToLayerFile(f, 302); }));

    // Whole designs as the design window writes them: with layers, and alone.
    class TStackDesign : public TDesignSource {
    public:
        TStackDesign(TLayerStack& s, TPalette& p) : stack_(s), palette_(p) {}
        TUnionBitmap* CurrentBitmap() override { return stack_.CurrentBitmap; }
        const TPalette& DesignPalette() const override { return palette_; }
        TCanvasInfor DesignCanvas() const override { return TCanvasInfor{cstUser, 0, 100, 64, 64}; }
        int LayerCount() const override { return stack_.LayerCount(); }
        std::unique_ptr<TUnionBitmap> Composition() override { return stack_.Composition(); }
        bool SaveLayers(platform::TFile& f, std::uint16_t version) override { return stack_.SaveToLayerFile(f, version); }
        bool SaveVectors(platform::TFile& f, std::uint16_t, const TSelvanRect*) override { return f.WriteU8(0); }

    private:
        TLayerStack& stack_;
        TPalette& palette_;
    };
    TPalette palette = SeedPalette();
    TStackDesign design(stack, palette);
    const QString tex = Scratch(QStringLiteral("layers.tex"));
    for (std::uint8_t choice : {std::uint8_t(3), std::uint8_t(7), std::uint8_t(1)})
        if (WriteDesignFile(design, tex, 1, 2) == 0)
            Seed("design_file", QStringLiteral("layers-%1").arg(choice), QByteArray(1, char(choice)) + ReadAll(tex));
    stack.DeleteLayer();
    if (WriteDesignFile(design, tex, 1, 2) == 0) Seed("design_file", QStringLiteral("single"), "\x03" + ReadAll(tex));
}

} // namespace

// Private clipboard blocks as copy writes them.
void ClipboardBlockSeeds()
{
    TClipboardBlock indexed;
    indexed.Stamp = 7;
    indexed.Width = 5;
    indexed.Height = 3;
    for (int n = 1; n <= 4; ++n) {
        TColorData c;
        c.SetNormal(std::uint8_t(n * 40), std::uint8_t(n * 20), std::uint8_t(n * 10));
        if (n == 3) c.SetColorName(QStringLiteral("Rose"));
        indexed.Colours.push_back(c);
    }
    for (int i = 0; i < 15; ++i) indexed.Pixels.push_back(std::uint8_t(i % 5));
    Seed("clipboard_block", QStringLiteral("indexed"), WriteClipboardBlock(indexed));
    indexed.FromWorkArea = 1;
    Seed("clipboard_block", QStringLiteral("indexed-area"), WriteClipboardBlock(indexed));
    TClipboardBlock full;
    full.BitsPerPixel = 24;
    full.Width = 33;
    full.Height = 2;
    full.FromWorkArea = 1;
    full.BackgroundColor = 0xFFFFFF;
    for (int i = 0; i < 33 * 2 * 3; ++i) full.Pixels.push_back(std::uint8_t(i * 7));
    full.MaskRows.assign(std::size_t(full.MaskRowBytes()) * 2, 0x0F);
    Seed("clipboard_block", QStringLiteral("full-area"), WriteClipboardBlock(full));

    // Hostile headers: sides whose product overflows 64 bits once multiplied
    // by the bytes of a pixel, a side above the signed range, a mask that
    // would run past the end.
    TClipboardBlock hostile;
    hostile.BitsPerPixel = 15;
    hostile.Width = hostile.Height = 0xFFFFFFFFu;
    Seed("clipboard_block", QStringLiteral("hostile-high-colour"), WriteClipboardBlock(hostile) + QByteArray(4, '\x11'));
    hostile.BitsPerPixel = 24;
    Seed("clipboard_block", QStringLiteral("hostile-full-colour"), WriteClipboardBlock(hostile) + QByteArray(8, '\x22'));
    hostile.Width = 0x80000001u;
    hostile.Height = 1;
    Seed("clipboard_block", QStringLiteral("hostile-wide"), WriteClipboardBlock(hostile) + QByteArray(64, '\x33'));
    full.MaskRows.resize(3);
    Seed("clipboard_block", QStringLiteral("hostile-short-mask"), WriteClipboardBlock(full));
}

// Library items: an indexed item with keywords, a full-colour one whose tag
// picture is stored raw, and a vector item without objects.
void LibraryItemSeeds()
{
    TPalette palette = SeedPalette();
    for (int bits : {8, 24}) {
        TUnionBitmap image;
        image.Create(21, 13, bits, nullptr);
        FillPattern(image);
        tlf_fixture::TItem item;
        item.image = &image;
        item.palette = &palette;
        item.compressTag = bits == 8;
        if (bits == 8) item.keywords = {QStringLiteral("paisley"), QStringLiteral("blue")};
        Seed("library_item", bits == 8 ? QStringLiteral("indexed") : QStringLiteral("full-colour-raw-tag"),
             tlf_fixture::ItemBytes(item, Scratch(QStringLiteral("item-body"))));
    }
    tlf_fixture::TItem vector;
    vector.kind = 2;
    Seed("library_item", QStringLiteral("vector-empty"), tlf_fixture::ItemBytes(vector, Scratch(QStringLiteral("item-body"))));
}

// The file manager's pictures: a cache entry as our writer keeps it, and a
// motif library archive holding its stored picture.
void ThumbnailCacheSeeds()
{
    qputenv("XDG_CACHE_HOME", QFile::encodeName(Scratch(QStringLiteral("cache"))));
    const QString source = Scratch(QStringLiteral("picture.png"));
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(QColor(10, 120, 200));
    picture.save(source, "PNG");
    if (StoreThumbnail(source, picture)) {
        QFile entry(ThumbnailCachePath(source));
        if (entry.open(QIODevice::ReadOnly)) Seed("thumbnail_cache", QStringLiteral("cache-entry"), entry.readAll());
    }
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "BMP");
    const QString archivePath = Scratch(QStringLiteral("motifs.mtl"));
    int error = 0;
    if (zip_t* archive = zip_open(QFile::encodeName(archivePath).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error)) {
        zip_source_t* entry = zip_source_buffer(archive, bmp.constData(), zip_uint64_t(bmp.size()), 0);
        if (entry && zip_file_add(archive, "tag.bmp", entry, ZIP_FL_OVERWRITE) < 0) zip_source_free(entry);
        zip_close(archive);
        QFile made(archivePath);
        if (made.open(QIODevice::ReadOnly)) Seed("thumbnail_cache", QStringLiteral("motif-archive"), made.readAll());
    }
}

// Motif libraries: an archive of two motifs and a preview, written by the
// library's own writer, and the old single-file layout with one motif.
void MotifSeeds()
{
    TMotifLibrary library;
    library.MotifFolder = Scratch(QStringLiteral("motifs"));
    library.LibraryFolder = Scratch(QStringLiteral("motif-library"));
    QDir().mkpath(library.MotifFolder);
    const TPalette palette = SeedPalette();
    for (int bits : {8, 24}) {
        TUnionBitmap image;
        image.Create(21, 13, bits, nullptr);
        FillPattern(image);
        TSelvanBitmap tag;
        SeedTag(tag);
        const QString path = library.MotifPath(bits == 8 ? 0 : 1, bits == 8 ? QStringLiteral("tex") : QStringLiteral("tfc"));
        platform::TFile file(path, platform::TFileMode::CreateAlways);
        SaveToSelvanFile(file, palette, SeedHeader(303, 21, 13, bits, 2), tag, &image);
    }
    library.MotifCount = 2;
    library.DefaultSave();
    Seed("motif_library", QStringLiteral("two-motifs.mtl"), ReadAll(library.DefaultLibraryPath()));

    TUnionBitmap image;
    image.Create(9, 5, 24, nullptr);
    FillPattern(image);
    TSelvanBitmap tag;
    SeedTag(tag);
    const QByteArray old = Written([&](platform::TFile& f) {
        const auto head = SeedHeader(300, 0, 0, 24, 2).ToBytes();
        f.Write(head.data(), head.size());
        f.WriteU16(1);
        palette.SaveToHandle(f, 1);
        f.WriteU16(24);
        const QByteArray preview(80 * 3 * 100, '\x7f');
        f.Write(preview.constData(), std::size_t(preview.size()));
        SaveToSelvanFile(f, palette, SeedHeader(303, 9, 5, 24, 2), tag, &image);
    });
    Seed("motif_library", QStringLiteral("old-layout.mtl"), old);
}

// Inputs that damaged files or cost far more than they held, each as small
// as it shows the fault, kept so that the replay holds them to their bounds.
namespace {

// A zip entry: its bytes followed by `zeros` zero bytes, which are made as
// they are deflated, so a seed can claim gigabytes without holding them.
struct TZipEntry {
    QByteArray name, bytes;
    zip_uint64_t zeros = 0;
};

struct TZipReading {
    TZipEntry entry;
    zip_uint64_t at = 0;
    zip_uint64_t Size() const { return zip_uint64_t(entry.bytes.size()) + entry.zeros; }
};

zip_int64_t ReadZipEntry(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command)
{
    auto* r = static_cast<TZipReading*>(state);
    switch (command) {
    case ZIP_SOURCE_OPEN:
        r->at = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        const zip_uint64_t n = std::min(length, r->Size() - r->at);
        auto* out = static_cast<char*>(data);
        std::memset(out, 0, n);
        const zip_uint64_t stored = zip_uint64_t(r->entry.bytes.size());
        if (r->at < stored) std::memcpy(out, r->entry.bytes.constData() + r->at, std::min(n, stored - r->at));
        r->at += n;
        return zip_int64_t(n);
    }
    case ZIP_SOURCE_CLOSE:
        return 0;
    case ZIP_SOURCE_STAT: {
        auto* stat = static_cast<zip_stat_t*>(data);
        zip_stat_init(stat);
        stat->size = r->Size();
        stat->valid |= ZIP_STAT_SIZE;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR: {
        zip_error_t none;
        zip_error_init(&none);
        return zip_error_to_data(&none, data, length);
    }
    case ZIP_SOURCE_FREE:
        delete r;
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default:
        return -1;
    }
}

QByteArray Zip(const std::vector<TZipEntry>& entries)
{
    const QString path = Scratch(QStringLiteral("seed.zip"));
    QFile::remove(path);
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) return QByteArray();
    for (const TZipEntry& entry : entries) {
        auto* reading = new TZipReading{entry};
        zip_source_t* source = zip_source_function(archive, ReadZipEntry, reading);
        if (!source) {
            delete reading;
            continue;
        }
        if (zip_file_add(archive, entry.name.constData(), source, ZIP_FL_ENC_UTF_8) < 0) zip_source_free(source);
    }
    zip_close(archive);
    return ReadAll(path);
}

// A design of width x height at `dpi`, written by the container writer.
QByteArray DesignBytes(int width, int height, int bits, std::uint16_t dpi, std::uint8_t mode, bool blank = false)
{
    TUnionBitmap image;
    image.Create(width, height, bits, nullptr);
    if (!blank) FillPattern(image);
    TSelvanBitmap tag;
    SeedTag(tag);
    SelvanFileHeader header = SeedHeader(303, width, height, bits, mode);
    header.Resolution = dpi;
    return Written([&](platform::TFile& f) { SaveToSelvanFile(f, SeedPalette(), header, tag, &image); }) +
           QByteArray(2, '\0');  // no layers, no vectors
}

void CostlyAndDamagedInputSeeds()
{
    const QByteArray tag(8000, '\x03'), records(225 * 8, '\x01');
    // A legacy container of 17,218 x 16,925 pixels whose LZW stream passes
    // the ratio bound but yields a small part of them; with a length word
    // and to the end code.
    const QByteArray coded = Lzw(fixtures::NoiseBytes(100000));
    Seed("container", QStringLiteral("legacy-V150-lzw-yields-too-little"),
         QByteArray("SV\x96\0", 4) + tag + Le16(10) + records + Le32(0x11) + Le16(200) + Le16(17218) + Le16(16925) +
             Le32(std::uint32_t(coded.size())) + coded);
    Seed("container", QStringLiteral("legacy-C-lzw-yields-too-little"),
         QByteArray("XC\0\0", 4) + tag + Le16(10) + records + Le16(17218) + Le16(16925) + coded);
    // Legacy used-colour counts of 65,535 and 65,534: unchecked, the one
    // more for the old records' shift wraps the first to 0 and leaves the
    // second at 65,535 (which the target's palette check catches).
    const QByteArray rows = PixelRows(9, 5, 1, 9);
    for (const std::uint16_t used : {0xFFFF, 0xFFFE})
        Seed("container", QStringLiteral("legacy-C-used-%1").arg(used),
             QByteArray("XC\0\0", 4) + tag + Le16(used) + records + Le16(9) + Le16(5) + Lzw(rows));
    // Mode 1 with the only tile blank: a valid design.
    const QByteArray blankMode1 = DesignBytes(37, 23, 8, 150, 1, true);
    for (const char* target : {"container", "container_single"}) Seed(target, QStringLiteral("v303-mode1-blank"), blankMode1);
    Seed("design_file", QStringLiteral("v303-mode1-blank"), "\x01" + blankMode1);

    // Merged files: 33 x 17 pixels at 1 dpi into a 600-dpi design, and a
    // legacy design whose own resolution field is 0; the first two bytes
    // choose kind 1 and 600 dpi.
    Seed("floating_merge", QStringLiteral("design-33x17-at-1dpi"), QByteArray("\x00\x03", 2) + DesignBytes(33, 17, 8, 1, 2));
    Seed("floating_merge", QStringLiteral("legacy-resolution-0"),
         QByteArray("\x00\x03", 2) + QByteArray("SV\x96\0", 4) + tag + Le16(10) + records + Le32(0) + Le16(0) + Le16(9) +
             Le16(5) + rows);
    Seed("floating_merge", QStringLiteral("design-24bit-300dpi"), QByteArray("\x19\x01", 2) + DesignBytes(40, 20, 24, 300, 2));
    Seed("floating_merge", QStringLiteral("design-8bit-150dpi"), QByteArray("\x10\x01", 2) + DesignBytes(21, 13, 8, 150, 0));

    // Motif libraries: a motif and 2,000 empty entries; a motif that holds
    // far more than a design of its size; an entry that is no design file.
    const QByteArray motif = DesignBytes(21, 13, 8, 150, 2);
    std::vector<TZipEntry> empties{{"motive0.tex", motif}};
    for (int i = 1; i <= 2000; ++i) empties.push_back({"motive" + QByteArray::number(i) + ".tex", QByteArray()});
    Seed("motif_library", QStringLiteral("empty-entries.mtl"), Zip(empties));
    Seed("motif_library", QStringLiteral("motif-holds-too-much.mtl"),
         Zip({{"motive0.tex", motif}, {"motive1.tex", DesignBytes(33, 17, 8, 150, 2), zip_uint64_t(64) << 20}}));
    Seed("motif_library", QStringLiteral("no-design.mtl"), Zip({{"motive0.tex", QByteArray(9000, 'x')}}));
    // Motifs whose headers claim 100,000 x 100,000 pixels, each 96 MiB of
    // zeros that such a design could hold: 384 MiB from 400 KB.
    QByteArray claims = DesignBytes(33, 17, 8, 150, 2);
    for (int at : {8, 12}) claims.replace(at, 4, Le32(100000));
    std::vector<TZipEntry> huge{{"motive0.tex", motif}};
    for (int i = 1; i <= 4; ++i) huge.push_back({"motive" + QByteArray::number(i) + ".tex", claims, zip_uint64_t(96) << 20});
    Seed("motif_library", QStringLiteral("huge-designs-claimed.mtl"), Zip(huge));

    // Settings and hot-key sets rewritten: legacy text whose blank first line
    // stood before FF FE, and a set name in quotes with spaces.
    Seed("ini", QStringLiteral("blank-line-before-FF-FE.ini"), QByteArray("\n\xFF\xFE=1\r\n[S]\r\nK=1\r\n"));
    Seed("ini", QStringLiteral("quoted-value.ini"), QByteArray("[Set]\r\nName=\" two words \"\r\n"));
    Seed("hot_key_file", QStringLiteral("quoted-set-name"),
         QByteArray("[Set]\r\nName=\" two words \"\r\n; kept\r\n\r\n[Main]\r\nSave=16467\r\n") + '\0');

    // Regions at the ends of the integer range, and a library item whose
    // stored size is 40,000 x 40,000.
    const platform::TRegion far = platform::TRegion::FromRect(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX);
    Seed("region_file", QStringLiteral("whole-integer-range"), RegionFileBytes(far));
    Seed("region_file", QStringLiteral("edge-of-stored-range"),
         RegionFileBytes(platform::TRegion::FromRect(-platform::TRegion::kMaxStoredCoordinate,
                                                     -platform::TRegion::kMaxStoredCoordinate,
                                                     platform::TRegion::kMaxStoredCoordinate,
                                                     platform::TRegion::kMaxStoredCoordinate)));
    TWAItem large;
    large.RegionData = platform::TRegion::FromRect(0, 0, 40000, 40000).ToRegionData();
    large.Width = large.Height = 40000;
    const QString wal = Scratch(QStringLiteral("large.wal"));
    SaveWALibraryFile(wal, {&large});
    Seed("work_area_library", QStringLiteral("item-40000x40000.wal"), ReadAll(wal));
}

// The grouping workshop's file of a small design, and its backup colour lists.
void GroupingWorkshopSeeds()
{
    TUnionBitmap original, work, source;
    for (TUnionBitmap* image : {&original, &work, &source}) {
        image->Create(30, 20, 24, nullptr);
        FillPattern(*image);
    }
    work.FillRect(0x0000FF, 0, 0, 15, 20);
    Seed("grouping_file", QStringLiteral("three-images.ngf"), Written([&](platform::TFile& f) {
             WriteGroupingFile(f, original, work, source, {0x0000FF, 0x00FF00}, {0x0000FF, 0x00FF00, 0xFF0000});
         }));
    Seed("grouping_file", QStringLiteral("no-colours.ngf"),
         Written([&](platform::TFile& f) { WriteGroupingFile(f, original, work, source, {}, {}); }));
    Seed("backup_colour_list", QStringLiteral("three.tmp"), BackupColourListText({0x0000FF, 0x1E140A, 0xFFFFFF}));
    Seed("backup_colour_list", QStringLiteral("out-of-range.tmp"), QByteArray("2\r\n300 20 10\r\n1 2\r\n"));
}

// Vector blocks as the containers write them (after their flag byte), and
// blocks of every record version put together from our record writer.
void VectorBlockSeeds()
{
    TVecDataList objects;
    objects.push_back(vectest::RichPath(0));
    objects.push_back(vectest::Motive(0));
    objects.push_back(vectest::PlainText(0, QStringLiteral("Jersey")));
    objects.push_back(vectest::TextBox(0, QStringLiteral("Sateen"), QStringLiteral("crepe")));
    objects.back()->Lines->Path = objects[1].get();
    objects[1]->TextLink = objects.back().get();
    auto arrow = vectest::Path(0, 2, 3.0, 4.0);
    arrow->SetArrowType(0, 2);
    objects.push_back(std::move(arrow));
    // A stored rectangle and ellipse, the ellipse's box turned about.
    for (const std::int8_t kind : {2, 3}) {
        auto shape = std::make_unique<TVecData>(0);
        shape->Kind = kind;
        shape->Bounds = kind == 3 ? TVecRect{90, 70, 30, 20} : TVecRect{30, 20, 90, 70};
        shape->PenWidth = 2;
        shape->PenColor = 0x123456;
        shape->Fill = true;
        shape->FillColor = 0x654321;
        // The rectangle filled with its own picture.
        if (kind == 2) {
            shape->PatternFill = true;
            shape->ObjectBitmap = std::make_unique<TSelvanBitmap>();
            shape->ObjectBitmap->Create(3, 2, 24, nullptr);
        }
        objects.push_back(std::move(shape));
    }
    for (const int container : {303, 300, 240}) {
        TVecBlockWriting how;
        how.flags = vecfile::kEveryWindow;
        how.containerVersion = container;
        const QByteArray block = Written([&](platform::TFile& f) { WriteVecBlock(f, objects, how); }).mid(1);
        for (const char* target : {"vector_block", "vector_window_block"})
            Seed(target, QStringLiteral("container-%1").arg(container), block);
    }
    for (const std::int32_t version : vecfile::kAcceptedVersions) {
        TVecByteSink sink;
        sink.I32(version);
        sink.I32(std::int32_t(objects.size()));
        for (const auto& o : objects)
            WriteVecRecord(sink, *o, {version, 0, false, 0, 0}, o->Kind == 5 ? 1 : -1, true);
        Seed("vector_block", QStringLiteral("records-v%1").arg(version),
             Written([&](platform::TFile& f) { sink.Flush(f); }));
    }
    // A block of laid-out gradients, of fill and line, and a motif holding one.
    TVecDataList laid;
    laid.push_back(vectest::LaidGradientPath(0));
    laid.push_back(vectest::Motive(0));
    laid.back()->Children->push_back(vectest::LaidGradientPath(0));
    TVecBlockWriting laidHow;
    laidHow.flags = vecfile::kEveryWindow;
    const QByteArray laidBlock = Written([&](platform::TFile& f) { WriteVecBlock(f, laid, laidHow); }).mid(1);
    for (const char* target : {"vector_block", "vector_window_block"}) Seed(target, QStringLiteral("laid-gradients"), laidBlock);
    // Two motifs, the first without objects, as a motif list holds them.
    TVecMotive empty, full;
    for (const auto& o : objects) full.AddObject(*o, 0);
    Seed("vector_motive", QStringLiteral("two-motifs"), Written([&](platform::TFile& f) {
        empty.SaveToFile(f, 0);
        full.SaveToFile(f, 0);
    }));
    // The same two as a motif list file (.vml).
    TVecMotiveList list;
    list.Motives.push_back(std::make_unique<TVecMotive>());
    list.Motives.push_back(std::make_unique<TVecMotive>());
    for (const auto& o : objects) list.Motives.back()->AddObject(*o, 0);
    Seed("vector_motive_list", QStringLiteral("two-motifs"), Written([&](platform::TFile& f) { list.SaveToFile(f, 0); }));
    // The vector clipboard block of every kind, with and without the fill-closed flag.
    Seed("vector_clipboard", QStringLiteral("every-kind"), vecclip::Write(objects, false));
    Seed("vector_clipboard", QStringLiteral("fill-closed"), vecclip::Write(objects, true));
}

} // namespace


// Settings files as each tool's writer leaves them, after the byte that
// chooses the reader; colour books, libraries and charts for the book window's
// paths; after-processing tables; library items taken as fill patterns.
namespace {

void SettingsFileSeeds()
{
    const auto seed = [](int reader, const char* name, const QByteArray& bytes) {
        Seed("settings_file", QString::fromLatin1(name), QByteArray(1, char(reader)) + bytes);
    };
    seed(0, "Scratch.ini", WrittenSettings([](const QString& p) { TScratchSettings{90, 5, 40, 2}.Write(p); }));
    seed(1, "Draw.ini", WrittenSettings([](const QString& p) {
             TDrawSettings s;
             s.DrawType = 3;
             s.LineStyle[2] = {1, 7, 2};
             s.FillOn = 1;
             s.Write(p);
         }));
    seed(2, "Text.ini", WrittenSettings([](const QString& p) {
             TTextSettings s;
             s.Name = QStringLiteral("Sans");
             s.Size = 2.5;
             s.Shape = 1;
             s.TunnelCount = 9;
             s.Write(p);
         }));
    seed(3, "Fill.ini", WrittenSettings([](const QString& p) { TFillSettings{45, 3, 4, true, 90}.Write(p); }));
    seed(4, "SpreadFill.ini", WrittenSettings([](const QString& p) {
             TSpreadSettings s;
             s.DrawType = 1;
             s.Grade.Marks = 4;
             for (int i = 0; i < 4; ++i) s.Grade.Colour[std::size_t(i)] = std::uint8_t(10 + i);
             s.Write(p);
         }));
    seed(5, "Pattern.ini", WrittenSettings([](const QString& p) {
             TPatternSettings s;
             s.FunctionIndex = 2;
             s.ValueCount = 12;
             s.ShapeIndex = 5;
             s.Write(p);
         }));
    seed(6, "Stitch.ini", WrittenSettings([](const QString& p) {
             TStitchState s;
             s.Space = {4, 7};
             s.Lines[0].Kind = 1;
             s.DrawShape = 1;
             WriteStitchIni(p, s);
         }));
    seed(7, "window.ini", WrittenSettings([](const QString& p) {
             TWorkAreaMenu menu;
             menu.SettingsPath = p;
             menu.ChangeCount = 500;
             menu.ExitMenu();
         }));
    seed(8, "Stipple.ini", WrittenSettings([](const QString& p) { TStippleFileSettings{30, 2, 15, 25, -30.5, 2}.Write(p); }));
    seed(9, "Repeat.ini", WrittenSettings([](const QString& p) { TRepeatSettings{3, 10, 10, 40, 30, 2, 0, 15, -2}.Write(p); }));
    seed(10, "MoveCopy.ini", WrittenSettings([](const QString& p) { TMoveCopySettings{true, 2, 90}.Write(p); }));
    seed(11, "APMenu.ini", WrittenSettings([](const QString& p) {
             TAPMenuSettings s;
             s.ReproScroll = s.ReproText = 250;
             s.Sources = {QStringLiteral("/data/one.apt"), QStringLiteral("/data/two.tlf")};
             s.Write(p);
         }));
    seed(12, "AutoRepView.ini", WrittenSettings([](const QString& p) { TAutoRepViewSettings::WritePlace(p, QPoint(300, 200)); }));
    seed(13, "Palette.ini", WrittenSettings([](const QString& p) { WritePaletteColourMode(p, 2); }));
    seed(14, "ColorLibrary.ini", WrittenSettings([](const QString& p) { WriteChosenBookName(p, QStringLiteral("Cotton.pcl")); }));
}

void ColourBookSeeds()
{
    const QByteArray parameters("\x01\x00\x05\x10\x20\x30\x00\x01", 8);
    QByteArray chart;
    for (int i = 0; i < 20; ++i) {
        QList<QByteArray> fields(21);
        fields[0] = QByteArray::number(i / 7);
        fields[1] = QByteArray::number(i % 7);
        fields[3] = QByteArray::number(i);
        fields[4] = "11-06" + QByteArray::number(10 + i);
        fields[5] = "Shade " + QByteArray::number(i);
        fields[18] = QByteArray::number(i * 12) + ".5";
        fields[19] = "200";
        fields[20] = QByteArray::number(255 - i);
        chart += fields.join('\t') + "\r\n";
    }
    Seed("colour_book", QStringLiteral("chart.txt"), QByteArray(1, '\0') + parameters + chart);
    const QString text = Scratch(QStringLiteral("chart.txt"));
    {
        QFile out(text);
        if (out.open(QIODevice::WriteOnly)) out.write(chart);
    }
    int count = 0;
    const QString book = Scratch(QStringLiteral("chart.pcl"));
    MakeColorBook(text, book, count);
    Seed("colour_book", QStringLiteral("book.pcl"), QByteArray(1, '\1') + parameters + ReadAll(book));
    Seed("colour_book", QStringLiteral("replace-in-book.pcl"), QByteArray(1, '\3') + parameters + ReadAll(book));
    TColorList colours(3);
    colours[0].SetUserColor(0, 0, 0, 200, 10, 30, std::nullopt, QStringLiteral("Coral"));
    colours[1].SetTSvTextileColor(1003, 4, 1, 2, 3);
    colours[2].SetUserColor(0, 0, 0, 9, 9, 9, std::nullopt, QStringLiteral("Slate"));
    const QString library = Scratch(QStringLiteral("sheets.ucl"));
    WriteUserColorLibrary(library, colours);
    Seed("colour_book", QStringLiteral("library.ucl"), QByteArray(1, '\2') + parameters + ReadAll(library));
    Seed("colour_book", QStringLiteral("replace-in-library.ucl"), QByteArray(1, '\3') + parameters + ReadAll(library));
}

void AptTextureSeeds()
{
    // Scaling (two bytes, percent), the design's sides, then the table as the
    // table window writes it.
    const auto table = [](int width, int height, bool blank) {
        TUnionBitmap image;
        image.Create(width, height, 8, nullptr);
        if (!blank) FillPattern(image);
        TPalette palette = SeedPalette();
        TCanvasInfor canvas;
        canvas.DPI = 150;
        const QString path = Scratch(QStringLiteral("seed.apt"));
        QFile::remove(path);
        WriteAptTable(path, image, palette, canvas, nullptr);
        return ReadAll(path);
    };
    Seed("apt_texture", QStringLiteral("table-at-100"), QByteArray("\x00\x64\x50\x40", 4) + table(40, 30, false));
    Seed("apt_texture", QStringLiteral("table-at-300"), QByteArray("\x01\x2c\x50\x40", 4) + table(40, 30, false));
    // A blank table far larger than any design it is applied to.
    Seed("apt_texture", QStringLiteral("blank-20000-at-300"), QByteArray("\x01\x2c\xc7\xc7", 4) + table(20000, 20000, true));
}

void LibraryMergeSeeds()
{
    TPalette palette = SeedPalette();
    TUnionBitmap image;
    image.Create(21, 13, 8, nullptr);
    FillPattern(image);
    tlf_fixture::TItem item;
    item.image = &image;
    item.palette = &palette;
    const QByteArray bytes = tlf_fixture::ItemBytes(item, Scratch(QStringLiteral("item-body")));
    Seed("library_merge", QStringLiteral("indexed-into-10"), QByteArray(1, '\x09') + bytes);
    Seed("library_merge", QStringLiteral("indexed-no-room"), QByteArray(1, '\xF0') + bytes);
}

} // namespace

// Vector files of both versions from our writer: every kind of object, and
// a drawing without objects.
void VectorFileSeeds()
{
    const QString scratch = QDir::temp().filePath(QStringLiteral("drapesmith-vst-seed.vst"));
    TVecDataList objects;
    objects.push_back(vectest::RichPath(0));
    objects.push_back(vectest::Motive(0));
    objects.push_back(vectest::PlainText(0, QStringLiteral("Twill")));
    objects.push_back(vectest::TextBox(0, QStringLiteral("Voile"), QStringLiteral("lawn")));
    TPalette palette;
    for (const bool empty : {false, true})
        for (const std::uint16_t version : {std::uint16_t(303), std::uint16_t(300)}) {
            const TVecDataList none;
            TVecFileSaving how;
            how.header.Number = version;
            how.header.Width = 400;
            how.header.Height = 300;
            how.palette = &palette;
            how.objects = empty ? &none : &objects;
            if (WriteVecFile(scratch, how) != 0) continue;
            QFile file(scratch);
            if (!file.open(QIODevice::ReadOnly)) continue;
            Seed("vector_file", QStringLiteral("v%1%2").arg(version).arg(empty ? "-empty" : ""), file.readAll());
        }
    QFile::remove(scratch);
}

// DXF drawings: a hand-made one holding every entity kind the reader takes,
// tables and a block inserted in a block, and the test drawings ezdxf writes
// (every release) when the setup has installed it.
void DxfSeeds()
{
    const char* groups[] = {
        "0", "SECTION", "2", "HEADER", "9", "$EXTMIN", "10", "0", "20", "0", "9", "$EXTMAX", "10", "100", "20", "80",
        "0", "ENDSEC", "0", "SECTION", "2", "TABLES", "0", "TABLE", "2", "LTYPE", "0", "LTYPE", "2", "CONTINUOUS",
        "73", "0", "0", "LTYPE", "2", "DASHED", "73", "2", "0", "ENDTAB", "0", "TABLE", "2", "LAYER", "0", "LAYER",
        "2", "0", "62", "7", "6", "CONTINUOUS", "0", "LAYER", "2", "CUT", "62", "-1", "6", "DASHED", "0", "ENDTAB",
        "0", "TABLE", "2", "STYLE", "0", "STYLE", "2", "STANDARD", "40", "0", "41", "1", "50", "0", "71", "0",
        "0", "ENDTAB", "0", "ENDSEC", "0", "SECTION", "2", "BLOCKS", "0", "BLOCK", "2", "A", "8", "0", "10", "1",
        "20", "1", "70", "0", "3", "A", "0", "ARC", "10", "5", "20", "5", "40", "3", "50", "0", "51", "270",
        "0", "ENDBLK", "0", "BLOCK", "2", "B", "3", "B", "0", "INSERT", "2", "A", "41", "2", "50", "45", "0", "ENDBLK",
        "0", "ENDSEC", "0", "SECTION", "2", "ENTITIES", "0", "POINT", "10", "5", "20", "5", "0", "LINE", "8", "CUT",
        "10", "0", "20", "0", "11", "10", "21", "10", "0", "CIRCLE", "62", "3", "10", "50", "20", "50", "40", "10",
        "0", "ELLIPSE", "10", "20", "20", "60", "11", "10", "21", "5", "40", "0.5", "41", "0", "42", "3",
        "0", "POLYLINE", "66", "1", "70", "1", "0", "VERTEX", "10", "0", "20", "0", "42", "0.5", "0", "VERTEX",
        "10", "10", "20", "0", "0", "VERTEX", "10", "10", "20", "10", "0", "SEQEND",
        "0", "LWPOLYLINE", "90", "3", "70", "1", "10", "30", "20", "30", "10", "40", "20", "30", "42", "-1", "10",
        "40", "20", "40", "0", "SOLID", "62", "5", "10", "60", "20", "5", "11", "70", "21", "5", "12", "60", "22",
        "15", "13", "70", "23", "15", "0", "SPLINE", "70", "8", "71", "3", "72", "8", "73", "4", "40", "0", "40",
        "0", "40", "0", "40", "0", "40", "1", "40", "1", "40", "1", "40", "1", "10", "0", "20", "0", "10", "5",
        "20", "10", "10", "10", "20", "10", "10", "15", "20", "0", "0", "TEXT", "1", "Serge", "7", "STANDARD", "10",
        "5", "20", "70", "11", "20", "21", "70", "40", "4", "72", "4", "0", "INSERT", "2", "B", "10", "50", "20",
        "20", "62", "1", "0", "ENDSEC", "0", "EOF"};
    QByteArray text;
    for (const char* g : groups) text += QByteArray(g) + "\r\n";
    Seed("dxf", QStringLiteral("every-entity"), text);
    // Lineweights of entities, layers and inserts: own, by layer, by block, default, out of range.
    const char* weighted[] = {
        "0", "SECTION", "2", "TABLES", "0", "TABLE", "2", "LTYPE", "0", "LTYPE", "2", "CONTINUOUS", "73", "0",
        "0", "ENDTAB", "0", "TABLE", "2", "LAYER", "0", "LAYER", "2", "0", "62", "7", "6", "CONTINUOUS", "370", "35",
        "0", "LAYER", "2", "WIDE", "62", "1", "6", "CONTINUOUS", "370", "-2", "0", "ENDTAB", "0", "ENDSEC",
        "0", "SECTION", "2", "BLOCKS", "0", "BLOCK", "2", "A", "3", "A", "0", "LINE", "370", "-2", "10", "0", "20",
        "0", "11", "5", "21", "5", "0", "CIRCLE", "8", "WIDE", "10", "0", "20", "0", "40", "2", "0", "INSERT", "2", "A",
        "370", "-2", "0", "ENDBLK", "0", "ENDSEC", "0", "SECTION", "2", "ENTITIES", "0", "LINE", "370", "211", "10",
        "0", "20", "0", "11", "100", "21", "50", "0", "LWPOLYLINE", "8", "WIDE", "370", "-1", "90", "2", "10", "0",
        "20", "50", "10", "100", "20", "0", "0", "ARC", "370", "-3", "10", "50", "20", "25", "40", "10", "50", "0",
        "51", "180", "0", "INSERT", "2", "A", "370", "100", "10", "20", "20", "20", "0", "LINE", "370", "99999",
        "10", "0", "20", "25", "11", "100", "21", "25", "0", "ENDSEC", "0", "EOF"};
    QByteArray weights;
    for (const char* g : weighted) weights += QByteArray(g) + "\n";
    Seed("dxf", QStringLiteral("lineweights"), weights);
    QProcess run;
    const QString folder = Scratch(QStringLiteral("dxf"));
    run.start(QStringLiteral("/usr/bin/python3"),
              {QStringLiteral(DRAPESMITH_SOURCE_DIR "/tests/vector/core/dxf/drawings.py"), folder});
    if (!run.waitForFinished(120000) || run.exitCode() != 0) return;
    // Binary drawings, in both forms of group codes, and texts in the code pages of other systems.
    for (const QString& kind : {QStringLiteral("binary"), QStringLiteral("codepages")}) {
        QProcess more;
        more.start(QStringLiteral("/usr/bin/python3"),
                   {QStringLiteral(DRAPESMITH_SOURCE_DIR "/tests/vector/core/dxf/drawings.py"), folder, kind});
        more.waitForFinished(120000);
    }
    for (const QString& name : QDir(folder).entryList({QStringLiteral("*.dxf")}))
        Seed("dxf", name, ReadAll(folder + u'/' + name));
    // What other programs write: paper space, multi-line texts and texts in
    // blocks, planes of other extrusions, traces, splines without knots,
    // entities the reader does not draw.
    const char* other[] = {
        "0", "SECTION", "2", "BLOCKS", "0", "BLOCK", "2", "TAG", "10", "1", "20", "0", "3", "TAG", "0", "TEXT", "10",
        "1", "20", "1", "40", "2", "50", "30", "72", "2", "11", "5", "21", "1", "1", "In%%d", "0", "MTEXT", "10", "0",
        "20", "5", "40", "2", "71", "9", "1", "{\\fArial|b1;Up}\\PTwo\\S1^2;", "0", "HATCH", "0", "ENDBLK", "0",
        "ENDSEC", "0", "SECTION", "2", "ENTITIES", "0", "LINE", "67", "1", "10", "0", "20", "0", "11", "5", "21", "5",
        "0", "POLYLINE", "67", "1", "66", "1", "0", "VERTEX", "10", "0", "20", "0", "0", "SEQEND", "0", "LINE", "39",
        "3", "210", "0.3", "220", "0", "230", "0.9", "10", "0", "20", "0", "11", "40", "21", "20", "0", "CIRCLE", "10",
        "-30", "20", "20", "30", "2", "40", "5", "210", "0", "220", "0.6", "230", "0.8", "0", "ARC", "10", "10", "20",
        "10", "40", "4", "50", "0", "51", "90", "230", "-1", "0", "TRACE", "10", "0", "20", "0", "11", "9", "21", "0",
        "12", "0", "22", "3", "13", "9", "23", "3", "0", "SPLINE", "70", "0", "71", "2", "73", "5", "10", "0", "20",
        "0", "10", "1", "20", "3", "10", "2", "20", "0", "10", "3", "20", "3", "10", "4", "20", "0", "0", "MTEXT",
        "10", "50", "20", "50", "40", "3", "11", "0", "21", "1", "44", "1.5", "71", "5", "3", "first part ", "1",
        "and the rest\\Pline", "0", "INSERT", "2", "TAG", "10", "20", "20", "30", "41", "2", "42", "-1", "50", "15",
        "0", "DIMENSION", "0", "ENDSEC", "0", "EOF"};
    QByteArray outside;
    for (const char* g : other) outside += QByteArray(g) + "\n";
    Seed("dxf", QStringLiteral("other-programs"), outside);
    // The same cut short inside its entities.
    Seed("dxf", QStringLiteral("cut-short"), outside.left(outside.indexOf("TRACE")));
    // A drawing that names a wide code page and no units: texts in UTF-8 and
    // in an 8-bit page, MTEXT with colour, height and font codes.
    const QByteArray wide("0\nSECTION\n2\nHEADER\n9\n$DWGCODEPAGE\n3\nANSI_1200\n9\n$INSUNITS\n70\n0\n0\nENDSEC\n"
                    "0\nSECTION\n2\nENTITIES\n0\nTEXT\n10\n1\n20\n1\n40\n2\n1\nGr\xc3\xbc\xc3\x9f"
                    "e aus K\xc3\xb6ln\n0\nTEXT\n10\n1\n20\n5\n40\n2\n1\nK\xf6ln\n0\nMTEXT\n10\n0\n20\n9\n40\n3\n1\n"
                    "{\\C1;\\H2.5;\\fArial|b1;red}\\Pnext\n0\nENDSEC\n0\nEOF\n");
    Seed("dxf", QStringLiteral("wide-code-page"), wide);
    // The same under UTF-8 and UTF-7 named over its 8-bit texts, and in inches.
    QByteArray utf8 = wide;
    utf8.replace("ANSI_1200", "UTF8");
    utf8.replace("$INSUNITS\n70\n0\n", "$INSUNITS\n70\n1\n");
    Seed("dxf", QStringLiteral("utf8-code-page-inches"), utf8);
    QByteArray utf7 = wide;
    utf7.replace("ANSI_1200", "UTF-7");
    Seed("dxf", QStringLiteral("utf7-code-page"), utf7);
    // UTF-8 named by its number over 8-bit texts, in millimetres; an 8-bit
    // page with a byte it leaves undefined, a character cut off at a text's
    // end and one split between an MTEXT's chunks.
    QByteArray numbered = wide;
    numbered.replace("ANSI_1200", "ANSI_65001");
    numbered.replace("$INSUNITS\n70\n0\n", "$INSUNITS\n70\n4\n");
    Seed("dxf", QStringLiteral("utf8-by-number-millimetres"), numbered);
    Seed("dxf", QStringLiteral("bytes-the-page-lacks"),
         "0\nSECTION\n2\nHEADER\n9\n$DWGCODEPAGE\n3\nDOS932\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n"
         "0\nTEXT\n10\n1\n20\n1\n40\n2\n1\n\x82\xA0\x82\n0\nMTEXT\n10\n0\n20\n9\n40\n3\n3\nab\x82\n1\n"
         "\xA0" "cd\n0\nENDSEC\n0\nEOF\n");
    // Sections without their ENDSEC: the header's and the first ENTITIES section's.
    const QByteArray unended("0\nSECTION\n2\nHEADER\n9\n$INSUNITS\n70\n6\n9\n$EXTMIN\n10\n0\n20\n0\n9\n$EXTMAX\n"
                             "10\n0.3\n20\n0.2\n0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n0\n20\n0\n11\n0.3\n21\n0.2\n"
                             "0\nSECTION\n2\nENTITIES\n0\nCIRCLE\n10\n0.1\n20\n0.1\n40\n0.05\n0\nENDSEC\n0\nEOF\n");
    Seed("dxf", QStringLiteral("sections-without-endsec"), unended);
}

// Style data and illustration files from our writers: a part with paths, a
// motif, a capped path and a text box; an illustration of two such parts.
// Garment parts with their traits on their points, as the combination tests make them.
void CombiFitSeeds()
{
    const auto seed = [](const char* name, const combifix::TPart& part) {
        const QString sty = Scratch(QStringLiteral("combi.sty"));
        if (combifix::WritePart(sty, part)) Seed("combi_fit", QString::fromLatin1(name), ReadAll(sty));
    };
    seed("silhouette", combifix::Silhouette(1));
    seed("silhouette-3points", combifix::Silhouette(2));
    seed("silhouette-raglan", combifix::Silhouette(3));
    seed("sleeve", combifix::Sleeve(1));
    seed("sleeve-raglan", combifix::Sleeve(3));
    seed("collar", combifix::Collar());
    seed("collar-flat", combifix::Collar(0));
    seed("bottom", combifix::BottomSilhouette(true));
    seed("belt", combifix::Belt());
}

void StyleFileSeeds()
{
    const auto part = [](std::pair<TVecDataList, TVecDataList>& lists) {
        lists.first.push_back(vectest::RichPath(0));
        lists.first.push_back(vectest::Motive(0));
        lists.first.push_back(vectest::TextBox(0, QStringLiteral("Yoke"), QStringLiteral("seam")));
        lists.second.push_back(vectest::Path(1, 2, 3, 4));
    };
    stylefile::TStyleDocument style;
    stylefile::InitStyleDataFileHeader(style.header);
    style.header.PartKind = 3;
    style.header.Sleeve = 2;
    std::pair<TVecDataList, TVecDataList> lists;
    part(lists);
    style.front = std::move(lists.first);
    style.back = std::move(lists.second);
    style.sizes.fill(42.5);
    const QString sty = Scratch(QStringLiteral("seed.sty"));
    if (stylefile::WriteStyleFile(sty, style) == 0) Seed("style_file", QStringLiteral("v209"), ReadAll(sty));
    // Texts (at the top and two motifs down) and a stored rectangle and
    // ellipse, the ellipse's box turned about.
    stylefile::TStyleDocument shapes;
    stylefile::InitStyleDataFileHeader(shapes.header);
    auto motif = vectest::Motive(0);
    (*motif->Children)[0]->Children->push_back(vectest::PlainText(0, QStringLiteral("two")));
    shapes.front.push_back(std::move(motif));
    shapes.front.push_back(vectest::PlainText(0, QStringLiteral("top")));
    for (const std::int8_t kind : {2, 3}) {
        auto shape = vectest::Path(0, 1, 20, 30);
        shape->Kind = kind;
        shape->Bounds = kind == 3 ? TVecRect{90, 70, 30, 20} : TVecRect{30, 20, 90, 70};
        shapes.front.push_back(std::move(shape));
    }
    if (stylefile::WriteStyleFile(sty, shapes) == 0) Seed("style_file", QStringLiteral("texts-and-shapes"), ReadAll(sty));
    stylefile::TIllustDocument illustration;
    stylefile::InitIllustFileHeader(illustration.header);
    illustration.preview.assign(std::size_t(stylefile::kPreviewBytes), 0xFF);
    for (const int bit : {0, 6}) {
        stylefile::TIllustPart p;
        stylefile::InitStyleDataFileHeader(p.header);
        std::pair<TVecDataList, TVecDataList> made;
        part(made);
        p.front = std::move(made.first);
        p.back = std::move(made.second);
        illustration.parts[std::size_t(bit)] = std::move(p);
    }
    illustration.imageWidth = 16;
    illustration.imageHeight = 8;
    illustration.image.assign(std::size_t(stylefile::TIllustDocument::ImageBytes(16, 8, 24)), 0x80);
    const QString sti = Scratch(QStringLiteral("seed.sti"));
    if (stylefile::WriteIllustFile(sti, illustration) == 0) Seed("illust_file", QStringLiteral("two-parts"), ReadAll(sti));
}

// The 3D mapping data block as our writer writes it: two grids, a fabric, the
// picture copy, copies and fitting points, in both block modes.
void T3DDataSeeds()
{
    TData3D data;
    for (int g = 0; g < 2; ++g) {
        TGridData& grid = data.Grids[g];
        grid.Columns = 3;
        grid.Rows = 2;
        grid.CellWidth = grid.CellHeight = 5;
        grid.Points = std::make_unique<TCoordiArea>(3, 2);
        grid.Points->Lock();
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c) *grid.At(c, r) = TCoordi{csNormal, c * 5 + g, r * 5};
    }
    data.GridCount = 2;
    data.GroupGrids[1].Count = 2;
    data.GroupGrids[1].Grid = {0, 1};
    auto fabric = std::make_unique<TFabricData>();
    fabric->Width = 4;
    fabric->Height = 3;
    fabric->Bitmap = std::make_unique<TSvBitmap>();
    fabric->Bitmap->Create(4, 3, 24);
    fabric->Bitmap->Lock();
    data.FabricList.push_back(std::move(fabric));
    data.Groups[1].Fabric = 1;
    data.BaseImage = std::make_unique<TUnionBitmap>();
    data.BaseImage->Create(16, 12, 24, nullptr);
    data.CopyPositions = {{0, 0}, {8, 0}};
    data.CopyCount = 2;
    data.CopySize = {8, 6};
    data.FittingPointsOn = true;
    for (const std::uint8_t mode : {0, 2}) {
        SelvanFileHeader header;
        header.Number = 303;
        header.Mode = mode;
        const QString path = Scratch(QStringLiteral("seed.t3d"));
        {
            platform::TFile file(path, platform::TFileMode::CreateAlways);
            if (data.SaveToFile(file, header) != 0) continue;
        }
        // Version index 8 (303), then the mode.
        QByteArray bytes;
        bytes.append(char(8));
        bytes.append(char(mode));
        bytes.append(ReadAll(path));
        Seed("t3d_data", QStringLiteral("mode%1").arg(mode), bytes);
    }
}

// The style library's files: a cache of two entries (made by a search of a
// folder of our style files) and a pattern library of each kind of pattern.
void StyleLibrarySeeds()
{
    const QString folder = Scratch(QStringLiteral("styles"));
    QDir().mkpath(folder);
    stylefile::TStyleDocument style;
    stylefile::InitStyleDataFileHeader(style.header);
    style.header.PartKind = 6;
    std::strncpy(style.header.Comment.data(), "Winter Coat", 12);
    stylefile::WriteStyleFile(folder + QStringLiteral("/a.sty"), style);
    style.header.PartKind = 3;
    stylefile::WriteStyleFile(folder + QStringLiteral("/b.sty"), style);
    stylecache::TFileCache cache(Scratch(QStringLiteral("cache")));
    stylecache::TStyleSearch search;
    search.kind = 6;
    cache.Find(folder, search);
    Seed("style_cache", QStringLiteral("two-entries"), ReadAll(cache.CacheFilePath(folder)));
    Seed("style_cache", QStringLiteral("empty"), stylecache::CacheFileBytes({}));

    TPatternLibraryModel library;
    TSelvanBitmap picture;
    if (picture.Create(10, 20, 24, nullptr)) library.AddImagePattern(picture);
    library.AddColorPattern(0x00336699);
    const QString cpl = Scratch(QStringLiteral("PatternLibrary.cpl"));
    if (library.SaveLibraryFile(cpl)) Seed("pattern_library", QStringLiteral("image-and-colour"), ReadAll(cpl));
}

// Style combination files: a library of both kinds, a style of every object
// kind and two cells; and one without a library or cells.
void CombinationFileSeeds()
{
    TPatternLibraryModel library;
    TSelvanBitmap picture;
    if (picture.Create(6, 4, 24, nullptr)) library.AddImagePattern(picture);
    library.AddColorPattern(0x00336699);
    combi::TCombinationSet set;
    stylefile::InitStyleDataFileHeader(set.style.header);
    set.style.objects.push_back(vectest::RichPath(0));
    set.style.objects.push_back(vectest::Motive(0));
    set.style.objects.push_back(vectest::PlainText(0, QStringLiteral("abc")));
    set.style.objects.push_back(vectest::TextBox(0, QStringLiteral("xy"), QStringLiteral("z")));
    for (int c = 0; c < 2; ++c) {
        combi::TCombinationStyle cell;
        cell.header = set.style.header;
        cell.objects.push_back(vectest::Path(0, 2, 4.0 * c, 1));
        set.cells.push_back(std::move(cell));
    }
    const QString scf = Scratch(QStringLiteral("set.scf"));
    if (combi::WriteCombinationFile(scf, library, set) == 0) Seed("combination_file", QStringLiteral("every-kind"), ReadAll(scf));
    if (combi::WriteCombinationFile(scf, TPatternLibraryModel(), combi::TCombinationSet()) == 0)
        Seed("combination_file", QStringLiteral("empty"), ReadAll(scf));
}

// SVG documents for both readers: our own export of every kind it writes,
// with and without a work area, and a drawing as other programs write them.
void SvgSeeds()
{
    TVecDataList objects;
    objects.push_back(vectest::RichPath(1));
    objects.push_back(vectest::PlainText(1, QStringLiteral("Twill & <satin>")));
    objects.push_back(vectest::PlainText(1, QStringLiteral("turned")));
    objects.back()->Font.lfEscapement = 300;
    // Lines, tabs and a blank line, which our reader takes back as written.
    objects.push_back(vectest::PlainText(1, QStringLiteral("Warp\tWeft\r\nSelvedge\n  \n\rend")));
    auto patterned = vectest::RichPath(1);
    patterned->PatternFill = true;
    patterned->PatternImage = std::make_unique<TSelvanBitmap>();
    if (patterned->PatternImage->Create(6, 4, 24, nullptr)) objects.push_back(std::move(patterned));
    TVecDraw engine;
    std::vector<std::pair<QString, QByteArray>> seeds;
    QByteArray bytes;
    engine.Files.SaveVectorToSVGFile(bytes, objects, 1, std::nullopt, QSize(400, 300), 2);
    seeds.emplace_back(QStringLiteral("export.svg"), bytes);
    engine.Files.SaveVectorToSVGFile(bytes, objects, 1, TVecRect{10, 10, 200, 150}, QSize(400, 300), 2);
    seeds.emplace_back(QStringLiteral("export-area.svg"), bytes);
    // As the older export wrote its texts: the top as y, without the baseline mark.
    seeds.emplace_back(QStringLiteral("export-older.svg"), QByteArray(bytes).replace(" dominant-baseline=\"alphabetic\"", ""));
    seeds.emplace_back(QStringLiteral("drawing.svg"), QByteArray(
        "<?xml version=\"1.0\"?>\n<!DOCTYPE svg [<!ENTITY ns \"http://www.w3.org/2000/svg\">]>\n"
        "<svg xmlns=\"&ns;\" width=\"210mm\" height=\"100\" viewBox=\"0 0 210 100\">"
        "<g transform=\"translate(10,5) rotate(30)\" style=\"fill:#F80;stroke:navy;stroke-width:2\">"
        "<path d=\"M0 0 Q20 30 40 0 T80 0 A20 10 30 1 1 100 20 s10 10 20 0z m5 5 h10 v10 H5 z\"/>"
        "<rect x=\"1\" y=\"2\" width=\"30\" height=\"20\"/><circle cx=\"50\" cy=\"50\" r=\"9\"/>"
        "<ellipse cx=\"5\" cy=\"5\" rx=\"4\" ry=\"2\"/><line x1=\"0\" y1=\"0\" x2=\"9\" y2=\"9\" "
        "stroke-dasharray=\"3 1\"/><polyline points=\"0,0 5,5 9,0\"/><polygon points=\"1 1 4 1 4 4\"/></g>"
        "<text x=\"5\" y=\"90\" font-family=\"DejaVu Sans\" font-size=\"12\">Hello <tspan>there</tspan></text>"
        "</svg>"));
    // What other programs write: a style sheet, every colour form, uses of
    // symbols and of uses, a nested viewport, lengths in per cent, rounded
    // rectangles, strokes the pen cannot draw, gradients and holes.
    seeds.emplace_back(QStringLiteral("other-programs.svg"), QByteArray(
        "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
        "width=\"10cm\" height=\"80%\" viewBox=\"0 0 200 150\" preserveAspectRatio=\"xMinYMax slice\">"
        "<style><![CDATA[rect{fill:rgb(100%,50%,0%)} .a,#b{stroke:hsl(120,100%,25%);stroke-width:2%} "
        "circle.a.c{fill:#F808 !important} @media print{rect{fill:red}} g path{fill:blue}]]></style>"
        "<defs><linearGradient id=\"s\"><stop offset=\"0\" stop-color=\"CornflowerBlue\"/>"
        "<stop offset=\"100%\" style=\"stop-color:currentColor\"/></linearGradient>"
        "<linearGradient id=\"g\" xlink:href=\"#s\" x2=\"0\" y2=\"1\"/><radialGradient id=\"r\" xlink:href=\"#s\"/>"
        "<symbol id=\"sym\" viewBox=\"0 0 10 10\"><circle class=\"a c\" cx=\"5\" cy=\"5\" r=\"50%\"/></symbol>"
        "<g id=\"two\"><use xlink:href=\"#sym\" width=\"20\" height=\"20\"/><use href=\"#sym\" x=\"25\"/></g></defs>"
        "<use xlink:href=\"#two\" transform=\"rotate(10)\" color=\"#123\"/>"
        "<svg x=\"10%\" y=\"20\" width=\"50\" height=\"40\" viewBox=\"0 0 10 8\">"
        "<rect x=\"-2\" y=\"1\" width=\"20\" height=\"3\" rx=\"1\" ry=\"5\"/>"
        "<path d=\"M-5 0 L15 8\" stroke=\"#000\" stroke-dasharray=\"1 2 3\" stroke-dashoffset=\"1\"/></svg>"
        "<path d=\"M0 0 H50 V50 H0 Z M10 10 V40 H40 V10 Z M60 0 L90 30\" fill=\"url(#g) red\" fill-rule=\"evenodd\" "
        "stroke=\"url(#r)\" stroke-width=\"4\" stroke-miterlimit=\"1.5\" stroke-linejoin=\"bevel\"/>"
        "<polyline points=\"0,100 10,0 20,100\" stroke=\"transparent\" stroke-linecap=\"square\"/>"
        "<line x1=\"0\" y1=\"140\" x2=\"190\" y2=\"140\" stroke=\"#000\" stroke-dasharray=\"0 6\" "
        "stroke-linecap=\"round\"/><g display=\"none\"><rect width=\"5\" height=\"5\"/></g>"
        "<rect opacity=\"0\" width=\"5\" height=\"5\"/><use xlink:href=\"#loop\" id=\"loop\"/></svg>"));
    // A canvas longer than 30,000 dots on one side.
    seeds.emplace_back(QStringLiteral("long-canvas.svg"), QByteArray(
        "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40000\" height=\"62\">"
        "<rect x=\"39990\" y=\"1\" width=\"9\" height=\"60\" fill=\"#f00\"/></svg>"));
    // Translucent paint of icons, under a root that gives one side only.
    seeds.emplace_back(QStringLiteral("translucent.svg"), QByteArray(
        "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16px\" viewBox=\"0 0 16 16\">"
        "<g opacity=\".5\" fill-opacity=\"50%\"><path d=\"M1 1 h6 v6 h-6 z\" fill=\"#2e3434\" style=\"opacity:0.8\"/>"
        "<rect x=\"8\" width=\"6\" height=\"6\" fill=\"rgba(0,0,255,.4)\" stroke=\"#f00c\" stroke-opacity=\".3\"/>"
        "<text x=\"1\" y=\"14\" fill=\"transparent\">a</text><text x=\"8\" y=\"14\">b</text></g></svg>"));
    // Gradients of every kind: stops at any place and shared ones, box and
    // user units, transforms, spreads, a focus, no length or radius, a box
    // without height, stop opacities, on fills and on lines; and our export of them.
    const QByteArray gradients(
        "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
        "width=\"200\" height=\"150\"><defs>"
        "<linearGradient id=\"a\" gradientUnits=\"userSpaceOnUse\" x1=\"10%\" y1=\"5\" x2=\"50\" y2=\"1cm\" "
        "spreadMethod=\"reflect\" gradientTransform=\"rotate(20 50 40) skewX(5)\"><stop offset=\"0\" stop-color=\"red\"/>"
        "<stop offset=\".4\" stop-color=\"#ff0\" stop-opacity=\".5\"/><stop offset=\".4\" style=\"stop-color:rgba(0,0,255,.5)\"/>"
        "<stop offset=\"30%\" stop-color=\"#0f0\"/><stop offset=\"2\" stop-color=\"#000\"/></linearGradient>"
        "<radialGradient id=\"b\" fx=\"0.9\" fy=\"-2\" r=\"40%\" spreadMethod=\"repeat\" xlink:href=\"#a\"/>"
        "<radialGradient id=\"c\" r=\"0\"><stop offset=\"0\" stop-color=\"#fff\"/><stop offset=\"1\" stop-color=\"#123\"/></radialGradient>"
        "<radialGradient id=\"d\" r=\"-1\" xlink:href=\"#c\"/>"
        "<linearGradient id=\"e\" x1=\"1\" x2=\"1\" xlink:href=\"#c\"/>"
        "<linearGradient id=\"f\" gradientTransform=\"matrix(0 0 0 0 0 0)\" xlink:href=\"#c\"/></defs>"
        "<rect x=\"10\" y=\"10\" width=\"90\" height=\"60\" fill=\"url(#a)\" stroke=\"url(#b)\" stroke-width=\"5\"/>"
        "<g transform=\"scale(1 -1) rotate(30)\"><circle cx=\"150\" cy=\"-40\" r=\"30\" fill=\"url(#b)\"/></g>"
        "<ellipse cx=\"50\" cy=\"110\" rx=\"35\" ry=\"20\" fill=\"url(#c)\" stroke=\"url(#d)\"/>"
        "<line x1=\"110\" y1=\"100\" x2=\"190\" y2=\"100\" stroke=\"url(#e)\" stroke-width=\"9\"/>"
        "<line x1=\"110\" y1=\"120\" x2=\"190\" y2=\"120\" stroke=\"url(#a)\" stroke-width=\"9\" "
        "stroke-dasharray=\"3 2\" stroke-dashoffset=\"1\"/>"
        "<path d=\"M110 130 L190 130 L120 135\" fill=\"url(#f)\" stroke=\"url(#c)\" stroke-linecap=\"square\"/></svg>");
    seeds.emplace_back(QStringLiteral("gradients.svg"), gradients);
    // A text along a path that holds no character yet, one along a path
    // that is not there, and a text too tall to draw: the path stays, the
    // texts are left out and counted.
    seeds.emplace_back(QStringLiteral("empty-text-path.svg"), QByteArray(
        "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
        "width=\"120\" height=\"80\"><path id=\"p\" d=\"M10 60 Q60 0 110 60\" fill=\"none\" stroke=\"#000\"/>"
        "<text font-size=\"12\"><textPath xlink:href=\"#p\"></textPath></text>"
        "<text font-size=\"12\"><textPath xlink:href=\"#gone\">a</textPath></text>"
        "<text x=\"5\" y=\"70\" font-size=\"900000\">b</text></svg>"));
    // Numbers of every form SVG allows, numbers that touch, run out of range
    // or hold a digit beyond ASCII, and lengths in em and ex.
    seeds.emplace_back(QStringLiteral("number-forms.svg"), QByteArray(
        "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"+2e2\" height=\"1.5E+2\">"
        "<path d=\"M.5-.5l+1e1.5E-1 1.5.5-3e+0,0000012.2500 c1e-310 4.9e-324 1e308 -.0e5 1. 2.e1\" stroke=\"#000\"/>"
        "<path d=\"M1e400 0 L1e-400 5 L10 10\" stroke=\"#000\" stroke-width=\"0.1e1\"/>"
        "<polyline points=\"1,2 3e1,4 \xd9\xa1" "5,6 7,8\" stroke=\"#000\" stroke-dasharray=\"2e0 .5 +1\"/>"
        "<text x=\"1.5em\" y=\"40\" font-size=\"12\" dx=\"2ex\">a</text></svg>"));
    TVecDataList imported;
    ImportSvgDocument(gradients, {}, 1, imported);
    imported.push_back(vectest::LaidGradientPath(1));
    engine.Files.SaveVectorToSVGFile(bytes, imported, 1, TVecRect{5, 5, 180, 140}, QSize(200, 150), 2);
    seeds.emplace_back(QStringLiteral("export-gradients.svg"), bytes);
    // A plain text of our own export holding more than the 100,000
    // characters one text reads, the last kept beyond the first plane: it is
    // cut after that character, which stays whole.
    TVecDataList plain;
    plain.push_back(vectest::PlainText(1, QStringLiteral("Hem")));
    engine.Files.SaveVectorToSVGFile(bytes, plain, 1, std::nullopt, QSize(200, 150), 2);
    seeds.emplace_back(QStringLiteral("own-plain-text-cut.svg"),
                       bytes.replace(">Hem<", QByteArray(99'999, 'w').prepend('>') + "\xf0\x9f\xa7\xb5xy<"));
    // A document larger than the largest canvas at its own size.
    seeds.emplace_back(QStringLiteral("past-the-largest-canvas.svg"),
                       QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"3000cm\" height=\"10cm\" "
                                  "viewBox=\"0 0 3000 10\"><rect x=\"10\" y=\"2\" width=\"100\" height=\"5\"/></svg>"));
    for (const auto& [name, data] : seeds)
        for (const char* target : {"svg_xml_stream", "svg_tinyxml", "svg_import"}) Seed(target, name, data);
}

// N3D mapping: a document with a mapped piece as the design window saves
// it (N3D block and an empty vector block), and the piece alone as a .3d file.
void N3DSeeds()
{
    TImageViewState view;
    TLayerStack stack(view);
    stack.Create(24, 16, 24, 0xFFFFFF, nullptr);
    TN3D doc(stack);
    T3CP& set = *doc.Sets.front();
    set.Name = QStringLiteral("sleeve");
    set.ColorImage.FillColor(0x0000FF, 0, 0, 24, 16);
    set.MaskImage.FillRect(0, 0, 0, 24, 16);
    TData3D2& grid = *set.Grids.front();
    grid.SetxyUnitCount(4, 3);
    grid.InitGrid({1, 1}, {1, 14}, {22, 1}, {22, 14});
    grid.MappingColor = 0x0000FF;
    grid.PatternIndex = 0;
    auto group = std::make_unique<PatternGroup>();
    group->Pattern = std::make_unique<TSelvanBitmap>();
    if (group->Pattern->Create(4, 4, 24, nullptr)) group->Pattern->SetPixel(1, 1, 0x00FF00);
    set.Groups.push_back(std::move(group));
    doc.AppendSet(std::make_unique<T3CP>());
    SelvanFileHeader header;
    header.Number = SELVAN_CURRENT_VERSION;
    header.Width = 24;
    header.Height = 16;
    header.BitsPerPixel = 24;
    header.Mode = 2;
    TPalette palette = SeedPalette();
    Seed("n3d_file", QStringLiteral("mapped-piece"), Written([&](platform::TFile& f) {
             if (doc.SaveToFile(f, palette, header) == 0) f.WriteU8(0);
         }));
    Seed("n3d_set_file", QStringLiteral("sleeve.3d"), Written([&](platform::TFile& f) {
             const auto tag = header.ToBytes();
             if (f.Write(tag.data(), tag.size())) set.SaveToFile(f, header);
         }));
}

// Stripe files: 8-bit and full-colour sets, methods and repetitions, and an empty set.
void StripeFileSeeds()
{
    TPalette palette;
    for (int i = 2; i < 12; ++i) palette.SetNormal(i, std::uint8_t(i * 20), 40, std::uint8_t(200 - i));
    palette.SetUseColor(11);
    for (int bits : {8, 24}) {
        TStripeLists lists;
        for (int i = 0; i < 6; ++i) {
            TStripeItem s;
            s.ColorIndex = std::uint8_t(2 + i);
            s.Red = std::uint8_t(30 * i);
            s.Length = std::int16_t(3 + i);
            s.Repetition = std::int16_t(1 + i % 2);
            s.Method = std::int8_t(i % 3);
            lists.List[std::size_t(i % 2)].push_back(s);
        }
        TStripeMaking making;
        making.BitsPerPixel = bits;
        const TStripePattern pattern = MakeStripePattern(lists, making).Pattern;
        TStripeFileSaving how;
        how.Palette = &palette;
        how.BitsPerPixel = bits;
        how.Pattern = &pattern;
        const QString path = Scratch(QStringLiteral("seed.stp"));
        if (WriteStripeFile(path, lists, how) == 0) Seed("stripe_file", QStringLiteral("set%1").arg(bits), ReadAll(path));
        TStripeLists none;
        if (WriteStripeFile(path, none, how) == 0) Seed("stripe_file", QStringLiteral("empty%1").arg(bits), ReadAll(path));
    }
}

// Textures with and without plans, old data files, and jacquard files of a design part.
void TextureAndJacquardSeeds()
{
    TTextureItem texture;
    texture.FileName = Scratch(QStringLiteral("seed.ttd"));
    texture.Name = QStringLiteral("12");
    TTexBitData plain;
    plain.Name = QStringLiteral("plain");
    plain.Width = plain.Height = 2;
    plain.Bits = {1, 0, 0, 1};
    TTexBitData planned = plain;
    planned.Name = QStringLiteral("with plans");
    planned.HasPlans = 1;
    planned.PlanSize = 3;
    planned.RowPlan.assign(6, 1);
    planned.ColumnPlan.assign(6, 2);
    texture.BitList = {plain, planned};
    if (texture.SaveToFile() == 0) Seed("texture_file", QStringLiteral("two-weaves"), ReadAll(texture.FileName));
    Seed("texture_file", QStringLiteral("old-headless"), QByteArray::fromHex("0200010001000100010001"));
    QByteArray signedOld("SV\x01\x02", 4);
    signedOld += QByteArray("name") + QByteArray(18, 0) + QByteArray::fromHex("00000200020001000001");
    Seed("texture_file", QStringLiteral("old-signed"), signedOld);

    TUnionBitmap layer;
    platform::RGBQUAD quads[256] = {};
    layer.Create(24, 16, 8, quads);
    std::vector<std::uint8_t> row(24);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 24; ++x) row[std::size_t(x)] = std::uint8_t(2 + (x + y) % 5);
        layer.WriteRowSegment(row.data(), 24, TTileRect{0, y, 24, y + 1});
    }
    TPalette palette;
    std::vector<tagTexureData> entries(2);
    entries[0].Name = QStringLiteral("12 x 12");
    entries[0].BitName = QStringLiteral("plain");
    entries[0].Used = 1;
    entries[1] = entries[0];
    entries[1].Kind = 2;
    entries[1].Orientation = 2;
    TJacquardFileSaving how;
    how.Palette = &palette;
    how.Layer = &layer;
    const QString jqd = Scratch(QStringLiteral("seed.jqd"));
    if (WriteJacquardFile(jqd, entries, how) == 0) Seed("jacquard_file", QStringLiteral("whole"), ReadAll(jqd));
    const TTileRect part{3, 2, 15, 11};
    how.Part = &part;
    if (WriteJacquardFile(jqd, entries, how) == 0) Seed("jacquard_file", QStringLiteral("part"), ReadAll(jqd));
    // The older texture blocks: 8-bit names behind a version 301 container,
    // and entries carrying their weave's cells behind a legacy one.
    TSelvanBitmap tag;
    SeedTag(tag);
    const QByteArray name = QByteArray("12 x 12") + QByteArray(15, 0), weave = QByteArray("plain") + QByteArray(17, 0);
    Seed("jacquard_file", QStringLiteral("v301-names"),
         Written([&](platform::TFile& f) { SaveToSelvanFile(f, palette, SeedHeader(301, 24, 16, 8, 2), tag, &layer); }) +
             QByteArray::fromHex("010000") + name + weave + QByteArray::fromHex("0003"));
    QByteArray legacy = QByteArray("SV\x96\x00", 4) + QByteArray(8000, 0) + Le16(10) + QByteArray(225 * 8, 0) + Le32(0) + Le16(200) +
                        Le16(4) + Le16(2) + QByteArray(8, 3);
    Seed("jacquard_file", QStringLiteral("v150-old-block"),
         legacy + QByteArray::fromHex("000100000001") + name + Le16(2) + Le16(2) + QByteArray::fromHex("0100000102"));
}

// Order sheets from our writer: every element kind, and an empty sheet.
void GarmentDetailSeeds()
{
    TVecDataList layer;
    layer.push_back(vectest::RichPath(4));
    layer.push_back(vectest::Motive(4));
    for (auto& o : layer) o->Selected = true;
    TPalette palette;
    garmentdetail::TDetailSave how;
    how.path = Scratch(QStringLiteral("detail.tfc"));
    how.selection = &layer;
    how.windowNumber = 4;
    how.palette = &palette;
    how.dpi = 160;
    if (garmentdetail::SaveDetail(how) == 0) Seed("garment_detail", QStringLiteral("saved.tfc"), QByteArray(1, char(0)) + ReadAll(how.path));
    stylefile::TStyleDocument style;
    stylefile::InitStyleDataFileHeader(style.header);
    style.header.FrontAnchors[31] = 0;
    style.front.push_back(vectest::Path(0, 2, 5, 5));
    style.back.push_back(vectest::Path(1, 1, 3, 4));
    const QString sty = Scratch(QStringLiteral("detail.sty"));
    if (stylefile::WriteStyleFile(sty, style) == 0) Seed("garment_detail", QStringLiteral("collar.sty"), QByteArray(1, char(1)) + ReadAll(sty));
}

// Styles of the style library as placing reads them: a bitmap style of the
// vector library with its vector block, one of the bitmap library, and a
// vector style (the first byte picks the reader).
void StylePlaceSeeds()
{
    TUnionBitmap image;
    if (!image.Create(30, 20, 8, nullptr)) return;
    for (int x = 0; x < 30; ++x) image.SetPixel(x, 10, 2);
    TSelvanBitmap tag;
    SeedTag(tag);
    const TPalette palette = SeedPalette();
    TVecDataList objects;
    objects.push_back(vectest::Path(1, 2, 102, 51));
    objects.push_back(vectest::RichPath(1));
    const TStyleVectors vectors{&objects, 1, TVecRect{100, 50, 130, 70}};
    for (const bool withVectors : {true, false}) {
        const QByteArray bytes = Written([&](platform::TFile& f) {
            SaveToSelvanFile(f, palette, SeedHeader(303, 30, 20, 8, 2), tag, &image) &&
                WriteBitmapStyleTail(f, 303, withVectors ? &vectors : nullptr);
        });
        Seed("style_place", withVectors ? QStringLiteral("vector-library.tex") : QStringLiteral("bitmap-library.tex"),
             QByteArray(1, char(0)) + bytes);
    }
    const QString vst = Scratch(QStringLiteral("style.vst"));
    TVecFileSaving how;
    how.header.Number = 303;
    how.header.Width = 60;
    how.header.Height = 40;
    how.palette = &palette;
    how.objects = &objects;
    how.windowNumber = 1;
    if (WriteVecFile(vst, how) == 0) Seed("style_place", QStringLiteral("style.vst"), QByteArray(1, char(1)) + ReadAll(vst));
}

void OrderSheetSeeds()
{
    Seed("order_sheet", QStringLiteral("every-kind.fst"), sheetfixture::EveryKindSheet()->FileBytes());
    Seed("order_sheet", QStringLiteral("empty.fst"), TSvDocSheet().FileBytes());
}

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds <folder>\n");
        return 2;
    }
    // The vector engine measures texts: fonts need the application object.
    int appArgc = 1;
    QGuiApplication app(appArgc, argv);

    QTemporaryDir scratch;
    seedwriting::Begin(QString::fromLocal8Bit(argv[1]), scratch);
    imagelib::EnsureStarted();
    ContainerSeeds();
    // An after-processing table is a container file: a plain 8-bit one.
    Seed("apt_table", QStringLiteral("table-8bit"), DesignBytes(40, 30, 8, 100, 0));
    ColourSeeds();
    OrderSheetSeeds();
    GarmentDetailSeeds();
    StylePlaceSeeds();
    PictureSeeds();
    TextSeeds();
    WorkAreaSeeds();
    ClipboardBlockSeeds();
    MotifSeeds();
    LibraryItemSeeds();
    ThumbnailCacheSeeds();
    GroupingWorkshopSeeds();
    CostlyAndDamagedInputSeeds();
    VectorBlockSeeds();
    SettingsFileSeeds();
    ColourBookSeeds();
    AptTextureSeeds();
    LibraryMergeSeeds();
    VectorFileSeeds();
    DxfSeeds();
    StyleFileSeeds();
    CombiFitSeeds();
    StyleLibrarySeeds();
    SvgSeeds();
    T3DDataSeeds();
    N3DSeeds();
    StripeFileSeeds();
    TextureAndJacquardSeeds();
    CombinationFileSeeds();
    seedwriting::WindowReaderSeeds();
    seedwriting::RoundTripSeeds();
    seedwriting::FileReaderSeeds();
    seedwriting::TiledPictureSeeds();
    return 0;
}
