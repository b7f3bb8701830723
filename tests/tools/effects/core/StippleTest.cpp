#include "tools/effects/core/Stipple.h"

#include "support/TestSupport.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

TBytePlane StipplePlane(int w, int h, std::uint8_t fill) {
    TBytePlane p;
    EXPECT_TRUE(p.Create(w, h, fill));
    return p;
}

void FillStippleRect(TBytePlane& p, int x0, int y0, int x1, int y1, std::uint8_t v) {
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            p.At(x, y) = v;
}

// The runs of `colour` along row y: (first x, length).
std::vector<std::pair<int, int>> Runs(const TBytePlane& p, int y, std::uint8_t colour) {
    std::vector<std::pair<int, int>> runs;
    for (int x = 0; x < p.width; ++x) {
        if (p.At(x, y) != colour)
            continue;
        int end = x;
        while (end + 1 < p.width && p.At(end + 1, y) == colour)
            ++end;
        runs.emplace_back(x, end - x + 1);
        x = end;
    }
    return runs;
}

} // namespace

TEST(Stipple, FrameTurnsWithTheAngle) {
    EXPECT_EQ(RotateX(10, 3, 0), 10);
    EXPECT_EQ(RotateY(10, 3, 0), 3);
    EXPECT_EQ(RotateX(10, 3, M_PI / 2), 3);
    EXPECT_EQ(RotateY(10, 3, M_PI / 2), -10);
    char buffer[32];
    const struct { int ex, ey; const char* text; } cases[] = {
        {10, 20, "90.0"}, {10, 0, "270.0"}, {0, 10, "180.0"}, {20, 0, "315.0"}, {20, 10, "0.0"}};
    // Every angle in the one number form of the locale, the upright ones too.
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::German, QLocale::Germany)}) {
        const testsupport::TScopedLocale scope(locale);
        for (const auto& c : cases)
            EXPECT_EQ(QString::fromUtf8(AngleText(AngleFromPoints(10, 10, c.ex, c.ey), buffer)),
                      QString::fromLatin1(c.text).replace(u'.', locale.decimalPoint()))
                << c.ex << "," << c.ey << " under " << locale.name().toStdString();
    }
    EXPECT_EQ(AngleFromPoints(4, 4, 4, 4), 0.0);
}

TEST(Stipple, LineStripesStartAtTheLowEdgeEveryGap) {
    // Area 100 x 10 of index 7 at (10, 5); sizes 4 and 4: stripes 5 wide, centred on offsets 0, 20, 40...
    TBytePlane p = StipplePlane(130, 20, 2);
    FillStippleRect(p, 10, 5, 110, 15, 7);
    TStippleSettings s;
    s.maxSize = s.minSize = 4;
    s.gapH = 20;
    s.colour = 9;
    const TAreaRect r = PaintStipple(p, nullptr, 50, 8, nullptr, s, nullptr);
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.right, 110);
    const std::vector<std::pair<int, int>> expected = {{10, 3}, {28, 5}, {48, 5}, {68, 5}, {88, 5}};
    EXPECT_EQ(Runs(p, 9, 9), expected);
    EXPECT_EQ(p.At(20, 9), 7);   // between the stripes: as it was
    EXPECT_EQ(p.At(20, 2), 2);   // outside the area: untouched
}

TEST(Stipple, CircleSizesFallAcrossTheArea) {
    // Sizes 10 and 1 over 100 frame pixels: step 10; columns at 5, 50, 95 get d 10, 5 and 1.
    TBytePlane p = StipplePlane(120, 40, 3);
    FillStippleRect(p, 0, 0, 100, 40, 6);
    TStippleSettings s;
    s.type = stCircle;
    s.maxSize = 10;
    s.minSize = 1;
    s.gapH = 45;
    s.gapV = 100;
    s.colour = 11;
    PaintStipple(p, nullptr, 1, 1, nullptr, s, nullptr);
    // The marks' widths on the row of their centre (row 5): d + 1 across.
    const auto runs = Runs(p, 5, 11);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0], std::make_pair(0, 11));   // d 10 centred on 5: 11 across
    EXPECT_EQ(runs[1], std::make_pair(48, 6));   // d 5 from 50 - 2
    EXPECT_EQ(runs[2], std::make_pair(95, 2));   // d 1
}

TEST(Stipple, AngleOfPiPutsTheLargestMarksRight) {
    TBytePlane p = StipplePlane(100, 10, 3);
    TStippleSettings s;
    s.maxSize = 6;
    s.minSize = 0;
    s.gapH = 10;
    s.colour = 9;
    s.angle = M_PI;
    PaintStipple(p, nullptr, 50, 5, nullptr, s, nullptr);
    const auto runs = Runs(p, 5, 9);
    ASSERT_FALSE(runs.empty());
    EXPECT_GT(runs.back().second, runs.front().second);
}

TEST(Stipple, AreaIsTheConnectedRunOfThePressedOrChosenColours) {
    TBytePlane p = StipplePlane(30, 30, 2);
    FillStippleRect(p, 5, 5, 15, 15, 255);
    p.At(15, 15) = 255;  // touches the area at a corner only
    FillStippleRect(p, 15, 5, 20, 15, 8);
    TStippleSettings s;
    // Squares 9 across every 10 frame pixels from offset 4.
    s.type = stRectangle;
    s.maxSize = s.minSize = 8;
    s.gapH = s.gapV = 10;
    s.colour = 4;
    TBytePlane q = p;
    TAreaRect r = PaintStipple(q, nullptr, 7, 7, nullptr, s, nullptr);
    EXPECT_EQ(r.left, 5);
    EXPECT_EQ(r.right, 15);
    EXPECT_EQ(q.At(15, 15), 255);
    EXPECT_EQ(q.At(16, 7), 8);
    EXPECT_EQ(q.At(7, 7), 4);
    // Chosen colours 255 and 8: one area over both; a press on 2 paints nothing.
    std::array<bool, 256> chosen{};
    chosen[255] = chosen[8] = true;
    q = p;
    r = PaintStipple(q, nullptr, 7, 7, &chosen, s, nullptr);
    EXPECT_EQ(r.right, 20);
    EXPECT_EQ(q.At(17, 7), 4);
    q = p;
    EXPECT_TRUE(PaintStipple(q, nullptr, 1, 1, &chosen, s, nullptr).Empty());
    EXPECT_EQ(q.bytes, p.bytes);
}

TEST(Stipple, OnALayerMarksArePaintedAndLinesClearTheRest) {
    TBytePlane p = StipplePlane(40, 10, 5);
    TBytePlane mask = StipplePlane(40, 10, 0x00);
    TStippleSettings s;
    s.maxSize = s.minSize = 2;
    s.gapH = 10;
    s.colour = 9;
    PaintStipple(p, &mask, 3, 3, nullptr, s, nullptr);
    EXPECT_EQ(p.At(0, 3), 9);
    EXPECT_EQ(mask.At(0, 3), 0x00);
    EXPECT_EQ(p.At(5, 3), 5);
    EXPECT_EQ(mask.At(5, 3), 0xFF);  // between the stripes: transparent
    // Circles leave the mask of the pixels between them as it was.
    TBytePlane q = StipplePlane(40, 40, 5), m2 = StipplePlane(40, 40, 0x00);
    s.type = stCircle;
    s.gapV = 10;
    PaintStipple(q, &m2, 3, 3, nullptr, s, nullptr);
    EXPECT_EQ(m2.At(5, 5), 0x00);
}

TEST(Stipple, PatternMotifsShrinkWithTheirProportions) {
    // A 40 x 20 motif of index 6 with a transparent (0) hole; sizes 100 and 50 %.
    TStippleMotif motif;
    ASSERT_TRUE(motif.pixels.Create(40, 20, 6));
    motif.pixels.At(0, 0) = 0;
    // Over 600 frame pixels the step is 600 / 21; columns every 46 from 20 reach 572 (k 20).
    TBytePlane p = StipplePlane(600, 60, 2);
    TStippleSettings s;
    s.type = stPattern;
    s.maxSize = 100;
    s.minSize = 50;
    s.gapH = 46;
    s.gapV = 100;
    PaintStipple(p, nullptr, 0, 0, nullptr, s, &motif);
    const auto runs = Runs(p, 15, 6);
    ASSERT_GE(runs.size(), 2u);
    EXPECT_EQ(runs.front(), std::make_pair(0, 41));  // d 40: 41 across
    EXPECT_EQ(p.At(0, 0), 2);            // the motif's 0 is transparent
    EXPECT_EQ(runs.back().second, 21);   // down to 50 % of 40: 21 across
    PatternGaps(40, 20, 0, s.gapH, s.gapV);
    EXPECT_DOUBLE_EQ(s.gapH, 40);
    EXPECT_DOUBLE_EQ(s.gapV, 20);
    PatternGaps(40, 20, M_PI / 2, s.gapH, s.gapV);
    EXPECT_NEAR(s.gapH, 20, 1e-9);
    EXPECT_NEAR(s.gapV, 40, 1e-9);
}
