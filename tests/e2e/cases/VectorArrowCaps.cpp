// The arrow caps of a selected line in the running program: the edit
// panel's line type "Arrow" gives the picked line an arrow head, its cap
// controls show the head, and a new width typed there goes to the line
// (one undo step) and into the saved vector block.
#include "VectorDesign.h"
#include "CanvasCase.h"

#include "foundation/core/ToolNumbers.h"
#include "image/window/MainImageForm.h"
#include "vector/VectorServices.h"

#include <QComboBox>
#include <QSpinBox>

namespace {

using e2edesign::TFixture;

class VectorArrowCaps : public e2e::TCanvasCase {
protected:
    const TVecDataList& Objects() { return ActiveDesign()->NVector->ObjectList; }
};

TEST_F(VectorArrowCaps, TheEditPanelsCapBoxesChangeTheSelectedArrow) {
    QWidget* form = StartVectorTool();
    ASSERT_NE(form, nullptr);
    ClickAt(20, 100);
    Move(100, 100);
    ClickAt(180, 100);
    ClickChild(form, "sbLine");
    ClickChild(form, "sbObjectEdit");
    ClickAt(100, 100);
    ASSERT_TRUE(Objects()[0]->Selected);
    auto* width = qobject_cast<QSpinBox*>(Child(form, "rzspCapWidthEdit"));
    ASSERT_NE(width, nullptr);
    EXPECT_FALSE(width->isEnabled()) << "a line without an arrow";

    auto* style = qobject_cast<QComboBox*>(Child(form, "EditPenStyleBox"));
    ASSERT_NE(style, nullptr);
    for (int i = 0; i < 5; ++i) KeyTo(style, Qt::Key_Down);  // down to "Arrow"
    ASSERT_EQ(style->currentIndex(), 5);
    ASSERT_TRUE(Objects()[0]->StartCap);
    ASSERT_TRUE(width->isEnabled());
    EXPECT_EQ(width->value(), int(Objects()[0]->StartCap->Width));

    const auto steps = ActiveDesign()->VectorUndo->StepCount();
    Click(width);
    KeyTo(width, Qt::Key_A, Qt::ControlModifier);
    Type(width, "7");
    EXPECT_EQ(Objects()[0]->StartCap->Width, 7.0);
    EXPECT_EQ(ActiveDesign()->VectorUndo->StepCount(), steps + 1);

    const QString saved = Scratch("work/arrow.tfc");
    SaveAs(saved);
    const TVecDataList back = ReadSavedObjects(saved);
    ASSERT_EQ(back.size(), 1u);
    ASSERT_TRUE(back[0]->StartCap);
    EXPECT_EQ(back[0]->StartCap->Width, 7.0);
    EXPECT_EQ(back[0]->ArrowType[0], 1);
}

} // namespace
