// Tile records made on first use, from several threads at once.
#include "image/SelvanBitmap.h"
#include "image/TileRecords.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {
// ForEachMade visits only slots that already hold a record, so counting makes none.
std::size_t MadeCount(const TTileRecords& records) {
    std::size_t count = 0;
    records.ForEachMade([&count](const TSelvanBitmap&) { ++count; });
    return count;
}
} // namespace

TEST(TileRecords, FirstUsesFromSeveralThreadsKeepOneRecordASlot)
{
    TTileRecords records;
    records.Reset(2000);
    // Set before any slot is used, since records pick up the flag when they are made.
    records.SetBottomUp(1);
    std::vector<std::vector<TSelvanBitmap*>> seen(4, std::vector<TSelvanBitmap*>(2000));
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < seen.size(); ++t)
        threads.emplace_back([&records, &seen, t] {
            // All threads walk the slots in the same order to collide on first uses. Each writes
            // only its own row of seen, so that vector needs no lock.
            for (std::size_t i = 0; i < 2000; ++i) seen[t][i] = records[i];
        });
    for (std::thread& thread : threads) thread.join();

    EXPECT_EQ(MadeCount(records), 2000u);
    for (std::size_t i = 0; i < 2000; ++i) {
        for (std::size_t t = 1; t < seen.size(); ++t) ASSERT_EQ(seen[t][i], seen[0][i]) << "slot " << i;
        EXPECT_EQ(records.IfMade(i), seen[0][i]);
    }
    EXPECT_EQ(records[7]->BottomUp, 1) << "a record takes the level's flags";

    TTileRecords moved = std::move(records);
    EXPECT_TRUE(records.empty());
    // Moving hands over the records themselves, so pointers taken earlier still match.
    EXPECT_EQ(moved.IfMade(7), seen[0][7]);
    moved.Reset(3);
    EXPECT_EQ(MadeCount(moved), 0u);
    // IfMade leaves an empty slot empty, whereas indexing on the next line makes the record.
    EXPECT_EQ(moved.IfMade(2), nullptr);
    EXPECT_EQ(moved[2]->BottomUp, 0) << "Reset puts the flags back";
}
