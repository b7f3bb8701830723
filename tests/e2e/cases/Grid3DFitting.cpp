// Fitting points in the 3D grid-mapping tool: the picture point recorded for
// a grid made from a box, its marker, and the simulation pinning the fabric
// so the chosen fabric point lands on it.
#include "CanvasCase.h"

#include "image/window/MainImageForm.h"
#include "mapping3d/Menu3DForm.h"
#include "mapping3d/core/Data3D.h"

#include <QColor>
#include <QImage>

namespace {

class Grid3DFitting : public e2e::TCanvasCase {};

int HueOf(std::uint32_t rgb) { return QColor::fromRgb(QRgb(rgb)).hslHue(); }

TEST_F(Grid3DFitting, TheFabricIsPinnedToThePictureFittingPoint) {
    StartWith(e2edesign::TFixture::Pattern, "garment.tfc");
    ClickPalette("sb3D");
    auto* tool = static_cast<TMenu3DForm*>(WaitForShown("Menu3DForm"));
    ASSERT_NE(tool, nullptr);
    // 11 columns and 6 rows of 19 x 17 cells from (40, 40).
    ClickAt(40, 40);
    ClickAt(240, 140);
    TData3D& data = *ActiveDesign()->Data3D;
    ASSERT_EQ(data.GridCount, 1);
    QImage fabric(60, 40, QImage::Format_RGB888);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x) fabric.setPixelColor(x, y, QColor::fromHsl((x * 6) % 360, 255, 128));
    const QString fabricPath = Scratch("fabric.png");
    ASSERT_TRUE(fabric.save(fabricPath));
    TMenu3DForm::FabricChooser() = [fabricPath] { return fabricPath; };
    ClickChild(tool, "sbFabric");
    TMenu3DForm::FabricChooser() = nullptr;

    // The picture point (159, 95) in cell (6, 3), pinned to fabric column 10, as the
    // fabric dialog's pattern view and its "Fitting Point" box set them.
    tool->Set_s_point_LP(159, 95);
    EXPECT_EQ(data.FittingCells[0], QPoint(6, 3));
    data.PatternFittingPoints[0] = QPoint(10, 20);
    data.FittingPointsOn = true;
    ClickChild(tool, "sbSimulation");
    ASSERT_TRUE(WaitUntil([&] { return ActiveDesign()->IsModified() && HueOf(DesignColour(159, 95)) > 0; }, "the mapping"));
    // Unpinned the point reads fabric column 6 x 19 + 5 = 119 (hue 354); pinned, column 10 (hue 60)
    // and its neighbours follow: three pixels right, column 13.
    EXPECT_NEAR(HueOf(DesignColour(159, 95)), 60, 3);
    EXPECT_NEAR(HueOf(DesignColour(162, 95)), 78, 3);
    EXPECT_NEAR(HueOf(DesignColour(60, 60)), ((20 + 11) % 60) * 6, 3);  // the whole grid is shifted
}

} // namespace
