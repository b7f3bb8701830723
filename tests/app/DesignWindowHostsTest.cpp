// The palette windows working on the real design window: what their buttons
// and menus ask of the design reaches it.
#include "ShellFixture.h"
#include "colour/ColorSelector.h"
#include "colour/DIB256Palette.h"
#include "colour/PaletteForm.h"
#include "colour/PaletteFormSeam.h"
#include "image/UnionBitmap.h"

#include <QAction>
#include <QSpinBox>
#include <QToolButton>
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

// A closed design leaves no colour backup behind: a later design must never
// undo a palette change into its own palette.
TEST_F(TShellFixture, ClosingADesignDropsItsPaletteUndoRecords) {
    form->show();
    QApplication::processEvents();
    TMainImageForm* w = NewDesign(8);
    ASSERT_NE(w, nullptr);
    TPaletteForm* colours = PaletteForm();
    ASSERT_NE(colours, nullptr);
    colours->show();
    w->FormActivate();
    ASSERT_NE(colours->ActiveDesign(), nullptr);
    colours->DIB256Palette->SetChoiceIndex(5);
    colours->sbCMYHLSClick();
    QSpinBox* first = colours->rzSpinEditA;
    first->setValue(first->value() == first->minimum() ? first->maximum() : first->minimum());
    ASSERT_TRUE(colours->sbUndo->isEnabled());
    ASSERT_EQ(TPaletteFormSeam::BackupCount(*colours), 1);

    delete w;
    EXPECT_EQ(TPaletteFormSeam::BackupCount(*colours), 0);
    EXPECT_EQ(colours->ActiveDesign(), nullptr);
    EXPECT_FALSE(colours->sbUndo->isEnabled());

    TMainImageForm* next = NewDesign(8);
    ASSERT_NE(next, nullptr);
    next->FormActivate();
    EXPECT_FALSE(colours->sbUndo->isEnabled());
}

// The tool palette's pop-up Zoom items reach the active design window.
TEST_F(TShellFixture, ThePopupZoomItemsZoomTheActiveDesign) {
    form->show();
    QApplication::processEvents();
    TMainImageForm* w = NewDesign(8);
    ASSERT_NE(w, nullptr);
    w->FormActivate();
    const struct {
        const char* item;
        int zoomIn, zoomOut;
    } cases[] = {{"Zoom41", 1, 4}, {"Zoom121", 2, 1}, {"Zoom11", 1, 1}};
    for (const auto& c : cases) {
        auto* action = palette->findChild<QAction*>(QLatin1String(c.item));
        ASSERT_NE(action, nullptr) << c.item;
        action->trigger();
        EXPECT_EQ(w->iMainImage->GetZoomIn(), c.zoomIn) << c.item;
        EXPECT_EQ(w->iMainImage->GetZoomOut(), c.zoomOut) << c.item;
    }
}
