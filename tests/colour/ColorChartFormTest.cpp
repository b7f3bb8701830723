/*
 * Tests the colour chart window against a design with known palette entries. The fixture shows a
 * palette window, gives it the design and then creates the chart, which is handed neither of them.
 * The tests check how an index maps to a chip, what text a cell has, and where chips land on the
 * printed page. Entry 0 has no chip, so entry n is found at row (n - 1) / 16.
 */
#include "colour/ColorChartForm.h"
#include "colour/DIB256Palette.h"
#include "colour/PaletteForm.h"
#include "colour/core/Palette.h"
#include "foundation/core/ProgramPaths.h"
#include "colour/LibraryTestDesign.h"
#include "support/TestSupport.h"

#include <QLabel>
#include <QPrinter>
#include <gtest/gtest.h>

using testsupport::ReadAll;
using testsupport::TScratchDir;

namespace {

class ColorChartFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        SettingsDir = scratch.path();
        // Entry i becomes (i, 100, 255 - i), so a pixel identifies its entry; entry 1 is then made
        // pure red.
        for (int i = 0; i < 256; ++i)
            design.palette.GetColorData(i).SetNormal(std::uint8_t(i), 100, std::uint8_t(255 - i));
        design.palette.GetColorData(1).SetNormal(255, 0, 0);
        palette = CreatePaletteWindow(nullptr);
        palette->show();
        palette->SetActiveDesign(&design);
        chart = new TColorChartForm(nullptr);
    }
    // The chart goes before the palette window, and the global SettingsDir is cleared so that
    // later tests don't use this scratch folder.
    void TearDown() override {
        delete chart;
        delete palette;
        SettingsDir.clear();
    }
    TScratchDir scratch;
    TLibraryDesign design;
    TPaletteForm* palette = nullptr;
    TColorChartForm* chart = nullptr;
};

TEST_F(ColorChartFormTest, TheChosenIndexSelectsItsChip) {
    struct Case { int index, column, row; };
    // Column 0 holds the row labels. Index 251 gives 250 / 16 = 15 for the row and 250 % 16 + 1 =
    // 11 for the column.
    for (const Case& c : {Case{0, 0, 0}, Case{1, 1, 0}, Case{16, 16, 0}, Case{17, 1, 1}, Case{251, 11, 15}}) {
        chart->SelectColorIndex(std::uint8_t(c.index));
        EXPECT_EQ(chart->SelectedColumn(), c.column) << c.index;
        EXPECT_EQ(chart->SelectedRow(), c.row) << c.index;
    }
}

TEST_F(ColorChartFormTest, TheTextTellsNumberKindAndDetail) {
    // CellText takes the row first, and the number shown is one below the palette index.
    EXPECT_EQ(chart->CellText(0, 1), " 0 : (Normal Color) :  0 - 255 - 255");
    EXPECT_EQ(chart->CellText(0, 0), "");     // a row label
    EXPECT_EQ(chart->CellText(15, 12), "");   // past entry 251
    EXPECT_EQ(chart->CellText(15, 11).left(6), " 250 :");
    // A user colour of a plain kind names its library and its name.
    TColorData& user = design.palette.GetColorData(18);
    user.SetUserColor(0, 0, 0, 1, 2, 3, QStringLiteral("/c/a.ucl"), QStringLiteral("Moss"));
    EXPECT_EQ(chart->CellText(1, 2), " 17 : (User Color) : /c/a.ucl - Moss ");
    // A user colour of kind 5 has neither kind nor detail.
    user.SetInfor(COLOR_USER | ckPantone);
    EXPECT_EQ(chart->CellText(1, 2), " 17 : () : ");
}

TEST_F(ColorChartFormTest, ThePrintedPageHoldsEveryChipOnce) {
    const int PW = 1250, PH = 1700;
    const QImage page = chart->PaintChartPage(PW, PH);
    ASSERT_EQ(page.size(), QSize(PW, PH));
    const int cw = (PW - 20) / 17, ch = (PH - 80) / 16;
    // Columns count from 0 here, without labels: chip (4, 2) is entry 2 * 16 + 4 + 1 = 37.
    auto chipCentre = [&](int c, int r) { return QPoint(10 + c * cw + (cw - 8) / 2, 80 + r * ch + (ch - 30) / 2 + 12); };
    const QColor first = page.pixelColor(chipCentre(0, 0));
    EXPECT_EQ(first, QColor(255, 0, 0));
    EXPECT_EQ(page.pixelColor(chipCentre(4, 2)), QColor(37, 100, 255 - 37));   // entry 37
    EXPECT_EQ(page.pixelColor(chipCentre(10, 15)), QColor(251, 100, 4));       // entry 251
    EXPECT_EQ(page.pixelColor(chipCentre(11, 15)), QColor(Qt::white));          // no entry 252

    const QString pdf = scratch.file("chart.pdf");
    // Takes the place of the printer dialog; returning true lets the printing go on.
    chart->ChoosePrinter = [&](QPrinter& printer, int& copies, int& method) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        copies = 1;
        method = 0;
        return true;
    };
    chart->PrintButtonClick();
    const QByteArray bytes = ReadAll(pdf);
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // The character after "/Page" keeps the "/Type /Pages" node out of the count.
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page "), 1);
}

} // namespace
