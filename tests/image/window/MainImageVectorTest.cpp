// The design window's vector layer: the window owns its objects and vector
// undo, hands its layer to the engine and takes it back when it goes, and
// the steps recorded through the engine are taken back in it.
#include "DesignWindowFixture.h"
#include "image/UndoHistory.h"
#include "platform/ScreenCursors.h"
#include "vector/VectorServices.h"

#include <QMdiSubWindow>
#include <functional>

struct MainImageVectorTest : designwindowtest::TFixture<> {
    // The engine the main window owns in the program.
    void SetUp() override {
        TFixture::SetUp();
        VecDrawEngine() = &engine;
    }
    void TearDown() override {
        TFixture::TearDown();
        VecDrawEngine() = nullptr;
    }
    bool Close(TMainImageForm* w) {
        auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
        if (!sub) return false;
        sub->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return true;
    }
    static void AddObjects(TMainImageForm& w) {
        for (int i = 0; i < 3; ++i) {
            auto o = std::make_unique<TVecData>(w.WindowNumber);
            o->Kind = 1;
            o->Count = 1;
            o->Points = {{double(i), 0}, {1, 1}, {2, 2}, {3, double(i)}};
            o->PenColor = platform::COLORREF(i + 1);
            w.NVector->ObjectList.push_back(std::move(o));
        }
        // The reflection mode holds objects in its own lists too.
        w.NVector->MirrorList2.push_back(std::make_unique<TVecData>(w.WindowNumber));
    }
    TVecDraw engine;
};

TEST_F(MainImageVectorTest, EachWindowHandsItsLayerToTheEngineAndTakesItBackWhenItGoes) {
    TMainImageForm* first = NewDesign(24, 40, 30);
    ASSERT_TRUE(first);
    EXPECT_EQ(engine.CurrentNVector(), first->NVector.get());
    EXPECT_EQ(&first->NVector->Host(), first);
    TMainImageForm* second = NewDesign(8, 40, 30);
    ASSERT_TRUE(second);
    EXPECT_EQ(engine.CurrentNVector(), second->NVector.get());
    EXPECT_EQ(engine.ActiveWindowNumber(), second->WindowNumber);
    AddObjects(*first);
    AddObjects(*second);
    // Activating the first hands its layer over again.
    host.area.setActiveSubWindow(qobject_cast<QMdiSubWindow*>(first->parentWidget()));
    EXPECT_EQ(engine.CurrentNVector(), first->NVector.get());
    second->iMainImageMouseDown(second->iMainImage, mbRight, 0, 1, 1);
    EXPECT_EQ(engine.CurrentNVector(), second->NVector.get());

    // The current window closing: the engine no longer holds its layer (the
    // objects went with it; the sanitizer build sees every one freed once).
    const TNVector* gone = second->NVector.get();
    ASSERT_TRUE(Close(second));
    EXPECT_NE(engine.CurrentNVector(), gone);
    ASSERT_TRUE(Close(first));
    EXPECT_EQ(engine.CurrentNVector(), nullptr);
    engine.UndoSave(vuDelete, 0, true, 0);
    engine.UndoRead();
    EXPECT_EQ(engine.ObjectCount(), 0);
}

TEST_F(MainImageVectorTest, StepsRecordedThroughTheEngineAreTakenBackInTheWindow) {
    TMainImageForm* w = NewDesign(24, 40, 30);
    ASSERT_TRUE(w);
    AddObjects(*w);
    w->SetModified(false);
    TVecDataList& list = w->NVector->ObjectList;
    TVecData* middle = list[1].get();
    // A command that deletes the first object and changes the middle one: one step.
    engine.UndoSave(vuDelete, 0, true, 0);
    list.erase(list.begin());
    engine.UndoSave(vuModify, 0, false, 0);
    middle->PenColor = 0xABCDEF;
    EXPECT_TRUE(w->IsModified());
    EXPECT_TRUE(w->VectorUndo->CanUndo());

    // Saved here: the undo steps away from the file's state, the redo back to it.
    w->SetImageCursor(platform::crHandPoint);
    w->SetModified(false);
    engine.UndoRead();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]->PenColor, 1u);
    EXPECT_EQ(list[1].get(), middle);
    EXPECT_EQ(middle->PenColor, 2u);
    EXPECT_EQ(list[0]->WindowNumber, w->WindowNumber);
    EXPECT_EQ(w->ImageCursor, platform::crDefault);
    EXPECT_TRUE(w->IsModified()) << "undone past the saved state, the design is unmarked";
    EXPECT_TRUE(w->VectorUndo->CanRedo());

    engine.RedoRead();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].get(), middle);
    EXPECT_EQ(middle->PenColor, 0xABCDEFu);
    EXPECT_FALSE(w->IsModified()) << "redone up to the saved state, the design is still marked";
}

// A change no history records (a layer renamed, a 3D setting) stays in the
// design whatever the histories do: a step of either back to the saved state
// leaves the mark until the next save.
TEST_F(MainImageVectorTest, AChangeNoHistoryRecordsKeepsTheMarkThroughUndoAndRedo) {
    TMainImageForm* w = NewDesign(24, 40, 30);
    ASSERT_TRUE(w);
    AddObjects(*w);
    const std::function<void()> raster[] = {[w] { ASSERT_TRUE(w->UndoSave(UNDO_LAYER, TBox{0, 0, 10, 10})); },
                                            [w] { w->UndoBtnExec(); }};
    const std::function<void()> vector[] = {[this] { engine.UndoSave(vuModify, 0, true, 0); },
                                            [this] { engine.UndoRead(); }};
    for (const auto* history : {raster, vector}) {
        w->SetModified(false);
        history[0]();
        w->SetModified(true);
        history[1]();
        EXPECT_TRUE(w->IsModified()) << (history == raster ? "raster" : "vector")
                                     << " history back at the saved state took the mark of a change outside it";
        // Saved again, the same step and its undo do clear it.
        w->SetModified(false);
        history[0]();
        history[1]();
        EXPECT_FALSE(w->IsModified()) << (history == raster ? "raster" : "vector");
    }
}
