// Stripe files: the layout byte for byte, round trips, the older forms, the
// colour merge into an 8-bit design, and hostile counts and indices.
#include "colour/core/Palette.h"
#include "image/SelvanFile.h"
#include "platform/File.h"
#include "support/BoundedRun.h"
#include "support/TestSupport.h"
#include "textile/core/StripeFile.h"
#include "textile/core/StripeSettings.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Takes plain ints and narrows them, so the tests can pass literals such as -1 and -5 without
// casts. Fields not set here keep the defaults of TStripeItem.
TStripeItem FileStripe(std::uint8_t index, int length, int repetition, std::int8_t method = smNormal) {
    TStripeItem s;
    s.ColorIndex = index;
    s.Length = std::int16_t(length);
    s.Repetition = std::int16_t(repetition);
    s.Method = method;
    return s;
}

// A file that can't be opened gives the same empty array as an empty file, so callers that compare
// contents write the file first.
QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The ASSERT returns from this helper only; the calling test goes on. The QFile closes when the
// helper ends, so the bytes are on disk before a reader opens the path.
void Put(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// gtest builds a new fixture for each test, so the directory and the palette changes of one test
// never reach another.
class StripeFile : public ::testing::Test {
protected:
    QTemporaryDir dir;
    TPalette palette;
    QString Path(const char* name) const { return dir.filePath(QLatin1String(name)); }

    void SetUp() override {
        // Gives each entry a colour of its own, so a wrongly mapped index shows up as a wrong
        // colour. Red is ten times the index and reaches 190 at entry 19, which still fits a byte.
        for (int i = 2; i < 20; ++i) palette.SetNormal(i, std::uint8_t(i * 10), std::uint8_t(i), std::uint8_t(255 - i));
        palette.SetUseColor(19);
    }
    // Saves with the fixture's palette and returns the path even if the write failed, since EXPECT
    // only records the failure. A second call with the same name replaces the earlier file.
    QString Written(TStripeLists lists, int bits = 8, const char* name = "a.stp") {
        TStripeFileSaving how;
        how.Canvas.Resolution = 300;
        how.Canvas.Width = 640;
        how.Canvas.Height = 480;
        how.Palette = &palette;
        how.BitsPerPixel = bits;
        // This resolution sets the length written for a negative one: 300 / 2.54 = 118.1, so 1 cm
        // is saved as 118 pixels.
        how.Dpi = 300;
        EXPECT_EQ(WriteStripeFile(Path(name), lists, how), 0u);
        return Path(name);
    }
    // Where the stripe part starts: 32-byte header, the palette, the tag.
    std::int64_t StripeStart(const QString& path) {
        // Loads the front of the file with the real loader and takes the position it stops at. The
        // tests that patch or compare stripe bytes count from there, so they don't depend on the
        // palette's size.
        platform::TFile f(path, platform::TFileMode::Read);
        TPalette p;
        SelvanFileHeader h;
        EXPECT_EQ(LoadFromSelvanFile(f, p, h, nullptr, false, 0, nullptr), 0u);
        return f.Position();
    }
};

// Compares the written bytes with a hand-made block, reads them into a design that already has 19
// colours, then writes the result again to show that nothing was lost or altered.
TEST_F(StripeFile, RecordsFollowTheMarkerAndRoundTripByteForByte) {
    TStripeLists lists;
    lists.List[0] = {FileStripe(3, 20, 2), FileStripe(4, -1, -5, smReverse)};
    lists.List[1] = {FileStripe(5, 7, 1, smCenter)};
    const QString path = Written(lists);
    const QByteArray bytes = Bytes(path);
    const std::int64_t at = StripeStart(path);
    // marker 100, warp count 2, (index, method, repetition, length) x 2, weft count 1, one record.
    const QByteArray stripes = QByteArray::fromHex("64000000" "0200" "03" "00" "0200" "1400" "04" "01" "0100" "7600"
                                                   "0100" "05" "02" "0100" "0700");
    // The numbers are little-endian: 1400 is 20 and 7600 is 118. The slice runs to the end of the
    // file, so the comparison also fails if something is written after the last record.
    EXPECT_EQ(bytes.mid(int(at)).toHex(), stripes.toHex()) << "a negative length saves as 1 cm, a negative repetition as 1";
    EXPECT_EQ(bytes.mid(0, 4).toHex(), QByteArray("53562f01"));

    // A copy, because reading adds colours to it. The fixture's palette has to stay as saved for
    // the colour check and the second write below.
    TPalette design = palette;
    TStripeLists read;
    TStripeFileReading how;
    how.Palette = &design;
    ASSERT_EQ(ReadStripeFile(path, read, how), 0u);
    ASSERT_EQ(read.List[0].size(), 2u);
    EXPECT_EQ(read.List[0][1].Length, 118);
    // The centimetres come from the stored whole pixels: 118 * 2.54 / 300 is about 0.9991, not
    // exactly 1.
    EXPECT_FLOAT_EQ(read.List[0][1].LengthCm, float(118 * 2.54 / 300));
    // Each index the file uses took the next palette entry, in the order met.
    EXPECT_EQ(read.List[0][0].ColorIndex, 20);
    EXPECT_EQ(read.List[0][1].ColorIndex, 21);
    EXPECT_EQ(read.List[1][0].ColorIndex, 22);
    EXPECT_EQ(design.GetUseColor(), 22);
    // The file's index 4 became 21, so entry 21 has to hold the colour the file had at 4. The mask
    // leaves the top byte out of the comparison.
    EXPECT_EQ(design.GetColor(21) & 0xFFFFFF, palette.GetColor(4) & 0xFFFFFF);

    // The same lists written again give the same bytes.
    for (TStripeList& l : read.List)
        for (TStripeItem& s : l) s.ColorIndex = std::uint8_t(s.ColorIndex - 17);
    // The file's indices 3, 4 and 5 were read as 20, 21 and 22, so taking off 17 restores them.
    // Length and repetition already hold the corrected values 118 and 1, which the second save
    // keeps.
    EXPECT_EQ(Bytes(Written(read, 8, "b.stp")), bytes);
}

// Follows one stripe from an 8-bit file into full colour, out to a full-colour file and back, then
// tries that last file on an 8-bit design.
TEST_F(StripeFile, FullColourRecordsAndAnEightBitFileIntoFullColour) {
    TStripeLists lists;
    lists.List[0] = {FileStripe(6, 3, 1)};
    const QString eight = Written(lists);
    TStripeLists read;
    TStripeFileReading how;
    how.BitsPerPixel = 24;
    // Reading into 24 bits works with no design palette set: the stripe's colour comes from the
    // palette inside the file, here entry 6.
    ASSERT_EQ(ReadStripeFile(eight, read, how), 0u);
    const std::uint32_t c = palette.GetColor(6);
    EXPECT_EQ(read.List[0][0].Red, platform::GetRValue(c));
    EXPECT_EQ(read.List[0][0].Blue, platform::GetBValue(c));

    // Palette entry 6 has red 60, so reading 200 back proves that the full-colour record carries
    // its own colour and isn't looked up again.
    read.List[0][0].Red = 200;
    const QString full = Written(read, 24, "full.stp");
    TStripeLists again;
    ASSERT_EQ(ReadStripeFile(full, again, how), 0u);
    EXPECT_EQ(again.List[0][0].Red, 200);
    TStripeLists untouched;
    untouched.List[1] = {FileStripe(2, 1, 1)};
    // BitsPerPixel stays at its default here, and the full-colour file is refused for that depth.
    // The list is filled beforehand so that clearing it too early would be noticed.
    TStripeFileReading into8;
    EXPECT_EQ(ReadStripeFile(full, untouched, into8), stripefile::kRefusedDepth);
    EXPECT_EQ(untouched.List[1].size(), 1u) << "a refused file leaves the lists";
}

TEST_F(StripeFile, ColourMergeCoversEveryIndexAndStopsWhenThePaletteIsFull) {
    TStripeLists lists;
    // Makes indices 240 to 249 and then 254, because the last step adds 4 more. That is eleven
    // different indices, including one near the top of the byte range.
    for (int i = 0; i < 11; ++i) lists.List[0].push_back(FileStripe(std::uint8_t(240 + i + (i > 9 ? 4 : 0)), 1, 1));
    lists.List[0].push_back(FileStripe(240, 1, 1));  // a repeated index shares its entry
    const QString path = Written(lists);
    TPalette design;
    // With 240 colours used, the eleven indices take entries 241 to 251. The repeated 240 takes
    // none, so the used count ends at exactly 251.
    design.SetUseColor(240);
    TStripeLists read;
    TStripeFileReading how;
    how.Palette = &design;
    ASSERT_EQ(ReadStripeFile(path, read, how), 0u) << "indices up to 254 map like any other";
    EXPECT_EQ(design.GetUseColor(), 251);
    EXPECT_EQ(read.List[0].back().ColorIndex, read.List[0].front().ColorIndex);
    EXPECT_EQ(read.List[0][10].ColorIndex, 251);

    // A twelfth different index would need entry 252, which the merge doesn't give out, so the
    // whole read fails.
    lists.List[0].push_back(FileStripe(255, 1, 1));
    const QString more = Written(lists, 8, "more.stp");
    TPalette full;
    full.SetUseColor(240);
    // The entries up to 251 would have had room, so comparing with this copy shows that a failing
    // merge doesn't leave the used count partly raised.
    const TPalette before = full;
    TStripeLists kept;
    how.Palette = &full;
    EXPECT_EQ(ReadStripeFile(more, kept, how), stripefile::kPaletteFull);
    EXPECT_EQ(full.GetUseColor(), before.GetUseColor()) << "a failed read leaves the palette";
    EXPECT_TRUE(kept.List[0].empty());
}

TEST_F(StripeFile, AnOldMarkerReadsTheWeftOnlyAfterTheSeparator) {
    TStripeLists lists;
    lists.List[0] = {FileStripe(3, 2, 1)};
    lists.List[1] = {FileStripe(4, 2, 1)};
    const QString path = Written(lists);
    QByteArray bytes = Bytes(path);
    const int at = int(StripeStart(path));
    // Only the low byte changes. The marker was 100 with its other bytes zero, so it now reads as
    // 50.
    bytes[at] = 50;  // a marker below 100
    QByteArray withSeparator = bytes;
    // Skips the marker (4 bytes), the warp count (2) and the single warp record (6), so the
    // separator lands just before the weft count. Its bytes 1027 are 10000 in little-endian order.
    withSeparator.insert(at + 4 + 2 + 6, QByteArray::fromHex("1027"));
    Put(Path("sep.stp"), withSeparator);
    Put(Path("nosep.stp"), bytes);
    TStripeFileReading how;
    how.BitsPerPixel = 24;
    TStripeLists read;
    ASSERT_EQ(ReadStripeFile(Path("sep.stp"), read, how), 0u);
    EXPECT_EQ(read.List[1].size(), 1u);
    // Without the separator the next two bytes are the weft count 1, and the read succeeds with
    // the warp alone. The lists still hold the earlier weft stripe, so the empty result also shows
    // that a read replaces both lists.
    ASSERT_EQ(ReadStripeFile(Path("nosep.stp"), read, how), 0u);
    EXPECT_EQ(read.List[0].size(), 1u);
    EXPECT_TRUE(read.List[1].empty());
}

TEST_F(StripeFile, HostileFilesAreRefused) {
    TStripeLists lists;
    lists.List[0] = {FileStripe(3, 2, 1)};
    const QString path = Written(lists);
    const QByteArray good = Bytes(path);
    const int at = int(StripeStart(path));
    // Each case damages one good file in one place. The false count is 0xFFFF, 65535 records where
    // one follows; cutting at + 8 leaves two of the record's six bytes; 100 bytes end after the
    // 32-byte header but within the palette; the version bytes go from 2f01 to 3001.
    struct TCase {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"a count beyond the file", [&] { QByteArray b = good; b[at + 4] = char(0xFF); b[at + 5] = char(0xFF); return b; }()},
        {"cut inside a record", good.left(at + 8)},
        {"cut inside the palette", good.left(100)},
        {"a newer version", [&] { QByteArray b = good; b[2] = char(0x30); b[3] = 0x01; return b; }()},
        {"empty", QByteArray()},
    };
    for (const TCase& c : cases) {
        Put(Path("bad.stp"), c.bytes);
        TStripeLists read;
        // A stripe the file doesn't hold, so a reader that clears or fills the lists before it has
        // checked the whole file would fail the size check.
        read.List[1] = {FileStripe(2, 1, 1)};
        TStripeFileReading how;
        how.BitsPerPixel = 24;
        EXPECT_NE(ReadStripeFile(Path("bad.stp"), read, how), 0u) << c.what;
        EXPECT_EQ(read.List[1].size(), 1u) << c.what;
    }
}

// The designer holds 150 stripes a list: a longer list, in either place, is
// refused whole rather than read with stripes nobody can see.
TEST_F(StripeFile, AListLongerThanTheDesignersRowsIsRefused) {
    for (int list = 0; list < 2; ++list) {
        TStripeLists lists;
        // One stripe over the limit. The writer accepts such a list, so the refusal being tested
        // is the reader's.
        lists.List[list].assign(kStripeGridRows + 1, FileStripe(3, 1, 1));
        const QString path = Written(lists);
        TStripeLists read;
        read.List[1] = {FileStripe(2, 1, 1)};
        TStripeFileReading how;
        how.BitsPerPixel = 24;
        EXPECT_EQ(ReadStripeFile(path, read, how), stripefile::kTooManyStripes) << "list " << list;
        EXPECT_EQ(read.List[1].size(), 1u) << "a refused file leaves the lists";
        // Now exactly at the limit, which has to be accepted. The file is saved under the same
        // name and read into the lists the refusal left alone.
        lists.List[list].pop_back();
        EXPECT_EQ(ReadStripeFile(Written(lists), read, how), 0u) << "150 stripes are read";
        EXPECT_EQ(read.List[list].size(), std::size_t(kStripeGridRows));
    }
}

TEST_F(StripeFile, AFailedSaveKeepsTheOldFile) {
    TStripeLists lists;
    lists.List[0] = {FileStripe(3, 2, 1)};
    const QString path = Written(lists);
    const QByteArray before = Bytes(path);
    // The save fails after a good file already exists at this path, so a writer that emptied the
    // target before checking its input would lose the old bytes.
    TStripeFileSaving how;  // no palette: nothing can be written
    EXPECT_NE(WriteStripeFile(path, lists, how), 0u);
    EXPECT_EQ(Bytes(path), before);
}

// The ending is matched without regard to case and kept as typed. Another extension counts as part
// of the name, so a.tex gains a second one.
TEST(StripeFileName, StpIsAddedUnlessThere) {
    EXPECT_EQ(StripeFileName(QStringLiteral("Design")), QStringLiteral("Design.stp"));
    EXPECT_EQ(StripeFileName(QStringLiteral("a.STP")), QStringLiteral("a.STP"));
    EXPECT_EQ(StripeFileName(QStringLiteral("a.tex")), QStringLiteral("a.tex.stp"));
}

// A damaged count (the largest there is) is written over at once: the
// writer cleared a section for every number up to it, reading the file
// again each time (hours).
TEST(StripeSettings, ADamagedCountIsWrittenOverAtOnce) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Stripe.ini"));
    ASSERT_TRUE(testsupport::WriteAll(path, "[Information]\nWarp Count=2147483647\nWeft Count=2147483647\n"
                                            "[Warp0]\nColor Index=3\n[Warp7]\nColor Index=4\n"));
    TStripeSettings s;
    s.Lists.List[0] = {FileStripe(2, 10, 1)};
    // The limit of 2 seconds turns an endless loop into a failed test. The lambda returns 0 for
    // success, which is what exitCode is compared with, and the outcome is then read back from
    // disk.
    const testsupport::TBoundedResult run =
        testsupport::RunBounded([&] { return WriteStripeSettings(path, true, 300, s) ? 0 : 1; },
                                testsupport::kHostileInputBytes, 2.0);
    EXPECT_FALSE(run.timedOut) << "writing took more than " << run.seconds << " s";
    ASSERT_TRUE(run.exited) << "signal " << run.signal;
    EXPECT_EQ(run.exitCode, 0);
    const QString text = QString::fromLatin1(Bytes(path));
    // Section 7 stands apart from section 0 with none between, so an eraser that stopped at the
    // first missing number would leave it behind.
    EXPECT_FALSE(text.contains(QStringLiteral("[Warp7]"))) << "a section past the new count is erased";
    int used = 0;
    const TStripeSettings read = ReadStripeSettings(path, true, 300, 30, used);
    ASSERT_EQ(read.Lists.List[0].size(), 1u);
    EXPECT_TRUE(read.Lists.List[1].empty());
}

TEST(StripeSettings, ListsAndAngleKeptBetweenUses) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Stripe.ini"));
    TStripeSettings s;
    for (int i = 0; i < 5; ++i) s.Lists.List[0].push_back(FileStripe(std::uint8_t(2 + i), 10 + i, 1));
    // Index 40 is written without complaint. It is dropped on reading, where the colour count
    // passed is 30.
    s.Lists.List[1] = {FileStripe(40, 5, 2, smReverse)};
    s.Angle = QStringLiteral("45");
    ASSERT_TRUE(WriteStripeSettings(path, true, 300, s));
    // Shortens the list from five to three, so the second write has to remove the sections
    // numbered 3 and 4 that the first one made.
    s.Lists.List[0].resize(3);
    ASSERT_TRUE(WriteStripeSettings(path, true, 300, s));
    const QString text = QString::fromLatin1(Bytes(path));
    EXPECT_FALSE(text.contains(QStringLiteral("[Warp3]"))) << "sections beyond the new count are erased";
    int used = 10;
    const TStripeSettings read = ReadStripeSettings(path, true, 300, 30, used);
    ASSERT_EQ(read.Lists.List[0].size(), 3u);
    EXPECT_TRUE(read.Lists.List[1].empty()) << "an index not below the colour count is left out";
    // The kept indices are 2 to 4, below the 10 passed in, and the dropped 40 doesn't raise the
    // value either.
    EXPECT_EQ(used, 10);
    EXPECT_EQ(read.Lists.List[0][2].Length, 12);
    EXPECT_EQ(read.Angle, QStringLiteral("45"));
    // Angles are limited to 0 to 360, and text that isn't a whole number, such as 12.5, becomes 0
    // instead of being rounded.
    for (auto [typed, kept] : {std::pair{"400", "360"}, {"-5", "0"}, {"12.5", "0"}, {"90", "90"}})
        EXPECT_EQ(ClampStripeAngle(QLatin1String(typed)), QLatin1String(kept)) << typed;
}

} // namespace
