/*
 * Checks a palette of 256 colours: its counts, its files in the current and older layouts, its
 * embedded form inside other files, and the blending of new colours between existing ones. Older
 * files are put together by hand, loaded, and in one test saved again to show that nothing is lost
 * on the way to the current layout. A load or save that fails must leave the palette or the old
 * file as it was, and several tests check just that.
 */
#include "colour/core/Palette.h"
#include "platform/File.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using testsupport::ReadAll;
using testsupport::TBytes;
using testsupport::TScratchDir;
using testsupport::WriteAll;

TEST(Palette, NewPaletteAndCounts) {
    TPalette p;
    // A new palette has entry 1 in use and a count of 2, as the count includes entry 0.
    EXPECT_EQ(p.GetUseColor(), 1);
    EXPECT_EQ(p.GetColorCount(), 2);
    EXPECT_EQ(p.GetColor(200), 0u);
    p.SetColorCount(3);
    p.SetUseColor(5);
    // Setting the colour in use raises the count to at least that index plus one, here from 3 to
    // 6. A higher count such as 9 stays.
    EXPECT_EQ(p.GetColorCount(), 6);
    p.SetColorCount(9);
    p.SetUseColor(5);
    EXPECT_EQ(p.GetColorCount(), 9);
    p.SetColorCount(1);
    // Setting the count directly is taken as given, even below the colour in use.
    EXPECT_EQ(p.GetColorCount(), 1);
}

TEST(Palette, RGBQuads) {
    TPalette p;
    p.SetNormal(1, 0x10, 0x20, 0x30);
    std::uint32_t quads[2] = {};
    p.GetRGBQuads(quads, 2);
    // Red is the high byte here, while GetColor has it in the low one.
    EXPECT_EQ(quads[1], 0x102030u);
    platform::RGBQUAD q[2];
    p.GetRGBQuads(q, 2);
    EXPECT_EQ(q[1].rgbRed, 0x10);
    // The overload for the structure must give the same components as the packed numbers.
    EXPECT_EQ(q[1].rgbBlue, 0x30);
}

TEST(Palette, FileRoundTripAndHeader) {
    TScratchDir dir;
    const QString path = dir.file("p.fcr");
    TPalette p;
    p.SetUseColor(3);
    p.SetColorCount(7);
    p.SetUserColor(2, 0, 5, 6, 1, 2, 3, QString("a.ucl"), QString("Sky"));
    p.GetColorData(2).SetProtect(true);
    p.SetTSvTextileColor(3, 1019, 52, 9, 8, 7);
    ASSERT_TRUE(p.SaveToFile(path));
    const QByteArray bytes = ReadAll(path);
    // "CP", then three 16-bit values, low byte first: version 0x70 or 112, colour in use 3, count
    // 7.
    EXPECT_EQ(bytes.left(8).toHex(), QByteArray("4350700003000700"));

    TPalette back;
    ASSERT_TRUE(back.LoadFromFile(path));
    EXPECT_EQ(back.GetUseColor(), 3);
    EXPECT_EQ(back.GetColorCount(), 7);
    for (int i = 0; i < 256; ++i)
        EXPECT_TRUE(back.GetColorData(i).IsEqual(p.GetColorData(i))) << i;
    // The protect flag is checked by itself, so that it does not depend on what IsEqual compares.
    EXPECT_EQ(back.GetColorData(2).GetProtect(), 1);

    // A longer old file is cut to the new content.
    WriteAll(path, bytes + QByteArray(5000, 'x'));
    ASSERT_TRUE(p.SaveToFile(path));
    EXPECT_EQ(ReadAll(path), bytes);
}

TEST(Palette, AFailedSaveKeepsTheOldFile) {
    TScratchDir dir;
    const QString path = dir.file("p.fcr");
    TPalette p;
    ASSERT_TRUE(p.SaveToFile(path));
    const QByteArray old = ReadAll(path);
    // The change makes the new content differ within its first 1000 bytes, so an old file that was
    // partly written over would show.
    p.SetNormal(4, 1, 2, 3);
    QString error;
    {
        // A full palette file needs 8 + 256 * 53 = 13576 bytes, so the save runs into the limit
        // midway. The block ends the limit before the file is read back.
        testsupport::TFileSizeLimit full(1000);
        EXPECT_FALSE(p.SaveToFile(path, &error));
    }
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(ReadAll(path), old);
}

TEST(Palette, Layout1FileVersion105) {
    // Layout-1 records: the older palette file generation.
    // Entry 4 is a user colour of the old first kind with a colour name.
    TBytes g;
    // The head of this version stops after the version number; no counts follow.
    g.ascii("CP").u16(105);
    for (int i = 0; i < 256; ++i) {
        if (i == 4)
            g.u16(0x11).u16(4).u8(4).bytes({4, 0, 0, 0}).u16(0).u16(2).ascii("Hi");
        else
            g.u16(3).u16(std::uint16_t(i)).u8(std::uint8_t(i)).bytes({std::uint8_t(i), 0, 0, 0});
    }
    TScratchDir dir;
    WriteAll(dir.file("old.fcr"), g.data);
    TPalette p;
    p.SetUseColor(9);
    ASSERT_TRUE(p.LoadFromFile(dir.file("old.fcr")));
    // The file brings no colour in use, so the palette keeps its own, while the count becomes 256.
    EXPECT_EQ(p.GetUseColor(), 9);
    EXPECT_EQ(p.GetColorCount(), 256);
    // The old kind 3 is read as ckStandard. Palette files do have their old kinds converted,
    // unlike legacy user libraries, where the number stays.
    EXPECT_EQ(p.GetColorData(7).GetKind(), ckStandard);
    EXPECT_EQ(p.GetColorData(7).GetBlue(), 7);
    // The old word 0x11 is a user colour of kind 1. Its empty file name sets no flag; only the
    // colour name does.
    EXPECT_EQ(p.GetColorData(4).GetInforWord(), ckPantone1000 + 2 + COLOR_USER + COLOR_HAS_NAME);
    EXPECT_EQ(*p.GetColorData(4).GetColorName(), "Hi");

    // Saved again it is version 112 with layout 2 and reads back the same.
    ASSERT_TRUE(p.SaveToFile(dir.file("new.fcr")));
    TPalette q;
    ASSERT_TRUE(q.LoadFromFile(dir.file("new.fcr")));
    for (int i = 0; i < 256; ++i)
        EXPECT_TRUE(q.GetColorData(i).IsEqual(p.GetColorData(i))) << i;
}

TEST(Palette, Layout0FileVersion100) {
    TBytes f;
    f.ascii("CP").u16(100);
    // Records of this layout are ten bytes, one more than in layout 1, with an extra byte before
    // the colour.
    for (int i = 0; i < 256; ++i)
        f.u16(i == 9 ? 1 : 0).u16(i == 9 ? 55 : 0).u8(std::uint8_t(i)).u8(0).bytes({std::uint8_t(i), 1, 2, 0});
    TScratchDir dir;
    WriteAll(dir.file("v100.fcr"), f.data);
    TPalette p;
    ASSERT_TRUE(p.LoadFromFile(dir.file("v100.fcr")));
    EXPECT_EQ(p.GetColorCount(), 256);
    // Entry 200 was written as blue 200, green 1, red 2, which GetColor packs with blue on top as
    // 0xC80102.
    EXPECT_EQ(p.GetColor(200), 0xC80102u);
    EXPECT_EQ(p.GetColorData(9).GetKind(), ckStandard);
    // The page is converted along with the kind: 55 in the file becomes 27.
    EXPECT_EQ(p.GetColorData(9).GetPage(), 27);
}

TEST(Palette, Version111AndHeaderless) {
    TScratchDir dir;
    // Four bytes are a complete file of this version; it holds no colours, so those in the palette
    // stay.
    WriteAll(dir.file("v111.fcr"), TBytes().ascii("CP").u16(111).data);
    TPalette p;
    p.SetNormal(5, 1, 2, 3);
    ASSERT_TRUE(p.LoadFromFile(dir.file("v111.fcr")));
    EXPECT_EQ(p.GetColorCount(), 256);
    EXPECT_EQ(p.GetColor(5), 0x030201u);

    TBytes raw;
    // Without "CP" at the front the file is taken as 225 bare records of eight bytes, 1800 in all.
    for (int i = 0; i < 225; ++i)
        raw.bytes({0, 63, 0, std::uint8_t(i % 64), 0, 0, 0, 0});
    WriteAll(dir.file("raw.fcr"), raw.data);
    TPalette r;
    r.SetNormal(0, 9, 9, 9);
    ASSERT_TRUE(r.LoadFromFile(dir.file("raw.fcr")));
    EXPECT_EQ(r.GetColor(0), 0u);
    // Components run from 0 to 63 in these files and are stretched to the full byte, so 63 becomes
    // 255.
    EXPECT_EQ(r.GetColorData(1).GetRed(), 255);
    // Entry 240 lies past the 225 records and comes out as a grey equal to its own index, 0xF0.
    EXPECT_EQ(r.GetColor(240), 0xF0F0F0u);
    EXPECT_EQ(r.GetColorCount(), 256);
}

TEST(Palette, FailedReadsLeavePaletteUntouched) {
    TScratchDir dir;
    TPalette p;
    p.SetNormal(3, 1, 2, 3);
    p.SetColorCount(5);
    EXPECT_FALSE(p.LoadFromFile(dir.file("missing.fcr")));
    EXPECT_EQ(p.GetColorCount(), 5);

    TPalette full;
    full.SetNormal(3, 7, 7, 7);
    ASSERT_TRUE(full.SaveToFile(dir.file("full.fcr")));
    const QByteArray bytes = ReadAll(dir.file("full.fcr"));
    // The cuts fall after the letters, inside the counts, among the records, and one byte before
    // the end. Even the last must not let colours already read into the palette, so loading has to
    // finish before anything is taken over.
    for (int cut : {2, 6, 100, int(bytes.size()) - 1}) {
        WriteAll(dir.file("short.fcr"), bytes.left(cut));
        EXPECT_FALSE(p.LoadFromFile(dir.file("short.fcr"))) << cut;
        EXPECT_EQ(p.GetColor(3), 0x030201u);
        EXPECT_EQ(p.GetColorCount(), 5);
    }
    // 1000 bytes without "CP" are too few for the 1800 of a headerless file.
    WriteAll(dir.file("shortraw.fcr"), QByteArray(1000, 1));
    EXPECT_FALSE(p.LoadFromFile(dir.file("shortraw.fcr")));
}

TEST(Palette, CountsFromFileAreClamped) {
    TScratchDir dir;
    TPalette src;
    ASSERT_TRUE(src.SaveToFile(dir.file("p.fcr")));
    QByteArray bytes = ReadAll(dir.file("p.fcr"));
    // Offset 4 holds the colour in use and offset 6 the count. They are limited to 255 and 256, so
    // that neither can point outside the 256 entries.
    platform::PutLE16(reinterpret_cast<std::uint8_t*>(bytes.data()) + 4, 4000);
    platform::PutLE16(reinterpret_cast<std::uint8_t*>(bytes.data()) + 6, 60000);
    WriteAll(dir.file("p.fcr"), bytes);
    TPalette p;
    ASSERT_TRUE(p.LoadFromFile(dir.file("p.fcr")));
    EXPECT_EQ(p.GetUseColor(), 255);
    EXPECT_EQ(p.GetColorCount(), 256);
}

TEST(Palette, EmbeddedLayouts) {
    TScratchDir dir;
    TPalette p;
    p.SetUseColor(4);
    p.SetNormal(4, 40, 41, 42);
    for (int version : {1, 2}) {
        const QString path = dir.file(QString("e%1.bin").arg(version));
        {
            // The inner block closes the file, so that all its bytes are on disk before they are
            // read back.
            platform::TFile f(path, platform::TFileMode::CreateAlways);
            ASSERT_TRUE(p.SaveToHandle(f, version));
            f.WriteU8(0xAB);
        }
        const QByteArray bytes = ReadAll(path);
        // Layout 1 is embedded as 256 records of nine bytes without a head, layout 2 with the
        // 8-byte head and records of 53. The one byte more is the tail.
        EXPECT_EQ(bytes.size(), version == 1 ? 256 * 9 + 1 : 8 + 256 * 53 + 1);
        TPalette q;
        platform::TFile f(path, platform::TFileMode::Read);
        ASSERT_TRUE(q.LoadFromHandle(f, version));
        std::uint8_t tail = 0;
        // The tail shows that loading stops right behind the palette, so whatever follows in the
        // outer file can be read on from there.
        ASSERT_TRUE(f.ReadU8(tail));
        EXPECT_EQ(tail, 0xAB);
        EXPECT_EQ(q.GetColor(4), p.GetColor(4));
        // Layout 1 carries no count and gives 256; layout 2 brings back the 5 that SetUseColor(4)
        // had set.
        EXPECT_EQ(q.GetColorCount(), version == 1 ? 256 : 5);
    }
}

TEST(Palette, MakeSpread) {
    TPalette p;
    p.SetUseColor(10);
    p.SetNormal(2, 0, 0, 0);
    p.SetNormal(3, 100, 0, 0);
    const std::uint8_t idx[] = {2, 3};
    const std::uint8_t steps[] = {4};
    // One span from entry 2 to entry 3 in four steps makes five colours, both ends included. They
    // go behind the colour in use, to entries 11 to 15, and the last becomes the new colour in
    // use.
    p.MakeSpread(1, idx, steps);
    const int reds[] = {0, 25, 50, 75, 100};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(p.GetColorData(11 + i).GetRed(), reds[i]);
    EXPECT_EQ(p.GetUseColor(), 15);
    EXPECT_GE(p.GetColorCount(), 16);

    TPalette d;
    d.SetUseColor(1);
    d.SetNormal(1, 200, 0, 0);
    d.SetNormal(0, 100, 0, 0);
    const std::uint8_t idx2[] = {1, 0};
    const std::uint8_t steps2[] = {3};
    d.MakeSpread(1, idx2, steps2);
    // The change from the start is cut toward zero: a third of -100 gives -33 and 167, two thirds
    // give -66 and 134. The span also runs from a higher index to a lower one.
    EXPECT_EQ(d.GetColorData(3).GetRed(), 167);
    EXPECT_EQ(d.GetColorData(4).GetRed(), 134);
}

TEST(Palette, MakeSpreadStopsAtLastEntry) {
    TPalette p;
    p.SetUseColor(250);
    p.SetNormal(2, 0, 0, 0);
    p.SetNormal(3, 90, 0, 0);
    const std::uint8_t idx[] = {2, 3};
    const std::uint8_t steps[] = {9};
    // Nine steps would need entries 251 to 260, but only five are left. Those take 0, 10, 20, 30
    // and 40, spaced as for the whole span, and the rest is dropped.
    p.MakeSpread(1, idx, steps);
    EXPECT_EQ(p.GetUseColor(), 255);
    EXPECT_EQ(p.GetColorCount(), 252);
    EXPECT_EQ(p.GetColorData(255).GetRed(), 40);
}
