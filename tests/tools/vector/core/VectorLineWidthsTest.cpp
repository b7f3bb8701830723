// The width steps of the spin buttons, the dash lengths a style shows, and
// typed dash lengths with their unit suffix.
#include "tools/vector/core/VectorLineWidths.h"

#include <gtest/gtest.h>

namespace {

TEST(VectorLineWidths, SpinStepsWholePixelsAboveTwoAndQuartersBelow) {
    // The start and the direction choose the step: a half between 1 and 2, a quarter below 1. At a
    // boundary the direction decides, so 2 goes up to 3 but down to 1.5. A width off the grid
    // lands on it, 0.1 up to 0.25, and 0.25 is the floor.
    const std::tuple<double, bool, double> steps[] = {
        {5, true, 6},   {2, true, 3},    {1.5, true, 2},   {1, true, 1.5},  {0.75, true, 1},
        {0.5, true, 0.75}, {0.25, true, 0.5}, {0.1, true, 0.25}, {5, false, 4},  {2, false, 1.5},
        {1.5, false, 1}, {1, false, 0.75}, {0.75, false, 0.5}, {0.5, false, 0.25}, {0.25, false, 0.25},
    };
    // Exact equality holds here because whole, half and quarter results have exact binary values.
    for (const auto& [from, up, to] : steps) EXPECT_EQ(VectorWidthStep(from, up), to) << from << (up ? " up" : " down");
}

TEST(VectorLineWidths, DashValuesAndTypedLengths) {
    EXPECT_EQ(VectorDashValues(1, 2), (std::vector<double>{6, 2}));
    EXPECT_EQ(VectorDashValues(2, 2), (std::vector<double>{2, 2}));
    EXPECT_EQ(VectorDashValues(4, 1).size(), 6u);
    // A style outside the known ones, 0 or 5 here, gives an empty list.
    EXPECT_TRUE(VectorDashValues(0, 2).empty());
    EXPECT_TRUE(VectorDashValues(5, 2).empty());
    EXPECT_EQ(*ReadDashValue("12.5 pt"), 12.5);
    EXPECT_EQ(*ReadDashValue("7"), 7);
    // Too large a number is held to 10000 and still accepted, while text with no number, or an
    // infinite one, gives no value.
    EXPECT_EQ(*ReadDashValue("99999"), 10000);
    EXPECT_FALSE(ReadDashValue("pt"));
    EXPECT_FALSE(ReadDashValue("inf"));
}

} // namespace
