// The fill tool's airbrush: on the 256-colour squares design the fill window's
// "Airbrush" box is ticked and a click fills the square under it with
// sprayed dots of the foreground colour: some of the square's pixels take
// it, not all, and nothing outside the square changes.
#include "Harness.h"

#include "foundation/core/ToolNumbers.h"
#include "image/UnionBitmap.h"
#include "image/window/MainImageForm.h"

#include <QApplication>

namespace {

class FillAirbrush : public e2e::TProgramTest {};

TEST_F(FillAirbrush, AClickSpraysDotsOverTheSquare) {
    StartWith(e2edesign::TFixture::Squares, "squares.tfc");
    TMainImageForm* w = ActiveDesign();
    ASSERT_NE(w, nullptr);
    ClickPalette("sbFill");
    ASSERT_TRUE(WaitForTool(toolFill));
    QWidget* window = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && Find(top, "rzcbAir")) window = top;
    ASSERT_NE(window, nullptr) << "no fill window with its Airbrush box";
    ClickChild(window, "rzcbAir");
    const std::uint32_t square = w->Bitmap()->GetPixel(140, 100) & 0xFF;  // the square (128, 96)-(159, 127)
    const std::uint32_t beside = w->Bitmap()->GetPixel(170, 100) & 0xFF;
    ClickAt(140, 100);
    int sprayed = 0, kept = 0;
    for (int y = 96; y < 128; ++y)
        for (int x = 128; x < 160; ++x) (w->Bitmap()->GetPixel(x, y) & 0xFF) == square ? ++kept : ++sprayed;
    EXPECT_GT(sprayed, 0) << "no dot sprayed";
    EXPECT_GT(kept, 0) << "the whole square filled: no airbrush";
    EXPECT_EQ(w->Bitmap()->GetPixel(170, 100) & 0xFF, beside);
}

} // namespace
