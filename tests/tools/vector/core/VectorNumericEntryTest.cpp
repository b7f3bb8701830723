// The numeric drawing entry: typed values in the design's unit are taken
// within the canvas, fix the box of a shape about the press and the end of
// a line along the pointer's direction, and the live values follow the pointer.
#include "tools/vector/core/VectorNumericEntry.h"
#include "tools/vector/core/VectorToolCodes.h"

#include <gtest/gtest.h>

namespace {

TEST(VectorNumericEntry, TypedValuesAreTakenInTheUnitAndWithinTheCanvas) {
    const TNumericUnit cm{2, 100}, dots{0, 100};
    EXPECT_NEAR(*AcceptFirstValue(vtLine, 2.54, cm, 1000), 100.0, 1e-9);
    EXPECT_FALSE(AcceptFirstValue(vtLine, 0, dots, 1000));
    EXPECT_FALSE(AcceptFirstValue(vtLine, -3, dots, 1000));
    EXPECT_FALSE(AcceptFirstValue(vtLine, 900, dots, 1000));      // the canvas height less 100
    EXPECT_TRUE(AcceptFirstValue(vtLine, 899, dots, 1000));
    EXPECT_FALSE(AcceptFirstValue(vtCircle, 400, dots, 1000));    // a radius: half the height less 100
    EXPECT_TRUE(AcceptFirstValue(vtCircle, 399, dots, 1000));
    EXPECT_FALSE(AcceptFirstValue(vtLine, std::nan(""), dots, 1000));
    // The line's second value is an angle in (0, 360]; the others' a size.
    EXPECT_TRUE(AcceptSecondValue(vtLine, 360, cm, 1000));
    EXPECT_FALSE(AcceptSecondValue(vtLine, 0, cm, 1000));
    EXPECT_FALSE(AcceptSecondValue(vtLine, 361, cm, 1000));
    EXPECT_NEAR(*AcceptSecondValue(vtRectangle, 1.27, cm, 1000), 50.0, 1e-9);
    EXPECT_FALSE(AcceptSecondValue(vtRectangle, 900, dots, 1000));
}

TEST(VectorNumericEntry, FixedValuesGiveTheShapesBoxAboutThePress) {
    const QPoint a(10, 10), m(200, 100);
    EXPECT_EQ(*FixedShapeRect(vtRectangle, a, m, 100, 50, true, true), QRect(150, 75, 100, 50));
    EXPECT_FALSE(FixedShapeRect(vtRectangle, a, m, 100, 0, true, false));
    EXPECT_EQ(*FixedShapeRect(vtSquare, a, m, 40, 0, true, false), QRect(180, 80, 40, 40));
    EXPECT_EQ(*FixedShapeRect(vtCircle, a, m, 30, 0, true, false), QRect(170, 70, 60, 60));
    EXPECT_FALSE(FixedShapeRect(vtCircle, a, m, 0, 30, false, true));
    // A line's square of the typed length reaches from the anchor towards the pointer.
    EXPECT_EQ(*FixedShapeRect(vtLine, QPoint(100, 100), QPoint(50, 150), 20, 0, true, false), QRect(80, 100, 20, 20));
}

TEST(VectorNumericEntry, ALineTakesTheTypedLengthAlongThePointerOrTheTypedAngle) {
    const TNumericUnit dots{0, 100};
    const QPoint a(100, 100);
    // The length along the pointer's direction.
    TNumericLive live = NumericLive(vtLine, a, QPoint(300, 100), 50, 0, true, false, dots);
    EXPECT_EQ(live.press, QPoint(150, 100));
    EXPECT_FALSE(live.first);
    EXPECT_NEAR(*live.second, 0.0, 1e-9);
    // A typed angle counts within the pointer's quarter (y downwards): 30
    // degrees below-left of the anchor is 120 on the screen.
    live = NumericLive(vtLine, a, QPoint(50, 150), 100, 30, true, true, dots);
    EXPECT_EQ(live.press, QPoint(50, 187));
    // Nothing fixed: the pointer itself, and its length and angle shown.
    live = NumericLive(vtLine, a, QPoint(130, 60), 0, 0, false, false, dots);
    EXPECT_EQ(live.press, QPoint(130, 60));
    EXPECT_NEAR(*live.first, 50.0, 1e-9);
    EXPECT_NEAR(*live.second, 360 - 53.13010235415598, 1e-9);
    // Shapes show their sizes in the unit: the ellipse about the anchor is
    // 100 x 50 pixels, 2.54 x 1.27 cm at 100 dots an inch; the rectangle
    // from the anchor to the pointer 50 x 25.
    live = NumericLive(vtEllipse, a, QPoint(150, 125), 0, 0, false, false, TNumericUnit{2, 100});
    EXPECT_NEAR(*live.first, 2.54, 1e-9);
    EXPECT_NEAR(*live.second, 1.27, 1e-9);
    live = NumericLive(vtRectangle, a, QPoint(150, 125), 0, 0, false, false, TNumericUnit{2, 100});
    EXPECT_NEAR(*live.first, 1.27, 1e-9);
    EXPECT_NEAR(*live.second, 0.635, 1e-9);
}

} // namespace
