// The boxes that follow the mouse over a design and the rectangles drawn
// again as they move: the centre kept so the box stays in the image (left
// and top first), odd sizes kept whole, the cover of two boxes with its
// margins, the half-image rule and the origin limit.
#include "tools/vector/core/VectorFeedbackBoxes.h"

#include <gtest/gtest.h>

namespace {

using namespace vecfeedback;

struct TCentreCase {
    const char* name;
    QPoint at;
    std::int32_t w, h;
    QPoint centre;
};

TEST(VectorFeedbackBoxes, TheCentreKeepsTheBoxInTheImage) {
    const QSize image(320, 240);
    const TCentreCase cases[] = {
        {"inside", {100, 80}, 40, 20, {100, 80}},
        {"left and top edges", {3, -7}, 40, 20, {20, 10}},
        {"right and bottom edges", {319, 239}, 40, 20, {300, 230}},
        {"odd sizes halve down", {0, 500}, 41, 21, {20, 230}},
        // Larger than the image: the right and bottom limits come last and win.
        {"wider than the image", {160, 120}, 400, 20, {120, 120}},
    };
    for (const TCentreCase& c : cases)
        EXPECT_EQ(ClampedCentre(c.at, c.w, c.h, image), c.centre) << c.name;
}

TEST(VectorFeedbackBoxes, ABoxHasItsWholeSizeAndTheCoverHoldsBothWithItsMargins) {
    EXPECT_EQ(BoxAbout({100, 50}, 40, 20), (TVecRect{80, 40, 120, 60}));
    // An odd width is not lost to the halving: the box is 41 wide.
    EXPECT_EQ(BoxAbout({100, 50}, 41, 21), (TVecRect{80, 40, 121, 61}));
    const TVecRect was{10, 20, 50, 40}, now{30, 5, 90, 25};
    EXPECT_EQ(Covering(was, now, 0, 0), (TVecRect{10, 5, 90, 40}));
    EXPECT_EQ(Covering(now, was, 3, 7), (TVecRect{7, -2, 93, 47}));
}

TEST(VectorFeedbackBoxes, HalfTheImageAndTheOriginLimit) {
    const QSize image(320, 240);
    struct {
        std::int32_t w, h;
        bool whole;
    } const cases[] = {{160, 120, false}, {161, 10, true}, {10, 121, true}, {0, 0, false}};
    for (const auto& c : cases) EXPECT_EQ(FillsHalfTheImage(c.w, c.h, image), c.whole) << c.w << " x " << c.h;
    EXPECT_EQ(NotBeforeOrigin({-5, -1, 30, 40}), (TVecRect{0, 0, 30, 40}));
    EXPECT_EQ(NotBeforeOrigin({-50, 3, -10, 40}), (TVecRect{0, 3, 0, 40}));
}

} // namespace
