// The shadow is the motif's, not its frame's: on a new design a free-pen
// stroke in palette entry 10, a selection drawn loosely around it, and the shadow tool applied
// at its start (two pixels right and down): every pixel the shadow changed
// lies two pixels right of and below a pixel of the stroke, and the shadow
// follows the whole stroke.
#include "CanvasCase.h"

#include "app/MainMenuForm.h"
#include "foundation/core/ToolNumbers.h"
#include "image/window/MainImageForm.h"

#include <QMenu>
#include <vector>

namespace {

class FirstHourShadow : public e2e::TCanvasCase {};

TEST_F(FirstHourShadow, TheMotifCastsItsOwnShape) {
    Start();
    WithModal([this] { Key(Qt::Key_N, Qt::ControlModifier); }, [](QWidget* dialog) { KeyTo(dialog, Qt::Key_Return); });
    ASSERT_NE(ActiveDesign(), nullptr);
    const int x0 = 60, y0 = 60, x1 = 180, y1 = 140;
    ChooseInPaletteGrid(10);
    Drag(QPoint(90, 90), QPoint(150, 110), 12);
    const int w = x1 - x0 + 8, h = y1 - y0 + 8;
    std::vector<std::uint32_t> before(std::size_t(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) before[std::size_t(y * w + x)] = DesignColour(x0 + x, y0 + y);
    const std::uint32_t ground = before[0];
    int stroke = 0;
    for (std::uint32_t c : before) stroke += c != ground;
    ASSERT_GT(stroke, 20) << "the free pen drew no stroke";

    SelectRectangle(x0, y0, x1, y1);
    ClickPalette("sbWindow");
    PalettePopup({"Shadow1"}, QPoint(70, 130));
    QWidget* tool = WaitForShown("ShadowForm");
    ASSERT_NE(tool, nullptr);
    ClickChild(tool, "rzbitRun");
    ASSERT_TRUE(WaitUntil([this] { return Palette().CurrentTool() != toolShadow; }, "the shadow tool ending"));

    const auto was = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < w && y < h ? before[std::size_t(y * w + x)] : ground;
    };
    int cast = 0, stray = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (DesignColour(x0 + x, y0 + y) == was(x, y)) continue;
            (was(x - 2, y - 2) != ground ? cast : stray) += 1;
        }
    EXPECT_EQ(stray, 0) << "the shadow fell where the stroke does not cast one (the selection's frame?)";
    EXPECT_GT(cast, stroke / 10) << "the stroke cast too little shadow";
}

} // namespace
