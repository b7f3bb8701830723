// Colour, order, delete, groups and locks, and the list operations.
#include "vector/core/edit/VecEditFixture.h"

namespace {

// Reads through each entry without a null check, so the list must hold no empty slots. The colours
// act as name tags for the objects when a test checks their order.
std::vector<platform::COLORREF> Colours(const TVecDataList& list) {
    std::vector<platform::COLORREF> out;
    for (const auto& o : list) out.push_back(o->PenColor);
    return out;
}

// Only the three lines are selected. The text at position 3 changes colour because the selected
// path links to it. Width 0.0 is raised to 2.0 so that the line shows, while 0.5 is already
// visible and stays.
TEST_F(VecEdit, TheLineColourShowsAnInvisibleLineAndRecoloursItsText) {
    Line(0, 10).PenWidth = 0.0;
    Line(0, 20).PenWidth = 0.5;
    auto& path = Line(0, 30);
    auto& text = Add(vectest::TextBox(kWindow, "ab", ""));
    text.Lines->Path = &path;
    path.TextLink = &text;
    Select({0, 1, 2});
    ExpectOneStep([&] { engine.ChangeObjectColor(false); });
    EXPECT_EQ(List()[0]->PenColor, tools.Pen);
    EXPECT_EQ(List()[0]->PenWidth, 2.0);
    EXPECT_EQ(List()[1]->PenWidth, 0.5);
    EXPECT_EQ(text.Lines->GetWordAt(1)->Color, tools.Pen);
    EXPECT_EQ(tools.Repaints.back(), (TVecRect{-4, 6, 104, 32}));
}

// Each call depends on the state the one before it left: the first sets a plain fill and clears
// pattern and gradient, the next two with the same pen turn Winding on and off again, and the
// background one clears Fill but leaves FillColor alone.
TEST_F(VecEdit, TheSameFillAgainSwitchesTheRuleAndTheBackgroundRemovesIt) {
    auto& o = Line(0, 10);
    o.PatternFill = o.Gradient = true;
    Select({0});
    ExpectOneStep([&] { engine.ChangeObjectColor(true); });
    EXPECT_TRUE(o.Fill);
    EXPECT_FALSE(o.Winding || o.PatternFill || o.Gradient);
    EXPECT_EQ(o.FillColor, tools.Pen);
    engine.ChangeObjectColor(true);
    EXPECT_TRUE(o.Winding);
    engine.ChangeObjectColor(true);
    EXPECT_FALSE(o.Winding);
    tools.Background = true;
    engine.ChangeObjectColor(true);
    EXPECT_FALSE(o.Fill);
    EXPECT_EQ(o.FillColor, tools.Pen);
    // A path carrying a text keeps its fill, and no step is taken.
    auto& text = Add(vectest::TextBox(kWindow, "a", ""));
    o.TextLink = &text;
    text.Lines->Path = &o;
    // The earlier calls have already recorded steps, so the check is against this count and not
    // against zero.
    const auto steps = window.Undo.StepCount();
    engine.ChangeObjectColor(true);
    EXPECT_EQ(window.Undo.StepCount(), steps);
}

TEST_F(VecEdit, OneOutlineRunIsOneUndoStepAndGroupsTheOtherSelectedObjectsWithItsCopies) {
    TVecData& square = Add(Polyline(kWindow, {{100, 100}, {200, 100}, {200, 150}, {100, 150}, {100, 100}}));
    square.Closed = true;
    Line(0, 300);
    Line(0, 400);  // not selected
    Select({0, 1});
    // A failed ASSERT inside the lambda leaves only the lambda, not the test. The size check after
    // it is what keeps the indexing below within the list.
    ExpectOneStep([&] { ASSERT_TRUE(engine.MakeOutlineByMarginFromCenter(3, 10, false)); });
    ASSERT_EQ(List().size(), 6u);
    const std::int32_t group = List()[0]->GroupNumber;
    EXPECT_NE(group, 0);
    // The three copies go in at 0 to 2 and push the square from 0 to 3, the selected line from 1
    // to 4 and the unselected line from 2 to 5. The group therefore covers 0, 1, 2 and 4.
    for (const int i : {0, 1, 2, 4}) EXPECT_EQ(List()[std::size_t(i)]->GroupNumber, group) << i;
    EXPECT_EQ(List()[3]->GroupNumber, 0) << "the square the copies were made of";
    EXPECT_EQ(List()[5]->GroupNumber, 0);
}

// One row of the stacking table. The expected colours run from back to front, with 1, 2 and 3
// standing for A, B and C. When `changes` is false, the test expects no undo step and skips the
// undo and redo round trip.
struct TOrderCase {
    const char* name;
    std::vector<int> selected;  // of A, B, C (C in front)
    bool front, oneStep;
    std::vector<platform::COLORREF> expected;
    bool changes;
};

class Order : public VecEdit, public testing::WithParamInterface<TOrderCase> {};

TEST_P(Order, StacksTheSelectionInItsOldOrder) {
    const TOrderCase& c = GetParam();
    for (platform::COLORREF colour : {1u, 2u, 3u}) Line(0, 10).PenColor = colour;
    for (auto& o : List()) o->Selected = false;
    for (int i : c.selected) List()[std::size_t(i)]->Selected = true;
    // The Selected flags are written directly above, so the layer's own flag has to be set by hand
    // to agree with them.
    layer.HasSelection = true;
    const auto before = Full(List());
    engine.ChangeObjectOrder(c.front, c.oneStep);
    EXPECT_EQ(Colours(List()), c.expected);
    EXPECT_EQ(window.Undo.StepCount(), c.changes ? 1 : 0);
    // A repaint is expected even in the case where the order stays the same and no step is
    // recorded.
    EXPECT_FALSE(tools.Repaints.empty());
    if (!c.changes) return;
    const auto after = Full(List());
    engine.UndoRead();
    EXPECT_EQ(Full(List()), before);
    engine.RedoRead();
    EXPECT_EQ(Full(List()), after);
}

// ToFront lifts A and B out of 1, 2, 3 and puts them after C, giving 3, 1, 2 with their own order
// kept. In ForwardPastTheFront C has nowhere to go while B still moves up one, so B ends in front
// of C: 1, 3, 2.
INSTANTIATE_TEST_SUITE_P(
    Arrange, Order,
    testing::Values(TOrderCase{"ToFront", {0, 1}, true, false, {3, 1, 2}, true},
                    TOrderCase{"ToBack", {1, 2}, false, false, {2, 3, 1}, true},
                    TOrderCase{"ForwardOne", {0}, true, true, {2, 1, 3}, true},
                    TOrderCase{"ForwardPastTheFront", {1, 2}, true, true, {1, 3, 2}, true},
                    TOrderCase{"BackwardTheBackObject", {0}, false, true, {1, 2, 3}, false},
                    TOrderCase{"BackwardOne", {2}, false, true, {1, 3, 2}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Only the path is selected, yet its text follows directly in front of it both ways. Comparing
// addresses shows that the same objects are moved rather than rebuilt, and CurrentObject ends at
// the path's new position, 2.
TEST_F(VecEdit, APathAndItsTextMoveTogether) {
    Line(0, 10).PenColor = 1;
    auto& path = Line(0, 20);
    path.PenColor = 2;
    auto& text = Add(vectest::TextBox(kWindow, "a", ""));
    text.Lines->Path = &path;
    path.TextLink = &text;
    Line(0, 30).PenColor = 4;
    Select({1});
    engine.ChangeObjectOrder(false, false);
    EXPECT_EQ(List()[0].get(), &path);
    EXPECT_EQ(List()[1].get(), &text);
    engine.ChangeObjectOrder(true, false);
    EXPECT_EQ(List()[2].get(), &path);
    EXPECT_EQ(List()[3].get(), &text);
    EXPECT_EQ(engine.CurrentObject, 2);
    EXPECT_EQ(window.Undo.StepCount(), 2);
}

TEST_F(VecEdit, DeleteTakesTextsWithTheirPathsAndIsOneStep) {
    Line(0, 10).PenColor = 1;
    auto& path = Line(0, 20);
    auto& text = Add(vectest::TextBox(kWindow, "a", ""));
    text.Lines->Path = &path;
    path.TextLink = &text;
    Line(0, 30).PenColor = 4;
    Line(0, 40, kOther).Selected = true;
    // Positions 0 and 1 go, and the text at 2 goes with its path. The line at 3 was not selected,
    // and the one at 4 is selected but belongs to another window, so two objects remain.
    Select({0, 1, 4});  // the path is selected, its text is not
    ExpectOneStep([&] { engine.DeleteVectorObject(true); });
    ASSERT_EQ(List().size(), 2u);
    EXPECT_EQ(List()[0]->PenColor, 4u);
    EXPECT_EQ(List()[1]->WindowNumber, kOther);  // another window's stays
    EXPECT_FALSE(layer.HasSelection);
    EXPECT_EQ(engine.DragMode, 0);
    EXPECT_EQ(tools.Repaints.back(), (TVecRect{0, 0, 1000, 800}));
}

TEST_F(VecEdit, DeleteWithoutUndoDropsAsManyRecordsAsObjects) {
    for (int i = 0; i < 3; ++i) {
        Line(0, 10.0 * i);
        engine.UndoSave(vuCreate, i, true, 0);
    }
    Select({1, 2});
    // Passing false records no delete step and takes records away instead: three creates less two
    // deleted objects leave one step. The deleted objects are the last two created, so the
    // remaining record is that of the surviving line.
    engine.DeleteVectorObject(false);
    EXPECT_EQ(List().size(), 1u);
    EXPECT_EQ(window.Undo.StepCount(), 1);  // the two newest records and their steps are gone
    layer.HasSelection = false;
    engine.DeleteVectorObject(true);  // nothing selected: nothing at all
    EXPECT_EQ(List().size(), 1u);
}

TEST_F(VecEdit, GroupsKeepTheNumberedBitsAndTakeNewIdentities) {
    Line(0, 10);                            // A
    // Numbered group n is the bit 1 << n, so groups 2 and 5 make 4 + 32 = 36. Identities from
    // MakeGroup are multiples of 10000 added on top, which gives 10036 here and lets both kinds of
    // group share one field.
    Line(0, 20).GroupNumber = 4 + 32;       // B: numbered groups 2 and 5
    Line(0, 30);                            // C
    Line(0, 40, kOther).Selected = true;
    Select({0, 1});
    ExpectOneStep([&] { engine.MakeGroup(); });
    EXPECT_EQ(List()[0]->GroupNumber, 10000);
    EXPECT_EQ(List()[1]->GroupNumber, 10036);
    Select({1, 2});
    EXPECT_FALSE(engine.GroupUpdate());  // C is not grouped
    // B leaves its first group when it is grouped again: 10036 becomes 20036, with the identity
    // replaced and the low 36 kept.
    engine.MakeGroup();
    EXPECT_EQ(List()[0]->GroupNumber, 10000);  // A alone in group 1
    EXPECT_EQ(List()[1]->GroupNumber, 20036);
    EXPECT_EQ(List()[2]->GroupNumber, 20000);
    EXPECT_TRUE(engine.GroupUpdate());
    EXPECT_EQ(List()[3]->GroupNumber, 0);  // another window's
    Select({1});
    engine.MakeGroup();  // one object: nothing
    // Still the last identity handed out, so the call on a single object did not use up a number.
    EXPECT_EQ(tools.Groups, 20000);
    // Ungrouping strips the identity from the selected object only. C keeps 20000 although no
    // other object shares it now.
    ExpectOneStep([&] { engine.UnGroup(); });
    EXPECT_EQ(List()[1]->GroupNumber, 36);
    EXPECT_EQ(List()[2]->GroupNumber, 20000);
}

TEST_F(VecEdit, NumberedGroupsAreExactlyTheSelection) {
    Line(0, 10).GroupNumber = 8;  // group 3
    Line(0, 20).GroupNumber = 512;
    Line(0, 30);
    Select({1, 2});
    // The selection replaces the old membership of group 3: the unselected first line loses its 8,
    // and the second gains it beside its 512 for group 9. Unlike MakeGroup, this records no undo
    // step.
    engine.SetGroupNumber(3);
    EXPECT_EQ(List()[0]->GroupNumber, 0);
    EXPECT_EQ(List()[1]->GroupNumber, 512 + 8);
    EXPECT_EQ(List()[2]->GroupNumber, 8);
    EXPECT_EQ(window.Undo.StepCount(), 0);
    engine.SelectGroupNumber(9);
    EXPECT_TRUE(List()[1]->Selected);
    EXPECT_FALSE(List()[0]->Selected || List()[2]->Selected);
    layer.HasSelection = true;
    engine.SelectGroupNumber(4);  // nobody: all deselected, the flag kept
    EXPECT_EQ(engine.Selection.GetSelectedCount(), 0);
}

TEST_F(VecEdit, ALockedObjectIsDeselectedAndUnlockingSelectsNothing) {
    Line(0, 10);
    Line(0, 20);
    Select({0});
    // The argument is true for unlocking, so false locks here.
    ExpectOneStep([&] { engine.ObjectLock(false); });
    EXPECT_TRUE(List()[0]->Locked);
    EXPECT_FALSE(List()[0]->Selected || layer.HasSelection);
    EXPECT_TRUE(layer.LockDone);
    engine.Selection.SelectAllObjects();
    EXPECT_FALSE(List()[0]->Selected);
    // Select-all passed over the locked line, so unlocking reaches it without its being selected,
    // and it stays unselected afterwards.
    ExpectOneStep([&] { engine.ObjectLock(true); });
    EXPECT_FALSE(List()[0]->Locked || List()[0]->Selected);
    EXPECT_FALSE(layer.LockDone);
}

TEST_F(VecEdit, ListCopyMoveAndDeleteKeepTheirRangeAndFilters) {
    TVecDataList source, target;
    source.push_back(Polyline(kWindow, {{1, 0}, {2, 0}}));
    source.push_back(vectest::TextBox(kWindow, "a", ""));
    source.push_back(Polyline(kWindow, {{3, 0}, {4, 0}}));
    source[2]->Selected = true;
    // The three -1 values take the whole source. With the last flag false the text box is left
    // out, so two of the three objects are copied, and target[1] comes from source[2].
    EXPECT_TRUE(engine.VecDataListCopy(target, source, -1, -1, -1, false, true, false));
    ASSERT_EQ(target.size(), 2u);
    EXPECT_TRUE(target[1]->Selected);
    EXPECT_EQ(target[1]->Points, source[2]->Points);
    EXPECT_NE(target[1].get(), source[2].get());
    // Puts a copy of source[0] in at position 1, so the target grows from two objects to three.
    EXPECT_TRUE(engine.VecDataListCopy(target, source, 1, 0, 1, false, true, true));
    EXPECT_EQ(target[1]->Points, source[0]->Points);
    EXPECT_EQ(target.size(), 3u);

    TVecDataList moved;
    EXPECT_TRUE(engine.VecDataListMove(moved, source, -1, -1, -1, false, true, true));
    EXPECT_TRUE(source.empty());
    EXPECT_EQ(moved.size(), 3u);

    // The delete guards both ends of its range.
    EXPECT_FALSE(engine.VecDataListDelete(source, -1, -1, false, true));
    // The list holds three objects: start 3 is already past the end, 5 objects from 1 run beyond
    // it, and -5 is negative without being the -1 that means the whole list. A refused call
    // removes nothing.
    EXPECT_FALSE(engine.VecDataListDelete(moved, 3, 1, false, true));
    EXPECT_FALSE(engine.VecDataListDelete(moved, 1, 5, false, true));
    EXPECT_FALSE(engine.VecDataListDelete(moved, -5, 1, false, true));
    EXPECT_EQ(moved.size(), 3u);
    moved[0]->Selected = moved[2]->Selected = true;
    TVecData* kept = moved[1].get();
    // The first flag limits the delete to selected objects, so 0 and 2 go and the middle one
    // survives at the same address.
    EXPECT_TRUE(engine.VecDataListDelete(moved, -1, -1, true, true));
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0].get(), kept);
    // Without freeing, the objects stay alive for the list that owns them too.
    TVecDataList owner;
    owner.push_back(Polyline(kWindow, {{0, 0}, {1, 1}}));
    TVecDataList view;
    // Both lists now hold the same object. The view has to be emptied with the last flag false
    // before it goes out of scope, or the object would be destroyed twice.
    view.emplace_back(owner[0].get());
    EXPECT_TRUE(engine.VecDataListDelete(view, -1, -1, false, false));
    EXPECT_TRUE(view.empty());
    // Two corners are stored as one curve segment of four points, the same layout SegmentPath
    // builds.
    EXPECT_EQ(owner[0]->Points.size(), 4u);
}

TEST_F(VecEdit, TheMirrorImageWidensARepaint) {
    TVecRect r{100, 50, 200, 80};
    engine.ExtendRectForMirror(r);
    EXPECT_EQ(r, (TVecRect{100, 50, 200, 80}));
    layer.LayerShown = true;
    // Kind 1 mirrors across x = 500: the left edge 100 lands on 2 * 500 - 100 = 900, and the
    // result spans the original and its image. Kind 2 does the same in y about 100, where 50 lands
    // on 150.
    layer.MirrorKind = 1;
    layer.MirrorX = 500;
    engine.ExtendRectForMirror(r);
    EXPECT_EQ(r, (TVecRect{100, 50, 900, 80}));
    r = {100, 50, 200, 80};
    layer.MirrorKind = 2;
    layer.MirrorY = 100;
    engine.ExtendRectForMirror(r);
    EXPECT_EQ(r, (TVecRect{100, 50, 200, 150}));
}

} // namespace

namespace {

// A negative argument is a command, -1.0 for thinner and -2.0 for thicker, while a positive one is
// the new width itself. Thinning stops at 0.25, so a line never reaches zero width this way.
TEST_F(VecEdit, WidthStepsInQuartersBelowOnePixel) {
    auto& o = Line(0, 10);
    Select({0});
    const std::vector<double> thinner = {0.75, 0.5, 0.25, 0.25};
    o.PenWidth = 1.0;
    for (double w : thinner) {
        engine.ChangeObjectThick(true, -1.0);
        EXPECT_DOUBLE_EQ(o.PenWidth, w);
    }
    for (double w : {0.5, 0.75, 1.0, 2.0}) {
        engine.ChangeObjectThick(true, -2.0);
        EXPECT_DOUBLE_EQ(o.PenWidth, w);
    }
    // Above one pixel the step is a whole pixel, so 1.5 goes straight to 0.5 without stopping at
    // 1.0.
    o.PenWidth = 1.5;
    engine.ChangeObjectThick(true, -1.0);
    EXPECT_DOUBLE_EQ(o.PenWidth, 0.5);
    o.PenWidth = 6.0;
    ExpectOneStep([&] { engine.ChangeObjectThick(true, 2.0); });
    EXPECT_EQ(tools.Repaints.back(), (TVecRect{-6, 4, 106, 16}));  // the old, wider stroke
    engine.CurrentObject = 0;
    engine.ChangeObjectThick(false, 3.0);
    EXPECT_DOUBLE_EQ(o.PenWidth, 3.0);
}

TEST_F(VecEdit, ALineTypeSetsDashesOrArrowsAndTheCapsFollowTheirPanel) {
    Line(0, 10);
    Line(0, 20);
    Select({0, 1});
    TArrowCap arrow;
    arrow.Both = true;
    arrow.Width = 9.0;
    ExpectOneStep([&] { engine.ChangeObjectPenStyle(5, arrow); });
    EXPECT_EQ(List()[0]->ArrowType[0], 1);
    EXPECT_EQ(List()[0]->ArrowType[1], 1);
    EXPECT_EQ(List()[0]->StartCap->Width, 9.0);
    arrow.Both = false;
    // Type 7 marks both ends with arrow type 2 even though Both is false.
    engine.ChangeObjectPenStyle(7, arrow);
    EXPECT_EQ(List()[1]->ArrowType[0], 2);
    EXPECT_EQ(List()[1]->ArrowType[1], 2);
    engine.ChangeObjectPenStyle(2, arrow);  // a dash kind takes the arrows away
    EXPECT_EQ(List()[0]->DashStyle, 2);
    EXPECT_FALSE(List()[0]->StartCap);
    EXPECT_EQ(List()[0]->ArrowType[1], 0);
    // The cap panel changes the arrowed lines only.
    Select({0, 1});
    // The dash kind has just cleared the arrows from both lines, so one end of the second line
    // gets its arrow back. That leaves one line the panel must change and one it must skip.
    List()[1]->SetArrowType(0, 1);
    const auto steps = window.Undo.StepCount();
    arrow.Both = true;
    arrow.Height = 3.0;
    engine.ChangeObjectPenCapStyle(arrow);
    EXPECT_EQ(window.Undo.StepCount(), steps + 1);
    EXPECT_FALSE(List()[0]->StartCap);
    EXPECT_EQ(List()[1]->StartCap->Height, 3.0);
    // Both was switched on in the panel, so the arrow type at end 0 is carried over to end 1.
    EXPECT_EQ(List()[1]->ArrowType[1], 1);
}

} // namespace
