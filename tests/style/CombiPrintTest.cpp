// The combination print: the dialog's choices, the one-page grid, and cells
// printed from their objects to PDF and read back through pdftoppm.
#include "style/CombiPrintDialog.h"
#include "style/core/CombinationPrint.h"
#include "vector/core/objects/VecData.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRadioButton>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace {

TEST(CombiPrint, DialogDefaultsAndChoices) {
    QPrinter printer;
    TComboPrintForm dialog(nullptr, printer);
    EXPECT_TRUE(dialog.RealSize->isChecked());
    EXPECT_FALSE(dialog.PrintAccepted);
    dialog.WithChipCheckBox->setChecked(true);
    dialog.AllInPaper->setChecked(true);
    EXPECT_FALSE(dialog.WithChipCheckBox->isEnabled());
    EXPECT_TRUE(dialog.WithChipCheckBox->isChecked()) << "the mark stays while greyed out";
    dialog.RealSize->setChecked(true);
    EXPECT_TRUE(dialog.WithChipCheckBox->isEnabled());
    dialog.SpinEditPage->setValue(250);
    EXPECT_EQ(dialog.SpinEditPage->value(), 100);
    dialog.SpinEditPage->setValue(0);
    EXPECT_EQ(dialog.SpinEditPage->value(), 1);
}

// The one-page grid: of 1 to 19 columns the largest cells whose rows fit
// strictly under the page, the fewest columns among equal ones, never above
// real size; the worked page of a 600 dpi printer (1280 x 1813 units).
TEST(CombiPrint, TheOnePageGridFillsThePageAtMostAtRealSize) {
    struct TCase {
        const char* name;
        int cells;
        double w, h, pageW, pageH;
        int columns;
        double scale;
    };
    const TCase cases[] = {
        {"four tall cells: two columns slightly shrunk", 4, 650, 850, 1280, 1813, 2, 1280.0 / 2 / 650},
        {"one cell that fits: real size", 1, 650, 850, 1280, 1813, 1, 1.0},
        {"equal areas keep the fewer columns", 3, 300, 200, 1280, 1813, 1, 1.0},
        {"a grid exactly as tall as the page does not fit", 2, 300, 900, 1280, 1800, 2, 1.0},
        {"nothing fits: one column scaled to the page", 40, 100, 2000, 1280, 1800, 1, 1800.0 / 80000},
    };
    for (const TCase& c : cases) {
        const combi::TPageGrid grid = combi::OnePageGrid(c.cells, c.w, c.h, QSizeF(c.pageW, c.pageH));
        EXPECT_EQ(grid.columns, c.columns) << c.name;
        EXPECT_DOUBLE_EQ(grid.scale, c.scale) << c.name;
        EXPECT_LE(grid.scale, 1.0) << c.name;
    }
}

// Two cells of vector squares printed on one page into a PDF through the
// renderer, placed by the grid: each cell's colour where its square lies.
TEST(CombiPrint, CellsPrintFromTheirObjectsOntoOnePdfPage) {
    testsupport::TScratchDir scratch;
    const QString pdf = scratch.file(QStringLiteral("combinations.pdf"));
    std::vector<TVecDataList> cells(2);
    const platform::COLORREF colours[2] = {0x0000FF, 0xFF0000};  // red, blue
    for (int c = 0; c < 2; ++c) {
        auto square = std::make_unique<TVecData>(0);
        square->Kind = 1;
        square->Count = 4;
        const tagDPOINT p[] = {{0, 0}, {320, 0}, {320, 320}, {0, 320}, {0, 0}};
        for (int k = 0; k < 4; ++k)
            for (const tagDPOINT& q : {p[k], p[k], p[k + 1]}) square->Points.push_back(q);
        square->Points.push_back(p[4]);
        square->PointFlags.assign(2, 0);
        square->Closed = square->Fill = true;
        square->FillColor = colours[c];
        square->PenColor = colours[c];
        square->PenWidth = 1;
        square->CalcBoundRect();
        cells[std::size_t(c)].push_back(std::move(square));
    }
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        QPainter painter(&printer);
        ASSERT_TRUE(painter.isActive());
        const double dpi = printer.resolution();
        const QSizeF page(painter.device()->width() * 160.0 / dpi, painter.device()->height() * 160.0 / dpi);
        const combi::TPageGrid grid = combi::OnePageGrid(2, 320 + 50, 320 + 50, page);
        ASSERT_EQ(grid.columns, 1) << "two 2-inch squares fit one above the other";
        ASSERT_EQ(grid.scale, 1.0);
        for (int c = 0; c < 2; ++c) combi::PrintCellAt(painter, cells[std::size_t(c)], 0, c * 370.0, dpi, grid.scale);
    }
    ASSERT_TRUE(QFileInfo::exists(pdf));
    QProcess render;
    render.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("20"), QStringLiteral("-png"),
                                               QStringLiteral("-singlefile"), pdf, scratch.file(QStringLiteral("page"))});
    ASSERT_TRUE(render.waitForFinished(60000));
    const QImage page(scratch.file(QStringLiteral("page.png")));
    ASSERT_FALSE(page.isNull());
    // At 20 dpi a 2-inch square is 40 pixels, the second 370 units (46 pixels) lower.
    const QColor first = page.pixelColor(20, 20), second = page.pixelColor(20, 46 + 20);
    EXPECT_GT(first.red(), 200);
    EXPECT_LT(first.blue(), 60);
    EXPECT_GT(second.blue(), 200);
    EXPECT_LT(second.red(), 60);
    EXPECT_GT(page.pixelColor(60, 20).lightness(), 230) << "nothing beyond the square's real size";
}

} // namespace
