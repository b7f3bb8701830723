// Moving, copying, scaling and turning the selection: the effect on the
// list, one undo step per action, undo and redo giving the list back exactly.
#include "vector/core/edit/VecEditFixture.h"
#include "vector/core/objects/ValueLimits.h"

#include <cmath>
#include <functional>

namespace {

TEST_F(VecEdit, AnArrowKeyMovesTheWindowsSelectionAsOneStep) {
    Line(0, 10).Selected = true;
    Line(0, 20);
    Line(0, 30, kOther).Selected = true;
    Line(0, 40).Selected = true;
    ExpectOneStep([&] { engine.Selection.MoveSelectedObjectsBy(5, -1); });
    EXPECT_EQ(List()[0]->Points[0].x, 5.0);
    EXPECT_EQ(List()[0]->Bounds, (TVecRect{5, 9, 105, 9}));
    EXPECT_EQ(List()[1]->Points[0].x, 0.0);
    EXPECT_EQ(List()[2]->Points[0].x, 0.0);  // another window's
    EXPECT_EQ(List()[3]->Points[3].x, 105.0);
    ASSERT_FALSE(tools.Repaints.empty());
    // The repaint covers old and new places with the line ends' margin.
    EXPECT_EQ(tools.Repaints.back(), (TVecRect{-7, 2, 112, 47}));
}

TEST_F(VecEdit, AWholeDragIsOneUndoStepTakenAtItsFirstMovement) {
    Line(0, 10).Selected = true;
    auto& box = Add(std::make_unique<TVecData>(kWindow));
    box.Kind = 2;
    box.Bounds = {10, 10, 20, 20};
    box.Selected = true;
    std::int32_t dragX = 50, dragY = 10;
    const auto before = Full(List());
    engine.Selection.MoveSelectionByMouse(dragX, dragY, 50, 10);  // no movement: no step
    EXPECT_EQ(window.Undo.StepCount(), 0);
    EXPECT_TRUE(layer.UndoPending);
    engine.Selection.MoveSelectionByMouse(dragX, dragY, 53, 14);
    engine.Selection.MoveSelectionByMouse(dragX, dragY, 60, 20);
    EXPECT_EQ(window.Undo.StepCount(), 1);
    EXPECT_EQ(dragX, 60);
    EXPECT_EQ(List()[0]->Points[0].x, 10.0);
    EXPECT_EQ(List()[0]->Points[0].y, 20.0);
    EXPECT_EQ(box.Bounds, (TVecRect{20, 20, 30, 30}));
    EXPECT_TRUE(layer.Dragged);
    const TVecRect& last = tools.Repaints.back();
    EXPECT_GE(last.left, 0);  // clamped to the image
    const auto after = Full(List());
    engine.UndoRead();
    EXPECT_EQ(Full(List()), before);
    engine.RedoRead();
    EXPECT_EQ(Full(List()), after);
    // The tool window sets UndoPending at mouse up: the next drag is a new step.
    layer.UndoPending = true;
    engine.Selection.MoveSelectionByMouse(dragX, dragY, 61, 20);
    EXPECT_EQ(window.Undo.StepCount(), 2);
}

TEST_F(VecEdit, ACornerHandleMovesItsCornerOfTheBounds) {
    Line(0, 10).Selected = true;
    engine.DragMode = 4;
    std::int32_t dragX = 100, dragY = 10;
    ExpectOneStep([&] { engine.Selection.ResizeSelectionByHandle(dragX, dragY, 110, 15); });
    EXPECT_EQ(List()[0]->Bounds, (TVecRect{0, 10, 110, 15}));
    engine.DragMode = 1;
    engine.Selection.ResizeSelectionByHandle(dragX, dragY, 100, 10);
    EXPECT_EQ(List()[0]->Bounds, (TVecRect{-10, 5, 110, 15}));
}

TEST_F(VecEdit, EachCornerHandleMovesOnlyItsOwnTwoEdges) {
    struct Case {
        std::int32_t handle;
        TVecRect expected;
    };
    // The line's bounds are {0, 10, 100, 10}; every drag is 10 right, 5 down.
    const Case cases[] = {{1, {10, 15, 100, 10}}, {2, {0, 15, 110, 10}}, {3, {10, 10, 100, 15}},
                          {4, {0, 10, 110, 15}}};
    for (const Case& c : cases) {
        List().clear();
        Line(0, 10).Selected = true;
        engine.DragMode = c.handle;
        std::int32_t dragX = 50, dragY = 10;
        engine.Selection.ResizeSelectionByHandle(dragX, dragY, 60, 15);
        EXPECT_EQ(List()[0]->Bounds, c.expected) << "handle " << c.handle;
        EXPECT_EQ(dragX, 60) << "handle " << c.handle;
        EXPECT_EQ(dragY, 15) << "handle " << c.handle;
    }
}

TEST_F(VecEdit, ShiftAltCopiesTheSelectionInPlaceWithNewGroups) {
    tools.Groups = 30000;
    Line(0, 10).GroupNumber = 10000 + 4;  // group 1, numbered group 2
    Line(0, 20).GroupNumber = 10000;
    Line(0, 30);
    Line(0, 40).GroupNumber = 20000;
    Select({0, 1, 2});
    EXPECT_TRUE(engine.Selection.CopyVectorObjectFromHotKey());
    ASSERT_EQ(List().size(), 7u);
    for (int i : {0, 1, 2, 3}) EXPECT_FALSE(List()[std::size_t(i)]->Selected);
    for (int i : {4, 5, 6}) EXPECT_TRUE(List()[std::size_t(i)]->Selected);
    // Copies that shared a group share a new one; the numbered bits are dropped.
    EXPECT_EQ(List()[4]->GroupNumber, 30000 + 10000);
    EXPECT_EQ(List()[5]->GroupNumber, 30000 + 10000);
    EXPECT_EQ(List()[6]->GroupNumber, 0);
    EXPECT_EQ(tools.Groups, 30000 + 2 * 10000);  // two values met: 10000 and 0
    EXPECT_EQ(List()[4]->Points, List()[0]->Points);
    EXPECT_EQ(window.Undo.StepCount(), 1);
    engine.UndoRead();
    EXPECT_EQ(List().size(), 4u);
    engine.RedoRead();
    EXPECT_EQ(List().size(), 7u);
    layer.HasSelection = false;
    EXPECT_FALSE(engine.Selection.CopyVectorObjectFromHotKey());
}

TEST_F(VecEdit, ProportionScalesAboutTheSelectionsTopLeft) {
    Add(Polyline(kWindow, {{10, 20}, {110, 70}})).Selected = true;
    auto& box = Add(std::make_unique<TVecData>(kWindow));
    box.Kind = 2;
    box.Bounds = {10, 20, 30, 40};
    box.Selected = true;
    engine.Transform.InitProportion();
    EXPECT_EQ(engine.Selection.SelLeft, 10.0);
    EXPECT_EQ(engine.Selection.SelBottom, 70.0);
    ExpectOneStep([&] { engine.Transform.ObjectProportion(200, 50); });
    EXPECT_EQ(List()[0]->Points[3].x, 210.0);
    EXPECT_EQ(List()[0]->Points[3].y, 45.0);
    EXPECT_EQ(List()[0]->Bounds, (TVecRect{10, 20, 210, 45}));
    EXPECT_EQ(box.Bounds, (TVecRect{10, 20, 50, 30}));
    EXPECT_FALSE(layer.ProportionMode);
    // Shift: both axes by the smaller factor magnitude; a negative factor keeps the box ordered.
    engine.Transform.ShiftDown = true;
    engine.Transform.ObjectProportion(-150, 200);
    EXPECT_EQ(List()[0]->Points[3].x, 10.0 + 200 * 1.5);
    EXPECT_EQ(box.Bounds, (TVecRect{10, 20, 70, 35}));
    engine.Transform.ShiftDown = false;
    engine.Transform.ObjectProportion(-100, 100);
    EXPECT_EQ(box.Bounds, (TVecRect{-50, 20, 10, 35}));
}

// Scaling makes a text's characters taller by the factor, up to the largest
// height the design's files keep (either sign), in the command and in its
// preview.
TEST_F(VecEdit, ProportionStopsATextsHeightAtWhatTheFilesKeep) {
    struct Case {
        const char* name;
        std::int32_t height;
        double percent;
        std::int32_t scaled;
    };
    const Case cases[] = {
        {"twice as tall", 1500, 200, 3000},
        {"to the largest", 1024, 6400, kMaxFontHeight},
        {"past the largest", 1500, 5000, kMaxFontHeight},
        {"past the largest below zero", -1500, 5000, -kMaxFontHeight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        List().clear();
        TVecData& box = Add(vectest::TextBox(kWindow, "ab", ""));
        for (const auto& w : box.Lines->LineList[0]->Items) w->Font.lfHeight = c.height;
        box.Selected = true;
        TVecData& plain = Add(vectest::PlainText(kWindow, "x"));
        plain.Font.lfHeight = std::abs(c.height);
        plain.Selected = true;
        engine.Transform.InitProportion();
        engine.Transform.ShiftDown = false;
        engine.Transform.ScaleX = engine.Transform.ScaleY = c.percent / 100;
        const std::int32_t plainBefore = plain.Font.lfHeight;
        engine.Transform.ProportionTransform(plain);
        EXPECT_EQ(plain.Font.lfHeight, std::abs(c.scaled)) << "the preview";
        engine.Transform.ProportionInverseTransform(plain);
        ASSERT_EQ(plain.Font.lfHeight, plainBefore);
        engine.Transform.ObjectProportion(c.percent, c.percent);
        for (const auto& w : box.Lines->LineList[0]->Items) EXPECT_EQ(w->Font.lfHeight, c.scaled);
        EXPECT_EQ(plain.Font.lfHeight, std::abs(c.scaled));
    }
}

TEST_F(VecEdit, ProportionInLengthsAsksForTheSizeInTheWindowsUnit) {
    Add(Polyline(kWindow, {{0, 0}, {150, 30}})).Selected = true;
    engine.Transform.InitProportion();
    engine.Transform.RatioMode = false;
    tools.Unit = 2;  // centimetres at 300 dpi: 2.54 cm are 300 pixels
    engine.Transform.ObjectProportion(2.54, 0.254);
    EXPECT_NEAR(List()[0]->Points[3].x, 300.0, 1e-9);
    EXPECT_NEAR(List()[0]->Points[3].y, 30.0, 1e-9);
    // A flat selection keeps its size along the axis without extent.
    List()[0]->Points = {{0, 5}, {0, 5}, {100, 5}, {100, 5}};
    engine.Transform.ObjectProportion(2.54, 5);
    EXPECT_EQ(List()[0]->Points[3].y, 5.0);
}

TEST_F(VecEdit, ThePreviewScalesAndTheRestoreGivesTheObjectBack) {
    TVecData& line = Add(Polyline(kWindow, {{10, 10}, {20, 30}}));
    line.Selected = true;
    engine.Transform.InitProportion();
    engine.Transform.ScaleX = 3.0;
    engine.Transform.ScaleY = 0.5;
    const auto before = Full(line);
    engine.Transform.ProportionTransform(line);
    EXPECT_EQ(line.Points[3].x, 40.0);
    EXPECT_EQ(line.Points[3].y, 20.0);
    engine.Transform.ProportionInverseTransform(line);
    EXPECT_EQ(Full(line), before);
}

// Every kind the preview changes comes back whole, the points away from the
// anchor corner as well as the box and the font height.
TEST_F(VecEdit, ThePreviewOfEachKindIsUndoneByTheRestore) {
    Add(Polyline(kWindow, {{10, 10}, {20, 30}})).Selected = true;  // fixes the box's top-left
    engine.Transform.InitProportion();
    struct Case {
        const char* name;
        std::function<std::unique_ptr<TVecData>()> make;
    };
    const Case cases[] = {
        {"path starting away from the anchor", [] { return Polyline(kWindow, {{20, 30}, {10, 10}}); }},
        {"box shape",
         [] {
             auto o = std::make_unique<TVecData>(kWindow);
             o->Kind = 2;
             o->Bounds = {12, 14, 20, 30};
             return o;
         }},
        {"single-line text", [] { return vectest::PlainText(kWindow, "x"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TVecData& object = Add(c.make());
        engine.Transform.ScaleX = 3.0;
        engine.Transform.ScaleY = 0.5;
        const auto before = Full(object);
        engine.Transform.ProportionTransform(object);
        EXPECT_NE(Full(object), before);
        engine.Transform.ProportionInverseTransform(object);
        EXPECT_EQ(Full(object), before);
    }
}

TEST_F(VecEdit, RotationTurnsCounterClockwiseAboutTheCentreAsOneStep) {
    Add(Polyline(kWindow, {{90, 100}, {110, 100}})).Selected = true;
    auto& text = Add(vectest::TextBox(kWindow, "ab", ""));
    text.Selected = true;
    text.Angle = 350;
    Add(vectest::PlainText(kWindow, "x")).Selected = true;  // never turned
    Select({0});
    engine.Transform.InitProportion();
    // The drag shows the mouse's direction: right 360, up 90.
    EXPECT_EQ(engine.Transform.TrackRotationDrag(200, 100), 360);
    EXPECT_EQ(engine.Transform.TrackRotationDrag(100, 0), 90);
    Select({0, 1, 2});
    tools.Angle = 20;
    const auto plain = Full(*List()[2]);
    ExpectOneStep([&] { engine.Transform.ObjectRotation(true, true, 90); });
    // The selection box is still the line's: (100, 100) is the centre.
    EXPECT_NEAR(List()[0]->Points[3].x, 100.0, 1e-9);
    EXPECT_NEAR(List()[0]->Points[3].y, 90.0, 1e-9);  // 10 right of the centre goes 10 above it
    EXPECT_EQ(List()[0]->Bounds, (TVecRect{100, 90, 100, 110}));
    EXPECT_DOUBLE_EQ(text.Angle, 10.0);
    EXPECT_EQ(text.Lines->GetWordAt(0)->Font.lfEscapement, 100);
    EXPECT_EQ(Full(*List()[2]), plain);
    text.Angle = 340;
    engine.Transform.ObjectRotation(true, false, 90);  // without undo: no step
    EXPECT_DOUBLE_EQ(text.Angle, 360.0);
    EXPECT_EQ(window.Undo.StepCount(), 1);
}

// Taking up the scaling or the turn changes no text box; the command puts
// the box together within its own step. A typed box keeps the centre it was
// placed with while its box grows; a box can be left away from its frame.
TEST_F(VecEdit, TheScalingAndTheTurnPutATextBoxTogetherInTheirOwnStep) {
    const auto typed = [] {
        // Placed at (27, 48), one letter typed: the box grew, the centre stayed.
        auto o = vectest::TextBox(kWindow, "Z", "");
        o->Angle = 0;
        o->Bounds = {27, 34, 32, 48};
        o->CentreX = 27, o->CentreY = 34;
        o->Points = {{27, 34}, {27, 48}, {32, 48}, {32, 34}, {27, 34}};
        return o;
    };
    const auto offItsFrame = [] {
        auto o = vectest::TextBox(kWindow, "ab", "");
        o->Angle = 0;
        return o;  // frame about (40, 43), box about (60, 55)
    };
    const struct {
        const char* name;
        std::function<std::unique_ptr<TVecData>()> make;
        std::function<void()> command;
        TVecRect bounds;
        std::int32_t centreX, centreY;
    } cases[] = {
        // Half a turn about the box's own centre (29, 41) leaves it a pixel left at most.
        {"typed, turned", typed, [&] { tools.Angle = 180; engine.Transform.ObjectRotation(true, true, 180); },
         {26, 34, 31, 48}, 28, 41},
        {"off its frame, turned", offItsFrame, [&] { tools.Angle = 0; engine.Transform.ObjectRotation(true, true, 0); },
         {20, 29, 60, 58}, 40, 43},
        {"off its frame, scaled", offItsFrame, [&] { engine.Transform.ObjectProportion(100, 100); },
         {20, 29, 60, 58}, 40, 43},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        List().clear();
        Add(c.make()).Selected = true;
        const std::string before = Full(*List()[0]);
        engine.Transform.InitProportion();
        EXPECT_EQ(Full(*List()[0]), before);
        ExpectOneStep(c.command);  // and Ctrl+Z gives the box back as it was
        const TVecData& box = *List()[0];
        EXPECT_EQ(box.Bounds, c.bounds);
        EXPECT_EQ(box.CentreX, c.centreX);
        EXPECT_EQ(box.CentreY, c.centreY);
    }
}

} // namespace
