#include "tools/effects/core/Shadow.h"

#include <gtest/gtest.h>

TEST(Shadow, OffsetFollowsTheAngle) {
    struct Case { int angle, distance, dx, dy; };
    const Case cases[] = {{315, 4, 2, 2}, {0, 100, 100, 0}, {90, 4, 0, -4}, {180, 3, -3, 0},
                          {135, 4, -2, -2}, {225, 4, -2, 2}, {10, 0, 0, 0}};
    for (const Case& c : cases) {
        int dx = 9, dy = 9;
        ShadowOffset(c.angle, c.distance, dx, dy);
        EXPECT_EQ(dx, c.dx) << c.angle;
        EXPECT_EQ(dy, c.dy) << c.angle;
    }
}

TEST(Shadow, OnlyWhereTheObjectDoesNotCover) {
    // A 4 x 3 block with a hole at (1, 1).
    TBytePlane shape;
    ASSERT_TRUE(shape.Create(4, 3, 1));
    shape.At(1, 1) = 0;
    struct Case { int dx, dy; std::vector<std::uint8_t> expected; };
    const Case cases[] = {
        // Under the object: only where the object's hole lies over the shadow.
        {0, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        // One right: the shadow's last column sticks out, and the hole shows shadow at (0, 1).
        {1, 0, {0, 0, 0, 1, 1, 0, 0, 1, 0, 0, 0, 1}},
        // Far off: the whole shape.
        {5, 5, {1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShadowPixels(shape, c.dx, c.dy).bytes, c.expected) << c.dx << "," << c.dy;
}
