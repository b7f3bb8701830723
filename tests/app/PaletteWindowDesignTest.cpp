// The colour palette window working on the real design window: what its
// buttons ask of the design reaches the design's pixels.
#include "ShellFixture.h"
#include "colour/ColorSelector.h"
#include "colour/PaletteForm.h"
#include "image/UnionBitmap.h"

#include <set>

TEST_F(TShellFixture, ProtectAllTakesEveryColourTheDesignUses) {
    form->show();
    QApplication::processEvents();
    TMainImageForm* w = NewDesign(8);
    ASSERT_NE(w, nullptr);
    TPaletteForm* colours = PaletteForm();
    ASSERT_NE(colours, nullptr);
    colours->show();
    w->FormActivate();
    // A new design is one colour; two more are painted into it.
    const std::uint8_t ground = std::uint8_t(w->Bitmap()->GetPixel(0, 0));
    w->Bitmap()->SetPixel(3, 4, 9);
    w->Bitmap()->SetPixel(60, 40, 200);

    colours->ColorSelectorProtect->Initial();
    colours->SpeedButtonProtectAllClick();

    std::set<int> taken;
    const TChoiceColor& choice = colours->ColorSelectorProtect->GetChoice();
    for (int i = 0; i < choice.GetCount(); ++i) taken.insert(choice.GetCode(i));
    EXPECT_EQ(taken, (std::set<int>{ground, 9, 200}));
}
