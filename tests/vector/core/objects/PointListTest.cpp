/*
 * Checks the point list's cursor in both ways of walking it: First, IsDone and Next with a
 * separate read, and NextPt, which reads and advances in one call. The tests fill their lists
 * through AddAt, which derives X and Y from T, so T alone tells which record was read.
 */
#include "vector/core/objects/PointList.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {
void AddAt(TPointList& list, double t) {
    list.Add(0, t, t * 10, t * 20, 1, 0, 0, 1);
}
} // namespace

TEST(PointList, WalkVisitsEveryRecordInOrder) {
    TPointList list;
    EXPECT_TRUE(list.IsDone());
    for (double t : {0.0, 0.25, 1.0})
        AddAt(list, t);
    std::vector<double> seen;
    for (list.First(); !list.IsDone(); list.Next())
        seen.push_back(list.CurrentDouble());
    EXPECT_EQ(seen, (std::vector<double>{0.0, 0.25, 1.0}));

    const TCurvePoint* last = nullptr;
    list.First();
    while (!list.IsDone())
        last = list.NextPt();
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->T, 1.0);
    EXPECT_EQ(last->X, 10.0);
    EXPECT_EQ(last->Y, 20.0);
    EXPECT_EQ(last->NormalY, 1.0);
}

TEST(PointList, CursorRunsPastTheEndAndReadsThereThrow) {
    TPointList list;
    AddAt(list, 0.5);
    list.Next();
    list.Next();
    list.Next();
    EXPECT_TRUE(list.IsDone());
    EXPECT_THROW(list.CurrentPt(), std::out_of_range);
    EXPECT_THROW(list.NextPt(), std::out_of_range);
    EXPECT_EQ(list.Cursor(), 3);   // a failed read leaves the cursor
    // Records added behind the cursor leave the list done until they reach it.
    AddAt(list, 0.6);
    // The three Next calls left the cursor at 3, while 0.5, 0.6 and 0.7 take indexes 0 to 2. The
    // next record, 0.8, is the first one under the cursor.
    AddAt(list, 0.7);
    EXPECT_TRUE(list.IsDone());
    AddAt(list, 0.8);
    EXPECT_FALSE(list.IsDone());
    EXPECT_EQ(list.CurrentDouble(), 0.8);
    list.First();
    EXPECT_EQ(list.CurrentDouble(), 0.5);
}
