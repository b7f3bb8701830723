// Protected colours picked on the design: on the 256-colour squares (entry 2
// at the top-left square, 3 right of it, 12 and 13 under them), the palette
// window's protect panel collects the colours that Shift+clicks on the design
// pick, and O.K. protects exactly those.
// - one colour at a time: two colours added, then, with the remove button
//   down, the first clicked again leaves only the second;
// - by rectangle: two Shift+clicks span the four top-left squares, and their
//   four colours, no other, are protected.
#include "CanvasCase.h"

#include "app/MainMenuForm.h"
#include "colour/core/Palette.h"
#include "image/window/MainImageForm.h"

#include <QMenu>
#include <QToolButton>
#include <set>

namespace {

using e2edesign::TFixture;

class FirstHourProtect : public e2e::TCanvasCase {
protected:
    QWidget* OpenProtectPanel() {
        Menu({"View", "Palette"});
        QWidget* palette = WaitForShown("PaletteForm");
        if (!palette) return nullptr;
        ClickChild(palette, "sbProtect");
        return palette;
    }
    void Pick(int x, int y) { ClickAt(x, y, Qt::LeftButton, Qt::ShiftModifier); }
    std::set<int> Protected() {
        std::set<int> entries;
        for (int i = 0; i < 256; ++i)
            if (ActiveDesign()->Palette->GetColorData(i).GetProtect()) entries.insert(i);
        return entries;
    }
};

TEST_F(FirstHourProtect, AColourClickedWithRemoveDownLeavesTheProtection) {
    StartWith(TFixture::Squares, "squares.tex");
    QWidget* palette = OpenProtectPanel();
    ASSERT_NE(palette, nullptr);
    auto* one = Child<QToolButton>(palette, "SpeedButtonProtectOne");
    auto* remove = Child<QToolButton>(palette, "SpeedButtonProtectDelete");
    ASSERT_TRUE(one && remove);
    Click(one);
    ASSERT_TRUE(one->isChecked());
    Pick(10, 10);
    Pick(40, 10);
    Click(remove);
    ASSERT_TRUE(remove->isChecked());
    Pick(12, 14);
    ClickChild(palette, "rzbtProtect");
    EXPECT_EQ(Protected(), std::set<int>{3}) << "the clicked colour was not taken out";
}

// With no tool current the key pressed over the design reaches the palette
// window first: Enter protects the colours picked, as O.K. does.
TEST_F(FirstHourProtect, EnterOverTheDesignProtectsThePickedColours) {
    StartWith(TFixture::Squares, "squares.tex");
    QWidget* palette = OpenProtectPanel();
    ASSERT_NE(palette, nullptr);
    auto* one = Child<QToolButton>(palette, "SpeedButtonProtectOne");
    ASSERT_NE(one, nullptr);
    Click(one);
    Pick(10, 10);
    Pick(40, 10);
    ASSERT_EQ(Palette().CurrentTool(), 0);
    Key(Qt::Key_Return);
    EXPECT_EQ(Protected(), (std::set<int>{2, 3})) << "Enter did not reach the protect panel";
    EXPECT_TRUE(ActiveDesign()->Protect);
    EXPECT_FALSE(Child(palette, "PanelProtect")->isVisible()) << "the panel stayed open";
}

TEST_F(FirstHourProtect, ARectangleOfTheDesignPicksItsColours) {
    StartWith(TFixture::Squares, "squares.tex");
    QWidget* palette = OpenProtectPanel();
    ASSERT_NE(palette, nullptr);
    auto* one = Child<QToolButton>(palette, "SpeedButtonProtectOne");
    ASSERT_NE(one, nullptr);
    ASSERT_FALSE(one->isChecked()) << "the panel does not start in rectangle mode";
    Pick(10, 10);
    Move(30, 25);
    Move(50, 40);
    Pick(50, 40);
    ClickChild(palette, "rzbtProtect");
    EXPECT_EQ(Protected(), (std::set<int>{2, 3, 12, 13})) << "the rectangle did not pick its four colours";
}

} // namespace
