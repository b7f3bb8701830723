// The engine's life cycle and the layer state of a window.
#include "vector/core/edit/FakeLayerHost.h"

#include <gtest/gtest.h>

// Checks the start values of a layer and of an engine, what resetting a layer leaves alone, and
// how the engine follows the layer it was last given. A layer keeps a reference to its host, so
// the host is declared before it. The engine does not own the layer it works on and is told
// through ForgetNVector before that layer is freed. With no layer current, the reset and the undo
// save have no effect and the object count is 0.
TEST(NVector, ANewLayerStartsEmptyWithTheToolsAtTheirStart) {
    TFakeLayerHost window(0);
    TNVector layer(window);
    EXPECT_TRUE(layer.ObjectList.empty() && layer.MirrorList1.empty() && layer.MirrorList2.empty() &&
                layer.MirrorList3.empty());
    EXPECT_TRUE(layer.Begin1 && layer.Begin2 && layer.Begin3 && layer.MirrorShown);
    EXPECT_EQ(layer.MirrorKind, 0);
    EXPECT_EQ(layer.MirrorX, -1);
    EXPECT_EQ(layer.MirrorY, -1);
    EXPECT_FALSE(layer.HasSelection || layer.Drawing || layer.LayerShown || layer.NoAntialias || layer.MoveMode2);
    EXPECT_EQ(&layer.Host(), &window);
}

TEST(NVector, InitResetsTheModesAndKeepsTheObjects) {
    TFakeLayerHost window(0);
    TNVector layer(window);
    layer.ObjectList.push_back(SegmentPath(0, 1, 1));
    layer.MirrorList2.push_back(SegmentPath(0, 2, 2));
    // These fields are moved off their start values first, or the checks after Init would pass
    // even if it did nothing.
    layer.MirrorKind = 2;
    layer.MirrorY = 40;
    layer.Begin2 = false;
    layer.DrawIndex = 2;
    layer.DownX = 17;
    layer.Init();
    EXPECT_EQ(layer.ObjectList.size(), 1u);
    EXPECT_EQ(layer.MirrorList2.size(), 1u);
    EXPECT_EQ(layer.MirrorKind, 0);
    EXPECT_EQ(layer.MirrorY, -1);
    EXPECT_TRUE(layer.Begin2);
    EXPECT_EQ(layer.DrawIndex, 0);
    EXPECT_EQ(layer.DownX, 17);  // the tools' own points stay
}

TEST(VecDraw, ANewEngineHoldsNoWindowAndItsStartSettings) {
    TVecDraw engine;
    EXPECT_EQ(engine.CurrentNVector(), nullptr);
    // With no layer set the number is -1, which cannot be mistaken for window 0, a number these
    // tests do use.
    EXPECT_EQ(engine.ActiveWindowNumber(), -1);
    EXPECT_TRUE(engine.MovingList.empty() && engine.StyleList1.empty() && engine.StyleList2.empty() &&
                engine.MotiveList.empty() && !engine.TextEditor.PendingTextBox);
    EXPECT_EQ(engine.FrameColor, 0xFFFF00u);
    EXPECT_EQ(engine.PatternFill.LastPatternScaleX, 100);
    EXPECT_EQ(engine.PatternFill.LastPatternScaleY, 100);
    EXPECT_EQ(engine.Selection.HitIndex, -1);
    EXPECT_EQ(engine.TextEditor.EditTextIndex, -1);
    EXPECT_EQ(engine.MoveRadius, 40);
    EXPECT_TRUE(engine.Spray.SprayOption);
    EXPECT_FALSE(engine.TextEditor.TextChangeRecorded);
    EXPECT_TRUE(engine.Fitter.Points().empty() && engine.Fitter.Curves().empty());
    for (int choice : engine.CombiChoice) EXPECT_EQ(choice, 1);
    for (const auto& table : engine.CombiNames) {
        EXPECT_EQ(table[0], "None");
        EXPECT_TRUE(table[1].isEmpty() && table[126].isEmpty());
    }
    EXPECT_EQ(engine.CombiSets[0].count(), 7u);
    EXPECT_TRUE(engine.CombiSets[6].test(13) && !engine.CombiSets[6].test(1));
    EXPECT_EQ(engine.CombiSets[7].count(), 2u);
}

// Run under the sanitizer build: each object of the moving list, and the
// text copy a path copy carries, is freed once.
TEST(VecDraw, AnEngineGoingFreesItsMovingCopiesAndTheirTexts) {
    // Held by pointer so that the test decides when the destructor runs.
    auto engine = std::make_unique<TVecDraw>();
    engine->MovingList.push_back(SegmentPath(0, 1, 1));
    auto path = SegmentPath(0, 5, 5);
    // The path takes over the released text box, so the box must go when the path does.
    path->TextLink = TextBox(0, u"on").release();
    // A pointer back to the path, which owns nothing. Moving the unique_ptr into the list below
    // does not move the object, so it stays valid.
    path->TextLink->Lines->Path = path.get();
    engine->MovingList.push_back(std::move(path));
    // The list may hold an empty entry, and the destructor has to get past it.
    engine->MovingList.push_back(nullptr);
    engine->TextEditor.PendingTextBox = TextBox(0, u"typed");
    engine->StyleList1.push_back(SegmentPath(0, 3, 3));
    engine.reset();
    // There is no value to compare: only a crash or a sanitizer report can fail this test.
    SUCCEED();
}

TEST(VecDraw, TheEngineWorksOnTheWindowLastHandedOverAndForgetsAWindowThatGoes) {
    TVecDraw engine;
    TFakeLayerHost first(0), second(1);
    // On the heap, so that this layer can be freed while the engine lives on.
    auto a = std::make_unique<TNVector>(first);
    TNVector b(second);
    engine.SetNVector(a.get());
    engine.SetNVector(&b);
    EXPECT_EQ(engine.ActiveWindowNumber(), 1);
    // Both flags are cleared so that the reset shows on one layer and its absence on the other.
    a->Begin2 = b.Begin2 = false;
    engine.InitNVector();
    EXPECT_TRUE(b.Begin2);
    EXPECT_FALSE(a->Begin2);  // only the current layer is reset
    // Another window going leaves the current one.
    engine.ForgetNVector(a.get());
    a.reset();
    EXPECT_EQ(engine.CurrentNVector(), &b);
    // The current window going leaves none; nothing reaches the freed layer.
    engine.ForgetNVector(&b);
    EXPECT_EQ(engine.CurrentNVector(), nullptr);
    engine.InitNVector();
    engine.UndoSave(vuNone, 0, true, 0);
    // The save above found no current layer, so no step reached the window that was current until
    // just now.
    EXPECT_EQ(second.Undo.StepCount(), 0);
    EXPECT_EQ(engine.ObjectCount(), 0);
}

TEST(VecDraw, TheCountAndTheAntialiasCheckSeeTheCurrentWindowsObjects) {
    TVecDraw engine;
    TFakeLayerHost window(4);
    TNVector layer(window);
    engine.SetNVector(&layer);
    layer.ObjectList.push_back(SegmentPath(4, 1, 1));
    layer.ObjectList.back()->Antialias = false;
    layer.ObjectList.push_back(SegmentPath(5, 1, 1));  // another window's
    // The count takes the whole list: the object of window 5 is included although the host is
    // window 4.
    EXPECT_EQ(engine.ObjectCount(), 2);
    EXPECT_FALSE(engine.HasAntialiasedObject());
    // One object with the flag is enough to turn the answer.
    layer.ObjectList.front()->Antialias = true;
    EXPECT_TRUE(engine.HasAntialiasedObject());
    engine.SetNoAntiAlias(true);
    // The switch is stored in the layer, so it belongs to the window and not to the engine.
    EXPECT_TRUE(layer.NoAntialias);
}
