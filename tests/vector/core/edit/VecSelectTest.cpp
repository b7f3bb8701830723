// Hit testing and the object selection of the object tools.
#include "vector/core/edit/VecEditFixture.h"

namespace {

struct THitCase {
    const char* name;
    int zoomIn, zoomOut;
    double lineWidth;
    std::int32_t x, y, extra;
    double scale;
    double expected;  // -1: a miss
};

class HitTest : public VecEdit, public testing::WithParamInterface<THitCase> {};

TEST_P(HitTest, MeasuresFromTheFirstPieceWithinReach) {
    const THitCase& c = GetParam();
    window.View.ZoomIn = c.zoomIn;
    window.View.ZoomOut = c.zoomOut;
    TVecData& line = Line(10, 50);
    line.PenWidth = c.lineWidth;
    EXPECT_DOUBLE_EQ(engine.Selection.HitTestObject(line, c.x, c.y, 0, 0, c.extra, c.scale), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Reach, HitTest,
    testing::Values(
        // 1:1, width 1: five pixels wide, reach 2.75.
        THitCase{"OnTheLine", 1, 1, 1.0, 60, 50, -1, 1.0, 0.0},
        THitCase{"TwoAway", 1, 1, 1.0, 60, 52, -1, 1.0, 2.0},
        THitCase{"ThreeAwayMisses", 1, 1, 1.0, 60, 53, -1, 1.0, -1.0},
        THitCase{"PastTheEndWithinReach", 1, 1, 1.0, 112, 50, -1, 1.0, 2.0},
        THitCase{"ZeroScale", 1, 1, 1.0, 60, 50, -1, 0.0, -1.0},
        // The offsets and the scale bring a display point to the image.
        THitCase{"DisplayPoint", 1, 1, 1.0, 110, 100, -1, 2.0, 0.0},
        // Extra tolerance 0: the width alone, whatever the zoom (reach 0.75).
        THitCase{"ExtraZeroMisses", 1, 1, 1.0, 60, 51, 0, 1.0, -1.0},
        THitCase{"ExtraTwoHits", 1, 1, 1.0, 60, 51, 2, 1.0, 1.0},
        // Magnified 6:1: width 4 is hit within 2.25.
        THitCase{"Zoom6Width4Hit", 6, 1, 4.0, 60, 52, -1, 1.0, 2.0},
        THitCase{"Zoom6Width4Miss", 6, 1, 4.0, 60, 53, -1, 1.0, -1.0},
        // Magnified 2:1: a thin line doubles (width 1 -> 2, reach 1.25).
        THitCase{"Zoom2ThinLine", 2, 1, 1.0, 60, 51, -1, 1.0, 1.0},
        THitCase{"Zoom2ThinLineMiss", 2, 1, 1.0, 60, 52, -1, 1.0, -1.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VecEdit, HitTestTakesTheFirstPieceInOutlineOrderAndNeverTheInside) {
    // A closed filled square: its middle is far from every edge.
    TVecData& square = Add(Polyline(kWindow, {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}}));
    square.Closed = square.Fill = true;
    EXPECT_LT(engine.Selection.HitTestObject(square, 50, 50, 0, 0, -1, 1.0), 0.0);
    // Two pieces reach (2, 1): the first edge at distance 1, later the left edge at 2.
    TVecData& corner = Add(Polyline(kWindow, {{0, 0}, {10, 0}, {10, 10}, {2, 10}, {0, 10}, {0, 0}}));
    EXPECT_DOUBLE_EQ(engine.Selection.HitTestObject(corner, 2, 1, 0, 0, -1, 1.0), 1.0);
    // A curve is measured against its flattened pieces.
    TVecData& curve = Add(Polyline(kWindow, {{0, 0}, {100, 0}}));
    curve.Points = {{0, 0}, {0, 100}, {100, 100}, {100, 0}};
    curve.CalcBoundRect();
    EXPECT_GE(engine.Selection.HitTestObject(curve, 50, 75, 0, 0, -1, 1.0), 0.0);  // the curve's top at t = 0.5
    EXPECT_LT(engine.Selection.HitTestObject(curve, 50, 40, 0, 0, -1, 1.0), 0.0);
    // The widened box includes its edge: a point on it is measured, not rejected.
    window.View = {};
    EXPECT_DOUBLE_EQ(engine.Selection.HitTestObject(corner, -2, 5, 0, 0, 0, 1.0), -1.0);
    corner.PenWidth = 4.0;
    EXPECT_DOUBLE_EQ(engine.Selection.HitTestObject(corner, -2, 5, 0, 0, 0, 1.0), 2.0);
}

TEST_F(VecEdit, AClickReplacesAddsOrRemovesAndNeverTouchesLockedOrOtherWindows) {
    Line(0, 10);           // 0
    Line(0, 30);           // 1
    Line(0, 30, kOther);   // 2: another window's, same place
    Line(0, 50).Locked = true;  // 3
    Line(0, 51);           // 4: under the locked one
    List()[2]->Selected = true;

    engine.Selection.ObjectSelect(false, false, 50, 30, false);
    EXPECT_TRUE(List()[1]->Selected);
    EXPECT_TRUE(List()[2]->Selected);  // another window's keeps its flag
    EXPECT_EQ(engine.DragMode, 5);
    EXPECT_EQ(engine.CurrentObject, 1);
    EXPECT_DOUBLE_EQ(tools.PickedWidth, 1.0);

    engine.Selection.ObjectSelect(true, false, 50, 10, false);  // Shift adds
    EXPECT_TRUE(List()[0]->Selected && List()[1]->Selected);
    engine.Selection.ObjectSelect(false, true, 50, 10, false);  // Alt removes
    EXPECT_FALSE(List()[0]->Selected);
    EXPECT_TRUE(List()[1]->Selected);
    engine.Selection.ObjectSelect(true, false, 50, 300, false);  // Shift on empty canvas: unchanged
    EXPECT_TRUE(List()[1]->Selected);
    EXPECT_TRUE(layer.HasSelection);

    List()[3]->Selected = true;
    engine.Selection.ObjectSelect(false, false, 50, 50, false);  // the locked line is passed over
    EXPECT_FALSE(List()[3]->Selected);
    EXPECT_TRUE(List()[4]->Selected);
    EXPECT_EQ(engine.CurrentObject, 4);

    engine.Selection.ObjectSelect(false, false, 50, 300, false);  // empty canvas
    EXPECT_FALSE(layer.HasSelection);
    EXPECT_EQ(engine.DragMode, 0);
    for (int i : {0, 1, 3, 4}) EXPECT_FALSE(List()[std::size_t(i)]->Selected);
    EXPECT_EQ(engine.Selection.GetSelectedCount(), 0);
}

TEST_F(VecEdit, ThePickPrefersTheNearerOutlineTheLaterOnATieAndTheInsideOnlyForObjectEditing) {
    Line(0, 10);
    Line(0, 12);
    Line(0, 12);
    engine.Selection.ObjectSelect(false, false, 50, 11, false);  // 1 from 0, 1 from both others: the last
    EXPECT_EQ(engine.CurrentObject, 2);
    engine.Selection.ObjectSelect(false, false, 50, 10, false);
    EXPECT_EQ(engine.CurrentObject, 0);

    TVecData& square = Add(Polyline(kWindow, {{200, 200}, {300, 200}, {300, 300}, {200, 300}, {200, 200}}));
    square.Closed = square.Fill = true;
    tools.Tool = 36;
    engine.Selection.ObjectSelect(false, false, 250, 250, false);
    EXPECT_FALSE(square.Selected);
    tools.Tool = 31;
    engine.Selection.ObjectSelect(false, false, 250, 250, false);
    EXPECT_TRUE(square.Selected);
}

TEST_F(VecEdit, AGroupIsPickedAndDroppedWholeButNotByThePointTools) {
    Line(0, 10).GroupNumber = 10000;
    Line(0, 40).GroupNumber = 10004;  // same group, in numbered group 2
    Line(0, 70).GroupNumber = 20000;
    engine.Selection.ObjectSelect(false, false, 50, 10, false);
    EXPECT_TRUE(List()[0]->Selected && List()[1]->Selected);
    EXPECT_FALSE(List()[2]->Selected);
    engine.Selection.ObjectSelect(false, true, 50, 40, false);
    EXPECT_FALSE(List()[0]->Selected || List()[1]->Selected);
    EXPECT_TRUE(layer.HasSelection);  // as the click left it
    engine.Selection.ObjectSelect(false, false, 50, 10, true);
    EXPECT_TRUE(List()[0]->Selected);
    EXPECT_FALSE(List()[1]->Selected);
}

TEST_F(VecEdit, HoverOffersAMoveOnlyOverASelectedOutline) {
    Line(0, 10).Selected = true;
    Line(0, 40);
    auto& text = Add(vectest::PlainText(kWindow, "ab"));
    text.Bounds = {300, 330, 200, 300};  // reversed: normalised for the hover
    engine.Selection.SetSelectCursor(50, 11);
    EXPECT_EQ(engine.DragMode, 5);
    EXPECT_EQ(tools.Cursor, 5);
    engine.Selection.SetSelectCursor(50, 40);  // not selected
    EXPECT_EQ(engine.DragMode, 0);
    EXPECT_EQ(tools.Cursor, 0);
    text.Selected = true;
    engine.Selection.SetSelectCursor(250, 310);
    EXPECT_EQ(engine.DragMode, 5);
}

TEST_F(VecEdit, SelectAllAndTheSelectionsRectangle) {
    EXPECT_EQ(engine.Selection.GetSelectedObjectsRect(), (TVecRect{INT_MAX, INT_MAX, 0, 0}));
    Add(Polyline(kWindow, {{-50, -20}, {-10, -5}})).PenWidth = 3.0;
    Line(0, 100).Locked = true;
    Line(0, 200, kOther);
    auto& path = Line(0, 300);
    auto& text = Add(vectest::TextBox(kWindow, "a", "b"));
    text.Lines->Path = &path;
    path.TextLink = &text;
    engine.Selection.SelectAllObjects();
    EXPECT_TRUE(List()[0]->Selected);
    EXPECT_FALSE(List()[1]->Selected || List()[2]->Selected || text.Selected);
    EXPECT_TRUE(path.Selected);
    EXPECT_TRUE(layer.UndoPending && layer.HasSelection);
    EXPECT_EQ(engine.Selection.GetSelectedCount(), 2);
    path.Selected = false;
    // Right and bottom never fall below 0; the widest line is the margin.
    EXPECT_EQ(engine.Selection.GetSelectedObjectsRect(), (TVecRect{-53, -23, 3, 3}));
    engine.Selection.DeselectAllObjects();
    EXPECT_EQ(engine.Selection.GetSelectedCount(), 0);
    EXPECT_TRUE(List()[2]->Selected == false);
}

TEST_F(VecEdit, ThePropertySetNamesWhatTheSelectedObjectsHold) {
    TVecDataList list;
    list.push_back(vectest::RichPath(kWindow));  // dash 5, fill, winding, arrows, pattern, gradient, round, closed
    list.push_back(Polyline(kWindow, {{0, 0}, {1, 1}}));
    list[0]->Selected = true;
    list[0]->Spare1 = 2;
    list[0]->Spare2 = 1;
    const TVecPropertyCodes selected = engine.Selection.GetVecDataTypeSet(list, true);
    for (int m : {2, 26, 33, 43, 45, 47, 51, 61, 62, 63, 64, 71, 72}) EXPECT_TRUE(selected.Contains(m)) << m;
    for (int m : {1, 7, 21, 31, 41, 44, 73, 74, 75}) EXPECT_FALSE(selected.Contains(m)) << m;
    const TVecPropertyCodes all = engine.Selection.GetVecDataTypeSet(list, false);
    for (int m : {21, 31, 41, 44, 75}) EXPECT_TRUE(all.Contains(m)) << m;
    list[1]->UserDash[0] = 3;  // not an even count: adds nothing
    list[1]->Kind = 7;
    list[0]->Selected = false;
    const TVecPropertyCodes odd = engine.Selection.GetVecDataTypeSet(list, false);
    EXPECT_FALSE(odd.Contains(32) || odd.Contains(8));
}

} // namespace

namespace {

TEST_F(VecEdit, TheBandTakesPathsByAnAnchorAndGroupsWhole) {
    Add(Polyline(kWindow, {{10, 10}, {50, 10}, {90, 10}}));  // 0: its middle anchor at (50, 10)
    Line(45, 100).GroupNumber = 10000;                       // 1 and 2: one group, only 1 in the band
    Line(300, 300).GroupNumber = 10000;
    Line(10, 60).Locked = true;                              // 3
    Line(200, 10).Selected = true;                           // 4: outside the band
    // Right and bottom edges are outside: (50, 10) is not in a band ending at x = 50.
    EXPECT_FALSE(engine.Selection.SelectObjectsInRubberBand(false, false, false, {40, 0, 50, 50}));
    EXPECT_FALSE(List()[4]->Selected);  // a plain band starts a new selection
    EXPECT_TRUE(engine.Selection.SelectObjectsInRubberBand(false, false, false, {40, 0, 51, 200}));
    EXPECT_TRUE(List()[0]->Selected && List()[1]->Selected && List()[2]->Selected);
    EXPECT_FALSE(List()[3]->Selected);
    // Alt removes what it hits, with its group.
    EXPECT_TRUE(engine.Selection.SelectObjectsInRubberBand(false, true, false, {40, 90, 50, 110}));
    EXPECT_FALSE(List()[1]->Selected || List()[2]->Selected);
    EXPECT_TRUE(List()[0]->Selected);
    // Shift adds.
    EXPECT_TRUE(engine.Selection.SelectObjectsInRubberBand(true, false, false, {190, 0, 210, 20}));
    EXPECT_TRUE(List()[0]->Selected && List()[4]->Selected);
}

TEST_F(VecEdit, ThePointBandSelectsAnchorsOnly) {
    Add(Polyline(kWindow, {{10, 10}, {50, 10}, {90, 10}}));
    ASSERT_TRUE(engine.Selection.SelectObjectsInRubberBand(false, false, true, {40, 0, 100, 20}));
    EXPECT_EQ(List()[0]->PointFlags[0], 0b0100'1000);  // anchors 3 and 6
    EXPECT_EQ(List()[0]->PointFlags.size(), 1u);
    EXPECT_TRUE(List()[0]->Selected);
    engine.Selection.SelectObjectsInRubberBand(false, true, true, {80, 0, 100, 20});  // Alt: anchor 6 off
    EXPECT_EQ(List()[0]->PointFlags[0], 0b0000'1000);
}

TEST_F(VecEdit, TheProportionDragReportsPercentagesOrLengths) {
    Add(Polyline(kWindow, {{100, 100}, {300, 200}})).Selected = true;
    engine.Transform.InitProportion();
    double x = 200, y = 180;
    engine.Transform.TrackProportionDrag(x, y);
    EXPECT_DOUBLE_EQ(x, 50.0);
    EXPECT_DOUBLE_EQ(y, 80.0);
    EXPECT_DOUBLE_EQ(engine.Transform.ScaleY, 0.8);
    engine.Transform.ShiftDown = true;
    x = 200, y = 180;
    engine.Transform.TrackProportionDrag(x, y);
    EXPECT_DOUBLE_EQ(x, 50.0);
    EXPECT_DOUBLE_EQ(y, 50.0);
    engine.Transform.ShiftDown = false;
    engine.Transform.RatioMode = false;
    tools.Unit = 2;
    tools.Dpi = 254;
    x = 200, y = 100;
    engine.Transform.TrackProportionDrag(x, y);
    EXPECT_DOUBLE_EQ(x, 1.0);
    EXPECT_DOUBLE_EQ(y, 0.0);
}

} // namespace
