// The add-point and delete-point tools in the running program: a picked line
// gains an anchor where it is clicked, and the delete tool
// takes the hovered anchor away again; the knife opens a closed rectangle at
// the corner it is pressed on, one undo step that Undo closes again, and,
// dragged across shapes, cuts them along its line: the picked ones it
// crosses, else what it crosses.
#include "CanvasCase.h"
#include "VectorDesign.h"

#include "foundation/core/ToolNumbers.h"
#include "image/window/MainImageForm.h"
#include "vector/VectorServices.h"

#include <QCheckBox>
#include <cmath>

namespace {

using e2edesign::TFixture;

class VectorPoints : public e2e::TCanvasCase {
protected:
    const TVecDataList& Objects() { return ActiveDesign()->NVector->ObjectList; }
};

TEST_F(VectorPoints, TheAddToolSplitsALineAndTheDeleteToolJoinsItAgain) {
    QWidget* form = StartVectorTool();
    ASSERT_NE(form, nullptr);
    ClickAt(20, 40);
    Move(60, 40);
    ClickAt(100, 40);
    ClickChild(form, "sbLine");
    ASSERT_EQ(Objects().size(), 1u);

    // The point tools act on a selected path: the direct selection picks it.
    ClickChild(form, "sbDirectSelect");
    ClickAt(60, 40);
    ASSERT_TRUE(Objects()[0]->Selected);
    ClickChild(form, "sbPointAdd");
    ClickAt(60, 40);  // over its outline: a new anchor
    ASSERT_EQ(Objects()[0]->Count, 2);
    EXPECT_NEAR(Objects()[0]->Points[3].x, 60.0, 1.0);
    EXPECT_EQ(Objects()[0]->Points[3].y, 40.0);

    ClickChild(form, "sbPointDelete");
    ClickAt(50, 40);  // on the outline, away from every anchor: nothing goes
    EXPECT_EQ(Objects()[0]->Count, 2);
    ClickAt(60, 40);
    ASSERT_EQ(Objects()[0]->Count, 1);
    EXPECT_EQ(Objects()[0]->Points.front().ToPointF(), QPointF(20, 40));
    EXPECT_EQ(Objects()[0]->Points.back().ToPointF(), QPointF(100, 40));
}

TEST_F(VectorPoints, TheKnifeOpensAClosedShapeAtACorner) {
    QWidget* form = StartVectorTool();
    ASSERT_NE(form, nullptr);
    ClickChild(form, "sbRect");
    ClickAt(40, 40);
    ClickAt(140, 120);
    ASSERT_EQ(Objects().size(), 1u);
    ASSERT_TRUE(Objects()[0]->Closed);

    ClickChild(form, "sbDirectSelect");
    ClickAt(90, 40);
    ASSERT_TRUE(Objects()[0]->Selected);
    const std::vector<tagDPOINT> closed = Objects()[0]->Points;
    ClickChild(form, "sbKnife");
    ClickAt(140, 120);
    ASSERT_EQ(Objects().size(), 1u);
    EXPECT_FALSE(Objects()[0]->Closed);
    EXPECT_EQ(Objects()[0]->Count, 4);
    EXPECT_EQ(Objects()[0]->Points.front().ToPointF(), QPointF(140, 120));
    EXPECT_EQ(Objects()[0]->Points.back().ToPointF(), QPointF(140, 120));
    const std::vector<tagDPOINT> opened = Objects()[0]->Points;

    // One undo step: Undo closes the rectangle again as it was, Redo opens it; saved open.
    ClickChild(form, "sbUndoRedo");
    ClickChild(form, "btUndo");
    ASSERT_EQ(Objects().size(), 1u);
    EXPECT_TRUE(Objects()[0]->Closed);
    EXPECT_EQ(Objects()[0]->Points, closed);
    ClickChild(form, "btRedo");
    EXPECT_FALSE(Objects()[0]->Closed);
    EXPECT_EQ(Objects()[0]->Points, opened);
    const QString saved = Scratch("work/knifed.tfc");
    SaveAs(saved);
    const TVecDataList back = ReadSavedObjects(saved);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_FALSE(back[0]->Closed);
    EXPECT_EQ(back[0]->Points, opened);
}

// The knife dragged across a picked filled rectangle and a picked line: the
// rectangle becomes two closed halves that meet on the knife's line, still
// filled, the line two lines; a third path the drag crosses, not picked,
// stays whole; one undo gives the two back whole, and the saved design holds
// the pieces.
TEST_F(VectorPoints, TheKnifeDraggedAcrossShapesCutsThemAlongItsLine) {
    QWidget* form = StartVectorTool();
    ASSERT_NE(form, nullptr);
    auto* fill = Child<QCheckBox>(form, "cbFill");
    ASSERT_NE(fill, nullptr);
    ClickChild(form, "sbRect");
    if (!fill->isChecked()) Click(fill);
    ClickAt(40, 40);
    ClickAt(140, 120);
    ClickChild(form, "sbLine");
    ClickAt(200, 30);
    Move(200, 100);
    ClickAt(200, 160);
    ClickChild(form, "sbLine");
    ClickAt(260, 30);
    Move(260, 100);
    ClickAt(260, 160);
    ClickChild(form, "sbLine");
    ASSERT_EQ(Objects().size(), 3u);
    ASSERT_TRUE(Objects()[0]->Fill) << "the rectangle is not filled";
    const std::uint32_t fillShown = ShownColour(90, 80);

    // The point tools act on picked paths.
    ClickChild(form, "sbDirectSelect");
    ClickAt(90, 40);
    ClickAt(200, 60, Qt::LeftButton, Qt::ShiftModifier);
    ASSERT_TRUE(Objects()[0]->Selected && Objects()[1]->Selected && !Objects()[2]->Selected);
    ClickChild(form, "sbKnife");
    Move(20, 80);
    Drag(QPoint(20, 80), QPoint(290, 80));
    ASSERT_EQ(Objects().size(), 5u) << "the knife cut nothing";
    const auto cutAsExpected = [&] {
        // The rectangle's halves, in the order of its outline: the lower one runs from the right side's crossing.
        const TVecData& lower = *Objects()[0];
        const TVecData& upper = *Objects()[1];
        EXPECT_TRUE(lower.Closed && upper.Closed);
        EXPECT_EQ(lower.Bounds, (TVecRect{40, 80, 140, 120}));
        EXPECT_EQ(upper.Bounds, (TVecRect{40, 40, 140, 80}));
        EXPECT_TRUE(lower.Fill && upper.Fill);
        EXPECT_FALSE(Objects()[2]->Closed);
        EXPECT_EQ(Objects()[2]->Points.front().ToPointF(), QPointF(200, 30));
        EXPECT_EQ(Objects()[2]->Points.back().ToPointF(), QPointF(200, 80));
        EXPECT_EQ(Objects()[3]->Points.front().ToPointF(), QPointF(200, 80));
        EXPECT_EQ(Objects()[3]->Points.back().ToPointF(), QPointF(200, 160));
        EXPECT_EQ(Objects()[4]->Count, 1) << "the path not picked was cut";
    };
    cutAsExpected();
    // Both halves show the fill, up to the cut.
    EXPECT_EQ(ShownColour(90, 79), fillShown);
    EXPECT_EQ(ShownColour(90, 81), fillShown);

    Key(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(Objects().size(), 3u) << "one undo does not give the shapes back";
    EXPECT_TRUE(Objects()[0]->Closed);
    EXPECT_EQ(Objects()[0]->Bounds, (TVecRect{40, 40, 140, 120}));
    EXPECT_EQ(Objects()[1]->Points.back().ToPointF(), QPointF(200, 160));
    Key(Qt::Key_Y, Qt::ControlModifier);
    ASSERT_EQ(Objects().size(), 5u) << "redo does not cut again";
    cutAsExpected();

    const QString saved = Scratch("work/cut.tfc");
    SaveAs(saved);
    const TVecDataList back = ReadSavedObjects(saved);
    ASSERT_EQ(back.size(), 5u);
    EXPECT_EQ(back[0]->Bounds, (TVecRect{40, 80, 140, 120}));
    EXPECT_TRUE(back[0]->Closed && back[1]->Closed);
}

// With another object picked, a knife drag that crosses none of the picked
// paths cuts the paths it does cross: the line crossed becomes two lines
// meeting on the knife's line, the picked one stays whole and picked, and
// the canvas shows the line as before; one undo gives it back whole.
TEST_F(VectorPoints, TheKnifeCutsWhatItCrossesWhileAnotherObjectIsPicked) {
    QWidget* form = StartVectorTool();
    ASSERT_NE(form, nullptr);
    for (int x : {60, 160}) {
        ClickAt(x, 30);
        Move(x, 100);
        ClickAt(x, 160);
        ClickChild(form, "sbLine");
    }
    ASSERT_EQ(Objects().size(), 2u);
    const std::uint32_t lineShown = ShownColour(160, 120);
    ClickChild(form, "sbDirectSelect");
    ClickAt(60, 100);
    ASSERT_TRUE(Objects()[0]->Selected && !Objects()[1]->Selected);
    ClickChild(form, "sbKnife");
    Move(120, 90);
    Drag(QPoint(120, 90), QPoint(200, 90));
    ASSERT_EQ(Objects().size(), 3u) << "the knife cut nothing";
    EXPECT_EQ(Objects()[0]->Count, 1);
    EXPECT_TRUE(Objects()[0]->Selected);
    EXPECT_EQ(Objects()[1]->Points.front().ToPointF(), QPointF(160, 30));
    EXPECT_EQ(Objects()[1]->Points.back().ToPointF(), QPointF(160, 90));
    EXPECT_EQ(Objects()[2]->Points.front().ToPointF(), QPointF(160, 90));
    EXPECT_EQ(Objects()[2]->Points.back().ToPointF(), QPointF(160, 160));
    EXPECT_EQ(ShownColour(160, 120), lineShown);
    EXPECT_EQ(ShownColour(160, 60), lineShown);
    Key(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(Objects().size(), 2u) << "one undo does not give the line back";
    EXPECT_EQ(Objects()[1]->Points.back().ToPointF(), QPointF(160, 160));
}

// Two lines picked with the direct selection, an end of each marked by a
// point band: the pop-up's Join makes them one path, bridged by a straight
// segment; Average > Both puts the marked anchors on one point.
TEST_F(VectorPoints, ThePopUpJoinsTwoMarkedEndsAndAveragesMarkedAnchors) {
    QWidget* form = StartVectorTool();
    ASSERT_NE(form, nullptr);
    for (int y : {40, 80}) {
        ClickAt(20, y);
        Move(60, y);
        ClickAt(100, y);
        ClickChild(form, "sbLine");
    }
    ASSERT_EQ(Objects().size(), 2u);
    ClickChild(form, "sbDirectSelect");
    ClickAt(60, 40);
    ClickAt(60, 80, Qt::LeftButton, Qt::ShiftModifier);
    ASSERT_TRUE(Objects()[0]->Selected && Objects()[1]->Selected);
    // A band around the right ends marks those two anchors.
    Move(90, 30);
    Drag(QPoint(90, 30), QPoint(110, 90));
    PalettePopup({"Average", "Both"}, QPoint(200, 120));
    EXPECT_EQ(Objects()[0]->Points.back().ToPointF(), QPointF(100, 60));
    EXPECT_EQ(Objects()[1]->Points.back().ToPointF(), QPointF(100, 60));
    EXPECT_EQ(Objects()[0]->Points.front().ToPointF(), QPointF(20, 40));

    PalettePopup({"Join Object(s)"}, QPoint(200, 120));
    ASSERT_EQ(Objects().size(), 1u);
    const TVecData& joined = *Objects()[0];
    EXPECT_EQ(joined.Count, 2);  // the ends meet: no bridging segment
    EXPECT_EQ(joined.Points.front().ToPointF(), QPointF(20, 40));
    EXPECT_EQ(joined.Points[3].ToPointF(), QPointF(100, 60));
    EXPECT_EQ(joined.Points.back().ToPointF(), QPointF(20, 80));
}

// The pop-up's Reverse Copy: a mirrored copy of the picked line floats,
// selected, beside the untouched source.
TEST_F(VectorPoints, ThePopUpReverseCopyFloatsAMirroredCopy) {
    QWidget* form = StartVectorTool();
    ASSERT_NE(form, nullptr);
    ClickAt(20, 40);
    Move(60, 40);
    ClickAt(100, 60);
    ClickChild(form, "sbLine");
    ClickChild(form, "sbObjectEdit");
    ClickAt(60, 50);
    ASSERT_TRUE(Objects()[0]->Selected);
    PalettePopup({"Reverse Copy"}, QPoint(200, 120));
    ASSERT_EQ(Objects().size(), 2u);
    const TVecData& copy = *Objects()[1];
    EXPECT_TRUE(copy.Selected);
    EXPECT_FALSE(Objects()[0]->Selected);
    // The line runs down to the right; its mirror image starts at the right
    // and runs down to the left, its box's corner at the origin.
    EXPECT_GT(copy.Points.front().x, copy.Points.back().x);
    EXPECT_LT(copy.Points.front().y, copy.Points.back().y);
    EXPECT_EQ(copy.Points.front().x - copy.Points.back().x, 80.0);
    EXPECT_EQ(Objects()[0]->Points.front().ToPointF(), QPointF(20, 40));
}

} // namespace
