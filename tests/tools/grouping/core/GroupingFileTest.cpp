// The workshop's grouping file: its fields byte by byte, a round trip of the
// three images and two lists, and damaged files that must change nothing.
#include "GroupingTestImages.h"

#include "platform/File.h"
#include "tools/grouping/core/GroupingFile.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

using namespace groupingtest;

namespace {

// Builds a file from three small images and two colour lists, then checks the bytes and what
// reading them gives back. The fixture writes through WriteGroupingFile and fetches the raw bytes
// with QFile, so a test can inspect or alter them before Read stores them under a second name and
// hands them to ReadGroupingFile. U32 decodes single fields for the layout checks. The damage test
// derives its bad files from one good one.
const std::map<char, std::uint32_t> kFileColours = {{'r', 0x0000FF}, {'g', 0x00FF00}, {'b', 0xFF0000}, {'w', 0xFFFFFF}};

struct TGroupingFileTest : ::testing::Test {
    QTemporaryDir dir;
    TUnionBitmap original, work, source;

    void SetUp() override
    {
        // All three are 4 by 3, as the size fields require, but their pictures differ, so a reader
        // that swapped two image blocks would fail the comparison.
        Draw24(original, {"rgbw", "wbgr", "rrgg"}, kFileColours);
        Draw24(work, {"rrbb", "rrbb", "wwww"}, kFileColours);
        Draw24(source, {"gggg", "bbbb", "rgbw"}, kFileColours);
    }
    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    QByteArray Written(const std::vector<TListColour>& grouping, const std::vector<TListColour>& inImage)
    {
        {
            // The inner block ends the writer's lifetime before the same path is opened for
            // reading.
            platform::TFile f(Path("a.ngf"), platform::TFileMode::CreateAlways);
            EXPECT_TRUE(WriteGroupingFile(f, original, work, source, grouping, inImage));
        }
        QFile f(Path("a.ngf"));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    bool Read(const QByteArray& bytes, TGroupingFileContents& out)
    {
        {
            // QFile flushes and closes when this block ends; without it the reader below could
            // meet a file still partly in the buffer.
            QFile f(Path("b.ngf"));
            EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(bytes);
        }
        platform::TFile f(Path("b.ngf"), platform::TFileMode::Read);
        return ReadGroupingFile(f, out);
    }
};

// Little-endian, highest byte first into v: E0 01 00 00 gives 0x01, then 0x01E0, which is 480. The
// cast stops a signed char of 0x80 or more from setting all the higher bits. Four bytes must exist
// from at onwards.
std::uint32_t U32(const QByteArray& b, qsizetype at)
{
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | std::uint8_t(b[at + i]);
    return v;
}

TEST_F(TGroupingFileTest, FieldsStandInOrderAndReadBackTheSame)
{
    const QByteArray bytes = Written({0x0000FF, 0xFF0000}, {0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF});
    EXPECT_EQ(U32(bytes, 0), 130u);
    EXPECT_EQ(U32(bytes, 4), 4u);
    EXPECT_EQ(U32(bytes, 8), 3u);
    EXPECT_EQ(U32(bytes, 12), 480u);  // the first image block's tile size, then its four levels
    EXPECT_EQ(U32(bytes, 16), 4u);
    // The lists close the file: 2 grouping colours, then 4 colours in image.
    const qsizetype tail = bytes.size() - 4 * (1 + 2 + 1 + 4);
    const std::uint32_t expected[] = {2, 0x0000FF, 0xFF0000, 4, 0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(U32(bytes, tail + 4 * i), expected[i]) << i;

    TGroupingFileContents read;
    // The assertion ends the test on failure, before the image pointers below are dereferenced.
    ASSERT_TRUE(Read(bytes, read));
    EXPECT_EQ(Read24(*read.Original, kFileColours), Read24(original, kFileColours));
    EXPECT_EQ(Read24(*read.Work, kFileColours), Read24(work, kFileColours));
    EXPECT_EQ(Read24(*read.Source, kFileColours), Read24(source, kFileColours));
    EXPECT_EQ(read.GroupingColours, (std::vector<TListColour>{0x0000FF, 0xFF0000}));
    EXPECT_EQ(read.ColoursInImage, (std::vector<TListColour>{0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF}));
}

TEST_F(TGroupingFileTest, DamagedFilesAreRefusedAndLeaveTheContentsAlone)
{
    const QByteArray good = Written({0x0000FF}, {0x0000FF, 0xFF0000});
    // Overwrites one little-endian field in a copy, so each case carries a single fault and good
    // stays whole. The lists here take 20 bytes, which puts the second count 12 bytes from the
    // end; 0x40000000 entries of 4 bytes would wrap to 0 in 32 bits.
    auto patched = [&](qsizetype at, std::uint32_t v) {
        QByteArray b = good;
        for (int i = 0; i < 4; ++i) b[at + i] = char(v >> (8 * i));
        return b;
    };
    std::vector<std::pair<const char*, QByteArray>> cases = {
        {"empty", QByteArray()},
        {"zero width", patched(4, 0)},
        {"negative height", patched(8, 0xFFFFFFFF)},
        {"huge size", patched(4, 100000)},
        {"wrong tile size", patched(12, 512)},
        {"colour count beyond the end", patched(good.size() - 12, 0x40000000)},
    };
    // 11 bytes end inside the height field, 40 lie past the first five fields, and the last cut
    // loses one byte of the final colour.
    for (qsizetype cut : {qsizetype(11), qsizetype(40), good.size() / 2, good.size() - 1})
        cases.emplace_back("cut short", good.left(cut));
    for (const auto& [name, bytes] : cases) {
        TGroupingFileContents kept;
        // A marker value shows whether a failed read touched the lists, even after it had parsed
        // some fields.
        kept.GroupingColours = {0x123456};
        EXPECT_FALSE(Read(bytes, kept)) << name;
        EXPECT_EQ(kept.GroupingColours, (std::vector<TListColour>{0x123456})) << name;
        EXPECT_FALSE(kept.Original) << name;
    }
}

} // namespace
