// Motif objects: a drawn path becomes a motif path of the current motif,
// selected objects take a motif's objects as parts, empty objects go.
#include "VecEditFixture.h"

#include "platform/MessagePresenter.h"
#include "vector/core/objects/NVector.h"
#include "vector/core/edit/VecDraw.h"
#include "vector/core/files/VecMotive.h"

namespace {

// A motif of two small lines whose box is (0, 0) to (20, 10).
void TwoLines(TVecMotive& motif) {
    // ASSERT_TRUE returns from this helper alone, so a failed add does not by itself stop the
    // calling test.
    ASSERT_TRUE(motif.AddObject(*Polyline(1, {{0, 0}, {20, 0}}), 1));
    ASSERT_TRUE(motif.AddObject(*Polyline(1, {{0, 10}, {10, 10}}), 1));
}

// An object without parts may have no Children at all, which counts as 0.
std::size_t Parts(const TVecData& o) { return o.Children ? o.Children->size() : 0; }

class VecMotifObjects : public VecEdit {
protected:
    void SetUp() override { TwoLines(motif); }
    TVecMotive motif;
};

TEST_F(VecMotifObjects, ADrawnPathBecomesAMotifPathAndUndoGivesThePathBack) {
    Line(0, 50);
    TVecData& path = Line(0, 100);
    // MotiveToChild fills MotiveList, from which MakeMotiveObject takes the parts, so it has to
    // run first.
    engine.MotiveToChild(motif);
    ASSERT_EQ(engine.MotiveList.size(), 2u);
    EXPECT_EQ(engine.MotiveList[0]->WindowNumber, kWindow) << "the copies are the active window's";
    const auto steps = window.Undo.StepCount();
    // The 150 is a percentage, stored as the proportion 1.5; width 20, height 10 and centre 10
    // come from the motif's own box, unscaled.
    engine.MakeMotiveObject(1, {150.0, 0, 5, 100.0});
    EXPECT_EQ(window.Undo.StepCount(), steps + 1);
    ASSERT_TRUE(path.IsMotive);
    ASSERT_EQ(Parts(path), 2u);
    EXPECT_EQ(path.Children->at(0)->WindowNumber, kWindow);
    EXPECT_EQ(path.MotiveItemCount, 2);
    EXPECT_DOUBLE_EQ(path.MotiveProportion, 1.5);
    EXPECT_DOUBLE_EQ(path.MotiveWidth, 20.0);
    EXPECT_DOUBLE_EQ(path.MotiveHeight, 10.0);
    EXPECT_DOUBLE_EQ(path.MotiveCentreX, 10.0);
    EXPECT_FALSE(List()[0]->IsMotive);
    // A path that has parts gets the new ones in their place.
    TVecMotive one;
    ASSERT_TRUE(one.AddObject(*Polyline(1, {{0, 0}, {5, 5}}), 1));
    // The second call replaces the contents of MotiveList: the path ends with 1 part, not 3.
    engine.MotiveToChild(one);
    engine.MakeMotiveObject(1, {100.0, 0, 5, 100.0});
    EXPECT_EQ(Parts(*List()[1]), 1u);
    // Each MakeMotiveObject was its own step, so the part count goes back from 1 to 2 to 0, and
    // one redo brings back 2.
    engine.UndoRead();
    EXPECT_EQ(Parts(*List()[1]), 2u);
    engine.UndoRead();
    EXPECT_FALSE(List()[1]->IsMotive);
    EXPECT_EQ(Parts(*List()[1]), 0u);
    engine.RedoRead();
    EXPECT_EQ(Parts(*List()[1]), 2u);
}

TEST_F(VecMotifObjects, ThePanelsModeDecidesHowThePartsAreLaid) {
    struct TCase {
        TMotivePlacing how;
        std::int32_t mode, count;
        double gap;
    };
    // Every case passes count 7 and gap 33, but only mode 1 stores the count and only mode 2 the
    // gap; the other field stays 0.
    const TCase cases[] = {
        {{100, 0, 7, 33}, 0, 0, 0},
        {{100, 1, 7, 33}, 1, 7, 0},
        {{100, 2, 7, 33}, 2, 0, 33},
        {{100, -1, 7, 33}, 0, 0, 0},  // no mode chosen: the object keeps its own
    };
    engine.MotiveToChild(motif);
    for (const TCase& c : cases) {
        // A fresh line for each case keeps the mode, count and gap of the case before out of the
        // checks.
        List().clear();
        Line(0, 0);
        engine.MakeMotiveObject(0, c.how);
        EXPECT_EQ(List()[0]->MotiveMode, c.mode);
        EXPECT_EQ(List()[0]->MotiveCount, c.count);
        EXPECT_DOUBLE_EQ(List()[0]->MotiveGap, c.gap);
    }
    EXPECT_DOUBLE_EQ(MotiveGapInPixels(1, 1, 300), 300.0);
    // Unit 2 divides by 2.54: 300 / 2.54 is about 118.11, while unit 0 returns the value as
    // pixels.
    EXPECT_NEAR(MotiveGapInPixels(1, 2, 300), 118.11, 0.01);
    EXPECT_DOUBLE_EQ(MotiveGapInPixels(12, 0, 300), 12.0);
}

TEST_F(VecMotifObjects, SelectedObjectsTakeTheMotifEachAStepAndATextBoxIsTold) {
    platform::TRecordingPresenter messages;
    // Declared after messages, which it points to, so it is destroyed first.
    platform::TScopedPresenter scoped{&messages};
    Line(0, 0);
    Line(0, 20);
    auto& box = Add(std::make_unique<TVecData>(kWindow));
    box.Kind = 5;
    Line(0, 40);
    Select({0, 1, 2});
    const auto steps = window.Undo.StepCount();
    engine.ChangeMotiveChild(motif);
    // Three objects are selected but only the two lines add a step; the box gives the one message
    // instead.
    EXPECT_EQ(window.Undo.StepCount(), steps + 2);
    EXPECT_EQ(Parts(*List()[0]), 2u);
    EXPECT_EQ(Parts(*List()[1]), 2u);
    EXPECT_FALSE(box.IsMotive);
    EXPECT_FALSE(List()[3]->IsMotive);
    ASSERT_EQ(messages.requests.size(), 1u);
    EXPECT_EQ(messages.requests[0].caption, QStringLiteral("Warning"));
    EXPECT_EQ(List()[0]->MotiveMode, 0) << "the mode fields stay";
}

TEST_F(VecMotifObjects, EmptyObjectsGoButTextBoxesAndOtherWindowsStay) {
    Line(0, 0);
    Add(std::make_unique<TVecData>(kWindow));  // no segment
    Add(std::make_unique<TVecData>(kOther));
    Add(std::make_unique<TVecData>(kWindow)).Kind = 5;
    // A second empty object at the end shows that removing the one at index 1 does not make the
    // pass miss a later one; indices 0, 2 and 3 remain, in order.
    Add(std::make_unique<TVecData>(kWindow));
    engine.DeleteEmptyObject();
    ASSERT_EQ(List().size(), 3u);
    EXPECT_EQ(List()[0]->Count, 1);
    EXPECT_EQ(List()[1]->WindowNumber, kOther);
    EXPECT_EQ(List()[2]->Kind, 5);
}

} // namespace
