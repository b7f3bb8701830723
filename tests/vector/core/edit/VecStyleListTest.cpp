// The press in a view of the style data editor: which object it picks.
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

} // namespace
