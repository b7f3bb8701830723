// Combination cells: the style's copies moved to the origin, the fit into a
// cell, the library's patterns and colours put on the groups, and the cell
// drawn through the vector renderer.
#include "style/core/CombinationCells.h"
#include "style/core/CombinationModel.h"
#include "style/core/PatternLibrary.h"
#include "vector/core/objects/VecObjects.h"

#include <gtest/gtest.h>

namespace {

// A closed square path from (x, y), `side` long.
std::unique_ptr<TVecData> Square(int window, double x, double y, double side) {
    auto o = std::make_unique<TVecData>(window);
    o->Kind = 1;
    o->Count = 4;
    const tagDPOINT c[] = {{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}, {x, y}};
    for (int s = 0; s < 4; ++s) {
        o->Points.push_back(c[s]);
        o->Points.push_back(c[s]);
        o->Points.push_back(c[s + 1]);
    }
    o->Points.push_back(c[4]);
    o->PointFlags.assign(2, 0);
    o->Closed = true;
    o->CalcBoundRect();
    return o;
}

TEST(CombinationCopies, SelectionIsMeasuredWithMarginsAndMovedToTheOrigin) {
    TVecDataList layer;
    auto path = vectest::Path(3, 1, 0, 0);
    path->Points = {{100, 50}, {150, 80}, {180, 60}, {200, 70}};
    path->PenWidth = 4;
    path->Selected = true;
    path->GroupNumber = 20001;
    path->ColorGroupIndex = 2;
    path->PatternGroupIndex = 1;
    layer.push_back(std::move(path));
    layer.push_back(Square(3, 500, 500, 10));   // not selected
    layer.push_back(Square(4, 600, 600, 10));   // another window
    layer.back()->Selected = true;

    // The design's path keeps whatever box it stores: measuring changes nothing.
    layer[0]->Bounds = {1, 2, 3, 4};
    TVecDataList copies;
    const TVecRect box = combi::CopyStyleObjects(combi::SelectedOf(layer, 3), copies);
    EXPECT_EQ(box, (TVecRect{90, 40, 210, 90}));
    EXPECT_EQ(layer[0]->Bounds, (TVecRect{1, 2, 3, 4})) << "measuring rewrote the design's object";
    ASSERT_EQ(copies.size(), 1u);
    const TVecData& c = *copies[0];
    EXPECT_EQ(c.Bounds, (TVecRect{10, 10, 110, 40}));
    EXPECT_EQ(c.Points[0].x, 10);
    EXPECT_EQ(c.Points[3].y, 30);
    EXPECT_EQ(c.GroupNumber, 0);
    EXPECT_EQ(c.WindowNumber, 0);
    EXPECT_EQ(c.ColorGroupIndex, 2);
    EXPECT_EQ(c.PatternGroupIndex, 1);

    // A cell's copy of the copy measures (0, 0, 120, 50) and so keeps the points.
    TVecDataList cell;
    EXPECT_EQ(combi::CopyStyleObjects(combi::AllOf(copies), cell), (TVecRect{0, 0, 120, 50}));
    EXPECT_EQ(cell[0]->Points[0].x, 10);
}

TEST(CombinationCopies, EllipseBoxIsPutInOrderAndTextBoxCentreFollowsItsBox) {
    auto ellipse = std::make_unique<TVecData>(0);
    ellipse->Kind = 3;
    ellipse->Bounds = {60, 10, 20, 30};
    EXPECT_EQ(combi::MeasureObject(*ellipse, true), (TVecRect{18, 8, 62, 32}));
    TVecDataList style;
    style.push_back(vectest::TextBox(0, "ab", "c"));
    style[0]->Bounds = {40, 40, 80, 60};
    const TVecRect measured = combi::MeasureObject(*style[0], true);
    TVecDataList cell;
    combi::CopyStyleObjects(combi::AllOf(style), cell);
    // Moved by the measured box's corner; the centre follows the stored box.
    const TVecRect moved{40 - measured.left, 40 - measured.top, 80 - measured.left, 60 - measured.top};
    EXPECT_EQ(cell[0]->Bounds, moved);
    EXPECT_EQ(cell[0]->CentreX, (moved.left + moved.right) / 2);
    EXPECT_EQ(cell[0]->CentreY, (moved.top + moved.bottom) / 2);
}

// The one measure of a style's extent: each kind by its own rule, with and
// without margins, from the empty box or a given start, over a list the
// measure leaves as it was.
TEST(CombinationExtent, EachKindIsMeasuredByItsRuleAndNothingIsChanged) {
    TVecDataList style;
    style.push_back(Square(0, 100, 100, 50));  // points (100..150); stored box replaced below
    style.back()->Bounds = {0, 0, 1, 1};
    style.back()->PenWidth = 3;
    auto ellipse = std::make_unique<TVecData>(0);
    ellipse->Kind = 3;
    ellipse->Bounds = {300, 90, 260, 120};  // stored out of order
    style.push_back(std::move(ellipse));
    style.push_back(vectest::TextBox(0, "ab", "c"));
    style.back()->Angle = 0;
    style.back()->BoxLeft = 120;
    style.back()->BoxTop = 230;
    style.back()->Bounds = {120, 200, 180, 230};
    const TVecRect text = combi::MeasureObject(*style.back(), false);  // as laid out: above its base at 230
    ASSERT_EQ(text.bottom, 230);
    ASSERT_GT(text.right, 120);
    const std::vector<TVecRect> stored = [&] {
        std::vector<TVecRect> boxes;
        for (const auto& o : style) boxes.push_back(o->Bounds);
        return boxes;
    }();
    EXPECT_EQ(combi::StyleExtent(style, false), (TVecRect{100, 90, 300, 230}));
    // Margins widen paths and ellipses by (pen + 1) * 2: 8 for the square, 2 for the ellipse; not text boxes.
    EXPECT_EQ(combi::StyleExtent(style, true), (TVecRect{92, 88, 302, 230}));
    EXPECT_EQ(combi::StyleExtent(style, false, {50000, 50000, 0, 0}), (TVecRect{100, 90, 300, 230}));
    EXPECT_EQ(combi::StyleExtent(TVecDataList{}, false), combi::kNoExtent);
    for (std::size_t i = 0; i < style.size(); ++i) EXPECT_EQ(style[i]->Bounds, stored[i]) << i;

    // A cell read from a file takes its paths' boxes from their points, the rest as stored.
    combi::TakeBoxesFromPoints(style);
    EXPECT_EQ(style[0]->Bounds, (TVecRect{100, 100, 150, 150}));
    EXPECT_EQ(style[1]->Bounds, stored[1]);
    EXPECT_EQ(style[2]->Bounds, stored[2]);
}

// A straight text box is measured by its text as laid out, not by a stored
// box that falls short of it (a file's), and measuring leaves the box alone.
TEST(CombinationExtent, ATextBoxIsMeasuredByItsLaidOutText) {
    TVecDataList style;
    style.push_back(vectest::TextBox(0, "wide words", "and more"));
    TVecData& text = *style[0];
    text.Angle = 0;
    text.Bounds = {40, 41, 42, 43};  // short of the text
    const TVecRect measured = combi::MeasureObject(text, false);
    EXPECT_EQ(text.Bounds, (TVecRect{40, 41, 42, 43}));
    EXPECT_EQ(measured.left, 40);
    EXPECT_GT(measured.right, 40 + 40) << "ten characters reach further than two pixels";
    EXPECT_LT(measured.top, text.BoxTop) << "the words rise above their base";
    EXPECT_EQ(combi::StyleExtent(style, false).right, measured.right);
}

TEST(CombinationFit, ScaleFitsAtNinetyFivePercentWithinItsBounds) {
    struct TCase {
        double side, w, h, requested, scale;
    };
    const TCase cases[] = {
        {400, 200, 300, 0, 0.5},    // 0.475 raised to 0.5
        {100, 300, 300, 0, 1.0},    // 2.85 lowered to 1.0
        {100, 300, 300, 2.0, 1.9},  // a requested scale has no bounds
        {200, 150, 400, 0, 0.7125},
    };
    for (const TCase& c : cases) {
        TVecDataList style;
        style.push_back(Square(0, 0, 0, c.side));
        const combi::TCellFit fit = combi::FitCell(style, c.w, c.h, c.requested);
        EXPECT_DOUBLE_EQ(fit.scale, c.scale) << c.side << " in " << c.w << "x" << c.h;
        EXPECT_EQ(fit.centreX, int(c.side / 2));
    }
}

struct TLibraryStyle {
    TPatternLibraryModel library;
    TVecDataList style;
    TLibraryStyle() {
        for (std::uint8_t v : {std::uint8_t(0x10), std::uint8_t(0x20)}) {
            TSelvanBitmap p;
            p.Create(4, 4, 24, nullptr);
            for (int y = 0; y < 4; ++y) std::fill(p.PixelRow(y), p.PixelRow(y) + 12, v);
            library.AddImagePattern(p);                     // positions 0, 2
            library.AddColorPattern(v == 0x10 ? 0x0000FF : 0x00FF00);  // positions 1, 3
        }
        // Two parts of one pattern group, a colour part, then another pattern group.
        for (int i = 0; i < 4; ++i) {
            style.push_back(Square(0, 100.0 * i, 0, 80));
            TVecData& o = *style.back();
            o.PatternFill = i != 2;
            o.Fill = i == 2;
            o.FillColor = i == 3 ? 0x777777 : 0x123456;
        }
        combi::GroupStyleParts(style);
    }
};

TEST(CombinationPicks, ArrangementPutsOneEntryPerGroupAndListsGroupsAsMet) {
    TLibraryStyle s;
    const auto smalls = combi::PickArrangement(s.style, s.library, {2, 0}, {3});
    ASSERT_EQ(smalls.size(), 3u);
    EXPECT_EQ(smalls[0].groupKind, 0);
    EXPECT_EQ(smalls[0].group, 0);
    EXPECT_EQ(smalls[1].groupKind, 1);
    EXPECT_EQ(smalls[1].colour, 0x00FF00u);
    EXPECT_EQ(smalls[2].group, 1);
    EXPECT_EQ(s.style[0]->PatternImage->PixelRow(0)[0], 0x20);
    EXPECT_EQ(s.style[1]->PatternImage->PixelRow(0)[0], 0x20);  // same group, same pattern
    EXPECT_EQ(s.style[3]->PatternImage->PixelRow(0)[0], 0x10);
    EXPECT_EQ(s.style[2]->FillColor, 0x00FF00u);

    // Without rows every group keeps its own.
    s.style[2]->FillColor = 0x123456;
    const auto own = combi::PickArrangement(s.style, s.library, {}, {});
    EXPECT_EQ(own[1].colour, 0x123456u);
    EXPECT_EQ(s.style[2]->FillColor, 0x123456u);
}

TEST(CombinationPicks, GroupEntryChangesOnlyThatGroupAndOnlyOfItsKind) {
    TLibraryStyle s;
    combi::PickArrangement(s.style, s.library, {0, 2}, {1});
    EXPECT_FALSE(combi::ApplyGroupEntry(s.style, 1, 0, s.library, 0));  // a pattern on a colour group
    ASSERT_TRUE(combi::ApplyGroupEntry(s.style, 0, 1, s.library, 0));
    EXPECT_EQ(s.style[0]->PatternImage->PixelRow(0)[0], 0x10);
    EXPECT_EQ(s.style[3]->PatternImage->PixelRow(0)[0], 0x10);
    EXPECT_EQ(s.style[2]->FillColor, 0x0000FFu);
}

TEST(CombinationPicks, PatternIsTheTileRepeatedOverThePartsBox) {
    TSelvanBitmap tile;
    ASSERT_TRUE(tile.Create(3, 2, 24, nullptr));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 9; ++x) tile.PixelRow(y)[x] = std::uint8_t(10 * y + x);
    const auto made = combi::TiledPicture(tile, 7, 5);
    ASSERT_TRUE(made);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) ASSERT_EQ(made->PixelRow(y)[3 * x + 1], 10 * (y % 2) + 3 * (x % 3) + 1) << x << "," << y;
    EXPECT_FALSE(combi::TiledPicture(tile, 0, 5));
    EXPECT_FALSE(combi::TiledPicture(tile, 100000, 100000)) << "a box no part of a style has";
}

TEST(CombinationDrawing, CellShowsPickedColourAndPatternAtTheirPlaces) {
    TLibraryStyle s;
    combi::PickArrangement(s.style, s.library, {2, 0}, {3});
    const combi::TCellFit fit = combi::FitCell(s.style, 400, 100, 0);
    const QImage cell = combi::RenderCell(s.style, fit);
    ASSERT_EQ(cell.size(), QSize(400, 100));
    const auto at = [&](double x, double y) {
        const QPointF p = fit.View().ImageToDevice().map(QPointF(x, y));
        return cell.pixel(p.toPoint());
    };
    EXPECT_EQ(at(240, 40), qRgb(0, 0xFF, 0));           // the colour part
    EXPECT_EQ(at(40, 40), qRgb(0x20, 0x20, 0x20));      // pattern group 0
    EXPECT_EQ(at(340, 40), qRgb(0x10, 0x10, 0x10));     // pattern group 1
    EXPECT_EQ(at(90, 40), qRgb(0xFF, 0xFF, 0xFF));      // between the parts
    const QImage small = combi::SmallImagePicture({1, 0, 0x0000FF, nullptr});
    EXPECT_EQ(small.size(), QSize(50, 60));
    EXPECT_EQ(small.pixel(25, 30), qRgb(0xFF, 0, 0));
}

} // namespace
