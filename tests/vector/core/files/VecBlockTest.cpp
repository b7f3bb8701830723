/*
 * Checks that blocks of vector objects come back from a file as their record version allows, and
 * that damaged blocks are refused with the caller's list left alone. The tests go through one
 * fixture file: a block gets there through WriteVecBlock (Write), record by record (PutRecords) or
 * as raw bytes (Put). Read then takes the flag byte and hands the rest to ReadVecBlock. PutRecords
 * passes over the writer's choice of objects and version, so a test can store what that writer
 * would leave out. Expected cuts a copy of the original down to what a version holds, and
 * ExpectSameStored compares it with the object read. A write replaces the file, so a block must be
 * looked at before the next one is written.
 */
#include "vector/core/objects/VecFixtures.h"

#include "platform/File.h"
#include "platform/TextCodec.h"
#include "support/AllocationCap.h"
#include "vector/core/files/VecBlock.h"
#include "vector/core/objects/CoordinateLimit.h"
#include "vector/core/objects/VecByteStream.h"
#include "vector/core/files/VecRecordFormat.h"

#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using namespace vectest;

// GoogleTest makes a new fixture object for each test, so no test sees the file of another, and
// the folder goes away with the fixture.
class VecBlockFile : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Must stay below dir: members are initialised in the order they are declared, and this one
    // asks dir for its path.
    QString path = dir.filePath("block.bin");

    // Gives the raw file for tests that look at offsets: the flag byte at 0, the version at 1, the
    // record count at 5 and the first record at 9, numbers little-endian.
    std::vector<std::uint8_t> Bytes() {
        platform::TFile file(path, platform::TFileMode::Read);
        std::vector<std::uint8_t> bytes(std::size_t(file.Size()));
        if (!bytes.empty()) file.Read(bytes.data(), bytes.size());
        return bytes;
    }
    void Put(const std::vector<std::uint8_t>& bytes) {
        platform::TFile file(path, platform::TFileMode::CreateAlways);
        // The empty check comes first, so an empty vector leaves a file of no bytes without a call
        // to Write. ASSERT_TRUE returns from this helper only; the calling test goes on.
        ASSERT_TRUE(bytes.empty() || file.Write(bytes.data(), bytes.size()));
    }
    // The file object is local, so it is gone by the time a test calls Bytes or Read on the same
    // path.
    bool Write(const TVecDataList& objects, const TVecBlockWriting& how) {
        platform::TFile file(path, platform::TFileMode::CreateAlways);
        return WriteVecBlock(file, objects, how);
    }
    // Reads after the flag byte, as the containers do.
    bool Read(TVecDataList& objects, const TVecBlockReading& how = TVecBlockReading()) {
        platform::TFile file(path, platform::TFileMode::Read);
        std::uint8_t flag = 0;
        // A block with nothing in it is the single byte 0, which gives false here before
        // ReadVecBlock is reached. A test that expects an empty block therefore compares Bytes
        // instead of calling Read.
        if (!file.ReadU8(flag) || flag != 1) return false;
        return ReadVecBlock(file, objects, how);
    }
    // A block of one version built from records, flag byte first.
    void PutRecords(std::int32_t version, const std::vector<const TVecData*>& objects,
                    const std::vector<std::int32_t>& links = {}) {
        // Everything is gathered in the sink and flushed at the end. The count is the size of the
        // list, with no filtering, so the objects must not be null: each one is dereferenced.
        TVecByteSink sink;
        sink.U8(1);
        sink.I32(version);
        sink.I32(std::int32_t(objects.size()));
        const TVecRecordWriting how{version, 0, false, 0, 0};
        // A link is the index of a record in this block, -1 for none. The list of links may be
        // shorter than the list of objects; the objects past its end get -1.
        for (std::size_t i = 0; i < objects.size(); ++i)
            ASSERT_TRUE(WriteVecRecord(sink, *objects[i], how, i < links.size() ? links[i] : -1, true));
        platform::TFile file(path, platform::TFileMode::CreateAlways);
        ASSERT_TRUE(sink.Flush(file));
    }
};

namespace {

// With merge off and no counter the groups keep the numbers they were stored with; the tests of
// merging and of group numbers pass their own.
TVecBlockReading Reading(std::int32_t window, bool merge = false, std::int32_t* counter = nullptr) {
    TVecBlockReading how;
    how.windowNumber = window;
    how.mergeMode = merge;
    how.groupCounter = counter;
    return how;
}

TVecBlockWriting Writing(std::int32_t flags, std::int32_t container, std::int32_t window,
                         std::optional<TVecRect> clip = std::nullopt) {
    TVecBlockWriting how;
    how.flags = flags;
    how.containerVersion = container;
    how.windowNumber = window;
    how.clip = clip;
    return how;
}

// The pen width as whole pixels, cut towards zero and never 0: 0.4 gives 1, 2.9 gives 2, 3.0 gives
// 3.
std::int32_t TruncOrOne(double w) {
    const auto t = std::int32_t(w);
    return t == 0 ? 1 : t;
}

// What a record of version v gives back of `o`.
void AsStoredAt(TVecData& e, int v) {
    // Works on the object in place and sets each field a version lacks to the value the reader
    // gives for it. When a field is added to a later record version, its default for the older
    // ones belongs here, or the tests over all accepted versions fail.
    const bool path = e.Kind == 0 || e.Kind == 1;
    // The three branches exclude each other: below 150 there are no arrows at all, from 150 to 180
    // an arrow has a default cap, and 181 holds part of one. From 182 on the cap is left as it
    // was.
    if (v < 150) {
        e.Antialias = false;
        if (path || e.Kind == 2 || e.Kind == 3) e.PenWidth = TruncOrOne(e.PenWidth);
        std::fill(std::begin(e.UserDash), std::end(e.UserDash), 0.0);
        e.SetArrowType(0, 0);
        e.SetArrowType(1, 0);
        if (e.Lines)
            for (auto& line : e.Lines->LineList)
                for (auto& c : line->Items) c->FontMissing = false;
    } else if (e.StartCap && v < 181) {
        *e.StartCap = TArrowCap();
    } else if (e.StartCap && v == 181) {
        // Version 181 writes no cap bytes for type 2, as ArrowCapBytesFollowTheVersion shows by
        // the record sizes, so nothing of the original cap can survive here.
        if (e.ArrowType[0] == 2) {
            *e.StartCap = TArrowCap();  // no cap bytes: the new cap with both ends
            e.StartCap->Both = true;
        } else {
            // The other types do have cap bytes at 181, but 26 of them against 34 at 182; Inset is
            // the field that comes back as 1.0, whatever it was before.
            e.StartCap->Inset = 1.0;
        }
    }
    // Only kinds 0 and 1 lose these two fields; for another kind they stay as copied.
    if (path && v < 110) {
        e.Closed = false;
        e.GroupNumber = 0;
    }
    // Cut towards zero, not rounded down: 2.7 becomes 2 and -2.7 becomes -2.
    if (path && v < 120)
        for (tagDPOINT& p : e.Points) p = {std::trunc(p.x), std::trunc(p.y)};
    if (v < 130) e.PatternScaleX = e.PatternScaleY = 100;
    // Both layouts arrived with version 183, so even a record of 182, which holds the plain
    // gradient, comes back without them.
    if (v < 183) {
        e.GradientLayout.reset();
        e.PenGradient.reset();
    }
    if (v < 160) {
        e.Gradient = false;
        e.GradientKind = e.GradientAngle = e.GradientCount = 0;
        e.GradientColors.clear();
    }
    // The defaults are taken from a new object rather than written out, so they follow the
    // constructor; the sizes and the centre are plain zeros.
    if (v < 170) {
        TVecData fresh(0);
        e.IsMotive = false;
        e.Children.reset();
        e.MotiveMode = fresh.MotiveMode;
        e.MotiveGap = fresh.MotiveGap;
        e.MotiveCount = fresh.MotiveCount;
        e.MotiveProportion = fresh.MotiveProportion;
        e.MotiveWidth = e.MotiveHeight = e.MotiveCentreX = e.MotiveCentreY = 0.0;
    }
    // A text comes back in its first character's colour.
    if (e.Kind == 5 && e.Lines && !e.Lines->LineList.empty() && !e.Lines->LineList[0]->Items.empty())
        e.PenColor = e.Lines->LineList[0]->Items[0]->Color;
    // Children are cut down by the same rules, to any depth. This has to come after the step for
    // versions below 170, which drops the children altogether.
    if (e.Children)
        for (auto& child : *e.Children) AsStoredAt(*child, v);
}

// Returns the object a test should get back from version v. The original is left unchanged, so one
// original can serve for every version in a loop.
std::unique_ptr<TVecData> Expected(const TVecData& o, int v) {
    auto e = std::make_unique<TVecData>(o.WindowNumber);
    e->Copy(o);
    // The copy's link to a path is cleared because the object read points to another object, one
    // in its own list; the tests check links by pointer on their own.
    if (e->Lines) {
        e->Lines->Path = nullptr;
        e->Lines->CopiedPath.reset();
        // The record keeps the characters' selection, which a copy clears.
        for (std::size_t i = 0; i < e->Lines->LineList.size(); ++i)
            for (std::size_t k = 0; k < e->Lines->LineList[i]->Items.size(); ++k)
                e->Lines->LineList[i]->Items[k]->Selected = o.Lines->LineList[i]->Items[k]->Selected;
    }
    AsStoredAt(*e, v);
    return e;
}

} // namespace

// Stores five objects of different kinds in each accepted version. The list already holds one
// object when it is read, so record i lands at index i + 1.
TEST_F(VecBlockFile, EveryRecordVersionReadsBackFieldForField) {
    for (const std::int32_t v : vecfile::kAcceptedVersions) {
        SCOPED_TRACE(v);
        auto rich = RichPath(3);
        auto motive = Motive(3);
        auto text = PlainText(3, QStringLiteral("Warp & weft"));
        auto box = TextBox(3, QStringLiteral("Ab"), QStringLiteral("c"));
        auto arrow = Path(3, 1, 0.0, 0.0);
        arrow->SetArrowType(0, 2);
        arrow->StartCap->Filled = false;
        arrow->StartCap->Width = 9.0;
        // The link is set on both ends, path to text and text to path, as the reader sets it up
        // again.
        rich->TextLink = box.get();
        box->Lines->Path = rich.get();
        // The box is record 3 and its link 0 names the first record, the rich path. After reading
        // these two are read[4] and read[1].
        PutRecords(v, {rich.get(), motive.get(), text.get(), box.get(), arrow.get()}, {-1, -1, -1, 0, -1});

        TVecDataList read;
        read.push_back(Path(3, 1, 0.0, 0.0));  // objects already there stay first
        ASSERT_TRUE(Read(read, Reading(3)));
        ASSERT_EQ(read.size(), 6u);
        const TVecData* originals[] = {rich.get(), motive.get(), text.get(), box.get(), arrow.get()};
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(read[std::size_t(i) + 1]->WindowNumber, 3);
            EXPECT_FALSE(read[std::size_t(i) + 1]->Selected);
            ExpectSameStored(*read[std::size_t(i) + 1], *Expected(*originals[i], v));
        }
        // The link is kept at version 120 and from 150 on, but not in the other versions below
        // 150. Where it is kept, both pointers must lead to objects of the list read, not to the
        // originals.
        const bool linked = v == 120 || v >= 150;
        EXPECT_EQ(read[4]->Lines->Path, linked ? read[1].get() : nullptr);
        EXPECT_EQ(read[1]->TextLink, linked ? read[4].get() : nullptr);
    }
}

// Uses WriteVecRecord and ReadVecRecord directly, without block header, flag byte or the block's
// choice of objects, to see one shape's record alone.
TEST_F(VecBlockFile, StoredShapesKeepTheirPicture) {
    TVecData shape(1);
    shape.Kind = 3;
    shape.Bounds = {1, 2, 30, 40};
    shape.PenWidth = 3.0;
    shape.PatternFill = true;
    shape.ObjectBitmap = std::make_unique<TSelvanBitmap>();
    shape.ObjectBitmap->Create(3, 2, 24, nullptr);
    // The last byte of the last row: three pixels of three bytes take the indices 0 to 8. A
    // picture cut short or with its rows misplaced would lose it.
    shape.ObjectBitmap->Handle.Row(1)[8] = 0xEE;
    for (const std::int32_t v : {100, 150, 182}) {
        SCOPED_TRACE(v);
        TVecByteSink sink;
        ASSERT_TRUE(WriteVecRecord(sink, shape, {v, 0, false, 0, 0}, -1, true));
        {
            // The inner scope closes the file before it is opened again for reading.
            platform::TFile file(path, platform::TFileMode::CreateAlways);
            ASSERT_TRUE(sink.Flush(file));
        }
        platform::TFile file(path, platform::TFileMode::Read);
        TVecData read(1);
        {
            TVecByteSource in(file);
            ASSERT_TRUE(ReadVecRecord(in, read, TVecRecordReading{v, {}}, true, nullptr));
            // The reader must use up the record to its last byte. In a block, a byte left over
            // would be taken for the start of the next record.
            EXPECT_EQ(in.Left(), 0);
        }
        auto expected = Expected(shape, v);
        // The picture is built again by hand, so the comparison does not depend on what Copy does
        // with it.
        expected->ObjectBitmap = std::make_unique<TSelvanBitmap>();
        expected->ObjectBitmap->Create(3, 2, 24, nullptr);
        expected->ObjectBitmap->Handle.Row(1)[8] = 0xEE;
        ExpectSameStored(read, *expected);
    }
}

// The caller names the container's version and the writer derives the record version: 240 gives
// 120, 300 gives 160, and 302 and 303 both give 182.
TEST_F(VecBlockFile, ContainerVersionChoosesTheRecordVersion) {
    TVecDataList objects;
    objects.push_back(Path(0, 1, 1.0, 1.0));
    for (const auto& [container, record] : {std::pair{240, 120}, {300, 160}, {303, 182}, {302, 182}}) {
        ASSERT_TRUE(Write(objects, Writing(vecfile::kAnyAnchorInClip, container, 0)));
        const auto bytes = Bytes();
        ASSERT_GE(bytes.size(), 9u);
        EXPECT_EQ(bytes[0], 1);
        EXPECT_EQ(std::int32_t(platform::GetLE32(&bytes[1])), record) << container;
        EXPECT_EQ(platform::GetLE32(&bytes[5]), 1u);
    }
}

// Of the five entries the null one and the path without a segment are never counted, whatever the
// flags; the other three depend on window and container.
TEST_F(VecBlockFile, WriterChoosesTheObjects) {
    TVecDataList objects;
    objects.push_back(Path(0, 1, 1.0, 1.0));
    objects.push_back(Path(1, 1, 2.0, 2.0));  // another window's
    objects.push_back(Path(0, 0, 3.0, 3.0));  // no segment: never written
    objects.push_back(Motive(0));
    objects.push_back(nullptr);

    struct Case {
        std::int32_t flags, container;
        std::uint32_t count;
    };
    // For window 0 and container 303 flag 2 leaves the path and the motive, 2 records; 0x10 adds
    // the path of window 1 and makes 3. Containers 300 and 240 mean record versions below 170,
    // which hold no motive, so each count falls by one.
    for (const Case c : {Case{2, 303, 2}, Case{0x10, 303, 3}, Case{2, 300, 1}, Case{0x10, 240, 2}}) {
        ASSERT_TRUE(Write(objects, Writing(c.flags, c.container, 0)));
        const auto bytes = Bytes();
        ASSERT_GE(bytes.size(), 9u);
        EXPECT_EQ(platform::GetLE32(&bytes[5]), c.count) << c.flags << " " << c.container;
        TVecDataList read;
        ASSERT_TRUE(Read(read, Reading(0)));
        EXPECT_EQ(read.size(), c.count) << "the count equals the records that follow";
    }
    // Only selected objects: none is, so the block is its flag byte.
    ASSERT_TRUE(Write(objects, Writing(vecfile::kSelectedOnly, 303, 0)));
    EXPECT_EQ(Bytes(), std::vector<std::uint8_t>{0});
    // The selected object belongs to window 1 while the block is written for window 0, so
    // kSelectedOnly alone would not reach it; kEveryWindow is needed too.
    objects[1]->Selected = true;
    ASSERT_TRUE(Write(objects, Writing(vecfile::kSelectedOnly | vecfile::kEveryWindow, 303, 0)));
    EXPECT_EQ(platform::GetLE32(&Bytes()[5]), 1u);
}

TEST_F(VecBlockFile, ClippedBlocksStoreCoordinatesFromTheWorkArea) {
    auto path = Path(0, 1, 0.0, 0.0);
    path->Points = {{120, 60}, {10, 10}, {400, 10}, {400, 400}};
    // The bounds are not kept in step with Points by themselves, so they are worked out again once
    // the points are replaced.
    path->CalcBoundRect();
    TVecDataList objects;
    objects.push_back(std::move(path));
    const TVecRect area{100, 50, 300, 250};

    // Points 0 and 3 are the anchors. Only (120, 60) lies in the area from (100, 50) to (300,
    // 250), and one anchor is enough for this flag.
    TVecBlockWriting any = Writing(vecfile::kAnyAnchorInClip, 303, 0, area);
    ASSERT_TRUE(Write(objects, any));
    TVecDataList read;
    ASSERT_TRUE(Read(read, Reading(0)));
    ASSERT_EQ(read.size(), 1u);
    // The area's corner (100, 50) is taken off every coordinate: (120, 60) becomes (20, 10) and
    // (400, 400) becomes (300, 350). The bounds move likewise, from (10, 10) to (-90, -40), so
    // stored values may be negative.
    EXPECT_EQ(read[0]->Points[0], (tagDPOINT{20, 10}));
    EXPECT_EQ(read[0]->Points[3], (tagDPOINT{300, 350}));
    EXPECT_EQ(read[0]->Bounds, (TVecRect{-90, -40, 300, 350}));

    // The anchor (400, 400) is outside, so the object is left out, and a block without objects is
    // the flag byte 0 alone.
    ASSERT_TRUE(Write(objects, Writing(vecfile::kWhollyInClip, 303, 0, area)));
    EXPECT_EQ(Bytes(), std::vector<std::uint8_t>{0});

    ASSERT_TRUE(Write(objects, Writing(vecfile::kEveryWindow, 303, 5, area)));
    read.clear();
    ASSERT_TRUE(Read(read, Reading(0)));
    EXPECT_EQ(read[0]->Points[0], (tagDPOINT{120, 60})) << "every window's objects are written unclipped";
}

// A group number is the group times 10000 plus a number within it: 30005 is number 5 of group 3.
// The older form keeps the group as a single bit, so 30005 is stored as 4096 + 5 = 4101.
TEST_F(VecBlockFile, OlderFormsOfPenWidthAndGroups) {
    auto path = Path(0, 1, 0.0, 0.0);
    path->PenWidth = 0.4;
    path->GroupNumber = 30005;
    auto far = Path(0, 1, 0.0, 0.0);
    far->GroupNumber = 230003;  // group 23 has no bit in the older form
    // Offsets of the pen width and the group code in a path record.
    const std::size_t pen = 1 + 17 + 1;
    for (const std::int32_t v : {120, 160}) {
        PutRecords(v, {path.get(), far.get()});
        const auto bytes = Bytes();
        if (v == 120) {
            // Records below 150 have no antialias byte, so the pen width starts one byte earlier,
            // at 27 instead of 28, and is a 32-bit integer of four bytes instead of a double of
            // eight.
            EXPECT_EQ(platform::GetLE32(&bytes[8 + pen - 1 + 1]), 1u) << "below 150: whole pixels, at least 1";
            EXPECT_EQ(platform::GetLE32(&bytes[8 + pen + 4 + 4 + 3 + 8 + 1]), 4101u);
        } else {
            double width = 0;
            std::memcpy(&width, &bytes[8 + pen + 1], 8);
            EXPECT_EQ(width, 0.4);
        }
        TVecDataList read;
        ASSERT_TRUE(Read(read, Reading(0)));
        EXPECT_EQ(read[0]->GroupNumber, 30005);
        // At version 120 the group part of 230003 is lost and only the number 3 comes back; at 160
        // the code is stored as it is.
        EXPECT_EQ(read[1]->GroupNumber, v == 120 ? 3 : 230003);
        EXPECT_EQ(read[0]->PenWidth, v == 120 ? 1.0 : 0.4);
    }
    EXPECT_EQ(vecfile::GroupCodeToBitForm(30005), 4101);
    EXPECT_EQ(vecfile::GroupCodeFromBitForm(4101), 30005);
}

TEST_F(VecBlockFile, ColourlessBlocksDropColoursFromTheRecordsOnly) {
    auto rich = RichPath(0);
    auto box = TextBox(0, QStringLiteral("x"), QString());
    TVecDataList objects;
    objects.push_back(std::move(rich));
    objects.push_back(std::move(box));
    // Two objects are written but the note must come once for the block, not once for each object.
    int notes = 0;
    TVecBlockWriting how = Writing(vecfile::kColourless | vecfile::kEveryWindow, 303, 0);
    how.colourlessNote = [&] { ++notes; };
    ASSERT_TRUE(Write(objects, how));
    EXPECT_EQ(notes, 1);
    TVecDataList read;
    ASSERT_TRUE(Read(read, Reading(0)));
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0]->PenColor, 0u);
    EXPECT_EQ(read[0]->FillColor, 0u);
    EXPECT_FALSE(read[0]->Fill);
    EXPECT_FALSE(read[0]->PatternFill);
    EXPECT_FALSE(read[0]->PatternImage);
    EXPECT_FALSE(read[0]->Gradient);
    // Characters keep their colours even in a colourless block; only the object's own colours and
    // fills are dropped.
    EXPECT_EQ(read[1]->Lines->GetWordAt(0)->Color, objects[1]->Lines->GetWordAt(0)->Color);
    EXPECT_TRUE(objects[0]->PatternFill && objects[0]->Gradient && objects[0]->Fill) << "the objects keep theirs";
}

TEST_F(VecBlockFile, ReaderDropsUnusableRecordsAndCountsLinksByRecord) {
    auto infinite = Path(0, 1, 0.0, 0.0);
    infinite->Points[0].x = std::numeric_limits<double>::infinity();
    auto path = Path(0, 1, 5.0, 5.0);
    auto onPath = TextBox(0, QStringLiteral("ab"), QString());
    auto onDropped = TextBox(0, QStringLiteral("cd"), QString());
    auto onLater = TextBox(0, QStringLiteral("ef"), QString());
    auto later = Path(0, 1, 9.0, 9.0);
    auto empty = TextBox(0, QString(), QString());
    // Links count the records as stored, dropped ones included. Link 1 means the second record,
    // which ends up as read[0] because the infinite path before it is dropped. Link 0 names that
    // dropped record and link 5 a later one, so both come to nothing. Records 0 and 6 go, which
    // leaves five.
    PutRecords(182, {infinite.get(), path.get(), onPath.get(), onDropped.get(), onLater.get(), later.get(), empty.get()},
               {-1, -1, 1, 0, 5, -1, -1});
    TVecDataList read;
    ASSERT_TRUE(Read(read, Reading(0)));
    ASSERT_EQ(read.size(), 5u);
    EXPECT_EQ(read[1]->Lines->Path, read[0].get());
    EXPECT_EQ(read[0]->TextLink, read[1].get());
    EXPECT_FALSE(read[2]->Lines->Path) << "its path was dropped";
    EXPECT_FALSE(read[3]->Lines->Path) << "a link may only point back";
    EXPECT_FALSE(read[4]->TextLink);
}

// A text's record stores no colour of its own: it comes back in the colour
// of its first character, and one without characters in none.
TEST_F(VecBlockFile, TextsComeBackInTheColourOfTheirFirstCharacter) {
    struct TCase {
        const char* what;
        QString first, second;
        platform::COLORREF read;
    } cases[] = {
        {"first line", QStringLiteral("ab"), QStringLiteral("c"), 0x010203u},
        {"first line empty", QString(), QStringLiteral("cd"), 0x010203u},
    };
    for (const TCase& c : cases) {
        auto text = TextBox(0, c.first, c.second);
        // A colour unlike that of the characters, so a pen colour carried through the record by
        // mistake would show.
        text->PenColor = 0x808080u;
        PutRecords(182, {text.get()});
        TVecDataList read;
        ASSERT_TRUE(Read(read, Reading(0))) << c.what;
        ASSERT_EQ(read.size(), 1u) << c.what;
        EXPECT_EQ(read[0]->PenColor, c.read) << c.what;
    }
    // A box that claims characters it does not hold counts none, and is left
    // out as every object without a count is.
    auto empty = TextBox(0, QString(), QString());
    empty->Count = 1;
    PutRecords(182, {empty.get()});
    TVecDataList read;
    ASSERT_TRUE(Read(read, Reading(0)));
    EXPECT_TRUE(read.empty());
}

// The design's own files keep texts of any length: a plain text and a box
// of more characters than an SVG document of ours holds of one text come
// back whole.
TEST_F(VecBlockFile, TextsOfAnyLengthComeBackWhole) {
    // 200,004 code units: the emoji is a surrogate pair and counts as two, and the carriage return
    // and U+FEFF, which a text decoder might change or swallow, count one each.
    const QString many = QString(150'000, u'w') + QStringLiteral("\U0001F9F5\r\uFEFF") + QString(50'000, u'f');
    TVecDataList objects;
    objects.push_back(PlainText(0, many));
    const QString first = QString(120'000, u'w') + u'\r', second = QString(30'000, u'f') + QChar(0xFEFF);
    objects.push_back(TextBox(0, first, second));
    for (const auto& line : objects[1]->Lines->LineList)
        for (const auto& w : line->Items) w->Font.lfHeight = 12;
    ASSERT_TRUE(Write(objects, Writing(0, 303, 0)));
    TVecDataList read;
    ASSERT_TRUE(Read(read, Reading(0)));
    ASSERT_EQ(read.size(), 2u);
    // EXPECT_TRUE on the comparison, not EXPECT_EQ, keeps a failure from printing both texts of
    // some 200,000 characters; the sizes are printed instead.
    EXPECT_TRUE(read[0]->Text == many) << read[0]->Text.size() << " of " << many.size() << " characters";
    QString boxed;
    for (const auto& line : read[1]->Lines->LineList)
        for (const auto& w : line->Items) boxed += CharacterText(*w);
    EXPECT_EQ(read[1]->Count, objects[1]->Count);
    EXPECT_TRUE(boxed == first + second) << boxed.size() << " characters";
}

TEST_F(VecBlockFile, GroupsReadGetNewNumbersInTheWindow) {
    // Groups get new numbers in the order they are first met, upwards from the counter. From
    // 20000, group 1 becomes 3 and group 3 becomes 4, so 10001 turns into 30001 and 30006 into
    // 40006. The number within the group stays, and a code of 0 stays without a group.
    std::vector<std::unique_ptr<TVecData>> paths;
    for (const std::int32_t code : {10001, 30006, 10000, 0, 30000 + 0x1FF})
        paths.push_back(Path(0, 1, 0.0, 0.0)), paths.back()->GroupNumber = code;
    PutRecords(182, {paths[0].get(), paths[1].get(), paths[2].get(), paths[3].get(), paths[4].get()});
    std::int32_t counter = 20000;
    TVecDataList read;
    ASSERT_TRUE(Read(read, Reading(0, false, &counter)));
    // The counter is left at the last group given out, so a following read into the same window
    // goes on from 5.
    EXPECT_EQ(counter, 40000);
    EXPECT_EQ(read[0]->GroupNumber, 30001);
    EXPECT_EQ(read[1]->GroupNumber, 40006);
    EXPECT_EQ(read[2]->GroupNumber, 30000);
    EXPECT_EQ(read[3]->GroupNumber, 0);
    EXPECT_EQ(read[4]->GroupNumber, 40000 + 0x1FF);
    for (const auto& o : read) EXPECT_FALSE(o->Selected);
}

TEST_F(VecBlockFile, PatternPathWithEqualColoursTakesThePatternsMean) {
    auto path = Path(0, 1, 0.0, 0.0);
    path->PatternFill = true;
    // Equal pen and fill colours are the condition under test: the fill colour is then replaced by
    // one worked out from the pattern.
    path->PenColor = path->FillColor = 0;
    path->PatternImage = std::make_unique<TSelvanBitmap>();
    path->PatternImage->Create(2, 1, 24, nullptr);
    // Bytes run blue, green, red, so index 2 is the red of the first pixel and index 4 the green
    // of the second. The mean is taken of the colour values as whole numbers: (0x0000FF +
    // 0x00FF00) / 2 = 0xFFFF / 2 = 0x7FFF. A mean of each channel would give 0x7F7F instead.
    std::uint8_t* row = path->PatternImage->Handle.Row(0);
    row[2] = 0xFF;  // 0x0000FF: red
    row[4] = 0xFF;  // 0x00FF00: green
    PutRecords(182, {path.get()});
    int built = 0;
    TVecBlockReading how = Reading(0);
    how.makePatternBitmap = [&](TVecData& o) {
        ++built;
        EXPECT_EQ(o.FillColor, 0x00007FFFu) << "the colour is taken before the pattern is built";
    };
    TVecDataList read;
    ASSERT_TRUE(Read(read, how));
    EXPECT_EQ(read[0]->FillColor, 0x00007FFFu);
    EXPECT_EQ(built, 1);
}

TEST_F(VecBlockFile, MergedObjectsEndSelectedInOneStep) {
    auto a = Path(0, 1, 0.0, 0.0), b = Path(0, 1, 1.0, 1.0), c = Path(0, 1, 2.0, 2.0);
    PutRecords(182, {a.get(), b.get(), c.get()});
    TVecDataList read;
    read.push_back(Path(0, 1, 0.0, 0.0));
    std::vector<std::pair<int, bool>> steps;
    TVecBlockReading how = Reading(0, true);
    // The index is the object's place in the whole list, so the first one read is 1 behind the
    // object already there. Only the first call opens a new step, which lets one undo take back
    // the whole merge.
    how.recordCreation = [&](int index, bool newStep) { steps.emplace_back(index, newStep); };
    ASSERT_TRUE(Read(read, how));
    EXPECT_EQ(steps, (std::vector<std::pair<int, bool>>{{1, true}, {2, false}, {3, false}}));
    EXPECT_FALSE(read[0]->Selected);
    for (std::size_t i = 1; i < read.size(); ++i) EXPECT_TRUE(read[i]->Selected);
}

// A failed read leaves the list as it was, without undo entries.
TEST_F(VecBlockFile, FailedReadsLeaveTheListAsItWas) {
    auto a = Path(0, 1, 0.0, 0.0), b = RichPath(0);
    PutRecords(182, {a.get(), b.get()});
    auto whole = Bytes();
    std::vector<std::vector<std::uint8_t>> broken;
    // The cuts fall after the version with no count, three bytes into the first record, in the
    // middle, and one byte before the end.
    for (const std::size_t cut : {std::size_t(5), std::size_t(12), whole.size() / 2, whole.size() - 1})
        broken.emplace_back(whole.begin(), whole.begin() + std::ptrdiff_t(cut));
    auto unknown = whole;
    // 175 lies between known versions but is not an accepted one, so a check of the range alone
    // would let it through.
    platform::PutLE32(&unknown[1], 175);
    broken.push_back(unknown);
    for (const auto& bytes : broken) {
        Put(bytes);
        TVecDataList read;
        read.push_back(Path(0, 1, 0.0, 0.0));
        // The address is kept to show that the very same object remains, not an equal one put
        // back.
        TVecData* before = read[0].get();
        int recorded = 0, checked = 0;
        TVecBlockReading how = Reading(0, true);
        how.recordCreation = [&](int, bool) { ++recorded; };
        how.fontCheck = [&] { ++checked; };
        EXPECT_FALSE(Read(read, how)) << bytes.size();
        ASSERT_EQ(read.size(), 1u);
        EXPECT_EQ(read[0].get(), before);
        // Neither callback may run before the whole block has been read, or the undo list would
        // name objects that never joined the list.
        EXPECT_EQ(recorded + checked, 0);
    }
}

// Objects from outside lie within the one coordinate limit: one with a point
// or a bound beyond it, or not a number, is left out of the block as any
// unusable record is; one on it is read.
TEST_F(VecBlockFile, ObjectsBeyondTheCoordinateLimitAreRefused) {
    constexpr double limit = kMaxObjectCoordinate;
    struct TCase {
        const char* what;
        std::function<void(TVecData&)> change;
        bool read;
    } cases[] = {
        {"a point on the limit", [&](TVecData& o) { o.Points[1] = {limit, -limit}; }, true},
        {"a point beyond it", [&](TVecData& o) { o.Points[1].x = 1e300; }, false},
        {"a point not a number", [](TVecData& o) { o.Points[2].y = std::nan(""); }, false},
        {"bounds at the end of 32 bits", [](TVecData& o) { o.Bounds.right = std::numeric_limits<std::int32_t>::max(); }, false},
        {"bounds just beyond", [](TVecData& o) { o.Bounds.top = -kMaxObjectCoordinate - 1; }, false},
        {"bounds never worked out",
         [](TVecData& o) { o.Bounds = {std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::max(), 0, 0}; },
         true},
        {"only the left of the empty box", [](TVecData& o) { o.Bounds.left = std::numeric_limits<std::int32_t>::max(); }, false},
    };
    // Each row changes either the points or the bounds and does not work the bounds out again, so
    // the two checks are tested apart. The marker of bounds never worked out passes only as a
    // whole; its left value alone is beyond the limit.
    for (const TCase& c : cases) {
        auto o = Path(0, 1, 0.0, 0.0);
        c.change(*o);
        // The second path is a temporary that lives until the call returns, which is long enough,
        // as PutRecords keeps no pointers. It shows that leaving out one record does not lose the
        // place of the next.
        PutRecords(182, {o.get(), Path(0, 1, 5.0, 5.0).get()});
        TVecDataList read;
        ASSERT_TRUE(Read(read, Reading(0))) << c.what;
        ASSERT_EQ(read.size(), c.read ? 2u : 1u) << c.what;
        EXPECT_EQ(read.back()->Points[0].x, 5.0) << "the next object is read: " << c.what;
    }
}

namespace {

// A block of one path record whose field at `offset` (after the flag, version
// and count) is replaced by `value`.
std::vector<std::uint8_t> PathWith(std::int32_t version, std::size_t offset, std::uint32_t value,
                                   const TVecData& object, std::uint32_t* before = nullptr) {
    // EXPECT is used here because an ASSERT cannot stand in a function that returns a value.
    TVecByteSink sink;
    sink.U8(1);
    sink.I32(version);
    sink.I32(1);
    EXPECT_TRUE(WriteVecRecord(sink, object, {version, 0, false, 0, 0}, -1, true));
    QTemporaryDir dir;
    const QString path = dir.filePath("x");
    {
        platform::TFile file(path, platform::TFileMode::CreateAlways);
        sink.Flush(file);
    }
    platform::TFile file(path, platform::TFileMode::Read);
    std::vector<std::uint8_t> bytes(std::size_t(file.Size()));
    file.Read(bytes.data(), bytes.size());
    // The first record starts at 9, after one byte of flag and four each of version and count. The
    // old value is handed out before it is overwritten, so the caller can tell whether the offset
    // met the field it meant.
    if (before) *before = platform::GetLE32(&bytes[9 + offset]);
    platform::PutLE32(&bytes[9 + offset], value);
    return bytes;
}

} // namespace

// Counts from outside are checked against the bytes left before anything is
// made: a hostile block is refused without the memory it asks for.
TEST_F(VecBlockFile, HostileCountsAreRefusedCheaply) {
    auto path = Path(0, 1, 0.0, 0.0);
    auto rich = RichPath(0);
    auto motive = Motive(0);
    auto text = PlainText(0, QStringLiteral("abc"));
    auto box = TextBox(0, QStringLiteral("ab"), QStringLiteral("c"));
    // Offsets in a record of version 182.
    const std::size_t head = 18;                      // kind, bounds, anti-alias
    // The sums here follow the order of the fields in a record. For a path the segment count is at
    // 27 and the points start at 47, each taking 16 bytes; n segments have 3n + 1 points, so 10
    // points are three segments and 7 are two.
    const std::size_t segments = head + 1 + 8;        // after the dash style and the pen width
    const std::size_t points = segments + 4 + 3 + 8 + 1 + 4;
    const auto afterPoints = [&](int n) { return points + 16 * std::size_t(n); };
    const std::size_t richPattern = afterPoints(10) + 1;  // the fields after the pattern flag
    const std::size_t motiveChildren = afterPoints(7) + 1 + 56 + 8 + 4 + 4 + 4 + 8 + 4 + 8 * 5;
    const std::size_t boxLines = head + 4 + 4 + 8 + 8 + 8 + 4;
    struct Case {
        const char* what;
        const TVecData* object;
        std::size_t offset;
        std::uint32_t value;
        std::uint32_t stored;  // what the field holds before it is spoilt
    };
    const Case cases[] = {
        {"segments", path.get(), segments, 0x3FFFFFFF, 1},
        {"negative segments", path.get(), segments, 0xFFFFFFF0, 1},
        {"pattern width", rich.get(), richPattern + 20, 100000, 5},
        {"pattern height", rich.get(), richPattern + 24, 0x7FFFFFFF, 3},
        {"pattern block", rich.get(), richPattern + 28, 0xFFFFFF00, 48},
        {"children", motive.get(), motiveChildren, 0x7FFFFFFF, 2},
        {"characters", text.get(), head + 4 + 92, 0x7FFFFFFF, 3},
        {"lines", box.get(), boxLines, 0x7FFFFFFF, 2},
        {"line characters", box.get(), boxLines + 4, 0x7FFFFFFF, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::uint32_t stored = 0;
        Put(PathWith(182, c.offset, c.value, *c.object, &stored));
        // Guards the offsets above: if the layout shifts, this fails, where the test might
        // otherwise pass by spoiling some other field.
        EXPECT_EQ(stored, c.stored) << "the field spoilt";
        // Set up after the block is written, so it bears on the read alone. Any request refused by
        // the cap means that a count was believed before it was held against the bytes left.
        testsupport::TAllocationCap cap(1 << 16);
        TVecDataList read;
        EXPECT_FALSE(Read(read, Reading(0)));
        EXPECT_TRUE(read.empty());
        EXPECT_EQ(cap.Refused(), 0) << "refused before asking for memory";
    }
    // The block's own record count.
    Put({1, 182, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F});
    TVecDataList read;
    // The header announces 0x7FFFFFFF records and the file ends right after it.
    EXPECT_FALSE(Read(read, Reading(0)));
}

TEST_F(VecBlockFile, GradientCountIsCheckedToo) {
    auto rich = RichPath(0);
    // The offset below leaves no room for a pattern's fields or for cap bytes, so the pattern and
    // the arrow are taken off the object first.
    rich->PatternFill = false;
    rich->PatternImage.reset();
    rich->SetArrowType(0, 0);
    const std::size_t count = 18 + 1 + 8 + 4 + 3 + 8 + 1 + 4 + 10 * 16 + 1 + 56 + 8 + 4 + 8;
    std::uint32_t stored = 0;
    // At four bytes an entry, 0x40000000 entries come to 2 to the power of 32, which wraps to 0 in
    // 32-bit arithmetic; a size worked out that way would look as if it fitted.
    Put(PathWith(182, count, 0x40000000, *rich, &stored));
    EXPECT_EQ(stored, 3u);
    testsupport::TAllocationCap cap(1 << 16);
    TVecDataList read;
    EXPECT_FALSE(Read(read, Reading(0)));
    EXPECT_EQ(cap.Refused(), 0);
}

TEST_F(VecBlockFile, NestingOfMotivesIsBounded) {
    // Builds a chain of `depth` motives, each the only child of the one above, ending in a plain
    // path. The raw pointer stays good because each object is owned by its parent's list and is
    // not moved again.
    const auto nested = [](int depth) {
        auto top = Path(0, 1, 0.0, 0.0);
        TVecData* at = top.get();
        for (int i = 0; i < depth; ++i) {
            at->IsMotive = true;
            at->Children = std::make_unique<TVecDataList>();
            at->Children->push_back(Path(0, 1, 0.0, 0.0));
            at = at->Children->back().get();
        }
        return top;
    };
    // One level above the limit is refused and the limit itself is read. The writer sets no such
    // bound, since PutRecords asserts that the deep record was written.
    auto deep = nested(vecfile::kMaxChildDepth + 1);
    PutRecords(182, {deep.get()});
    TVecDataList read;
    EXPECT_FALSE(Read(read, Reading(0)));
    auto fine = nested(vecfile::kMaxChildDepth);
    PutRecords(182, {fine.get()});
    EXPECT_TRUE(Read(read, Reading(0)));
    // The refused read left the list empty, so index 0 is the object of the second read.
    ExpectSameStored(*read[0], *fine);
}

TEST_F(VecBlockFile, ArrowCapBytesFollowTheVersion) {
    // Gives the size of one record, with nothing changed but the version and the start arrow's
    // type, so a difference in size is the cap's bytes.
    const auto recordSize = [&](std::int32_t v, std::int32_t type) {
        auto path = Path(0, 1, 0.0, 0.0);
        path->SetArrowType(0, type);
        TVecByteSink sink;
        EXPECT_TRUE(WriteVecRecord(sink, *path, {v, 0, false, 0, 0}, -1, true));
        return sink.Size();
    };
    const std::size_t none = recordSize(182, 0);
    // At 181 type 1 has a cap of 26 bytes and type 2 none; at 182 both have 34. Type 3 takes no
    // cap bytes at 182. AsStoredAt relies on the same split.
    EXPECT_EQ(recordSize(181, 2), recordSize(181, 0));
    EXPECT_EQ(recordSize(181, 1), recordSize(181, 0) + 26);
    EXPECT_EQ(recordSize(182, 1), none + 34);
    EXPECT_EQ(recordSize(182, 2), none + 34);
    EXPECT_EQ(recordSize(182, 3), none);
}

// Below version 180 texts are stored in the configured 8-bit code page: a
// text keeps as many bytes as it has code units, and a box's double-byte
// character comes back whole.
TEST_F(VecBlockFile, OlderTextsGoThroughTheLegacyCodePage) {
    // Debian's Qt converts through ICU, which holds the Korean code page.
    ASSERT_TRUE(QStringEncoder("CP949").isValid()) << "no Korean code page: Qt without ICU";
    // The code page is a setting of the whole process. The old one is read before the constructor
    // changes it and put back by the destructor, even when an ASSERT leaves the test early.
    struct TCodePage {
        QString saved = platform::LegacyCodePage();
        TCodePage() { platform::SetLegacyCodePage(QStringLiteral("CP949")); }
        ~TCodePage() { platform::SetLegacyCodePage(saved); }
    } korean949;
    const QString korean = QString::fromUtf8("\xED\x95\x9C\xEA\xB8\x80\xEB\xA1\x9C");  // three syllables
    auto text = PlainText(0, korean);
    auto box = TextBox(0, korean.left(1), QStringLiteral("a"));
    PutRecords(170, {text.get(), box.get()});
    const auto bytes = Bytes();
    // The block header takes 9 bytes and the record's head 18; the count comes 96 bytes after
    // that.
    const std::size_t countAt = 9 + 18 + 4 + 92;
    EXPECT_EQ(platform::GetLE32(&bytes[countAt]), 3u);
    const QByteArray legacy = platform::EncodeLegacy(korean);
    ASSERT_EQ(legacy.size(), 6);
    // The three syllables are 3 code units but 6 bytes in this code page. The count stays 3, so
    // only the first 3 bytes are stored: one syllable and half of the next.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(&bytes[countAt + 4]), 3), legacy.left(3));
    TVecDataList read;
    ASSERT_TRUE(Read(read, Reading(0)));
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0]->Count, 3);
    // A box stores its characters one by one, so a character of two bytes is kept whole and comes
    // back as one code unit.
    EXPECT_EQ(read[1]->Lines->GetWordAt(0)->Char[0], korean[0].unicode());
    EXPECT_EQ(read[1]->Lines->GetWordAt(0)->CharLength, 1);
    EXPECT_EQ(read[1]->Lines->GetWordAt(1)->Char[0], u'a');
}

// Laid-out gradients go into a block of version 183, which only a block
// holding one is written in; every version reads back what it holds of them.
TEST_F(VecBlockFile, LaidOutGradientsTakeTheirOwnVersionAndReadBackWhereItHoldsThem) {
    auto laid = LaidGradientPath(2);
    auto plain = RichPath(2);
    auto motive = Motive(2);
    motive->Children->push_back(LaidGradientPath(2));
    // Writes the block and takes its version from bytes 1 to 4, little-endian; 0 stands for a
    // block too short to have one.
    const auto versionOf = [&](const TVecDataList& objects, const TVecBlockWriting& how) {
        EXPECT_TRUE(Write(objects, how));
        const std::vector<std::uint8_t> b = Bytes();
        return b.size() < 5 ? 0 : std::int32_t(b[1] | b[2] << 8 | b[3] << 16 | std::uint32_t(b[4]) << 24);
    };
    TVecDataList withLaid, withoutLaid, nested;
    withLaid.push_back(RichPath(2));
    withLaid.push_back(LaidGradientPath(2));
    withoutLaid.push_back(RichPath(2));
    nested.push_back(Motive(2));
    nested.back()->Children->push_back(LaidGradientPath(2));
    // The version depends on what is really written: a laid-out gradient among a motive's children
    // counts too, while a colourless block drops it and stays at 182.
    const struct {
        const TVecDataList* objects;
        std::int32_t flags, container, version;
    } blocks[] = {
        {&withLaid, 0, 0, 183}, {&nested, 0, 0, 183}, {&withoutLaid, 0, 0, 182},
        {&withLaid, vecfile::kColourless, 0, 182},  // no colours, no gradients
        {&withLaid, 0, 300, 160},                    // the older container keeps its version
    };
    for (const auto& b : blocks) {
        SCOPED_TRACE(b.version);
        EXPECT_EQ(versionOf(*b.objects, Writing(b.flags, b.container, 2)), b.version);
    }
    // Written again because the loop above left the block of its last row, version 160, in the
    // file.
    ASSERT_EQ(versionOf(withLaid, Writing(0, 0, 2)), 183);
    TVecDataList read;
    ASSERT_TRUE(Read(read, Reading(2)));
    ASSERT_EQ(read.size(), 2u);
    ExpectSameStored(*read[1], *laid);
    ExpectSameStored(*read[0], *plain);
    // Below 183 the layouts are gone from what Expected returns, also from the child added to the
    // motive.
    for (const std::int32_t v : vecfile::kAcceptedVersions) {
        SCOPED_TRACE(v);
        PutRecords(v, {laid.get(), motive.get()});
        TVecDataList back;
        ASSERT_TRUE(Read(back, Reading(2)));
        ASSERT_EQ(back.size(), 2u);
        ExpectSameStored(*back[0], *Expected(*laid, v));
        ExpectSameStored(*back[1], *Expected(*motive, v));
    }
}

// A layout without a gradient to lay out, or more colours than the block
// holds, is no record of ours: the block is refused and the list stays.
TEST_F(VecBlockFile, ABrokenLaidOutGradientRefusesTheBlock) {
    // Puts a version 183 record together from one of 182: its last four bytes, the motif flag, are
    // cut off, the tail under test goes in, and four zeros take the flag's place. Returns whether
    // the block was read, and checks that the object already in the list is all that is left after
    // a refusal.
    const auto broken = [&](const std::function<void(TVecByteSink&)>& tail) {
        auto o = Path(2, 1, 0.0, 0.0);
        TVecByteSink sink;
        sink.U8(1);
        sink.I32(183);
        sink.I32(1);
        // The record of 182, then what 183 adds after the gradient, in place of the motif part.
        TVecByteSink record;
        EXPECT_TRUE(WriteVecRecord(record, *o, {182, 0, false, 0, 0}, -1, true));
        std::vector<std::uint8_t> bytes = record.Gathered();
        bytes.resize(bytes.size() - 4);  // the motif flag
        sink.Bytes(bytes.data(), bytes.size());
        tail(sink);
        sink.Zeros(4);
        platform::TFile file(path, platform::TFileMode::CreateAlways);
        EXPECT_TRUE(sink.Flush(file));
        TVecDataList objects;
        objects.push_back(Path(2, 1, 5.0, 5.0));
        const bool ok = Read(objects, Reading(2));
        EXPECT_EQ(objects.size(), ok ? 2u : 1u);
        return ok;
    };
    // Two zero flags mean neither layout is there. That this is read shows the refusals below come
    // from their tails, not from the way the record is put together.
    EXPECT_TRUE(broken([](TVecByteSink& s) { s.U8(0), s.U8(0); }));
    // A fill layout on an object without a gradient.
    EXPECT_FALSE(broken([](TVecByteSink& s) {
        // The flag for a fill layout, its eight numbers and its last field, then no pen gradient.
        // The form is whole; what is wrong is that the path has no gradient for the layout to
        // belong to.
        s.U8(1);
        for (int i = 0; i < 8; ++i) s.F64(0);
        s.I32(0);
        s.U8(0);
    }));
    // A layout whose matrix is not a number.
    EXPECT_FALSE(broken([](TVecByteSink& s) {
        // No fill layout, then a pen gradient whose third number is NaN, with all the bytes it
        // needs, so the refusal cannot come from the file running out.
        s.U8(0), s.U8(1);
        s.I32(0), s.I32(0);
        for (int i = 0; i < 8; ++i) s.F64(i == 2 ? std::nan("") : 0.0);
        s.I32(0);
    }));
    // A line gradient announcing more colours than follow.
    EXPECT_FALSE(broken([](TVecByteSink& s) {
        // Announces 268,435,456 colours, while only the four zero bytes of the motif flag come
        // after.
        s.U8(0), s.U8(1);
        s.I32(0), s.I32(1 << 28);
    }));
}
