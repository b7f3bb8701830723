// A laid-out gradient lies relative to its object's box: it follows the
// object's points, a straight line has a box too, and a mirror copy's
// gradient is the mirror image of the original's.
#include "vector/core/geometry/GradientPlacement.h"
#include "vector/core/objects/VecObjects.h"

#include <gtest/gtest.h>

namespace {

void ExpectNear(QPointF got, QPointF wanted) {
    EXPECT_NEAR(got.x(), wanted.x(), 1e-9);
    EXPECT_NEAR(got.y(), wanted.y(), 1e-9);
}

// A straight line from (x0, y0) to (x1, y1).
std::unique_ptr<TVecData> Line(double x0, double y0, double x1, double y1) {
    auto o = vectest::Path(1, 1, 0, 0);
    o->Points = {{x0, y0}, {x0, y0}, {x1, y1}, {x1, y1}};
    return o;
}

} // namespace

TEST(GradientPlacement, AGradientFollowsItsObjectsPoints) {
    auto o = Line(10, 20, 110, 70);
    // The gradient's space: (0, 0) at (30, 40), its unit a quarter turn and 10 pixels long.
    const QTransform space(0, 10, -10, 0, 30, 40);
    TGradientLayout layout;
    ASSERT_TRUE(PlaceGradientSpace(*o, space, layout));
    ExpectNear(GradientSpaceToImage(*o, layout).map(QPointF(1, 0)), QPointF(30, 50));
    // Moved by (5, -5) and stretched to twice the width from its left edge.
    for (tagDPOINT& p : o->Points) p = {10 + 2 * (p.x - 10) + 5, p.y - 5};
    ExpectNear(GradientSpaceToImage(*o, layout).map(QPointF(0, 0)), QPointF(10 + 2 * 20 + 5, 35));
}

TEST(GradientPlacement, AStraightLineHasABoxForItsGradient) {
    for (const auto& line : {Line(10, 50, 90, 50), Line(40, 0, 40, 80), Line(7, 7, 7, 7)}) {
        const QRectF box = GradientBox(*line);
        EXPECT_GE(box.width(), 1.0);
        EXPECT_GE(box.height(), 1.0);
        TGradientLayout layout;
        const QTransform space = QTransform::fromTranslate(20, 50).scale(80, 80);
        ASSERT_TRUE(PlaceGradientSpace(*line, space, layout));
        ExpectNear(GradientSpaceToImage(*line, layout).map(QPointF(1, 0)), QPointF(100, 50));
    }
}

TEST(GradientPlacement, AMirrorCopysGradientIsTheMirrorImage) {
    auto o = Line(10, 20, 110, 70);
    TGradientLayout layout;
    ASSERT_TRUE(PlaceGradientSpace(*o, QTransform(3, 1, -2, 4, 25, 30), layout));
    const QTransform before = GradientSpaceToImage(*o, layout);
    // The object turned over about its box's middle: the box stays, the gradient turns with it.
    const struct {
        std::int32_t kind;
        QTransform mirror;
    } cases[] = {{1, QTransform(-1, 0, 0, 1, 120, 0)}, {2, QTransform(1, 0, 0, -1, 0, 90)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        TGradientLayout turned = layout;
        MirrorGradientLayout(turned, c.kind);
        for (const QPointF at : {QPointF(0, 0), QPointF(1, 0), QPointF(0.3, -2)})
            ExpectNear(GradientSpaceToImage(*o, turned).map(at), c.mirror.map(before.map(at)));
    }
}
