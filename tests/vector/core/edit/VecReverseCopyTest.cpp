// The reverse copy: the selection mirrored as one picture about the middle
// of its widened box, floating from the origin, new groups, one undo step.
#include "vector/core/edit/VecEditFixture.h"

namespace {

TEST_F(VecEdit, ReverseCopyMirrorsTheSelectionAsOnePictureInOneStep) {
    // Two lines side by side, width 1: the widened box is (8, 8)-(72, 12).
    Add(Polyline(kWindow, {{10, 10}, {20, 10}}));
    Add(Polyline(kWindow, {{50, 10}, {70, 10}}));
    auto text = std::make_unique<TVecData>(kWindow);
    text->Kind = 5;
    Add(std::move(text));
    List()[0]->GroupNumber = List()[1]->GroupNumber = 30000 + 3;
    Select({0, 1, 2});
    // The copies float until placed (the step's undo and redo end the float).
    bool floating = false;
    ExpectOneStep([&] {
        engine.InitReverse();
        floating = layer.MergeActive;
    });
    EXPECT_TRUE(floating);
    EXPECT_FALSE(layer.MergeActive) << "the step taken back and forth floats no more";
    ASSERT_EQ(List().size(), 5u);  // the text is left out
    const TVecData& left = *List()[3];
    const TVecData& right = *List()[4];
    // cx = 40: x' = 80 - x - 8, y' = y - 8; the left line comes out on the right.
    EXPECT_EQ(left.Points.front(), tagDPOINT(62, 2));
    EXPECT_EQ(left.Points.back(), tagDPOINT(52, 2));
    EXPECT_EQ(right.Points.front(), tagDPOINT(22, 2));
    EXPECT_EQ(right.Points.back(), tagDPOINT(2, 2));
    EXPECT_EQ(left.Bounds, (TVecRect{52, 2, 62, 2}));
    EXPECT_FALSE(List()[0]->Selected);
    // One new group for both, without the numbered-group marks.
    EXPECT_EQ(left.GroupNumber, right.GroupNumber);
    EXPECT_NE(left.GroupNumber, 30000);
    EXPECT_EQ(left.GroupNumber % 10000, 0);
    EXPECT_EQ(List()[0]->Points.front(), tagDPOINT(10, 10));  // the sources stay
}

TEST_F(VecEdit, ReverseCopyOfATextAloneMakesNothingAndASecondReplacesTheFloatingCopies) {
    auto text = std::make_unique<TVecData>(kWindow);
    text->Kind = 5;
    Add(std::move(text));
    Select({0});
    const auto steps = window.Undo.StepCount();
    engine.InitReverse();
    EXPECT_EQ(List().size(), 1u);
    EXPECT_EQ(window.Undo.StepCount(), steps);

    layer.MergeActive = false;
    Add(Polyline(kWindow, {{10, 10}, {20, 10}}));
    Select({1});
    engine.InitReverse();
    ASSERT_EQ(List().size(), 3u);
    engine.InitReverse();  // the floating copy is mirrored again, replacing itself
    ASSERT_EQ(List().size(), 3u);
    EXPECT_TRUE(List()[2]->Selected);
}

} // namespace
