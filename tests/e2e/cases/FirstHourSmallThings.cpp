// Small things of a first hour: View > Palette is checked while the palette
// window shows, and choosing it then closes the window.
#include "Harness.h"

#include "colour/PaletteForm.h"

#include <QAction>
#include <QMenu>

namespace {

class FirstHourSmallThings : public e2e::TProgramTest {
protected:
    // The entry's check mark as the View menu shows it when opened.
    bool PaletteChecked() {
        QAction* view = MenuAction({"View"});
        QAction* item = MenuAction({"View", "VPaletteItem"});
        if (!view || !view->menu() || !item) return false;
        emit view->menu()->aboutToShow();
        return item->isCheckable() && item->isChecked();
    }
};

TEST_F(FirstHourSmallThings, ViewPaletteIsCheckedWhileThePaletteShows) {
    StartWith(e2edesign::TFixture::Squares, "squares.tex");
    const bool shownAtStart = PaletteForm() && PaletteForm()->isVisible();
    EXPECT_EQ(PaletteChecked(), shownAtStart) << "the check mark does not follow the palette window at start";
    if (!shownAtStart) Menu({"View", "VPaletteItem"});
    ASSERT_TRUE(WaitUntil([] { return PaletteForm() && PaletteForm()->isVisible(); }, "the palette window shown"));
    EXPECT_TRUE(PaletteChecked()) << "View > Palette has no check mark while the palette shows";
    Menu({"View", "VPaletteItem"});
    EXPECT_TRUE(WaitUntil([] { return !PaletteForm()->isVisible(); }, "the checked entry closing the palette window"));
    EXPECT_FALSE(PaletteChecked()) << "View > Palette stays checked with the palette window closed";
}

} // namespace
