#include "LayerFixtures.h"

#include <gtest/gtest.h>

using namespace layertest;

namespace {

// A layer shown or hidden by the user between a merge (or flatten) and its
// undo or redo keeps that choice; untouched, the layer merged into takes the
// visibility the command gives it, back or again, and a design left with
// one layer shows it.
struct TChoiceCase {
    const char* what;
    bool flatten;
    int hideAfterCommand;  // the layer hidden after the command, or -1
    int hideAfterUndo;     // the layer hidden after the undo, or -1
    bool intoAfterUndo, intoAfterRedo, intoAfterSecondUndo;
};

TEST(LayerTaking, TheLayerMergedIntoKeepsAVisibilityChosenSince)
{
    const TChoiceCase cases[] = {
        {"a merge taken back and given again, untouched", false, -1, -1, true, true, true},
        {"the layer merged into hidden after the merge", false, 1, -1, false, false, false},
        {"the layer merged into hidden after the undo", false, -1, 1, true, false, false},
        {"a flatten of a hidden background, untouched", true, -1, -1, false, true, false},
        {"the background hidden after the flatten's undo", true, -1, 0, false, true, false},
    };
    for (const TChoiceCase& c : cases) {
        SCOPED_TRACE(c.what);
        TStackFixture f;
        f.Build(3, 4, 4, 8, platform::PALETTEINDEX(1));
        // The background hidden: a merge goes into layer 1, a flatten shows it.
        f.stack->StartLayerVisibleChange(0, false);
        f.stack->LayerVisibleChange(0, false);
        const int into = c.flatten ? 0 : 1;
        const auto hide = [&f](int index) {
            f.stack->StartLayerVisibleChange(index, false);
            f.stack->LayerVisibleChange(index, false);
        };
        TTakenLayers taken;
        f.stack->NoteTaken(taken, into, !c.flatten);
        f.stack->SetIndex(into);
        ASSERT_TRUE(c.flatten ? f.stack->FlattenLayer(false, &taken.layers) : f.stack->MergeVisibleLayer(&taken.layers));
        ASSERT_EQ(f.stack->LayerCount(), c.flatten ? 1 : 2);
        TSvLayer* merged = &f.L(into);
        if (c.hideAfterCommand >= 0) hide(c.hideAfterCommand);
        f.stack->PutBackTaken(taken);
        ASSERT_EQ(f.stack->LayerCount(), 3);
        ASSERT_EQ(&f.L(into), merged);
        EXPECT_EQ(merged->Visible, c.intoAfterUndo) << "after the undo";
        if (c.hideAfterUndo >= 0) hide(c.hideAfterUndo);
        f.stack->TakeAgain(taken);
        EXPECT_EQ(merged->Visible, c.intoAfterRedo) << "after the redo";
        f.stack->PutBackTaken(taken);
        EXPECT_EQ(merged->Visible, c.intoAfterSecondUndo) << "after the second undo";
    }
}

} // namespace
