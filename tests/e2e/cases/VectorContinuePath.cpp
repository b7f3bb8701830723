// Continuing a drawn line in the running program: Shift and a press on the
// end of an open line, then a press further on, add the segment to that
// line instead of starting a new one; one Undo takes the segment back and
// the saved block holds the longer line.
#include "VectorDesign.h"
#include "CanvasCase.h"

#include "foundation/core/ToolNumbers.h"
#include "image/window/MainImageForm.h"
#include "vector/VectorServices.h"

namespace {

using e2edesign::TFixture;

class VectorContinuePath : public e2e::TCanvasCase {
protected:
    const TVecDataList& Objects() { return ActiveDesign()->NVector->ObjectList; }
    // Two straight lines from x 20 to 100, at y 100 and 200, each ended.
    void DrawTwoLines(QWidget* form) {
        for (const int y : {100, 200}) {
            ClickAt(20, y);
            Move(60, y);
            ClickAt(100, y);
            ClickChild(form, "sbLine");
        }
    }
};

TEST_F(VectorContinuePath, ShiftOnALinesEndContinuesTheLine) {
    QWidget* form = StartVectorTool();
    ASSERT_NE(form, nullptr);
    ClickAt(20, 100);
    Move(60, 100);
    ClickAt(100, 100);
    ClickChild(form, "sbLine");
    ASSERT_EQ(Objects().size(), 1u);

    // Its first anchor, with Shift: the line turns round and grows from there.
    ClickAt(20, 100, Qt::LeftButton, Qt::ShiftModifier);
    Move(20, 140);
    ClickAt(20, 180);
    ClickChild(form, "sbLine");
    ASSERT_EQ(Objects().size(), 1u) << "no new object";
    EXPECT_EQ(Objects()[0]->Count, 2);
    EXPECT_EQ(Objects()[0]->Points.front(), (tagDPOINT{100, 100}));
    EXPECT_EQ(Objects()[0]->Points.back(), (tagDPOINT{20, 180}));

    // Without Shift the same presses start a line of their own.
    ClickAt(20, 180);
    Move(60, 200);
    ClickAt(100, 220);
    ClickChild(form, "sbLine");
    ASSERT_EQ(Objects().size(), 2u);
    Key(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_TRUE(WaitUntil([&] { return Objects().size() == 1u; }, "the second line undone"));
    Key(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_TRUE(WaitUntil([&] { return Objects()[0]->Count == 1; }, "the continuation undone"));
    Key(Qt::Key_Y, Qt::ControlModifier);
    ASSERT_TRUE(WaitUntil([&] { return Objects()[0]->Count == 2; }, "the continuation again"));

    const QString saved = Scratch("work/continued.tfc");
    SaveAs(saved);
    const TVecDataList back = ReadSavedObjects(saved);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0]->Count, 2);
    EXPECT_EQ(back[0]->Points.back(), (tagDPOINT{20, 180}));
}

// A line continued under another one: "First point" closes the continued
// line, not the last of the list (which a step of its own never saved).
TEST_F(VectorContinuePath, FirstPointClosesTheLineContinued) {
    QWidget* form = StartVectorTool();
    ASSERT_NE(form, nullptr);
    DrawTwoLines(form);
    ASSERT_EQ(Objects().size(), 2u);

    ClickAt(100, 100, Qt::LeftButton, Qt::ShiftModifier);
    Move(100, 140);
    ClickAt(100, 150);
    ClickChild(form, "btFirstPoint");
    EXPECT_TRUE(Objects()[0]->Closed);
    EXPECT_EQ(Objects()[0]->Count, 3) << "the closing segment goes to the continued line";
    EXPECT_FALSE(Objects()[1]->Closed);
    EXPECT_EQ(Objects()[1]->Count, 1);

    Key(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_TRUE(WaitUntil([&] { return Objects()[0]->Count == 1; }, "the continuation and its closing undone"));
    EXPECT_FALSE(Objects()[0]->Closed);
    EXPECT_EQ(Objects()[1]->Count, 1);
}

// Alt over the first point of the line continued closes that line there.
TEST_F(VectorContinuePath, AltClosesTheLineContinuedOnItsFirstPoint) {
    QWidget* form = StartVectorTool();
    ASSERT_NE(form, nullptr);
    DrawTwoLines(form);
    ClickAt(100, 100, Qt::LeftButton, Qt::ShiftModifier);
    Move(60, 140);
    ClickAt(60, 150);
    Move(21, 101, Qt::NoButton, Qt::AltModifier);
    ClickAt(21, 101, Qt::LeftButton, Qt::AltModifier);
    ASSERT_EQ(Objects().size(), 2u);
    EXPECT_TRUE(Objects()[0]->Closed);
    EXPECT_EQ(Objects()[0]->Points.back(), (tagDPOINT{20, 100})) << "the closing press ends on the first point";
    EXPECT_FALSE(Objects()[1]->Closed);
}

} // namespace
