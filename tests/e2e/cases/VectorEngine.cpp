// The vector layer in the running program: the main window's one engine
// works on the active design's layer, each design keeps its own objects and
// vector undo, a step recorded through the engine is taken back in the
// design, and a design closed from the File menu leaves the engine holding
// nothing of it.
#include "Harness.h"

#include "app/MainForm.h"
#include "image/window/MainImageForm.h"
#include "vector/VectorServices.h"

#include <QMdiArea>

namespace {

class VectorEngine : public e2e::TProgramTest {};

void AddPaths(TMainImageForm& w, int n) {
    for (int i = 0; i < n; ++i) {
        auto o = std::make_unique<TVecData>(w.WindowNumber);
        o->Kind = 1;
        o->Count = 1;
        o->Points = {{double(i), 1}, {2, 2}, {3, 3}, {4, double(i)}};
        o->PenColor = platform::COLORREF(i + 1);
        w.NVector->ObjectList.push_back(std::move(o));
    }
}

TEST_F(VectorEngine, TheEngineFollowsTheActiveDesignAndLetsGoOfAClosedOne) {
    Start();
    TMainImageForm* first = ActiveDesign();
    ASSERT_NE(first, nullptr);
    TVecDraw* engine = VecDrawEngine();
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(engine->CurrentNVector(), first->NVector.get());
    WithModal([this] { Key(Qt::Key_N, Qt::ControlModifier); }, [](QWidget* dialog) { KeyTo(dialog, Qt::Key_Return); });
    ASSERT_TRUE(WaitUntil([&] { return Form().MdiArea()->subWindowList().size() == 2; }, "a second design"));
    TMainImageForm* second = ActiveDesign();
    ASSERT_NE(second, first);
    EXPECT_EQ(engine->CurrentNVector(), second->NVector.get());
    EXPECT_EQ(engine->ActiveWindowNumber(), second->WindowNumber);

    // A deletion recorded through the engine goes into the second design's
    // undo and marks it changed; undo puts the object back in its place.
    AddPaths(*first, 1);
    AddPaths(*second, 3);
    second->SetModified(false);
    TVecDataList& objects = second->NVector->ObjectList;
    engine->UndoSave(vuDelete, 1, true, 0);
    objects.erase(objects.begin() + 1);
    EXPECT_TRUE(second->IsModified());
    EXPECT_FALSE(first->VectorUndo->CanUndo());
    engine->UndoRead();
    ASSERT_EQ(objects.size(), 3u);
    EXPECT_EQ(objects[1]->PenColor, 2u);
    EXPECT_EQ(first->NVector->ObjectList.size(), 1u);

    // Closed from the File menu (unchanged, so nothing is asked): the engine
    // holds the remaining design's layer, never the closed one's.
    second->SetModified(false);
    const TNVector* gone = second->NVector.get();
    Menu({"File", "FCloseItem"});
    ASSERT_TRUE(WaitUntil([&] { return Form().MdiArea()->subWindowList().size() == 1; }, "the second design closed"));
    EXPECT_NE(engine->CurrentNVector(), gone);
    EXPECT_EQ(ActiveDesign(), first);
    EXPECT_EQ(engine->CurrentNVector(), first->NVector.get());
    EXPECT_EQ(engine->ObjectCount(), 1);
}

} // namespace
