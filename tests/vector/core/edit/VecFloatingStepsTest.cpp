// Giving a placement up after changes were made to its floating objects:
// every kind of placement, the change a step of its own, then the placement
// cancelled. The list, the history and its saved state stand as they stood
// before the placement, and the step below it is still the one taken back.
#include "vector/core/edit/VecEditFixture.h"
#include "vector/core/files/VecFile.h"

#include <functional>

namespace {

TEST_F(VecEdit, AGivenUpPlacementTakesBackTheStepsMadeOnItWhileItFloated) {
    struct TPlacement {
        const char* what;
        std::function<void()> start;
    };
    const TPlacement placements[] = {
        {"paste", [this] {
             engine.InitCopy(false);
             engine.InitPaste();
         }},
        {"copy", [this] { engine.MoveCopyPlace.MoveCopyVectorObject(false, 0); }},
        {"move", [this] { engine.MoveCopyPlace.MoveCopyVectorObject(true, 0); }},
        {"reverse copy", [this] { engine.InitReverse(); }},
        {"motif", [this] {
             TVecDataList motif;
             motif.push_back(Polyline(kWindow, {{400, 300}, {450, 320}}));
             engine.PlaceMotiveToCanvas(motif);
         }},
    };
    for (const TPlacement& p : placements) {
        SCOPED_TRACE(p.what);
        List().clear();
        window.Undo.ExitUndo();
        Line(10, 10);
        Line(20, 40);
        Select({1});
        engine.ChangeObjectThick(true, 3.0);  // the step below the placement
        const auto before = Full(List());
        const auto steps = window.Undo.StepCount();
        window.Undo.MarkSaved();
        p.start();
        ASSERT_TRUE(layer.MergeActive);
        engine.ChangeObjectThick(true, 6.0);
        engine.ChangeObjectPenStyle(2, TArrowCap{});
        ASSERT_GT(window.Undo.StepCount(), steps + 1);
        engine.ExitMerge();
        EXPECT_FALSE(layer.MergeActive);
        EXPECT_EQ(Full(List()), before);
        EXPECT_EQ(window.Undo.StepCount(), steps);
        EXPECT_FALSE(window.Undo.CanRedo());
        EXPECT_TRUE(window.Undo.AtSaved()) << "the design reads as saved again";
        engine.UndoRead();
        EXPECT_EQ(List()[1]->PenWidth, 1.0) << "Ctrl+Z takes back the width below the placement";
        engine.RedoRead();
        EXPECT_EQ(Full(List()), before);
    }
}

// A motif put down while another placement floats gives that one up first,
// the changes made to it with it: a move puts the user's objects back.
TEST_F(VecEdit, AMotifPlacedOverAFloatingMoveGivesTheMoveUpWhole) {
    Line(10, 10);
    Line(20, 40);
    Select({1});
    const auto before = Full(List());
    engine.MoveCopyPlace.MoveCopyVectorObject(true, 0);
    engine.ChangeObjectThick(true, 6.0);
    TVecDataList motif;
    motif.push_back(Polyline(kWindow, {{400, 300}, {450, 320}}));
    engine.PlaceMotiveToCanvas(motif);
    ASSERT_EQ(List().size(), 3u);
    const auto kept = Full(List());
    EXPECT_EQ(std::vector<std::string>(kept.begin(), kept.begin() + 2), before);
    EXPECT_TRUE(layer.MergeActive && List()[2]->Selected) << "the motif alone floats";
    engine.ExitMerge();
    EXPECT_EQ(Full(List()), before);
    EXPECT_EQ(window.Undo.StepCount(), 0);
}

// A placement ended otherwise (put down, or by Ctrl+Z) stays out of the next
// one's reckoning: giving the next up leaves the first as it ended.
TEST_F(VecEdit, APlacementEndedIsNoPartOfTheNextOneGivenUp) {
    struct TEnding {
        const char* what;
        std::function<void()> end;
    };
    const TEnding endings[] = {
        {"put down", [this] {
             std::int32_t x = 300, y = 200;
             engine.SetMergePosition(x, y, engine.MovingRect, false, false);
         }},
        {"Ctrl+Z", [this] { engine.UndoRead(); }},
    };
    for (const TEnding& e : endings) {
        SCOPED_TRACE(e.what);
        List().clear();
        window.Undo.ExitUndo();
        Line(10, 10);
        Select({0});
        engine.InitCopy(false);
        engine.InitPaste();
        engine.ChangeObjectThick(true, 6.0);
        e.end();
        ASSERT_FALSE(layer.MergeActive);
        const auto ended = Full(List());
        const auto position = window.Undo.Position();
        Select({0});
        engine.MoveCopyPlace.MoveCopyVectorObject(false, 0);
        engine.ChangeObjectThick(true, 4.0);
        engine.ExitMerge();
        EXPECT_EQ(Full(List()), ended);
        EXPECT_EQ(window.Undo.Position(), position);
    }
}

// Objects floated as a merge over a placement still floating (a whole style
// merged): the placement before stays, unselected, with its steps; giving the
// merge up takes back its own objects and the changes made to them alone.
TEST_F(VecEdit, AMergeFloatedOverAPlacementGivesUpItselfAlone) {
    Line(10, 10);
    Select({0});
    engine.InitCopy(false);
    engine.InitPaste();
    engine.ChangeObjectThick(true, 6.0);
    const auto pasted = Full(List());
    const auto steps = window.Undo.StepCount();
    const std::size_t first = List().size();
    Line(200, 100);
    engine.UndoSave(vuCreate, std::int32_t(first), true, 0);
    FloatAsMerge(layer, first, kWindow);
    ASSERT_TRUE(List()[first]->Selected && !List()[1]->Selected);
    engine.ChangeObjectThick(true, 4.0);
    engine.ExitMerge();
    EXPECT_EQ(Full(List()), pasted);
    EXPECT_EQ(window.Undo.StepCount(), steps);
}

} // namespace
