// The mouse in a view of the style data editor: which object a press
// picks, and which anchor of a selected object lies under the pointer.
#include "vector/core/edit/VecEditFixture.h"

namespace {

// Two overlapping squares (the second smaller), a thick and a thin line and
// a stored rectangle, as a view of the style data editor holds them.
class StyleListPress : public VecEdit {
public:
    StyleListPress() {
        Add(Polyline(kWindow, {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}}));      // 0
        Add(Polyline(kWindow, {{60, 60}, {120, 60}, {120, 120}, {60, 120}, {60, 60}}));  // 1
        Add(Polyline(kWindow, {{0, 200}, {100, 200}})).PenWidth = 8;                     // 2
        Add(Polyline(kWindow, {{0, 300}, {100, 300}}));                                  // 3, width 1
        auto shape = std::make_unique<TVecData>(kWindow);
        shape->Kind = 2;
        shape->PenWidth = 1;
        shape->Bounds = {400, 100, 300, 0};  // stored boxes need not be ordered
        Add(std::move(shape));                                                           // 4
    }
    std::vector<int> Selected() {
        std::vector<int> out;
        for (std::size_t i = 0; i < List().size(); ++i)
            if (List()[i]->Selected) out.push_back(int(i));
        return out;
    }
};

TEST_F(StyleListPress, PicksTheCandidateWhoseWidenedBoxCentreIsNearest) {
    struct TCase {
        const char* name;
        std::int32_t x, y, offsetX, offsetY;
        double scale;
        int picked;
    };
    const TCase cases[] = {
        // On both squares' outlines: the second's centre (90, 90) is nearer
        // than the first's (50, 50), though the first comes first.
        {"OverlapNearerCentre", 100, 60, 0, 0, 1.0, 1},
        {"OneOutline", 100, 20, 0, 0, 1.0, 0},
        // Inside both boxes, far from every line.
        {"InsideAwayFromTheLines", 80, 80, 0, 0, 1.0, -1},
        {"InsideTheFirstOnly", 30, 40, 0, 0, 1.0, -1},
        // A line of width 8 is picked 4 pixels off it, not 5.
        {"ThickLineWithinReach", 50, 204, 0, 0, 1.0, 2},
        {"ThickLineBeyondReach", 50, 205, 0, 0, 1.0, -1},
        // A thin line: its box widened by the width (1) ends first.
        {"ThinLineInItsBox", 50, 301, 0, 0, 1.0, 3},
        {"ThinLineOutsideItsBox", 50, 302, 0, 0, 1.0, -1},
        // A stored shape needs only its box.
        {"ShapeByBox", 350, 50, 0, 0, 1.0, 4},
        // The view's offsets and scale: (190 + 10) / 2, (20 + 20) / 2 is (100, 20).
        {"ViewMapping", 190, 20, 10, 20, 2.0, 0},
    };
    for (const TCase& c : cases) {
        for (auto& o : List()) o->Selected = true;
        engine.DragMode = 5;
        EXPECT_EQ(engine.StyleListMouseDown(List(), c.x, c.y, c.offsetX, c.offsetY, c.scale), c.picked) << c.name;
        EXPECT_EQ(Selected(), c.picked < 0 ? std::vector<int>{} : std::vector<int>{c.picked}) << c.name;
        EXPECT_EQ(engine.DragMode, 0) << c.name;
    }
}

TEST_F(StyleListPress, ClearsTheMarksOfEveryCandidateAndNothingWithoutAScale) {
    for (auto& o : List()) o->PointFlags.assign(2, 0xFF);
    List()[4]->Selected = true;
    EXPECT_EQ(engine.StyleListMouseDown(List(), 0, 0, 0, 0, 0.0), -1);
    EXPECT_EQ(Selected(), std::vector<int>{4});
    EXPECT_EQ(engine.StyleListMouseDown(List(), 100, 60, 0, 0, 1.0), 1);
    const std::vector<std::uint8_t> cleared(2, 0), kept(2, 0xFF);
    EXPECT_EQ(List()[0]->PointFlags, cleared);  // a candidate that lost
    EXPECT_EQ(List()[1]->PointFlags, cleared);
    EXPECT_EQ(List()[2]->PointFlags, kept);
}

// Anchors as a view of the style data editor offers them: two selected
// paths meeting at (50, 30), an unselected one, a selected curve whose
// handles lie off its anchors, and a single-line text read from a style
// file (its points all at the origin).
class StyleListAnchors : public VecEdit {
public:
    StyleListAnchors() {
        Add(Polyline(kWindow, {{10, 10}, {50, 30}})).PenWidth = 2;             // 0
        Add(Polyline(kWindow, {{100, 100}, {120, 120}})).PenWidth = 2;         // 1, not selected
        auto curve = Polyline(kWindow, {{200, 200}, {240, 200}});
        curve->Points[1] = {210, 190};
        curve->Points[2] = {230, 190};
        curve->PenWidth = 2;
        Add(std::move(curve));                                                   // 2
        auto text = std::make_unique<TVecData>(kWindow);
        text->Kind = 4;
        text->Count = 2;
        text->Points.assign(7, tagDPOINT{0, 0});
        text->PenWidth = 2;
        text->Bounds = {0, 0, 30, 12};
        Add(std::move(text));                                                    // 3
        Add(Polyline(kWindow, {{50, 30}, {90, 30}})).PenWidth = 2;             // 4
        for (int i : {0, 2, 3, 4}) List()[std::size_t(i)]->Selected = true;
    }
};

// The square reaches min(width, 3) list pixels, truncated, left and top
// edges in, right and bottom out; the first anchor in list order counts;
// handles, unselected objects and texts offer none.
TEST_F(StyleListAnchors, TheFirstAnchorOfASelectedObjectWithinItsReach) {
    struct TCase {
        const char* name;
        std::int32_t x, y, offsetX, offsetY;
        double scale;
        int object, index;  // -1: none under the point
    };
    const TCase cases[] = {
        {"OnTheFirstAnchor", 10, 10, 0, 0, 1.0, 0, 0},
        {"OnTheSquaresLeftEdge", 12, 11, 0, 0, 1.0, 0, 0},
        {"InsideTheSquare", 9, 9, 0, 0, 1.0, 0, 0},
        {"PastTheSquaresLeftEdge", 13, 10, 0, 0, 1.0, -1, -1},
        {"OnTheSquaresRightEdge", 8, 10, 0, 0, 1.0, -1, -1},
        {"OnTheLineNoAnchor", 30, 20, 0, 0, 1.0, -1, -1},
        // The end of the first path and the start of the last lie together.
        {"TheFirstInListOrder", 50, 30, 0, 0, 1.0, 0, 3},
        {"AnUnselectedObject", 100, 100, 0, 0, 1.0, -1, -1},
        {"AHandleOffTheAnchors", 210, 190, 0, 0, 1.0, -1, -1},
        {"TheCurvesAnchor", 240, 200, 0, 0, 1.0, 2, 3},
        {"ATextsPoints", 0, 0, 0, 0, 1.0, -1, -1},
        // (10 + 10) / 2, (0 + 20) / 2 is (10, 10).
        {"ViewMapping", 10, 0, 10, 20, 2.0, 0, 0},
        {"NoScale", 10, 10, 0, 0, 0.0, -1, -1},
    };
    for (const TCase& c : cases) {
        for (auto& o : List()) o->StyleParts = {};
        EXPECT_EQ(TVecDraw::StyleListMouseMove(List(), c.x, c.y, c.offsetX, c.offsetY, c.scale), c.index >= 0)
            << c.name;
        EXPECT_EQ(TVecDraw::StyleListHitHandle(List(), c.x, c.y, 7, c.offsetX, c.offsetY, c.scale), c.index)
            << c.name;
        for (int i = 0; i < int(List().size()); ++i)
            EXPECT_EQ(List()[std::size_t(i)]->StyleParts.Contains(7), i == c.object) << c.name << " object " << i;
    }
}

TEST_F(StyleListAnchors, TheReachFollowsTheLineWidthAndOnlyTraitNumbersAreRecorded) {
    TVecData& path = *List()[0];
    path.PenWidth = 0.5;  // a hairline reaches no pixel
    EXPECT_FALSE(TVecDraw::StyleListMouseMove(List(), 10, 10, 0, 0, 1.0));
    EXPECT_EQ(TVecDraw::StyleListHitHandle(List(), 10, 10, 2, 0, 0, 1.0), -1);
    path.PenWidth = 9;    // at most 3
    EXPECT_TRUE(TVecDraw::StyleListMouseMove(List(), 13, 13, 0, 0, 1.0));
    EXPECT_FALSE(TVecDraw::StyleListMouseMove(List(), 14, 10, 0, 0, 1.0));
    // The number comes as a signed byte: 1 to 127 are recorded, the anchor is found all the same.
    for (const std::int8_t number : {std::int8_t(0), std::int8_t(-5), std::int8_t(1), std::int8_t(127)})
        EXPECT_EQ(TVecDraw::StyleListHitHandle(List(), 10, 10, number, 0, 0, 1.0), 0) << int(number);
    TStyleParts recorded;
    recorded.Add(1);
    recorded.Add(127);
    EXPECT_EQ(path.StyleParts, recorded);
}

} // namespace
