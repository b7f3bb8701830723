// Real-size printing of combination cells: where the cells go on the pages,
// the chip block's height, and a cell and its chips drawn at printer
// resolution at their places.
#include "style/core/CombinationPrint.h"

#include "vector/core/objects/VecData.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

TEST(CombinationPrint, CellsFillRowsAndPagesAtTheirRealSize) {
    struct TCase {
        int cells;
        double w, h, pageW, pageH, block;
        int cell, page;
        double x, y;
    };
    const TCase cases[] = {
        {5, 100, 100, 400, 400, 0, 1, 0, 150, 0},     // two columns of 150
        {5, 100, 100, 400, 400, 0, 2, 0, 0, 150},     // the second row
        {5, 100, 100, 400, 300, 0, 4, 1, 0, 0},       // rows of 150 on a 300 page: the fifth starts page 2
        {3, 100, 100, 400, 1000, 200, 2, 0, 0, 400},  // chips: pitch h + block + 100
        {2, 900, 900, 400, 400, 0, 1, 1, 0, 0},       // bigger than the page: one a page
    };
    for (const TCase& c : cases) {
        const auto placed = combi::RealSizePlacements(c.cells, c.w, c.h, QSizeF(c.pageW, c.pageH), c.block);
        ASSERT_EQ(int(placed.size()), c.cells);
        const combi::TCellPlacement& p = placed[std::size_t(c.cell)];
        EXPECT_EQ(p.page, c.page) << "cell " << c.cell << " of " << c.cells;
        EXPECT_EQ(p.x, c.x) << "cell " << c.cell;
        EXPECT_EQ(p.y, c.y) << "cell " << c.cell;
    }
}

TEST(CombinationPrint, ChipBlockCoversItsLines) {
    EXPECT_EQ(combi::ChipBlockHeight(0, 200), 0);
    // 200 units hold three chips of 50 with gaps of 10 a line: four chips take two lines.
    EXPECT_EQ(combi::ChipBlockHeight(3, 200), combi::kChipDistance + combi::kChipHeight);
    EXPECT_EQ(combi::ChipBlockHeight(4, 200), combi::kChipDistance + 2 * combi::kChipHeight + combi::kChipGapUnits);
}

TEST(CombinationPrint, CellAndChipsLandAtPrinterResolution) {
    TVecDataList cell;
    auto o = std::make_unique<TVecData>(0);
    o->Kind = 2;
    o->Fill = true;
    o->FillColor = 0x0000FF;
    o->Bounds = {0, 0, 80, 40};
    cell.push_back(std::move(o));
    // 320 dpi: two printer pixels a unit; the cell placed at (100, 50) units.
    QImage page(800, 600, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    combi::PrintCellAt(painter, cell, 100, 50, 320);
    QImage chip(50, 60, QImage::Format_RGB32);
    chip.fill(qRgb(0, 200, 0));
    combi::PrintColourChips(painter, {chip, chip}, 100, 120, 320, 80);
    painter.end();
    EXPECT_EQ(page.pixel(2 * 100 + 5, 2 * 50 + 5), qRgb(255, 0, 0));
    EXPECT_EQ(page.pixel(2 * 175, 2 * 85), qRgb(255, 0, 0));
    EXPECT_EQ(page.pixel(2 * 185, 2 * 95), qRgb(255, 255, 255));
    // One chip a line at 80 units: the second is one chip and gap further down.
    EXPECT_EQ(page.pixel(2 * 125, 2 * 150), qRgb(0, 200, 0));
    EXPECT_EQ(page.pixel(2 * 125, 2 * (120 + 60 + 10 + 30)), qRgb(0, 200, 0));
    EXPECT_EQ(page.pixel(2 * 125, 2 * (120 + 60 + 5)), qRgb(255, 255, 255));
}

} // namespace
