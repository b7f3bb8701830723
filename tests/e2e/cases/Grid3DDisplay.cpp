// The full view's display modes in the 3D grid-mapping tool's simulation:
// Gauze maps every other pixel of a checkerboard, Overlap mixes the mapping
// with the picture at the overlap level.
#include "Grid3DCase.h"

#include "image/window/MainImageForm.h"
#include "mapping3d/Menu3DForm.h"
#include "mapping3d/core/Data3D.h"

#include <QColor>
#include <QImage>
#include <QToolButton>

namespace {

class Grid3DDisplay : public e2e::TGrid3DCase {};

// The largest difference of the three channels.
int Distance(std::uint32_t a, std::uint32_t b) {
    int most = 0;
    for (int shift : {0, 8, 16}) most = std::max(most, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return most;
}

TEST_F(Grid3DDisplay, GauzeMapsACheckerboardAndOverlapMixesWithThePicture) {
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
    std::vector<std::uint32_t> picture;
    for (int x = 150; x < 170; ++x) picture.push_back(DesignColour(x, 95));

    // The full view, opened from the View menu when it is not showing.
    QWidget* navigator = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == QLatin1String("Full View")) navigator = w;
    if (!navigator) {
        Menu({"ViewItem", "VFullViewItem"});
        navigator = WaitForWindow("Full View");
    }
    ASSERT_NE(navigator, nullptr);
    ClickChild(navigator, "sbSGauze");
    Click(dialog->sbSimulation);
    ASSERT_TRUE(WaitUntil([&] { return Distance(DesignColour(150, 95), picture[0]) > 40; }, "the mapped pixels"));
    // x + y odd takes the fabric, even keeps the picture (within the colour form's rounding).
    std::vector<std::uint32_t> gauze;
    for (int x = 150; x < 170; ++x) {
        gauze.push_back(DesignColour(x, 95));
        if ((x + 95) % 2 == 0)
            EXPECT_LE(Distance(gauze.back(), picture[std::size_t(x - 150)]), 2) << x;
        else
            EXPECT_GT(Distance(gauze.back(), picture[std::size_t(x - 150)]), 40) << x;
    }

    // Overlap at the level of 32: every mapped pixel halfway between the picture and the fabric.
    ClickChild(navigator, "sbSOverlap");
    Click(dialog->sbSimulation);
    ASSERT_TRUE(WaitUntil([&] { return Distance(DesignColour(150, 95), gauze[0]) > 10; }, "the mixed pixels"));
    for (int x = 150; x < 170; x += 2) {
        const std::uint32_t s = picture[std::size_t(x - 150)], m = gauze[std::size_t(x - 150)];
        std::uint32_t mixed = 0;
        for (int shift : {0, 8, 16})
            mixed |= std::uint32_t(((s >> shift & 0xFF) * 31 + (m >> shift & 0xFF) * 32) / 63) << shift;
        EXPECT_LE(Distance(DesignColour(x, 95), mixed), 2) << x;
    }
}

} // namespace
