// Style combination files: the layout written, round trips of every object
// kind, the older record layouts, and damaged or foreign files refused
// without touching what the caller holds.
#include "image/SelvanBitmap.h"
#include "platform/File.h"
#include "style/core/CombinationFile.h"
#include "support/TestSupport.h"
#include "vector/core/objects/CoordinateLimit.h"
#include "vector/core/objects/VecByteStream.h"
#include "vector/core/objects/VecObjects.h"

#include <gtest/gtest.h>
#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>

namespace {

// Builds a set whose style holds five objects in a fixed order that the tests index into: the rich
// path at 0, the plain text at 2, the text box at 3. Each cell carries one path and a copy of the
// style's header.
combi::TCombinationSet SetWith(int cells) {
    combi::TCombinationSet set;
    stylefile::InitStyleDataFileHeader(set.style.header);
    set.style.header.GarmentKind = 7;
    set.style.header.ReservedWord = 99;  // the last four bytes: never stored
    set.style.objects.push_back(vectest::RichPath(0));
    // Two different values, so that indexes swapped in writing or reading would not compare equal.
    set.style.objects.back()->ColorGroupIndex = 3;
    set.style.objects.back()->PatternGroupIndex = 4;
    set.style.objects.push_back(vectest::Motive(0));
    set.style.objects.push_back(vectest::PlainText(0, "abc"));
    set.style.objects.push_back(vectest::TextBox(0, "xy", "z"));
    auto ellipse = std::make_unique<TVecData>(0);
    ellipse->Kind = 3;
    ellipse->Bounds = {1, 2, 30, 40};
    ellipse->Antialias = false;
    set.style.objects.push_back(std::move(ellipse));
    for (int c = 0; c < cells; ++c) {
        combi::TCombinationStyle cell;
        cell.header = set.style.header;
        // The start x grows by 5 per cell, which lets a test check the cells' order: cell 2 starts
        // at 10.
        cell.objects.push_back(vectest::Path(0, 2, 5.0 * c, 1));
        set.cells.push_back(std::move(cell));
    }
    return set;
}

TPatternLibraryModel Library() {
    TPatternLibraryModel library;
    TSelvanBitmap p;
    p.Create(3, 2, 24, nullptr);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 9; ++x) p.PixelRow(y)[x] = std::uint8_t(x * 20 + y);
    // The colour comes first and the bitmap second; the byte offsets checked in the round trip
    // rely on this order.
    library.AddColorPattern(0x112233);
    library.AddImagePattern(p);
    return library;
}

// Compares the common fields, then those of the object's kind, and calls itself for a path's
// children. A failed ASSERT ends only the current call, so the siblings of a bad child are still
// compared; it also requires the function to return void.
void ExpectSameObject(const TVecData& a, const TVecData& b) {
    EXPECT_EQ(a.Kind, b.Kind);
    EXPECT_EQ(a.Bounds, b.Bounds);
    EXPECT_EQ(a.Antialias, b.Antialias);
    EXPECT_EQ(a.ColorGroupIndex, b.ColorGroupIndex);
    EXPECT_EQ(a.PatternGroupIndex, b.PatternGroupIndex);
    if (a.Kind == 0 || a.Kind == 1) {
        EXPECT_EQ(a.Points.size(), b.Points.size());
        EXPECT_EQ(a.PenWidth, b.PenWidth);
        EXPECT_EQ(a.DashStyle, b.DashStyle);
        EXPECT_EQ(a.FillColor, b.FillColor);
        EXPECT_EQ(a.GroupNumber, b.GroupNumber);
        EXPECT_EQ(a.ArrowType[0], b.ArrowType[0]);
        EXPECT_EQ(a.ArrowType[1], b.ArrowType[1]);
        // Presence is compared before content, so a cap lost on one side is reported rather than
        // dereferenced.
        EXPECT_EQ(bool(a.StartCap), bool(b.StartCap));
        if (a.StartCap && b.StartCap) {
            EXPECT_EQ(*a.StartCap, *b.StartCap);
        }
        EXPECT_EQ(a.GradientColors, b.GradientColors);
        EXPECT_EQ(a.PatternFill, b.PatternFill);
        if (a.PatternImage) {
            ASSERT_TRUE(b.PatternImage);
            EXPECT_EQ(0, std::memcmp(a.PatternImage->PixelRow(1), b.PatternImage->PixelRow(1), 15));
        }
        EXPECT_EQ(bool(a.Children), bool(b.Children));
        if (a.Children && b.Children) {
            ASSERT_EQ(a.Children->size(), b.Children->size());
            for (std::size_t i = 0; i < a.Children->size(); ++i) ExpectSameObject(*(*a.Children)[i], *(*b.Children)[i]);
        }
    }
    if (a.Kind == 4) {
        EXPECT_EQ(a.Text, b.Text);
    }
    if (a.Kind == 5) {
        ASSERT_TRUE(b.Lines);
        EXPECT_EQ(a.Lines->GetLineCount(), b.Lines->GetLineCount());
        EXPECT_EQ(a.Lines->GetCharCount(), b.Lines->GetCharCount());
        // Words are numbered across lines: with "xy" and "z", index 2 is the z of the second line.
        // This ties the Kind 5 branch to the text box built in SetWith.
        EXPECT_EQ(b.Lines->GetWordAt(2)->Char[0], u'z');
        EXPECT_EQ(a.Angle, b.Angle);
        EXPECT_EQ(a.CentreX, b.CentreX);
    }
}

TEST(CombinationFile, RoundTripKeepsLibraryStyleAndCells) {
    testsupport::TScratchDir scratch;
    const QString path = scratch.path() + "/set.scf";
    const combi::TCombinationSet set = SetWith(3);
    ASSERT_EQ(combi::WriteCombinationFile(path, Library(), set), 0u);

    const QByteArray bytes = testsupport::ReadAll(path);
    const auto* b = reinterpret_cast<const std::uint8_t*>(bytes.constData());
    // The file opens with three little-endian 32-bit numbers: version, library entries, cells. The
    // entries start at byte 12.
    EXPECT_EQ(platform::GetLE32(b), 151u);
    EXPECT_EQ(platform::GetLE32(b + 4), 2u);
    EXPECT_EQ(platform::GetLE32(b + 8), 3u);
    EXPECT_EQ(platform::GetLE32(b + 12 + 10), 1u);  // the first entry is a colour
    // A colour entry takes 19 bytes, so the second entry starts at byte 12 + 19 = 31.
    EXPECT_EQ(platform::GetLE32(b + 12 + 19 + 2), 3u);  // a colour entry is followed by the next entry directly

    TPatternLibraryModel library;
    combi::TCombinationSet read;
    ASSERT_EQ(combi::ReadCombinationFile(path, library, read), 0u);
    ASSERT_EQ(library.Count(), 2);
    EXPECT_EQ(library.Item(0).Color, 0x112233);
    // Library() filled byte 8 of row 1 with 8 x 20 + 1 = 161.
    EXPECT_EQ(library.Item(1).Bitmap->PixelRow(1)[8], 161);
    ASSERT_EQ(read.style.objects.size(), set.style.objects.size());
    for (std::size_t i = 0; i < set.style.objects.size(); ++i) ExpectSameObject(*set.style.objects[i], *read.style.objects[i]);
    EXPECT_EQ(read.style.header.GarmentKind, 7);
    EXPECT_EQ(read.style.header.ReservedWord, 0);
    ASSERT_EQ(read.cells.size(), 3u);
    EXPECT_EQ(read.cells[2].objects[0]->Points[0].x, 10.0);
}

TEST(CombinationFile, EmptyLibraryFileIsTwelveBytesThenStyleBlocks) {
    testsupport::TScratchDir scratch;
    const QString path = scratch.path() + "/empty.scf";
    combi::TCombinationSet set;
    set.cells.resize(3);
    ASSERT_EQ(combi::WriteCombinationFile(path, TPatternLibraryModel(), set), 0u);
    // The style and three cells make four blocks, and a block without objects is a 4-byte count of
    // 0 followed by its header.
    EXPECT_EQ(testsupport::ReadAll(path).size(), 12 + 4 * (4 + stylefile::kHeaderSize));
}

// A version 120 file: a path with its pen width as int32, its group in
// bit form, no user dash, gradient, motif or arrows.
QByteArray OldFile(std::int32_t version, std::int32_t groupMask) {
    TVecByteSink s;
    s.I32(version);
    s.I32(0);
    s.I32(0);
    // The style block starts with its object count, here one; the two zeros before it are the
    // library entries and the cells.
    s.I32(1);
    s.U8(1);
    for (int v : {1, 2, 3, 4}) s.I32(v);
    if (version >= 130) s.U8(1);
    s.U8(0);
    if (version >= 130) s.F64(3.0);
    else s.I32(3);
    // One segment, which takes the four points written below as the doubles 0 to 7; the last point
    // is therefore (6, 7).
    s.I32(1);
    for (int i = 0; i < 3; ++i) s.U8(0);
    s.U32(0);
    s.U32(0xFF);
    s.U8(1);
    s.I32(groupMask);
    for (int i = 0; i < 8; ++i) s.F64(i);
    s.U8(0);
    // Later versions add to what earlier ones store, so the order of these lines matters: a 130
    // file has 56 extra bytes here, a 150 file 56 + 4 + 4 = 64.
    if (version >= 130) s.Zeros(7 * 8);
    if (version >= 140) s.Zeros(4);
    if (version >= 150) s.Zeros(4);
    s.I32(5);
    s.I32(6);
    s.Zeros(stylefile::kHeaderSize);
    // The bytes are copied into the result, since the sink is destroyed on return.
    const auto& g = s.Gathered();
    return QByteArray(reinterpret_cast<const char*>(g.data()), qsizetype(g.size()));
}

TEST(CombinationFile, OlderLayoutsAreReadByTheirVersion) {
    testsupport::TScratchDir scratch;
    struct TCase {
        std::int32_t version, mask, group;
    };
    // In versions 120 and 130 the group is stored as bits, and 0x400 turns into 10000: 0x405 is
    // 0x400 + 5 and reads as 10005, while 0x3 stays 3. In version 150 the number is taken as it
    // stands, so 0x405 remains 1029.
    for (const TCase& c : {TCase{120, 0x405, 10005}, TCase{130, 0x405, 10005}, TCase{150, 0x405, 0x405},
                           TCase{130, 0x3, 3}}) {
        const QString path = scratch.path() + QString("/old%1.scf").arg(c.version);
        ASSERT_TRUE(testsupport::WriteAll(path, OldFile(c.version, c.mask)));
        TPatternLibraryModel library;
        combi::TCombinationSet read;
        ASSERT_EQ(combi::ReadCombinationFile(path, library, read), 0u) << c.version;
        ASSERT_EQ(read.style.objects.size(), 1u);
        const TVecData& o = *read.style.objects[0];
        EXPECT_EQ(o.PenWidth, 3.0);
        EXPECT_EQ(o.GroupNumber, c.group) << c.version;
        EXPECT_EQ(o.Points[3].y, 7.0);
        EXPECT_EQ(o.ArrowType[0], 0);
        EXPECT_EQ(o.ColorGroupIndex, 5);
        EXPECT_EQ(o.UserDash[0], 0.0);
    }
}

TEST(CombinationFile, ForeignAndDamagedFilesLeaveTheCallersDataAlone) {
    testsupport::TScratchDir scratch;
    const QString good = scratch.path() + "/good.scf";
    ASSERT_EQ(combi::WriteCombinationFile(good, Library(), SetWith(2)), 0u);
    const QByteArray bytes = testsupport::ReadAll(good);

    QByteArray newer = bytes;
    // The low byte of the version, raised one above the 151 that the writer stores; this gets its
    // own code, not the one for damage.
    newer[0] = char(152);
    QByteArray hugeCells = bytes;
    // Bytes 8 to 11 are the cell count, which becomes 0x7FFFFFFF, far more cells than the
    // remaining bytes can hold.
    hugeCells[8] = hugeCells[9] = hugeCells[10] = char(0xFF);
    hugeCells[11] = 0x7F;
    // A style's path at a point that is not a number (found by the
    // combination file's fuzz target: its box was made from it) or beyond
    // the coordinate bound, and the same in a cell.
    const auto withPoint = [&](double x, bool inCell) {
        combi::TCombinationSet set = SetWith(2);
        TVecData& path = inCell ? *set.cells[1].objects[0] : *set.style.objects[0];
        path.Points[1].x = x;
        const QString at = scratch.path() + "/point.scf";
        // The writer stores such a point without an error, so the refusal has to come from the
        // reader. EXPECT is used because ASSERT cannot leave a lambda that returns a value.
        EXPECT_EQ(combi::WriteCombinationFile(at, Library(), set), 0u);
        return testsupport::ReadAll(at);
    };
    QByteArray hugePoints = OldFile(130, 0);
    // The offset is 12 for the head, 4 for the object count, 1 for the kind, 16 for the box, two
    // single bytes and 8 for the pen width, 43 in all. It fits version 130 but not 120, whose pen
    // width takes 4 bytes. The two changed bytes turn the count 1 into 0x7F0000FF.
    hugePoints[12 + 4 + 1 + 16 + 1 + 1 + 8] = char(0xFF);  // the segment count's low byte
    hugePoints[12 + 4 + 1 + 16 + 1 + 1 + 8 + 3] = 0x7F;
    struct TCase {
        const char* name;
        QByteArray data;
        std::uint32_t code;
    };
    const TCase cases[] = {
        {"newer", newer, combi::kNotAcceptedVersion},
        {"cut", bytes.left(bytes.size() - 1), combi::kDamagedFile},
        {"cells", hugeCells, combi::kDamagedFile},
        {"points", hugePoints, combi::kDamagedFile},
        {"short", bytes.left(6), combi::kDamagedFile},
        {"point not a number", withPoint(std::nan(""), false), combi::kDamagedFile},
        {"point beyond the bound", withPoint(kMaxObjectCoordinate * 2.0, false), combi::kDamagedFile},
        {"cell's point not a number", withPoint(std::nan(""), true), combi::kDamagedFile},
    };
    for (const TCase& c : cases) {
        const QString path = scratch.path() + "/" + c.name;
        ASSERT_TRUE(testsupport::WriteAll(path, c.data));
        TPatternLibraryModel library = Library();
        // The caller starts with one cell and the good file has two, so cells taken over before
        // the damage was found would show in the count.
        combi::TCombinationSet read = SetWith(1);
        EXPECT_EQ(combi::ReadCombinationFile(path, library, read), c.code) << c.name;
        EXPECT_EQ(library.Count(), 2) << c.name;
        EXPECT_EQ(read.cells.size(), 1u) << c.name;
    }
    TPatternLibraryModel library;
    combi::TCombinationSet read;
    EXPECT_EQ(combi::ReadCombinationFile(scratch.path() + "/none.scf", library, read), combi::kCannotOpenOrCreate);
}

// A stored character of the size a 3.2 KB hostile file carried (its width
// near the int32 end, whose 4/5 overflowed) and its neighbours: sizes past
// any font are refused, sizes at the end of the range read.
TEST(CombinationFile, CharacterSizesOutsideTheFontRangeAreRefused) {
    testsupport::TScratchDir scratch;
    constexpr std::int32_t limit = combi::TCombinationLimits::kMaxCharacterPixels;
    struct TCase {
        const char* name;
        std::function<void(TWordData&)> change;
        bool read;
    };
    // A negative lfHeight is valid, as in a Windows LOGFONT, so both ends of its range need a
    // check. INT32_MIN has no positive int32 counterpart, so a check that simply negates the
    // height would overflow.
    const TCase cases[] = {
        {"width near the int32 end", [](TWordData& w) { w.Width = 0x7FFFFFF0; }, false},
        {"width past the range", [](TWordData& w) { w.Width = limit + 1; }, false},
        {"negative width", [](TWordData& w) { w.Width = -1; }, false},
        {"height past the range", [](TWordData& w) { w.HeightPx = limit + 1; }, false},
        {"font height at the int32 end", [](TWordData& w) { w.Font.lfHeight = INT32_MIN; }, false},
        {"font width past the range", [](TWordData& w) { w.Font.lfWidth = limit + 1; }, false},
        {"sizes at the range's end", [](TWordData& w) { w.Width = w.HeightPx = limit; w.Font.lfHeight = -limit; }, true},
    };
    for (const TCase& c : cases) {
        combi::TCombinationSet set = SetWith(1);
        TVecData& box = *set.style.objects[3];
        // Index 3 relies on the order in SetWith; an object of another kind may have no Lines to
        // change.
        ASSERT_EQ(box.Kind, 5);
        c.change(*box.Lines->GetWordAt(1));
        const QString path = scratch.path() + "/text.scf";
        ASSERT_EQ(combi::WriteCombinationFile(path, Library(), set), 0u);
        TPatternLibraryModel library;
        combi::TCombinationSet read;
        const std::uint32_t code = combi::ReadCombinationFile(path, library, read);
        EXPECT_EQ(code, c.read ? 0u : combi::kDamagedFile) << c.name;
        if (c.read) {
            ASSERT_EQ(read.style.objects.size(), set.style.objects.size());
            // Only the width was changed before writing, so the advance is derived on reading as
            // 4/5 of it, multiplying first: a width of 10 would give 8.
            EXPECT_EQ(read.style.objects[3]->Lines->GetWordAt(1)->Advance, 4 * limit / 5) << c.name;
        }
    }
    // A plain text's font is checked the same way.
    combi::TCombinationSet set = SetWith(0);
    // This height fits an int32 but lies past the limit. The set has no cells and nothing else is
    // altered, so the refusal can only come from the plain text at index 2.
    set.style.objects[2]->Font.lfHeight = 0x40000000;
    const QString path = scratch.path() + "/plain.scf";
    ASSERT_EQ(combi::WriteCombinationFile(path, Library(), set), 0u);
    TPatternLibraryModel library;
    combi::TCombinationSet read;
    EXPECT_EQ(combi::ReadCombinationFile(path, library, read), combi::kDamagedFile);
}

} // namespace
