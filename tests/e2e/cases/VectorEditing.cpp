// Editing vector objects in the running program: two lines drawn, one picked
// with a click, dragged, turned with the rotation tool towards the mouse and
// nudged with an arrow key; the saved design's vector block holds the moved
// and turned line and the untouched one. Undo takes the nudge back.
#include "VectorDesign.h"
#include "CanvasCase.h"

#include "colour/core/Palette.h"
#include "foundation/core/ToolNumbers.h"
#include "image/UnionBitmap.h"
#include "image/window/MainImageForm.h"
#include "image/window/core/DesignReader.h"
#include "platform/File.h"
#include "vector/VectorServices.h"
#include "vector/core/files/VecBlock.h"

#include <QComboBox>
#include <cmath>

namespace {

using e2edesign::TFixture;

class VectorEditing : public e2e::TCanvasCase {
protected:
    const TVecDataList& Objects() { return ActiveDesign()->NVector->ObjectList; }
    TVecDataList ReadObjects(const QString& path) { return ReadSavedObjects(path); }
    static QPointF Start(const TVecData& o) { return o.Points.front().ToPointF(); }
    static QPointF End(const TVecData& o) { return o.Points.back().ToPointF(); }
    // The vector tool started and two lines drawn, at y 40 and 120 from x 20
    // to 100, each ended by choosing Line again; null when the tool did not start.
    QWidget* StartWithTwoLines() {
        QWidget* form = StartVectorTool();
        if (!form) return nullptr;
        for (int y : {40, 120}) {
            ClickAt(20, y);
            Move(60, y);
            ClickAt(100, y);
            ClickChild(form, "sbLine");
        }
        return form;
    }
};

TEST_F(VectorEditing, ALineIsPickedDraggedTurnedAndNudgedAndSavedSo) {
    QWidget* form = StartWithTwoLines();
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(Objects().size(), 2u);

    // A click on the second line picks it alone.
    ClickChild(form, "sbObjectEdit");
    ClickAt(60, 121);
    ASSERT_TRUE(Objects()[1]->Selected);
    EXPECT_FALSE(Objects()[0]->Selected);

    // A drag from the line moves it with the mouse: one undo step.
    Move(60, 120);
    Drag(QPoint(60, 120), QPoint(90, 140));
    EXPECT_EQ(Start(*Objects()[1]), QPointF(50, 140));
    EXPECT_EQ(End(*Objects()[1]), QPointF(130, 140));
    EXPECT_EQ(Start(*Objects()[0]), QPointF(20, 40));

    // The rotation tool: the mouse straight above the centre shows a quarter
    // turn, and a press applies it about the centre (90, 140).
    ClickChild(form, "sbRotation");
    Move(90, 60);
    ClickAt(90, 60);
    EXPECT_NEAR(Start(*Objects()[1]).x(), 90.0, 1e-6);
    EXPECT_NEAR(Start(*Objects()[1]).y(), 180.0, 1e-6);
    EXPECT_NEAR(End(*Objects()[1]).y(), 100.0, 1e-6);

    // Back to object editing: the right arrow nudges the selection one pixel.
    ClickChild(form, "sbObjectEdit");
    ASSERT_TRUE(Objects()[1]->Selected);
    Key(Qt::Key_Right);
    EXPECT_NEAR(Start(*Objects()[1]).x(), 91.0, 1e-6);

    // The edit panel's width and line type go to the selection.
    auto* width = qobject_cast<QComboBox*>(Child(form, "EditPenComboBox"));
    ASSERT_NE(width, nullptr);
    Click(width);
    KeyTo(width, Qt::Key_A, Qt::ControlModifier);
    Type(width, "5");
    KeyTo(width, Qt::Key_Return);
    EXPECT_EQ(Objects()[1]->PenWidth, 5.0);
    auto* style = qobject_cast<QComboBox*>(Child(form, "EditPenStyleBox"));
    ASSERT_NE(style, nullptr);
    KeyTo(style, Qt::Key_Down);  // from solid to the next kind, dashes
    EXPECT_EQ(Objects()[1]->DashStyle, 1);
    EXPECT_EQ(Objects()[0]->DashStyle, 0);

    const QString saved = Scratch("work/edited.tfc");
    SaveAs(saved);
    const TVecDataList back = ReadObjects(saved);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(Start(*back[0]), QPointF(20, 40));
    EXPECT_EQ(End(*back[0]), QPointF(100, 40));
    EXPECT_NEAR(Start(*back[1]).x(), 91.0, 1e-6);
    EXPECT_NEAR(Start(*back[1]).y(), 180.0, 1e-6);
    EXPECT_NEAR(End(*back[1]).x(), 91.0, 1e-6);
    EXPECT_NEAR(End(*back[1]).y(), 100.0, 1e-6);
    EXPECT_EQ(back[1]->Bounds, (TVecRect{91, 100, 91, 180}));
    EXPECT_EQ(back[1]->PenWidth, 5.0);
    EXPECT_EQ(back[1]->DashStyle, 1);
}

// The width box shows the width of the object last picked; that shown
// width is no choice of the designer's: the focus leaving the box leaves
// every selected object at its own width and makes no step.
TEST_F(VectorEditing, TheWidthShownForAPickedObjectGoesToNoOtherObject) {
    QWidget* form = StartWithTwoLines();
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(Objects().size(), 2u);
    ClickChild(form, "sbObjectEdit");
    auto* width = qobject_cast<QComboBox*>(Child(form, "EditPenComboBox"));
    ASSERT_NE(width, nullptr);
    // The second line chosen 3 wide, then the first added to the selection.
    ClickAt(60, 121);
    Click(width);
    KeyTo(width, Qt::Key_A, Qt::ControlModifier);
    Type(width, "3");
    KeyTo(width, Qt::Key_Return);
    ASSERT_EQ(Objects()[1]->PenWidth, 3.0);
    const double first = Objects()[0]->PenWidth;
    ASSERT_NE(first, 3.0);
    ClickAt(60, 41, Qt::LeftButton, Qt::ShiftModifier);
    ASSERT_TRUE(Objects()[0]->Selected && Objects()[1]->Selected);
    EXPECT_EQ(width->currentText(), QString::number(first)) << "the box shows the picked line's width";
    const int steps = ActiveDesign()->VectorUndo->StepCount();

    Click(width);
    KeyTo(width, Qt::Key_Tab);
    EXPECT_FALSE(width->hasFocus());
    EXPECT_EQ(Objects()[0]->PenWidth, first);
    EXPECT_EQ(Objects()[1]->PenWidth, 3.0) << "the shown width went to the other line";
    EXPECT_EQ(ActiveDesign()->VectorUndo->StepCount(), steps);

    // A width chosen for both is one step; chosen again, when every selected
    // object has it already, none.
    for (const int more : {1, 0}) {
        Click(width);
        KeyTo(width, Qt::Key_A, Qt::ControlModifier);
        Type(width, "3");
        KeyTo(width, Qt::Key_Return);
        EXPECT_EQ(Objects()[0]->PenWidth, 3.0);
        EXPECT_EQ(ActiveDesign()->VectorUndo->StepCount(), steps + 1) << (more ? "chosen" : "chosen again");
    }
}

// Through the rubber band, the pop-up menu of the object tools and their
// panels: two lines picked by a band and a Shift+click, grouped, picked together by one click, copied and pasted (the copies in a
// group of their own, floating with the mouse until a click puts them down), recoloured, sent to the back and
// deleted again; the saved block holds what is left.
TEST_F(VectorEditing, ThePopUpGroupsCopiesPastesAndDeletesAndThePanelsRecolourAndArrange) {
    QWidget* form = StartWithTwoLines();
    ASSERT_NE(form, nullptr);
    ClickChild(form, "sbObjectEdit");
    // A rubber band from an empty place over the first line picks it alone;
    // Shift+click adds the second.
    Move(5, 20);
    Drag(QPoint(5, 20), QPoint(110, 60));
    ASSERT_TRUE(Objects()[0]->Selected);
    EXPECT_FALSE(Objects()[1]->Selected);
    ClickAt(60, 120, Qt::LeftButton, Qt::ShiftModifier);
    ASSERT_TRUE(Objects()[0]->Selected && Objects()[1]->Selected);
    // A right click on the design opens the tool window's pop-up.
    const auto popup = [&](const QStringList& path) { PalettePopup(path, QPoint(200, 80)); };
    popup({"Make Group", "Group3"});  // numbered group 3: the two lines
    EXPECT_EQ(Objects()[0]->GroupNumber % 10000, 8);
    EXPECT_EQ(Objects()[1]->GroupNumber % 10000, 8);
    popup({"Group"});
    EXPECT_NE(Objects()[0]->GroupNumber / 10000, 0);
    EXPECT_EQ(Objects()[0]->GroupNumber, Objects()[1]->GroupNumber);
    Move(200, 80);  // the pointer leaves the outline: a press picks again
    ClickAt(200, 80);  // empty canvas: nothing selected
    EXPECT_FALSE(Objects()[0]->Selected || Objects()[1]->Selected);
    popup({"Select Group", "Group3"});
    EXPECT_TRUE(Objects()[0]->Selected && Objects()[1]->Selected);
    Move(200, 80);
    ClickAt(200, 80);
    ClickAt(60, 40);  // one click picks the whole group
    ASSERT_TRUE(Objects()[0]->Selected && Objects()[1]->Selected);

    popup({"Copy"});
    popup({"Paste"});
    ASSERT_EQ(Objects().size(), 4u);
    EXPECT_TRUE(Objects()[2]->Selected && Objects()[3]->Selected);
    EXPECT_FALSE(Objects()[0]->Selected);
    EXPECT_NE(Objects()[2]->GroupNumber, Objects()[0]->GroupNumber);
    EXPECT_EQ(Objects()[2]->GroupNumber, Objects()[3]->GroupNumber);
    // The copies float with the mouse; a click puts them down about it.
    Move(150, 150);
    ClickAt(150, 150);
    EXPECT_FALSE(ActiveDesign()->NVector->MergeActive);
    EXPECT_EQ(Start(*Objects()[2]), QPointF(110, 110));
    EXPECT_EQ(Start(*Objects()[3]), QPointF(110, 190));

    // Recoloured with the palette's colour, then sent to the back.
    ChooseInPaletteGrid(3);
    const std::uint32_t ink = ActiveDesign()->ForegroundColorRef();
    ClickChild(form, "sbColor");
    ClickChild(form, "btColorChange");
    EXPECT_EQ(Objects()[2]->PenColor, ink);
    EXPECT_NE(Objects()[0]->PenColor, ink);
    ClickChild(form, "sbArrange");
    ClickChild(form, "btBack");
    EXPECT_EQ(Objects()[0]->PenColor, ink);
    EXPECT_EQ(Objects()[1]->PenColor, ink);

    popup({"Delete"});
    ASSERT_EQ(Objects().size(), 2u);
    const QString saved = Scratch("work/arranged.tfc");
    SaveAs(saved);
    const TVecDataList back = ReadObjects(saved);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(Start(*back[0]), QPointF(20, 40));
    EXPECT_NE(back[0]->PenColor, ink);
}

// The direct selection tool: a click picks the path, a drag from its middle
// anchor moves that anchor alone, the arrow key nudges it further.
TEST_F(VectorEditing, TheDirectSelectionToolDragsAndNudgesOneAnchor) {
    QWidget* form = StartVectorTool();
    ASSERT_NE(form, nullptr);
    ClickAt(20, 40);
    Move(60, 40);
    ClickAt(100, 40);
    ClickAt(180, 40);
    ClickChild(form, "sbLine");
    ASSERT_EQ(Objects().size(), 1u);
    ASSERT_EQ(Objects()[0]->Points.size(), 7u);

    ClickChild(form, "sbDirectSelect");
    ClickAt(60, 40);
    ASSERT_TRUE(Objects()[0]->Selected);
    // The picked path shows its anchors' marks in cyan over the canvas.
    ASSERT_TRUE(WaitUntil([&] { return ShownAt(CanvasPicture(), 17, 37) == 0x00FFFF; }, "the anchor's mark"));
    EXPECT_EQ(ShownAt(CanvasPicture(), 177, 43), 0x00FFFFu);
    Move(100, 40);  // the hover finds the middle anchor
    Drag(QPoint(100, 40), QPoint(110, 70));
    EXPECT_EQ(Objects()[0]->Points[3].ToPointF(), QPointF(110, 70));
    EXPECT_EQ(Objects()[0]->Points[0].ToPointF(), QPointF(20, 40));
    EXPECT_EQ(Objects()[0]->Points[6].ToPointF(), QPointF(180, 40));
    Key(Qt::Key_Down);
    EXPECT_EQ(Objects()[0]->Points[3].ToPointF(), QPointF(110, 71));

    const QString saved = Scratch("work/points.tfc");
    SaveAs(saved);
    const TVecDataList back = ReadObjects(saved);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0]->Points[3].ToPointF(), QPointF(110, 71));
    EXPECT_EQ(back[0]->Points[6].ToPointF(), QPointF(180, 40));
}

} // namespace
