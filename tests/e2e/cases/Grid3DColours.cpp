// The grid colours of the 3D grid-mapping tool: a grid drawn in the default
// colours, the Color button's dialog giving the grid lines another colour,
// and Cancel changing nothing.
#include "Grid3DCase.h"

#include "foundation/ColorPicker.h"
#include "mapping3d/Menu3DForm.h"

#include <QPushButton>
#include <QRadioButton>

namespace {

class Grid3DColours : public e2e::TGrid3DCase {
protected:
    // Whether the canvas shows `rgb` at the design pixel or beside it (lines may fall a pixel off).
    bool ShownNear(int x, int y, std::uint32_t rgb) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (ShownColour(x + dx, y + dy) == rgb) return true;
        return false;
    }
};

TEST_F(Grid3DColours, TheColourDialogRecoloursTheGridLines) {
    TMenu3DForm* tool = StartTool();
    ASSERT_NE(tool, nullptr);
    BoxGrid(tool, {40, 40}, {240, 140});
    // The top line of the current grid runs from (40, 40) to (59, 40): white.
    ASSERT_TRUE(WaitUntil([&] { return ShownNear(50, 40, 0xFFFFFF); }, "the white grid line"));
    EXPECT_EQ(tool->ElementColor(TMenu3DForm::geNormal), 0x00FFFFu);  // yellow points

    // Cancel leaves the colours as they were.
    WithModal([&] { ClickChild(tool, "sbGSetting"); },
              [](QWidget* dialog) {
                  auto* picker = qobject_cast<TColorPicker*>(dialog);
                  ASSERT_NE(picker, nullptr);
                  picker->rzrbGrid->click();
                  picker->RzColorPicker1->SelectColor(QColor(0, 0, 255));
                  picker->btnCancel->click();
              });
    EXPECT_EQ(tool->ElementColor(TMenu3DForm::geGridLine), 0xFFFFFFu);

    // The grid lines blue, the selected point lime: the lines are drawn again in blue.
    WithModal([&] { ClickChild(tool, "sbGSetting"); },
              [](QWidget* dialog) {
                  auto* picker = qobject_cast<TColorPicker*>(dialog);
                  ASSERT_NE(picker, nullptr);
                  EXPECT_EQ(picker->SwatchColor(0), QColor(255, 255, 255));  // shown as they are
                  EXPECT_EQ(picker->SwatchColor(5), QColor(255, 0, 0));
                  picker->rzrbGrid->click();
                  picker->RzColorPicker1->SelectColor(QColor(0, 0, 255));
                  picker->rzrbSelect->click();
                  picker->RzColorPicker1->SelectColor(QColor(0, 255, 0));
                  picker->btnOk->click();
              });
    EXPECT_EQ(tool->ElementColor(TMenu3DForm::geGridLine), 0xFF0000u);  // blue as a colour word
    EXPECT_EQ(tool->GridPens[0], 0x00FF00u);                             // the selected point's entry, red before
    EXPECT_EQ(tool->GridPens[13], 0x808080u);                            // the other grids keep gray
    ASSERT_TRUE(WaitUntil([&] { return ShownNear(50, 40, 0x0000FF); }, "the blue grid line"));
}

// The overlay: other grids as their outline only, the current grid's points
// as 3 x 3 markers, and the rubber box following the pointer between a box's
// two presses.
TEST_F(Grid3DColours, TheOverlayShowsOutlinesMarkersAndTheRubberBox) {
    TMenu3DForm* tool = StartTool();
    ASSERT_NE(tool, nullptr);
    BoxGrid(tool, {40, 40}, {240, 140});
    BoxGrid(tool, {20, 170}, {120, 230});
    TData3D& data = *ActiveDesign()->Data3D;
    ASSERT_EQ(data.GridCount, 2);
    ASSERT_EQ(tool->CurrentGrid, 1);
    const std::uint32_t gray = 0x808080, white = 0xFFFFFF, yellow = 0xFFFF00;
    // Grid 1's border in gray, its inner lines not drawn.
    const TGridData& first = data.Grids[0];
    const int innerY = first.At(0, 1)->Y;
    ASSERT_TRUE(WaitUntil([&] { return ShownNear(50, 40, gray); }, "the other grid's outline"));
    EXPECT_FALSE(ShownNear(50, innerY, gray) || ShownNear(50, innerY, white)) << "inner line at " << innerY;
    // The current grid's corner point: a yellow marker one pixel round it.
    const TGridData& second = data.Grids[1];
    const QPoint corner(second.At(0, 0)->X, second.At(0, 0)->Y);
    EXPECT_EQ(ShownColour(corner.x() + 1, corner.y() + 1), yellow);

    // Create: after the first press the box follows the pointer.
    CreateStep(tool);
    const std::uint32_t before = ShownColour(200, 200);
    ClickAt(150, 180);
    Move(250, 200);
    EXPECT_TRUE(WaitUntil([&] { return ShownColour(200, 200) != before || ShownColour(200, 199) != before; },
                          "the rubber box's bottom edge"));
}

} // namespace
