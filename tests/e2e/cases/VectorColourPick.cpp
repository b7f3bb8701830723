// The colour pick while the vector tool's colour tool is current: a middle
// click on an object's outline chooses the object's colour, not the pixel's
// under it; off the objects the pixel's colour is chosen as before.
#include "CanvasCase.h"

#include "foundation/core/ToolNumbers.h"
#include "image/window/MainImageForm.h"
#include "vector/VectorServices.h"

namespace {

using e2edesign::TFixture;

class VectorColourPick : public e2e::TCanvasCase {
protected:
    const TVecDataList& Objects() { return ActiveDesign()->NVector->ObjectList; }
};

TEST_F(VectorColourPick, MiddleClickOnAnObjectChoosesItsColour) {
    QWidget* form = StartVectorTool();
    ASSERT_NE(form, nullptr);
    ChooseInPaletteGrid(3);
    const std::uint32_t ink = ActiveDesign()->ForegroundColorRef();
    ClickChild(form, "sbRect");
    ClickAt(100, 100);
    ClickAt(140, 130);
    ASSERT_EQ(Objects().size(), 1u);
    ASSERT_EQ(Objects()[0]->PenColor, ink);

    ChooseInPaletteGrid(5);
    const std::uint32_t other = ActiveDesign()->ForegroundColorRef();
    ASSERT_NE(other, ink);
    ClickChild(form, "sbObjectEdit");
    ClickAt(100, 115);
    ASSERT_TRUE(Objects()[0]->Selected);
    ClickChild(form, "sbColor");
    ClickAt(300, 200, Qt::MiddleButton);
    const std::uint32_t pixel = ActiveDesign()->ForegroundColorRef();
    ASSERT_NE(pixel, ink) << "the design's pixel off the objects";
    ClickAt(100, 115, Qt::MiddleButton);
    EXPECT_EQ(ActiveDesign()->ForegroundColorRef(), ink) << "the outline's colour, not the pixel's under it";
}

} // namespace
