// Fitting points in the 3D grid-mapping tool: the picture point recorded for
// a grid made from a box, its marker, and the simulation pinning the fabric
// so the chosen fabric point lands on it.
#include "Grid3DCase.h"

#include "image/window/MainImageForm.h"
#include "mapping3d/Fabric3DForm.h"
#include "mapping3d/Menu3DForm.h"
#include "mapping3d/PatternForm.h"
#include "mapping3d/core/Data3D.h"

#include <QColor>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QToolButton>

namespace {

using e2e::HueOf;

class Grid3DFitting : public e2e::TGrid3DCase {};

TEST_F(Grid3DFitting, TheFabricIsPinnedToThePictureFittingPoint) {
    TMenu3DForm* tool = StartTool();
    ASSERT_NE(tool, nullptr);
    // 11 columns and 6 rows of 19 x 17 cells from (40, 40).
    BoxGrid(tool, {40, 40}, {240, 140});
    TData3D& data = *ActiveDesign()->Data3D;
    ASSERT_EQ(data.GridCount, 1);
    QImage fabric(60, 40, QImage::Format_RGB888);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x) fabric.setPixelColor(x, y, QColor::fromHsl((x * 6) % 360, 255, 128));
    const QString fabricPath = Scratch("fabric.png");
    ASSERT_TRUE(fabric.save(fabricPath));
    TFabric3DForm* dialog = AddFabric(tool, fabricPath);
    ASSERT_NE(dialog, nullptr);

    // The picture point (159, 95) in cell (6, 3), pinned to fabric column 10, as the
    // fabric dialog's pattern view and its "Fitting Point" box set them.
    tool->Set_s_point_LP(159, 95);
    EXPECT_EQ(data.FittingCells[0], QPoint(6, 3));
    data.PatternFittingPoints[0] = QPoint(10, 20);
    data.FittingPointsOn = true;
    Click(dialog->sbSimulation);
    ASSERT_TRUE(WaitUntil([&] { return ActiveDesign()->IsModified() && HueOf(DesignColour(159, 95)) > 0; }, "the mapping"));
    // Unpinned the point reads fabric column 6 x 19 + 5 = 119 (hue 354); pinned, column 10 (hue 60)
    // and its neighbours follow: three pixels right, column 13.
    EXPECT_NEAR(HueOf(DesignColour(159, 95)), 60, 3);
    EXPECT_NEAR(HueOf(DesignColour(162, 95)), 78, 3);
    EXPECT_NEAR(HueOf(DesignColour(60, 60)), ((20 + 11) % 60) * 6, 3);  // the whole grid is shifted
}

// The same pinning from the gestures: the fabric dialog's "Fitting Point" box opens the
// pattern view, a click on the fabric reduced to 1/4 picks the fabric point, a click on
// the picture the picture point, and the dialog's Simulation maps with them.
TEST_F(Grid3DFitting, ThePointsPickedInThePatternViewAndOnThePicturePinTheFabric) {
    TMenu3DForm* tool = StartTool();
    ASSERT_NE(tool, nullptr);
    BoxGrid(tool, {40, 40}, {240, 140});
    QImage fabric(60, 40, QImage::Format_RGB888);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x) fabric.setPixelColor(x, y, QColor::fromHsl((x * 6) % 360, 255, 128));
    const QString fabricPath = Scratch("fabric.png");
    ASSERT_TRUE(fabric.save(fabricPath));
    TFabric3DForm* dialog = AddFabric(tool, fabricPath);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->cbPoint->isEnabled());
    Click(dialog->cbPoint);
    auto* view = static_cast<TPatternForm*>(WaitForShown("PatternForm"));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->stGroupIndex->text(), "1");
    EXPECT_EQ(view->stGridIndex->text(), "1");
    // Reduced to 1/4: the 60 x 40 fabric shows as 15 x 10; view pixel (3, 5) is fabric pixel (12, 20).
    Click(view->sbZoomOut);
    Click(view->sbZoomOut);
    EXPECT_EQ(view->stZoom->text(), "1/4");
    EXPECT_EQ(view->Image->pixmap().size(), QSize(15, 10));
    QTest::mouseClick(view->Image, Qt::LeftButton, Qt::NoModifier, QPoint(3, 5));
    TData3D& data = *ActiveDesign()->Data3D;
    EXPECT_EQ(data.PatternFittingPoints[0], QPoint(12, 20));
    EXPECT_EQ(view->Panels[0]->text(), "(12, 20)");
    // While the view shows, a press on the picture marks the picture point.
    ClickAt(159, 95);
    EXPECT_EQ(data.FittingPoints[0], QPoint(159, 95));
    EXPECT_EQ(data.FittingCells[0], QPoint(6, 3));
    EXPECT_EQ(data.GridCount, 1) << "the press made no grid";
    ASSERT_TRUE(data.FittingPointsOn);

    Click(dialog->sbSimulation);
    ASSERT_TRUE(WaitUntil([&] { return ActiveDesign()->IsModified() && HueOf(DesignColour(162, 95)) > 0; }, "the mapping"));
    // Fabric column 119 without the pin; pinned, the point reads column 12 (hue 72), three pixels right 15.
    EXPECT_NEAR(HueOf(DesignColour(159, 95)), 72, 3);
    EXPECT_NEAR(HueOf(DesignColour(162, 95)), 90, 3);
    // Six clicks on the swatch step the mark colour round to red again.
    Click(view->shPoint);
    EXPECT_EQ(data.FittingPointColor, 0xFF0000u);
    for (int i = 0; i < 5; ++i) Click(view->shPoint);
    EXPECT_EQ(data.FittingPointColor, 0x0000FFu);
}

} // namespace
