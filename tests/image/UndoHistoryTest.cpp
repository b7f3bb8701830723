// The undo history over its tile stores, with a stand-in image window.
#include "UnionTestSupport.h"
#include "UndoManagerSeam.h"

#include "colour/core/Palette.h"
#include "foundation/core/ErrorLog.h"
#include "image/SelvanBitmap.h"
#include "image/UndoHistory.h"
#include "support/UndoHostStub.h"
#include "platform/MessagePresenter.h"

#include <QFileInfo>
#include <gtest/gtest.h>
#include <csignal>
#include <functional>
#include <memory>
#include <sys/resource.h>
#include <utility>
#include <vector>

using namespace uniontest;

namespace {

class TFakeWindow : public TUndoHostStub {
public:
    explicit TFakeWindow(int layers, int bits = 8) {
        for (int i = 0; i < layers; ++i) {
            auto b = std::make_unique<TUnionBitmap>();
            EXPECT_TRUE(b->Create(1000, 500, bits, nullptr));
            b->SetLayerNumber(100 + i);
            images.push_back(std::move(b));
        }
    }
    int LayerCount() override { return int(images.size()); }
    TUnionBitmap* LayerImage(int i) override { return images[std::size_t(i)].get(); }
    TUnionBitmap* LayerMask(int) override { return nullptr; }
    TUnionBitmap* LayerSavedImage(int i) override {
        return std::size_t(i) < saved.size() ? saved[std::size_t(i)].get() : nullptr;
    }
    TUnionBitmap* CurrentBitmap() override { return images.empty() ? nullptr : images[std::size_t(current)].get(); }
    TUnionBitmap* CurrentMask() override { return nullptr; }
    TUnionBitmap* DisplayMask() override { return display.get(); }
    TUnionBitmap* SavedDisplayMask() override { return savedDisplay.get(); }
    void SetCurrentLayer(int index) override { current = index; }
    bool AutoRepeatViewShown() override { return repeatShown; }
    void CloseAutoRepeatView() override { repeatShown = false; }
    void UpdateSelection(const QRegion& region) override { selection = region; }
    void ReleaseSelection() override { selection.reset(); }

    std::vector<std::unique_ptr<TUnionBitmap>> images;
    std::vector<std::unique_ptr<TUnionBitmap>> saved;  // a layer's own image while a stand-in shows
    int current = 0;
    bool repeatShown = false;
    std::optional<QRegion> selection;
    std::unique_ptr<TUnionBitmap> display, savedDisplay;
};

class History : public ::testing::Test {
protected:
    TFakeWindow window{2};
    TUndo undo;
    void SetUp() override { undo.SetContext(&window, nullptr); }
    TUnionBitmap& layer(int i) { return *window.images[std::size_t(i)]; }
    // An action: record, then paint.
    void Act(std::uint8_t value, const TTileRect& r = {0, 0, 100, 100}, std::int32_t kind = UNDO_LAYER) {
        ASSERT_TRUE(undo.Push(kind, r));
        Paint(*window.CurrentBitmap(), r, value);
    }
};

TEST_F(History, UndoAndRedoRestorePixelsAndPalette) {
    RGBQUAD red{0, 0, 255, 0};
    RGBQUAD original[256];
    layer(0).GetColors(0, 256, original);
    Act(1);
    layer(0).SetColors(5, 1, &red);  // the palette changes with the action
    Act(2, {400, 400, 600, 500});
    EXPECT_TRUE(undo.Undo(false));
    EXPECT_EQ(layer(0).GetPixel(500, 450), 0xFFu);
    EXPECT_EQ(layer(0).GetPixel(50, 50), 1u);
    EXPECT_TRUE(undo.Undo(false));
    EXPECT_EQ(layer(0).GetPixel(50, 50), 0xFFu);
    RGBQUAD entry[256];
    layer(0).GetColors(0, 256, entry);
    EXPECT_EQ(entry[5], original[5]);
    EXPECT_FALSE(undo.Undo(false));
    EXPECT_TRUE(undo.Redo());
    EXPECT_EQ(layer(0).GetPixel(50, 50), 1u);
    layer(0).GetColors(0, 256, entry);
    EXPECT_EQ(entry[5], red);
    EXPECT_TRUE(undo.Redo());
    EXPECT_EQ(layer(0).GetPixel(500, 450), 2u);
    EXPECT_FALSE(undo.Redo());
}

// The state saved is found again by undo and redo; a selection step changes
// nothing of the design, so it stands at the saved state too.
TEST_F(History, UndoAndRedoFindTheSavedStateAgain) {
    Act(1);
    undo.MarkSaved();
    ASSERT_TRUE(undo.Push(UNDO_SELECTION, {0, 0, 0, 0}));
    EXPECT_TRUE(undo.AtSaved()) << "a selection step left the saved state";
    Act(2);
    EXPECT_FALSE(undo.AtSaved()) << "a step past the saved state";
    undo.Undo(false);
    undo.Undo(false);
    EXPECT_TRUE(undo.AtSaved()) << "undone back to it";
    undo.Redo();
    undo.Redo();
    EXPECT_FALSE(undo.AtSaved()) << "redone away from it";
    for (int i = 0; i < 3; ++i) undo.Undo(false);
    EXPECT_FALSE(undo.AtSaved()) << "undone below it";
    undo.Redo();
    EXPECT_TRUE(undo.AtSaved()) << "redone up to it";
}

// A saved state that no step reaches any more is never found: one in the redo
// tail a new step dropped, one below the oldest record the history trimmed,
// one under a record that went alone, leaving what it wrote.
struct TLostSavedState {
    const char* what;
    void (*run)(History& h, TUndo& undo);
};
void PrintTo(const TLostSavedState& c, std::ostream* os) { *os << c.what; }

class HistoryLostSavedState : public History, public ::testing::WithParamInterface<TLostSavedState> {
public:
    using History::Act;
};

TEST_P(HistoryLostSavedState, IsNeverFoundAgain) {
    GetParam().run(*this, undo);
    EXPECT_FALSE(undo.AtSaved()) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Ways, HistoryLostSavedState,
    ::testing::Values(TLostSavedState{"InTheDroppedRedoTail",
                                      [](History& h, TUndo& undo) {
                                          static_cast<HistoryLostSavedState&>(h).Act(1);
                                          undo.MarkSaved();
                                          undo.Undo(false);
                                          static_cast<HistoryLostSavedState&>(h).Act(2);
                                          undo.Undo(false);
                                          undo.Redo();
                                      }},
                      TLostSavedState{"BelowTheTrimmedRecords",
                                      [](History& h, TUndo& undo) {
                                          undo.SetMaxCount(2);
                                          undo.MarkSaved();
                                          for (std::uint8_t v = 1; v <= 3; ++v)
                                              static_cast<HistoryLostSavedState&>(h).Act(v);
                                          while (undo.Undo(false)) {}
                                      }},
                      TLostSavedState{"UnderARecordDroppedAlone",
                                      [](History& h, TUndo& undo) {
                                          undo.MarkSaved();
                                          static_cast<HistoryLostSavedState&>(h).Act(1);
                                          undo.DropLast();
                                      }},
                      TLostSavedState{"AtTheStepAChangeJoined",
                                      [](History& h, TUndo& undo) {
                                          static_cast<HistoryLostSavedState&>(h).Act(1);
                                          undo.MarkSaved();
                                          undo.ChangedWithinLatest();
                                          undo.Undo(false);
                                          undo.Redo();
                                      }},
                      TLostSavedState{"AboveTheStepAChangeJoined",
                                      [](History& h, TUndo& undo) {
                                          static_cast<HistoryLostSavedState&>(h).Act(1);
                                          static_cast<HistoryLostSavedState&>(h).Act(2);
                                          undo.MarkSaved();
                                          undo.Undo(false);
                                          undo.ChangedWithinLatest();
                                          undo.Redo();
                                      }}),
    [](const ::testing::TestParamInfo<TLostSavedState>& info) { return std::string(info.param.what); });

// A change joining a step made after the save leaves the saved state below
// it: the undo of that step takes the change back with it.
TEST_F(History, AChangeJoiningAStepPastTheSavedStateLeavesItToTheUndo) {
    Act(1);
    undo.MarkSaved();
    Act(2);
    undo.ChangedWithinLatest();
    EXPECT_FALSE(undo.AtSaved());
    undo.Undo(false);
    EXPECT_TRUE(undo.AtSaved());
}

// Whoever moves the history (a key, a tool giving up its step, a record
// dropped, a change joining the latest step) tells the window, whose
// changed mark follows it.
TEST_F(History, EveryMoveOfTheHistoryTellsTheWindow) {
    struct TCounting : TFakeWindow {
        using TFakeWindow::TFakeWindow;
        void HistoryMoved() override { ++moves; }
        int moves = 0;
    } counting{2};
    undo.SetContext(&counting, nullptr);
    const auto paint = [&] { ASSERT_TRUE(undo.Push(UNDO_LAYER, {0, 0, 10, 10})); };
    const std::function<void()> none = [] {};
    const struct {
        const char* what;
        std::function<void()> before, move;
    } moves[] = {
        {"a step made", none, paint},
        {"a change joining it", none, [&] { undo.ChangedWithinLatest(); }},
        {"Ctrl+Z", none, [&] { undo.Undo(false); }},
        {"Ctrl+Y", none, [&] { undo.Redo(); }},
        {"the step given up", none, [&] { undo.Undo(true); }},
        {"a record dropped alone", paint, [&] { undo.DropLast(); }},
        {"a step discarded", paint, [&] { undo.DiscardLatest(); }},
        {"a layer's records removed", paint, [&] { undo.RemoveLayerRecords(100); }},
    };
    for (const auto& m : moves) {
        m.before();
        const int before = counting.moves;
        m.move();
        EXPECT_GT(counting.moves, before) << m.what;
    }
}

// Given up at once (its action did nothing), the newest record takes the
// history back to the state below it: the saved one, when that was it.
TEST_F(History, ADiscardedStepReturnsToTheSavedState) {
    Act(1);
    undo.MarkSaved();
    Act(2);
    undo.DiscardLatest();
    EXPECT_TRUE(undo.AtSaved());
    EXPECT_EQ(layer(0).GetPixel(5, 5), 1u);
}

TEST_F(History, PushSavesTheRectangleAheadUnlessItIsEmpty) {
    ASSERT_TRUE(undo.Push(UNDO_LAYER, {470, 10, 490, 20}));
    EXPECT_EQ(layer(0).UndoManager()->Step(0).before.size(), 2u);
    ASSERT_TRUE(undo.Push(UNDO_LAYER, {470, 10, 470, 20}));
    EXPECT_TRUE(layer(0).UndoManager()->Step(1).before.empty());
    Paint(layer(0), {0, 0, 10, 10}, 3);  // the first write still saves
    EXPECT_EQ(layer(0).UndoManager()->Step(1).before.size(), 1u);
}

TEST_F(History, APushAfterUndoDropsTheUndoneRecords) {
    Act(1);
    Act(2);
    Act(3);
    undo.Undo(false);
    undo.Undo(false);
    EXPECT_TRUE(undo.CanRedo());
    Act(4);
    EXPECT_EQ(undo.Count(), 2);
    EXPECT_EQ(undo.GetPosition(), 1);
    EXPECT_FALSE(undo.CanRedo());
    undo.Undo(false);
    EXPECT_EQ(layer(0).GetPixel(5, 5), 1u);
}

TEST_F(History, MaximumCountTrimsTheOldestRecordsAndSteps) {
    undo.SetMaxCount(3);
    for (int i = 1; i <= 4; ++i)
        Act(std::uint8_t(i));
    EXPECT_EQ(undo.Count(), 3);
    EXPECT_EQ(undo.GetPosition(), 2);
    EXPECT_EQ(TUndoManagerSeam::StepCount(*layer(0).UndoManager()), 3);
    while (undo.Undo(false)) {
    }
    EXPECT_EQ(layer(0).GetPixel(5, 5), 1u);  // the first action can no longer be undone
    undo.SetMaxCount(0);
    EXPECT_EQ(undo.GetMaxCount(), 1);
    // A layer image cleared since its records were made has no steps to drop.
    undo.SetMaxCount(5);
    Act(7);
    Act(8);
    layer(0).Clear();
    undo.SetMaxCount(1);
    ASSERT_TRUE(undo.Push(UNDO_SELECTION, {0, 0, 0, 0}));
    EXPECT_EQ(undo.Count(), 1);
}

TEST_F(History, SelectionAndPaletteRecordsGoWithTheActionOnDrop) {
    Act(1);
    ASSERT_TRUE(undo.Push(UNDO_PALETTE, {}));
    ASSERT_TRUE(undo.Push(UNDO_SELECTION, {}));
    // A cancelled tool undoes and drops its records, down to and with the
    // first record of another kind.
    EXPECT_TRUE(undo.Undo(true));
    EXPECT_EQ(undo.Count(), 0);
    EXPECT_EQ(undo.GetPosition(), -1);
    EXPECT_EQ(layer(0).GetPixel(5, 5), 0xFFu);
    Act(2);
    Act(3);
    EXPECT_TRUE(undo.Undo(true));  // a layer record stops after itself
    EXPECT_EQ(undo.Count(), 1);
    EXPECT_EQ(layer(0).GetPixel(5, 5), 2u);
}

// An action that failed or did nothing gives up its record while it is the
// latest: what it wrote goes back, and the next Ctrl+Z takes the step below
// (the stores kept the dropped step, and that Ctrl+Z restored nothing).
// A step given up (a gesture cancelled, or one that failed) is taken back
// from its before-images alone: nothing redoes it, so none of its
// after-images goes to the undo file; the step below still undoes and redoes.
TEST_F(History, AStepGivenUpWritesNoRedoImages) {
    const std::vector<std::pair<const char*, std::function<void()>>> ways = {
        {"Undo(true)", [&] { EXPECT_TRUE(undo.Undo(true)); }},
        {"DiscardLatest", [&] { undo.DiscardLatest(); }},
    };
    for (const auto& [name, giveUp] : ways) {
        SCOPED_TRACE(name);
        const std::uint32_t start = layer(0).GetPixel(5, 5);
        Act(1, {0, 0, 1000, 500});
        Act(2, {0, 0, 1000, 500});
        TUndoManager& store = *layer(0).UndoManager();
        const QString file = store.UndoFileName(0, store.Step(store.CurrentIndex()).generation);
        const qint64 size = QFileInfo(file).size();
        giveUp();
        EXPECT_EQ(layer(0).GetPixel(5, 5), 1u);
        EXPECT_EQ(QFileInfo(file).size(), size) << "giving the step up wrote its after-images";
        EXPECT_TRUE(store.Step(store.CurrentIndex() + 1).after.empty()) << "the step given up kept after-images";
        EXPECT_TRUE(undo.Undo(false));
        EXPECT_EQ(layer(0).GetPixel(5, 5), start);
        EXPECT_TRUE(undo.Redo());
        EXPECT_EQ(layer(0).GetPixel(5, 5), 1u);
        EXPECT_TRUE(undo.Undo(true));
    }
}

TEST(HistoryDiscard, AGivenUpLatestStepLeavesTheStepBelowToTheNextUndo) {
    struct TCase {
        const char* name;
        std::int32_t kind;
        bool display;  // the step takes the display mask rather than the layer
    };
    for (const TCase& c : {TCase{"layer", UNDO_LAYER, false}, TCase{"all layers", UNDO_ALL_LAYERS, false},
                           TCase{"display mask", UNDO_DISPLAY_MASK, true}, TCase{"everything", UNDO_ALL, true}}) {
        SCOPED_TRACE(c.name);
        TFakeWindow window(2);
        window.display = std::make_unique<TUnionBitmap>();
        ASSERT_TRUE(window.display->Create(1000, 500, 8, nullptr));
        Paint(*window.display, {0, 0, 1000, 500}, 0);
        TUndo undo;
        undo.SetContext(&window, nullptr);
        TUnionBitmap& target = c.display ? *window.display : *window.CurrentBitmap();
        const std::uint32_t start = target.GetPixel(5, 5);
        ASSERT_TRUE(undo.Push(UNDO_ALL, {0, 0, 100, 100}));
        Paint(target, {0, 0, 100, 100}, 1);
        // The failing action records with no area ahead and writes a little.
        ASSERT_TRUE(undo.Push(c.kind, {0, 0, 0, 0}));
        Paint(target, {0, 0, 10, 10}, 2);
        undo.DiscardLatest();
        EXPECT_EQ(undo.Count(), 1);
        EXPECT_EQ(target.GetPixel(5, 5), 1u);
        EXPECT_TRUE(undo.Undo(false));
        EXPECT_EQ(target.GetPixel(5, 5), start);
        EXPECT_TRUE(undo.Redo());
        EXPECT_EQ(target.GetPixel(5, 5), 1u);
        // A record already undone is dropped alone: the one below stays as it is.
        ASSERT_TRUE(undo.Push(c.kind, {0, 0, 100, 100}));
        Paint(target, {0, 0, 100, 100}, 3);
        EXPECT_TRUE(undo.Undo(false));
        undo.DiscardLatest();
        EXPECT_EQ(target.GetPixel(5, 5), 1u);
        EXPECT_TRUE(undo.Undo(false));
        EXPECT_EQ(target.GetPixel(5, 5), start);
    }
}

TEST_F(History, SelectionRegionsAreRestored) {
    layer(0).Mask()->SetRegion(QRegion(0, 0, 10, 10), REGION_SET);
    ASSERT_TRUE(undo.Push(UNDO_SELECTION, {}));
    layer(0).Mask()->SetRegion(QRegion(50, 50, 5, 5), REGION_SET);
    EXPECT_TRUE(undo.Undo(false));
    ASSERT_TRUE(window.selection.has_value());
    EXPECT_EQ(*window.selection, QRegion(0, 0, 10, 10));
    EXPECT_TRUE(undo.Redo());
    EXPECT_EQ(*window.selection, QRegion(50, 50, 5, 5));
}

TEST_F(History, RecordsOfADeletedLayerAreSkipped) {
    Act(1);
    window.current = 1;
    Act(2);
    window.current = 0;
    // Layer 101 goes; undo passes over its record to the next older one.
    undo.RemoveLayerRecords(999);  // no such layer: nothing happens
    EXPECT_EQ(undo.Count(), 2);
    auto gone = std::move(window.images[1]);
    window.images.pop_back();
    EXPECT_TRUE(undo.Undo(false));
    EXPECT_EQ(undo.GetPosition(), -1);
    EXPECT_EQ(layer(0).GetPixel(5, 5), 0xFFu);
    undo.RemoveLayerRecords(101);
    EXPECT_EQ(undo.Count(), 1);
}

// A record tied to a step of its own outside the history (a merge's layers
// put back, a rasterize's objects) standing undone cannot come again once a
// layer it takes or its own layer is deleted: it goes with the records made
// above it, and its step outside is told. A deletion of another layer
// leaves it to its redo.
TEST(HistoryTiedRecord, GoesWhenALayerItTakesOrItsOwnIsDeletedWhileItStandsUndone) {
    struct TCase {
        const char* what;
        std::int32_t deleted;
        bool undone;
        int countLeft, goneTold;
    } const cases[] = {
        {"a layer it takes, undone", 102, true, 0, 1},
        {"its own layer, undone", 100, true, 0, 1},
        {"another layer, undone", 103, true, 2, 0},
        {"a layer it takes, done", 102, false, 2, 0},
        {"its own layer, done", 100, false, 1, 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        TFakeWindow w{4};
        TUndo history;
        history.SetContext(&w, nullptr);
        int gone = 0;
        ASSERT_TRUE(history.Push(UNDO_LAYER, {0, 0, 100, 100}));
        ASSERT_TRUE(history.TieToLatest([](bool) {}, {102}, [&gone] { ++gone; }));
        w.current = 1;   // a step made over it on layer 101
        ASSERT_TRUE(history.Push(UNDO_LAYER, {0, 0, 100, 100}));
        if (c.undone) {
            ASSERT_TRUE(history.Undo(false));
            ASSERT_TRUE(history.Undo(false));
        }
        history.RemoveLayerRecords(c.deleted);
        EXPECT_EQ(history.Count(), c.countLeft);
        EXPECT_EQ(gone, c.goneTold);
        EXPECT_EQ(history.CanRedo(), c.undone && c.countLeft > 0);
    }
}

// A step made over a tied record standing undone drops it: its step outside is told.
TEST(HistoryTiedRecord, ANewStepOverItTellsItGone) {
    TFakeWindow w{2};
    TUndo history;
    history.SetContext(&w, nullptr);
    int gone = 0;
    ASSERT_TRUE(history.Push(UNDO_LAYER, {0, 0, 100, 100}));
    ASSERT_TRUE(history.TieToLatest([](bool) {}, {}, [&gone] { ++gone; }));
    ASSERT_TRUE(history.Push(UNDO_LAYER, {0, 0, 100, 100}));
    EXPECT_EQ(gone, 0);
    ASSERT_TRUE(history.Undo(false));
    ASSERT_TRUE(history.Undo(false));
    ASSERT_TRUE(history.Push(UNDO_LAYER, {0, 0, 100, 100}));
    EXPECT_EQ(gone, 1);
    EXPECT_EQ(history.Count(), 1);
}

TEST_F(History, AutoRepeatRecords) {
    Act(1);
    Act(2, {0, 0, 10, 10}, UNDO_REPEAT);
    Act(3);
    Act(4);
    window.repeatShown = true;
    undo.Undo(false);
    undo.Undo(false);
    // Undoing the repeat record leaves the view and drops what came after it.
    EXPECT_TRUE(undo.Undo(false));
    EXPECT_FALSE(window.repeatShown);
    EXPECT_EQ(undo.Count(), 2);
    EXPECT_EQ(undo.GetPosition(), 0);
    undo.DropAutoRepeatRecords(false);
    EXPECT_EQ(undo.Count(), 2);
    undo.Push(UNDO_LAYER, {});
    undo.RemoveLayerRecords(100);
    EXPECT_EQ(undo.Count(), 0);
    Act(5);
    undo.DropAutoRepeatRecords(false);  // no repeat record: everything goes
    EXPECT_EQ(undo.Count(), 0);
}

// The repeat view's Stop drops the view's own steps above its start and
// keeps a stroke on another layer, in its place relative to the position:
// taken back before the Stop, it is still the step Ctrl+Y gives again.
TEST_F(History, RepeatStopKeepsAnotherLayersStepWhereItStood) {
    const std::uint32_t blank = layer(1).GetPixel(5, 5);
    Act(1);
    Act(2, {0, 0, 10, 10}, UNDO_REPEAT);
    Act(3);  // painted in the view
    window.current = 1;
    Act(4);  // a stroke on the other layer
    ASSERT_TRUE(undo.Undo(false));
    EXPECT_EQ(layer(1).GetPixel(5, 5), blank);
    window.current = 0;
    undo.DropAutoRepeatRecords(true);
    EXPECT_EQ(undo.Count(), 3);
    EXPECT_EQ(undo.GetPosition(), 1);
    EXPECT_TRUE(undo.CanRedo());
    ASSERT_TRUE(undo.Redo());
    EXPECT_EQ(layer(1).GetPixel(5, 5), 4u);
    ASSERT_TRUE(undo.Undo(false));
    EXPECT_EQ(layer(1).GetPixel(5, 5), blank);
}

// At the Stop a command's step on another layer's own pixels (a cut: image,
// selection and display mask) stays, the view's display mask out of it; a
// step on a stand-in of the view (the canvas grew) goes with the stand-in,
// so no step is left pointing at a bitmap freed with the view.
TEST_F(History, RepeatStopKeepsACommandOnAnotherLayersOwnPixelsOnly) {
    const std::uint32_t blank = layer(1).GetPixel(5, 5);
    window.display = std::make_unique<TUnionBitmap>();
    ASSERT_TRUE(window.display->Create(1000, 500, 8, nullptr));
    // A third layer shows a stand-in while the view is up, its own image aside.
    window.saved.resize(3);
    for (auto* slot : {&window.saved[2], &window.images.emplace_back()}) {
        *slot = std::make_unique<TUnionBitmap>();
        ASSERT_TRUE((*slot)->Create(1000, 500, 8, nullptr));
        (*slot)->SetLayerNumber(102);
    }
    Act(1);
    Act(2, {0, 0, 10, 10}, UNDO_REPEAT);
    window.current = 1;
    Act(3, {0, 0, 10, 10}, UNDO_ALL);  // a cut on layer 1's own pixels
    window.current = 2;
    Act(4);  // painted on the stand-in
    window.current = 0;
    undo.DropAutoRepeatRecords(true);
    EXPECT_EQ(undo.Count(), 3);
    EXPECT_EQ(undo.GetPosition(), 2);
    // The stand-in and the view's mask go; the cut is taken back on the layer's own pixels.
    window.images[2] = std::move(window.saved[2]);
    window.display.reset();
    ASSERT_TRUE(undo.Undo(false));
    EXPECT_EQ(layer(1).GetPixel(5, 5), blank);
    EXPECT_EQ(undo.GetPosition(), 1);
}

// The display mask comes back with the steps that take it, also while it
// waits aside for a stand-in; a mask the window has replaced is never reached.
TEST_F(History, DisplayMaskStepsFollowTheMaskTheWindowStillHas) {
    window.display = std::make_unique<TUnionBitmap>();
    ASSERT_TRUE(window.display->Create(1000, 500, 8, nullptr));
    Paint(*window.display, {0, 0, 1000, 500}, 0);
    TUnionBitmap* own = window.display.get();
    Act(1, {0, 0, 10, 10}, UNDO_ALL);
    Paint(*own, {0, 0, 10, 10}, 9);
    ASSERT_TRUE(undo.Push(UNDO_DISPLAY_MASK, {20, 0, 30, 10}));
    Paint(*own, {20, 0, 30, 10}, 7);
    // A stand-in takes the window's place; the window's own mask waits aside.
    window.savedDisplay = std::move(window.display);
    window.display = std::make_unique<TUnionBitmap>();
    ASSERT_TRUE(window.display->Create(1000, 500, 8, nullptr));
    EXPECT_TRUE(undo.Undo(false));
    EXPECT_EQ(own->GetPixel(25, 5), 0u);
    EXPECT_TRUE(undo.Undo(false));
    EXPECT_EQ(own->GetPixel(5, 5), 0u);
    EXPECT_EQ(layer(0).GetPixel(5, 5), 0xFFu);
    EXPECT_TRUE(undo.Redo());
    EXPECT_EQ(own->GetPixel(5, 5), 9u);
    // The window's own mask goes: undo, redo, review and trimming pass it by.
    window.savedDisplay.reset();
    EXPECT_TRUE(undo.Redo());
    EXPECT_TRUE(undo.Undo(false));
    EXPECT_TRUE(undo.Undo(false));
    EXPECT_EQ(layer(0).GetPixel(5, 5), 0xFFu);
    EXPECT_TRUE(undo.Redo());
    undo.BeginReview();
    undo.ReviewStep();
    undo.EndReview();
    undo.SetMaxCount(1);
    Act(2);
    EXPECT_EQ(undo.Count(), 1);
}

TEST_F(History, ReviewMovesTheReferenceBackStepByStep) {
    Act(1, {0, 0, 10, 10});
    ASSERT_TRUE(undo.Push(UNDO_PALETTE, {}));
    Act(2, {0, 0, 10, 10});
    undo.BeginReview();
    EXPECT_FALSE(undo.CanUndo());
    EXPECT_TRUE(undo.ReviewStep());
    EXPECT_EQ(undo.GetCurrentRecord(), undo.Record(2));
    TUnionBitmap& image = layer(0);
    image.BeginScanLine();
    image.BeginUndoScanLine();
    EXPECT_EQ(image.GetUndoScanLine(5)[5], 1);
    image.EndUndoScanLine();
    EXPECT_TRUE(undo.CanUndoByPen());
    EXPECT_TRUE(undo.ReviewStep());  // passes over the palette record
    EXPECT_EQ(undo.GetPosition(), 0);
    image.BeginUndoScanLine();
    EXPECT_EQ(image.GetUndoScanLine(5)[5], 0xFF);
    image.EndUndoScanLine();
    image.EndScanLine();
    EXPECT_FALSE(undo.CanUndoByPen());  // reviewed back to the start
    // Nothing is trimmed during the review.
    undo.SetMaxCount(1);
    Act(3);
    EXPECT_EQ(undo.Count(), 4);
    undo.EndReview();
    EXPECT_EQ(undo.GetCurrentRecord(), nullptr);
}

TEST_F(History, ReviewRefusesOtherLayersAndStandsOnKind15) {
    Act(1);
    window.current = 1;
    undo.SetContext(&window, nullptr);
    undo.BeginReview();
    EXPECT_FALSE(undo.ReviewStep());
    EXPECT_FALSE(undo.CanUndoByPen());
    undo.EndReview();
    ASSERT_TRUE(undo.Push(UNDO_ALL_LAYERS, {0, 0, 1000, 500}));
    EXPECT_EQ(TUndoManagerSeam::StepCount(*layer(0).UndoManager()), 2);  // every layer got a step
    EXPECT_EQ(TUndoManagerSeam::StepCount(*layer(1).UndoManager()), 1);
    undo.BeginReview();
    EXPECT_TRUE(undo.ReviewStep());
    EXPECT_EQ(undo.GetPosition(), 2);  // did not move
    undo.EndReview();
}

TEST_F(History, LayerQueries) {
    EXPECT_EQ(undo.LastForLayer(), nullptr);
    ASSERT_TRUE(undo.Push(UNDO_PALETTE, {}));
    EXPECT_EQ(undo.LastForLayer(), undo.Record(0));  // no match: the newest
    Act(1);
    window.current = 1;
    ASSERT_TRUE(undo.Push(UNDO_SELECTION, {}));
    window.current = 0;
    EXPECT_EQ(undo.LastForLayer(), undo.Record(1));
    EXPECT_EQ(undo.CountForLayer(), 2);
    EXPECT_EQ(undo.Record(1)->GetRect(), (TTileRect{0, 0, 100, 100}));
    EXPECT_TRUE(undo.HasLayerNumber(101));
    EXPECT_TRUE(undo.HasLayerBitmap(&layer(1)));
    EXPECT_FALSE(undo.HasLayerMask(&layer(1)));
}

// The current layer's latest record that holds its pixels or the display
// mask (a kind with bit 0 or 2: the layer, the mask, the repeat view, every
// layer, the whole): a newer record of the same layer holding only the
// selection or the palette is passed over.
TEST_F(History, LastForLayerPassesOverRecordsOfTheSelectionOrThePalette) {
    for (const std::int32_t kind : {UNDO_LAYER, UNDO_DISPLAY_MASK, UNDO_REPEAT, UNDO_ALL_LAYERS, UNDO_ALL}) {
        ASSERT_TRUE(undo.Push(kind, {0, 0, 100, 100}));
        THistoryData* kept = undo.Record(undo.Count() - 1);
        ASSERT_TRUE(undo.Push(UNDO_SELECTION, {}));
        ASSERT_TRUE(undo.Push(UNDO_PALETTE, {}));
        EXPECT_EQ(undo.LastForLayer(), kept) << "kind " << kind << " passed over for a newer selection or palette record";
    }
}

// The current layer's records go with their tile steps, done or undone; the
// other layer's record stays undoable.
TEST_F(History, RemovingTheCurrentLayersRecordsLeavesTheOthersUndoable) {
    for (int undoneFirst : {0, 1}) {
        TFakeWindow w{2};
        TUndo history;
        history.SetContext(&w, nullptr);
        auto act = [&](int layerIndex, std::uint8_t value) {
            w.current = layerIndex;
            ASSERT_TRUE(history.Push(UNDO_LAYER, {0, 0, 100, 100}));
            Paint(*w.CurrentBitmap(), {0, 0, 100, 100}, value);
        };
        act(0, 1);
        act(1, 2);
        act(0, 3);
        for (int i = 0; i < undoneFirst; ++i)
            ASSERT_TRUE(history.Undo(false));   // layer 0's newest stands undone
        history.RemoveCurrentLayerRecords();
        EXPECT_EQ(history.Count(), 1) << undoneFirst;
        EXPECT_EQ(history.GetPosition(), 0) << undoneFirst;
        EXPECT_FALSE(history.CanRedo()) << undoneFirst;
        EXPECT_EQ(w.images[0]->UndoManager()->CurrentIndex(), -1) << undoneFirst;   // no done step left
        EXPECT_TRUE(history.Undo(false));
        EXPECT_EQ(w.images[1]->GetPixel(5, 5), 0xFFu);
        EXPECT_EQ(w.images[0]->GetPixel(5, 5), undoneFirst ? 1u : 3u);
        EXPECT_FALSE(history.Undo(false));
    }
    undo.RemoveCurrentLayerRecords();   // an empty history stays empty
    EXPECT_EQ(undo.Count(), 0);
}

// A step whose before-image the undo file cannot take does not write that
// tile: its undo has all it needs and tells of nothing lost.
TEST(HistoryLostStep, ATileTheUndoFileCannotKeepIsNotWritten) {
    platform::TRecordingPresenter presenter;
    platform::TScopedPresenter scoped(&presenter);
    TFakeWindow window(1);
    TUndo undo;
    undo.SetContext(&window, nullptr);
    TUnionBitmap& image = *window.images[0];
    Paint(image, {0, 0, 10, 10}, 5);  // drawn before any step: its before-image needs the file
    struct rlimit saved {};
    getrlimit(RLIMIT_FSIZE, &saved);
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit tight = saved;
    tight.rlim_cur = QFileInfo(image.UndoManager()->UndoFileName(0, 0)).size();
    setrlimit(RLIMIT_FSIZE, &tight);
    const std::uint32_t before = image.GetPixel(5, 5);
    ASSERT_TRUE(undo.Push(UNDO_LAYER, {}));
    const std::vector<std::uint8_t> nines(10 * 10, 9);
    EXPECT_FALSE(image.WriteRowSegment(nines.data(), 10, {0, 0, 10, 10}));
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(image.GetPixel(5, 5), before);
    EXPECT_TRUE(undo.Undo(false));
    EXPECT_EQ(image.GetPixel(5, 5), before);
    EXPECT_TRUE(presenter.requests.empty()) << qPrintable(presenter.requests[0].text);
}

} // namespace

namespace {

// Strokes on the display mask, which every layer shares, and a layer deleted
// between them: undo and redo of the records left must still reach the mask
// states the user saw, whichever records of the deleted layer lay between.
class DeletedLayerMask : public History {
protected:
    void SetUp() override {
        History::SetUp();
        window.display = std::make_unique<TUnionBitmap>();
        ASSERT_TRUE(window.display->Create(1000, 500, 8, nullptr));
        Paint(*window.display, {0, 0, 1000, 500}, 0);
    }
    // A mask stroke of `value` on layer `index` over `r`.
    void MaskStroke(int index, std::uint8_t value, const TTileRect& r) {
        window.current = index;
        ASSERT_TRUE(undo.Push(UNDO_DISPLAY_MASK, r));
        Paint(*window.display, r, value);
    }
    // The mask at a point of each stroke's rectangle.
    std::vector<std::uint32_t> MaskState() {
        std::vector<std::uint32_t> state;
        for (const TTileRect& r : kProbes) state.push_back(window.display->GetPixel(r.left + 2, r.top + 2));
        return state;
    }
    // The panel's deletion: the records go first, then the layer.
    void DeleteLayer(int index) {
        undo.RemoveLayerRecords(layer(index).GetLayerNumber());
        window.images.erase(window.images.begin() + index);
        window.current = 0;
    }
    int MaskSteps() { return TUndoManagerSeam::StepCount(*window.display->UndoManager()); }
    static constexpr TTileRect kProbes[3] = {{0, 0, 10, 10}, {500, 200, 510, 210}, {900, 400, 910, 410}};
    const std::vector<std::uint32_t> none{0, 0, 0};
};

// The deleted layer's stroke went over the background's and beyond it: an
// undo of the background's stroke gives the mask as it was before both, a
// redo as the deletion left it; a new stroke then finds the store in step.
TEST_F(DeletedLayerMask, AStrokeAboveAnotherGoesWithTheStrokeBelowIt) {
    MaskStroke(0, 1, {0, 0, 10, 10});
    MaskStroke(1, 2, {0, 0, 510, 210});  // the first stroke's tile and another
    const std::vector<std::uint32_t> deleted = MaskState();
    ASSERT_EQ(deleted, (std::vector<std::uint32_t>{2, 2, 0}));
    DeleteLayer(1);
    EXPECT_EQ(MaskState(), deleted);
    EXPECT_TRUE(undo.Undo(false));
    EXPECT_EQ(MaskState(), none);
    EXPECT_FALSE(undo.Undo(false));
    EXPECT_TRUE(undo.Redo());
    EXPECT_EQ(MaskState(), deleted);
    MaskStroke(0, 3, {900, 400, 910, 410});
    EXPECT_TRUE(undo.Undo(false));
    EXPECT_EQ(MaskState(), deleted);
    EXPECT_TRUE(undo.Undo(false));
    EXPECT_EQ(MaskState(), none);
}

// The deleted layer's stroke is the oldest: it leaves the store, the
// background's stroke undoes to the mask that it found, and trimming takes
// the right step afterwards.
TEST_F(DeletedLayerMask, TheOldestStrokeLeavesTheStore) {
    MaskStroke(1, 2, {0, 0, 10, 10});
    MaskStroke(0, 1, {500, 200, 510, 210});
    DeleteLayer(1);
    EXPECT_EQ(MaskSteps(), 1);
    EXPECT_TRUE(undo.Undo(false));
    EXPECT_EQ(MaskState(), (std::vector<std::uint32_t>{2, 0, 0}));
    EXPECT_FALSE(undo.Undo(false));
    EXPECT_TRUE(undo.Redo());
    EXPECT_EQ(MaskState(), (std::vector<std::uint32_t>{2, 1, 0}));
}

// Undone records: the history's position moves down by the deleted records
// below it, so an undone record stays undone, and the deleted layer's steps
// go with the records on their own side of the position.
TEST_F(DeletedLayerMask, UndoneStrokesStayUndoneAndComeBackInOrder) {
    struct TCase {
        const char* what;
        int undone;  // of the three strokes, background, other layer, background
        int afterOneUndo;  // the strokes a first undo from the end leaves
    };
    // Done, the deleted stroke goes with the older one; undone, with the newer one.
    for (const TCase& c : {TCase{"the last stroke undone", 1, 2}, TCase{"every stroke undone", 3, 1}}) {
        SCOPED_TRACE(c.what);
        TUndo fresh;
        // A fixture of its own for each case: the layers and the mask as at the start.
        TFakeWindow w(2);
        w.display = std::make_unique<TUnionBitmap>();
        ASSERT_TRUE(w.display->Create(1000, 500, 8, nullptr));
        Paint(*w.display, {0, 0, 1000, 500}, 0);
        fresh.SetContext(&w, nullptr);
        std::vector<std::vector<std::uint32_t>> states{none};
        const auto state = [&w] {
            std::vector<std::uint32_t> s;
            for (const TTileRect& r : kProbes) s.push_back(w.display->GetPixel(r.left + 2, r.top + 2));
            return s;
        };
        int index = 0;
        for (const auto& [layerIndex, value] : {std::pair(0, 1), std::pair(1, 2), std::pair(0, 3)}) {
            w.current = layerIndex;
            ASSERT_TRUE(fresh.Push(UNDO_DISPLAY_MASK, kProbes[index]));
            Paint(*w.display, kProbes[index++], std::uint8_t(value));
            states.push_back(state());
        }
        for (int i = 0; i < c.undone; ++i) ASSERT_TRUE(fresh.Undo(false));
        const std::vector<std::uint32_t> deleted = state();
        fresh.RemoveLayerRecords(w.images[1]->GetLayerNumber());
        w.images.pop_back();
        w.current = 0;
        EXPECT_EQ(fresh.Count(), 2);
        EXPECT_EQ(fresh.GetPosition(), 1 - (c.undone == 3 ? 2 : 1));
        EXPECT_EQ(state(), deleted);
        // Redone to the end, the mask is the one of all three strokes; undone
        // to the start, the one before them.
        while (fresh.Redo()) {
        }
        EXPECT_EQ(state(), states[3]);
        EXPECT_TRUE(fresh.Undo(false));
        EXPECT_EQ(state(), states[std::size_t(c.afterOneUndo)]);
        EXPECT_TRUE(fresh.Undo(false));
        EXPECT_EQ(state(), states[0]);
        EXPECT_FALSE(fresh.Undo(false));
    }
}

} // namespace

namespace {

// A record that took over a deleted layer's steps hands all of them back
// when it is trimmed: the store keeps no step that no record stands for.
TEST_F(DeletedLayerMask, TrimmingDropsEveryStepARecordStandsFor) {
    MaskStroke(0, 1, {0, 0, 10, 10});
    MaskStroke(1, 2, {500, 200, 510, 210});
    MaskStroke(0, 3, {900, 400, 910, 410});
    DeleteLayer(1);
    ASSERT_EQ(MaskSteps(), 3);
    undo.SetMaxCount(1);
    MaskStroke(0, 4, {0, 0, 10, 10});
    EXPECT_EQ(undo.Count(), 1);
    EXPECT_EQ(MaskSteps(), 1);
    EXPECT_TRUE(undo.Undo(false));
    EXPECT_EQ(MaskState(), (std::vector<std::uint32_t>{1, 2, 3}));
}

} // namespace

namespace {

// The undo panel's review of a record that took over a deleted layer's
// stroke shows the mask as before both, as its undo would leave it.
TEST_F(DeletedLayerMask, TheReviewStepsBackOverEveryStepARecordStandsFor) {
    MaskStroke(0, 1, {0, 0, 10, 10});
    MaskStroke(1, 2, {0, 0, 10, 10});
    DeleteLayer(1);
    undo.BeginReview();
    ASSERT_TRUE(undo.ReviewStep());
    TUnionBitmap& mask = *window.display;
    mask.BeginScanLine();
    mask.BeginUndoScanLine();
    EXPECT_EQ(mask.GetUndoScanLine(5)[5], 0) << "the review shows the mask with a stroke of the record still on";
    mask.EndUndoScanLine();
    undo.EndReview();
}

} // namespace
