// The pen object: dab shapes from its tables, the dab walk of a segment, and
// the width under tablet pressure.
#include "tools/pens/core/PenObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

namespace {

// Exercises a TPenObject through its callbacks: DabOffsets and Walk install an OnPixel handler,
// draw one dab or one segment, and hand back the offsets or centres it reported. The tests compare
// those lists with values worked out by hand. The pressure tests put this tablet behind the pen,
// so a width depends on what the tablet holds at the moment StartLine, LineTo or DrawDot runs. The
// last test takes the other route, where a Painter callback walks the pen's footprint for each
// stamp.
class TFixedTablet : public TPenTablet {
public:
    TFixedTablet(int pressure, int max) : pressure_(pressure), max_(max) {}
    std::int32_t Pressure() const override { return pressure_; }
    std::int32_t MaxPressure() const override { return max_; }
    void SetPressure(std::int32_t p) override { pressure_ = p; }

private:
    std::int32_t pressure_, max_;
};

using TOffsets = std::vector<std::pair<int, int>>;

// Sorting makes two results comparable whatever order the pen visits its pixels in. Duplicates are
// kept on purpose, so that the caller can detect a pixel visited twice.
TOffsets DabOffsets(TPenObject& pen, int width) {
    TOffsets offsets;
    pen.OnPixel = [&](TPenStrokeData& s) { offsets.emplace_back(s.OffsetX, s.OffsetY); };
    TPenStrokeData stroke;
    stroke.Width = width;
    pen.DrawShape(stroke);
    std::sort(offsets.begin(), offsets.end());
    return offsets;
}

// Even widths reach one pixel further to the negative side: width 4 spans -2 to 1, width 3 spans
// -1 to 1. Width 90 yields the same 64 x 64 pixels as width 64, and zero or negative widths yield
// none.
TEST(PenObject, DabsAreThePrefixOfTheirTable) {
    struct Case { int shape, width; std::size_t pixels; int lo, hi; };
    TPenObject pen(nullptr);
    for (const Case c : {Case{0, 1, 1, 0, 0}, Case{0, 2, 4, -1, 0}, Case{1, 3, 9, -1, 1}, Case{0, 4, 12, -2, 1},
                         Case{1, 4, 16, -2, 1}, Case{1, 63, 63 * 63, -31, 31}, Case{1, 64, 64 * 64, -32, 31},
                         Case{1, 90, 64 * 64, -32, 31}, Case{0, 0, 0, 0, 0}, Case{0, -3, 0, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << "shape " << c.shape << " width " << c.width);
        pen.SetShape(c.shape);
        const TOffsets offsets = DabOffsets(pen, c.width);
        ASSERT_EQ(offsets.size(), c.pixels);
        // The set drops repeats, so equal sizes prove that no offset came twice.
        const std::set<std::pair<int, int>> distinct(offsets.begin(), offsets.end());
        EXPECT_EQ(distinct.size(), offsets.size());
        for (const auto& [dx, dy] : offsets) {
            EXPECT_TRUE(dx >= c.lo && dx <= c.hi && dy >= c.lo && dy <= c.hi) << dx << "," << dy;
        }
    }
    // A round dab of width 4 is the 4 x 4 block without its corners.
    pen.SetShape(0);
    const TOffsets round4 = DabOffsets(pen, 4);
    for (const auto& corner : {std::pair{-2, -2}, std::pair{1, -2}, std::pair{-2, 1}, std::pair{1, 1}})
        EXPECT_EQ(std::count(round4.begin(), round4.end(), corner), 0);
    // An unknown shape keeps the tables it had.
    pen.SetShape(2);
    EXPECT_EQ(DabOffsets(pen, 4), round4);
}

// A centre is recorded once per pixel of its dab, so only width 1 gives each centre a single
// entry. The start checks hold the chaining rule: after LineTo the stroke starts where the segment
// ended.
std::vector<std::pair<int, int>> Walk(TPenObject& pen, int width, int x0, int y0, int x1, int y1) {
    std::vector<std::pair<int, int>> centres;
    pen.OnPixel = [&](TPenStrokeData& s) { centres.emplace_back(s.X, s.Y); };
    pen.SetWidth(width);
    TPenStrokeData stroke;
    pen.StartLine(stroke, x0, y0);
    pen.LineTo(stroke, x1, y1);
    EXPECT_EQ(stroke.StartX, x1);
    EXPECT_EQ(stroke.StartY, y1);
    return centres;
}

TEST(PenObject, SegmentsStepByWidthAndLeaveTheirEndToTheNext) {
    TPenObject pen(nullptr);
    pen.SetShape(1);
    // Width 12, divisor 8: step 2; the end point is the next segment's first dab.
    std::vector<std::pair<int, int>> centres = Walk(pen, 12, 0, 0, 10, 0);
    // A square dab of width 12 reports its centre 144 times in a row; collapsing the runs leaves
    // one entry per dab.
    centres.erase(std::unique(centres.begin(), centres.end()), centres.end());
    EXPECT_EQ(centres, (std::vector<std::pair<int, int>>{{0, 0}, {2, 0}, {4, 0}, {6, 0}, {8, 0}}));
    // Steep: y walks, x rounds from the exact line.
    EXPECT_EQ(Walk(pen, 1, 0, 0, 4, 8),
              (std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {1, 2}, {2, 3}, {2, 4}, {3, 5}, {3, 6}, {4, 7}}));
    // Leftwards and upwards walk towards the end as well.
    EXPECT_EQ(Walk(pen, 1, 3, 0, 0, 0), (std::vector<std::pair<int, int>>{{3, 0}, {2, 0}, {1, 0}}));
    EXPECT_EQ(Walk(pen, 1, 0, 2, 0, 0), (std::vector<std::pair<int, int>>{{0, 2}, {0, 1}}));
    // A segment to its own start draws one dab there.
    EXPECT_EQ(Walk(pen, 1, 5, 5, 5, 5), (std::vector<std::pair<int, int>>{{5, 5}}));
    // Without a pixel event nothing happens.
    pen.OnPixel = nullptr;
    TPenStrokeData stroke;
    pen.StartLine(stroke, 0, 0);
    pen.LineTo(stroke, 9, 9);
    // With a handler the start would have moved to 9, as Walk checks. Here it stays where
    // StartLine put it.
    EXPECT_EQ(stroke.StartX, 0);
}

// Width runs from 1 to the full 21: half pressure gives 1 + 20 / 2 = 11. Pressure above the
// maximum, a negative one, a maximum of 0 and pressure switched off all give the full width.
TEST(PenObject, WidthFollowsPressure) {
    struct Case { int pressure, max; bool on; int width; };
    for (const Case c : {Case{512, 1024, true, 11}, Case{4000, 1024, true, 21}, Case{0, 1024, true, 1},
                         Case{512, 1024, false, 21}, Case{512, 0, true, 21}, Case{-5, 1024, true, 21}}) {
        SCOPED_TRACE(testing::Message() << c.pressure << "/" << c.max << (c.on ? " on" : " off"));
        TFixedTablet tablet(c.pressure, c.max);
        TPenObject pen(&tablet);
        pen.SetWidth(21);
        pen.Pressure = c.on;
        EXPECT_EQ(pen.GetCurrentWidth(), c.width);
        if (c.max > 0) {
            // Reading the width also writes a limited pressure back to the tablet. Seen as
            // unsigned, -5 is a huge number, so it must have been replaced to pass, just like
            // 4000.
            EXPECT_LE(std::uint32_t(tablet.Pressure()), std::uint32_t(c.max));
        }
    }
    TPenObject pen(nullptr);
    pen.SetWidth(10);
    pen.SetRatio(1.5);
    EXPECT_EQ(pen.EffectiveWidth, 15);
    // Overwriting the width by hand makes a recalculation visible: it would bring back 15.
    pen.EffectiveWidth = 3;
    pen.SetRatio(1.5);  // the same ratio changes nothing
    EXPECT_EQ(pen.EffectiveWidth, 3);
}

TEST(PenObject, PressureStrokesGrowTheDabsAlongTheSegment) {
    TFixedTablet tablet(0, 100);
    TPenObject pen(&tablet);
    pen.SetWidth(11);
    pen.Pressure = true;
    pen.StepDivisor = 100;  // one dab a pixel
    std::vector<int> widths;
    // The offset (0, 0) occurs once in each dab, so this filter yields one width per dab.
    pen.OnPixel = [&](TPenStrokeData& s) { if (s.OffsetX == 0 && s.OffsetY == 0) widths.push_back(s.Width); };
    TPenStrokeData stroke;
    pen.StartLine(stroke, 0, 0);
    EXPECT_EQ(stroke.StartWidth, 1);
    // The pressure has to change between the two calls: StartLine has already stored width 1 in
    // the stroke, and LineTo takes the end width from the tablet as it is now.
    tablet.SetPressure(100);
    pen.LineTo(stroke, 10, 0);
    // The width grows by 1 per pixel over the ten pixels, so the dab at x = 3 has width 4. Width
    // 11 belongs to the end point, which is left to the next segment.
    EXPECT_EQ(widths, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(stroke.StartWidth, 11);
}

// One dab at the point, as wide as the pen (or its pressure) makes it; the
// stroke's segment start is left alone.
TEST(PenObject, ADotIsOneDabAtThePoint) {
    struct Case { int pressure; bool follow; int width; std::size_t pixels; };
    for (const Case c : {Case{100, true, 5, 25}, Case{0, true, 1, 1}, Case{0, false, 5, 25}}) {
        SCOPED_TRACE(testing::Message() << c.pressure << (c.follow ? " follows" : " fixed"));
        TFixedTablet tablet(c.pressure, 100);
        TPenObject pen(&tablet);
        pen.SetShape(1);
        pen.SetWidth(5);
        pen.Pressure = c.follow;
        std::set<std::pair<int, int>> pixels;
        // A value no dab can have, so a handler that never ran fails the width check.
        int width = -1;
        pen.OnPixel = [&](TPenStrokeData& s) {
            pixels.emplace(s.X + s.OffsetX, s.Y + s.OffsetY);
            width = s.Width;
        };
        TPenStrokeData stroke;
        stroke.StartX = 7;
        pen.DrawDot(stroke, 40, 30);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(pixels.size(), c.pixels);
        EXPECT_TRUE(pixels.count({40, 30}));
        EXPECT_EQ(stroke.StartX, 7);
    }
    TPenObject pen(nullptr);
    TPenStrokeData stroke;
    pen.DrawDot(stroke, 3, 3);   // no pixel event: nothing, no crash
    EXPECT_EQ(stroke.X, 0);
}

// Thirteen pixels are the centre, four neighbours at distance 1, four diagonals at about 1.41 and
// four at exactly 2.
TEST(PenObject, StampsVisitTheFootprintNearestFirst) {
    TPenObject pen(nullptr);
    pen.SetWidth(2);
    std::vector<std::pair<int, int>> pixels;
    pen.Painter = [&](TDabContext& d) {
        for (const TStampPoint& p : pen.Footprint())
            if (p.distance <= d.Size)
                pixels.emplace_back(d.CenterX + p.dx, d.CenterY + p.dy);
    };
    TDabContext dab;
    // Sets the starting point without painting; the first dab needs its own StampDab call.
    pen.BeginStamps(dab, 10, 10);
    EXPECT_TRUE(pixels.empty());
    pen.StampDab(dab, 10, 10);
    ASSERT_EQ(pixels.size(), 13u);  // distance at most 2
    EXPECT_EQ(pixels.front(), (std::pair{10, 10}));
    pixels.clear();
    // The end at 14 gets no stamp but becomes the last position, from which a further call would
    // go on.
    pen.StampAlong(dab, 14, 10);  // spacing 1: centres 10 .. 13
    EXPECT_EQ(pixels.size(), 4 * 13u);
    EXPECT_EQ(dab.LastX, 14);
}

} // namespace
