/*
 * Checks how one tool at a time is started, fed with input and ended by the tool switch, and how
 * hot key commands reach it through the dispatcher. Fake tools, a fake host and a fake main window
 * write into one shared journal, so a test can compare the order of calls across them. Many tests
 * clear the journal after the set-up, so that the lines compared come from the step under test.
 * The last tests cover the Delete key and N3D documents with hosts of their own.
 */
#include "shell/core/HotKeyDispatch.h"
#include "shell/core/ToolResume.h"
#include "shell/core/ToolSwitch.h"
#include "shell/core/ToolTable.h"
#include "support/FakeTools.h"

#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

// Records what the tools and the host are asked to do, in order.
struct TJournal {
    std::vector<std::string> lines;
    void Add(const std::string& line) { lines.push_back(line); }
    bool Has(const std::string& line) const {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
};

// A tool that writes the calls it overrides into the journal, prefixed with its number, and
// answers as its public switches say. It adds itself to the counter in the constructor and takes
// itself off in the destructor, so a counter of 0 means that the switch has freed what it made.
class TFakeTool : public ITool {
public:
    TFakeTool(TJournal& journal, int number, int* alive) : journal_(journal), number_(number), alive_(alive) {
        ++*alive_;
        Log("made");
    }
    ~TFakeTool() override {
        --*alive_;
        Log("freed");
    }
    void InitForm() override { Log("init"); }
    // The hook runs before the answer is given, so a test can change other state at the moment the
    // tool ends. An answer of false keeps the tool current.
    bool ExitForm() override {
        Log("exit");
        if (onExit) onExit();
        return !decline;
    }
    bool MouseDown(const TToolMouse& m) override {
        Log("down " + std::to_string(m.x) + "," + std::to_string(m.y));
        // True means that the tool did not take the event and the image window may go on with it.
        return notTaken;
    }
    bool MouseUp(const TToolMouse&) override { Log("up"); return notTaken; }
    void KeyDown(int& key, Qt::KeyboardModifiers) override {
        Log("key " + std::to_string(key));
        // The key is passed by reference, and zero tells the caller that it has been used.
        key = 0;
    }
    void ChoiceColor(int index, std::uint32_t) override { Log("colour " + std::to_string(index)); }
    void Tick200ms() override { Log("tick"); }
    void ExecuteHotKey(const QString& command) override { Log("hotkey " + command.toStdString()); }
    void SelectionReleased() override { Log("released"); }

    bool decline = false;
    bool notTaken = false;
    std::function<void()> onExit;

private:
    void Log(const std::string& what) { journal_.Add(std::to_string(number_) + " " + what); }
    TJournal& journal_;
    int number_;
    int* alive_;
};

class TFakeHost : public testsupport::TNullToolHost {
public:
    explicit TFakeHost(TJournal& journal) : journal_(journal) {}
    void ShowPalette() override { ++paletteShown; }
    void SetButtonDown(const char* button, bool down) override {
        journal_.Add(std::string(button) + (down ? " down" : " up"));
    }
    // Runs while a start is still under way, which is when ToolStartIsResume has its answer; after
    // the start it is false again. The position in the undo history moves here too, so that the
    // step falls inside the start that records it.
    void PlaceWindow(ITool&, const TToolDescriptor& info, bool visible) override {
        journal_.Add("place " + std::to_string(info.number));
        startsAsResume.push_back(ToolStartIsResume());
        // A tool whose start records a step (a repeat view).
        if (info.number == stepOnStart) ++undoPosition;
    }
    void AttachPopup(const TToolDescriptor& info) override { journal_.Add("popup " + std::to_string(info.number)); }
    void DetachPopup() override { journal_.Add("detach popup"); }
    void AfterExit() override { ++afterExit; }
    void PenChange() override { ++penChanges; }
    void NotAvailable(int number) override { journal_.Add("not available " + std::to_string(number)); }
    void PostExit() override { ++posted; }
    int ActiveBitsPerPixel() const override { return depth; }
    void SetMainMenusEnabled(bool enabled) override { journal_.Add(enabled ? "menus on" : "menus off"); }
    void PickColour(const TToolMouse&) override { journal_.Add("pick"); }
    void UpdateItem() override { journal_.Add("update item"); }

    int paletteShown = 0;
    int afterExit = 0;
    int penChanges = 0;
    int posted = 0;
    int depth = 8;
    int stepOnStart = toolNone;
    // For each start placed: whether it was the resume after an undo.
    std::vector<bool> startsAsResume;

private:
    TJournal& journal_;
};

// The journal comes first because the host keeps a reference to it, and the switch comes after the
// host it is built on. Members are constructed in the order of their declaration, so that order
// has to stay.
struct TToolSwitchFixture : ::testing::Test {
    TJournal journal;
    TFakeHost host{journal};
    TToolSwitch tools{host};
    int alive = 0;

    void RegisterFake(int number, bool mainMenusOff = false) {
        // The switch calls the factory for each start, so a tool started twice is two objects with
        // the same number, and whatever a test set on the first is gone.
        TToolDescriptor tool = testsupport::FakeToolDescriptor(
            number, [this, number] { return std::make_unique<TFakeTool>(journal, number, &alive); });
        tool.mainMenusOff = mainMenusOff;
        tools.Register(std::move(tool));
    }
    // The cast holds for tools made through RegisterFake alone. The pointer is null once the tool
    // has ended, and an old one dangles from then on, so it is fetched again after a new start.
    TFakeTool* Fake(int number) { return static_cast<TFakeTool*>(tools.Tool(number)); }
};

TEST(ToolTableTest, EachToolButtonStartsItsOwnTool) {
    std::set<int> numbers;
    for (const TPaletteButtonInfo& button : PaletteButtons()) {
        if (button.tool == toolNone)
            continue;
        // The insert reports false for a number seen before, which would mean two buttons for one
        // tool. The lookups are compared by address, so they must return the table's own rows and
        // the loop variable must stay a reference.
        EXPECT_TRUE(numbers.insert(button.tool).second) << button.name;
        EXPECT_TRUE(button.grouped) << button.name;
        EXPECT_EQ(PaletteButtonOfTool(button.tool), &button);
        EXPECT_EQ(PaletteButton(button.name), &button);
    }
    EXPECT_EQ(PaletteButtonOfTool(toolNone), nullptr);
    EXPECT_EQ(PaletteButtonOfTool(toolMerge), nullptr);
    ASSERT_NE(PaletteButton("sbFile"), nullptr);
    EXPECT_EQ(PaletteButton("sbFile")->tool, toolNone);
    EXPECT_EQ(PaletteButtons().size(), 37u);
}

TEST_F(TToolSwitchFixture, DescriptorsAreFoundByNumberButtonAndHotKeys) {
    RegisterFake(toolFill);
    RegisterFake(toolWorkArea);
    ASSERT_NE(tools.Descriptor(toolFill), nullptr);
    EXPECT_EQ(tools.Descriptor(toolDraw), nullptr);
    EXPECT_EQ(tools.DescriptorOfButton("sbWindow")->number, toolWorkArea);
    EXPECT_EQ(tools.DescriptorOfHotKeyName("Fill")->number, toolFill);
    EXPECT_EQ(tools.DescriptorOfHotKeyCategory("WorkArea")->number, toolWorkArea);
    EXPECT_EQ(tools.DescriptorOfHotKeyCategory("Draw"), nullptr);
    // A second registration of a number replaces the first.
    TToolDescriptor again = testsupport::FakeToolDescriptor(toolFill, nullptr);
    // The factory is null, since this descriptor is looked up here and not started. The count
    // stays at 2 because a number is held once.
    again.name = "FillAgain";
    tools.Register(again);
    EXPECT_STREQ(tools.Descriptor(toolFill)->name, "FillAgain");
    EXPECT_EQ(tools.Descriptors().size(), 2u);
}

TEST_F(TToolSwitchFixture, ThePointerIsTheToolsOwnElseItsDescriptors) {
    TToolDescriptor fill = testsupport::FakeToolDescriptor(toolFill, [] { return std::make_unique<ITool>(); });
    fill.cursor = 7;
    tools.Register(fill);
    EXPECT_EQ(tools.ImageCursor(), std::nullopt);
    tools.StartTool(toolFill);
    EXPECT_EQ(tools.ImageCursor(), 7);
}

TEST_F(TToolSwitchFixture, StartsPreparesPlacesAndEndsATool) {
    RegisterFake(toolFill);
    EXPECT_EQ(tools.CurrentTool, 0);
    ASSERT_TRUE(tools.StartTool(toolFill));
    const int afterExit = host.afterExit;  // the start ended "no tool" first
    const int penChanges = host.penChanges;
    EXPECT_EQ(tools.CurrentTool, toolFill);
    // The tool is initialised before its window is placed, and the popup follows the window. The
    // 11 in front is the tool's number.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"11 made", "11 init", "place 11", "popup 11"}));
    EXPECT_TRUE(tools.ShownFlags[sfFill]);
    EXPECT_EQ(tools.ToolWindow, tools.Tool(toolFill));
    EXPECT_TRUE(tools.ToolWindowPlaced);

    journal.lines.clear();
    EXPECT_TRUE(tools.ExitForm(true));
    // The tool is asked first, freed on its consent, and its button is released last.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"11 exit", "11 freed", "sbFill up"}));
    EXPECT_EQ(tools.CurrentTool, 0);
    EXPECT_EQ(tools.Tool(toolFill), nullptr);
    EXPECT_EQ(alive, 0);
    EXPECT_FALSE(tools.ShownFlags[sfFill]);
    EXPECT_FALSE(tools.ToolWindowPlaced);
    EXPECT_EQ(host.afterExit, afterExit + 1);
    // The design gets its own span writer back.
    EXPECT_EQ(host.penChanges, penChanges + 1);
}

TEST_F(TToolSwitchFixture, StartingAnotherToolEndsTheCurrentOneFirst) {
    RegisterFake(toolDraw);
    RegisterFake(toolFill);
    tools.StartTool(toolDraw);
    journal.lines.clear();
    ASSERT_TRUE(tools.StartTool(toolFill));
    // The old tool is gone, button included, before the new one is made, so the two do not exist
    // side by side.
    EXPECT_EQ(journal.lines[0], "9 exit");
    EXPECT_EQ(journal.lines[1], "9 freed");
    EXPECT_EQ(journal.lines[2], "sbDraw up");
    EXPECT_EQ(journal.lines[3], "11 made");
    EXPECT_EQ(tools.Tool(toolDraw), nullptr);
    EXPECT_NE(tools.Tool(toolFill), nullptr);
    EXPECT_EQ(alive, 1);
}

TEST_F(TToolSwitchFixture, TheCurrentToolsButtonEndsItAndStartsNothing) {
    RegisterFake(toolFill);
    tools.StartTool(toolFill);
    // False here means that no tool was started; the running one has been ended by the same call.
    EXPECT_FALSE(tools.StartTool(toolFill));
    EXPECT_EQ(tools.CurrentTool, 0);
    EXPECT_EQ(alive, 0);
    EXPECT_TRUE(journal.Has("sbFill up"));
}

TEST_F(TToolSwitchFixture, ToolsOfLaterWorkReportThatTheyAreNotAvailable) {
    RegisterFake(toolFill);
    tools.StartTool(toolFill);
    journal.lines.clear();
    // This tool was not registered. The switch finds that out before it ends the running tool, so
    // the journal holds the message and no exit line.
    EXPECT_FALSE(tools.StartTool(toolStripe));
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"not available 15"}));
    // The running tool is left alone.
    EXPECT_EQ(tools.CurrentTool, toolFill);
}

TEST_F(TToolSwitchFixture, AWorkshopThatDeclinesKeepsEverything) {
    host.depth = 24;
    RegisterFake(toolGroupingWorkshop, true);
    RegisterFake(toolFill);
    // The grouping tool is asked for, but at 24 bits the switch starts the workshop in its place.
    // The plain grouping tool is not even registered here.
    ASSERT_TRUE(tools.StartTool(toolGrouping));
    EXPECT_EQ(tools.CurrentTool, toolGroupingWorkshop);
    EXPECT_TRUE(journal.Has("menus off"));
    Fake(toolGroupingWorkshop)->decline = true;
    journal.lines.clear();
    const int afterExit = host.afterExit;
    EXPECT_FALSE(tools.StartTool(toolFill));
    EXPECT_EQ(tools.CurrentTool, toolGroupingWorkshop);
    EXPECT_NE(tools.Tool(toolGroupingWorkshop), nullptr);
    // The button that goes up is that of the tool asked for, since it did not start. The workshop
    // is not freed, and the menus stay off.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"6 exit", "sbFill up"}));
    EXPECT_EQ(host.afterExit, afterExit);
    EXPECT_FALSE(tools.ExitForm(true));

    Fake(toolGroupingWorkshop)->decline = false;
    EXPECT_TRUE(tools.ExitForm(true));
    EXPECT_TRUE(journal.Has("menus on"));
    EXPECT_EQ(alive, 0);
}

// The colour combination tool declines while its question is cancelled: it
// stays current with its window, and the tool asked for does not start.
TEST_F(TToolSwitchFixture, AnyToolThatDeclinesStaysCurrent) {
    RegisterFake(toolColourway);
    RegisterFake(toolFill);
    ASSERT_TRUE(tools.StartTool(toolColourway));
    Fake(toolColourway)->decline = true;
    EXPECT_FALSE(tools.StartTool(toolFill));
    EXPECT_EQ(tools.CurrentTool, toolColourway);
    EXPECT_NE(tools.Tool(toolColourway), nullptr);
    EXPECT_EQ(tools.Tool(toolFill), nullptr);
    Fake(toolColourway)->decline = false;
    EXPECT_TRUE(tools.StartTool(toolFill));
    EXPECT_EQ(tools.CurrentTool, toolFill);
    EXPECT_EQ(tools.Tool(toolColourway), nullptr);
}

TEST_F(TToolSwitchFixture, GroupingFollowsTheDepthOfTheDesign) {
    RegisterFake(toolGrouping);
    RegisterFake(toolGroupingWorkshop);
    host.depth = 8;
    tools.StartTool(toolGrouping);
    EXPECT_EQ(tools.CurrentTool, toolGrouping);
    tools.ExitForm();
    host.depth = 1;
    EXPECT_FALSE(tools.StartTool(toolGrouping));
    EXPECT_EQ(tools.CurrentTool, 0);
}

// After an undo the tool current before it starts again, unless its start
// recorded a step and the undo took that step back: started again it would
// record it anew (the redo lost, the undo undone). Later steps of its own
// undone leave it to start again.
TEST_F(TToolSwitchFixture, AToolWhoseStartStepWasUndoneIsNotTakenUpAgain) {
    RegisterFake(toolAutoRepeat);
    RegisterFake(toolDraw);
    RegisterFake(toolUndo);
    struct TCase {
        const char* name;
        int tool;
        bool stepOnStart;
        int undoneTo;  // the position the undo leaves, from 5 after the start
        bool again;
    } cases[] = {
        {"its start step undone", toolAutoRepeat, true, 4, false},
        {"a later step undone", toolAutoRepeat, true, 5, true},
        {"a start without a step", toolDraw, false, 3, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The start leaves the history at 5 in each case: 4 plus the step recorded by the start,
        // or 5 with no step.
        host.undoPosition = c.stepOnStart ? 4 : 5;
        host.stepOnStart = c.stepOnStart ? c.tool : toolNone;
        ASSERT_TRUE(tools.StartTool(c.tool));
        ASSERT_EQ(host.undoPosition, 5);
        // As the undo key does it: the undo panel takes the undo, then ends.
        ASSERT_TRUE(tools.StartTool(toolUndo));
        host.undoPosition = c.undoneTo;
        tools.ExitForm();
        // The outcome hangs on where the undo left the history. At 4 the start's step, number 5,
        // is gone and the tool stays ended; at 5 that step still stands and the tool returns. The
        // draw tool recorded nothing, so even 3 brings it back.
        tools.ResumeAfterUndo(c.tool);
        EXPECT_EQ(tools.CurrentTool, c.again ? c.tool : toolNone);
        tools.ExitForm();
    }
}

// The start step undone, redone, and the tool taken up again without a
// step (its design as its start leaves it): the next undo takes that step
// back again, and the tool stays ended rather than record it anew.
TEST_F(TToolSwitchFixture, AStartStepRedoneIsStillTheToolsOwn) {
    RegisterFake(toolJacquard);
    RegisterFake(toolUndo);
    host.undoPosition = 4;
    host.stepOnStart = toolJacquard;
    ASSERT_TRUE(tools.StartTool(toolJacquard));
    ASSERT_EQ(host.undoPosition, 5);
    const auto undoKey = [&] {
        ASSERT_TRUE(tools.StartTool(toolUndo));
        host.undoPosition = 4;
        tools.ExitForm();
        tools.ResumeAfterUndo(toolJacquard);
    };
    undoKey();
    EXPECT_EQ(tools.CurrentTool, toolNone);
    host.undoPosition = 5;  // Ctrl+Y
    // The second start records nothing, yet position 5 still holds the step of the first start.
    // The switch has to remember that across the restart, or the undo to 4 would bring the tool
    // back.
    host.stepOnStart = toolNone;
    ASSERT_TRUE(tools.StartTool(toolJacquard));
    undoKey();
    EXPECT_EQ(tools.CurrentTool, toolNone);
}

// The tool taken up again after an undo or redo knows its start for a
// resume (it records no step then: one would drop the redo); the user's own
// starts, before and after, are not.
TEST_F(TToolSwitchFixture, OnlyTheStartAfterAnUndoIsAResume) {
    RegisterFake(toolJacquard);
    ASSERT_TRUE(tools.StartTool(toolJacquard));
    tools.ExitForm();
    tools.ResumeAfterUndo(toolJacquard);
    EXPECT_EQ(tools.CurrentTool, toolJacquard);
    tools.ExitForm();
    EXPECT_FALSE(ToolStartIsResume());
    ASSERT_TRUE(tools.StartTool(toolJacquard));
    // One entry for each start: the user's, the one after the undo, the user's again. The mark
    // must be cleared once the resumed start is over, or the third would read true.
    EXPECT_EQ(host.startsAsResume, (std::vector<bool>{false, true, false}));
}

TEST_F(TToolSwitchFixture, AllExitEndsAndFreesTheToolButKeepsThePalettesFocusAndMenus) {
    // Every kind of tool, the ones started by other commands included.
    for (const int number : {int(toolFill), int(toolFreeTransform), int(toolStyleCombo)}) {
        RegisterFake(number);
        ASSERT_TRUE(tools.StartTool(number)) << number;
        journal.lines.clear();
        const int afterExit = host.afterExit;
        // Ends the tool without the host's AfterExit, unlike ExitForm, and has the popup detached.
        EXPECT_TRUE(tools.AllExit());
        EXPECT_EQ(tools.CurrentTool, 0);
        EXPECT_TRUE(journal.Has(std::to_string(number) + " exit")) << number;
        EXPECT_TRUE(journal.Has(std::to_string(number) + " freed")) << number;
        EXPECT_TRUE(journal.Has("detach popup")) << number;
        EXPECT_EQ(tools.Tool(number), nullptr);
        EXPECT_EQ(tools.ToolWindow, nullptr);
        EXPECT_EQ(alive, 0);
        EXPECT_EQ(host.afterExit, afterExit);
    }
    EXPECT_TRUE(journal.Has("sbCombo up"));
    // Nothing current: nothing to end.
    journal.lines.clear();
    EXPECT_TRUE(tools.AllExit());
    EXPECT_TRUE(journal.lines.empty());
}

TEST_F(TToolSwitchFixture, AClosingToolPostsItsEnd) {
    RegisterFake(toolFill);
    tools.StartTool(toolFill);
    // The end is posted and not carried out at once, so a tool that closes itself is not freed
    // while its own code is still running.
    tools.Tool(toolFill)->PostExitMessage();
    EXPECT_EQ(host.posted, 1);
    EXPECT_EQ(tools.CurrentTool, toolFill);  // ended when the message arrives
}

TEST_F(TToolSwitchFixture, InputReachesTheCurrentToolInOrder) {
    // No tool: the image window keeps the event.
    EXPECT_TRUE(tools.MouseDown({mbLeftButton, {}, 1, 2}));
    RegisterFake(toolWorkArea);
    RegisterFake(toolDraw);
    tools.StartTool(toolWorkArea);
    journal.lines.clear();
    // False means taken. After the press has gone to the tool the host is told to update the item.
    EXPECT_FALSE(tools.MouseDown({mbLeftButton, {}, 3, 4}));
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"1 down 3,4", "update item"}));
    Fake(toolWorkArea)->notTaken = true;
    EXPECT_TRUE(tools.MouseUp({mbLeftButton, {}, 3, 4}));

    // A middle press, and Shift with the left button outside draw and vector, pick the colour first.
    journal.lines.clear();
    tools.MouseDown({mbMiddleButton, {}, 0, 0});
    tools.MouseDown({mbLeftButton, Qt::ShiftModifier, 0, 0});
    EXPECT_EQ(journal.lines[0], "pick");
    // The first press leaves three lines (the pick, the tool's own and the item update), so the
    // second pick stands at index 3.
    EXPECT_EQ(journal.lines[3], "pick");
    tools.StartTool(toolDraw);
    journal.lines.clear();
    tools.MouseDown({mbLeftButton, Qt::ShiftModifier, 0, 0});
    EXPECT_FALSE(journal.Has("pick"));

    int key = 65;
    tools.KeyDown(key, {});
    // The zero was written by the tool, which shows that the switch hands on the caller's variable
    // and not a copy.
    EXPECT_EQ(key, 0);
    tools.ChoiceColor(7, 0);
    tools.Tick200ms();
    EXPECT_TRUE(journal.Has("9 colour 7"));
    EXPECT_TRUE(journal.Has("9 tick"));
}

// The reflection tool leaves the design's mouse to the free pen, which
// draws in the mirror: a press it let through and kept the release of left
// the pen's stroke running after the button came up.
TEST_F(TToolSwitchFixture, TheReflectionToolLetsThePressMovesAndReleaseThrough) {
    RegisterFake(toolReflection);
    tools.StartTool(toolReflection);
    Fake(toolReflection)->notTaken = false;  // a tool asked would take each one
    journal.lines.clear();
    const TToolMouse mouse{mbLeftButton, {}, 3, 4};
    // The fake would answer false if it were asked, so true here comes from the switch itself.
    EXPECT_TRUE(tools.MouseDown(mouse));
    EXPECT_TRUE(tools.MouseMove(mouse));
    EXPECT_TRUE(tools.MouseUp(mouse));
    EXPECT_FALSE(journal.Has("35 down 3,4"));
    EXPECT_FALSE(journal.Has("up"));
}

// The main window side of the hot keys, recorded.
class TFakeTarget : public IHotKeyTarget {
public:
    explicit TFakeTarget(TJournal& journal) : journal_(journal) {}
    bool OrderSheetShown() const override { return orderSheet; }
    bool HasImageWindow() const override { return image; }
    int ActiveBitsPerPixel() const override { return depth; }
    bool IsButtonEnabled(const char* button) const override { return !disabled.count(button); }
    void SayWhyButtonOff(const char* button) override { refusals.push_back(button); }
    // Writes "pressed" whichever way the button goes, so these lines differ from the "down" and
    // "up" that the host writes into the same journal.
    void SetButtonDown(const char* button, bool down) override { journal_.Add(std::string(button) + " pressed"); }
    void NewCanvas256() override { journal_.Add("new 256"); }
    void NewCanvasFull() override { journal_.Add("new full"); }
    void Save() override { journal_.Add("save"); }
    void OpenFileManager() override { journal_.Add("open"); }
    void EnterEnlargeCanvas() override { journal_.Add("enlarge"); }
    void Print() override { journal_.Add("print"); }
    void Scan() override { journal_.Add("scan"); }
    void Cut() override { journal_.Add("cut"); }
    void Copy() override { journal_.Add("copy"); }
    void Paste() override { journal_.Add("paste"); }
    void ZoomByKey(int letter) override { journal_.Add(std::string("zoom ") + char(letter)); }
    void UndoStep(bool redo) override { journal_.Add(redo ? "redo" : "undo"); }
    int UndoPosition() const override { return undoPosition; }
    void FitWindowToImage() override { journal_.Add("fit"); }
    bool HasPenManager() const override { return true; }
    int PenSize() const override { return pen; }
    // Stores the size as given; the range has to be kept by the caller.
    void SetPenSize(int size) override { pen = size; }
    void ActivateNextImage() override { journal_.Add("next image"); }
    void CloseActiveImage() override { journal_.Add("close image"); }
    void CloseMainWindow() override { journal_.Add("close main"); }
    void InitCTRLTfunc() override { journal_.Add("ctrl t"); }
    void SelectWhole() override { journal_.Add("whole"); }
    void ReleaseSelection() override { journal_.Add("release"); }
    void InvertSelection() override { journal_.Add("invert"); }
    bool MotifMenuEnabled() const override { return motifMenu; }
    void MotifLoad() override { journal_.Add("motif load"); }
    void MotifSave() override { journal_.Add("motif save"); }

    bool orderSheet = false;
    bool image = true;
    int depth = 8;
    int pen = 0;
    int undoPosition = 3;
    bool motifMenu = true;
    std::set<std::string> disabled;
    std::vector<std::string> refusals;

private:
    TJournal& journal_;
};

// The base part is built first, so the dispatcher gets a switch and a target that exist already,
// and target and tools write into one journal.
struct THotKeyDispatchFixture : TToolSwitchFixture {
    TFakeTarget target{journal};
    THotKeyDispatch dispatch{tools, target};
};

TEST_F(THotKeyDispatchFixture, WithoutADesignOnlyNewAndOpenAct) {
    // Saving, printing, cutting, closing and zooming need a design and leave no trace; making and
    // opening one must work without.
    target.image = false;
    for (const char* c : {"Save", "Print", "Cut"})
        dispatch.ExecuteHotKey("Main", c);
    dispatch.ExecuteHotKey("System", "AltF4Exit");
    dispatch.ExecuteHotKey("Normal", "ZoomIn");
    EXPECT_TRUE(journal.lines.empty());
    dispatch.ExecuteHotKey("Main", "New256");
    dispatch.ExecuteHotKey("Main", "Open");
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"new 256", "open"}));
}

// The motif keys run the View menu's motif Load and Save, only while its "Motive" sub-menu is enabled.
TEST_F(THotKeyDispatchFixture, MotifKeysFollowTheMotifMenu) {
    dispatch.ExecuteHotKey("Motif", "MotifLoad");
    dispatch.ExecuteHotKey("Motif", "MotifSave");
    target.motifMenu = false;
    dispatch.ExecuteHotKey("Motif", "MotifLoad");
    dispatch.ExecuteHotKey("Motif", "MotifSave");
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"motif load", "motif save"}));
}

TEST_F(THotKeyDispatchFixture, AShownOrderSheetStopsEveryKey) {
    target.orderSheet = true;
    dispatch.ExecuteHotKey("Main", "New256");
    EXPECT_TRUE(journal.lines.empty());
}

TEST_F(THotKeyDispatchFixture, ToolCommandsStartTheirToolThenRunInIt) {
    RegisterFake(toolWorkArea);
    RegisterFake(toolFill);
    tools.StartTool(toolFill);
    journal.lines.clear();
    dispatch.ExecuteHotKey("WorkArea", "Magic");
    EXPECT_EQ(tools.CurrentTool, toolWorkArea);
    // Fill was running, so it gives way to the work area tool, whose button is pressed as well.
    // The command itself arrives last, once there is a tool to run it.
    EXPECT_TRUE(journal.Has("sbWindow pressed"));
    EXPECT_EQ(journal.lines.back(), "1 hotkey Magic");
    // A disabled button starts nothing, and the command goes nowhere.
    tools.ExitForm();
    target.disabled.insert("sbWindow");
    journal.lines.clear();
    dispatch.ExecuteHotKey("WorkArea", "Magic");
    EXPECT_EQ(tools.CurrentTool, 0);
    EXPECT_FALSE(journal.Has("1 hotkey Magic"));
}

// Releasing the selection by its key tells the current tool, after the release.
TEST_F(THotKeyDispatchFixture, ReleasingTheSelectionTellsTheCurrentTool) {
    RegisterFake(toolFill);
    tools.StartTool(toolFill);
    journal.lines.clear();
    // The command is filed under WorkArea but does not start that tool: the target releases the
    // selection, and the tool already running hears of it second.
    dispatch.ExecuteHotKey("WorkArea", "Release");
    EXPECT_EQ(tools.CurrentTool, toolFill);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"release", "11 released"}));
}

TEST_F(THotKeyDispatchFixture, MainMenuStartsAToolAgainWhenItIsCurrent) {
    RegisterFake(toolVector);
    dispatch.ExecuteHotKey("MainMenu", "Vector");
    ASSERT_EQ(tools.CurrentTool, toolVector);
    journal.lines.clear();
    // Asking the switch for the current tool would just end it. The command has to bring it back,
    // hence both a freed and a made line.
    dispatch.ExecuteHotKey("MainMenu", "Vector");
    EXPECT_EQ(tools.CurrentTool, toolVector);
    EXPECT_TRUE(journal.Has("31 freed"));
    EXPECT_TRUE(journal.Has("31 made"));
}

TEST_F(THotKeyDispatchFixture, ZoomGoesToTheStripeDesignerOrTheDesign) {
    dispatch.ExecuteHotKey("Normal", "ZoomIn");
    // Zooming in is passed on as the letter A and zooming out as S, whichever category the command
    // comes from.
    dispatch.ExecuteHotKey("Textile", "CtrlMinusZoomOut");
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"zoom A", "zoom S"}));
    RegisterFake(toolStripe);
    tools.StartTool(toolStripe);
    journal.lines.clear();
    dispatch.ExecuteHotKey("Normal", "ZoomIn");
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"15 hotkey ZoomIn"}));
    // While the free transform's frame is up the zoom keys do nothing.
    RegisterFake(toolFreeTransform);
    tools.StartTool(toolFreeTransform);
    journal.lines.clear();
    dispatch.ExecuteHotKey("Normal", "ZoomIn");
    dispatch.ExecuteHotKey("Normal", "ZoomOut");
    EXPECT_FALSE(journal.Has("zoom A"));
    EXPECT_FALSE(journal.Has("zoom S"));
}

TEST_F(THotKeyDispatchFixture, AHeldUndoKeyUndoesOnce) {
    dispatch.ExecuteHotKey("Normal", "Undo");
    dispatch.ExecuteHotKey("Normal", "Undo");
    dispatch.ExecuteHotKey("Normal", "Redo");
    // Undo and redo share one latch: the first undo closes it, and both the repeat and the redo
    // are dropped until ClearKeyLatches opens it. No undo panel is registered here, so the step
    // goes straight to the target.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"undo"}));
    dispatch.ClearKeyLatches();
    dispatch.ExecuteHotKey("Normal", "Redo");
    EXPECT_EQ(journal.lines.back(), "redo");
}

TEST_F(THotKeyDispatchFixture, UndoGoesToTheVectorToolOrTheUndoPanel) {
    RegisterFake(toolVector);
    RegisterFake(toolUndo);
    tools.StartTool(toolVector);
    journal.lines.clear();
    dispatch.ExecuteHotKey("Normal", "Undo");
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"31 hotkey Undo"}));
    tools.ExitForm();
    journal.lines.clear();
    dispatch.ExecuteHotKey("Normal", "Undo");
    // With the panel registered the command goes to it as tool 23 and not to the target's
    // UndoStep. The panel is ended afterwards, and no tool was current before, so none is current
    // now.
    EXPECT_TRUE(journal.Has("23 hotkey Undo"));
    EXPECT_EQ(tools.CurrentTool, 0);
    EXPECT_FALSE(journal.Has("undo"));
}

// A tool that takes back the step it held open as it ends (a text not yet
// placed) has done what the undo key asks: the undo panel undoes no other
// step; a tool that ends with the history as it was leaves the undo to it.
TEST_F(THotKeyDispatchFixture, TheStepAToolTakesBackAsItEndsIsTheUndo) {
    RegisterFake(toolText);
    RegisterFake(toolUndo);
    for (const bool takesBack : {true, false}) {
        SCOPED_TRACE(takesBack);
        target.undoPosition = 3;
        tools.StartTool(toolText);
        // The hook belongs to this one tool object. The tool taken up again is a new object
        // without it, so the redo below ends a tool that leaves the position alone.
        dynamic_cast<TFakeTool*>(tools.Tool(toolText))->onExit = [&] {
            if (takesBack) target.undoPosition = 2;
        };
        journal.lines.clear();
        dispatch.ClearKeyLatches();
        dispatch.ExecuteHotKey("Normal", "Undo");
        // When the exit moves the position from 3 to 2, the undo counts as done and the panel gets
        // no command. When it stays at 3, the panel does the undo.
        EXPECT_EQ(journal.Has("23 hotkey Undo"), !takesBack);
        EXPECT_EQ(tools.CurrentTool, toolText) << "the tool was not taken up again";
        // A redo always goes to the panel.
        journal.lines.clear();
        dispatch.ClearKeyLatches();
        dispatch.ExecuteHotKey("Normal", "Redo");
        EXPECT_TRUE(journal.Has("23 hotkey Redo"));
        tools.ExitForm();
    }
}

TEST_F(THotKeyDispatchFixture, GroupingKeysFollowTheDepth) {
    RegisterFake(toolGrouping);
    RegisterFake(toolGroupingWorkshop);
    target.depth = 8;
    // The dispatcher asks the target for the depth and the switch asks the host, so both must be
    // set to the same value.
    host.depth = 8;
    dispatch.ExecuteHotKey("ColorGrouping", "FullColor");
    EXPECT_EQ(tools.CurrentTool, 0);
    dispatch.ExecuteHotKey("ColorGrouping", "AutoBy256");
    EXPECT_EQ(tools.CurrentTool, toolGrouping);
    EXPECT_EQ(journal.lines.back(), "5 hotkey AutoBy256");
    tools.ExitForm();
    target.depth = host.depth = 24;
    dispatch.ExecuteHotKey("ColorGrouping", "AutoBy256");
    EXPECT_EQ(tools.CurrentTool, 0);
    journal.lines.clear();
    dispatch.ExecuteHotKey("ColorGrouping", "FullColor");
    EXPECT_EQ(tools.CurrentTool, toolGroupingWorkshop);
    // At 24 bits this command opens the workshop and ends there; it is not handed on to the tool,
    // unlike AutoBy256 at 8 bits.
    EXPECT_FALSE(journal.Has("6 hotkey FullColor"));
}

TEST_F(THotKeyDispatchFixture, PenSizeStaysWithinItsRange) {
    dispatch.ExecuteHotKey("Textile", "LeftBracketPenSizeDecrement");
    // Decreasing at 0 stays at 0, so the two steps up give exactly 2; had it gone to -1 they would
    // give 1.
    EXPECT_EQ(target.pen, 0);
    dispatch.ExecuteHotKey("Textile", "RightBracketPenSizeIncrement");
    dispatch.ExecuteHotKey("Textile", "RightBracketPenSizeIncrement");
    EXPECT_EQ(target.pen, 2);
}

TEST_F(THotKeyDispatchFixture, ControlTOnlyWithoutATool) {
    RegisterFake(toolFill);
    tools.StartTool(toolFill);
    dispatch.ExecuteHotKey("Etc", "ControlT");
    EXPECT_FALSE(journal.Has("ctrl t"));
    tools.ExitForm();
    dispatch.ExecuteHotKey("Etc", "ControlT");
    EXPECT_TRUE(journal.Has("ctrl t"));
}

} // namespace

namespace {

class TClearingHost : public testsupport::TNullToolHost {
public:
    void ClearWindowIn() override { ++cleared; }
    int cleared = 0;
};

TEST(ToolSwitchKeys, DeleteClearsTheSelectionOutsideTheTools) {
    TClearingHost host;
    TToolSwitch tools(host);
    int key = 0x2E;
    tools.KeyDown(key, {});
    EXPECT_EQ(host.cleared, 1);
    // The key is still 0x2E here: clearing does not set it to zero, or this second call would find
    // no key to act on.
    tools.KeyDown(key, Qt::ShiftModifier);
    EXPECT_EQ(host.cleared, 2);
    // With a tool current only the plain key clears.
    tools.Register(testsupport::FakeToolDescriptor(toolFill, [] { return std::make_unique<ITool>(); }));
    tools.StartTool(toolFill);
    tools.KeyDown(key, Qt::ShiftModifier);
    EXPECT_EQ(host.cleared, 2);
    tools.KeyDown(key, {});
    EXPECT_EQ(host.cleared, 3);
}

} // namespace

namespace {

// The host of an N3D document whose manager takes what it is told to.
class TN3DHost : public TFakeHost {
public:
    using TFakeHost::TFakeHost;
    bool ActiveIsN3D() const override { return n3d; }
    // Notes the phase whether or not the event is taken. True lets it through, the same sense as
    // the answers of a tool.
    bool N3DManagerMouse(TMousePhase phase, const TToolMouse&) override {
        seen.push_back(phase);
        return !takes;
    }
    bool n3d = false, takes = false;
    std::vector<TMousePhase> seen;
};

TEST(ToolSwitchN3D, TheN3DManagerSeesTheImageEventsOfN3DDocumentsFirst) {
    struct TCase {
        const char* name;
        bool n3d, managerTakes;
        int tool;
        bool reachesTool;
    };
    // The last row is the odd one: the manager lets the event through, yet the 3D tool is not
    // asked and the event still counts as taken.
    const TCase cases[] = {
        {"raster design", false, true, toolFill, true},
        {"N3D, manager lets it through", true, false, toolFill, true},
        {"N3D, manager takes it", true, true, toolFill, false},
        {"N3D, the 3D tool", true, false, tool3D, false},
    };
    for (const TCase& c : cases) {
        TJournal journal;
        TN3DHost host(journal);
        host.n3d = c.n3d;
        host.takes = c.managerTakes;
        int alive = 0;  // outlives the switch, whose tools count it down when freed
        TToolSwitch tools(host);
        tools.Register(testsupport::FakeToolDescriptor(
            c.tool, [&] { return std::make_unique<TFakeTool>(journal, c.tool, &alive); }));
        ASSERT_TRUE(tools.StartTool(c.tool)) << c.name;
        TToolMouse mouse;
        mouse.x = 4, mouse.y = 5;
        const bool down = tools.MouseDown(mouse);
        // The fake tool writes no line for a move; its passage shows in the phases alone.
        tools.MouseMove(mouse);
        const bool up = tools.MouseUp(mouse);
        const std::string number = std::to_string(c.tool);
        EXPECT_EQ(journal.Has(number + " down 4,5"), c.reachesTool) << c.name;
        EXPECT_EQ(journal.Has(number + " up"), c.reachesTool) << c.name;
        if (!c.reachesTool) {
            EXPECT_FALSE(down) << c.name;   // taken: neither the colour pick nor the free pen follows
            EXPECT_FALSE(up) << c.name;
        }
        const std::vector<IToolHost::TMousePhase> phases = {IToolHost::mpDown, IToolHost::mpMove, IToolHost::mpUp};
        // For a raster design the manager is not consulted at all; for N3D it sees the three
        // phases in order, even when the tool is not reached.
        EXPECT_EQ(host.seen, c.n3d ? phases : std::vector<IToolHost::TMousePhase>{}) << c.name;
    }
}

} // namespace
