// The 3D grid-mapping tool started from the palette on an opened garment
// picture: a grid made from a box, one of its points dragged, a fabric
// mapped through it, the design saved as .t3d and opened again.
#include "CanvasCase.h"

#include "image/SelvanFile.h"
#include "image/UnionBitmap.h"
#include "image/window/MainImageForm.h"
#include "mapping3d/Menu3DForm.h"
#include "mapping3d/core/Data3D.h"

#include <QColor>
#include <QImage>

namespace {

class Grid3D : public e2e::TCanvasCase {};

// The hue in degrees of a colour as DesignColour gives it (0xRRGGBB).
int HueOf(std::uint32_t rgb) { return QColor::fromRgb(QRgb(rgb)).hslHue(); }

TEST_F(Grid3D, ABoxGridWithADraggedPointMapsAFabricThatASavedT3dKeeps) {
    StartWith(e2edesign::TFixture::Pattern, "garment.tfc");
    ClickPalette("sb3D");
    QWidget* tool = WaitForShown("Menu3DForm");
    ASSERT_NE(tool, nullptr);
    // A box of 201 x 101 with cells of about 20: 11 columns, 6 rows of 19 by 17.
    ClickAt(40, 40);
    Move(150, 100);
    ClickAt(240, 140);
    ClickChild(tool, "sbGModify");
    // Node (2, 1) at (78, 57) picked, dragged and dropped at (100, 80).
    ClickAt(79, 58);
    Move(90, 70);
    ClickAt(100, 80);
    TMainImageForm* design = ActiveDesign();
    ASSERT_TRUE(design && design->Data3D);
    TData3D& data = *design->Data3D;
    ASSERT_EQ(data.GridCount, 1);
    EXPECT_EQ(data.Grids[0].Columns, 11);
    EXPECT_EQ(data.Grids[0].Rows, 6);
    EXPECT_EQ(QPoint(data.Grids[0].At(2, 1)->X, data.Grids[0].At(2, 1)->Y), QPoint(100, 80));

    // A fabric whose hue follows its column, at full saturation and mid lightness.
    QImage fabric(60, 40, QImage::Format_RGB888);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x) fabric.setPixelColor(x, y, QColor::fromHsl((x * 6) % 360, 255, 128));
    const QString fabricPath = Scratch("fabric.png");
    ASSERT_TRUE(fabric.save(fabricPath));
    TMenu3DForm::FabricChooser() = [fabricPath] { return fabricPath; };
    ClickChild(tool, "sbFabric");
    TMenu3DForm::FabricChooser() = nullptr;
    ASSERT_EQ(data.FabricList.size(), 1u);
    const std::uint32_t outside = DesignColour(20, 20);
    ClickChild(tool, "sbSimulation");
    ASSERT_TRUE(WaitUntil([&] { return design->IsModified() && DesignColour(159, 95) != 0; }, "the mapped fabric"));
    // Cell (6, 3) is not deformed: (159, 95) takes fabric pixel (6 * 19 + 5, 3 * 17 + 4) mod its size;
    // the shading moves lightness only, so the hue is the fabric's.
    const int expectedHue = (((6 * 19 + 5) % 60) * 6) % 360;
    EXPECT_NEAR(HueOf(DesignColour(159, 95)), expectedHue, 3);
    EXPECT_EQ(DesignColour(20, 20), outside);  // outside the grid the picture stays

    const QString path = Scratch("garment.t3d");
    ASSERT_TRUE(WaitForTool(26));
    // The File item saves the design with its mapping data; the name gets its extension.
    TMenu3DForm::T3DSaveChooser() = [this](int& kind) {
        kind = 26;
        return Scratch("garment");
    };
    ClickChild(tool, "sbFile");
    TMenu3DForm::T3DSaveChooser() = nullptr;
    ASSERT_TRUE(WaitForFile(path));
    ASSERT_TRUE(QFileInfo::exists(path));
    std::vector<std::uint32_t> mapped;
    for (int y = 0; y < 240; y += 3)
        for (int x = 0; x < 320; x += 3) mapped.push_back(DesignColour(x, y));

    WithModal([this] { Menu({"File", "Open"}); }, [path](QWidget* dialog) { AnswerFileDialog(dialog, path); });
    ASSERT_TRUE(WaitUntil([&] { return ActiveDesign() && ActiveDesign() != design; }, "the .t3d file's window"));
    TMainImageForm* opened = ActiveDesign();
    ASSERT_TRUE(opened->Data3D);
    std::vector<std::uint32_t> reopened;
    for (int y = 0; y < 240; y += 3)
        for (int x = 0; x < 320; x += 3) reopened.push_back(DesignColour(x, y));
    EXPECT_EQ(reopened, mapped);
    TData3D& read = *opened->Data3D;
    ASSERT_TRUE(read.Lock());
    ASSERT_EQ(read.GridCount, 1);
    EXPECT_EQ(QPoint(read.Grids[0].At(2, 1)->X, read.Grids[0].At(2, 1)->Y), QPoint(100, 80));
    EXPECT_EQ(QPoint(read.Grids[0].At(10, 5)->X, read.Grids[0].At(10, 5)->Y), QPoint(230, 125));
    EXPECT_EQ(read.FabricList.size(), 1u);
    EXPECT_EQ(read.Groups[0].Fabric, 1);
    ASSERT_TRUE(read.BaseImage);
    EXPECT_EQ(read.BaseImage->Width, 320);
}

} // namespace
