// The zigzag entry of the edit panel's line types in the running program: a
// rectangle picked and turned by the zigzag dialog (smooth, the four pieces
// it opens with, Run) into a smooth closed curve as one undo step, kept in
// the saved vector block.
#include "VectorDesign.h"
#include "CanvasCase.h"

#include "foundation/core/ToolNumbers.h"
#include "image/window/MainImageForm.h"
#include "vector/VectorServices.h"

#include <QComboBox>

namespace {

using e2edesign::TFixture;

class VectorZigZag : public e2e::TCanvasCase {
protected:
    const TVecDataList& Objects() { return ActiveDesign()->NVector->ObjectList; }
    // Every node's out-handle the mirror image of its in-handle, off the anchor.
    static bool Smooth(const TVecData& o) {
        for (std::size_t j = 3; j + 3 < o.Points.size(); j += 3) {
            const tagDPOINT& a = o.Points[j];
            if (o.Points[j + 1] == a || std::abs(o.Points[j + 1].x - a.x - (a.x - o.Points[j - 1].x)) > 1e-6) return false;
        }
        return true;
    }
};

TEST_F(VectorZigZag, TheZigZagLineTypeMakesARectangleASmoothCurve) {
    QWidget* form = StartVectorTool();
    ASSERT_NE(form, nullptr);
    ClickChild(form, "sbRect");
    ClickAt(40, 40);
    ClickAt(140, 140);
    ClickChild(form, "sbObjectEdit");
    ClickAt(40, 90);
    ASSERT_TRUE(Objects()[0]->Selected);
    ASSERT_FALSE(Smooth(*Objects()[0]));

    auto* style = qobject_cast<QComboBox*>(Child(form, "EditPenStyleBox"));
    ASSERT_NE(style, nullptr);
    KeyTo(style, Qt::Key_End);  // the last entry, "Zig Zag": the dialog opens
    QWidget* dialog = WaitForShown("ZigZagDialog");
    ASSERT_NE(dialog, nullptr);
    ClickChild(dialog, "rbtnZigZagSmooth");
    ClickChild(dialog, "btZigZagOK");
    const TVecData& o = *Objects()[0];
    EXPECT_EQ(o.Count, 4);
    EXPECT_TRUE(o.Closed);
    EXPECT_EQ(o.Points.back(), o.Points.front());
    EXPECT_TRUE(Smooth(o));
    EXPECT_EQ(o.DashStyle, 0) << "the line type of the path stays";

    // One undo step: Undo gives the straight sides back, Redo the curve.
    Key(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_TRUE(WaitUntil([&] { return !Smooth(*Objects()[0]); }, "the straight sides back"));
    Key(Qt::Key_Y, Qt::ControlModifier);
    ASSERT_TRUE(WaitUntil([&] { return Smooth(*Objects()[0]); }, "the curve again"));

    const QString saved = Scratch("work/zigzag.tfc");
    SaveAs(saved);
    const TVecDataList back = ReadSavedObjects(saved);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0]->Count, 4);
    EXPECT_TRUE(Smooth(*back[0]));
}

// The dialog's own values: eight corner teeth 10 pixels high (7 segments
// typed are made 8, closed paths taking even counts), Run; opened again and
// cancelled, the paths stay as they were and no undo step is left.
TEST_F(VectorZigZag, TheDialogsValuesMakeCornerTeethAndCancelLeavesNothing) {
    QWidget* form = StartVectorTool();
    ASSERT_NE(form, nullptr);
    ClickChild(form, "sbRect");
    ClickAt(40, 40);
    ClickAt(140, 140);
    ClickChild(form, "sbObjectEdit");
    ClickAt(40, 90);
    ASSERT_TRUE(Objects()[0]->Selected);
    auto* style = qobject_cast<QComboBox*>(Child(form, "EditPenStyleBox"));
    ASSERT_NE(style, nullptr);
    const auto open = [&] {
        // The entry chosen again from a plain line type: the box shows the last choice.
        KeyTo(style, Qt::Key_Home);
        KeyTo(style, Qt::Key_End);
        return WaitForShown("ZigZagDialog");
    };
    QWidget* dialog = open();
    ASSERT_NE(dialog, nullptr);
    const auto enter = [&](const char* name, const char* value) {
        QWidget* edit = Child(dialog, name);
        ASSERT_NE(edit, nullptr);
        Click(edit);
        KeyTo(edit, Qt::Key_A, Qt::ControlModifier);
        Type(edit, value);
        KeyTo(edit, Qt::Key_Return);
    };
    enter("edZigZagSegment", "7");
    enter("edZigZagSize", "10");
    ClickChild(dialog, "btZigZagOK");
    const TVecData& o = *Objects()[0];
    ASSERT_EQ(o.Count, 8);
    // Corner teeth: straight segments, the anchors off the square's sides.
    int off = 0;
    for (std::size_t j = 0; j + 3 < o.Points.size(); j += 3) {
        EXPECT_EQ(o.Points[j + 1], o.Points[j]);
        const tagDPOINT& a = o.Points[j];
        const double side = std::min({std::abs(a.x - 40), std::abs(a.x - 140), std::abs(a.y - 40), std::abs(a.y - 140)});
        off += side > 5 ? 1 : 0;
    }
    EXPECT_GE(off, 4);
    const std::vector<tagDPOINT> converted = o.Points;

    ASSERT_TRUE(o.Selected);
    dialog = open();
    ASSERT_NE(dialog, nullptr);
    ClickChild(dialog, "btZigZagClose");
    EXPECT_EQ(Objects()[0]->Points, converted);
    // Left are the first run's step and the plain line type's: two undos give the square back.
    Key(Qt::Key_Z, Qt::ControlModifier);
    Key(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_TRUE(WaitUntil([&] { return Objects()[0]->Count == 4; }, "the square back"));
}

} // namespace

