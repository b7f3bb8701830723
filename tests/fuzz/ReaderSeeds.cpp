// Seeds of the readers of the design windows, the style windows, the file
// manager, tracing and the windows' settings files, from our own writers;
// some build on seeds the earlier writers left (FuzzSeeds.cpp).
#include "FuzzSeedWriting.h"

#include "image/SelvanFileHeader.h"
#include "image/UnionBitmap.h"
#include "mapping3d/n3d/core/3CP.h"
#include "style/core/GarmentDetailLibrary.h"
#include "style/core/StyleSizes.h"
#include "textile/core/JacquardList.h"
#include "textile/core/StripeSettings.h"
#include "tools/vector/core/VectorSettings.h"
#include "vector/core/trace/VectorizerSettings.h"

#include <QDir>
#include <QFile>

namespace seedwriting {

namespace {

// Five stripes go in turn to the two lists, numbers 0, 2 and 4 to the first, 1 and 3 to the
// second, so the lists differ in length. In 8-bit the colour indices run from 2 to 6, in full
// colour the index stays 0; Red runs from 0 to 160 in both.
TStripeLists SeedStripes(bool eightBit)
{
    TStripeLists lists;
    for (int i = 0; i < 5; ++i) {
        TStripeItem s;
        s.ColorIndex = std::uint8_t(eightBit ? 2 + i : 0);
        s.Red = std::uint8_t(40 * i);
        s.Green = 90;
        s.Length = std::int16_t(2 + i);
        s.Repetition = std::int16_t(1 + i % 3);
        s.Method = std::int8_t(i % 3);
        lists.List[std::size_t(i % 2)].push_back(s);
    }
    return lists;
}

void WindowSettingsSeeds()
{
    // The reader number goes in front as one byte, so a seed is that byte and then the bytes
    // WrittenSettings returns.
    const auto seed = [](int reader, const char* name, const QByteArray& bytes) {
        Seed("window_settings", QString::fromLatin1(name), QByteArray(1, char(reader)) + bytes);
    };
    seed(0, "VectorArrowLine.ini", WrittenSettings([](const QString& p) { TVectorArrowSettings{false, true, 7, 12, 30}.Write(p); }));
    seed(1, "VectorSpray.ini", WrittenSettings([](const QString& p) {
             TVectorSpraySettings s;
             s.OutlineCount = 4;
             s.ShapeIndex = 2;
             s.UseCount = false;
             s.Spacing = 1.5;
             s.MotiveMode = 1;
             s.Write(p);
         }));
    seed(2, "VectorText.ini", WrittenSettings([](const QString& p) {
             TVectorTextSettings s;
             s.FontName = QStringLiteral("DejaVu Serif");
             s.SizeIndex = 9;
             s.StyleIndex = 3;
             s.Antialias = false;
             s.Write(p);
         }));
    seed(3, "ImageVectorizer.ini", WrittenSettings([](const QString& p) { TVectorizerSettings{false, true, 55}.Write(p); }));
    for (const bool eightBit : {true, false}) {
        TStripeSettings s;
        s.Lists = SeedStripes(eightBit);
        s.Angle = QStringLiteral("45");
        seed(eightBit ? 4 : 5, eightBit ? "Stripe.ini" : "StripeFull.ini",
             WrittenSettings([&](const QString& p) { WriteStripeSettings(p, eightBit, 200, s); }));
    }
    std::vector<tagTexureData> entries(2);
    entries[0].Name = QStringLiteral("12 x 12");
    entries[0].BitName = QStringLiteral("plain");
    entries[0].Zoom = 3;
    // Copied before its own three fields are set, so the second entry shares both names and the
    // zoom with the first; a later copy would wipe Kind, Orientation and Used.
    entries[1] = entries[0];
    entries[1].Kind = 2;
    entries[1].Orientation = 1;
    entries[1].Used = 1;
    seed(6, "Jacquard.ini", WrittenSettings([&](const QString& p) { WriteJacquardSettings(p, entries); }));
    seed(7, "Style.ini", WrittenSettings([](const QString& p) {
             garmentdetail::WriteDetailRoot(p, ScratchFolder());
             garmentdetail::WriteDetailDirectory(p, QStringLiteral("Collars"));
         }));
    stylesizes::TSizeTexts upper, lower;
    for (int i = 0; i < stylesizes::kRows; ++i) {
        upper[std::size_t(i)] = QString::number(40 + i);
        if (i % 2) lower[std::size_t(i)] = QString::number(20.5 + i);
    }
    seed(8, "base.sif", WrittenSettings([&](const QString& p) { stylesizes::WriteSizeFile(p, upper, lower); }));
}

void StyleReaderSeeds()
{
    const QByteArray style = SeedBytes("style_file", QStringLiteral("v209"));
    Seed("style_readers", QStringLiteral("thumbnail.sty"), QByteArray(1, '\0') + style);
    Seed("style_readers", QStringLiteral("illustration.sti"),
         QByteArray(1, '\1') + SeedBytes("illust_file", QStringLiteral("two-parts")));
    Seed("style_readers", QStringLiteral("parts.sty"), QByteArray(1, '\2') + style);
    Seed("style_readers", QStringLiteral("parts-silhouette.sty"),
         QByteArray(1, '\2') + SeedBytes("combi_fit", QStringLiteral("silhouette")));
}

// A folder of one kind of file each: filters as the file manager gives
// them, the names, and the file.
void FileManagerSeeds()
{
    const QByteArray filters("Designs|*.tex|Pictures|*.png;*.bmp|Work areas|*.wal|Stripes|*.stp|All|*.*");
    const auto seed = [&](const char* name, const QByteArray& names, const QByteArray& file) {
        // Zero bytes part the three pieces, so neither the filters nor the names may hold one; the
        // file comes last and may. The '\0' must stay a char: as a string literal it would add
        // nothing.
        Seed("file_manager", QString::fromLatin1(name), filters + '\0' + names + '\0' + file);
    };
    // mid(1) leaves out the seed's first byte, which in a picture seed chooses the extension
    // (PictureFuzz.cpp); here the names give it. The work areas and stripes below are taken whole.
    seed("design", "cotton.tex\nCOPY.TEX", SeedBytes("design_file", QStringLiteral("single")).mid(1));
    seed("picture", "swatch.png\nswatch copy.png", SeedBytes("picture", QStringLiteral("png-24bit")).mid(1));
    seed("picture-8bit", "swatch.bmp", SeedBytes("picture", QStringLiteral("bmp-8bit")).mid(1));
    seed("work-areas", "areas.wal", SeedBytes("work_area_library", QStringLiteral("two-areas.wal")));
    seed("stripes", "warp.stp\n.hidden.stp", SeedBytes("stripe_file", QStringLiteral("set24")));
}

// Layers to trace: rings and bars of a few colours, 8- and 24-bit, each
// through both traces.
void TraceSeeds()
{
    for (const int bits : {8, 24})
        for (const bool surfaces : {true, false}) {
            const int width = 40, height = 30;
            QByteArray bytes;
            bytes.append(char(surfaces));
            bytes.append(QByteArray(3, '\0'));  // paper: 0
            bytes.append(char(4));              // the smallest object
            bytes.append(char(bits == 24));
            // Sizes are stored less one, 40 as 39 and 30 as 29, which lets one byte reach 256.
            bytes.append(char(width - 1));
            bytes.append(char(height - 1));
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) {
                    const int dx = x - 20, dy = y - 15, r = dx * dx + dy * dy;
                    // r is the squared distance from (20, 15). The ring is tested first and wins:
                    // (24, 25) has r = 16 + 100 = 116 and gets 3, though column 24 lies in a bar.
                    // The bars take columns 8 to 15 and 24 to 31 in rows 25 to 29.
                    const int value = r > 60 && r < 140 ? 3 : (x / 8) % 2 && y > 24 ? 7 : 0;
                    // An 8-bit pixel is one byte, a 24-bit one the same value three times. Rows
                    // follow without padding, so the pixels take 1200 or 3600 bytes after the
                    // eight bytes of the head.
                    bytes.append(QByteArray(bits / 8, char(value)));
                }
            Seed("trace", QStringLiteral("rings-%1bit-%2").arg(bits).arg(surfaces ? "surfaces" : "lines"), bytes);
        }
}

// The first byte holds two choices: its low bit puts the text on a path instead of in a box, and
// its next bit pastes over a selection, so 3 is both.
void TextPasteSeeds()
{
    const QByteArray text = QString::fromUtf16(u"Twill\r\nsateen\n\U0001F9F5 crepe").toUtf8();
    Seed("vector_text_paste", QStringLiteral("box"), QByteArray(1, '\0') + text);
    Seed("vector_text_paste", QStringLiteral("on-path"), QByteArray(1, '\1') + text);
    // Pastes that add no character take no step; over a selection they still delete it.
    Seed("vector_text_paste", QStringLiteral("box-nothing"), QByteArray(1, '\0'));
    Seed("vector_text_paste", QStringLiteral("on-path-line-ends"), QByteArray(1, '\1') + "\r\n\n\r");
    Seed("vector_text_paste", QStringLiteral("box-over-selection"), QByteArray(1, '\2') + text);
    Seed("vector_text_paste", QStringLiteral("on-path-line-ends-over-selection"), QByteArray(1, '\3') + "\r\n");
}

// The part of a .t3d file after its picture: a mask of the 16 x 12 picture
// and the 3D data block our writer wrote for the data block's target.
void T3DPartSeeds()
{
    TUnionBitmap mask;
    if (!mask.Create(16, 12, 1, nullptr)) return;
    // The 16-bit 1 announces the mask; the seeds without one have two zero bytes in its place.
    const QByteArray maskBytes = Written([&](platform::TFile& f) {
        f.WriteU16(1);
        mask.SaveToHandle(f, 0, false, nullptr);
    });
    for (const int mode : {0, 2}) {
        // The data seed's first two bytes are dropped because the head brings its own two.
        const QByteArray block = SeedBytes("t3d_data", QStringLiteral("mode%1").arg(mode)).mid(2);
        // Version index 4 (303), then the mode.
        const QByteArray head = QByteArray(1, char(4)) + char(mode);
        Seed("t3d_design_part", QStringLiteral("mask-mode%1").arg(mode), head + maskBytes + block);
        Seed("t3d_design_part", QStringLiteral("no-mask-mode%1").arg(mode), head + QByteArray(2, '\0') + block);
    }
}

void N3DGridSeeds()
{
    T3CP set;
    set.Create(24, 16);
    for (int i = 0; i < 2; ++i) {
        auto grid = std::make_unique<TData3D2>();
        grid->SetxyUnitCount(4 + i, 3);
        // The counts are set before the grid is laid out. The second grid has counts 5 and 3 and
        // two corners moved by one, to (2, 1) and (22, 13), so the two differ in size and shape.
        grid->InitGrid({1 + i, 1}, {1, 14}, {22, 1}, {22, 14 - i});
        grid->MappingColor = 0x0000FF;
        // The move leaves grid empty, so whatever is set on it must be set before.
        set.Grids.push_back(std::move(grid));
    }
    Seed("n3d_grids", QStringLiteral("two-grids"), Written([&](platform::TFile& f) { set.SaveData3D2File(f); }));
}

} // namespace

// These seven groups do not read one another's seeds and could run in another order. The style,
// file manager and T3D groups do read seeds of other targets, such as style_file, picture and
// t3d_data, so the writers of those must have run before.
void WindowReaderSeeds()
{
    WindowSettingsSeeds();
    StyleReaderSeeds();
    FileManagerSeeds();
    TraceSeeds();
    TextPasteSeeds();
    T3DPartSeeds();
    N3DGridSeeds();
}

} // namespace seedwriting
