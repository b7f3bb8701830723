// Small tables of the design window: zoom steps, document names, the
// fallback palette, the progress figures and the pen's span memory.
#include "colour/core/Palette.h"
#include "image/window/core/DocumentNames.h"
#include "image/window/core/FallbackPalette.h"
#include "image/window/core/LineSpans.h"
#include "image/window/core/ProgressClock.h"
#include "image/window/core/ZoomLadder.h"
#include "image/window/core/ZoomLadderNames.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// Checks small calculations of the design window against tables of expected values; no test
// depends on another. Most cases hand a function a number, pair or name and compare the answer,
// while the span test works on one object whose rows and best distances carry over from call to
// call, so its statements must keep their order. Refusals are covered too: a step past either end
// of the ladder, a fraction that is zero, negative or not a number, and a row outside the image.
TEST(ZoomLadder, StepsAndEnds) {
    TZoomPair z{1, 1};
    const TZoomPair in[] = {{3, 2}, {2, 1}};
    for (const TZoomPair& expected : in) {
        // The same pair is start and result, so each step begins where the last one ended: 1/1,
        // 3/2, 2/1.
        ASSERT_TRUE(NextZoomStep(z, true, z));
        EXPECT_EQ(z, expected);
    }
    z = {1, 1};
    const TZoomPair out[] = {{2, 3}, {1, 2}, {1, 3}};
    for (const TZoomPair& expected : out) {
        ASSERT_TRUE(NextZoomStep(z, false, z));
        EXPECT_EQ(z, expected);
    }
    // 7/7 is not a rung, so a refused step that still wrote its result would show in the
    // comparison below.
    TZoomPair unchanged{7, 7};
    EXPECT_FALSE(NextZoomStep({16, 1}, true, unchanged));
    EXPECT_FALSE(NextZoomStep({1, 16}, false, unchanged));
    EXPECT_FALSE(NextZoomStep({5, 1}, true, unchanged));  // not on the ladder
    EXPECT_EQ(unchanged, (TZoomPair{7, 7}));
    EXPECT_EQ(ZoomLadder.size(), 17u);
}

TEST(ZoomLadder, EveryStepHasItsPositionAndText) {
    const char* texts[] = {"1/16", "1/12", "1/8", "1/6", "1/4", "1/3", "1/2", "2/3", "1",
                           "3/2",  "2",    "3",   "4",   "6",   "8",   "12",  "16"};
    // The ladder's size bounds the loop, so texts needs one entry for each rung, in ladder order.
    for (std::size_t i = 0; i < ZoomLadder.size(); ++i) {
        EXPECT_EQ(ZoomLadderPosition(ZoomLadder[i]), int(i));
        EXPECT_STREQ(ZoomLadderText(ZoomLadder[i]), texts[i]);
    }
    // Off the ladder: no position; an enlargement of 4 or more is named by its zoom in alone.
    EXPECT_EQ(ZoomLadderPosition({4, 3}), -1);
    EXPECT_STREQ(ZoomLadderText({4, 3}), "4");
    EXPECT_STREQ(ZoomLadderText({5, 1}), "");
    EXPECT_STREQ(ZoomLadderText({1, 5}), "");
    EXPECT_STREQ(ZoomLadderText({2, 5}), "");
}

TEST(DocumentNames, UnsavedNamesAndSaveChoices) {
    EXPECT_EQ(NonameFileName(0, ".tex"), "Noname1.tex");
    EXPECT_EQ(NonameFileName(0, ".tfc"), "Noname1.tfc");
    EXPECT_EQ(NonameFileName(0, ".n3d"), "Noname1.n3d");
    // The number passed in counts from zero and the name from one, so 41 gives 42.
    EXPECT_EQ(NonameFileName(41, ".tex"), "Noname42.tex");

    struct Case { int kind; const char* extension; bool filter; };
    // Kinds 0 and 22 are saved like kind 1, while the picture kinds 7, 8 and 18 have an extension
    // but no filter.
    const Case cases[] = {{1, ".tex", true}, {2, ".tfc", true}, {26, ".t3d", true}, {28, ".n3d", true},
                          {7, ".bmp", false}, {8, ".jpg", false}, {18, ".svg", false}, {0, ".tex", true},
                          {22, ".tex", true}};
    for (const Case& c : cases) {
        const TSaveChoice choice = SaveChoiceOfKind(c.kind);
        EXPECT_EQ(choice.extension, c.extension) << c.kind;
        EXPECT_EQ(!choice.filter.isEmpty(), c.filter) << c.kind;
    }
    EXPECT_EQ(SaveChoiceOfKind(2).filter, "Warpin Textile Full Colors File (*.tfc)|*.tfc");
}

TEST(DocumentNames, PictureDocumentsTakeTheirOwnExtension) {
    EXPECT_EQ(NameForKind("Flower.tex", 7), "Flower.bmp");
    EXPECT_EQ(NameForKind("Flower.TFC", 11), "Flower.png");
    EXPECT_EQ(NameForKind("Flower.bmp", 7), "Flower.bmp");
    // The extension is compared without regard to case, and a name that already matches keeps its
    // spelling.
    EXPECT_EQ(NameForKind("FLOWER.BMP", 7), "FLOWER.BMP");
    EXPECT_EQ(NameForKind("Flower", 8), "Flower.jpg");
    EXPECT_EQ(NameForKind("Flower.tex", 1), "Flower.tex");
    EXPECT_EQ(WithDefaultExtension("/d/a.tex", ".tex"), "/d/a.tex");
    EXPECT_EQ(WithDefaultExtension("/d/a.TEX", ".tex"), "/d/a.TEX");
    EXPECT_EQ(WithDefaultExtension("/d/a", ".tfc"), "/d/a.tfc");
    // Unlike NameForKind, this appends to a foreign extension instead of replacing it.
    EXPECT_EQ(WithDefaultExtension("/d/a.png", ".tfc"), "/d/a.png.tfc");
}

TEST(FallbackPalette, FixedTable) {
    TPalette palette;
    BuildFallbackPalette(palette);
    // The mask drops the top byte, so only the three colour bytes are compared.
    auto rgb = [&](int i) { return palette.GetColor(i) & 0xFFFFFF; };
    EXPECT_EQ(rgb(0), 0u);
    EXPECT_EQ(rgb(2), 0u);
    EXPECT_EQ(rgb(1), 0xFFFFFFu);
    EXPECT_EQ(rgb(255), 0xFFFFFFu);
    EXPECT_EQ(rgb(3), 0u);                       // cube corner (0, 0, 0)
    EXPECT_EQ(rgb(4), 51u << 16);                // blue varies first (COLORREF: blue high)
    // The cube fills 6 x 6 x 6 = 216 entries, 3 to 218, in steps of 51.
    EXPECT_EQ(rgb(218), 0xFFFFFFu);              // cube corner (255, 255, 255)
    // The greys fill the 36 entries up to 254, and the end values fit steps of 7: 36 x 7 = 252 =
    // 0xFC.
    EXPECT_EQ(rgb(219), 0x070707u);
    EXPECT_EQ(rgb(254), 0xFCFCFCu);
}

TEST(ProgressClock, PercentAndTimes) {
    // The percentage is cut, not rounded, so 100 is not shown before the work is complete.
    EXPECT_EQ(ProgressPercent(0.999), 99);
    EXPECT_EQ(ProgressPercent(1.0), 100);
    EXPECT_EQ(ProgressPercent(std::nan("")), 0);
    EXPECT_FALSE(ProgressTimes(0.0, 10, 0));
    EXPECT_FALSE(ProgressTimes(-0.5, 10, 0));
    EXPECT_FALSE(ProgressTimes(std::nan(""), 10, 0));
    // The last argument is taken off the second: 80 - 5 = 75 seconds, or 1:15.
    const auto done = ProgressTimes(1.0, 80.0, 5);
    ASSERT_TRUE(done);
    EXPECT_EQ(done->estimated, " 0 :  1 : 15");
    EXPECT_EQ(done->elapsed, " 0 :  1 : 15");
    // 7384 = 2 x 3600 + 3 x 60 + 4. The estimate is the whole duration, not the time left: 7384 /
    // 0.5 = 14768 seconds, or 4:06:08.
    const auto half = ProgressTimes(0.5, 7384.0, 0);
    ASSERT_TRUE(half);
    EXPECT_EQ(half->elapsed, " 2 :  3 :  4");
    EXPECT_EQ(half->estimated, " 4 :  6 :  8");
}

TEST(LineSpans, SameCountKeepsContentsAndRowsOutsideAreIgnored) {
    TLineSpans spans;
    ASSERT_TRUE(spans.Alloc(4));
    spans.Left()[2] = 7;
    ASSERT_TRUE(spans.Alloc(4));
    EXPECT_EQ(spans.Left()[2], 7);
    ASSERT_TRUE(spans.Alloc(5));
    EXPECT_EQ(spans.Left()[2], 0);

    // Left beyond right marks a row without a span, so the first recorded span replaces both ends.
    for (int y = 0; y < 5; ++y) spans.Left()[y] = 100, spans.Right()[y] = -1;
    TLineSpanRecord r;
    r.LeftBest = r.RightBest = 1e9;
    r.LeftRefX = 0, r.LeftRefY = 0, r.RightRefX = 50, r.RightRefY = 0;
    r.OriginX = 10, r.OriginY = 10, r.TargetOriginX = 110, r.TargetOriginY = 210;
    spans.Record(r, 5, 1, 2, true, 5);   // at the image height
    spans.Record(r, -1, 1, 2, true, 5);
    // Had row 5 been measured, its left point (1, 5) would have lowered the best to 1 + 25 = 26.
    EXPECT_EQ(r.LeftBest, 1e9);
    spans.Record(r, 3, 20, 40, true, 5);
    EXPECT_EQ(spans.Left()[3], 20);
    EXPECT_EQ(spans.Right()[3], 40);
    EXPECT_EQ(r.LeftBest, 20.0 * 20 + 3 * 3);
    // The target keeps the point's offset from the origin: 20 - 10 + 110 = 120 and 3 - 10 + 210 =
    // 203.
    EXPECT_EQ(r.LeftTargetX, 120);
    EXPECT_EQ(r.LeftTargetY, 203);
    EXPECT_EQ(r.RightNearX, 40);
    // A narrower span leaves the row as it was.
    spans.Record(r, 3, 25, 30, true, 5);
    EXPECT_EQ(spans.Left()[3], 20);
    EXPECT_EQ(spans.Right()[3], 40);
    spans.Free();
    EXPECT_EQ(spans.Count(), 0);
}

} // namespace
