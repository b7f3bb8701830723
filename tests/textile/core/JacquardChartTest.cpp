// The jacquard print pictures: chip rows, labels, weave boxes and the sizes
// of the repeated and charted prints.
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
    EXPECT_EQ(ChartColourOf(palette, 9).Label, QStringLiteral("0 - 127 - 255"));
    const QImage part(600, 400, QImage::Format_RGB32);
    const QImage chart(1300, 900, QImage::Format_RGB32);
    const QImage printed = ChartPrintPicture(part, chart, 300);
    EXPECT_EQ(printed.size(), QSize(2437, 400 + 1687));
    EXPECT_EQ(RepeatPrintPicture(QImage(100, 50, QImage::Format_RGB32), 3, 2).size(), QSize(300, 100));
}

} // namespace
