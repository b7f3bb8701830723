// The stored record of a surface grid: the written form, the older forms
// read and converted, and records that claim more than they hold.
#include "N3DFixtures.h"

#include "image/SelvanBitmap.h"

#include <gtest/gtest.h>

using n3dtest::TBytes;
using n3dtest::TScratch;

namespace {

TEST(N3DGridRecord, Version8RoundTripIsTheDocumentedLayout) {
    TData3D2 grid = n3dtest::SpreadGrid(2, 2, 30, 40);
    grid.XRatio = 150;
    grid.YRatio = 80;
    grid.PatternOffset = {3, -4};
    grid.PatternOrigin = {1, 1};
    grid.MappingColor = 0x00112233;
    grid.PatternIndex = 2;
    grid.GetPoint(1, 0)->Z = 2.5;
    grid.GetPoint(0, 1)->Spare = 9;
    TScratch s;
    ASSERT_TRUE(grid.SaveToFile(s.file));
    const auto bytes = s.Bytes();
    ASSERT_EQ(bytes.size(), 148u);
    EXPECT_EQ(bytes[0], 8);
    EXPECT_EQ(bytes[4], 150);
    EXPECT_EQ(bytes[28], 0x33);
    EXPECT_EQ(bytes[32], 2);
    EXPECT_EQ(bytes[36], 2);
    // Column by column: the second point stored is (0, 1), which holds the spare byte.
    EXPECT_EQ(bytes[44 + 26 + 25], 9);
    double x = 0;
    std::memcpy(&x, &bytes[44 + 2 * 26], 8);
    EXPECT_EQ(x, 30);

    s.file.Seek(0);
    TData3D2 read;
    read.UnitWidth = 5;
    ASSERT_TRUE(read.ReadFromFile(s.file));
    EXPECT_EQ(read.XRatio, 150);
    EXPECT_EQ(read.YRatio, 80);
    EXPECT_EQ(read.PatternOffset, QPoint(3, -4));
    EXPECT_EQ(read.PatternOrigin, QPoint(1, 1));
    EXPECT_EQ(read.MappingColor, 0x00112233u);
    EXPECT_EQ(read.PatternIndex, 2);
    EXPECT_EQ(read.UnitWidth, 5);
    ASSERT_EQ(read.Points.size(), grid.Points.size());
    for (std::size_t k = 0; k < grid.Points.size(); ++k) {
        const TSurfacePoint &a = read.Points[k], &b = grid.Points[k];
        EXPECT_TRUE(a.X == b.X && a.Y == b.Y && a.Z == b.Z && a.IsControl == b.IsControl && a.Spare == b.Spare) << k;
    }
}

TEST(N3DGridRecord, CopyTakesTheRecordAndKeepsTheTargetsOwnFields) {
    TData3D2 source = n3dtest::SpreadGrid(3, 2, 20, 10);
    source.PatternIndex = 2;
    source.XRatio = 150;
    source.YRatio = 80;
    TData3D2 target;
    target.UnitWidth = 7;
    target.UnitHeight = 4;
    target.Focus = {1, 1};
    ASSERT_TRUE(target.Copy(source));
    EXPECT_EQ(target.PatternIndex, 2);
    EXPECT_EQ(target.XRatio, 150);
    EXPECT_EQ(target.YRatio, 80);
    EXPECT_EQ(target.UnitWidth, 7);
    EXPECT_EQ(target.UnitHeight, 4);
    EXPECT_EQ(target.Focus, QPoint(1, 1));
    EXPECT_DOUBLE_EQ(target.GetPoint(2, 1)->X, 20);
}

TEST(N3DGridRecord, Version1GetsShadedHeightsCornerControlsAndNoGroup) {
    TBytes rec;
    rec.I32(1).I32(100).I32(100).I32(0).I32(0).I32(0xFFFFFF).I32(2).I32(2);
    // Points column by column as whole pixels: (0,0) (0,10) (10,0) (10,10).
    rec.I32(0).I32(0).I32(0).I32(10).I32(10).I32(0).I32(10).I32(10);
    rec.I32(0).I32(0);  // no old picture
    rec.I32(77);        // what follows the record
    TScratch s;
    s.Rewrite(rec.b);
    TData3D2 grid;
    ASSERT_TRUE(grid.ReadFromFile(s.file));
    EXPECT_EQ(grid.Version, 8);
    EXPECT_EQ(grid.PatternIndex, -1);
    for (const TSurfacePoint& p : grid.Points) EXPECT_EQ(p.IsControl, 1);
    // A flat cell facing the viewer: c = 30 / |(10, -20, 30)|, shade
    // trunc(min(c x gain, 1) x 255) = 255, height 255 / 8 - 32.
    EXPECT_DOUBLE_EQ(grid.GetPoint(1, 1)->Z, 255 * 0.125 - 32);
    std::int32_t next = 0;
    ASSERT_TRUE(s.file.ReadI32(next));
    EXPECT_EQ(next, 77);
}

TEST(N3DGridRecord, Version4ConsumesItsExtraByteAndOldPicture) {
    TBytes rec;
    rec.I32(4).I32(120).I32(90).U8(0xEE).I32(1).I32(2).I32(0).I32(0).I32(0x00FF00).I32(2).I32(2);
    for (int k = 0; k < 4; ++k) rec.F64(k * 5).F64(k).F64(0).U8(k == 0).U8(0).Zeros(6);
    rec.I32(2).I32(1);
    TScratch s;
    s.Rewrite(rec.b);
    s.file.Seek(0, platform::TSeekOrigin::End);
    TSelvanBitmap old;
    ASSERT_TRUE(old.Create(2, 1, 24, nullptr));
    ASSERT_TRUE(old.SaveToHandle(s.file, 2));
    ASSERT_TRUE(s.file.WriteI32(55));
    s.file.Seek(0);
    TData3D2 grid;
    ASSERT_TRUE(grid.ReadFromFile(s.file));
    EXPECT_EQ(grid.XRatio, 120);
    EXPECT_EQ(grid.PatternOffset, QPoint(1, 2));
    EXPECT_EQ(grid.MappingColor, 0x00FF00u);
    EXPECT_EQ(grid.PatternIndex, -1);
    EXPECT_DOUBLE_EQ(grid.GetPoint(1, 0)->X, 10);  // third point stored: column 1, row 0
    std::int32_t next = 0;
    ASSERT_TRUE(s.file.ReadI32(next));
    EXPECT_EQ(next, 55);
}

TEST(N3DGridRecord, HostileCountsAreRefused) {
    struct Case {
        const char* what;
        std::int32_t w, h;
    };
    const Case cases[] = {{"one column", 1, 5}, {"no rows", 4, 0}, {"negative", -3, 4},
                          {"more points than bytes", 100000, 100000}};
    for (const Case& c : cases) {
        TBytes rec;
        rec.I32(8).I32(100).I32(100).I32(0).I32(0).I32(0).I32(0).I32(0).I32(-1).I32(c.w).I32(c.h);
        rec.Zeros(26 * 4);
        TScratch s;
        s.Rewrite(rec.b);
        TData3D2 grid = n3dtest::SpreadGrid(2, 2, 5, 5);
        EXPECT_FALSE(grid.ReadFromFile(s.file)) << c.what;
        // The earlier arrays are never used with the new counts.
        EXPECT_EQ(std::size_t(grid.XUnitCount) * std::size_t(grid.YUnitCount), grid.Points.size()) << c.what;
    }
    // A grid not drawn yet (0 x 0) is what a new set holds: it reads back as one.
    TData3D2 empty;
    TScratch e;
    ASSERT_TRUE(empty.SaveToFile(e.file));
    e.file.Seek(0);
    TData3D2 readEmpty = n3dtest::SpreadGrid(2, 2, 5, 5);
    ASSERT_TRUE(readEmpty.ReadFromFile(e.file));
    EXPECT_FALSE(readEmpty.HasPoints());
    EXPECT_EQ(readEmpty.XUnitCount, 0);
    // A record cut inside its points fails too.
    TData3D2 whole = n3dtest::SpreadGrid(3, 3, 9, 9);
    TScratch s;
    ASSERT_TRUE(whole.SaveToFile(s.file));
    auto bytes = s.Bytes();
    bytes.resize(bytes.size() - 10);
    s.Rewrite(bytes);
    TData3D2 cut;
    EXPECT_FALSE(cut.ReadFromFile(s.file));
}

} // namespace
