/*
 * Drives the colour library window beside a real palette window, with a small in-memory design as
 * the palette's active one. ChangeItem picks the view: 0 lists the design's own entries, 1 shows
 * the printer guide, 2 a chip table. The cases then read cell or chip texts, turn pages, or
 * double-click to put a colour into the entry chosen in the palette. The guide and the chip table
 * are reached through global pointers, so a case points them at its own local object first and
 * puts the former pointer back at its end.
 */
#include "colour/ColorGuidePrintPage.h"
#include "colour/ColorLibraryForm.h"
#include "colour/ColorTable.h"
#include "colour/DIB256Palette.h"
#include "colour/PaletteForm.h"
#include "colour/PrinterColor.h"
#include "colour/core/Palette.h"
#include "foundation/core/ProgramPaths.h"
#include "colour/LibraryTestDesign.h"
#include "support/TestSupport.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// The form receives no pointer to the palette although the two act on each other, so the palette
// is created first and deleted last.
class ColorLibraryFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        SettingsDir = scratch.path();
        // Only red differs between entries and it equals the index, so a colour tells which entry
        // it came from: entry 5 is (5, 100, 200).
        for (int i = 0; i < 256; ++i)
            design.palette.GetColorData(i).SetNormal(std::uint8_t(i), 100, 200);
        palette = CreatePaletteWindow(nullptr);
        palette->show();
        palette->SetActiveDesign(&design);
        form = new TColorLibraryForm(nullptr);
        form->show();
    }
    void TearDown() override {
        delete form;
        delete palette;
        SettingsDir.clear();
    }
    testsupport::TScratchDir scratch;
    TLibraryDesign design;
    TPaletteForm* palette = nullptr;
    TColorLibraryForm* form = nullptr;
};

// Closing the window releases the palette's button that showed it: the colour
// guide button (the palette then returns to its chosen library) or, for the
// other libraries, the display button.
TEST_F(ColorLibraryFormTest, ClosingReleasesThePalettesButton) {
    // Index 1 is the library to come back to. The guide then sets LibraryKind to 0, so the 1 after
    // closing shows that the earlier choice was restored.
    palette->rzcomboboxLibrary->setCurrentIndex(1);
    palette->SetColorGuide(true);
    ASSERT_EQ(palette->LibraryKind, 0);
    form->close();
    EXPECT_FALSE(palette->sbColorGuide->isChecked());
    EXPECT_EQ(palette->LibraryKind, 1);

    palette->sbDisplayLibrary->setChecked(true);
    form->show();
    form->close();
    EXPECT_FALSE(palette->sbDisplayLibrary->isChecked());
    EXPECT_FALSE(palette->sbColorGuide->isChecked());
}

// Every pixel of the design uses entry 5; entry 7 is the chosen one.
TEST_F(ColorLibraryFormTest, TheColourGuideShowsTheDesignsShares) {
    std::fill(std::begin(design.row), std::end(design.row), 5);
    palette->DIB256Palette->SetChoiceIndex(7);
    design.palette.GetColorData(9).SetProtect(true);
    form->ChangeItem(0, &design);
    EXPECT_TRUE(form->ViewBuilt);
    EXPECT_EQ(form->StringGrid->rowCount(), 252);
    EXPECT_EQ(form->StringGrid->currentRow(), 7);
    EXPECT_EQ(form->CellText(5, 6), "100.000 %");
    // Rows follow the entry index, but the number shown is one lower: entry 5 reads "4".
    EXPECT_EQ(form->CellText(5, 0), "4");
    EXPECT_EQ(form->CellText(6, 6), "");
    // These are the complements to 255 of (5, 100, 200): 255 - 5, 255 - 100 and 255 - 200.
    EXPECT_EQ(form->CellText(5, 4), "250 - 155 - 55");
    EXPECT_EQ(form->CellText(5, 2), "Normal Color");
    EXPECT_EQ(form->CellText(9, 7), "Yes");
    EXPECT_EQ(form->CellText(8, 7), "No");
    // A full-colour design has no shares.
    struct TFull : TLibraryDesign { int BitsPerPixel() const override { return 24; } } fullColour;
    form->ChangeItem(0, &fullColour);
    EXPECT_EQ(form->CellText(5, 6), "");
    form->DestroyBlock();
    EXPECT_FALSE(form->ViewBuilt);
}

TEST_F(ColorLibraryFormTest, ThePrinterGuidePagesAndTakesAColour) {
    TPrinterColor guide;
    TPrinterColor* before = PrinterColorGuide;
    PrinterColorGuide = &guide;
    form->ChangeItem(1, nullptr);
    // One row and one column are headers. The first pages have 36 lightness steps by 15 colours,
    // hence 37 by 16; page index 36 has 7 colours, hence 8 rows; from index 37 on there are 12
    // steps, hence 13 columns.
    EXPECT_EQ(form->StringGrid->columnCount(), 37);
    EXPECT_EQ(form->StringGrid->rowCount(), 16);
    form->SetPage(36);
    EXPECT_EQ(form->StringGrid->rowCount(), 8);
    form->EditPage->setText("40");
    // The page box counts from 1 and PrinterPage from 0, so "40" means index 39.
    EXPECT_EQ(form->PrinterPage, 39);
    EXPECT_EQ(form->StringGrid->columnCount(), 13);
    EXPECT_EQ(form->CellText(0, 0), "40");
    // Index 72 is the last page: the next button must stay there, as the previous button must stay
    // on page 0 below.
    form->SetPage(72);
    form->ButtonNextPage->click();
    EXPECT_EQ(form->PrinterPage, 72);
    EXPECT_EQ(palette->TabSheetLibraryPrint->GetStart()->text(), "73");
    form->ButtonFirstPage->click();
    EXPECT_EQ(form->PrinterPage, 0);
    form->ButtonBeforePage->click();
    EXPECT_EQ(palette->TabSheetLibraryPrint->GetStart()->text(), "1");

    palette->DIB256Palette->SetChoiceIndex(12);
    // Less the headers, grid row 2 is colour 1 and grid column 3 is lightness 2, which is why the
    // expected colour comes from SetCode(0, 2, 1).
    form->StringGrid->setCurrentCell(2, 3);
    form->StringGridDblClick();
    const TColorData& taken = design.palette.GetColorData(12);
    EXPECT_EQ(taken.GetKind(), ckNormal);
    EXPECT_NE(taken.GetPage(), 0);
    guide.SetCode(0, 2, 1);
    std::uint8_t r = 0, g = 0, b = 0;
    guide.GetRGB(r, g, b);
    EXPECT_EQ(taken.Red, r);
    EXPECT_EQ(taken.Green, g);
    EXPECT_EQ(taken.Blue, b);
    EXPECT_EQ(design.undoKinds.size(), 1u);
    PrinterColorGuide = before;
}

// The standard table of the program's own data: five pages side by side.
TEST_F(ColorLibraryFormTest, AChipTableShowsFivePagesAndTakesAChip) {
    TStandardColor table(qEnvironmentVariable("DRAPESMITH_SOURCE_DIR") + "/data/Color/Standard.svc");
    ASSERT_GE(table.PageCount(), 5);
    TStandardColor* before = StandardColorTable;
    StandardColorTable = &table;
    form->ChangeItem(2, nullptr);
    std::uint16_t number = 0;
    const auto* first = table.GetPageColor(0, 0, number);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(ChipTexts(form, 0).first(), table.GetCodeText(*first));
    form->ButtonNextPage->click();
    // The button moves on by five pages but stops where the last five still fill the window: with
    // 8 pages it would stop at min(5, 3) = 3.
    EXPECT_EQ(form->CurrentPage(), std::min(5, table.PageCount() - 5));
    palette->DIB256Palette->SetChoiceIndex(20);
    form->ShapeDblClick(0, 0);
    const auto* shown = table.GetPageColor(form->CurrentPage(), 0, number);
    EXPECT_EQ(design.palette.GetColorData(20).GetKind(), ckStandard);
    EXPECT_EQ(design.palette.GetColorData(20).Red, shown->Red);
    StandardColorTable = before;
}

} // namespace
