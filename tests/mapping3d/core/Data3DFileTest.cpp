// The data block of .t3d files: round trips byte for byte, the older
// layouts, and hostile blocks refused with the data left empty.
#include "Data3DTestSupport.h"

#include "foundation/core/ErrorLog.h"
#include "image/SelvanBitmap.h"
#include "image/SelvanFileHeader.h"
#include "image/SvBitmap.h"
#include "image/UnionBitmap.h"
#include "platform/File.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// Saves data blocks to a temporary file, loads them into fresh objects and compares bytes, chosen
// fields and error codes. The version and mode made here are handed to both saving and loading
// beside the block, so the same bytes can be offered as another version. Current blocks come from
// saving filled data, older layouts are put together by hand, and refused blocks are mostly a
// valid one with a single number changed or its end cut off. Writing and reading share one path,
// so each call replaces the file left by the one before.
SelvanFileHeader Header(std::uint16_t version, std::uint8_t mode) {
    SelvanFileHeader h;
    h.Number = version;
    h.Mode = mode;
    return h;
}

} // namespace

// The test framework builds a new fixture for each test, so each has its own directory, which is
// removed when the fixture is destroyed.
class Data3DFile : public ::testing::Test {
protected:
    QString Path() const { return dir.filePath("block.bin"); }
    QByteArray Write(const TData3D& data, const SelvanFileHeader& header) {
        {
            // The inner scope ends the writer's life before the same path is opened for reading
            // back.
            platform::TFile f(Path(), platform::TFileMode::CreateAlways);
            EXPECT_EQ(data.SaveToFile(f, header), 0u);
        }
        QFile file(Path());
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }
    // Returns the loader's code, 0 for success, and leaves judging it to the caller. The default
    // size is that of the picture the tests ask FullData for.
    std::uint32_t Read(const QByteArray& bytes, TData3D& data, const SelvanFileHeader& header, int w = 16, int h = 12) {
        QFile file(Path());
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(bytes);
        // Closing flushes Qt's buffer; without it the loader could open a file that is still
        // short.
        file.close();
        platform::TFile f(Path(), platform::TFileMode::Read);
        return data.LoadFromFile(f, header, w, h);
    }
    QTemporaryDir dir;
};

namespace {

// Little-endian bytes of a hand-made block.
struct TBytes {
    QByteArray b;
    TBytes& u8(int v) { b.append(char(v)); return *this; }
    // The bytes are copied as they lie in memory, so the block is little-endian only on a
    // little-endian machine.
    TBytes& i32(std::int32_t v) { b.append(reinterpret_cast<const char*>(&v), 4); return *this; }
    TBytes& f64(double v) { b.append(reinterpret_cast<const char*>(&v), 8); return *this; }
    TBytes& groups(int count = 0) {
        // Eight zero counts, one for each group, stand for eight empty grid lists.
        for (int g = 0; g < 8; ++g) i32(0);
        return *this;
    }
};

} // namespace

TEST_F(Data3DFile, EveryFieldRoundTripsByteForByteInEachBlockMode) {
    for (std::uint8_t mode : {0, 2}) {
        auto data = data3dtest::FullData(16, 12);
        const QByteArray first = Write(*data, Header(303, mode));
        TData3D again;
        ASSERT_EQ(Read(first, again, Header(303, mode)), 0u) << int(mode);
        // Saving the loaded object again also covers fields not named below: one lost or altered
        // by the loader makes the two blocks differ.
        EXPECT_EQ(Write(again, Header(303, mode)), first) << int(mode);
        // What the tools rely on after a read.
        EXPECT_EQ(again.GridCount, 2);
        EXPECT_EQ(again.Grids[1].At(1, 2)->State, csFixed);
        EXPECT_NE(again.Grids[1].Points->Data, nullptr);  // stays locked
        // A pointer cannot come from the file, so loading has to set it anew, to the bitmap owned
        // by this object's own list.
        EXPECT_EQ(again.Groups[3].FabricBitmap, again.FabricList[0]->Bitmap.get());
        EXPECT_EQ(again.Groups[0].FabricBitmap, nullptr);
        EXPECT_EQ(again.BaseImage->GetColorOrder(), 4);
        EXPECT_EQ(again.BaseImage->GetPixel(5, 7), data->BaseImage->GetPixel(5, 7));
        EXPECT_EQ(again.CopyPositions[1], QPoint(30, 0));
        EXPECT_EQ(again.FittingCells[1], QPoint(0, 1));
        EXPECT_EQ(again.Groups[0].Effect, 5);
    }
}

TEST_F(Data3DFile, NoGridsEndsTheBlockAfterTheGridCount) {
    TData3D data;
    const QByteArray bytes = Write(data, Header(303, 2));
    // The zero byte says that no copy area follows, so the grid count comes directly after it and
    // the whole block is five bytes.
    EXPECT_EQ(bytes, TBytes().u8(0).i32(0).b);
    TData3D again;
    ASSERT_EQ(Read(bytes, again, Header(303, 2)), 0u);
    EXPECT_FALSE(again.BaseImage);
    EXPECT_EQ(again.Groups[0].Effect, 0x83);
}

TEST_F(Data3DFile, OlderLayoutsReadWithTheirDefaults) {
    // One 1 x 1 grid, empty group lists, no fabrics, the eight group settings
    // without Effect: the layout up to version 229.
    auto gridsAndGroups = [](TBytes t) {
        // After the grid count come four numbers for the grid, the third being its columns, and
        // then 12 bytes for its single node: state, 3 and 4.
        t.i32(1).i32(7).i32(8).i32(1).i32(1).i32(csNormal).i32(3).i32(4);
        t.groups().i32(0);
        for (int g = 0; g < 8; ++g) t.i32(0).i32(100).i32(100).f64(0.8).u8(0);
        return t.b;
    };
    {   // 220: 8 bytes in place of the copy area, skipped.
        TData3D data;
        // If the 8 bytes were not skipped, the first -1 would be taken for the grid count.
        ASSERT_EQ(Read(gridsAndGroups(TBytes().i32(-1).i32(-1)), data, Header(220, 0)), 0u);
        EXPECT_FALSE(data.CopyAreaSet);
        EXPECT_EQ(data.Grids[0].At(0, 0)->X, 3);
        // This layout stores no Effect, and the default depends on the group: 0x83 for group 0 but
        // 3 for group 4.
        EXPECT_EQ(data.Groups[0].Effect, 0x83);
        EXPECT_EQ(data.Groups[4].Effect, 3);
    }
    {   // 221: the copy area always, set only with a size.
        TData3D data;
        // A width of 0 with a height of 9 is no size, so the area counts as not set although its
        // origin is kept.
        ASSERT_EQ(Read(gridsAndGroups(TBytes().i32(5).i32(6).i32(0).i32(9)), data, Header(221, 0)), 0u);
        EXPECT_FALSE(data.CopyAreaSet);
        EXPECT_EQ(data.CopyOrigin, QPoint(5, 6));
    }
    {   // 231: the picture copy as one pixel block, then the copies; the
        // size settings and fitting points keep their defaults.
        TSelvanBitmap picture;
        ASSERT_TRUE(picture.Create(16, 12, 24, nullptr));
        {
            platform::TFile f(Path(), platform::TFileMode::CreateAlways);
            ASSERT_TRUE(picture.SaveToHandle(f, 0));
        }
        QFile file(Path());
        file.open(QIODevice::ReadOnly);
        TBytes t;
        t.u8(0).i32(1).i32(7).i32(8).i32(1).i32(1).i32(csNormal).i32(3).i32(4);
        t.groups().i32(0);
        // The last byte is Effect, different in each group, so a shifted read would show: group 2
        // must get 3.
        for (int g = 0; g < 8; ++g) t.i32(0).i32(100).i32(100).f64(0.8).u8(0).u8(g + 1);
        // The picture's bytes must be taken before Read is called, because Read overwrites this
        // same file.
        t.b.append(file.readAll());
        t.i32(1).i32(0).i32(0).i32(16).i32(12);
        file.close();
        TData3D data;
        ASSERT_EQ(Read(t.b, data, Header(231, 0)), 0u);
        EXPECT_EQ(data.Groups[2].Effect, 3);
        EXPECT_EQ(data.CopyCount, 1);
        EXPECT_EQ(data.CopySize, QPoint(16, 12));
        EXPECT_EQ(data.BaseImage->Width, 16);
        EXPECT_EQ(data.ModelLength, 0);
        EXPECT_FALSE(data.FittingPointsOn);
    }
}

TEST_F(Data3DFile, HostileBlocksAreRefusedAndLeaveTheDataEmpty) {
    const QByteArray valid = Write(*data3dtest::FullData(16, 12), Header(303, 2));
    // Offsets into the block FullData writes.
    const int gridCount = 1 + 16;
    const int firstColumns = gridCount + 4 + 8;
    // Each grid takes 16 bytes and 12 for each node, here 6 and 8 nodes: 17 + 4 + 88 + 112 = 221.
    const int groups = gridCount + 4 + (16 + 6 * 12) + (16 + 8 * 12);
    // Group 0 lists one grid, group 3 two and the other six none, which puts the fabric count at
    // 221 + 8 + 8 + 12 + 16 = 265.
    const int fabricCount = groups + (4 + 4) + 2 * 4 + (4 + 8) + 4 * 4;
    auto patched = [&](int offset, std::int32_t value) {
        QByteArray b = valid;
        // The copy keeps the valid block intact for the next case, and memcpy allows for offsets
        // that are not multiples of four.
        std::memcpy(b.data() + offset, &value, 4);
        return b;
    };
    struct Case { const char* what; QByteArray bytes; std::uint16_t version; std::uint32_t code; };
    const Case cases[] = {
        {"51 grids", patched(gridCount, 51), 303, ERR_FILE_READ},
        {"negative grid count", patched(gridCount, -1), 303, ERR_FILE_READ},
        {"nodes beyond the file", patched(firstColumns, 1 << 20), 303, ERR_FILE_READ},
        {"negative columns", patched(firstColumns, -3), 303, ERR_FILE_READ},
        {"51 grids in a group", patched(groups, 51), 303, ERR_FILE_READ},
        {"a group naming a grid not read", patched(groups + 4, 2), 303, ERR_FILE_READ},
        {"fabrics beyond the file", patched(fabricCount, 1 << 28), 303, ERR_FILE_READ},
        {"a fabric wider than its pixels", patched(fabricCount + 4, 1 << 15), 303, ERR_FILE_READ},
        {"a fabric wider than any picture", patched(fabricCount + 4, 1 << 30), 303, ERR_FILE_READ},
        {"a newer version", valid, 304, ERR_NEWER_VERSION},
    };
    for (const Case& c : cases) {
        TData3D data;
        EXPECT_EQ(Read(c.bytes, data, Header(c.version, 2)), c.code) << c.what;
        if (c.code) {
            // A bad fabric count is met only after both grids have been read, so a refusal must
            // also clear what was already loaded.
            EXPECT_EQ(data.GridCount, 0) << c.what;
            EXPECT_TRUE(data.Grids[0].Empty()) << c.what;
            EXPECT_TRUE(data.FabricList.empty()) << c.what;
        }
    }
    {   // A group's fabric number above the fabrics read.
        auto full = data3dtest::FullData(16, 12);
        // The wrong number is set before saving, so no offset is needed; the saver writes it
        // without complaint and the loader has to refuse it.
        full->Groups[5].Fabric = 2;
        TData3D data;
        EXPECT_EQ(Read(Write(*full, Header(303, 2)), data, Header(303, 2)), ERR_FILE_READ);
        EXPECT_TRUE(data.FabricList.empty());
    }
    // Cut anywhere, the block is refused.
    for (int size = 1; size < valid.size(); size += 7) {
        TData3D data;
        EXPECT_NE(Read(valid.left(size), data, Header(303, 2)), 0u) << size;
        EXPECT_EQ(data.GridCount, 0) << size;
    }
}
