// The spread fill's grade: its ramp, the palette room it needs, the palette
// entries it writes, the marks as colours are chosen and deleted, the gap
// field, the preview, and SpreadFill.ini read within range.
#include "colour/core/Palette.h"
#include "tools/fill/core/SpreadGrade.h"
#include "tools/fill/core/SpreadSettings.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Entry i is (i, 255 - i, 3i), with the last part wrapping at 256: entry 100 gives (100, 155, 44).
// No two entries are equal, so a match between two palette entries further down can only come from
// a copy.
TPalette Greys()
{
    TPalette p;
    for (int i = 0; i < 256; ++i) p.SetNormal(i, std::uint8_t(i), std::uint8_t(255 - i), std::uint8_t(3 * i));
    return p;
}

// Each segment starts at its own mark's colour and adds (difference * step) / gap in whole
// numbers, so a falling channel is cut toward zero just like a rising one. The last mark's colour
// closes the ramp.
TEST(SpreadGrade, RampInterpolatesEachSegmentTruncatingTowardZero)
{
    TPalette p;
    p.SetNormal(10, 11, 0, 200);
    p.SetNormal(20, 0, 11, 100);
    p.SetNormal(30, 50, 50, 50);
    TSpreadGrade g;
    g.Marks = 3;
    g.Colour = {10, 20, 30, 1, 1};
    g.Gap = {2, 3, 1, 1};
    // Three marks use only the first two gaps, plus one entry for the last mark: 2 + 3 + 1 = 6.
    // The spare gaps and colours must not count.
    EXPECT_EQ(g.RampCount(), 6);
    g.BuildRamp(p);
    auto rgb = [](int r, int gr, int b) { return std::uint32_t(r) | std::uint32_t(gr) << 8 | std::uint32_t(b) << 16; };
    const std::vector<std::uint32_t> want = {
        rgb(11, 0, 200), rgb(6, 5, 150),                  // (0 - 11) / 2 = -5: 6, not 5
        rgb(0, 11, 100), rgb(16, 24, 84), rgb(33, 37, 67),  // thirds toward entry 30: -50 / 3 = -16
        rgb(50, 50, 50)};
    EXPECT_EQ(g.Ramp, want);
}

// Takes the room limits first, then the writing: entries go above the used colours, are reused
// while nothing is dirty, and are refused when they do not fit.
TEST(SpreadGrade, PaletteRoomAndTheEntriesWritten)
{
    TSpreadGrade g;
    g.Gap = {11, 1, 1, 1};
    // 240 used colours: the gaps fit (240 + 11 <= 251), the 12-entry ramp does not (241 + 12 >= 252).
    EXPECT_TRUE(g.CheckPaletteRoom(false, 240));
    EXPECT_FALSE(g.RampFits(false, 240));
    EXPECT_TRUE(g.RampFits(true, 240));
    EXPECT_FALSE(g.CheckPaletteRoom(false, 241));

    TPalette p = Greys();
    p.SetUseColor(20);
    g.Gap = {2, 1, 1, 1};
    // With 20 colours in use, mark 40 lies above them, so the used count first rises to 40. The
    // ramp of 2 + 1 entries then takes 41 to 43, from a copy of entry 40 to a copy of entry 7.
    g.Colour = {40, 7, 1, 1, 1};
    bool written = false;
    // A mark above the used colours moves them past it first.
    ASSERT_EQ(g.MakePaletteEntries(p, &written), 0u);
    EXPECT_TRUE(written);
    EXPECT_EQ(g.SpreadBase, 41);
    EXPECT_EQ(p.GetUseColor(), 43);
    EXPECT_EQ(p.GetColor(41), p.GetColor(40));
    EXPECT_EQ(p.GetColor(43), p.GetColor(7));
    EXPECT_FALSE(g.PaletteDirty);
    // Unchanged: the entries serve again.
    ASSERT_EQ(g.MakePaletteEntries(p, &written), 0u);
    EXPECT_FALSE(written);
    // No room: the palette stays as it was.
    g.PaletteDirty = true;
    // By the room sum above, 43 used colours and a gap of 210 make 253, past the limit of 251.
    g.Gap = {210, 1, 1, 1};
    TPalette before = p;
    EXPECT_EQ(g.MakePaletteEntries(p, &written), kSpreadPaletteFull);
    EXPECT_EQ(p.GetUseColor(), before.GetUseColor());
}

// Position is the mark that takes the next colour and may stand one past the last mark, which is
// how a mark gets added. The grade keeps between two and five marks.
TEST(SpreadGrade, ChosenColoursFillTheMarksAndDeletingMovesTheRestLeft)
{
    TSpreadGrade g;
    for (std::uint8_t c : {11, 12, 13}) g.TakeColour(c);
    EXPECT_EQ(g.Marks, 3) << "a colour at the right end adds a mark";
    EXPECT_EQ(g.Position, 3);
    g.TakeColour(14);
    g.TakeColour(15);
    EXPECT_EQ(g.Marks, 5);
    // The sixth colour is not stored. It only brings the position back to 0, so the first mark
    // still holds 11.
    g.TakeColour(16);
    EXPECT_EQ(g.Position, 0) << "five marks: back to the first";
    EXPECT_EQ(g.Colour, (std::array<std::uint8_t, 5>{11, 12, 13, 14, 15}));

    g.Marks = 4;
    g.Gap = {2, 3, 4, 5};
    ASSERT_TRUE(g.DeleteMark(2));
    EXPECT_EQ(g.Marks, 3);
    EXPECT_EQ((std::array<int, 3>{g.Colour[0], g.Colour[1], g.Colour[2]}), (std::array<int, 3>{11, 12, 14}));
    // Colours close up but gaps keep their places: 14 now follows 12 after the 3 steps of Gap[1],
    // where it stood 3 + 4 = 7 steps away before.
    EXPECT_EQ(g.Gap, (std::array<std::uint8_t, 4>{2, 3, 4, 5}));
    g.Marks = 2;
    EXPECT_FALSE(g.DeleteMark(0)) << "two marks stay";
    EXPECT_EQ(g.MarkAt(0, 140), 0);
    g.Marks = 4;
    // The last pixel of a 140 wide strip must still give the last mark, 3, and not an index past
    // it.
    EXPECT_EQ(g.MarkAt(139, 140), 3);
    EXPECT_EQ(g.MarkAt(70, 140), 2);
    g.DeleteAll();
    EXPECT_EQ(g.Marks, 2);
    EXPECT_EQ(g.Colour[0], 1);
    EXPECT_EQ(g.Colour[1], 1);
}

// The field shows the gap to the left of the chosen mark plus one, as both end colours are
// counted. Setting it stores field - 1 kept within 1 to 255: 150 gives 149, 0 gives 1, and 400
// gives 255, which reads back as 256.
TEST(SpreadGrade, GapFieldCountsBothEndsAndKeepsAtLeastOneStep)
{
    TSpreadGrade g;
    g.Marks = 3;
    g.Position = 0;
    EXPECT_FALSE(g.SetGapField(5)) << "no segment left of the first mark";
    EXPECT_EQ(g.GapField(), -1);
    g.Position = 2;
    struct Case {
        int field, gap;
    } cases[] = {{0, 1}, {1, 1}, {2, 1}, {3, 2}, {150, 149}, {400, 255}};
    for (const Case& c : cases) {
        ASSERT_TRUE(g.SetGapField(c.field));
        EXPECT_EQ(g.Gap[1], c.gap) << c.field;
    }
    EXPECT_EQ(g.GapField(), 256);
}

TEST(SpreadGrade, PreviewShowsOnlyRampEntriesRisingAcrossOrOutward)
{
    for (const bool circular : {false, true}) {
        // The preview draws on a random source, so the checks below accept two entries at each end
        // instead of one exact value.
        TSpreadRandom random(3);
        const std::vector<std::uint16_t> e = SpreadPreview(90, 60, 4, circular, random);
        ASSERT_EQ(e.size(), 90u * 60u);
        EXPECT_LE(*std::max_element(e.begin(), e.end()), 3);
        // Entries lie row by row, 90 to a row. The circular ramp starts at the centre (45, 30) and
        // ends at the corners; the straight one runs along row 30 from left to right.
        const int near = circular ? e[30 * 90 + 45] : e[30 * 90 + 0];
        const int far = circular ? e[0] : e[30 * 90 + 89];
        EXPECT_LE(near, 1);
        EXPECT_GE(far, 2);
    }
}

TEST(SpreadSettings, MissingFileGivesDefaultsAndValuesAreKeptInRange)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("SpreadFill.ini"));
    const TSpreadSettings none = TSpreadSettings::Read(path);
    EXPECT_EQ(none.DrawType, 0);
    EXPECT_EQ(none.Grade.Marks, 2);
    EXPECT_EQ(none.Grade.Colour[0], 1);
    EXPECT_EQ(none.Grade.Gap[0], 1);
    EXPECT_FALSE(none.Single);
    EXPECT_EQ(none.Foreground, 2);

    {
        // The inner block closes the file when f goes out of scope, so the text is on disk before
        // Read opens it.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[DrawType]\nType=9\n[TrackBar]\nMax=40\n[Gap]\n0=0\n1=300\n2=7\n3=-4\n4=9\n"
                "[Color]\n0=-1\n1=999\n2=3\n3=4\n4=5\n[Single]\nSingle=1\nForeground=400\nmonoItem=5\n");
    }
    const TSpreadSettings read = TSpreadSettings::Read(path);
    EXPECT_EQ(read.DrawType, 3);
    EXPECT_EQ(read.Grade.Marks, 5);
    EXPECT_EQ(read.Grade.Gap, (std::array<std::uint8_t, 4>{1, 255, 7, 1}));
    EXPECT_EQ(read.Grade.Colour, (std::array<std::uint8_t, 5>{0, 255, 3, 4, 5}));
    EXPECT_TRUE(read.Single);
    EXPECT_EQ(read.Foreground, 255);
    EXPECT_EQ(read.SingleKind, 1);

    // Three marks written over five: keys 3 and 4 go, 0 to 2 stay (the third gap too).
    TSpreadSettings three = read;
    three.Grade.Marks = 3;
    three.DrawType = 1;
    ASSERT_TRUE(three.Write(path));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(f.readAll());
    // 3=4 and 4=5 were colours, 3=1 is the fourth gap after -4 was raised to 1, and 4=9 is a fifth
    // gap that the four-place array never held.
    for (const char* gone : {"3=4", "4=5", "3=1", "4=9"}) EXPECT_FALSE(text.contains(QLatin1String(gone))) << gone;
    const TSpreadSettings back = TSpreadSettings::Read(path);
    EXPECT_EQ(back.DrawType, 1);
    EXPECT_EQ(back.Grade.Marks, 3);
    EXPECT_EQ(back.Grade.Gap[2], 7);
    EXPECT_EQ(back.Grade.Colour[2], 3);
}

} // namespace
