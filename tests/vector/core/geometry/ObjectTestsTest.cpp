// The object tests of the engine: the rectangle test on a table of objects,
// text measuring and the colour of the character under a point.
#include "vector/core/edit/FakeLayerHost.h"
#include "vector/core/geometry/ObjectTests.h"

#include <QFont>
#include <QFontMetricsF>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Left, top, right and bottom. The cases below fix the bounds as half open: a coordinate of 10 is
// inside and 20 is outside.
constexpr TVecRect kRect{10, 10, 20, 20};

// Builds one cubic segment whose two control points sit on its ends, so the curve is straight. The
// anchors are Points[0] and Points[3]; cases that move Points[1] or Points[2] leave them alone.
std::unique_ptr<TVecData> Line(tagDPOINT a, tagDPOINT b) {
    auto o = std::make_unique<TVecData>(0);
    o->Kind = 1;
    o->Count = 1;
    o->Points = {a, {a.x, a.y}, {b.x, b.y}, b};
    return o;
}

// Kind 5 must come from TextBox, because the path cases below reach through its Lines. The other
// kinds get bounds and no points from here, so they have no anchors to test.
std::unique_ptr<TVecData> Box(int kind, TVecRect bounds) {
    auto o = kind == 5 ? TextBox(0, u"t") : std::make_unique<TVecData>(0);
    o->Kind = std::int8_t(kind);
    o->Bounds = bounds;
    return o;
}

} // namespace

// One row of the table. The object is built by a function and not stored, so the test body gets a
// fresh one it owns and no object exists while the table is being registered.
struct TInRectCase {
    const char* name;
    std::function<std::unique_ptr<TVecData>()> make;
    bool touching, inside;  // what mode 2 and mode 4 give
};

// gtest finds this by argument lookup and prints the case name in messages instead of the raw
// bytes of the struct.
void PrintTo(const TInRectCase& c, std::ostream* os) { *os << c.name; }

class InRect : public testing::TestWithParam<TInRectCase> {};

TEST_P(InRect, TouchingAndWholeInside) {
    const TInRectCase& c = GetParam();
    auto o = c.make();
    EXPECT_EQ(ObjectInRect(kRect, *o, kInRectTouching, true, nullptr), c.touching);
    EXPECT_EQ(ObjectInRect(kRect, *o, kInRectInside, true, nullptr), c.inside);
    // With both flags set, both tests must pass. The stored rectangle gives false for touching and
    // true for inside, so the pair gives false.
    EXPECT_EQ(ObjectInRect(kRect, *o, kInRectTouching | kInRectInside, true, nullptr), c.touching && c.inside);
    // No test asked, or none made: every object passes.
    EXPECT_TRUE(ObjectInRect(kRect, *o, 8, true, nullptr));
    EXPECT_TRUE(ObjectInRect(kRect, *o, kInRectTouching | kInRectInside, false, nullptr));
}

// The touching test asks for an anchor in the rectangle, so a line from x 0 to x 30 that crosses
// it with both ends outside fails. Coordinates lose their fraction first: 19.9 counts as 19 and is
// inside. Kinds 2 and 3 have no anchors here, so touching fails and inside passes even for an
// ellipse at 500, far from the rectangle.
INSTANTIATE_TEST_SUITE_P(
    Objects, InRect,
    testing::Values(
        TInRectCase{"CrossingLineWithBothEndsOutside", [] { return Line({0, 15}, {30, 15}); }, false, false},
        TInRectCase{"EndOnTheLeftEdge", [] { return Line({10, 15}, {30, 15}); }, true, false},
        TInRectCase{"EndOnTheRightEdge", [] { return Line({20, 15}, {30, 15}); }, false, false},
        TInRectCase{"EndJustInsideTruncated", [] { return Line({19.9, 19.9}, {30, 15}); }, true, false},
        TInRectCase{"AllAnchorsInside", [] { return Line({11, 11}, {19, 19}); }, true, true},
        TInRectCase{"ControlPointsOutsideDoNotCount",
                    [] {
                        auto o = Line({11, 11}, {19, 19});
                        // Both control points go far outside while the anchors stay at 11 and 19.
                        // A test over every point instead of every third one would turn both
                        // results false.
                        o->Points[1] = {-50, -50};
                        o->Points[2] = {90, 90};
                        return o;
                    },
                    true, true},
        TInRectCase{"PointsPastTheCountAreNotAnchors",
                    [] {
                        auto o = Line({11, 11}, {19, 19});
                        // Three points make up a whole further segment, whose end at (0, 0) would
                        // be an anchor outside the rectangle. Count stays 1, so anchors must be
                        // taken by Count and not by the size of Points.
                        o->Points.push_back({0, 0});
                        o->Points.push_back({0, 0});
                        o->Points.push_back({0, 0});
                        return o;
                    },
                    true, true},
        TInRectCase{"ACoordinateNoIntegerHolds", [] { return Line({1e300, 15}, {15, 15}); }, true, false},
        TInRectCase{"TextBoxWithACornerInside", [] { return Box(5, {15, 15, 40, 40}); }, true, false},
        TInRectCase{"TextBoxInside", [] { return Box(5, {11, 11, 19, 19}); }, true, true},
        TInRectCase{"TextBoxCoveringTheRectangle", [] { return Box(5, {0, 0, 40, 40}); }, false, false},
        TInRectCase{"TextAlongAPathGoesByThePath",
                    [] {
                        // The box covers the rectangle; the path's anchors lie inside it.
                        auto text = Box(5, {0, 0, 40, 40});
                        auto path = Line({12, 12}, {18, 18});
                        // CopiedPath owns the path and Path merely points at it. Path has to be
                        // read back from CopiedPath, since the local pointer is null after the
                        // move.
                        text->Lines->CopiedPath = std::move(path);
                        text->Lines->Path = text->Lines->CopiedPath.get();
                        return text;
                    },
                    true, true},
        TInRectCase{"TextAlongAPathOutside",
                    [] {
                        // The reverse of the case before: the box would pass both tests by its
                        // bounds, but the path at 50 to 60 lies outside and decides.
                        auto text = Box(5, {11, 11, 19, 19});
                        text->Lines->CopiedPath = Line({50, 50}, {60, 60});
                        text->Lines->Path = text->Lines->CopiedPath.get();
                        return text;
                    },
                    false, false},
        TInRectCase{"StoredRectangle", [] { return Box(2, {11, 11, 19, 19}); }, false, true},
        TInRectCase{"StoredEllipseFarAway", [] { return Box(3, {500, 500, 600, 600}); }, false, true}),
    [](const testing::TestParamInfo<TInRectCase>& info) { return std::string(info.param.name); });

// The reach is the larger side of the parts and the bound itself is excluded. From the centre's y
// of 16, a line at 10.5 is 5.5 away and passes, while one at 10 is exactly 6 away and fails.
TEST(InRectMotif, AMotifWithNoAnchorInsidePassesWhenItsOutlineComesNearTheCentre) {
    // The rectangle's centre is (15, 16); the motif's parts are 6 x 4: the reach is 6.
    const TVecRect odd{10, 10, 21, 23};
    TVecDraw engine;
    for (const auto& [y, passes] : std::vector<std::pair<double, bool>>{{16, true}, {10.5, true}, {10, false}, {9, false}}) {
        SCOPED_TRACE(y);
        // The ends at x 0 and x 30 are outside the rectangle's 10 to 21, so no anchor can make the
        // touching test pass and the result rests on the distance to the centre.
        auto motif = Line({0, y}, {30, y});
        motif->IsMotive = true;
        motif->Children = std::make_unique<TVecDataList>();
        motif->Children->push_back(Line({0, 0}, {6, 4}));
        // This call has to come before the size checks: the test never sets the motif's width,
        // height or centre itself.
        EXPECT_EQ(engine.InRectMethod(odd, *motif, kInRectTouching, true), passes);
        // The engine brought the children's common bounds up to date.
        EXPECT_EQ(motif->MotiveWidth, 6);
        EXPECT_EQ(motif->MotiveHeight, 4);
        EXPECT_EQ(motif->MotiveCentreX, 3);
        // The whole-inside test takes only the anchors.
        EXPECT_FALSE(engine.InRectMethod(odd, *motif, kInRectInside, true));
    }
}

// A count of -1 stands for the record's own CharLength, and a count of 5, past the two units
// stored, measures the same as both.
TEST(MeasureText, TheCountChoosesOneOrTwoCodeUnits) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(40);
    TWordData pair;
    pair.Char[0] = u'W';
    pair.Char[1] = u'W';
    pair.CharLength = 2;
    const QSize one = MeasureText(font, pair, 1);
    const QSize two = MeasureText(font, pair, -1);
    EXPECT_GT(one.width(), 10);
    // Sizes are whole pixels, so the width of the pair may differ slightly from twice the rounded
    // single width.
    EXPECT_NEAR(two.width(), 2 * one.width(), 2);
    EXPECT_EQ(MeasureText(font, pair, 5), two);
    EXPECT_EQ(two.height(), one.height());
    EXPECT_GE(one.height(), 40);
    pair.CharLength = 1;
    EXPECT_EQ(MeasureText(font, pair, -1), one);
}

namespace {

// Two lines: "ab" over "c", each character 10 wide, lines 20 high, the box at (100, 50).
std::unique_ptr<TVecData> TwoLineText() {
    // The break is a record of its own, so the first line holds three and the second one.
    auto text = TextBox(0, u"ab\r", 0);
    auto second = std::make_unique<TLineTextBox>();
    auto c = std::make_unique<TWordData>();
    c->Char[0] = u'c';
    second->Items.push_back(std::move(c));
    text->Lines->AddLine(std::move(second));
    // Colours count up over the records: a is 1, b is 2, the break is 3 and c is 4. A result
    // therefore names the character that was hit.
    platform::COLORREF colour = 1;
    for (const auto& line : text->Lines->LineList) {
        line->Height = 20;
        for (const auto& w : line->Items) {
            w->Advance = 10;
            w->CharGap = 1.0f;
            w->LineGap = 1.25f;  // 20 * 0.8 * 1.25: the next line 20 lower
            w->Color = colour++;
        }
    }
    text->BoxLeft = 100;
    text->BoxTop = 50;
    // The middle of the text, which spans 100 to 120 across and 50 to 90 down. The half turn in
    // the colour test goes about this point.
    text->CentreX = 110;
    text->CentreY = 70;
    return text;
}

} // namespace

TEST(CharacterColour, TheCharacterUnderThePointGivesItsColour) {
    auto text = TwoLineText();
    // The fields are the zoom's numerator and denominator, then the scroll position in x and y;
    // this one leaves points unchanged.
    const TVecViewMapping plain{1, 1, 0, 0};
    EXPECT_EQ(CharacterColorAt(*text, {105, 55}, plain), 1u);   // 'a'
    EXPECT_EQ(CharacterColorAt(*text, {115, 69}, plain), 2u);   // 'b'
    EXPECT_EQ(CharacterColorAt(*text, {101, 75}, plain), 4u);   // 'c' on the second line
    EXPECT_EQ(CharacterColorAt(*text, {300, 56}, plain), 2u);   // beside the text: the nearest
    // A window zoomed in twice and scrolled to (90, 40).
    const TVecViewMapping zoomed{2, 1, 90, 40};
    // The window point is (50, 30). Halved and moved by the scroll position it becomes (115, 55),
    // which is on b.
    EXPECT_EQ(CharacterColorAt(*text, {2 * (115 - 90), 2 * (55 - 40)}, zoomed), 2u);
    // A box turned half round about its centre: 'a' is found where it is drawn.
    text->Angle = 180;
    // Half a turn about (110, 70) takes (115, 85) to (105, 55), the point that found a in the
    // unturned box.
    EXPECT_EQ(CharacterColorAt(*text, {115, 85}, plain), 1u);
    // A text without characters gives its own colour.
    auto empty = TextBox(0, u"", 0);
    empty->PenColor = 0x123456;
    EXPECT_EQ(CharacterColorAt(*empty, {0, 0}, plain), 0x123456u);
}

TEST(CharacterColour, TheEngineReadsTheCurrentWindowsView) {
    TVecDraw engine;
    TFakeLayerHost window(0);
    TNVector layer(window);
    engine.SetNVector(&layer);
    // The view is set after the layer was handed to the engine, so the engine has to look it up
    // when asked. Window point (1, 1) becomes (102, 52) on a, and (6, 1) becomes (112, 52) on b.
    window.View = {1, 2, 100, 50};  // zoomed out twice, scrolled to the box
    auto text = TwoLineText();
    EXPECT_EQ(engine.GetCharacterColor(*text, 1, 1), 1u);
    EXPECT_EQ(engine.GetCharacterColor(*text, 6, 1), 2u);
}
