/*
 * Checks that TMaxValue counts values in a table of fixed size and returns the one with the
 * highest count, the earlier one on a tie.
 */
#include "foundation/core/MaxValue.h"

#include <gtest/gtest.h>

TEST(MaxValue, MostFrequentFirstOnTiesAndGuardedAppend) {
    TMaxValue m;
    EXPECT_EQ(m.Maximum(), 0) << "an empty table";
    m.SetSize(3);
    EXPECT_TRUE(m.Append(7, 2));
    EXPECT_TRUE(m.Append(8, 5));
    EXPECT_TRUE(m.Append(9, 5));
    EXPECT_EQ(m.Maximum(), 8);
    // Asking for the maximum also empties the table, so the same question now gives 0.
    EXPECT_EQ(m.Used(), 0);
    EXPECT_EQ(m.Maximum(), 0);

    EXPECT_TRUE(m.Append(1, 1));
    EXPECT_TRUE(m.Append(2, 1));
    EXPECT_TRUE(m.Append(3, 1));
    EXPECT_FALSE(m.Append(4, 9)) << "a full table takes no new value";
    EXPECT_TRUE(m.Append(2, 3)) << "but still counts a known one";
    // Value 2 has 1 + 3 = 4 counts against 1 for the others.
    EXPECT_EQ(m.Maximum(), 2);
}
