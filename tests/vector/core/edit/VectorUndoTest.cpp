// The vector undo through the engine: every kind recorded, undone and redone,
// the list compared object for object; then the store's stepping.
#include "support/AllocationCap.h"
#include "vector/core/edit/FakeLayerHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {
// The window the engine works for in these tests. Objects carrying another number belong to a
// different window and must be left alone.
constexpr std::int32_t kWindow = 3;
} // namespace

// Holds an engine working on one layer of a fake window whose undo store the tests read directly.
// The window is declared before the layer because the layer is constructed from it, and members
// are built in the order they are declared.
class VectorUndo : public testing::Test {
public:
    VectorUndo() { engine.SetNVector(&layer); }
    TVecDataList& List() { return layer.ObjectList; }
    void Paths(int n) {
        // Path i gets pen colour i + 1, so the paths differ from each other and a test can tell
        // which one it finds at a place: List()[1] starts with colour 2.
        for (int i = 0; i < n; ++i) List().push_back(SegmentPath(kWindow, 10.0 * i, 1, platform::COLORREF(i + 1)));
    }
    // The returned pointer stays good when the list grows or shifts, since the list moves the
    // owning pointers and not the objects. It ends with the object's removal from the list.
    TVecData* Insert(std::size_t at, std::unique_ptr<TVecData> o) {
        TVecData* p = o.get();
        List().insert(List().begin() + std::ptrdiff_t(at), std::move(o));
        return p;
    }
    // The target counts in the list after the object was taken out: with four objects Move(1, 3)
    // puts it last, because three remain and 3 is their end.
    void Move(int from, int to) {
        auto o = std::move(List()[std::size_t(from)]);
        List().erase(List().begin() + from);
        List().insert(List().begin() + to, std::move(o));
    }
    // Comparing descriptions lets an object that undo has put back as a new copy count as equal to
    // the one that was deleted.
    std::vector<std::string> State() { return Describe(List()); }

    TVecDraw engine;
    TFakeLayerHost window{kWindow};
    TNVector layer{window};
};

namespace {

// The link has two ends, the text's lines pointing to the path and the path pointing to the text.
// Both must be set, as undo follows and restores both. The text must already have its Lines.
void Link(TVecData& text, TVecData& path) {
    text.Lines->Path = &path;
    path.TextLink = &text;
}

} // namespace

using TListStep = std::function<void(VectorUndo&, TVecDraw&, TVecDataList&)>;

// One row of the table below. The name also becomes the test's name, so it must be unique and made
// of letters, digits and underscores only.
struct TKindCase {
    const char* name;
    int objects;        // paths in the list to start with
    TListStep prepare;  // what stands in the list before the command, or null
    TListStep command;  // records and makes the change
};

// Without this, a failing case would be printed as the raw bytes of the struct.
void PrintTo(const TKindCase& c, std::ostream* os) { *os << c.name; }

class VectorUndoKinds : public VectorUndo, public testing::WithParamInterface<TKindCase> {};

TEST_P(VectorUndoKinds, UndoGivesTheListBeforeAndRedoTheListAfterTwice) {
    const TKindCase& c = GetParam();
    Paths(c.objects);
    if (c.prepare) c.prepare(*this, engine, List());
    // Taken after the preparation, which is not recorded and so must not be undone.
    const auto before = State();
    c.command(*this, engine, List());
    const auto after = State();
    // A command that changed nothing would pass all the comparisons below without testing
    // anything.
    ASSERT_NE(before, after);
    const int modified = window.Modified;
    EXPECT_GE(modified, 1);
    // The first undo makes the redo records and the second round works from the ones kept, so both
    // ways are covered.
    for (int round = 0; round < 2; ++round) {
        engine.UndoRead();
        EXPECT_EQ(State(), before) << "undo " << round;
        engine.RedoRead();
        EXPECT_EQ(State(), after) << "redo " << round;
    }
    // Undo and redo change the list, not the modified mark.
    EXPECT_EQ(window.Modified, modified);
    // Two rounds of one undo and one redo each, with one repaint for every call.
    EXPECT_EQ(window.Repaints, 4);
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, VectorUndoKinds,
    testing::Values(
        TKindCase{"Created", 4, nullptr,
                  [](VectorUndo& t, TVecDraw& e, TVecDataList&) {
                      t.Insert(2, SegmentPath(kWindow, 99, 9, 9));
                      // A creation is recorded once the object stands in the list, since the index
                      // has to name the new object.
                      e.UndoSave(vuCreate, 2, true, 0);
                  }},
        TKindCase{"Deleted", 5, nullptr,
                  [](VectorUndo&, TVecDraw& e, TVecDataList& list) {
                      // A deletion is recorded while the object is still there, because the record
                      // needs a copy of it.
                      e.UndoSave(vuDelete, 2, true, 0);
                      list.erase(list.begin() + 2);
                  }},
        TKindCase{"Changed", 3, nullptr,
                  [](VectorUndo&, TVecDraw& e, TVecDataList& list) {
                      // The state before the change is what undo brings back, so the record comes
                      // ahead of both assignments.
                      e.UndoSave(vuModify, 1, true, 0);
                      list[1]->PenColor = 77;
                      list[1]->Points[0] = {50, 60};
                  }},
        TKindCase{"MovedToTheFront", 4, nullptr,
                  [](VectorUndo& t, TVecDraw& e, TVecDataList&) {
                      e.UndoSave(vuOrderForward, 1, true, 0);  // no place given: the last
                      t.Move(1, 3);
                  }},
        TKindCase{"MovedToTheBack", 4, nullptr,
                  [](VectorUndo& t, TVecDraw& e, TVecDataList&) {
                      // With no place given, moving backward means to the start of the list:
                      // objects 0, 1, 2, 3 become 2, 0, 1, 3.
                      e.UndoSave(vuOrderBackward, 2, true, 0);
                      t.Move(2, 0);
                  }},
        TKindCase{"TextCreatedAfterItsPath", 6, nullptr,
                  [](VectorUndo& t, TVecDraw& e, TVecDataList& list) {
                      TVecData* path = t.Insert(4, SegmentPath(kWindow, 70, 7, 70));
                      TVecData* text = t.Insert(list.size(), TextBox(kWindow, u"ab", 5));
                      Link(*text, *path);
                      // Only the text's index is passed and the path is found through the link, so
                      // the two must be linked before recording. Six paths and the new one at 4
                      // make seven, which puts the text at 7.
                      e.UndoSave(vuTextCreate, 7, true, 0);
                  }},
        TKindCase{"TextCreatedBeforeItsPath", 4, nullptr,
                  [](VectorUndo& t, TVecDraw& e, TVecDataList&) {
                      TVecData* text = t.Insert(1, TextBox(kWindow, u"ab", 5));
                      // The text at 1 makes five objects, so the path at 4 lands ahead of the last
                      // one and both indices hold when the record is made.
                      TVecData* path = t.Insert(4, SegmentPath(kWindow, 70, 7, 70));
                      Link(*text, *path);
                      e.UndoSave(vuTextCreate, 1, true, 0);
                  }},
        TKindCase{"TextDeletedAfterItsPath", 4,
                  [](VectorUndo& t, TVecDraw&, TVecDataList&) {
                      TVecData* path = t.Insert(1, SegmentPath(kWindow, 70, 7, 70));
                      TVecData* text = t.Insert(5, TextBox(kWindow, u"xyz", 6));
                      Link(*text, *path);
                  },
                  [](VectorUndo&, TVecDraw& e, TVecDataList& list) {
                      // One record covers the text and its path, so both can be erased after it.
                      e.UndoSave(vuTextDelete, 5, true, 0);
                      // The text stands behind the path and goes first, which keeps the path's
                      // index 1 valid for the next line.
                      list.erase(list.begin() + 5);
                      list.erase(list.begin() + 1);
                  }},
        TKindCase{"TextDeletedBeforeItsPath", 5,
                  [](VectorUndo& t, TVecDraw&, TVecDataList& list) {
                      // Its path stands last: put back first, it would land past the end.
                      TVecData* text = t.Insert(1, TextBox(kWindow, u"xyz", 6));
                      TVecData* path = t.Insert(list.size(), SegmentPath(kWindow, 70, 7, 70));
                      Link(*text, *path);
                  },
                  [](VectorUndo&, TVecDraw& e, TVecDataList& list) {
                      e.UndoSave(vuTextDelete, 1, true, 0);
                      // The path is the last object here, and taking it first leaves the text at
                      // 1.
                      list.pop_back();
                      list.erase(list.begin() + 1);
                  }},
        TKindCase{"TextChanged", 2,
                  [](VectorUndo& t, TVecDraw&, TVecDataList&) { t.Insert(1, TextBox(kWindow, u"ab", 5)); },
                  [](VectorUndo&, TVecDraw& e, TVecDataList& list) {
                      // The text editor records the object named by EditTextIndex, so that has to
                      // be set before TextModUndoSave.
                      e.TextEditor.EditTextIndex = 1;
                      e.TextEditor.TextModUndoSave();
                      list[1]->Lines->GetWordAt(0)->Color = 8;
                      list[1]->Lines->DeleteWordAt(1);
                  }},
        TKindCase{"TextOnAPathChanged", 2,
                  [](VectorUndo& t, TVecDraw&, TVecDataList& list) {
                      // The link must still lead to the path in the list after undo and redo,
                      // though the path itself is not recorded.
                      Link(*t.Insert(2, TextBox(kWindow, u"ab", 5)), *list[0]);
                  },
                  [](VectorUndo&, TVecDraw& e, TVecDataList& list) {
                      e.TextEditor.EditTextIndex = 2;
                      e.TextEditor.TextModUndoSave();
                      list[2]->Lines->GetWordAt(1)->Color = 8;
                  }},
        TKindCase{"MotifCreated", 2, nullptr,
                  [](VectorUndo& t, TVecDraw& e, TVecDataList& list) {
                      auto motif = SegmentPath(kWindow, 40, 4, 40);
                      motif->IsMotive = true;
                      // A motif owns a list of objects of its own. One path and one text in it
                      // show that the nested objects go and come back with it.
                      motif->Children = std::make_unique<TVecDataList>();
                      motif->Children->push_back(SegmentPath(kWindow, 1, 1, 41));
                      motif->Children->push_back(TextBox(kWindow, u"m", 42));
                      t.Insert(1, std::move(motif));
                      e.UndoSave(vuMotiveCreate, 1, true, 0);
                  }},
        TKindCase{"MotifDeleted", 3,
                  [](VectorUndo&, TVecDraw&, TVecDataList& list) {
                      list[1]->IsMotive = true;
                      list[1]->Children = std::make_unique<TVecDataList>();
                      list[1]->Children->push_back(SegmentPath(kWindow, 1, 1, 41));
                  },
                  [](VectorUndo&, TVecDraw& e, TVecDataList& list) {
                      e.UndoSave(vuMotiveDelete, 1, true, 0);
                      list.erase(list.begin() + 1);
                  }},
        TKindCase{"ManyDeletionsInOneStep", 30, nullptr,
                  [](VectorUndo&, TVecDraw& e, TVecDataList& list) {
                      // Long enough to be put back in one pass; from the front, the back and between.
                      for (int i = 0; i < 20; ++i) {
                          // With 30 objects the first indices are 0, then 28 (the last of 29),
                          // then 14 (the middle of 28). Each index is valid only for the list as
                          // it stands at that moment.
                          const int at = i % 3 == 0 ? 0 : i % 3 == 1 ? int(list.size()) - 1 : int(list.size()) / 2;
                          // Only the first call opens a step; the other nineteen join it, so a
                          // single undo has to bring back all twenty objects.
                          e.UndoSave(vuDelete, at, i == 0, 0);
                          list.erase(list.begin() + at);
                      }
                  }},
        TKindCase{"ManyCreationsInOneStep", 3, nullptr,
                  [](VectorUndo& t, TVecDraw& e, TVecDataList& list) {
                      for (int i = 0; i < 20; ++i) {
                          // The + 1 allows the place past the last object. Starting from three
                          // objects the places are 0, 2, 2, 0 and so on, so later insertions shift
                          // earlier ones.
                          const std::size_t at = std::size_t(i * 7) % (list.size() + 1);
                          t.Insert(at, SegmentPath(kWindow, i, 100, platform::COLORREF(200 + i)));
                          e.UndoSave(vuCreate, std::int32_t(at), i == 0, 0);
                      }
                  }},
        TKindCase{"ThreeDeletionsInOneStep", 4, nullptr,
                  [](VectorUndo&, TVecDraw& e, TVecDataList& list) {
                      // Newest first on undo puts each back where it stood.
                      for (int i = 0; i < 3; ++i) {
                          // Objects 0, 1 and 2 are all recorded at index 0. Undone in the order
                          // they were recorded they would come back as 2, 1, 0; newest first gives
                          // 0, 1, 2.
                          e.UndoSave(vuDelete, 0, i == 0, 0);
                          list.erase(list.begin());
                      }
                  }}),
    [](const testing::TestParamInfo<TKindCase>& info) { return std::string(info.param.name); });

TEST_F(VectorUndo, AChangeUndoneKeepsTheObjectInItsPlace) {
    Paths(3);
    TVecData* entry = List()[1].get();
    engine.UndoSave(vuModify, 1, true, 0);
    entry->PenColor = 77;
    engine.UndoRead();
    // Undo writes the old state into the object already in the list and does not replace it, so a
    // pointer held to it, such as a text's link to its path, stays good.
    EXPECT_EQ(List()[1].get(), entry);
    EXPECT_EQ(entry->PenColor, 2u);
    engine.RedoRead();
    EXPECT_EQ(List()[1].get(), entry);
    EXPECT_EQ(entry->PenColor, 77u);
}

TEST_F(VectorUndo, ReorderingUndoneAndRedoneLeavesNothingOfTheWindowSelected) {
    Paths(4);
    List().push_back(SegmentPath(kWindow + 1, 0, 0));  // another window's object keeps its selection
    for (auto& o : List()) o->Selected = true;
    engine.UndoSave(vuOrderForward, 1, true, 0);
    // With five objects the place filled in is index 4, the last of the whole list, which here
    // belongs to the other window's object.
    EXPECT_EQ(window.Undo.Step(0)->UndoList[0]->Data.Second, 4);
    Move(1, 4);
    engine.UndoRead();
    // After the undo the order is the old one again, with the other window's object at 4, the only
    // one still selected.
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(List()[i]->Selected, List()[i]->WindowNumber != kWindow);
    EXPECT_EQ(List()[4]->WindowNumber, kWindow + 1);
}

TEST_F(VectorUndo, TextKindsPutTheEditorBackAndLayTheTextAlongItsPath) {
    Paths(2);
    TVecData* text = Insert(2, TextBox(kWindow, u"abc", 5));
    Link(*text, *List()[0]);
    // Whether the text was laid along its path since the last look.
    const auto laidOut = [&] {
        // Reading the marks also clears them, so the next call tells only of a layout made in
        // between.
        bool placed = true;
        for (const auto& w : text->Lines->LineList[0]->Items) {
            placed = placed && w->OnPath;
            w->OnPath = false;
        }
        return placed;
    };
    // Clears whatever marks the set-up left, so that the check after the undo sees that undo's
    // work alone.
    laidOut();
    // A text change remembers the caret; undo puts the text back in editing there.
    engine.TextEditor.EditTextIndex = 2;
    engine.TextEditor.CaretPos = 3;
    engine.TextEditor.TextModUndoSave();
    engine.TextEditor.TextModUndoSave();  // one step for a run of edits
    EXPECT_EQ(window.Undo.StepCount(), 1);
    text->Lines->DeleteWordAt(2);
    engine.TextEditor.CaretPos = 2;
    // The editor is closed and forgets its text, so that everything checked after the undo must
    // have come out of the record.
    engine.TextEditor.TextEditing = false;
    engine.TextEditor.EditTextIndex = -1;
    engine.UndoRead();
    EXPECT_TRUE(engine.TextEditor.TextEditing);
    EXPECT_EQ(engine.TextEditor.EditTextIndex, 2);
    EXPECT_EQ(engine.TextEditor.CaretPos, 3);
    EXPECT_EQ(text->Lines->GetCharCount(), 3);
    // The restored text must lead to the path in the list. A link to some copy of it would stop
    // following the path's later changes.
    EXPECT_EQ(text->Lines->Path, List()[0].get());  // still along the list's own path
    EXPECT_TRUE(laidOut());
    // After an undo the next edit takes a step of its own.
    engine.TextEditor.TextModUndoSave();
    // The undone step is dropped by the new one, so the count stays at 1 while the position goes
    // from -1 back to 0.
    EXPECT_EQ(window.Undo.StepCount(), 1);
    EXPECT_EQ(window.Undo.Position(), 0);

    // A path whose shape comes back takes its text along.
    engine.UndoSave(vuModify, 0, true, 0);
    // Point 3 is the path's second anchor, so this changes the shape that the text runs along.
    List()[0]->Points[3] = {90, 90};
    engine.UndoRead();
    EXPECT_TRUE(laidOut());
    EXPECT_EQ(List()[0]->TextLink, text);

    // Taking a created text out ends the editing.
    engine.UndoSave(vuTextCreate, 2, true, 0);
    engine.TextEditor.TextEditing = true;
    engine.UndoRead();
    EXPECT_FALSE(engine.TextEditor.TextEditing);
    // Undoing the creation takes out the text and the path it is linked to, leaving one of three
    // objects.
    EXPECT_EQ(List().size(), 1u);
}

TEST_F(VectorUndo, ANewStoreHasNothingToUndoAndTheWindowStillRepaints) {
    Paths(2);
    const auto before = State();
    EXPECT_FALSE(window.Undo.CanUndo());
    EXPECT_FALSE(window.Undo.CanRedo());
    engine.UndoRead();
    engine.RedoRead();
    EXPECT_EQ(State(), before);
    // Undo and redo each repaint the window even when there is no step to take.
    EXPECT_EQ(window.Repaints, 2);
}

TEST_F(VectorUndo, ANewStepAfterUndoDropsTheRedo) {
    Paths(3);
    engine.UndoSave(vuModify, 0, true, 0);  // A
    engine.UndoSave(vuModify, 1, true, 0);  // B
    engine.UndoRead();
    EXPECT_EQ(window.Undo.Position(), 0);
    EXPECT_TRUE(window.Undo.CanRedo());
    engine.UndoSave(vuModify, 2, true, 0);  // C
    ASSERT_EQ(window.Undo.StepCount(), 2);
    // A and C are left: C took the place of B at index 1, and object 2 is the one C recorded.
    EXPECT_EQ(window.Undo.Step(1)->UndoList[0]->Data.Index, 2);
    EXPECT_FALSE(window.Undo.CanRedo());
}

TEST_F(VectorUndo, RedoRecordsAreMadeOnceAtTheFirstUndo) {
    Paths(2);
    engine.UndoSave(vuDelete, 1, true, 0);
    List().pop_back();
    engine.UndoRead();
    const TSvVectorUndoBundle* step = window.Undo.Step(0);
    ASSERT_EQ(step->RedoList.size(), 1u);
    // The address is kept for comparison: records made afresh at the second undo would normally
    // show as another address or a longer list.
    const TSvVectorUndoData* redo = step->RedoList[0].get();
    engine.RedoRead();
    engine.UndoRead();
    EXPECT_EQ(step->RedoList.size(), 1u);
    EXPECT_EQ(step->RedoList[0].get(), redo);
}

TEST_F(VectorUndo, KindsThatRecordNothingLeaveAnEmptyStep) {
    Paths(2);
    const auto before = State();
    // Passing true opens a step even when nothing can be recorded in it, so each of these three
    // calls costs an undo that changes no object.
    engine.UndoSave(vuTextPathMove, 0, true, 0);
    engine.UndoSave(vuNone, 0, true, 0);
    engine.UndoSave(vuDelete, 7, true, 0);  // no object there: nothing recorded
    ASSERT_EQ(window.Undo.StepCount(), 3);
    EXPECT_TRUE(window.Undo.Step(0)->UndoList.empty());
    EXPECT_TRUE(window.Undo.Step(2)->UndoList.empty());
    for (int i = 0; i < 3; ++i) engine.UndoRead();
    // Position is the index of the latest step in force, and -1 means that every step is undone.
    EXPECT_EQ(window.Undo.Position(), -1);
    EXPECT_EQ(State(), before);
}

TEST_F(VectorUndo, TheMirrorMarkStopsUndoAndLeavingItDropsTheStepsAfterIt) {
    Paths(1);
    for (int i = 0; i < 4; ++i) engine.UndoSave(vuModify, 0, true, 0);
    // -2 sets the mark at the current position, here 3 after four steps, and -1 takes it away
    // again. Steps up to the mark cannot be undone while it stands.
    window.Undo.SetUntilNum(-2);
    EXPECT_FALSE(window.Undo.CanUndo()) << "the mark stands at the position it was set at";
    engine.UndoSave(vuModify, 0, true, 0);
    engine.UndoSave(vuModify, 0, true, 0);
    engine.UndoRead();
    engine.UndoRead();
    EXPECT_FALSE(window.Undo.CanUndo());
    // Two undos have led from 5 back to the mark at 3, and this third one must not go past it.
    engine.UndoRead();
    EXPECT_EQ(window.Undo.Position(), 3);
    // Drops the two steps made after the mark, undone by now, and so leaves the four from before
    // it.
    window.Undo.RemoveLastUntilNum(-2);
    window.Undo.SetUntilNum(-1);
    EXPECT_EQ(window.Undo.StepCount(), 4);
    EXPECT_EQ(window.Undo.Position(), 3);
    EXPECT_TRUE(window.Undo.CanUndo());
}

// Emptied (the canvas changed size), the history starts again: a step made
// next is its first, one undo takes it back, and no mark of before stops it.
TEST_F(VectorUndo, EmptiedTheHistoryStartsAgainWithoutItsMark) {
    Paths(2);
    for (int i = 0; i < 3; ++i) engine.UndoSave(vuModify, 0, true, 0);
    window.Undo.SetUntilNum(-2);
    engine.UndoSave(vuModify, 0, true, 0);
    engine.UndoRead();
    // At this point the history holds a mark, steps that can be undone and one that can be redone;
    // all of them have to go.
    window.Undo.ExitUndo();
    EXPECT_FALSE(window.Undo.CanUndo());
    EXPECT_FALSE(window.Undo.CanRedo());
    const auto before = State();
    engine.UndoSave(vuModify, 1, true, 0);
    List()[1]->PenColor = 50;
    ASSERT_EQ(window.Undo.StepCount(), 1);
    EXPECT_EQ(window.Undo.Position(), 0);
    ASSERT_TRUE(window.Undo.CanUndo());
    engine.UndoRead();
    EXPECT_EQ(State(), before);
    EXPECT_FALSE(window.Undo.CanUndo());
}

TEST_F(VectorUndo, RemovingRecordsAcrossStepsDropsEmptyStepsAndStaleRedo) {
    Paths(7);
    for (int i = 0; i < 4; ++i) engine.UndoSave(vuModify, i, i == 0, 0);
    // An undo and a redo make the first step's four redo records, which the removal below turns
    // stale.
    engine.UndoRead();
    engine.RedoRead();
    for (int i = 0; i < 3; ++i) engine.UndoSave(vuModify, i, i == 0, 0);
    // Records go newest first: all three of the second step, which then goes as well, and two of
    // the first step's four. The records of objects 0 and 1 are left.
    window.Undo.RemoveLastEltNum(5);
    ASSERT_EQ(window.Undo.StepCount(), 1);
    EXPECT_EQ(window.Undo.Position(), 0);
    const TSvVectorUndoBundle* step = window.Undo.Step(0);
    EXPECT_EQ(step->UndoList.size(), 2u);
    // Four redo records no longer match two undo records, so all are dropped and the step is
    // marked to make them again at its next undo.
    EXPECT_TRUE(step->RedoList.empty());
    EXPECT_TRUE(step->RedoPending);
    // Undone again, the shortened step makes its redo anew.
    List()[0]->PenColor = 50;
    engine.UndoRead();
    EXPECT_EQ(step->RedoList.size(), 2u);
    EXPECT_EQ(List()[0]->PenColor, 1u);
}

// The state saved is found again by undo and redo alone; a record joining the
// saved step after the save is a change of its own.
TEST_F(VectorUndo, UndoAndRedoFindTheSavedStateOfTheObjectsAgain) {
    TSvVectorUndo& undo = window.Undo;
    Paths(2);
    engine.UndoSave(vuModify, 0, true, 0);
    undo.MarkSaved();
    EXPECT_TRUE(undo.AtSaved());
    // The position stays at the saved step, so the position alone could not tell that the objects
    // have moved on from what was saved.
    engine.UndoSave(vuModify, 1, false, 0);  // joins the saved step
    EXPECT_FALSE(undo.AtSaved()) << "a record joined the saved step";
    engine.UndoRead();
    engine.RedoRead();
    EXPECT_FALSE(undo.AtSaved()) << "the saved step redone with the record that joined it";

    undo.MarkSaved();
    engine.UndoSave(vuModify, 1, true, 0);
    EXPECT_FALSE(undo.AtSaved()) << "a step past the saved state";
    engine.UndoRead();
    EXPECT_TRUE(undo.AtSaved()) << "undone back to it";
    engine.RedoRead();
    EXPECT_FALSE(undo.AtSaved()) << "redone away from it";
    engine.UndoRead();
    // The second undo goes below the saved step, and only a redo can lead back to it.
    engine.UndoRead();
    EXPECT_FALSE(undo.AtSaved()) << "undone below it";
    engine.RedoRead();
    EXPECT_TRUE(undo.AtSaved()) << "redone up to it";
}

// A change joining the step the history stands at without a record (floating
// objects put down in the step that floated them): a state saved at that step
// or above it is found no more; one saved below is, by the step's undo.
TEST_F(VectorUndo, AChangeJoiningTheLatestStepKeepsOnlyASavedStateBelowIt) {
    TSvVectorUndo& undo = window.Undo;
    Paths(2);
    engine.UndoSave(vuModify, 0, true, 0);
    undo.MarkSaved();
    // Tells the store of a change that has no record of its own, since undoing or redoing the step
    // can never separate it from that step.
    undo.ChangedWithinLatest();
    EXPECT_FALSE(undo.AtSaved()) << "saved at the step the change joined";
    engine.UndoRead();
    engine.RedoRead();
    EXPECT_FALSE(undo.AtSaved()) << "the step redone with the change that joined it";

    undo.MarkSaved();
    engine.UndoSave(vuModify, 1, true, 0);
    undo.ChangedWithinLatest();
    // The saved state lies at position 0 and the change belongs to step 1, so undoing that step
    // removes the change too.
    engine.UndoRead();
    EXPECT_TRUE(undo.AtSaved()) << "saved below the step the change joined, that step undone";

    engine.RedoRead();
    undo.MarkSaved();
    engine.UndoRead();
    // The save was at position 1 and the history now stands at 0. The change joins step 0, so the
    // redo reaches position 1 with objects that differ from the saved ones.
    undo.ChangedWithinLatest();
    engine.RedoRead();
    EXPECT_FALSE(undo.AtSaved()) << "saved above the step the change joined, redone up to it";
}

// Emptied, the history keeps the objects' state as the one below its next
// steps; records dropped while their changes stay leave no way back.
TEST_F(VectorUndo, TheSavedStateOutlivesAnEmptiedHistoryButNotDroppedRecords) {
    TSvVectorUndo& undo = window.Undo;
    Paths(3);
    engine.UndoSave(vuModify, 0, true, 0);
    undo.MarkSaved();
    undo.ExitUndo();
    EXPECT_TRUE(undo.AtSaved()) << "emptying the history changed no object";
    engine.UndoSave(vuModify, 1, true, 0);
    EXPECT_FALSE(undo.AtSaved());
    engine.UndoRead();
    EXPECT_TRUE(undo.AtSaved()) << "the first step after emptying undone";

    // The two ways of dropping records at the end of the history: a given number of them, or
    // everything after the mark.
    const std::function<void(TSvVectorUndo&)> drops[] = {
        [](TSvVectorUndo& u) { u.RemoveLastEltNum(1); },
        [](TSvVectorUndo& u) { u.RemoveLastUntilNum(-2); },
    };
    for (const auto& drop : drops) {
        // Sets mark and saved state at the same position, so that either way of dropping leads
        // back exactly there.
        undo.SetUntilNum(-2);
        undo.MarkSaved();
        engine.UndoSave(vuModify, 2, true, 0);
        List()[2]->PenColor = 70;  // kept when the record goes
        drop(undo);
        // The position equals the saved one again, but colour 70 is still in the object, so
        // counting positions alone would give the wrong answer.
        EXPECT_FALSE(undo.AtSaved()) << "the objects keep a change no step records";
        undo.SetUntilNum(-1);
    }
}

TEST_F(VectorUndo, ARecordJoinsOnlyAStepThatIsStillThere) {
    Paths(2);
    engine.UndoSave(vuModify, 0, true, 0);
    window.Undo.RemoveLast();
    // False asks to join the latest step, but that one has just been removed.
    engine.UndoSave(vuModify, 1, false, 0);  // no open step: one is opened
    ASSERT_EQ(window.Undo.StepCount(), 1);
    EXPECT_EQ(window.Undo.Step(0)->UndoList.size(), 1u);
    // One step is left, so two removals in a row cannot both succeed.
    EXPECT_FALSE(window.Undo.RemoveLast() && window.Undo.RemoveLast());
}

TEST_F(VectorUndo, WithoutAWindowTheEngineRecordsNothing) {
    // Without a layer the engine has no window to reach, so the store, the modified mark and the
    // repaints must all stay as they were.
    engine.SetNVector(nullptr);
    engine.UndoSave(vuNone, 0, true, 0);
    engine.UndoRead();
    EXPECT_EQ(window.Undo.StepCount(), 0);
    EXPECT_EQ(window.Modified + window.Repaints, 0);
}

TEST_F(VectorUndo, WithoutMemoryForACopyNothingIsRecordedOrRestored) {
    Paths(3);
    const auto before = State();
    {
        // Room for the step, not for an object's copy.
        testsupport::TAllocationCap cap(sizeof(TVecData) - 1);
        engine.UndoSave(vuDelete, 1, true, 0);
    }
    // The step is opened before the copy is tried, so a failed copy leaves an empty step and not a
    // broken record.
    ASSERT_EQ(window.Undo.StepCount(), 1);
    EXPECT_TRUE(window.Undo.Step(0)->UndoList.empty());
    EXPECT_EQ(State(), before);

    engine.UndoSave(vuDelete, 1, true, 0);
    List().erase(List().begin() + 1);
    const auto after = State();
    {
        testsupport::TAllocationCap cap(sizeof(TVecData) - 1);
        engine.UndoRead();
    }
    EXPECT_EQ(State(), after);  // the copy could not be made: the list stays whole as it was
    // The failed undo has lost no record: with memory back, a redo and an undo bring the deleted
    // object into the list again.
    engine.RedoRead();
    engine.UndoRead();
    EXPECT_EQ(State(), before);
}

TEST_F(VectorUndo, AChangeThatPutATextOnAPathUndoneLetsThePathGo) {
    Paths(1);
    TVecData* text = Insert(1, TextBox(kWindow, u"ab", 5));
    // Only the text is recorded, before it has a path. The path's end of the link is in no record,
    // so undo has to clear it as well and redo has to set it again.
    engine.UndoSave(vuModify, 1, true, 0);
    Link(*text, *List()[0]);
    engine.UndoRead();
    EXPECT_EQ(text->Lines->Path, nullptr);
    EXPECT_EQ(List()[0]->TextLink, nullptr);
    engine.RedoRead();
    EXPECT_EQ(text->Lines->Path, List()[0].get());
    EXPECT_EQ(List()[0]->TextLink, text);
}
