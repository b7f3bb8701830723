#include "foundation/core/RandomTable.h"
#include "support/AllocationCap.h"

#include <gtest/gtest.h>
#include <set>

TEST(SelvanRandom, ValuesStayBelowTheBoundAndCoverIt) {
    TSelvanRandom random(360);
    EXPECT_EQ(TSelvanRandom::IndexMask(), 255u);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = random.Random(2);
        ASSERT_TRUE(v == 0 || v == 1);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 2u);
    for (int i = 0; i < 2000; ++i) {
        const int v = random.Random(17);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 17);
    }
    EXPECT_EQ(random.Random(0), 0);
    EXPECT_EQ(random.Random(-5), 0);
}

TEST(SelvanRandom, TablesLiveWhileAnyInstanceDoes) {
    {
        TSelvanRandom first(360);
        {
            TSelvanRandom second(360);
            EXPECT_EQ(TSelvanRandom::InstanceCount(), 2);
        }
        EXPECT_EQ(TSelvanRandom::InstanceCount(), 1);
        EXPECT_EQ(TSelvanRandom::IndexMask(), 255u) << "one instance still holds the tables";
        EXPECT_LT(first.Random(10), 10);
    }
    EXPECT_EQ(TSelvanRandom::InstanceCount(), 0);
    EXPECT_EQ(TSelvanRandom::IndexMask(), 0u);
}

TEST(SelvanRandom, FailedTablesGiveZeros) {
    testsupport::TAllocationCap cap(64);  // the 256-entry tables cannot be had
    TSelvanRandom random(360);
    EXPECT_GT(cap.Refused(), 0);
    EXPECT_EQ(TSelvanRandom::IndexMask(), 0u);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(random.Random(100), 0);
}
