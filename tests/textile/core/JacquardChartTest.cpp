// The jacquard print pictures: chip rows, labels, weave boxes and the sizes
// of the repeated and charted prints.
#include "colour/core/ColorData.h"
#include "colour/core/Palette.h"
#include "textile/core/JacquardChart.h"

#include <gtest/gtest.h>

namespace {

TEST(JacquardChart, ChipRowsStartBelowTheBandAndWeaveBoxesFollow) {
    std::vector<TChartColour> colours;
    for (int i = 0; i < 13; ++i) colours.push_back({qRgb(10 * i, 200, 30), QString(), false});
    TTexBitData weave;
    weave.Width = weave.Height = 2;
    weave.Bits = {1, 0, 0, 1};
    const std::vector<TChartWeave> weaves{{&weave, QStringLiteral("< 4 x 4 >"), QStringLiteral("< 1: 2 x 2 >"), 10}};
    for (bool workArea : {false, true}) {
        const QImage chart = DrawJacquardChart(1300, 900, workArea, colours, weaves);
        const int first = workArea ? 30 : 120;
        // 12 chips a row ((1300 - 34) / 100): the thirteenth starts the next row.
        EXPECT_EQ(chart.pixel(50, first + 5), colours[0].Rgb) << workArea;
        EXPECT_EQ(chart.pixel(44 + 100 * 11 + 5, first + 5), colours[11].Rgb) << workArea;
        EXPECT_EQ(chart.pixel(50, first + 70 + 5), colours[12].Rgb) << workArea;
        EXPECT_EQ(chart.pixel(50, first - 5), qRgb(255, 255, 255)) << workArea;
        // The colour area is sized for 13 / 12 + 1 rows; the boxes follow it.
        const int top = 2 * 70 + 60 + (workArea ? 0 : 90);
        const int cell = (1300 - 60) / 7, box = cell - 15;
        // Weave row 0 at the box's bottom: its cell (0, 0) is set, zoom 10.
        EXPECT_EQ(chart.pixel(37 + 3, top + box - 3), qRgb(0, 0, 0)) << workArea;
        EXPECT_EQ(chart.pixel(37 + 13, top + box - 3), qRgb(255, 255, 255)) << workArea;
        EXPECT_EQ(chart.height(), top + (1 / 7 + 1) * (cell + 30) + 10) << workArea;
    }
}

TEST(JacquardChart, LabelsOfPlainColoursAndPrintSizes) {
    TPalette palette;
    palette.SetNormal(9, 255, 128, 0);
    EXPECT_EQ(ChartColourOf(palette, 9, {}).Label, QStringLiteral("0 - 127 - 255"));
    const QImage part(600, 400, QImage::Format_RGB32);
    const QImage chart(1300, 900, QImage::Format_RGB32);
    const QImage printed = ChartPrintPicture(part, chart, 300);
    EXPECT_EQ(printed.size(), QSize(2437, 400 + 1687));
    EXPECT_EQ(RepeatPrintPicture(QImage(100, 50, QImage::Format_RGB32), 3, 2).size(), QSize(300, 100));
}

// Table colours are labelled with their table's code for their page and
// number; colour-book colours with their book code, tagging their row; user
// colours by their name where their kind has one.
TEST(JacquardChart, LabelsComeFromTheColourTablesByKind) {
    const TColorTableLookup tables = [](TColorTableKind table, int page, int number) {
        return QStringLiteral("table %1 page %2 no %3").arg(int(table)).arg(page).arg(number);
    };
    TPalette palette;
    palette.GetColorData(2).SetPrinterColor(12, 5, 10, 20, 30);
    palette.GetColorData(3).SetTSvStandardColor(7, 9, 10, 20, 30);
    palette.GetColorData(4).SetTSvTextileColor(3, 1, 10, 20, 30);
    palette.GetColorData(5).SetPantone1000(4, 4, 10, 20, 30);
    TColorData& book = palette.GetColorData(6);
    book.SetNormal(1, 2, 3);
    book.SetInfor(6);
    const char code[] = "BK-17";
    ASSERT_TRUE(book.GetAdditional().AddTag(TAG_COLOR_BOOK_NAME, 2, sizeof code, code));
    const auto user = [&](int index, int kind) {
        TColorData& c = palette.GetColorData(index);
        c.SetNormal(40, 50, 60);
        c.SetColorName(QStringLiteral("mine"));
        c.SetInfor(std::uint16_t(0x4000 | kind));
    };
    user(7, 3);
    user(8, 5);
    user(9, 6);
    struct Case {
        int index;
        QString label;
        bool tagged;
    } cases[] = {
        {2, QStringLiteral("table %1 page 12 no 5").arg(int(ctPrinterColor)), false},
        {3, QStringLiteral("table %1 page 7 no 9").arg(int(ctStandardColor)), false},
        {4, QStringLiteral("table %1 page 3 no 1").arg(int(ctTextileColor)), false},
        {5, QString(), false},  // the chart names no other table
        {6, QStringLiteral("BK-17"), true},
        {7, QStringLiteral("mine"), false},
        {8, QString(), false},  // a user colour of kind 5 has no label
        {9, QStringLiteral("mine"), true},
    };
    for (const Case& c : cases) {
        const TChartColour chip = ChartColourOf(palette, c.index, tables);
        EXPECT_EQ(chip.Label, c.label) << "entry " << c.index;
        EXPECT_EQ(chip.Tagged, c.tagged) << "entry " << c.index;
    }
    // Without the program's tables a table colour has no label.
    EXPECT_EQ(ChartColourOf(palette, 3, {}).Label, QString());
}

} // namespace
