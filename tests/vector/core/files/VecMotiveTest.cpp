/*
 * Checks a motif's starting state, how its bounds grow and are squared for the icon, and how
 * motifs stored one after another in a file read back. Loading relies on the file position: each
 * motif must consume exactly its own bytes, or the next one starts in the wrong place.
 */
#include "vector/core/objects/VecFixtures.h"

#include "platform/File.h"
#include "vector/core/files/VecMotive.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vectest;

TEST(VecMotive, NewMotiveIsWhiteAndEmpty) {
    const TVecMotive motive;
    ASSERT_TRUE(motive.Icon && motive.Icon->IsAllocated());
    EXPECT_EQ(motive.Icon->Width, 50);
    EXPECT_EQ(motive.Icon->Height, 50);
    // A row has 150 bytes for 50 pixels, three bytes to a pixel.
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 150; ++x) ASSERT_EQ(motive.Icon->Handle.Row(y)[x], 0xFF);
    EXPECT_TRUE(motive.Objects.empty());
    // The edges start inverted, left and top at the largest int, so the first object added sets
    // them by a plain minimum.
    EXPECT_EQ(motive.Bounds, (TVecRect{2147483647, 2147483647, 0, 0}));
}

TEST(VecMotive, ObjectsWidenTheBoundsAndTheIconSquaresThem) {
    TVecMotive motive;
    auto a = Path(1, 1, 0.0, 0.0), b = Path(1, 1, 0.0, 0.0);
    a->Bounds = {10, 10, 30, 20};
    b->Bounds = {25, 5, 40, 15};
    ASSERT_TRUE(motive.AddObject(*a, 4));
    ASSERT_TRUE(motive.AddObject(*b, 4));
    EXPECT_EQ(motive.Bounds, (TVecRect{10, 5, 40, 20}));
    EXPECT_EQ(motive.Objects[1]->WindowNumber, 4);
    TVecRect drawnFrom;
    std::size_t drawn = 0;
    motive.MakeIconImage([&](TSelvanBitmap& icon, const TVecRect& from, const TVecDataList& objects) {
        EXPECT_EQ(&icon, motive.Icon.get());
        drawnFrom = from;
        drawn = objects.size();
    });
    // The bounds were 30 wide and 15 high, centred on 25 and 12.5. Going 30 out each way gives -5
    // to 55 across and -17.5 to 42.5 down, which matches -17 and 42 with the fractions cut off.
    // The motif keeps these widened bounds.
    EXPECT_EQ(motive.Bounds, (TVecRect{-5, -17, 55, 42}));
    EXPECT_EQ(drawnFrom, motive.Bounds);
    EXPECT_EQ(drawn, 2u);
}

TEST(VecMotive, StoredMotivesReadBackAndAnEmptyOneLeavesTheNextInPlace) {
    QTemporaryDir dir;
    const QString path = dir.filePath("motives");
    TVecMotive full, empty;
    ASSERT_TRUE(full.AddObject(*RichPath(0), 0));
    ASSERT_TRUE(full.AddObject(*Motive(0), 0));
    full.Icon->Handle.Row(7)[9] = 0x12;
    empty.Bounds = {1, 2, 3, 4};
    {
        // The inner scope closes the written file before it is opened again for reading.
        platform::TFile file(path, platform::TFileMode::CreateAlways);
        ASSERT_TRUE(empty.SaveToFile(file, 0));
        ASSERT_TRUE(full.SaveToFile(file, 0));
    }
    platform::TFile file(path, platform::TFileMode::Read);
    TVecMotive first, second;
    ASSERT_TRUE(first.LoadFromFile(file, 6));
    EXPECT_TRUE(first.Objects.empty());
    EXPECT_EQ(first.Bounds, (TVecRect{1, 2, 3, 4}));
    ASSERT_TRUE(second.LoadFromFile(file, 6));
    EXPECT_EQ(file.Position(), file.Size());
    EXPECT_EQ(second.Bounds, full.Bounds);
    EXPECT_EQ(second.Icon->Handle.Row(7)[9], 0x12);
    ASSERT_EQ(second.Objects.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        // The window number is checked by itself because it comes from the load call: 6 here, 0 in
        // the saved objects.
        EXPECT_EQ(second.Objects[i]->WindowNumber, 6);
        ExpectSameStored(*second.Objects[i], *full.Objects[i]);
    }
}
