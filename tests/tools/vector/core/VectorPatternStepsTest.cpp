// The placing steps of a pattern fill as one table of (state, event) -> outcome.
#include "tools/vector/core/VectorPatternSteps.h"

#include <gtest/gtest.h>

namespace {

using E = TPatternEvent;
using R = TPatternRebuild;

// The first two fields go in, the rest is the expected outcome. Step 0 means no placing, 1 the
// size drag, 2 the wait for a centre, 3 the angle drag and 4 the drop.
struct TRow {
    TPatternStepState now;
    E event;
    std::int32_t step;
    // The boxes as they stand after the event; the ones before it are in the start state.
    bool size, angle;
    R rebuild;
};

TEST(VectorPatternSteps, EventsMoveThroughTheStepsAsTheTableSays) {
    // With the angle box checked, presses lead from 1 to 2, 3, 4 and back to 0; with only the size
    // box checked, a press in step 1 goes straight to 4. The step also chooses the rebuild:
    // LastSize gives Full in step 2 but SizeOnly in step 3, where the angle drag goes on.
    const TRow rows[] = {
        // Checking the size box starts the size drag; unchecking goes back to 100 % and 0 degrees.
        {{4, false, false}, E::SizeBox, 1, true, false, R::None},
        {{1, true, false}, E::SizeBox, 4, false, false, R::Default},
        {{1, true, true}, E::SizeBox, 2, false, true, R::Default},
        {{3, true, true}, E::SizeBox, 4, false, true, R::Default},
        // Checking the angle box while the angle drag runs waits for a new centre.
        {{3, true, false}, E::AngleBox, 2, true, true, R::None},
        {{3, false, false}, E::AngleBox, 2, false, true, R::None},
        {{4, true, false}, E::AngleBox, 1, true, true, R::None},
        {{1, true, false}, E::AngleBox, 1, true, true, R::None},
        {{4, false, true}, E::AngleBox, 4, false, false, R::SizeOnly},
        {{2, true, true}, E::AngleBox, 1, true, false, R::SizeOnly},
        {{1, true, true}, E::EnterX, 1, true, true, R::None},
        {{1, true, true}, E::EnterY, 2, false, true, R::Full},
        {{1, true, false}, E::EnterY, 4, false, false, R::Full},
        {{3, false, true}, E::EnterAngle, 4, false, false, R::Full},
        {{1, true, true}, E::LastSize, 2, false, true, R::Full},
        {{2, false, true}, E::LastSize, 4, false, true, R::Full},
        {{3, false, true}, E::LastSize, 3, false, true, R::SizeOnly},
        {{1, true, true}, E::LastAngle, 1, true, false, R::AngleOnly},
        {{3, false, true}, E::LastAngle, 4, false, false, R::Full},
        {{1, true, true}, E::Press, 2, true, true, R::Full},
        {{1, true, false}, E::Press, 4, true, false, R::Full},
        {{2, false, true}, E::Press, 3, false, true, R::None},
        {{3, false, true}, E::Press, 4, false, true, R::Full},
        // The drop ends the placing and clears both boxes.
        {{4, true, true}, E::Press, 0, false, false, R::None},
        // Without a placing nothing is rebuilt and no step starts.
        {{0, false, false}, E::SizeBox, 0, true, false, R::None},
        {{0, false, false}, E::LastSize, 0, false, false, R::None},
        {{0, false, false}, E::Press, 0, false, false, R::None},
    };
    for (const TRow& row : rows) {
        // The checks below don't stop the loop, so the trace tells which row a failure belongs to.
        SCOPED_TRACE(testing::Message() << "step " << row.now.step << " size " << row.now.sizeChecked << " angle "
                                        << row.now.angleChecked << " event " << int(row.event));
        // The state comes from the row itself, not from the outcome of the row above.
        const TPatternOutcome r = NextPatternStep(row.now, row.event);
        EXPECT_EQ(r.state.step, row.step);
        EXPECT_EQ(r.state.sizeChecked, row.size);
        EXPECT_EQ(r.state.angleChecked, row.angle);
        EXPECT_EQ(r.rebuild, row.rebuild);
    }
}

// Beside the state, the outcome carries flags for the caller to act on. Checking either box asks
// for angle 0, and unchecking the size box asks for sizes of 100.
TEST(VectorPatternSteps, EntriesResetAndTheDropFills) {
    EXPECT_TRUE(NextPatternStep({4, false, false}, E::SizeBox).angleTo0);
    EXPECT_TRUE(NextPatternStep({1, true, false}, E::SizeBox).sizesTo100);
    EXPECT_TRUE(NextPatternStep({4, false, true}, E::AngleBox).angleTo0);
    // The last values are asked for even in step 0, where the table expects no rebuild.
    EXPECT_TRUE(NextPatternStep({0, true, true}, E::LastSize).lastSize);
    EXPECT_TRUE(NextPatternStep({0, true, true}, E::LastAngle).lastAngle);
    EXPECT_TRUE(NextPatternStep({4, false, false}, E::Press).fill);
    EXPECT_TRUE(NextPatternStep({2, false, true}, E::Press).fixCentre);
    // A press that ends the angle drag rebuilds the pattern but does not fill yet; the fill waits
    // for the press in step 4.
    EXPECT_FALSE(NextPatternStep({3, false, true}, E::Press).fill);
}

TEST(VectorPatternSteps, DragsGiveSizesAndAngles) {
    // Left of the area's left edge the size is still positive.
    EXPECT_EQ(PatternDragSize(100, 100, 140, 130, 60, 160).x, 100);
    // The size is the pointer's distance from the area's top left corner in percent of the area's
    // side: 60 down over a height of 30 gives 200.
    EXPECT_EQ(PatternDragSize(100, 100, 140, 130, 60, 160).y, 200);
    EXPECT_EQ(PatternDragSize(100, 100, 140, 130, 120, 115).x, 50);
    // With a side of 0 the size stays 100, though the pointer is 45 pixels away.
    EXPECT_EQ(PatternDragSize(5, 5, 5, 5, 50, 50).x, 100) << "an empty area divides by nothing";
    struct TAngle {
        int x, y, degrees;
    };
    // Offsets are from the centre (50, 50) with y downwards, and angles run clockwise from
    // straight up. That direction itself gives 360, not 0; the pointer at (60, 40) gives 45.
    for (const TAngle a : {TAngle{0, -10, 360}, TAngle{10, 0, 90}, TAngle{0, 10, 180}, TAngle{-10, 0, 270},
                           TAngle{10, -10, 45}})
        EXPECT_EQ(PatternDragAngle(50, 50, 50 + a.x, 50 + a.y), a.degrees) << a.x << "," << a.y;
}

} // namespace
