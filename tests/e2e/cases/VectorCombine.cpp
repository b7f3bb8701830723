// Combining vector objects in the running program: two overlapping
// rectangles drawn, both picked (Shift adds), merged with the cutting
// panel's button; the saved design's vector block holds the one outline of
// their union; Undo brings the two rectangles back and Redo the outline.
// The first-point button closes the line being drawn; the user dash edits
// dash the selected line.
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

#include <QPainterPath>

namespace {

using e2edesign::TFixture;

class VectorCombine : public e2e::TCanvasCase {
protected:
    const TVecDataList& Objects() { return ActiveDesign()->NVector->ObjectList; }
    TVecDataList ReadObjects(const QString& path) { return ReadSavedObjects(path); }
    static QPainterPath Outline(const TVecData& o) {
        QPainterPath path(o.Points[0].ToPointF());
        for (std::size_t i = 1; i + 2 < o.Points.size(); i += 3)
            path.cubicTo(o.Points[i].ToPointF(), o.Points[i + 1].ToPointF(), o.Points[i + 2].ToPointF());
        path.closeSubpath();
        return path;
    }
    // Two rectangles drawn corner to corner, picked on their outlines (Shift
    // adds the second) and merged with the cutting panel's button.
    void MergeTwoRectangles(QWidget* form, QRect a, QRect b, QPoint pickA, QPoint pickB) {
        for (const QRect& r : {a, b}) {
            ClickChild(form, "sbRect");
            ClickAt(r.left(), r.top());
            ClickAt(r.right(), r.bottom());
        }
        ASSERT_EQ(Objects().size(), 2u);
        ClickChild(form, "sbObjectEdit");
        ClickAt(pickA.x(), pickA.y());
        ClickAt(pickB.x(), pickB.y(), Qt::LeftButton, Qt::ShiftModifier);
        ASSERT_TRUE(Objects()[0]->Selected && Objects()[1]->Selected);
        ClickChild(form, "sbCutting");
        ClickChild(form, "sbMerge");
    }
};

TEST_F(VectorCombine, TwoRectanglesMergedWithTheCuttingPanelAreSavedAsOneOutline) {
    QWidget* form = StartVectorTool();
    ASSERT_NE(form, nullptr);
    MergeTwoRectangles(form, QRect(QPoint(40, 40), QPoint(140, 120)), QRect(QPoint(90, 80), QPoint(200, 160)),
                       QPoint(40, 60), QPoint(200, 100));
    ASSERT_EQ(Objects().size(), 1u);
    const QPainterPath merged = Outline(*Objects()[0]);
    EXPECT_TRUE(merged.contains(QPointF(60, 60)) && merged.contains(QPointF(180, 140)) &&
                merged.contains(QPointF(115, 100)));
    EXPECT_FALSE(merged.contains(QPointF(180, 60)) || merged.contains(QPointF(60, 140)));

    // One undo step: Undo brings both rectangles back, Redo the outline.
    ClickChild(form, "sbUndoRedo");
    ClickChild(form, "btUndo");
    EXPECT_EQ(Objects().size(), 2u);
    ClickChild(form, "btRedo");
    ASSERT_EQ(Objects().size(), 1u);

    const QString saved = Scratch("work/merged.tfc");
    SaveAs(saved);
    const TVecDataList back = ReadObjects(saved);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_TRUE(back[0]->Closed);
    EXPECT_EQ(back[0]->Points, Objects()[0]->Points);
}

// Two rectangles drawn side by side with one shared edge merge into the one
// rectangle that covers both, as one undo step.
TEST_F(VectorCombine, RectanglesSharingAnEdgeMergeIntoOneOutline) {
    QWidget* form = StartVectorTool();
    ASSERT_NE(form, nullptr);
    MergeTwoRectangles(form, QRect(QPoint(40, 40), QPoint(100, 100)), QRect(QPoint(100, 40), QPoint(160, 100)),
                       QPoint(40, 70), QPoint(160, 70));
    ASSERT_EQ(Objects().size(), 1u);
    const QPainterPath merged = Outline(*Objects()[0]);
    EXPECT_TRUE(merged.contains(QPointF(70, 70)) && merged.contains(QPointF(130, 70)) &&
                merged.contains(QPointF(100, 70)));
    EXPECT_FALSE(merged.contains(QPointF(170, 70)) || merged.contains(QPointF(100, 110)));
    EXPECT_EQ(Objects()[0]->Bounds, (TVecRect{40, 40, 160, 100}));
    ClickChild(form, "sbUndoRedo");
    ClickChild(form, "btUndo");
    EXPECT_EQ(Objects().size(), 2u);
}

// The first-point button closes the line being drawn back to its first
// point; the next press starts a new object.
TEST_F(VectorCombine, TheFirstPointButtonClosesTheLineBeingDrawn) {
    QWidget* form = StartVectorTool();
    ASSERT_NE(form, nullptr);
    ClickAt(20, 150);
    Move(60, 150);
    ClickAt(100, 150);
    ClickAt(100, 200);
    ASSERT_EQ(Objects().size(), 1u);
    ASSERT_EQ(Objects()[0]->Count, 2);
    ClickChild(form, "btFirstPoint");
    const TVecData& closed = *Objects()[0];
    EXPECT_TRUE(closed.Closed);
    EXPECT_FALSE(closed.Fill) << "the fill box is off for lines";
    ASSERT_EQ(closed.Count, 3);
    EXPECT_EQ(closed.Points.back(), closed.Points.front());
    ClickAt(150, 100);
    ClickAt(190, 100);
    EXPECT_EQ(Objects().size(), 2u) << "a new object after the closed one";
}

// The user dash edits of the edit panel: lengths typed and taken with Enter
// give the selected line the user dash in multiples of its width.
TEST_F(VectorCombine, UserDashLengthsTypedInTheEditPanelDashTheSelectedLine) {
    QWidget* form = StartVectorTool();
    ASSERT_NE(form, nullptr);
    ClickAt(20, 60);
    Move(60, 60);
    ClickAt(120, 60);
    ClickChild(form, "sbLine");
    ASSERT_EQ(Objects().size(), 1u);
    const double width = Objects()[0]->PenWidth;
    ASSERT_GT(width, 0.0);
    ClickChild(form, "sbObjectEdit");
    ClickAt(70, 60);
    ASSERT_TRUE(Objects()[0]->Selected);
    const char* lengths[] = {"10", "5", "2", "5"};
    for (int i = 0; i < 4; ++i) {
        auto* edit = Child(form, QStringLiteral("eUserDash%1").arg(i + 1).toLatin1().constData());
        ASSERT_NE(edit, nullptr);
        Click(edit);
        Type(edit, lengths[i]);
    }
    KeyTo(Child(form, "eUserDash4"), Qt::Key_Return);
    const TVecData& line = *Objects()[0];
    EXPECT_EQ(line.DashStyle, 5);
    EXPECT_EQ(line.UserDash[0], 4);
    EXPECT_DOUBLE_EQ(line.UserDash[1], 10 / width);
    EXPECT_DOUBLE_EQ(line.UserDash[3], 2 / width);
}

} // namespace
