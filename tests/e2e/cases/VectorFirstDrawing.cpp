// The first drawing on a new design shows: the vector tool's line and filled
// rectangle on the blank full-colour canvas the program opens with are drawn
// in the design's drawing colour, which is not its paper, with the palette
// window shown and without it.
#include "CanvasCase.h"

#include "colour/PaletteForm.h"
#include "image/window/MainImageForm.h"
#include "vector/core/objects/NVector.h"

#include <QCheckBox>

namespace {

class VectorFirstDrawing : public e2e::TCanvasCase, public ::testing::WithParamInterface<bool> {};

TEST_P(VectorFirstDrawing, ALineAndAFilledRectangleShowOnTheBlankCanvas) {
    Start();
    ASSERT_TRUE(WaitUntil([] { return MainImageForm && MainImageForm->IsBuilt() && MainImageForm->isVisible(); },
                          "the start-up canvas"));
    const bool paletteShown = GetParam();
    if (paletteShown != (PaletteForm() && PaletteForm()->isVisible())) Menu({"View", "Palette"});
    ASSERT_EQ(PaletteForm() && PaletteForm()->isVisible(), paletteShown);
    const std::uint32_t paper = ShownColour(200, 200);

    ClickPalette("sbVector");
    ASSERT_TRUE(WaitForTool(toolVector));
    QWidget* form = WaitForShown("VectorForm");
    ASSERT_NE(form, nullptr);
    ClickChild(form, "sbLine");
    ClickAt(20, 40);
    Move(60, 40);
    ClickAt(100, 40);
    ClickChild(form, "sbLine");
    auto* fill = Child<QCheckBox>(form, "cbFill");
    ASSERT_NE(fill, nullptr);
    ClickChild(form, "sbRect");
    if (!fill->isChecked()) Click(fill);
    ClickAt(40, 80);
    Move(90, 120);
    ClickAt(120, 160);
    ASSERT_EQ(ActiveDesign()->NVector->ObjectList.size(), 2u);
    Shot(Canvas(), QStringLiteral("vector-first-drawing-%1").arg(paletteShown ? "palette" : "no-palette"));

    const std::uint32_t line = ShownColour(60, 40);
    EXPECT_NE(line, paper) << "the line is drawn in the paper's colour";
    EXPECT_EQ(ShownColour(80, 120), line) << "the rectangle is not filled in the drawing colour";
    EXPECT_EQ(ShownColour(40, 120), line) << "the rectangle's outline";
    EXPECT_EQ(ShownColour(200, 200), paper);
}

INSTANTIATE_TEST_SUITE_P(Palette, VectorFirstDrawing, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "WithThePaletteWindow" : "WithoutThePaletteWindow");
                         });

} // namespace
