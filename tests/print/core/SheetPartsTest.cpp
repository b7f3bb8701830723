// The legend of used colours, the mosaic and the grid over a sheet.
#include "print/core/TextileSheet.h"
#include "print/core/UsedColourLegend.h"

#include "colour/core/ColorData.h"

#include <QFont>
#include <QFontMetricsF>
#include <gtest/gtest.h>

namespace {

// A small 8-bit design given row by row.
class TIndexDesign : public IPrintImageSource {
public:
    TIndexDesign(int w, int h, std::vector<std::uint8_t> pixels) : w_(w), h_(h), pixels_(std::move(pixels)) {}
    int Width() const override { return w_; }
    int Height() const override { return h_; }
    int BitsPerPixel() const override { return 8; }
    void GetPalette(std::uint32_t colours[256]) const override {
        for (int i = 0; i < 256; ++i)
            colours[i] = std::uint32_t(i) << 16 | std::uint32_t(255 - i);
    }
    bool ReadRow(int y, int x, int count, std::uint8_t* dst) override {
        if (y < 0 || y >= h_ || x < 0 || x + count > w_)
            return false;
        std::copy_n(pixels_.begin() + std::ptrdiff_t(y) * w_ + x, count, dst);
        return true;
    }
    std::uint32_t BackgroundColor(int, int) override { return 0xFFFFFF; }
    static std::uint32_t Colour(int index) { return std::uint32_t(index) << 16 | std::uint32_t(255 - index); }

private:
    int w_, h_;
    std::vector<std::uint8_t> pixels_;
};

std::uint32_t Pixel(IPrintImageSource& sheet, int x, int y) {
    std::uint8_t bgr[3] = {};
    EXPECT_TRUE(sheet.ReadRow(y, x, 1, bgr));
    return std::uint32_t(bgr[2]) << 16 | std::uint32_t(bgr[1]) << 8 | bgr[0];
}

TLegendRequest Request(double zoom = 100, double dpi = 160) {
    TLegendRequest r;
    r.header = true;
    r.colourZoom = zoom;
    r.dpi = dpi;               // 160: one sheet pixel per layout unit
    r.printableDots = 4800;    // 8 inches at 600 dpi: 1280 units
    r.printerDpi = 600;
    return r;
}

} // namespace

// Columns from the printable width, rows with one empty row after a full
// one, and no legend when not one column fits. The legend is laid out at the
// resolution its sheet prints at: a print at twice the size (half the
// resolution) keeps the same chips on the page, in half the pixels.
TEST(UsedColourLegend, ColumnsRowsAndSize) {
    // (1280 - 44) / (90 + 10) = 12 columns; cells 70 high; margins 30 above and below.
    struct Case { double zoom, dpi; int count; bool valid; int columns, rows, width, height; };
    const Case cases[] = {
        {100, 160, 1, true, 12, 1, 1280, 130},
        {100, 160, 12, true, 12, 2, 1280, 200},  // a full row keeps an empty row below it
        {100, 160, 13, true, 12, 2, 1280, 200},
        {100, 80, 16, true, 12, 2, 640, 100},    // printed at 200 percent: still the page's width
        {50, 160, 1, true, 25, 1, 1280, 65},
        {1, 160, 1, false, 0, 0, 0, 0},          // cells of no width fit no column
    };
    for (const Case& c : cases) {
        const TLegendLayout layout = MeasureLegend(Request(c.zoom, c.dpi), c.count);
        EXPECT_EQ(layout.valid, c.valid) << c.zoom;
        if (!c.valid)
            continue;
        EXPECT_EQ(layout.columns, c.columns) << c.dpi;
        EXPECT_EQ(layout.rows, c.rows) << c.count;
        EXPECT_EQ(layout.size, QSize(c.width, c.height)) << c.zoom << " " << c.count;
    }
    EXPECT_FALSE(MeasureLegend(Request(100), 1).size.isEmpty());
    EXPECT_TRUE(DrawLegend(Request(1), {{0xFF0000, "x"}}).isNull());
}

// Chips in their colours at their cells; a label wider than the chip takes
// its room from the chip, so the cell keeps its height.
TEST(UsedColourLegend, ChipsSitInTheirCellsAndLongLabelsShortenThem) {
    const std::vector<TLegendColour> colours = {{0xFF0000, "1"}, {0x00FF00, QString()},
                                                {0x0000FF, QString(8, QChar('W'))}};
    const QImage legend = DrawLegend(Request(), colours);
    ASSERT_FALSE(legend.isNull());
    // Chip k: left 44 + 100 k, top 30, 90 x 50.
    EXPECT_EQ(legend.pixel(44 + 45, 30 + 25), qRgb(255, 0, 0));
    EXPECT_EQ(legend.pixel(144 + 45, 30 + 25), qRgb(0, 255, 0));
    EXPECT_EQ(legend.pixel(144 + 45, 30 + 60), qRgb(255, 255, 255));  // an empty label leaves the band white
    EXPECT_EQ(legend.pixel(43, 30 + 25), qRgb(255, 255, 255));       // no frame, the margin white
    // The long label wraps onto several bands; the chip above it is shorter.
    EXPECT_EQ(legend.pixel(244 + 45, 31), qRgb(0, 0, 255));
    EXPECT_NE(legend.pixel(244 + 45, 30 + 49), qRgb(0, 0, 255));
}

// Every chip is framed, so a white chip shows on white paper, and a white
// colour's label "255 - 255 - 255" stays on one line under its whole chip.
TEST(UsedColourLegend, ChipsAreFramedAndNumbersKeepToOneLine) {
    const QImage legend = DrawLegend(Request(), {{0xFFFFFF, "255 - 255 - 255"}, {0xFF0000, "1"}});
    ASSERT_FALSE(legend.isNull());
    const auto dark = [&](int x, int y) { return qGray(legend.pixel(x, y)) < 128; };
    // Chip 0: left 44, top 30, 90 x 50, its frame on its own edge pixels.
    for (const QPoint edge : {QPoint(44, 55), QPoint(133, 55), QPoint(89, 30), QPoint(89, 79)})
        EXPECT_TRUE(dark(edge.x(), edge.y())) << "no frame at " << edge.x() << "," << edge.y();
    EXPECT_EQ(legend.pixel(89, 55), qRgb(255, 255, 255));
    EXPECT_EQ(legend.pixel(89, 76), qRgb(255, 255, 255)) << "the label took room from the chip";
    EXPECT_TRUE(dark(144, 55) && legend.pixel(189, 55) == qRgb(255, 0, 0)) << "the red chip is framed too";
    int label = 0, below = 0;
    for (int x = 44; x < 134; ++x) {
        for (int y = 81; y < 100; ++y) label += dark(x, y);
        for (int y = 100; y < legend.height(); ++y) below += dark(x, y);
    }
    EXPECT_GT(label, 20) << "no label under the chip";
    EXPECT_EQ(below, 0) << "the label wrapped onto more lines";
}

// Labels of different lengths side by side ("0 - 0 - 0" beside "255 - 255 -
// 255" beside "12"): each stays under its own chip, a white column between
// neighbours, and all stand in one type (their letters equally tall).
TEST(UsedColourLegend, LabelsKeepToTheirChipsInOneSize) {
    const std::vector<TLegendColour> colours = {
        {0x000000, "0 - 0 - 0"}, {0xFFFFFF, "255 - 255 - 255"}, {0x808080, "128 - 128 - 128"}, {0xFF0000, "12"}};
    const QImage legend = DrawLegend(Request(), colours);
    ASSERT_FALSE(legend.isNull());
    const auto dark = [&](int x, int y) { return qGray(legend.pixel(x, y)) < 128; };
    // Chip k: left 44 + 100 k, 90 wide; its label band from y 81 to 99.
    std::vector<int> heights;
    for (int k = 0; k < int(colours.size()); ++k) {
        const int left = 44 + 100 * k;
        int top = 1000, bottom = -1;
        for (int y = 81; y < 100; ++y)
            for (int x = left; x < left + 90; ++x)
                if (dark(x, y)) top = std::min(top, y), bottom = std::max(bottom, y);
        ASSERT_GE(bottom, top) << "no label under chip " << k;
        heights.push_back(bottom - top);
        // The gap right of the chip holds no ink of either label.
        for (int y = 81; y < 100; ++y)
            for (int x = left + 90; x < left + 100; ++x)
                EXPECT_FALSE(dark(x, y)) << "labels " << k << " and " << k + 1 << " run together at " << x << "," << y;
    }
    // The digits' height: the same for every label of one type.
    for (int k = 1; k < int(heights.size()); ++k)
        EXPECT_NEAR(heights[std::size_t(k)], heights[0], 1) << "label " << k << " stands in another size";
}

// Labels: a plain colour shows its own numbers, RGB mode or not (never its
// complement: the black chip reads 0 - 0 - 0); special colours and user
// colours by their kind.
TEST(UsedColourLegend, LabelsFollowTheColoursKind) {
    TColorData red;
    red.SetRGBQuad(0x00FF0000);
    red.SetInfor(0);
    EXPECT_EQ(LegendLabel(red, true), "255 - 0 - 0");
    EXPECT_EQ(LegendLabel(red, false), "255 - 0 - 0");
    TColorData black = red;
    black.SetRGBQuad(0);
    EXPECT_EQ(LegendLabel(black, false), "0 - 0 - 0");
    TColorData special = red;
    special.SetInfor(2);
    EXPECT_EQ(LegendLabel(special, false), "Special Color");
    TColorData user = red;
    user.SetInfor(0x4005);
    user.SetColorName(QStringLiteral("Rose"));
    EXPECT_EQ(LegendLabel(user, false), "Rose");
    user.SetInfor(0x4003);
    EXPECT_EQ(LegendLabel(user, false), "");
    TColorData named = red;
    named.SetInfor(3);
    EXPECT_EQ(LegendLabel(named, false, [](int kind, int, int) { return QStringLiteral("T%1").arg(kind); }), "T3");
}

// A label wider than its chip wraps between numbers, never inside one; a
// word wider than the chip alone is cut by characters with nothing lost.
TEST(UsedColourLegend, LabelsWrapBetweenNumbers) {
    QFont font;
    font.setPixelSize(20);
    const QFontMetricsF metrics(font);
    const QString label = QStringLiteral("255 - 255 - 255");
    for (const double width : {metrics.horizontalAdvance("255 - 255") + 1, metrics.horizontalAdvance("255 -") + 1,
                               metrics.horizontalAdvance("255") + 1}) {
        const QStringList lines = BreakLegendLabel(label, metrics, width);
        EXPECT_GT(lines.size(), 1) << width;
        EXPECT_EQ(lines.join(' '), label) << width;
        for (const QString& line : lines) {
            EXPECT_LE(metrics.horizontalAdvance(line), width) << qPrintable(line);
            for (const QString& word : line.split(' '))
                EXPECT_TRUE(word == "255" || word == "-") << qPrintable(line) << " at " << width;
        }
    }
    const QStringList cut = BreakLegendLabel(QStringLiteral("Pantone19"), metrics, metrics.horizontalAdvance("Pant") + 1);
    EXPECT_GT(cut.size(), 1);
    EXPECT_EQ(cut.join(QString()), "Pantone19");
}

TEST(UsedColourLegend, UsedIndicesHonourTheSelection) {
    TIndexDesign design(3, 2, {5, 5, 9, 7, 5, 200});
    std::vector<int> used;
    ASSERT_TRUE(UsedIndices(design, nullptr, used));
    EXPECT_EQ(used, (std::vector<int>{5, 7, 9, 200}));
    TSheetSelection selection{QRect(1, 0, 2, 2), {1, 0, 1, 0}};
    ASSERT_TRUE(UsedIndices(design, &selection, used));
    EXPECT_EQ(used, (std::vector<int>{5}));
}

// The design and its legend: the legend follows on the design's last page
// when it fits there, else it starts on the next page.
TEST(LegendSheet, TheLegendFollowsTheDesignOrStartsTheNextPage) {
    struct Case { int designH, legendH, pageH, top; };
    const Case cases[] = {{900, 100, 1000, 900}, {900, 101, 1000, 1000}, {1000, 100, 1000, 1000},
                          {1000, 1001, 1000, 2000}, {2500, 500, 1000, 2500}, {2500, 501, 1000, 3000}};
    for (const Case& c : cases)
        EXPECT_EQ(LegendTopFor(c.designH, c.legendH, c.pageH), c.top) << c.designH << " " << c.legendH;

    TIndexDesign design(4, 3, std::vector<std::uint8_t>(12, 7));
    QImage legend(6, 2, QImage::Format_RGB888);
    legend.fill(qRgb(1, 2, 3));
    TLegendSheet sheet(design, legend, 4);
    EXPECT_EQ(sheet.Width(), 6);       // the wider legend sets the width
    EXPECT_EQ(sheet.LegendTop(), 4);   // 3 + 2 rows do not fit a 4-row page
    EXPECT_EQ(sheet.Height(), 6);
    EXPECT_EQ(Pixel(sheet, 0, 0), TIndexDesign::Colour(7));
    EXPECT_EQ(Pixel(sheet, 5, 0), 0xFFFFFFu);
    EXPECT_EQ(Pixel(sheet, 0, 3), 0xFFFFFFu);
    EXPECT_EQ(Pixel(sheet, 5, 5), 0x010203u);
}

// Mosaic cells: the most frequent index (the first to reach the top count on a
// tie), frames shared between neighbours, the remainder columns unused, and a
// cell with too little of the selection left white.
TEST(MosaicSheet, CellsFramesAndTheirColours) {
    // 7 x 6 in 2 x 2 cells of 3 x 3 (column 6 unused).
    TIndexDesign design(7, 6, {1, 2, 2, 4, 4, 4, 9,
                               2, 1, 1, 4, 3, 3, 9,
                               3, 3, 3, 4, 4, 4, 9,
                               5, 5, 5, 6, 6, 7, 9,
                               5, 8, 8, 7, 8, 8, 9,
                               5, 5, 5, 6, 7, 8, 9});
    TMosaicSheet sheet(design, nullptr, 2, 2);
    ASSERT_TRUE(sheet.Valid());
    EXPECT_EQ(sheet.Width(), 7);
    EXPECT_EQ(sheet.Height(), 7);
    EXPECT_EQ(sheet.CellColour(0, 0), TIndexDesign::Colour(2));  // 1, 2 and 3 three times each: 2 got there first
    EXPECT_EQ(sheet.CellColour(1, 0), TIndexDesign::Colour(4));
    EXPECT_EQ(sheet.CellColour(0, 1), TIndexDesign::Colour(5));
    EXPECT_EQ(sheet.CellColour(1, 1), TIndexDesign::Colour(6));  // 6, 7 and 8 three times: 6 first
    const std::uint32_t frame = TIndexDesign::Colour(0);
    const char* expected[7] = {"FFFFFF.", "F2F44F.", "FFFFFF.", "F5F66F.", "F5F66F.", "FFFFFF.", "......."};
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 7; ++x) {
            const char e = expected[y][x];
            const std::uint32_t want = e == 'F' ? frame : e == '.' ? 0xFFFFFFu : TIndexDesign::Colour(e - '0');
            EXPECT_EQ(Pixel(sheet, x, y), want) << x << "," << y;
        }

    // With a selection an 8-bit cell needs half its pixels inside.
    TSheetSelection selection{QRect(0, 0, 6, 2), {1, 1, 1, 1, 1, 0,
                                                  0, 0, 0, 1, 0, 0}};
    TMosaicSheet masked(design, &selection, 2, 1);
    ASSERT_TRUE(masked.Valid());
    EXPECT_EQ(masked.CellColour(0, 0), TIndexDesign::Colour(2));
    EXPECT_EQ(masked.CellColour(1, 0), TIndexDesign::Colour(4));  // 3 of 6 inside: drawn
    TSheetSelection less{QRect(0, 0, 6, 2), {1, 1, 1, 1, 0, 0,
                                             0, 0, 0, 0, 0, 0}};
    TMosaicSheet sparse(design, &less, 2, 1);
    EXPECT_EQ(sparse.CellColour(1, 0), -1);  // 1 of 6: left white
    EXPECT_FALSE(TMosaicSheet(design, nullptr, 8, 1).Valid());
}

// Grid lines at the design's grid positions of the first repeat, each across
// the whole composed area; every section line in the section colour; gaps
// of five pixels or less give no grid.
TEST(GridSheet, LinesAtTheDesignsGridAcrossTheRepeat) {
    TIndexDesign design(400, 40, std::vector<std::uint8_t>(16000, 9));
    TSheetSelection selection;
    selection.bounds = QRect(100, 0, 200, 40);
    selection.inside.assign(200 * 40, 1);
    TRepeatSheet repeat(design, &selection, srNormal, 0, 2, 2);
    TPrintGridSettings grid;
    grid.colour = 0x112233;
    grid.sectionColour = 0xAA0000;
    grid.gapX = 50;
    grid.gapY = 20;
    grid.linesPerSection = 4;
    TGridSheet sheet(repeat, grid, 100, selection.bounds, 2, 2);
    // Image columns 100 .. 300 fall on page columns 0, 50, 100, 150 and 200 (inside two repeats).
    EXPECT_EQ(sheet.LineCountX(), 5);
    TRepeatSheet single(design, &selection, srNormal, 0, 1, 1);
    EXPECT_EQ(TGridSheet(single, grid, 100, selection.bounds, 1, 1).LineCountX(), 4);  // 200 is outside one repeat
    EXPECT_EQ(Pixel(sheet, 0, 70), 0x112233u);      // line 2 (image column 100): ordinary
    EXPECT_EQ(Pixel(sheet, 100, 79), 0xAA0000u);    // line 4 (image column 200): a section line, to the bottom
    EXPECT_EQ(Pixel(sheet, 250, 30), TIndexDesign::Colour(9));  // no line in the second repeat column
    EXPECT_EQ(Pixel(sheet, 399, 20), 0x112233u);    // a horizontal line across both columns
    EXPECT_EQ(Pixel(sheet, 399, 0), 0xAA0000u);     // row line 0 is a section line
    EXPECT_EQ(Pixel(sheet, 7, 45), TIndexDesign::Colour(9));

    grid.unit = 0;
    grid.gapX = 5;
    TGridSheet none(repeat, grid, 100, selection.bounds, 2, 2);
    EXPECT_EQ(none.LineCountX() + none.LineCountY(), 0);
    grid.unit = 2;  // centimetres: 1 cm at 254 dpi is 100 pixels
    grid.gapX = grid.gapY = 1;
    TGridSheet metric(repeat, grid, 254, selection.bounds, 2, 2);
    EXPECT_EQ(metric.LineCountX(), 3);  // image columns 100, 200 and 300
}
