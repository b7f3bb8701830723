// The weave layout over a rectangle, the fill and effect rules, the colour
// area in its own buffer, the shades, and the entry list with Jacquard.ini.
#include "colour/core/Palette.h"
#include "image/UnionBitmap.h"
#include "support/BoundedRun.h"
#include "support/TestSupport.h"
#include "textile/core/JacquardFill.h"
#include "textile/core/JacquardList.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

std::unique_ptr<TUnionBitmap> Indexed(int w, int h, std::uint8_t fill) {
    auto b = std::make_unique<TUnionBitmap>();
    platform::RGBQUAD quads[256] = {};
    EXPECT_TRUE(b->Create(w, h, 8, quads));
    std::vector<std::uint8_t> row(std::size_t(w), fill);
    // A TTileRect is left, top, right, bottom with the far edges left out, so {0, y, w, y + 1} is
    // the single row y.
    for (int y = 0; y < h; ++y) b->WriteRowSegment(row.data(), w, TTileRect{0, y, w, y + 1});
    return b;
}

std::vector<std::uint8_t> Row(TUnionBitmap& b, int y) {
    std::vector<std::uint8_t> row(std::size_t(b.Width));
    b.ReadRowSegment(row.data(), b.Width, TTileRect{0, y, b.Width, y + 1});
    return row;
}

// A weave whose cell (c, r) is set only at (0, 0).
TTexBitData Corner(int w, int h) {
    // Both sizes must be at least 1, because cell (0, 0) is written without a check. Bits holds w
    // * h cells, one byte each.
    TTexBitData t;
    t.Width = std::int16_t(w);
    t.Height = std::int16_t(h);
    t.Bits.assign(std::size_t(w * h), 0);
    t.Bits[0] = 1;
    return t;
}

// The rectangle covers x 10 to 35 and y 20 to 24. Orientation 0 starts the weave at the bottom
// left, 1 at the bottom right, 2 at the top right and 3 at the top left.
TEST(JacquardLayout, RepeatsStartAtTheOrientationsCornerAndAreCutAtTheFarEdges) {
    const TTexBitData weave = Corner(4, 4);
    struct TCase {
        int orientation;
        int x, y;  // where cell (0, 0)'s first pixel lands in a 26 x 5 rectangle at (10, 20)
    } cases[] = {{0, 10, 24}, {1, 35, 24}, {2, 35, 20}, {3, 10, 20}};
    for (const TCase& c : cases) {
        TJacquardLaying how;
        how.Rect = TTileRect{10, 20, 36, 25};
        how.Weave = &weave;
        how.Zoom = 3;
        how.Orientation = c.orientation;
        EXPECT_EQ(JacquardCell(how, c.x, c.y), 1) << c.orientation;
        // Zoom 3: the cell covers three pixels across; the repeat is 12 pixels.
        const int step = c.orientation == 1 || c.orientation == 2 ? -1 : 1;
        // Steps run away from the starting corner: offset 2 is the last pixel of cell 0 and offset
        // 3 the first of cell 1, which is clear.
        EXPECT_EQ(JacquardCell(how, c.x + 2 * step, c.y), 1) << c.orientation;
        EXPECT_EQ(JacquardCell(how, c.x + 3 * step, c.y), 0) << c.orientation;
        EXPECT_EQ(JacquardCell(how, c.x + 12 * step, c.y), 1) << c.orientation;
        // Four cells at zoom 3 make 12 pixels, so a width of 26 holds two whole repeats and 2
        // pixels of a third. Offset 24 is the first pixel of that third one: x = 34 from the left
        // edge, x = 11 from the right.
        EXPECT_EQ(JacquardCell(how, c.x + 24 * step, c.y), 1) << "the cut repeat starts with column 0";
    }
}

TEST(JacquardLayout, FillsLaySetCellsOnTheTargetAndEffectsShadeFromIndexTwo) {
    TTexBitData weave;
    weave.Width = 2;
    weave.Height = 1;
    weave.Bits = {1, 0};
    auto layer = Indexed(6, 1, 7);
    // The weave sets columns 0, 2 and 4; the target 7 stands in columns 0, 1 and 4. Only 0 and 4
    // meet both conditions: column 1 has a clear cell and column 2 holds index 1.
    std::uint8_t mixed[6] = {7, 7, 1, 0, 7, 9};
    layer->WriteRowSegment(mixed, 6, TTileRect{0, 0, 6, 1});
    auto mask = Indexed(6, 1, 0xFF);
    TJacquardLaying fill;
    fill.Rect = TTileRect{0, 0, 6, 1};
    fill.Weave = &weave;
    fill.Target = 7;
    fill.EffectColour = 30;
    ASSERT_TRUE(LayJacquardWeave(*layer, mask.get(), fill));
    EXPECT_EQ(Row(*layer, 0), (std::vector<std::uint8_t>{30, 7, 1, 0, 30, 9}));
    // The mask goes to 0 exactly where the layer was painted and keeps 0xFF elsewhere.
    EXPECT_EQ(Row(*mask, 0), (std::vector<std::uint8_t>{0, 0xFF, 0xFF, 0xFF, 0, 0xFF}));

    // The fill changed the row, so the effect needs the starting indices written back.
    layer->WriteRowSegment(mixed, 6, TTileRect{0, 0, 6, 1});
    TJacquardLaying effect = fill;
    effect.Effect = true;
    effect.UsedColours = 10;
    // The laying holds a pointer to the weave, so this change reaches the copied settings too.
    // With both cells set, the indices alone decide which pixels change.
    weave.Bits = {1, 1};
    ASSERT_TRUE(LayJacquardWeave(*layer, nullptr, effect));
    // With n = 10, 7 becomes 7 + 10 - 1 = 16 and 9 becomes 18. The 9 changes although Target is 7,
    // and the effect colour 30 does not appear.
    EXPECT_EQ(Row(*layer, 0), (std::vector<std::uint8_t>{16, 16, 1, 0, 16, 18})) << "index c becomes c + n - 1; 0 and 1 stay";

    TJacquardLaying none = fill;
    none.Zoom = 0;
    EXPECT_FALSE(LayJacquardWeave(*layer, nullptr, none)) << "a zoom of 0 is refused";
    TTexBitData empty;
    // Starting again from the fill drops the zoom of 0, so this refusal can come from the empty
    // weave alone.
    none = fill;
    none.Weave = &empty;
    EXPECT_FALSE(LayJacquardWeave(*layer, nullptr, none)) << "a weave of no cells is refused";
}

TEST(JacquardArea, TheConnectedAreaOfAnyIndexIncludingTheLastOne) {
    // Two areas of index 255 apart; other pixels 4.
    auto layer = Indexed(8, 3, 4);
    // Columns 0 and 1 hold the area that the start point (1, 1) belongs to; columns 3 and 4 hold
    // another, cut off by the 4s in column 2.
    std::uint8_t row0[8] = {255, 255, 4, 255, 4, 4, 4, 4};
    std::uint8_t row1[8] = {4, 255, 4, 255, 255, 4, 4, 4};
    layer->WriteRowSegment(row0, 8, TTileRect{0, 0, 8, 1});
    layer->WriteRowSegment(row1, 8, TTileRect{0, 1, 8, 2});
    TTileRect bounds;
    std::vector<std::uint8_t> area;
    ASSERT_TRUE(JacquardConnectedArea(*layer, 1, 1, bounds, area));
    EXPECT_EQ(bounds, (TTileRect{0, 0, 2, 2}));
    // One byte for each pixel of the bounds, row by row: 1, 1 for the upper row and 0, 1 for the
    // lower, where (0, 1) holds index 4.
    EXPECT_EQ(area, (std::vector<std::uint8_t>{1, 1, 0, 1}));
    EXPECT_EQ(Row(*layer, 0)[0], 255) << "the area is found without marks in the image";

    TTexBitData all;
    all.Width = all.Height = 1;
    all.Bits = {1};
    TJacquardLaying fill;
    fill.Rect = bounds;
    fill.Weave = &all;
    fill.Target = 255;
    fill.EffectColour = 9;
    // The area is laid out for exactly this Rect, so the two must come from the same search. The
    // laying keeps a pointer, so the vector has to outlive the call.
    fill.Area = &area;
    ASSERT_TRUE(LayJacquardWeave(*layer, nullptr, fill));
    EXPECT_EQ(Row(*layer, 0), (std::vector<std::uint8_t>{9, 9, 4, 255, 4, 4, 4, 4}));
    EXPECT_EQ(Row(*layer, 1), (std::vector<std::uint8_t>{4, 9, 4, 255, 255, 4, 4, 4}));
}

TEST(JacquardShades, EntriesAboveTheBaseColoursAreShadedCopies) {
    TPalette palette;
    palette.SetNormal(2, 200, 0, 0);
    palette.SetNormal(3, 0, 0, 200);
    // With n = 3 the base colours are entries 2 and 3, and the shade of entry c lands at c + n -
    // 1: entry 2 goes to 4. This is the same step the effect laying uses for its indices.
    MakeJacquardShades(palette, 3, -0.2);
    double h = 0, l = 0, s = 0, h2 = 0, l2 = 0, s2 = 0;
    palette.GetHLS(2, h, l, s);
    palette.GetHLS(4, h2, l2, s2);
    EXPECT_NEAR(l2, l - 0.2, 0.01);
    EXPECT_NEAR(h2, h, 1.0);
    const TPalette before = palette;
    // 2n is 252 here, one above the bound. Entry 130 would otherwise take the shade of entry 5 (5
    // + 126 - 1).
    MakeJacquardShades(palette, 126, -0.2);
    EXPECT_EQ(palette.GetColor(130), before.GetColor(130)) << "2n above 251 changes nothing";
}

// Fields not given here keep their defaults; tests set Kind, Group, Orientation or Used afterwards
// where they matter.
tagTexureData Entry(const char* name, const char* weave, int zoom) {
    tagTexureData e;
    e.Name = QLatin1String(name);
    e.BitName = QLatin1String(weave);
    e.Zoom = std::uint8_t(zoom);
    return e;
}

TEST(JacquardEntries, DuplicatesZoomUpdatesAndTheCap) {
    std::vector<tagTexureData> list;
    int at = -1;
    EXPECT_EQ(AddJacquardEntry(list, Entry("4 x 4", "a", 3), at), TJacquardPick::Appended);
    EXPECT_EQ(AddJacquardEntry(list, Entry("4 x 4", "a", 3), at), TJacquardPick::Duplicate);
    EXPECT_EQ(AddJacquardEntry(list, Entry("4 x 4", "a", 5), at), TJacquardPick::ZoomUpdated);
    EXPECT_EQ(list.size(), 1u) << "a zoom-only difference leaves no twin";
    EXPECT_EQ(list[0].Zoom, 5);
    EXPECT_EQ(AddJacquardEntry(list, Entry("4 x 4", "b", 0), at), TJacquardPick::Refused);
    // Counting from 1 allows for the entry already in the list, and a different weave name each
    // time keeps the additions from being taken as duplicates. The loop ends with the list exactly
    // full.
    for (int i = 1; i < kJacquardMaxEntries; ++i)
        ASSERT_EQ(AddJacquardEntry(list, Entry("x", std::to_string(i).c_str(), 1), at), TJacquardPick::Appended);
    EXPECT_EQ(AddJacquardEntry(list, Entry("x", "one more", 1), at), TJacquardPick::Full);
    EXPECT_EQ(list.size(), std::size_t(kJacquardMaxEntries));
}

TEST(JacquardEntries, SettingsKeepTheListAndEraseWhatIsGone) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Jacquard.ini"));
    std::vector<tagTexureData> list{Entry("4 x 4", "a", 3), Entry("cord", "b", 2), Entry("odd", "c", 1)};
    list[1].Kind = 1;
    list[1].Group = 2;
    list[2].Orientation = 3;
    list[2].Used = 1;
    ASSERT_TRUE(WriteJacquardSettings(path, list));
    EXPECT_EQ(ReadJacquardSettings(path), list);
    // Sections are numbered from 0, so dropping the third entry must also remove section [2] left
    // by the first write.
    list.pop_back();
    ASSERT_TRUE(WriteJacquardSettings(path, list));
    ASSERT_TRUE(ResetJacquardUse(path));
    const auto read = ReadJacquardSettings(path);
    EXPECT_EQ(read.size(), 2u);
    // The raw text is searched because a list read back with two entries would not show whether an
    // old section was still in the file.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_FALSE(f.readAll().contains("[2]"));
}

// A damaged count (the largest there is) is written over and reset at once:
// the writer cleared, and the reset wrote, a section for every number up to
// it, reading the file again each time (hours, and a file without end).
TEST(JacquardEntries, ADamagedCountIsWrittenOverAndResetAtOnce) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Jacquard.ini"));
    const std::vector<tagTexureData> list{Entry("4 x 4", "a", 3)};
    // The damaged file is written anew for each pass. The reset comes last, so the list read after
    // the loop shows what the reset left.
    for (const bool reset : {false, true}) {
        SCOPED_TRACE(reset ? "reset" : "write");
        ASSERT_TRUE(testsupport::WriteAll(path, "[Count]\ncnt=2147483647\n[0]\nUse=1\nzoom=2\n[9]\nUse=1\n"));
        // The lambda turns success into 0, which is checked below as the exit code; what the call
        // did is judged from the file on disk.
        const testsupport::TBoundedResult run = testsupport::RunBounded(
            [&] { return (reset ? ResetJacquardUse(path) : WriteJacquardSettings(path, list)) ? 0 : 1; },
            testsupport::kHostileInputBytes, 2.0);
        EXPECT_FALSE(run.timedOut) << "took more than " << run.seconds << " s";
        ASSERT_TRUE(run.exited) << "signal " << run.signal;
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_LT(QFileInfo(path).size(), 64 * 1024) << "sections were made for the damaged count";
    }
    const auto read = ReadJacquardSettings(path);
    // Stops the test here if nothing was read, since the next line takes the first element.
    ASSERT_FALSE(read.empty());
    EXPECT_FALSE(read[0].Used) << "the reset cleared the entries the list takes";
}

TEST(JacquardEntries, FoundByTheirNames) {
    TTexture table;
    TTextureItem found;
    found.Name = QStringLiteral("8");
    TTexBitData a;
    a.Name = QStringLiteral("a");
    a.Width = a.Height = 1;
    // The weave needs a cell: one weave by this name is expected to be found below.
    a.Bits = {1};
    TTexBitData b = a;
    b.Name = QStringLiteral("b");
    // The name "a" stands at positions 0 and 2, so the result tells a first match from a last one.
    found.BitList = {a, b, a};
    table.List(0, 1).push_back(found);
    // The entry's name "8 x 8" has to find the texture item named "8"; the two texts are not
    // equal.
    tagTexureData e = Entry("8 x 8", "a", 1);
    e.Group = 1;
    int t = -1, w = -1;
    EXPECT_NE(FindEntryWeave(table, e, &t, &w), nullptr);
    EXPECT_EQ(w, 2) << "the last weave of the name wins";
    e.Group = 0;
    EXPECT_EQ(FindEntryWeave(table, e), nullptr) << "another group's list";
}

} // namespace

#include "image/SelvanFile.h"
#include "textile/core/JacquardFile.h"

namespace {

TEST(JacquardFile, UsedEntriesFollowTheContainerAndReadBack) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.jqd"));
    auto layer = Indexed(30, 20, 5);
    for (int y = 0; y < 20; ++y) {
        std::vector<std::uint8_t> row(30);
        // Values wrap at 256 (x = 16, y = 8 gives 0). Neighbouring pixels and rows still differ,
        // so a part cut at the wrong offset would show.
        for (int x = 0; x < 30; ++x) row[std::size_t(x)] = std::uint8_t(x + 30 * y);
        layer->WriteRowSegment(row.data(), 30, TTileRect{0, y, 30, y + 1});
    }
    TPalette palette;
    palette.SetNormal(5, 10, 20, 30);
    std::vector<tagTexureData> list{Entry("4 x 4", "a", 3), Entry("cord", "b", 2), Entry("x", "c", 1)};
    // The middle entry stays unused, so the third one must come back as the second entry read.
    list[0].Used = 1;
    list[2].Used = 1;
    list[2].Name = QStringLiteral("exactly twenty-two uni");  // 22 units: no terminating zero
    list[2].BitName = QStringLiteral("a weave name longer than the field");
    TJacquardFileSaving how;
    how.Palette = &palette;
    how.Layer = layer.get();
    // Columns 2 to 11 and rows 3 to 8: a picture of 10 x 6, whose row y is the layer's row 3 + y.
    const TTileRect part{2, 3, 12, 9};
    how.Part = &part;
    ASSERT_EQ(WriteJacquardFile(path, list, how), 0u);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The file ends with a count byte and two entries of fixed size, so stepping back over them
    // gives the position of the count byte.
    const int block = int(bytes.size()) - 1 - 2 * jacquardfile::kEntryBytes;
    EXPECT_EQ(std::uint8_t(bytes[block]), 2) << "only used entries are written";

    TPalette read;
    TUnionBitmap image;
    SelvanFileHeader header;
    std::vector<tagTexureData> entries;
    ASSERT_EQ(ReadJacquardFile(path, read, image, header, entries), 0u);
    EXPECT_EQ(image.Width, 10);
    EXPECT_EQ(image.Height, 6);
    for (int y = 0; y < 6; ++y) {
        const std::vector<std::uint8_t> source = Row(*layer, 3 + y);
        EXPECT_EQ(Row(image, y), std::vector<std::uint8_t>(source.begin() + 2, source.begin() + 12)) << "the part's row " << y;
    }
    EXPECT_EQ(header.CanvasType, 5);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].Name, list[2].Name);
    // A name too long for its field is cut to 22 units, not refused.
    EXPECT_EQ(entries[1].BitName, list[2].BitName.left(22));
    EXPECT_EQ(entries[0].Zoom, 3);
    EXPECT_EQ(read.GetColor(5) & 0xFFFFFF, palette.GetColor(5) & 0xFFFFFF);

    // Hostile: a count beyond the file, a cut entry, a newer version.
    for (const QByteArray& bad : {bytes.left(block) + QByteArray(1, char(200)), bytes.left(bytes.size() - 5),
                                  QByteArray(bytes).replace(2, 2, QByteArray("\x30\x01", 2))}) {
        // The three cases: a count of 200 with no entries after it, a last entry 5 bytes short,
        // and the bytes 30 01 at offset 2, which read little-endian as version 0x0130 = 304.
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bad);
        // Closing writes out the buffered bytes before the reader opens the same path.
        out.close();
        std::vector<tagTexureData> kept{Entry("keep", "k", 1)};
        TUnionBitmap again;
        EXPECT_NE(ReadJacquardFile(path, read, again, header, kept), 0u);
        // A failed read must leave the caller's list as it was.
        EXPECT_EQ(kept.size(), 1u);
    }
}

// An ending counts only in lower case and with a name before it: ".jqd" alone is taken as a name
// and becomes ".jqd.jqd", and "A.JQD" gets a second ending.
TEST(JacquardFile, NamesGetTheExtension) {
    for (auto [typed, kept] : {std::pair{"a.jqd", "a.jqd"}, {".jqd", ".jqd.jqd"}, {"A.JQD", "A.JQD.jqd"}, {"name", "name.jqd"}})
        EXPECT_EQ(JacquardFileName(QLatin1String(typed)), QLatin1String(kept)) << typed;
}

} // namespace
