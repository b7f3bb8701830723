/*
 * Tests the printing of colour guides, from choosing the sheets to the finished PDF.
 * TColorGuidePrint turns a start and a count, both given as text, into sheets, paints each one as
 * an image and passes it to a TGuideSheetPrinter. Most tests plug in a recorder there and compare
 * sheet counts or single pixels, while others print to a PDF file and count its pages. The last
 * tests drive the same work through TColorGuidePrintPage, whose dialogs are replaced by callbacks.
 * Pixel positions are worked out from the sheet size with whole-number division, so they must
 * follow the layout of PaintSheet exactly.
 */
#include "colour/ColorGuide.h"
#include "colour/ColorGuidePrintPage.h"
#include "colour/ColorTable.h"
#include "colour/PrinterColor.h"
#include "platform/MessagePresenter.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPageLayout>
#include <QPushButton>
#include <QPageSize>
#include <QPrinter>

using testsupport::ReadAll;
using testsupport::TBytes;
using testsupport::TScratchDir;
using testsupport::WriteAll;

namespace {

struct TSheetRecord {
    QImage sheet;
    QString title;
    int copies;
    bool method;
};

// Stands at the end of the printing path and keeps the sheets in order instead of printing them.
// It reports success for each sheet and expects a resolution of 160 dots per inch every time.
class TRecordingSheets : public TGuideSheetPrinter {
public:
    explicit TRecordingSheets(QSize size = QSize(1240, 1700)) : size_(size) {}
    QSize SheetSize() const override { return size_; }
    bool PrintSheet(const QImage& sheet, const QString& title, int copies, double dpi, bool method) override {
        EXPECT_EQ(dpi, 160.0);
        sheets.push_back({sheet, title, copies, method});
        return true;
    }
    std::vector<TSheetRecord> sheets;

private:
    QSize size_;
};

QRgb Rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) { return qRgb(r, g, b); }

// Gives the expected colour straight from TPrinterColor, without the painting code. Page, light
// and column count from 0, unlike the page numbers in the start texts.
QRgb GuideRgb(int page, int light, int column) {
    TPrinterColor g;
    g.SetCode(std::uint16_t(page), std::uint16_t(light), std::uint16_t(column));
    std::uint8_t r, gr, b;
    g.GetRGB(r, gr, b);
    return Rgb(r, gr, b);
}

// A standard table of `pages` pages numbered 10, 20, ...; page k has 9 entries of red k.
std::unique_ptr<TStandardColor> MakeStandard(const TScratchDir& dir, int pages) {
    // The file starts with "CL", a 1 and the number of pages. A page is its number and entry
    // count, followed by the entries, whose last three bytes are red, green and blue. Entry 6 of
    // page index 13 is therefore (14, 120, 200).
    TBytes f;
    f.ascii("CL").u16(1).u16(std::uint16_t(pages));
    for (int p = 0; p < pages; ++p) {
        f.u16(std::uint16_t((p + 1) * 10)).u16(9);
        for (int i = 0; i < 9; ++i)
            f.u16(std::uint16_t(i + 1)).u16(std::uint16_t(p * 10 + i)).u8(0).u8(std::uint8_t(p + 1)).u8(std::uint8_t(i * 20)).u8(200);
    }
    WriteAll(dir.file("Standard.svc"), f.data);
    return std::make_unique<TStandardColor>(dir.file("Standard.svc"));
}

} // namespace

TEST(ColorGuide, PrinterRunsChooseSheets) {
    struct Case { const char* start; const char* count; int sheets; };
    // The start text counts from 1. Indexes 0 to 35 take two sheets each, index 36 takes one, and
    // the light pages run from 37 to 72. Text that is not a number, or an empty count, prints
    // nothing.
    const Case cases[] = {
        {"1", "1", 2},    // two halves of page index 0
        {"0", "1", 2},    // below 1 starts at index 0
        {"-5", "1", 2},
        {"37", "1", 1},   // the 7-column page on one sheet
        {"38", "2", 2},   // light pages: one sheet each
        {"72", "5", 2},   // pages 71 and 72, then the end of the guide
        {"74", "1", 0},
        {"x", "1", 0},
        {"1", "", 0},
    };
    for (const auto& c : cases) {
        TRecordingSheets sheets;
        TColorGuidePrint run(sheets, glkPrinter, c.start);
        EXPECT_EQ(run.PrintPrinterColor(c.start, c.count, 1, false), c.sheets) << c.start;
        EXPECT_EQ(int(sheets.sheets.size()), c.sheets) << c.start;
    }
    TRecordingSheets sheets;
    TColorGuidePrint run(sheets, glkPrinter, "3");
    run.PrintPrinterColor("3", "1", 2, true);
    ASSERT_EQ(sheets.sheets.size(), 2u);
    // The start text is joined to the title without a space.
    EXPECT_EQ(sheets.sheets[0].title, "Printer Color Library3");
    EXPECT_EQ(sheets.sheets[0].copies, 2);
    EXPECT_TRUE(sheets.sheets[0].method);
}

TEST(ColorGuide, PrinterSheetChips) {
    TRecordingSheets sheets(QSize(1240, 1700));
    TColorGuidePrint run(sheets, glkPrinter, "1");
    const int W = 1240, H = 1700;
    // Whole-number division gives cells of 67 by 106 pixels on this sheet.
    const int C = (W - 30) / 18, R = (H - 100) / 15;
    // Part 1 holds lights 19..36; chip (c, r) sits at 20 + C*c, 70 + R*r.
    const QImage half = run.PaintSheet(5, 1, gloPrinterHalf);
    ASSERT_FALSE(half.isNull());
    // Two opposite corners and a middle chip: an error in the cell size adds up across the sheet
    // and shows most at (17, 14).
    for (auto [c, r] : {std::pair{0, 0}, std::pair{17, 14}, std::pair{9, 7}}) {
        const QPoint centre(20 + C * c + (C - 5) / 2, 70 + R * r + (R - 30) / 2);
        // The sheet's columns are lights and its rows are the guide's columns. The mask drops the
        // alpha byte, so only the colour is compared.
        EXPECT_EQ(half.pixel(centre) & 0xFFFFFF, GuideRgb(5, 18 + c, r) & 0xFFFFFF) << c << "," << r;
    }

    const QImage light = run.PaintSheet(40, 0, gloPrinterLight);
    // A light page has 12 lights, so it divides the width by 12 and its cells are 99 pixels wide.
    const int C2 = (W - 50) / 12;
    EXPECT_EQ(light.pixel(20 + C2 * 11 + 5, 70 + R * 14 + 5) & 0xFFFFFF, GuideRgb(40, 11, 14) & 0xFFFFFF);

    const QImage grey = run.PaintSheet(36, 0, gloPrinterGrey);
    // Both halves of the grey page share one sheet, one above the other, with 780 pixels each and
    // seven rows of 111.
    const int h2 = (H - 140) / 2, R3 = h2 / 7;
    EXPECT_EQ(grey.pixel(20 + C * 2 + 5, 70 + R3 * 6 + 5) & 0xFFFFFF, GuideRgb(36, 2, 6) & 0xFFFFFF);
    // The lower block starts h2 + 30 = 810 pixels further down and continues with light 18, so its
    // column 2 is light 20.
    EXPECT_EQ(grey.pixel(20 + C * 2 + 5, 70 + R3 * 6 + 5 + h2 + 30) & 0xFFFFFF, GuideRgb(36, 20, 6) & 0xFFFFFF);
}

TEST(ColorGuide, LargePaperKeepsWholeCellSizes) {
    // Cells wider than 255 pixels stay in place.
    const int W = 9000, H = 6000;
    TRecordingSheets sheets(QSize(W, H));
    TColorGuidePrint run(sheets, glkPrinter, "1");
    const QImage sheet = run.PaintSheet(0, 0, gloPrinterHalf);
    // The cells are 498 pixels wide. Kept in one byte that would wrap to 242, and the last column
    // would start at 4134 instead of 8486.
    const int C = (W - 30) / 18, R = (H - 100) / 15;
    ASSERT_GT(C, 255);
    EXPECT_EQ(sheet.pixel(20 + C * 17 + C / 2, 70 + R * 3 + 10) & 0xFFFFFF, GuideRgb(0, 17, 3) & 0xFFFFFF);
}

TEST(ColorGuide, TableRuns) {
    TScratchDir dir;
    auto table = MakeStandard(dir, 45);
    struct Case { int size; const char* start; const char* count; std::vector<int> firstPages; };
    // The 45 pages are numbered 10 to 450, and the start text is matched against these numbers,
    // not against the index. "15" therefore starts at index 1, page 20, and three sheets of 20
    // reach the end although five were asked for.
    const Case cases[] = {
        {0, "1", "2", {0, 20}},      // small: 20 pages a sheet
        {0, "15", "5", {1, 21, 41}}, // first page whose number is not below 15
        {1, "440", "3", {43}},       // large: 5 a sheet, ends at the table's end
        {-1, "1", "2", {0, 5}},      // no size chosen prints large sheets
        {0, "999", "1", {0}},        // above every page number: the first page
    };
    for (const auto& c : cases) {
        TRecordingSheets sheets;
        TColorGuidePrint run(sheets, glkStandard, c.start);
        // The run only borrows the table, which has to stay alive until the printing is done.
        run.Standard = table.get();
        // The return value is the number of sheets, so it is compared with the length of
        // firstPages.
        EXPECT_EQ(run.PrintTSvStandardColor(c.size, c.start, c.count, 1, false), int(c.firstPages.size())) << c.start;
        EXPECT_EQ(sheets.sheets.size(), c.firstPages.size());
        if (!sheets.sheets.empty()) {
            EXPECT_EQ(sheets.sheets[0].title, QString("TSv Standard Color Library") + c.start);
        }
    }
}

TEST(ColorGuide, TableSheetChips) {
    TScratchDir dir;
    auto table = MakeStandard(dir, 25);
    TRecordingSheets sheets(QSize(1240, 1700));
    TColorGuidePrint run(sheets, glkStandard, "1");
    run.Standard = table.get();
    const int W = 1240, H = 1700;
    // Small: page j in column j % 10, row j / 10.
    {
        const QImage s = run.PaintSheet(0, 0, gloStandard);
        const int C = (W - 48) / 10, R = (H - 150) / 14;
        // Page 13 falls in column 3 of the second row of pages. T is the top of that row: 7 * 110
        // + 100 = 870.
        const int j = 13, i = 6, column = j % 10, T = 7 * R + 100;
        const QPoint centre(24 + C * column + (C - 15) / 2, T + R * i + 15 + (R - 30) / 2);
        EXPECT_EQ(s.pixel(centre) & 0xFFFFFF, Rgb(std::uint8_t(j + 1), std::uint8_t(i * 20), 200) & 0xFFFFFF);
        // Only seven chips a page: below the seventh the column is white.
        EXPECT_EQ(s.pixel(centre.x(), T + R * 7 + 15 + (R - 30) / 2) & 0xFFFFFF, 0xFFFFFFu);
    }
    // Large: five pages across.
    {
        // The 1 selects the large layout. Starting from index 20, the fifth column is index 24,
        // the last page of the table, and its third chip is (25, 40, 200).
        const QImage s = run.PaintSheet(20, 1, gloStandard);
        const int C = (W - 48) / 5, R = (H - 70) / 7;
        const QPoint centre(24 + C * 4 + (C - 20) / 2, 70 + R * 2 + (R - 30) / 2);
        EXPECT_EQ(s.pixel(centre) & 0xFFFFFF, Rgb(25, 40, 200) & 0xFFFFFF);
    }
}

TEST(ColorGuide, OtherKindsDoNotPrintAndFailuresAreShown) {
    // Catches the messages so that they can be counted and no dialog waits for an answer.
    platform::TRecordingPresenter presenter;
    platform::TScopedPresenter scoped(&presenter);
    TRecordingSheets sheets;
    TColorGuidePrint run(sheets, glkUser, "1");
    EXPECT_FALSE(run.PBitmap(0, 0, gloPrinterHalf, 1, false));
    EXPECT_TRUE(sheets.sheets.empty());
    EXPECT_EQ(presenter.requests.size(), 1u);

    // A sheet of no size can't be painted. Page 1 needs two halves, and the second is still tried
    // after the first has failed, so two messages join the earlier one; the result counts printed
    // sheets only.
    TRecordingSheets empty{QSize(0, 0)};
    TColorGuidePrint none(empty, glkPrinter, "1");
    EXPECT_EQ(none.PrintPrinterColor("1", "1", 1, false), 0);
    EXPECT_EQ(presenter.requests.size(), 3u);  // each sheet of the run reports
}

TEST(ColorGuide, PrintsToPdf) {
    TScratchDir dir;
    const QString path = dir.file("guide.pdf");
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPageSize(QPageSize(QPageSize::A4));
        TQPrinterSheetPrinter sheets(printer);
        const QSize size = sheets.SheetSize();
        // A4's printable area at 160 dots per inch.
        EXPECT_NEAR(size.width(), 1240, 80);
        EXPECT_NEAR(size.height(), 1754, 120);
        TColorGuidePrint run(sheets, glkPrinter, "36");
        // Page 36 is the last one printed as two halves and page 37 fits on one sheet, which makes
        // three.
        EXPECT_EQ(run.PrintPrinterColor("36", "2", 1, false), 3);
    }
    // The block above has ended, so the printer and its adapter are destroyed before the file is
    // read.
    const QByteArray pdf = ReadAll(path);
    ASSERT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "), 3);
}

TEST(ColorGuidePrintPage, PreparesAndPrintsThroughThePage) {
    TScratchDir dir;
    TColorGuidePrintPage page;
    page.PageControlLibraryChange(glkUser, 0, false);
    EXPECT_EQ(page.GetComboBoxSize()->count(), 3);
    EXPECT_FALSE(page.GetStart()->isEnabled());
    EXPECT_TRUE(page.findChild<QPushButton*>("rzbitbtnLocatePrint")->isEnabled());
    page.PageControlLibraryChange(glkStandard, 0, false);
    EXPECT_EQ(page.GetComboBoxSize()->count(), 2);
    // No size is preselected for a standard table; -1 is the value that TableRuns expects to print
    // large sheets.
    EXPECT_EQ(page.GetComboBoxSize()->currentIndex(), -1);
    EXPECT_FALSE(page.findChild<QPushButton*>("rzbitbtnLocatePrint")->isEnabled());

    page.PageControlLibraryChange(glkPrinter, 4, true);
    // The page is passed in as index 4 and shown to the user as 5.
    EXPECT_EQ(page.GetStart()->text(), "5");
    EXPECT_FALSE(page.GetComboBoxSize()->isEnabled());
    page.GetStart()->setText("1");
    const QString path = dir.file("page.pdf");
    int asked = 0;
    page.ChoosePrinter = [&](QPrinter& printer, int& copies, bool& method) {
        ++asked;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        copies = 1;
        method = true;
        return asked == 1;  // the second time the user cancels
    };
    page.rzbtLibraryPrintStartClick();
    const QByteArray pdf = ReadAll(path);
    ASSERT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "), 2);
    // The first run's file is removed, so a file found after the cancelled run could only come
    // from that run.
    QFile::remove(path);
    page.rzbtLibraryPrintStartClick();
    EXPECT_FALSE(QFile::exists(path));

    // Three copies into a PDF file: the two sheets three times over.
    page.ChoosePrinter = [&](QPrinter& printer, int& copies, bool& method) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        copies = 3;
        method = true;
        return true;
    };
    page.rzbtLibraryPrintStartClick();
    const QByteArray copies = ReadAll(path);
    // Two sheets times three copies: in a PDF the copies have to appear as real pages.
    EXPECT_EQ(copies.count("/Type /Page\n") + copies.count("/Type /Page\r") + copies.count("/Type /Page "), 6);
}

TEST(ColorGuidePrintPage, LocationGoesOnlyToThePrintEdit) {
    TColorGuidePrintPage page;
    EXPECT_TRUE(TColorGuidePrintPage::PictureFilter().endsWith("TIFF uncomp(*.tif)"));
    QString filterSeen;
    int pictures = 0;
    page.ChooseSaveFile = [&](const QString& filter, int& filterIndex) {
        filterSeen = filter;
        filterIndex = 5;
        return QString("/tmp/book.png");
    };
    // The checks inside run only if the callback is called, so the counter is needed to prove that
    // it was, exactly once.
    page.PrintDTPColor = [&](int, const QString&, const QString&, const TSheetOutput& output) {
        ++pictures;
        EXPECT_EQ(output.Method, 2);
        EXPECT_EQ(output.FilterIndex, 5);
        EXPECT_EQ(output.PictureName, "/tmp/book.png");
    };
    page.PageControlLibraryChange(glkColorBook, 0, false);
    // One click asks for the file name, puts it into the edit and hands the output to
    // PrintDTPColor with the chosen filter index.
    page.rzbitbtnLocatePrintClick();
    EXPECT_EQ(page.GetLocatePrint()->text(), "/tmp/book.png");
    EXPECT_EQ(filterSeen, TColorGuidePrintPage::PictureFilter());
    EXPECT_EQ(pictures, 1);
}
