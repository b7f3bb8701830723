// Taking points back while drawing in the running program: Backspace and the
// draw panel's back button each remove the last segment of the line being
// drawn, and the next press carries on from the anchor before it.
#include "VectorDesign.h"
#include "CanvasCase.h"

#include "foundation/core/ToolNumbers.h"
#include "image/window/MainImageForm.h"
#include "vector/VectorServices.h"

namespace {

using e2edesign::TFixture;

class VectorPointBack : public e2e::TCanvasCase {
protected:
    const TVecDataList& Objects() { return ActiveDesign()->NVector->ObjectList; }
};

TEST_F(VectorPointBack, BackspaceAndTheBackButtonTakeSegmentsBack) {
    QWidget* form = StartVectorTool();
    ASSERT_NE(form, nullptr);
    for (const QPoint p : {QPoint(20, 100), QPoint(60, 100), QPoint(100, 100), QPoint(140, 100)}) {
        Move(p.x(), p.y());
        ClickAt(p.x(), p.y());
    }
    ASSERT_EQ(Objects().size(), 1u);
    ASSERT_EQ(Objects()[0]->Count, 3);
    Key(Qt::Key_Backspace);
    EXPECT_EQ(Objects()[0]->Count, 2);
    ClickChild(form, "btDeletePoint");
    EXPECT_EQ(Objects()[0]->Count, 1);
    // The line goes on from (60, 100).
    Move(60, 160);
    ClickAt(60, 160);
    ClickChild(form, "sbLine");
    ASSERT_EQ(Objects()[0]->Count, 2);
    EXPECT_EQ(Objects()[0]->Points[3], (tagDPOINT{60, 100}));
    EXPECT_EQ(Objects()[0]->Points[6], (tagDPOINT{60, 160}));

    const QString saved = Scratch("work/back.tfc");
    SaveAs(saved);
    const TVecDataList back = ReadSavedObjects(saved);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0]->Count, 2);
    EXPECT_EQ(back[0]->Points[6], (tagDPOINT{60, 160}));
}

} // namespace
