// The shadow is the motif's, not its frame's: on a new design a free-pen
// stroke in palette entry 10, a selection drawn loosely around it, and the shadow tool applied
// at its start (two pixels right and down): every pixel the shadow changed
// lies two pixels right of and below a pixel of the stroke, and the shadow
// follows the whole stroke, whether Apply is clicked or Enter pressed in
// the tool's window.
#include "CanvasCase.h"

#include "app/MainMenuForm.h"
#include "foundation/core/ToolNumbers.h"
#include "image/window/MainImageForm.h"

#include <QApplication>
#include <QMenu>
#include <string>
#include <vector>

namespace {

// How the shadow is applied: its Apply button, or Enter in its window.
enum class TApply { Click, Enter };

class FirstHourShadow : public e2e::TCanvasCase, public ::testing::WithParamInterface<TApply> {};

TEST_P(FirstHourShadow, TheMotifCastsItsOwnShape) {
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
    if (GetParam() == TApply::Click) {
        ClickChild(tool, "rzbitRun");
    } else {
        QApplication::setActiveWindow(tool);
        KeyTo(tool->focusWidget() ? tool->focusWidget() : tool, Qt::Key_Return);
    }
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

INSTANTIATE_TEST_SUITE_P(Apply, FirstHourShadow, ::testing::Values(TApply::Click, TApply::Enter),
                         [](const ::testing::TestParamInfo<TApply>& info) {
                             return std::string(info.param == TApply::Click ? "Click" : "Enter");
                         });

} // namespace
