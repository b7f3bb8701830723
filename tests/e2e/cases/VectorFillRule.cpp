// The fill rule in the running program: a star drawn in one stroke with the
// line tool and filled from the fill panel shows its doubly enclosed centre
// open (even-odd); filled again with the same colour it switches to winding
// and the centre fills. The saved design keeps the rule.
#include "CanvasCase.h"
#include "VectorDesign.h"

#include "image/window/MainImageForm.h"
#include "vector/VectorServices.h"

namespace {

class VectorFillRule : public e2e::TCanvasCase {
protected:
    const TVecDataList& Objects() { return ActiveDesign()->NVector->ObjectList; }
};

TEST_F(VectorFillRule, AStarFilledOnceShowsItsCentreOpenAndFilledAgainFillsIt) {
    QWidget* form = StartVectorTool();
    ASSERT_NE(form, nullptr);
    // The corners of a star about (160, 120), every second one in turn.
    const QPoint corners[] = {{160, 40}, {207, 185}, {84, 95}, {236, 95}, {113, 185}};
    ClickAt(corners[0].x(), corners[0].y());
    Move(180, 100);
    for (int k = 1; k < 5; ++k) ClickAt(corners[k].x(), corners[k].y());
    ClickChild(form, "btFirstPoint");
    ASSERT_EQ(Objects().size(), 1u);
    ASSERT_TRUE(Objects()[0]->Closed);
    ClickChild(form, "sbObjectEdit");
    ClickAt(160, 95);  // on the edge across the top
    ASSERT_TRUE(Objects()[0]->Selected);

    ChooseInPaletteGrid(4);
    const std::uint32_t fill = ActiveDesign()->ForegroundColorRef();
    const std::uint32_t shownFill = (fill & 0xFF) << 16 | (fill & 0xFF00) | (fill >> 16 & 0xFF);
    const QImage blank = CanvasPicture();
    ClickChild(form, "sbFill");
    ClickChild(form, "btColorFill");
    ASSERT_TRUE(Objects()[0]->Fill);
    EXPECT_FALSE(Objects()[0]->Winding);
    QImage shown = CanvasPicture();
    EXPECT_EQ(ShownAt(shown, 160, 60), shownFill) << "a point of the star";
    EXPECT_EQ(ShownAt(shown, 160, 125), ShownAt(blank, 160, 125)) << "the centre stays open";

    ClickChild(form, "btColorFill");
    EXPECT_TRUE(Objects()[0]->Winding);
    shown = CanvasPicture();
    EXPECT_EQ(ShownAt(shown, 160, 60), shownFill);
    EXPECT_EQ(ShownAt(shown, 160, 125), shownFill) << "the centre filled";

    const QString saved = Scratch("work/star.tfc");
    SaveAs(saved);
    const TVecDataList back = ReadSavedObjects(saved);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_TRUE(back[0]->Winding);
    EXPECT_TRUE(back[0]->Fill);
}

} // namespace
