// Where the characters of a text box stand: straight lines with their gaps,
// the box's bounds and frame, hit tests and the caret from a click, and the
// places of a text along a path against the path's measured length.
#include "vector/core/geometry/BezierFlatten.h"
#include "vector/core/geometry/TextFixtures.h"

#include <gtest/gtest.h>

#include <cmath>

using texttest::Box;

TEST(TextLayout, CaretPositionsFollowAdvancesGapsAndLineSteps) {
    // "ab" (advances 10, the b at gap 1.5), a break at line gap 2, then "c".
    auto box = Box(u"ab\rc");
    box->Lines->GetWordAt(1)->CharGap = 1.5f;
    box->Lines->GetWordAt(2)->LineGap = 2.0f;
    box->Lines->GetLine(1)->Height = 30;
    struct Case {
        int pos;
        double x, y;
        int line, height;
    };
    // Line 1's base: 50 + 30 * 0.8 * 2 = 98.
    const Case cases[] = {{0, 10, 50, 0, 20}, {1, 20, 50, 0, 20}, {2, 35, 50, 0, 20},
                          {3, 10, 98, 1, 30}, {4, 20, 98, 1, 30}, {5, 10, 50, 0, 20}};
    for (const Case& c : cases) {
        const TCaretPlace p = CaretAtIndex(*box, c.pos);
        EXPECT_DOUBLE_EQ(p.x, c.x) << c.pos;
        EXPECT_DOUBLE_EQ(p.y, c.y) << c.pos;
        EXPECT_EQ(p.line, c.line) << c.pos;
        EXPECT_EQ(p.height, c.height) << c.pos;
    }
    EXPECT_EQ(CaretAtIndex(*box, 5).pos, 0);  // past the end: back to the start
    EXPECT_DOUBLE_EQ(LineBaseY(*box, 1), 98.0);
}

TEST(TextLayout, BoundsReachTheFurthestLineAndBelowTheLastBaseOnlyWithBreaks) {
    auto single = Box(u"abc");
    EXPECT_EQ(single->Bounds, (TVecRect{10, 30, 40, 50}));  // ends on its base line
    auto several = Box(u"abcd\rx\ryz");
    // Right from the widest line (4 * 10); bottom: base 50 + 2 * 16, plus 0.2 * 20.
    EXPECT_EQ(several->Bounds, (TVecRect{10, 30, 50, 86}));
    auto empty = Box(u"");
    EXPECT_EQ(empty->Bounds.right, 10);
    EXPECT_EQ(empty->Bounds.bottom, 50);
}

TEST(TextLayout, ATurnedBoxRepaintsItsTurnedFrameAndExcludesItsEdges) {
    auto box = Box(u"abcdef");  // bounds 10,30 .. 70,50
    EXPECT_TRUE(PtInTextBox(*box, {10, 30}));  // an unturned box holds its edges
    EXPECT_TRUE(PtInTextBox(*box, {70, 50}));
    EXPECT_FALSE(PtInTextBox(*box, {71, 50}));
    box->CentreX = 40;
    box->CentreY = 40;
    box->Angle = 90;
    MakeTextBoxPointList(*box);
    // Counterclockwise on the screen: the top left corner (10, 30) goes to (30, 70).
    EXPECT_NEAR(box->Points[0].x, 30, 1e-9);
    EXPECT_NEAR(box->Points[0].y, 70, 1e-9);
    EXPECT_EQ(GetVecDataRect(*box), (TVecRect{30, 10, 50, 70}));
    EXPECT_TRUE(PtInTextBox(*box, {40, 20}));
    EXPECT_FALSE(PtInTextBox(*box, {30, 40}));  // on the turned frame's edge
    EXPECT_FALSE(PtInTextBox(*box, {20, 40}));  // inside the unturned bounds only
}

TEST(TextLayout, ClicksPutTheCaretBeforeLineBreaksAndAfterTheLastCharacter) {
    auto box = Box(u"ab\rcd");  // line 0 base 50, line 1 base 66
    box->Angle = 0;
    struct Case {
        double x, y;
        int pos;
        double caretX;
        int line;
    };
    const Case cases[] = {
        {14, 45, 0, 10, 0},   {16, 45, 1, 20, 0},  // nearest character start
        {300, 45, 2, 30, 0},  // far right of line 0: before its break
        {300, 60, 5, 30, 1},  // far right of the last line: after its last character
        {21, 10, 1, 20, 0},   // above the box: line 0
        {23, 200, 4, 20, 1},  // below the last base: the last line
    };
    for (const Case& c : cases) {
        const TCaretPlace p = CaretFromPoint(*box, {c.x, c.y});
        EXPECT_EQ(p.pos, c.pos) << c.x << "," << c.y;
        EXPECT_DOUBLE_EQ(p.x, c.caretX) << c.x << "," << c.y;
        EXPECT_EQ(p.line, c.line) << c.x << "," << c.y;
    }
}

TEST(TextLayout, TextOnAPathLiesAtHalfAdvancesAlongTheMeasuredPath) {
    auto path = texttest::Line(0, 100, 100, 100);
    TBezierPointList measure;
    measure.CalculateCurvePoints(path.get());
    const double length = measure.GetCurveLength();
    ASSERT_NEAR(length, 100.0, 0.5);
    // Twelve characters of advance 10 with a break after the second: the
    // centres at 5, 15, (15 for the break), 25 ... and none past the end.
    auto text = Box(u"ab\rcdefghijkl");
    text->Lines->Path = path.get();
    path->TextLink = text.get();
    MakeTextBoxPointList(*text);
    int placed = 0;
    double expected = 5.0;
    for (int pos = 0; pos < text->Count; ++pos) {
        const TWordData& w = *text->Lines->GetWordAt(pos);
        if (IsLineBreak(w)) {
            EXPECT_FALSE(w.OnPath);
            EXPECT_NEAR(w.Place[0], 15.0, 0.5);  // on the previous character's place
            continue;
        }
        if (expected > length) {
            EXPECT_FALSE(w.OnPath) << pos;
            continue;
        }
        ASSERT_TRUE(w.OnPath) << pos;
        EXPECT_NEAR(w.Place[0], expected, 0.5) << pos;
        EXPECT_NEAR(w.Place[1], 100.0, 1e-6);
        EXPECT_NEAR(w.Place[2], 1.0, 1e-6);  // the direction along the path
        EXPECT_NEAR(w.Place[3], 0.0, 1e-6);
        ++placed;
        expected += 10.0;
    }
    EXPECT_EQ(placed, 10);
    // The repaint rectangle and the hits come from the path, widened by
    // three first-line heights.
    EXPECT_EQ(GetVecDataRect(*text), (TVecRect{-60, 40, 160, 160}));
    EXPECT_TRUE(PtInTextBox(*text, {6, 104}));
    EXPECT_FALSE(PtInTextBox(*text, {6, 140}));
    path->TextLink = nullptr;
}

// A path whose first part has no length places nothing there, and one too
// short for any character places nothing at all: the characters lie on the
// later part, or stay off the path, and laying them out never fails.
TEST(TextLayout, PathPartsWithoutPlacesAreSteppedOver) {
    auto bent = texttest::Line(0, 100, 100, 100);
    bent->Count = 2;
    bent->Points.insert(bent->Points.begin(), 3, tagDPOINT(0, 100));
    bent->PointFlags.assign(bent->Points.size(), 0);
    auto tiny = texttest::Line(0, 100, 1, 100);
    struct TCase {
        const char* what;
        TVecData* path;
        int placed;
    } cases[] = {{"an empty first part", bent.get(), 3}, {"no room for a character", tiny.get(), 0}};
    for (const TCase& c : cases) {
        auto text = Box(u"abc");
        text->Lines->Path = c.path;
        c.path->TextLink = text.get();
        MakeTextBoxPointList(*text);
        int placed = 0;
        for (int pos = 0; pos < text->Count; ++pos) placed += text->Lines->GetWordAt(pos)->OnPath ? 1 : 0;
        EXPECT_EQ(placed, c.placed) << c.what;
        c.path->TextLink = nullptr;
    }
}

TEST(TextLayout, CurveClicksGoBeforeOrAfterTheNearestCharacter) {
    auto path = texttest::Line(0, 100, 100, 100);
    auto text = Box(u"abc");
    text->Lines->Path = path.get();
    MakeTextBoxPointList(*text);
    struct Case {
        double x, y;
        int pos;
    };
    const Case cases[] = {{3, 100, 0}, {6, 95, 1}, {14, 100, 1}, {16, 100, 2}, {400, 100, 0}, {5, 300, 0}};
    for (const Case& c : cases) EXPECT_EQ(CaretFromPoint(*text, {c.x, c.y}).pos, c.pos) << c.x << "," << c.y;
}
