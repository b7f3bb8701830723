// The colour pick over vector objects: the topmost object of the window
// answers with its outline or fill colour, a pattern fill with its pattern's
// pixel; unfilled insides and other windows' objects let the pick through.
#include "VecEditFixture.h"

#include "image/SelvanBitmap.h"

namespace {

class VecColourPick : public VecEdit {
protected:
    // A closed square path of side 50 at (x, y), outlined in `pen`.
    TVecData& Square(double x, double y, platform::COLORREF pen, std::int32_t window = kWindow) {
        TVecData& o = Add(Polyline(window, {{x, y}, {x + 50, y}, {x + 50, y + 50}, {x, y + 50}, {x, y}}));
        o.Closed = true;
        o.PenColor = pen;
        return o;
    }
    std::optional<platform::COLORREF> Pick(int x, int y, bool eightBit = false) {
        platform::COLORREF c = 0xDEAD;
        if (!engine.GetVectorColor(x, y, c, eightBit)) {
            EXPECT_EQ(c, 0xDEADu) << "no colour written on a miss";
            return std::nullopt;
        }
        return c;
    }
};

TEST_F(VecColourPick, TopmostObjectAnswersWithOutlineOrFill) {
    TVecData& below = Square(10, 10, 0x0000FF);
    below.Fill = true;
    below.FillColor = 0x00FF00;
    TVecData& above = Square(40, 40, 0xFF0000);
    above.Fill = true;
    above.FillColor = 0x808080;
    Square(100, 10, 0x111111);  // closed, unfilled, over nothing
    Square(20, 20, 0x222222, kOther).Fill = true;  // another window's: never answers

    EXPECT_EQ(Pick(45, 45), 0x808080u) << "the later of two overlapping fills";
    EXPECT_EQ(Pick(25, 25), 0x00FF00u);
    EXPECT_EQ(Pick(10, 30), 0x0000FFu) << "the outline gives the line colour";
    EXPECT_EQ(Pick(40, 60), 0xFF0000u) << "the upper object's outline over the lower's fill";
    EXPECT_EQ(Pick(125, 35), std::nullopt) << "an unfilled inside lets the pick through";
    EXPECT_EQ(Pick(100, 35), 0x111111u);
    EXPECT_EQ(Pick(300, 300), std::nullopt);
}

TEST_F(VecColourPick, PatternFillReadsItsPatternAtTheObjectsPosition) {
    TVecData& o = Square(10, 20, 0x0000FF);
    o.PatternFill = true;
    EXPECT_EQ(Pick(30, 40), std::nullopt) << "a pattern fill without its picture answers nothing";
    o.PatternImage = std::make_unique<TSelvanBitmap>();
    ASSERT_TRUE(o.PatternImage->Create(51, 51, 24, nullptr));
    o.PatternImage->SetPixel(20, 20, 0x123456);
    EXPECT_EQ(Pick(30, 40), 0x123456u) << "pattern pixel at the click less the object's top-left";
    // An 8-bit design shows the pattern in its own pixels: the pick leaves it to them.
    EXPECT_EQ(Pick(30, 40, true), std::nullopt);
}

TEST_F(VecColourPick, HitKindsOfTheTest) {
    TVecData& s = Square(10, 10, 0);
    s.PenWidth = 4;
    EXPECT_EQ(engine.Selection.HitInVecData(s, 35, 35, true), 2) << "inside asked for, unfilled";
    EXPECT_EQ(engine.Selection.HitInVecData(s, 35, 35, false), 0);
    EXPECT_EQ(engine.Selection.HitInVecData(s, 61, 35, false), 1) << "within half the width of the outline";
    auto line = std::make_unique<TVecData>(kWindow);
    line->Kind = 4;
    line->Bounds = {50, 30, 10, 20};  // either order of the corners
    for (const auto& [x, y, hit] : {std::tuple{10, 20, 1}, {50, 30, 1}, {30, 25, 1}, {51, 25, 0}, {30, 31, 0}})
        EXPECT_EQ(engine.Selection.HitInVecData(*line, x, y, false), hit) << x << "," << y;
}

} // namespace
