#include "foundation/Ruler.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

const TRulerTick* FirstLabelled(const std::vector<TRulerTick>& ticks) {
    for (const auto& t : ticks)
        if (t.labelled && t.number != 0)
            return &t;
    return nullptr;
}

TEST(RulerScale, AdaptsToZoom) {
    struct Case { TUnit unit; int dpi; double zoom; double step; double value; } cases[] = {
        {uCm, 160, 1.0, 160 / 2.54 / 10, 0.1},
        {uInch, 160, 4.0, 10.0, 1.0 / 64},
        {uDot, 160, 0.05, 50.0, 10.0},
        {uDot, 160, 1.0, 10.0, 0.1},
    };
    for (const auto& c : cases) {
        const TRulerScale s = RulerScale(c.unit, c.dpi, c.zoom);
        ASSERT_TRUE(s.valid);
        EXPECT_NEAR(s.step, c.step, 1e-9) << c.unit << " " << c.zoom;
        EXPECT_NEAR(s.value, c.value, 1e-12) << c.unit << " " << c.zoom;
    }
    // No spacing at all: nothing to draw, and no endless adaptation.
    EXPECT_FALSE(RulerScale(uCm, 0, 1.0).valid);
    EXPECT_FALSE(RulerScale(uDot, 160, 0.0).valid);
    EXPECT_TRUE(RulerTicks(uInch, 0, 0.5, 0, 200).empty());
}

TEST(RulerTicks, CentimetresAtBaseZoom) {
    const auto ticks = RulerTicks(uCm, 160, 1.0, 0, 200);
    ASSERT_GT(ticks.size(), 20u);
    EXPECT_EQ(ticks[1].offset, 6);  // every 6.3 pixels
    EXPECT_EQ(ticks[5].depth, 2);   // half centimetre
    EXPECT_EQ(ticks[3].depth, 3);
    EXPECT_EQ(ticks[10].depth, 0);  // full centimetre, full height
    EXPECT_EQ(ticks[10].offset, 62);
    EXPECT_TRUE(ticks[10].labelled);
    EXPECT_EQ(ticks[10].label, "1.00");
    EXPECT_EQ(ticks[20].label, "2.00");
    EXPECT_FALSE(ticks[5].labelled);
}

TEST(RulerTicks, InchFractions) {
    const auto ticks = RulerTicks(uInch, 160, 4.0, 0, 700);
    std::vector<QString> labels;
    for (const auto& t : ticks)
        if (t.labelled) labels.push_back(t.label);
    ASSERT_GE(labels.size(), 9u);
    EXPECT_EQ(labels[0], "0");
    EXPECT_EQ(labels[1], "1/8");
    EXPECT_EQ(labels[2], "1/4");
    EXPECT_EQ(labels[3], "3/8");
    EXPECT_EQ(labels[8], "1");
    EXPECT_EQ(ticks[8].offset, 80);
    EXPECT_EQ(ticks[8].depth, 1);
    EXPECT_EQ(ticks[3].depth, 2);
}

TEST(RulerTicks, CoarsePixelsAndStartOffset) {
    const auto coarse = RulerTicks(uDot, 160, 0.05, 0, 600);
    const TRulerTick* first = FirstLabelled(coarse);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->label, "100.00");
    EXPECT_EQ(first->offset, 500);

    // Start 150 at zoom 1: the origin tick is a half tick, the first label 50 pixels on.
    const auto shifted = RulerTicks(uDot, 160, 1.0, 150, 200);
    ASSERT_FALSE(shifted.empty());
    EXPECT_EQ(shifted[0].offset, 0);
    EXPECT_EQ(shifted[0].depth, 2);
    EXPECT_FALSE(shifted[0].labelled);
    const TRulerTick* label = FirstLabelled(shifted);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->offset, 50);
    EXPECT_EQ(label->label, "2.00");

    // A fractional start skips the tick before the origin.
    const auto frac = RulerTicks(uDot, 160, 1.0, 155, 40);
    EXPECT_EQ(frac[0].offset, 5);
    EXPECT_EQ(frac[0].number, 16);
}

QImage Shot(TRuler& r) { return r.grab().toImage(); }

// Whether columns x of two shots differ (the cursor line is drawn inverted).
bool ColumnDiffers(const QImage& a, const QImage& b, int x) {
    for (int y = 0; y < a.height(); ++y)
        if (a.pixel(x, y) != b.pixel(x, y))
            return true;
    return false;
}

TEST(Ruler, SettersAndCursor) {
    TRuler r;
    EXPECT_EQ(r.width(), 200);
    EXPECT_EQ(r.DPI(), 160);
    r.SetZoom(2.0);
    r.SetStart(10);
    const QImage plain = Shot(r);
    r.PositionBar(30);
    r.PositionBar(30);
    EXPECT_EQ(r.ScreenOffset(30), 40);
    const QImage withLine = Shot(r);
    EXPECT_TRUE(ColumnDiffers(plain, withLine, 40));   // one line, at its offset
    EXPECT_FALSE(ColumnDiffers(plain, withLine, 41));
    EXPECT_FALSE(ColumnDiffers(plain, withLine, 20));

    // An equal value changes nothing, so the line stays; a new one repaints
    // the strip without it.
    r.SetZoom(2.0);
    EXPECT_EQ(Shot(r), withLine);
    r.SetAUnit(uCm);
    TRuler fresh;
    fresh.SetZoom(2.0);
    fresh.SetStart(10);
    fresh.SetAUnit(uCm);
    EXPECT_EQ(Shot(r), Shot(fresh));
}

} // namespace
