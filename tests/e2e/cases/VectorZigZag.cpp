// The zigzag entry of the edit panel's line types in the running program: a
// rectangle picked and turned into a smooth closed curve of four pieces (the
// values the zigzag dialog opens with) as one undo step, kept in the saved
// vector block.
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
    StartWith(TFixture::Pattern, "pattern.tfc");
    ClickPalette("sbVector");
    ASSERT_TRUE(WaitForTool(toolVector));
    QWidget* form = WaitForShown("VectorForm");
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
    KeyTo(style, Qt::Key_End);  // the last entry, "Zig Zag"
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

} // namespace
