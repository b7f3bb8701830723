/*
 * Saves small drawings with WriteVecFile, checks or damages the raw bytes on disk, and reads them
 * back to see what survives. The fixture's tests share one palette, one object list and one file
 * path: How describes the save, Bytes and Put carry the raw file to and from memory, and Read runs
 * the head and block readers on one open file. MarkOffset finds the fixed fields behind the
 * palette and tag, so both the layout checks and the damage cases depend on it. The last test uses
 * no file and checks how objects placed in a window become a floating merge.
 */
#include "vector/core/edit/FakeLayerHost.h"
#include "vector/core/objects/VecFixtures.h"

#include "colour/core/Palette.h"
#include "image/SelvanFile.h"
#include "platform/File.h"
#include "vector/core/objects/NVector.h"
#include "vector/core/files/VecFile.h"
#include "vector/core/files/VecRecordFormat.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>

using namespace vectest;

namespace {

class VecFileTest : public ::testing::Test {
protected:
    // Must stay declared before path, whose initialiser calls dir.filePath; members are
    // initialised in declaration order.
    QTemporaryDir dir;
    QString path = dir.filePath("drawing.vst");
    TPalette palette;
    TVecDataList objects;

    void SetUp() override {
        palette.SetNormal(5, 10, 20, 30);
        palette.SetUseColor(5);
    }
    // The result points at the fixture's own palette and list, so objects pushed after the call
    // still reach the save. The clip keeps its default unless a test sets it.
    TVecFileSaving How(std::uint16_t version = 303) {
        TVecFileSaving how;
        how.header.Number = version;
        how.header.Width = 640;
        how.header.Height = 480;
        how.header.Resolution = 150;
        how.header.Mode = 2;
        how.palette = &palette;
        how.objects = &objects;
        how.windowNumber = 3;
        how.flags = vecfile::kAnyAnchorInClip;
        return how;
    }
    std::vector<std::uint8_t> Bytes() {
        platform::TFile file(path, platform::TFileMode::Read);
        std::vector<std::uint8_t> bytes(std::size_t(file.Size()));
        if (!bytes.empty()) file.Read(bytes.data(), bytes.size());
        return bytes;
    }
    void Put(const std::vector<std::uint8_t>& bytes) {
        // A failed ASSERT_TRUE returns from Put alone: the failure is recorded, but the calling
        // test carries on.
        platform::TFile file(path, platform::TFileMode::CreateAlways);
        ASSERT_TRUE(file.Write(bytes.data(), bytes.size()));
    }
    // Reads head and block; the code of the head, or 1 when the block fails.
    std::uint32_t Read(TPalette& into, SelvanFileHeader& header, TVecDataList& read) {
        platform::TFile file(path, platform::TFileMode::Read);
        // The block reader starts at the position where the head reader left the file, so the two
        // calls cannot be swapped. A nonzero head code returns before the block is tried, and read
        // is left as it came in.
        if (const std::uint32_t code = ReadVecFileHead(file, into, header)) return code;
        TVecBlockReading how;
        how.windowNumber = 3;
        return ReadVecFileBlock(file, read, how) ? 0 : 1;
    }
    // The offset of the mark: header, used count, palette, depth, tag.
    std::size_t MarkOffset(std::uint16_t version) {
        QTemporaryDir d;
        platform::TFile f(d.filePath("p"), platform::TFileMode::CreateAlways);
        // The stored palette's length is measured by saving it to a scratch file and taking the
        // position. The second argument changes at version 302, so the version given here must be
        // the one the drawing was saved with, or the offset will not fit.
        palette.SaveToHandle(f, version >= 302 ? 2 : 1);
        return std::size_t(32 + 2 + f.Position() + 2 + 24000);
    }
};

// Copying with memcpy allows any start, including odd offsets such as mark + 5. There is no bounds
// check, so tests assert the length of the bytes first.
std::int32_t I32At(const std::vector<std::uint8_t>& b, std::size_t at) {
    std::int32_t v;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}

TEST_F(VecFileTest, WritesTheLayoutAndReadsEveryKindBackFieldForField) {
    objects.push_back(RichPath(3));
    // A pattern whose pen and fill colours agree keeps its fill colour.
    auto samePenAndFill = RichPath(3);
    samePenAndFill->FillColor = samePenAndFill->PenColor;
    objects.push_back(std::move(samePenAndFill));
    objects.push_back(Motive(3));
    objects.push_back(PlainText(3, QStringLiteral("Hem")));
    objects.push_back(TextBox(3, QStringLiteral("one"), QStringLiteral("two")));
    // A path with a Count of 0 that still holds one point and one flag. It has to come back as a
    // record of its own, not be dropped.
    auto empty = vectest::Path(3, 1, 5, 5);
    empty->Count = 0;
    empty->Points.resize(1);
    empty->PointFlags.assign(1, 0);
    objects.push_back(std::move(empty));
    objects.push_back(vectest::Path(4, 2, 1, 1));  // another window's: left out
    ASSERT_EQ(WriteVecFile(path, How()), 0u);

    const auto bytes = Bytes();
    ASSERT_GT(bytes.size(), MarkOffset(303) + 13);
    EXPECT_EQ(bytes[0], 'S');
    EXPECT_EQ(bytes[1], 'V');
    // The version is stored low byte first: 303 is 0x012F, so byte 2 holds 0x2F and byte 3 holds
    // 0x01.
    EXPECT_EQ(bytes[2] | bytes[3] << 8, 303);
    EXPECT_EQ(bytes[16] | bytes[17] << 8, 24);
    EXPECT_EQ(bytes[18], 2);
    const std::size_t mark = MarkOffset(303);
    // Thirteen bytes start at the mark: the mark itself (4), the block flag (1), the record size
    // (4) and the object count (4). The count is 6 although the list holds seven objects, because
    // the last one belongs to window 4.
    EXPECT_EQ(I32At(bytes, mark), 100);
    EXPECT_EQ(bytes[mark + 4], 0) << "the block flag of a vector file";
    EXPECT_EQ(I32At(bytes, mark + 5), 182);
    EXPECT_EQ(I32At(bytes, mark + 9), 6) << "the object without segments is stored too";

    TPalette readPalette;
    SelvanFileHeader header;
    TVecDataList read;
    ASSERT_EQ(Read(readPalette, header, read), 0u);
    EXPECT_EQ(header.Width, 640);
    EXPECT_EQ(header.Height, 480);
    EXPECT_EQ(header.Resolution, 150);
    EXPECT_EQ(readPalette.GetColor(5), palette.GetColor(5));
    EXPECT_EQ(readPalette.GetUseColor(), 5);
    ASSERT_EQ(read.size(), 6u);
    // Pairing by index works because the object left out of the file is the last in the list; one
    // skipped earlier would shift every later pair.
    for (std::size_t i = 0; i < read.size(); ++i) {
        SCOPED_TRACE(i);
        ExpectSameStored(*objects[i], *read[i]);
    }
}

TEST_F(VecFileTest, AnEmptyDrawingStillCarriesVersionAndCountAndTheOlderFormUsesOlderRecords) {
    // Version 303 uses records of 182 bytes and version 300 records of 160. With no objects the
    // file ends right after the 13 bytes that begin at the mark.
    for (const auto& [version, records] : {std::pair{303, 182}, std::pair{300, 160}}) {
        ASSERT_EQ(WriteVecFile(path, How(std::uint16_t(version))), 0u);
        const auto bytes = Bytes();
        const std::size_t mark = MarkOffset(std::uint16_t(version));
        ASSERT_EQ(bytes.size(), mark + 13);
        EXPECT_EQ(I32At(bytes, mark + 5), records);
        EXPECT_EQ(I32At(bytes, mark + 9), 0);
        TPalette p;
        SelvanFileHeader h;
        TVecDataList read;
        EXPECT_EQ(Read(p, h, read), 0u);
        EXPECT_TRUE(read.empty());
    }
}

TEST_F(VecFileTest, StoresCoordinatesRelativeToTheWorkArea) {
    objects.push_back(vectest::Path(3, 1, 120, 60));
    TVecFileSaving how = How();
    // The clip's left top corner becomes the origin: 120 - 100 = 20 and 60 - 50 = 10. Read passes
    // no clip, so the point comes back in these relative coordinates.
    how.clip = TVecRect{100, 50, 300, 200};
    ASSERT_EQ(WriteVecFile(path, how), 0u);
    TPalette p;
    SelvanFileHeader h;
    TVecDataList read;
    ASSERT_EQ(Read(p, h, read), 0u);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0]->Points[0], (tagDPOINT{20, 10}));
}

TEST_F(VecFileTest, RefusesOtherKindsNewerVersionsAndDamagedFilesLeavingThePaletteAlone) {
    objects.push_back(vectest::Path(3, 1, 10, 10));
    ASSERT_EQ(WriteVecFile(path, How()), 0u);
    const auto good = Bytes();
    const std::size_t mark = MarkOffset(303);
    struct Case {
        const char* what;
        std::function<void(std::vector<std::uint8_t>&)> damage;
        std::uint32_t code;
    };
    // Each case damages a fresh copy of the good file. A mark of 99 is refused while 150 is
    // accepted, so the mark need not be exactly 100. The cut at mark - 100 falls inside the 24000
    // byte tag, and 20 bytes is short of the 32 byte header. Setting the top byte of the count at
    // mark + 9 to 0x7F turns 1 into 2130706433 records, far more than the file holds.
    const Case cases[] = {
        {"another signature", [](auto& b) { b[0] = 'P'; }, vecfile::kNotAVectorFile},
        {"an older kind", [](auto& b) { b[2] = 100; b[3] = 0; }, vecfile::kNotAVectorFile},
        {"a newer version", [](auto& b) { b[2] = 304 & 0xFF; b[3] = 304 >> 8; }, vecfile::kNewerVersion},
        {"a mark of 99", [mark](auto& b) { b[mark] = 99; }, vecfile::kUnreadable},
        {"cut in the tag", [mark](auto& b) { b.resize(mark - 100); }, vecfile::kUnreadable},
        {"cut in the header", [](auto& b) { b.resize(20); }, vecfile::kUnreadable},
        {"a mark of 150", [mark](auto& b) { b[mark] = 150; }, 0},
        {"a block cut short", [](auto& b) { b.resize(b.size() - 3); }, 1},
        {"a huge record count", [mark](auto& b) { b[mark + 12] = 0x7F; }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto bytes = good;
        c.damage(bytes);
        Put(bytes);
        TPalette p;
        const std::uint32_t before = p.GetColor(5);
        SelvanFileHeader h;
        TVecDataList read;
        EXPECT_EQ(Read(p, h, read), c.code);
        // With 0 or 1 the head was accepted and may have filled the palette, so only the codes
        // that refuse the head require it to be unchanged.
        if (c.code != 0 && c.code != 1) {
            EXPECT_EQ(p.GetColor(5), before);
        }
        if (c.code == 1) {
            EXPECT_TRUE(read.empty()) << "a partly read block leaves no objects";
        }
    }
}

TEST_F(VecFileTest, AnEightBitTagIsSkippedByItsOwnSize) {
    objects.push_back(vectest::Path(3, 1, 10, 10));
    ASSERT_EQ(WriteVecFile(path, How()), 0u);
    auto bytes = Bytes();
    // Steps back from the mark over the tag and its 2 byte depth. Writing 8 into the low byte is
    // enough, since the high byte of 24 is already 0. The erase keeps the first 8000 tag bytes and
    // removes the other 16000; a reader that still skipped 24000 would miss the mark.
    const std::size_t depthAt = MarkOffset(303) - 24000 - 2;
    bytes[depthAt] = 8;
    bytes.erase(bytes.begin() + std::ptrdiff_t(depthAt + 2 + 8000), bytes.begin() + std::ptrdiff_t(depthAt + 2 + 24000));
    Put(bytes);
    TPalette p;
    SelvanFileHeader h;
    TVecDataList read;
    EXPECT_EQ(Read(p, h, read), 0u);
    EXPECT_EQ(read.size(), 1u);
}

TEST_F(VecFileTest, AFailedSaveLeavesTheOldFileWhole) {
    ASSERT_EQ(WriteVecFile(path, How()), 0u);
    const auto before = Bytes();
    // The added object makes the new drawing differ from the saved one, so equal bytes afterwards
    // show that the old file was not replaced.
    objects.push_back(vectest::Path(3, 1, 10, 10));
    TVecFileSaving how = How();
    how.palette = nullptr;
    EXPECT_NE(WriteVecFile(path, how), 0u);
    EXPECT_EQ(Bytes(), before);
    EXPECT_NE(WriteVecFile(dir.filePath("no/such/folder/x.vst"), How()), 0u);
}

TEST(VecFileMerge, TheObjectsReadFloatToTheOriginAsOneMerge) {
    TFakeLayerHost host(3);
    TNVector state(host);
    state.ObjectList.push_back(vectest::Path(3, 1, 500, 500));
    state.ObjectList[0]->Selected = true;
    for (const TVecRect& b : {TVecRect{100, 100, 200, 200}, TVecRect{300, 150, 400, 250}}) {
        auto o = vectest::Path(3, 1, b.left, b.top);
        o->Points = {{double(b.left), double(b.top)}, {0, 0}, {0, 0}, {double(b.right), double(b.bottom)}};
        // The inner points lie on the end points, so the curve is a straight diagonal across b.
        o->Points[1] = o->Points[0];
        o->Points[2] = o->Points[3];
        o->Bounds = b;
        o->PenWidth = 1;
        state.ObjectList.push_back(std::move(o));
    }
    // The 1 is the index of the first newly added object; the one before it is deselected and
    // stays at 500, 500. The two boxes together span 100, 100 to 400, 250, which is 300 by 150. A
    // margin of 2 on each side gives the 304 by 154 MergeRect, and both objects move by -98, so
    // 300, 150 becomes 202, 52.
    FloatAsMerge(state, 1, 3);
    EXPECT_FALSE(state.ObjectList[0]->Selected) << "what the window held before is deselected";
    EXPECT_EQ(state.ObjectList[0]->Points[0], (tagDPOINT{500, 500}));
    EXPECT_TRUE(state.ObjectList[1]->Selected);
    EXPECT_TRUE(state.ObjectList[2]->Selected);
    EXPECT_EQ(state.ObjectList[1]->Bounds, (TVecRect{2, 2, 102, 102}));
    EXPECT_EQ(state.ObjectList[2]->Points[0], (tagDPOINT{202, 52}));
    EXPECT_EQ(state.MergeRect, (TVecRect{0, 0, 304, 154}));
    EXPECT_TRUE(state.MergeActive);

    TNVector untouched(host);
    FloatAsMerge(untouched, 0, 3);
    EXPECT_FALSE(untouched.MergeActive) << "an empty drawing starts no merge";
}

} // namespace
