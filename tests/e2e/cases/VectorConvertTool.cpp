// The Convert tool in the running program: a two-segment line picked, its middle anchor dragged out into a smooth node with mirrored
// handles, then a click on the anchor makes it a corner again; Undo takes
// the click back and the saved block holds the smooth node.
#include "VectorDesign.h"
#include "CanvasCase.h"

#include "foundation/core/ToolNumbers.h"
#include "image/window/MainImageForm.h"
#include "vector/VectorServices.h"

namespace {

using e2edesign::TFixture;

class VectorConvertTool : public e2e::TCanvasCase {
protected:
    const TVecDataList& Objects() { return ActiveDesign()->NVector->ObjectList; }
};

TEST_F(VectorConvertTool, ADragPullsMirroredHandlesAndAClickMakesACorner) {
    QWidget* form = StartVectorTool();
    ASSERT_NE(form, nullptr);
    ClickAt(20, 100);
    Move(60, 100);
    ClickAt(100, 100);
    Move(140, 100);
    ClickAt(180, 100);
    ClickChild(form, "sbLine");
    ASSERT_EQ(Objects().size(), 1u);
    ASSERT_EQ(Objects()[0]->Count, 2);

    // The point tools pick the path with a click on its outline.
    ClickChild(form, "sbDirectSelect");
    ClickAt(60, 100);
    ASSERT_TRUE(Objects()[0]->Selected);
    ClickChild(form, "sbConvertDirection");
    Move(100, 100);
    Drag(QPoint(100, 100), QPoint(130, 80));
    const TVecData& o = *Objects()[0];
    EXPECT_EQ(o.Points[4], (tagDPOINT{130, 80}));
    EXPECT_EQ(o.Points[2], (tagDPOINT{70, 120})) << "the mirror image through the anchor";
    EXPECT_EQ(o.Points[3], (tagDPOINT{100, 100}));

    Move(100, 100);
    ClickAt(100, 100);
    EXPECT_EQ(o.Points[2], (tagDPOINT{100, 100}));
    EXPECT_EQ(o.Points[4], (tagDPOINT{100, 100}));
    Key(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_TRUE(WaitUntil([&] { return Objects()[0]->Points[4] == tagDPOINT{130, 80}; }, "the corner undone"));

    const QString saved = Scratch("work/converted.tfc");
    SaveAs(saved);
    const TVecDataList back = ReadSavedObjects(saved);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0]->Points[2], (tagDPOINT{70, 120}));
    EXPECT_EQ(back[0]->Points[4], (tagDPOINT{130, 80}));
}

} // namespace
