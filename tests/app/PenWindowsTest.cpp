// The pen manager and the navigator: floating at start, docked into one tab
// window and floated again by View > Pen and Fullview, the tab window's height
// by page, the menu's marks, and the pen manager's previews.
#include "ShellFixture.h"

#include "colour/ColorSelector.h"
#include "colour/PaletteForm.h"
#include "colour/core/Palette.h"
#include "controls/FullViewForm.h"
#include "tools/pens/PenAndNaviTabForm.h"
#include "tools/pens/PenManagerForm.h"
#include "image/layers/DesignSelection.h"
#include "shell/core/ToolProtocol.h"
#include "foundation/core/ToolNumbers.h"

#include <QAction>
#include <QMdiArea>
#include <QTabWidget>

namespace {

TEST_F(TShellFixture, ThePenManagerFloatsBesideTheNavigatorAndDocksWithItIntoTheTabWindow) {
    ASSERT_NE(PenManagerForm, nullptr);
    ASSERT_NE(FullViewForm, nullptr);
    // The start: two floating windows of the main window, shown; the pen manager is the free pen.
    EXPECT_EQ(PenManager(), PenManagerForm);
    EXPECT_EQ(PenAndNaviTabForm, nullptr);
    for (QWidget* window : {static_cast<QWidget*>(PenManagerForm), static_cast<QWidget*>(FullViewForm)}) {
        EXPECT_TRUE(window->isWindow());
        EXPECT_EQ(window->parentWidget(), form.get());
        EXPECT_TRUE(window->isVisible());
    }
    QAction* both = shell->MenuItem("VPenandFullviewItem");
    QAction* pen = shell->MenuItem("VPenItem");
    ASSERT_NE(both, nullptr);
    ASSERT_NE(pen, nullptr);
    EXPECT_FALSE(both->isChecked());
    EXPECT_TRUE(pen->isChecked());

    both->trigger();
    ASSERT_NE(PenAndNaviTabForm, nullptr);
    EXPECT_TRUE(both->isChecked());
    EXPECT_EQ(PenManagerForm->parentWidget(), PenAndNaviTabForm->TabSheet1);
    EXPECT_EQ(FullViewForm->parentWidget(), PenAndNaviTabForm->TabSheet2);
    EXPECT_FALSE(PenManagerForm->isWindow());
    EXPECT_FALSE(FullViewForm->isWindow());
    QTabWidget* tabs = PenAndNaviTabForm->RzPageControl;
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(tabs->tabText(0), PenManagerForm->windowTitle());
    EXPECT_EQ(tabs->tabText(1), FullViewForm->windowTitle());
    EXPECT_TRUE(PenAndNaviTabForm->isVisible());

    // The height follows the page showing: its window whole inside, at its own height.
    const auto wholeIn = [](QWidget* window) {
        QApplication::processEvents();
        const QRect at(window->mapTo(PenAndNaviTabForm, QPoint(0, 0)), window->size());
        return PenAndNaviTabForm->rect().contains(at) && window->height() >= window->sizeHint().height();
    };
    tabs->setCurrentIndex(1);
    EXPECT_TRUE(wholeIn(FullViewForm));
    const int navigatorHeight = PenAndNaviTabForm->height();
    PenAndNaviTabForm->FitHeight();                    // the navigator shows: the height stays
    EXPECT_EQ(PenAndNaviTabForm->height(), navigatorHeight);
    tabs->setCurrentIndex(0);
    EXPECT_TRUE(wholeIn(PenManagerForm));
    // The two pages differ in height (the navigator's picture is the taller).
    EXPECT_NE(PenAndNaviTabForm->height(), navigatorHeight) << "the height did not follow the page";

    // Floated again: the tool-window border and the main window as parent; the tab window is gone.
    tabs->setCurrentIndex(1);
    both->trigger();
    EXPECT_EQ(PenAndNaviTabForm, nullptr);
    EXPECT_FALSE(both->isChecked());
    for (QWidget* window : {static_cast<QWidget*>(PenManagerForm), static_cast<QWidget*>(FullViewForm)}) {
        EXPECT_TRUE(window->isWindow());
        EXPECT_TRUE(window->windowFlags() & Qt::Tool);
        EXPECT_EQ(window->parentWidget(), form.get());
        EXPECT_TRUE(window->isVisible());
    }
    // Docked once more, a new tab window opens on the pen manager's page.
    both->trigger();
    ASSERT_NE(PenAndNaviTabForm, nullptr);
    EXPECT_EQ(PenAndNaviTabForm->RzPageControl->currentIndex(), 0);
}

TEST_F(TShellFixture, TheTabWindowStandsAtTheTopOfTheColumnWithThePaletteWindowUnderIt) {
    form->show();
    QApplication::processEvents();
    shell->MenuItem("VPenandFullviewItem")->trigger();
    ASSERT_NE(PenAndNaviTabForm, nullptr);
    QApplication::processEvents();
    form->ArrangeToolWindows();
    const QRect client(form->MdiArea()->mapToGlobal(QPoint(0, 0)), form->MdiArea()->size());
    const QRect tab = PenAndNaviTabForm->frameGeometry();
    EXPECT_EQ(tab.top(), client.top() + 2);
    EXPECT_EQ(tab.right(), client.right() - 2);
    // Right under the tab window, without a gap.
    EXPECT_EQ(PaletteForm()->frameGeometry().top(), tab.bottom() + 1);

    shell->MenuItem("VPenandFullviewItem")->trigger();
    QApplication::processEvents();
    const QRect penRect = PenManagerForm->frameGeometry();
    EXPECT_EQ(penRect.top(), client.top() + 2);
    EXPECT_EQ(penRect.right(), client.right() - 2);
    EXPECT_EQ(FullViewForm->frameGeometry().top(), penRect.bottom() + 2);   // one pixel between
}

TEST_F(TShellFixture, ThePenItemFollowsThePenManagerAndItTakesInputOnlyWithADesignOpen) {
    QAction* pen = shell->MenuItem("VPenItem");
    ASSERT_NE(pen, nullptr);
    // No design open: the pen manager, like the other tool windows, takes no input.
    EXPECT_FALSE(PenManagerForm->isEnabled());
    // Closed by its frame, the menu follows.
    PenManagerForm->close();
    EXPECT_FALSE(PenManagerForm->isVisible());
    EXPECT_FALSE(pen->isChecked());
    pen->trigger();
    EXPECT_TRUE(PenManagerForm->isVisible());
    EXPECT_TRUE(pen->isChecked());
    pen->trigger();
    EXPECT_FALSE(PenManagerForm->isVisible());
    EXPECT_FALSE(pen->isChecked());
    // Docked, the item shows and hides the tab window.
    pen->trigger();
    shell->MenuItem("VPenandFullviewItem")->trigger();
    pen->trigger();
    EXPECT_FALSE(PenAndNaviTabForm->isVisible());
    EXPECT_FALSE(pen->isChecked());
    pen->trigger();
    EXPECT_TRUE(PenAndNaviTabForm->isVisible());
    EXPECT_TRUE(pen->isChecked());
}

TEST_F(TShellFixture, ThePenManagerPreviewsThePalettesColoursAndThePenColour) {
    TPalette palette;
    palette.SetColorCount(3);
    TColorData red;
    red.SetNormal(200, 0, 0);
    palette.SetColorData(2, red);
    PenManagerForm->SetColorsFromPalette(palette);
    const TPalette* shown = PenManagerForm->Selector->GetPalette();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetColorCount(), 3);
    EXPECT_EQ(shown->GetColor(2), palette.GetColor(2));
    PenManagerForm->SelectColor(2);
    EXPECT_EQ(PenManagerForm->PenColorIndex(), 2);
    PenManagerForm->SelectColor(300);                  // not a palette index: kept
    EXPECT_EQ(PenManagerForm->PenColorIndex(), 2);
    const QImage picture = PenManagerForm->grab().toImage();
    EXPECT_FALSE(picture.isNull());
}

TEST_F(TShellFixture, ThePenSizeKeysChangeThePenManagersSizeAndTheFreePensWidth) {
    ASSERT_TRUE(shell->HasPenManager());
    EXPECT_EQ(shell->PenSize(), 12);                      // the pen manager's starting size
    shell->SetPenSize(shell->PenSize() + 4);
    EXPECT_EQ(PenManagerForm->GetPenSize(), 16);
    EXPECT_EQ(PenManager()->PenWidth(), 16);             // what the design windows' pen lays
    shell->SetPenSize(80);                               // never above 50
    EXPECT_EQ(shell->PenSize(), 50);
    shell->SetPenSize(0);                                // never below one pixel
    EXPECT_EQ(shell->PenSize(), 1);
}

// An Avg water stroke lets the selection go only while the work-area tool's
// window is there: without it the selection stays.
TEST_F(TShellFixture, AnAvgWaterStrokeReleasesTheSelectionOnlyWithTheWorkAreaWindow) {
    TMainImageForm* w = NewDesign(24);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(PenManagerForm);
    PenManagerForm->InitPenForm(w);
    PenManagerForm->PenSelectClick(PenManagerForm->sbWater);
    PenManagerForm->SetWaterFunction(4);  // Avg
    const auto stroke = [] {
        PenManagerForm->SpecialMouseDown(mbLeftButton, 0, 20, 20);
        for (int x = 22; x <= 40; x += 2) PenManagerForm->SpecialMouseMove(0, x, 20);
        PenManagerForm->SpecialMouseUp(mbLeftButton, 0, 40, 20);
    };
    for (const bool workAreaWindow : {false, true}) {
        SCOPED_TRACE(workAreaWindow);
        if (workAreaWindow) {
            ASSERT_TRUE(palette->StartTool(toolWorkArea));
        }
        SetDesignSelectionRect(w, QRect(10, 10, 40, 20));
        ASSERT_TRUE(w->HasSelection());
        stroke();
        EXPECT_EQ(w->HasSelection(), !workAreaWindow);
    }
}

} // namespace
