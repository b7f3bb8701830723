/*
 * Prints synthetic images to PDF files and checks how they are cut into pages, where each part
 * lands and which margins and vector overlays go with it. The grid tests call the page arithmetic
 * directly; the others print through PrintFixture's printer into a scratch file and compare the
 * TPrintLog, the file or the image's read counters. At the default 100 dpi one image pixel covers
 * 6 x 6 device pixels, the factor behind most expected rectangles.
 */
#include "print/PrintServices.h"

#include "support/TestSupport.h"

#include <QFile>
#include <QPageSize>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// A plain image whose pixels come from their coordinates.
class TTestImage : public IPrintImageSource {
public:
    TTestImage(int w, int h, int bits) : w_(w), h_(h), bits_(bits) {}
    int Width() const override { return w_; }
    int Height() const override { return h_; }
    int BitsPerPixel() const override { return bits_; }
    void GetPalette(std::uint32_t colours[256]) const override {
        ++paletteReads;
        for (int i = 0; i < 256; ++i)
            colours[i] = std::uint32_t(i) * 0x010101u;
    }
    // The range checks fail a test whose print run reads outside the image, for example in a band
    // that reaches past the last row. count is in pixels, so a 24-bit row writes three bytes for
    // each.
    bool ReadRow(int y, int x, int count, std::uint8_t* dst) override {
        EXPECT_GE(x, 0);
        EXPECT_LE(x + count, w_);
        EXPECT_TRUE(y >= 0 && y < h_);
        ++rowReads;
        for (int i = 0; i < count * (bits_ / 8); ++i)
            dst[i] = std::uint8_t((x + y + i) & 0xFF);
        return true;
    }
    // The colour is the sum of the coordinates, so a logged colour can be checked against the
    // point asked for.
    std::uint32_t BackgroundColor(int x, int y) override { return std::uint32_t(x + y); }
    mutable int paletteReads = 0;
    int rowReads = 0;

private:
    int w_, h_, bits_;
};

int PdfPageCount(const QString& path) {
    const QByteArray pdf = testsupport::ReadAll(path);
    // Counts page objects; the lookahead leaves out the /Pages nodes of the page tree.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?!s)"));
    return int(QString::fromLatin1(pdf).count(page));
}

// A PDF "printer" of 600 dpi with 4800 x 6600 printable pixels.
struct PrintFixture : ::testing::Test {
    // Has to stay above pdf, whose initializer calls dir.file().
    testsupport::TScratchDir dir;
    QPrinter printer{QPrinter::HighResolution};
    QString pdf = dir.file("out.pdf");

    void SetUp() override {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setResolution(600);
        printer.setPageSize(QPageSize(QSizeF(8, 11), QPageSize::Inch));
        printer.setPageMargins(QMarginsF(0, 0, 0, 0));
        printer.setFullPage(true);
    }
    TPrintOptions Options(int placement, int method, double dpi = 100) {
        TPrintOptions o;
        o.title = "Drapesmith - test";
        o.placement = placement;
        o.method = method;
        o.dpi = dpi;
        return o;
    }
};

TEST(PrintGrid, StepsAndPageCounts) {
    // 4800 device pixels at 600 dpi are 8 inches, which hold 800 image pixels at 100 dpi; 6600
    // hold 1100. A width of 1000 therefore needs two pages and a height of 1000 one.
    const TPrintGrid g = ComputePrintGrid(1000, 1000, 100, 600, 600, 4800, 6600);
    ASSERT_TRUE(g.valid);
    EXPECT_EQ(g.stepX, 800);
    EXPECT_EQ(g.stepY, 1100);
    EXPECT_EQ(g.pagesX, 2);
    EXPECT_EQ(g.pagesY, 1);
    // Column 1 starts at 800 and has 1000 - 800 = 200 pixels left, which become 200 x 600 / 100 =
    // 1200 on the device.
    const TPagePart second = ComputePagePart(g, 1, 0, 0, 0, 0);
    EXPECT_EQ(second.x0, 800);
    EXPECT_EQ(second.w, 200);
    EXPECT_EQ(second.devW, 1200);
    EXPECT_EQ(second.devH, 6000);

    // An exact fit stays on one page; one pixel more each way makes 2 x 2.
    EXPECT_EQ(ComputePrintGrid(800, 1100, 100, 600, 600, 4800, 6600).PageCount(), 1);
    EXPECT_EQ(ComputePrintGrid(801, 1101, 100, 600, 600, 4800, 6600).PageCount(), 4);
    // Nothing that would divide by zero is accepted.
    EXPECT_FALSE(ComputePrintGrid(1000, 1000, 0, 600, 600, 4800, 6600).valid);
    EXPECT_FALSE(ComputePrintGrid(1000, 1000, 100, 0, 600, 4800, 6600).valid);
    EXPECT_FALSE(ComputePrintGrid(1000, 1000, 0.01, 600, 600, 4800, 6600).valid); // step 0
    EXPECT_FALSE(ComputePrintGrid(0, 1000, 100, 600, 600, 4800, 6600).valid);
}

TEST(PrintGrid, PlacementOffsets) {
    const TPrintGrid g = ComputePrintGrid(1000, 1000, 100, 600, 600, 4800, 6600);
    // Last, narrower page: w 200 of step 800, h 1000 of step 1100.
    struct Case { int placement; float fx, fy; int offX, offY; } cases[] = {
        {0, 0, 0, 0, 0},     {1, 0, 0, 0, 0},     {2, 0, 0, 300, 0},   {3, 0, 0, 600, 0},
        {4, 0, 0, 0, 50},    {5, 0, 0, 300, 50},  {6, 0, 0, 600, 50},  {7, 0, 0, 0, 100},
        {8, 0, 0, 300, 100}, {9, 0, 0, 600, 100}, {10, 5000, 0, 400, 0}, {10, 0, 2500, 0, 275},
    };
    // Placements 1 to 9 go row by row through a 3 x 3 grid over the free space of 600 x 100:
    // number 5 gets half of each, 300 and 50. Placement 10 takes fx and fy as ten-thousandths of
    // the step, not of the free space: 5000 of 800 is 400, 2500 of 1100 is 275.
    for (const auto& c : cases) {
        const TPagePart p = ComputePagePart(g, 1, 0, c.placement, c.fx, c.fy);
        EXPECT_EQ(p.offX, c.offX) << c.placement;
        EXPECT_EQ(p.offY, c.offY) << c.placement;
    }
}

TEST_F(PrintFixture, EdgeToEdgePagesInPdf) {
    TTestImage img(1000, 1000, 24);
    TPrintLog log;
    ASSERT_TRUE(SendToPrinter(printer, img, Options(0, 0), &log));
    EXPECT_EQ(log.grid.rx, 600);
    EXPECT_EQ(log.grid.PW, 4800);
    EXPECT_EQ(log.grid.PH, 6600);
    EXPECT_EQ(log.pagesPrinted, 2);
    EXPECT_EQ(PdfPageCount(pdf), 2);
    ASSERT_EQ(log.parts.size(), 2u);
    EXPECT_EQ(log.parts[0].source, QRect(0, 0, 800, 1000));
    // Method 0 starts one device pixel in from the corner; 800 x 1000 image pixels become 4800 x
    // 6000.
    EXPECT_EQ(log.parts[0].device, QRect(1, 1, 4800, 6000));
    EXPECT_EQ(log.parts[1].page, 1);
    EXPECT_EQ(log.parts[1].source, QRect(800, 0, 200, 1000));
    EXPECT_EQ(log.parts[1].device, QRect(1, 1, 1200, 6000));
    EXPECT_TRUE(log.margins.empty());
    EXPECT_TRUE(log.overlays.empty());
    // Two pages of 1000 rows, with each row read once per page.
    EXPECT_EQ(img.rowReads, 2000);

    // Method 2 puts the parts at the very corner.
    TPrintLog stretched;
    ASSERT_TRUE(SendToPrinter(printer, img, Options(0, 2), &stretched));
    EXPECT_EQ(stretched.parts[1].device, QRect(0, 0, 1200, 6000));
}

TEST_F(PrintFixture, CentredPlacementWithMarginsAndOverlay) {
    TTestImage img(1000, 1000, 8);
    TPrintOptions o = Options(5, 0);
    o.repeatAcross = 2;
    o.repeatDown = 2;
    int drawn = 0;
    o.vectorPrinter = [&](const TVectorOverlayCall& call) {
        EXPECT_NE(call.painter, nullptr);
        ++drawn;
        return true;
    };
    TPrintLog log;
    ASSERT_TRUE(SendToPrinter(printer, img, o, &log));
    EXPECT_EQ(img.paletteReads, 1);
    ASSERT_EQ(log.parts.size(), 2u);
    // Page 2: part 200 x 1000 centred in the 800 x 1100 step: offset 300, 50.
    EXPECT_EQ(log.parts[1].device, QRect(1801, 301, 1200, 6000));
    EXPECT_EQ(drawn, 2);
    ASSERT_EQ(log.overlays.size(), 2u);
    const TVectorOverlayCall& v = log.overlays[1];
    EXPECT_EQ(v.columns, 1);   // x 800..999 lies in repeat column 1 of 2
    EXPECT_EQ(v.rows, 2);
    // The origin is the part's start, less the start of its first repeat cell and the placement
    // offset, in image pixels. Cells are 1000 / 2 = 500 wide, so column 1 starts at 500 and the
    // result is 0.
    EXPECT_DOUBLE_EQ(v.originX, 800 - 500 - 300);
    EXPECT_DOUBLE_EQ(v.originY, 0 - 0 - 50);
    EXPECT_EQ(v.background, 800u);

    // The last four strips belong to page 2, in the order right, bottom, top, left. The part ends
    // at (300 + 200) x 6 = 3000 across and (50 + 1000) x 6 = 6300 down; the strips overlap in the
    // corners.
    const std::vector<QRect> page2(log.margins.end() - 4, log.margins.end());
    EXPECT_EQ(page2[0], QRect(3000, 0, 1800, 6600));
    EXPECT_EQ(page2[1], QRect(0, 6300, 4800, 300));
    EXPECT_EQ(page2[2], QRect(0, 0, 4800, 300));
    EXPECT_EQ(page2[3], QRect(0, 0, 1800, 6600));
}

TEST_F(PrintFixture, VisibilityTwoKeepsMarginsWithoutVectors) {
    TTestImage img(1000, 1000, 24);
    TPrintOptions o = Options(1, 1);
    o.vectorVisibility = 2;
    int drawn = 0;
    o.vectorPrinter = [&](const TVectorOverlayCall&) {
        ++drawn;
        return true;
    };
    TPrintLog log;
    ASSERT_TRUE(SendToPrinter(printer, img, o, &log));
    EXPECT_EQ(drawn, 0);
    EXPECT_FALSE(log.margins.empty());
}

TEST_F(PrintFixture, OnePageOfTheGrid) {
    TTestImage img(1000, 2000, 24); // 2 x 2 pages
    TPrintLog log;
    // Pages are numbered from 1, row by row, so 3 is the first page of the second row: it starts
    // at y 1100 and has 2000 - 1100 = 900 rows left.
    ASSERT_TRUE(SendToPrinterOnePage(printer, img, Options(0, 0), 3, &log));
    EXPECT_EQ(PdfPageCount(pdf), 1);
    ASSERT_EQ(log.parts.size(), 1u);
    EXPECT_EQ(log.parts[0].source, QRect(0, 1100, 800, 900)); // bottom-left
}

// A PDF file makes no copies itself: the run puts the whole document out once
// per copy (a page of its own only that page), in order.
TEST_F(PrintFixture, CopiesOfAPdfAreWholeDocumentsInTheFile) {
    TTestImage img(1000, 1000, 24);
    struct Case {
        int copies;
        int onlyPage;   // 0: all pages
        int pages;
    };
    // Zero copies print the document once, like one copy.
    for (const Case c : {Case{1, 0, 2}, Case{3, 0, 6}, Case{0, 0, 2}, Case{2, 2, 2}}) {
        SCOPED_TRACE(c.copies);
        // Otherwise the file of the case before could be the one counted.
        QFile::remove(pdf);
        TPrintOptions o = Options(0, 0);
        o.copies = c.copies;
        TPrintLog log;
        ASSERT_TRUE(c.onlyPage ? SendToPrinterOnePage(printer, img, o, c.onlyPage, &log)
                               : SendToPrinter(printer, img, o, &log));
        EXPECT_EQ(PdfPageCount(pdf), c.pages);
        ASSERT_EQ(int(log.parts.size()), c.pages);
        // Each part must repeat the one a whole copy earlier: with 3 copies of 2 pages, part 2
        // shows the source of part 0, not of part 1.
        const int perCopy = c.onlyPage ? 1 : 2;
        for (int i = perCopy; i < c.pages; ++i)
            EXPECT_EQ(log.parts[std::size_t(i)].source, log.parts[std::size_t(i - perCopy)].source) << i;
    }
}

TEST_F(PrintFixture, RefusedRequestsStartNoJob) {
    TTestImage img(1000, 2000, 24);
    // The image makes 2 x 2 pages, so 5 is past the end; numbering starts at 1, so 0 is refused as
    // well.
    EXPECT_FALSE(SendToPrinterOnePage(printer, img, Options(0, 0), 5));
    EXPECT_FALSE(SendToPrinterOnePage(printer, img, Options(0, 0), 0));
    TPrintOptions noRepeat = Options(1, 0);
    noRepeat.repeatAcross = 0;
    EXPECT_FALSE(SendToPrinter(printer, img, noRepeat));
    noRepeat.repeatAcross = 2000; // cells narrower than a pixel
    EXPECT_FALSE(SendToPrinter(printer, img, noRepeat));
    EXPECT_FALSE(SendToPrinter(printer, img, Options(0, 0, 0.0)));
    EXPECT_FALSE(SendToPrinterTSv(printer, img, Options(0, 0, 0.0)));
    // The refusals come before the image is read or the output file is made.
    EXPECT_EQ(img.rowReads, 0);
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(PrintFixture, BandedStretchWithRepeatCells) {
    TTestImage img(1000, 1000, 24);
    TPrintOptions o = Options(1, 2);
    o.repeatAcross = 2;
    o.repeatDown = 2;
    TPrintLog log;
    ASSERT_TRUE(SendToPrinter(printer, img, o, &log));
    // Page 1: part 800 x 1000; bands of 4800 device pixels hold 800 x 800 image pixels.
    std::vector<TPrintedPart> page1;
    for (const auto& p : log.parts)
        if (p.page == 0) page1.push_back(p);
    ASSERT_EQ(page1.size(), 2u);
    EXPECT_EQ(page1[0].device, QRect(0, 0, 4800, 4800));
    EXPECT_EQ(page1[1].source, QRect(0, 800, 800, 800));
    EXPECT_EQ(page1[1].device, QRect(0, 4800, 4800, 4800));
    ASSERT_GE(log.overlays.size(), 2u);
    EXPECT_EQ(log.overlays[0].columns, 2);
    EXPECT_EQ(log.overlays[0].rows, 2);
    EXPECT_EQ(log.overlays[1].rows, 1);
    // The second band starts at image row 800, inside the repeat row that starts at 500: hence 800
    // - 500 = 300, and a single row of cells.
    EXPECT_DOUBLE_EQ(log.overlays[1].originY, 300);
    // The white below the part hides the band that ran past the image.
    EXPECT_EQ(log.margins[0], QRect(0, 6000, 4800, 600)); // the right margin of a full-width part is empty
    EXPECT_EQ(PdfPageCount(pdf), 2);
}

TEST_F(PrintFixture, DisplayBitmapPages) {
    TTestImage img(1000, 1000, 24);
    TPrintOptions o = Options(0, 0, 160.0);
    int drawn = 0;
    o.vectorPrinter = [&](const TVectorOverlayCall& c) {
        EXPECT_TRUE(c.displayBitmapForm);
        ++drawn;
        return true;
    };
    TPrintLog log;
    ASSERT_TRUE(SendToPrinterTSv(printer, img, o, &log));
    EXPECT_EQ(drawn, 0); // placement 0 draws no vector layer
    // 4800 x 160 / 600 = 1280 image pixels fit across and 1760 down, so the whole image takes one
    // page.
    EXPECT_EQ(log.grid.stepX, 1280);
    EXPECT_EQ(log.pagesPrinted, 1);

    o.placement = 1;
    o.method = 2;
    TPrintLog placed;
    ASSERT_TRUE(SendToPrinterTSv(printer, img, o, &placed));
    EXPECT_EQ(drawn, 1);
    ASSERT_EQ(placed.margins.size(), 2u);
    // 1000 image pixels take 1000 x 600 / 160 = 3750 device pixels each way. In this form the
    // bottom strip comes first, then the right one, and they overlap in the corner.
    EXPECT_EQ(placed.margins[0], QRect(0, 3750, 4800, 6600 - 3750));
    EXPECT_EQ(placed.margins[1], QRect(3750, 0, 4800 - 3750, 6600));
}

// A vector layer that cannot be drawn fails the print run: the page is not
// reported as printed.
TEST_F(PrintFixture, AFailedVectorLayerFailsThePrint) {
    TTestImage img(1000, 1000, 8);
    TPrintOptions o = Options(5, 0);
    int drawn = 0;
    o.vectorPrinter = [&](const TVectorOverlayCall&) {
        ++drawn;
        return false;
    };
    TPrintLog log;
    EXPECT_FALSE(SendToPrinter(printer, img, o, &log));
    // The grid has two pages, so a single call shows that the run stops at the first failure.
    EXPECT_EQ(drawn, 1);
    EXPECT_EQ(log.pagesPrinted, 1);
}

// Rows that cannot be read on a later page abort the job: no PDF with the
// pages drawn before it is left behind as if the print had worked.
TEST_F(PrintFixture, AnUnreadablePageAbortsTheWholeJob) {
    struct TFailingImage : TTestImage {
        TFailingImage() : TTestImage(1000, 1500, 8) {}
        bool ReadRow(int y, int x, int count, std::uint8_t* dst) override {
            // A page holds 1100 rows, so row 1200 lies in the second row of pages and the first
            // row of pages can be read in full.
            return y < 1200 && TTestImage::ReadRow(y, x, count, dst);
        }
    } img;
    EXPECT_FALSE(SendToPrinter(printer, img, Options(0, 0)));
    EXPECT_FALSE(QFile::exists(pdf));
}

} // namespace
