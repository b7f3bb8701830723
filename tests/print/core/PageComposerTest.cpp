#include "print/core/ImagePageTarget.h"
#include "print/core/PageComposer.h"
#include "print/core/PrintLayout.h"
#include "print/core/TextileSheet.h"

#include <QPageSize>
#include <gtest/gtest.h>

namespace {

// An 8-bit design whose index at (x, y) is (x + 7 y) mod 256, on a grey ramp palette.
class TRampDesign : public IPrintImageSource {
public:
    TRampDesign(int w, int h) : w_(w), h_(h) {}
    int Width() const override { return w_; }
    int Height() const override { return h_; }
    int BitsPerPixel() const override { return 8; }
    void GetPalette(std::uint32_t colours[256]) const override {
        for (int i = 0; i < 256; ++i)
            colours[i] = std::uint32_t(i) * 0x010101u;
    }
    bool ReadRow(int y, int x, int count, std::uint8_t* dst) override {
        if (y < 0 || y >= h_ || x < 0 || x + count > w_)
            return false;
        for (int i = 0; i < count; ++i)
            dst[i] = Index(x + i, y);
        return true;
    }
    std::uint32_t BackgroundColor(int, int) override { return 0xFFFFFF; }
    static std::uint8_t Index(int x, int y) { return std::uint8_t((x + 7 * y) & 0xFF); }

private:
    int w_, h_;
};

std::uint8_t SheetIndex(IPrintImageSource& sheet, int x, int y) {
    std::uint8_t v = 0;
    EXPECT_TRUE(sheet.ReadRow(y, x, 1, &v));
    return v;
}

// A page of `inchesW` x `inchesH` with no margins.
QPageLayout Page(double inchesW, double inchesH) {
    return QPageLayout(QPageSize(QSizeF(inchesW, inchesH), QPageSize::Inch), QPageLayout::Portrait, QMarginsF());
}

} // namespace

// Where each sheet pixel comes from in the tile, for the three repeat kinds:
// normal tiles repeat, half drop shifts each row (or column) by drop x its
// number, wrapping, and the sheet keeps w x repX by h x repY in every row.
TEST(RepeatSheet, MapsEverySheetPixelToItsTilePixel) {
    TRampDesign design(10, 6);
    struct Case { int kind, drop; int x, y; int tx, ty; };
    const Case cases[] = {
        {srNormal, 0, 13, 8, 3, 2},
        {srHalfDropHorizontal, 5, 0, 0, 0, 0},   // row 0 starts whole
        {srHalfDropHorizontal, 5, 0, 6, 5, 0},   // row 1 starts with the right half
        {srHalfDropHorizontal, 5, 4, 6, 9, 0},
        {srHalfDropHorizontal, 5, 5, 6, 0, 0},   // then whole tiles
        {srHalfDropHorizontal, 5, 29, 6, 4, 0},  // the row ends with the left half
        {srHalfDropHorizontal, 5, 3, 12, 3, 0},  // row 2 whole again
        {srHalfDropHorizontal, 20, 3, 6, 3, 0},  // a multiple of the width is no shift
        {srHalfDropHorizontal, -5, 0, 6, 5, 0},  // a negative drop wraps the same way
        {srHalfDropVertical, 3, 10, 0, 0, 3},    // column 1 starts with the bottom half
        {srHalfDropVertical, 3, 10, 3, 0, 0},
        {srHalfDropVertical, 3, 9, 0, 9, 0},
    };
    for (const Case& c : cases) {
        TRepeatSheet sheet(design, nullptr, c.kind, c.drop, 3, 3);
        ASSERT_TRUE(sheet.Valid());
        EXPECT_EQ(sheet.Width(), 30);
        EXPECT_EQ(sheet.Height(), 18);
        EXPECT_EQ(SheetIndex(sheet, c.x, c.y), TRampDesign::Index(c.tx, c.ty))
            << "kind " << c.kind << " drop " << c.drop << " at " << c.x << "," << c.y;
    }
}

// A whole row read at once equals the pixels read one by one (runs cross tiles).
TEST(RepeatSheet, ARowReadInOneRunEqualsItsPixels) {
    TRampDesign design(7, 5);
    for (int kind : {srNormal, srHalfDropHorizontal, srHalfDropVertical}) {
        TRepeatSheet sheet(design, nullptr, kind, 3, 4, 3);
        std::vector<std::uint8_t> row(std::size_t(sheet.Width()));
        for (int y = 0; y < sheet.Height(); ++y) {
            ASSERT_TRUE(sheet.ReadRow(y, 0, sheet.Width(), row.data()));
            for (int x = 0; x < sheet.Width(); ++x)
                ASSERT_EQ(row[std::size_t(x)], SheetIndex(sheet, x, y)) << kind << " " << x << "," << y;
        }
    }
}

// Pixels outside an irregular selection take the blank index in every tile.
TEST(RepeatSheet, ASelectionShowsItsShapeInEveryTile) {
    TRampDesign design(20, 20);
    TSheetSelection selection;
    selection.bounds = QRect(4, 2, 4, 3);
    selection.inside = {1, 1, 0, 0,
                        1, 1, 1, 0,
                        0, 1, 1, 1};
    TRepeatSheet sheet(design, &selection, srNormal, 0, 2, 2);
    EXPECT_EQ(sheet.Width(), 8);
    EXPECT_EQ(sheet.Height(), 6);
    for (int ty : {0, 3})
        for (int tx : {0, 4}) {
            EXPECT_EQ(SheetIndex(sheet, tx + 0, ty + 0), TRampDesign::Index(4, 2));
            EXPECT_EQ(SheetIndex(sheet, tx + 3, ty + 0), 255);
            EXPECT_EQ(SheetIndex(sheet, tx + 0, ty + 2), 255);
            EXPECT_EQ(SheetIndex(sheet, tx + 3, ty + 2), TRampDesign::Index(7, 4));
        }
}

// The page arithmetic: a 300 dpi design on a printer of 4800 x 6800 printable
// dots at 600 dpi has pages of 2400 x 3400 design pixels.
TEST(PrintLayout, PagesAcrossAndDownFollowZoomRepeatAndLegend) {
    const TPrinterPage printer{4800, 6800, 600, 600};
    struct Case { int zoom, w, h, repX, repY, kind; bool fit; int legendW, legendH; int pageW, across, down; };
    const Case cases[] = {
        {100, 2400, 3400, 1, 1, 0, false, 0, 0, 2400, 1, 1},
        {100, 2401, 3400, 1, 1, 0, false, 0, 0, 2400, 2, 1},
        {200, 2400, 3400, 1, 1, 0, false, 0, 0, 1200, 2, 2},
        {50, 2400, 3400, 2, 2, 0, false, 0, 0, 4800, 1, 1},
        {100, 1000, 1000, 3, 4, 0, false, 0, 0, 2400, 2, 2},
        {100, 1000, 1000, 3, 4, 1, false, 500, 2401, 2400, 2, 2},  // the repeat with its legend below it
        {100, 1000, 1000, 2, 2, 1, false, 500, 1401, 2400, 1, 2},  // 2000 + 1401 rows: two pages down
        {100, 1000, 1000, 1, 1, 1, false, 2500, 100, 2400, 2, 1},  // the legend's width counts
        {100, 9000, 9000, 1, 1, 0, true, 0, 0, 2400, 1, 1},        // fitted: one page
    };
    for (const Case& c : cases) {
        TPrintLayoutInput in;
        in.designDpi = 300;
        in.zoom = c.zoom;
        in.areaW = c.w;
        in.areaH = c.h;
        in.repeatX = c.repX;
        in.repeatY = c.repY;
        in.headerKind = c.kind;
        in.fitSize = c.fit;
        in.legendW = c.legendW;
        in.legendH = c.legendH;
        const TPrintLayout layout = ComputePrintLayout(in, printer);
        ASSERT_TRUE(layout.valid);
        EXPECT_EQ(layout.pageW, c.pageW) << c.zoom;
        EXPECT_EQ(layout.pagesAcross, c.across) << c.w << " zoom " << c.zoom << " kind " << c.kind;
        EXPECT_EQ(layout.pagesDown, c.down) << c.h << " zoom " << c.zoom << " kind " << c.kind;
    }
}

// A page that holds no design pixel is refused instead of divided by.
TEST(PrintLayout, AZeroPixelPageIsRefused) {
    TPrintLayoutInput in;
    in.designDpi = 1;
    in.zoom = 500;
    in.areaW = in.areaH = 100;
    EXPECT_FALSE(ComputePrintLayout(in, {100, 100, 600, 600}).valid);  // 100 dots at 0.2 px/inch
    in.designDpi = 0;
    EXPECT_FALSE(ComputePrintLayout(in, {4800, 6800, 600, 600}).valid);
    in.designDpi = 300;
    EXPECT_FALSE(ComputePrintLayout(in, {4800, 6800, 0, 600}).valid);
}

// Fitting shrinks a sheet larger than the page so its larger side fills it; it never enlarges.
TEST(PrintLayout, FittingOnlyShrinks) {
    const TPrinterPage printer{4800, 6800, 600, 600};  // 2400 x 3400 at 300 dpi
    EXPECT_DOUBLE_EQ(FittedResolution(300, 300, 100, 1200, 1000, printer), 300);
    EXPECT_DOUBLE_EQ(FittedResolution(300, 300, 100, 4800, 1000, printer), 600);
    EXPECT_DOUBLE_EQ(FittedResolution(300, 300, 100, 1000, 6800, printer), 600);
}

// Pages of a design larger than the page: the count from the grid, each page
// starting at its own origin in the design; a design smaller than a page
// prints on one page, and the margins stay white.
TEST(PageComposer, PagesOfLargeAndSmallDesignsStartAtTheirOrigins) {
    struct Case { int w, h, repX, repY, pages; };
    const Case cases[] = {{150, 90, 1, 1, 1}, {250, 90, 1, 1, 2}, {250, 330, 1, 1, 6}, {90, 60, 3, 2, 2}, {90, 60, 3, 3, 4}};
    for (const Case& c : cases) {
        TRampDesign design(c.w, c.h);
        TRepeatSheet sheet(design, nullptr, srNormal, 0, c.repX, c.repY);
        // 2 x 1.5 inch pages at 100 dpi: 200 x 150 pixels, the design at 100 dpi too.
        TImagePageTarget target(Page(2, 1.5), 100);
        TPrintOptions options;
        options.title = QStringLiteral("Drapesmith - t.tex");
        options.dpi = 100;
        options.placement = 1;
        TPrintLog log;
        ASSERT_TRUE(ComposePages(target, sheet, options, TComposeKind::Union, -1, &log));
        ASSERT_EQ(int(target.Pages().size()), c.pages) << c.w << "x" << c.h;
        EXPECT_EQ(target.Title(), options.title);
        for (const TPrintedPart& part : log.parts) {
            const QImage& page = target.Pages()[std::size_t(part.page)];
            EXPECT_EQ(page.size(), QSize(200, 150));
            const QPoint at = part.device.topLeft();
            const int expected = TRampDesign::Index(part.source.x() % c.w, part.source.y() % c.h);
            EXPECT_EQ(qRed(page.pixel(at)), expected) << "page " << part.page;
            // Right of and below the design's part the page is white.
            if (part.device.right() + 1 < page.width()) {
                EXPECT_EQ(page.pixel(page.width() - 1, at.y()), qRgb(255, 255, 255));
            }
        }
        EXPECT_EQ(log.parts.back().source.bottomRight(), QPoint(c.w * c.repX - 1, c.h * c.repY - 1));
    }
}

// One page of the grid alone; a page outside the grid starts no job.
TEST(PageComposer, OnePageOnlyAndPagesOutsideTheGrid) {
    TRampDesign design(250, 330);
    TPrintOptions options;
    options.dpi = 100;
    TImagePageTarget one(Page(2, 1.5), 100);
    TPrintLog log;
    ASSERT_TRUE(ComposePages(one, design, options, TComposeKind::Union, 4, &log));
    ASSERT_EQ(one.Pages().size(), 1u);
    EXPECT_EQ(log.parts.at(0).source.topLeft(), QPoint(200, 150));
    TImagePageTarget none(Page(2, 1.5), 100);
    EXPECT_FALSE(ComposePages(none, design, options, TComposeKind::Union, 7));
    EXPECT_FALSE(ComposePages(none, design, options, TComposeKind::Union, 0));
    EXPECT_TRUE(none.Pages().empty());
}

namespace {
// A design whose rows fail from `failAt` on.
class TFailingDesign : public TRampDesign {
public:
    TFailingDesign(int w, int h, int failAt) : TRampDesign(w, h), failAt_(failAt) {}
    bool ReadRow(int y, int x, int count, std::uint8_t* dst) override {
        return y < failAt_ && TRampDesign::ReadRow(y, x, count, dst);
    }

private:
    int failAt_;
};
} // namespace

// A page that cannot be drawn aborts the job: no page is handed on half drawn.
TEST(PageComposer, AFailedPageAbortsTheJob) {
    TFailingDesign design(250, 330, 200);
    TPrintOptions options;
    options.dpi = 100;
    int kept = 0;
    TImagePageTarget target(Page(2, 1.5), 100, [&kept](QImage&&) { ++kept; });
    EXPECT_FALSE(ComposePages(target, design, options, TComposeKind::Union, -1));
    // Pages 1 and 2 (rows 0..149) were finished before page 3 failed; page 3 never left.
    EXPECT_EQ(kept, 2);
}

// The vector layer over a sheet with the legend below its repeats: each page
// starts with the repeat cell its first row lies in, counted in the repeats'
// own cells, and the legend's rows take no cell.
TEST(PageComposer, TheVectorCellsOfARepeatWithItsLegendFollowTheRepeatsOnly) {
    TRampDesign design(90, 60);
    TRepeatSheet repeat(design, nullptr, srNormal, 0, 1, 3);
    QImage legend(200, 50, QImage::Format_RGB888);
    legend.fill(Qt::white);
    // 2 x 1.5 inch pages at 100 dpi: 150 rows a page; the repeats' 180 rows and the legend's 50 take two.
    TLegendSheet sheet(repeat, legend, 150);
    ASSERT_EQ(sheet.Height(), 230);
    TImagePageTarget target(Page(2, 1.5), 100);
    TPrintOptions options;
    options.dpi = 100;
    options.placement = 1;
    options.repeatDown = 3;
    options.repeatArea = QSize(repeat.Width(), repeat.Height());
    options.vectorPrinter = [](const TVectorOverlayCall&) { return true; };
    TPrintLog log;
    ASSERT_TRUE(ComposePages(target, sheet, options, TComposeKind::Union, -1, &log));
    ASSERT_EQ(log.overlays.size(), 2u);
    // Page 1: rows 0 to 149, cells 0 to 2; page 2: from row 150, in cell 2, 30 rows into it.
    EXPECT_EQ(log.overlays[0].firstRow, 0);
    EXPECT_EQ(log.overlays[0].rows, 3);
    EXPECT_EQ(log.overlays[1].firstRow, 2);
    EXPECT_EQ(log.overlays[1].rows, 1);
    EXPECT_DOUBLE_EQ(log.overlays[1].originY, 30.0);
}
