// The manual repeat's target area as the mouse stretches it, freely and by
// whole units, against the unit (100, 100)-(150, 140).
#include "tools/repeat/core/RepeatTarget.h"

#include <gtest/gtest.h>

namespace {

// Each row gives a mouse position, a design size and a stretching rule, and RepeatTargetAt must
// return exactly the rectangle in want. Free stretching keeps the unit's far edge or its near
// corner and follows the mouse; size mode grows by whole units away from the unit, cut off at the
// design.
struct TTargetCase {
    const char* what;
    bool sizeMode;
    int countX, countY;
    int imageWidth, imageHeight;
    int x, y;
    TTileRect want;
};

const TTileRect kUnit{100, 100, 150, 140};

// Rectangles are half open, so a free drag to y 300 ends at bottom 301. The unit is 50 x 40: 3 x 2
// units to the right and down give 100 + 150 = 250 and 100 + 80 = 180, to the left and up 150 -
// 150 = 0 and 140 - 80 = 60.
const TTargetCase kCases[] = {
    {"free, left of and below the unit", false, 1, 1, 400, 400, 40, 300, {40, 100, 150, 301}},
    {"free, inside the unit: smaller than the unit", false, 1, 1, 400, 400, 120, 120, {100, 100, 121, 121}},
    {"free, right of the design: ends at its right edge", false, 1, 1, 400, 400, 900, 120, {100, 100, 400, 121}},
    {"free, above and left of the design: its nearest pixel", false, 1, 1, 400, 400, -50, -7, {0, 0, 150, 140}},
    {"size 3 x 2, right of and below the middle", true, 3, 2, 400, 300, 200, 200, {100, 100, 250, 180}},
    {"size 3 x 2, left of and above the middle", true, 3, 2, 400, 300, 10, 10, {0, 60, 150, 140}},
    {"size 9 x 9 past the design: stops at its edges", true, 9, 9, 400, 300, 390, 290, {100, 100, 400, 300}},
    {"size 9 x 9 before the design: stops at 0", true, 9, 9, 400, 300, 0, 0, {0, 0, 150, 140}},
    {"size 1 x 1 is the unit itself", true, 1, 1, 400, 300, 390, 10, {100, 100, 150, 140}},
};

TEST(RepeatTargetTest, TheTargetFollowsTheMouseFreelyOrByWholeUnits) {
    for (const TTargetCase& c : kCases) {
        TRepeatTargetRule rule;
        rule.SizeMode = c.sizeMode;
        rule.CountX = c.countX;
        rule.CountY = c.countY;
        const TTileRect got = RepeatTargetAt(kUnit, c.x, c.y, c.imageWidth, c.imageHeight, rule);
        EXPECT_EQ(got, c.want) << c.what << ": got (" << got.left << ", " << got.top << ")-(" << got.right << ", "
                               << got.bottom << ")";
    }
}

} // namespace
