#include "foundation/core/RandomTable.h"
#include "support/AllocationCap.h"

#include <gtest/gtest.h>
#include <memory>
#include <set>

TEST(SelvanRandom, ValuesStayBelowTheBoundAndCoverIt) {
    std::size_t largest = 0;
    std::unique_ptr<TSelvanRandom> made;
    {
        testsupport::TAllocationCap watch(1 << 20);
        made = std::make_unique<TSelvanRandom>(360);
        largest = watch.Largest();
    }
    EXPECT_EQ(largest, 256 * sizeof(std::int32_t)) << "360 asks for 2^(360 mod 32) = 256 entries";
    TSelvanRandom& random = *made;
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

// Whether a generator gives anything but zeros (no tables: always 0).
bool DrawsValues(TSelvanRandom& random) {
    for (int i = 0; i < 200; ++i)
        if (random.Random(1000) != 0)
            return true;
    return false;
}

TEST(SelvanRandom, TablesLiveWhileAnyInstanceDoes) {
    {
        TSelvanRandom first(360);
        {
            // A second instance refills the tables it shares: it asks for no memory.
            testsupport::TAllocationCap cap(0);
            TSelvanRandom second(360);
            EXPECT_EQ(cap.Refused(), 0);
            EXPECT_TRUE(DrawsValues(second));
        }
        EXPECT_TRUE(DrawsValues(first)) << "one instance still holds the tables";
    }
    // The last one took the tables with it: a new one must make its own.
    testsupport::TAllocationCap cap(64);
    TSelvanRandom again(360);
    EXPECT_GT(cap.Refused(), 0);
    EXPECT_FALSE(DrawsValues(again));
}

TEST(SelvanRandom, FailedTablesGiveZeros) {
    testsupport::TAllocationCap cap(64);  // the 256-entry tables cannot be had
    TSelvanRandom random(360);
    EXPECT_GT(cap.Refused(), 0);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(random.Random(100), 0);
}
