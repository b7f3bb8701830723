// The main window's rules that need no window: menu state, tab captions,
// memory indicator, tool window layout, file entry points and the ordered
// start-up.
#include "app/core/FileEntryPoints.h"
#include "app/core/MenuState.h"
#include "app/core/StartupSequence.h"
#include "app/core/StatusArea.h"
#include "app/core/ToolWindowLayout.h"

#include <gtest/gtest.h>

namespace {

// Gives nullopt both for an item that is not in the map and for one whose enabled value is unset,
// so nullopt in a table means the state leaves that item alone. A mistyped item name also reads as
// nullopt: it fails a true or false row but passes a nullopt row.
std::optional<bool> Enabled(const TMenuState& s, const char* name) {
    auto it = s.items.find(QLatin1String(name));
    return it == s.items.end() ? std::nullopt : it->second.enabled;
}
// The same lookup for the check mark, which an item can have decided or left open independently of
// its enabled value.
std::optional<bool> Checked(const TMenuState& s, const char* name) {
    auto it = s.items.find(QLatin1String(name));
    return it == s.items.end() ? std::nullopt : it->second.checked;
}

// The base input of a program that has started and has no window. Start-up state 0 would freeze
// the menu and leave no items to compare.
TMenuStateInput Started() {
    TMenuStateInput in;
    in.startupState = 1;
    return in;
}
// Sets the window count and the active flag together, so the input describes a possible state. The
// depth is in bits per pixel: 8 for a 256-colour design, 24 for full colour.
TMenuStateInput Active(int depth) {
    TMenuStateInput in = Started();
    in.openWindows = 1;
    in.hasActive = true;
    in.activeDepth = depth;
    return in;
}

// One row per window state: the items each state decides.
struct TMenuRow {
    const char* what;
    TMenuStateInput in;
    // Only the items named here are compared, so a row says nothing about the others. An expected
    // nullopt is a check too: the item must stay undecided.
    std::vector<std::pair<const char*, std::optional<bool>>> enabled;
    std::vector<std::pair<const char*, std::optional<bool>>> checked;
};

TEST(MenuState, ItemsFollowTheWindowState) {
    std::vector<TMenuRow> rows;
    {
        TMenuStateInput in = Started();
        // State 0 leaves FScanningItem undecided, while state -1 in the last row enables it.
        in.scannerState = 0;
        rows.push_back({"nothing open", in,
                        {{"FCloseItem", false}, {"FPrintingItem", false}, {"FRasterizeItem", false}, {"EditItem", false},
                         {"ViewItem", false}, {"CaptureItem", false}, {"ImageItem", false}, {"COverwriteItem", false},
                         {"VLayerItem", false}, {"MotiveLoad", false}, {"ReOpen1", false}, {"WTileItem", false},
                         {"FNewCanvasFullItem", true}, {"FScanningItem", std::nullopt}, {"CEditItem", false},
                         {"FSaveItem", false}, {"FSaveAsItem", false}, {"FExportItem", false}},
                        {{"VN3DItem", std::nullopt}, {"MotiveLoad", std::nullopt}, {"VStatusBarItem", true}}});
    }
    {
        TMenuStateInput in = Active(8);
        // A selection alone is not enough for CaptureItem and ImageItem: they stay off at 8 bits
        // and come on in the next row at 24, while COverwriteItem and CInsertItem are on at both
        // depths.
        in.activeHasSelection = true;
        rows.push_back({"256 colours with a selection", in,
                        {{"CaptureItem", false}, {"ImageItem", false}, {"COverwriteItem", true}, {"CInsertItem", true},
                         {"FResizeCanvasItem", true}, {"FCloseItem", true}, {"EditItem", true}, {"VLayerItem", true},
                         {"FSaveItem", true}, {"FSaveAsItem", true}, {"FExportItem", true}},
                        {}});
    }
    {
        TMenuStateInput in = Active(24);
        in.activeHasSelection = true;
        in.layerVisible = true;
        rows.push_back({"full colour with a selection", in,
                        {{"CaptureItem", true}, {"ImageItem", true}, {"COverwriteItem", true}, {"CInsertItem", true}},
                        {{"VLayerItem", true}}});
    }
    {
        TMenuStateInput in = Active(24);
        // A shown repeat blocks the two canvas size items but not closing the window.
        in.activeRepeat = true;
        rows.push_back({"repeat shown", in,
                        {{"FResizeCanvasItem", false}, {"FEnlargeCanvasItem", false}, {"FCloseItem", true}}, {}});
    }
    {
        TMenuStateInput in = Active(24);
        in.activeIsN3D = true;
        // The layer window is visible here too, yet its item is neither enabled nor checked: the
        // N3D document outweighs the flag that gives the check mark in the full-colour row.
        in.layerVisible = true;
        rows.push_back({"N3D document", in, {{"VLayerItem", false}}, {{"VLayerItem", false}}});
    }
    {
        TMenuStateInput in = Active(24);
        // One entry per capture, true where the fill tool made it. With {true} there is nothing
        // for the user to edit; {true, false} adds one capture of the user's own and turns the
        // items on.
        in.captureFromFillTool = {true};
        rows.push_back({"only the fill tool's capture", in, {{"CEditItem", false}, {"CDeleteAllItem", false}}, {}});
        in.captureFromFillTool = {true, false};
        rows.push_back({"one user capture", in, {{"CEditItem", true}, {"CDeleteAllItem", true}}, {}});
        // The entries from the row before are still set, so this shows that a missing list leaves
        // the item undecided whatever they hold. Each push_back copies the input, so changing it
        // here does not touch the rows already added.
        in.captureListExists = false;
        rows.push_back({"no capture list", in, {{"CEditItem", std::nullopt}}, {}});
    }
    {
        TMenuStateInput in = Started();
        in.scannerState = -1;
        in.motiveLibVisible = true;
        in.windowLibVisible = false;
        in.n3dVisible = true;
        in.statusBarVisible = false;
        in.toolPaletteVisible = true;
        in.paletteVisible = true;
        rows.push_back({"deferred scanner, library windows made", in,
                        {{"FScannerSetupItem", true}, {"FScanningItem", true}},
                        {{"MotiveLoad", true}, {"ReOpen1", false}, {"VN3DItem", true}, {"VStatusBarItem", false},
                         {"VMainMenuItem", true}, {"VPaletteItem", true}, {"VPenItem", false}}});
    }
    for (const TMenuRow& row : rows) {
        const TMenuState s = ComputeMenuState(row.in);
        // Has to come before the comparisons: a frozen state has no items, so every expected
        // nullopt would pass without testing anything. As an assertion it ends the whole test at
        // the first frozen row.
        ASSERT_FALSE(s.frozen) << row.what;
        for (const auto& [name, value] : row.enabled)
            EXPECT_EQ(Enabled(s, name), value) << row.what << ": " << name << " enabled";
        for (const auto& [name, value] : row.checked)
            EXPECT_EQ(Checked(s, name), value) << row.what << ": " << name << " checked";
    }
}

TEST(MenuState, TimersToolWindowsAndPaletteRefresh) {
    const TMenuState none = ComputeMenuState(Started());
    EXPECT_FALSE(none.timersOn);
    EXPECT_FALSE(none.toolWindowsEnabled);
    EXPECT_TRUE(none.closePaletteItems);
    EXPECT_EQ(none.paletteRefresh, TMenuState::EmptyPalette);
    EXPECT_EQ(none.layerPanelEnabled, false);

    TMenuStateInput in = Active(24);
    in.activeRepeat = true;
    // The active layer is the one the repeat belongs to, which gives AutoRepeatItems. Further down
    // the active layer becomes 1 while the repeat stays on 2, and the palette goes back to
    // NormalItems although activeRepeat is still set.
    in.activeLayerNo = in.activeRepeatLayerNo = 2;
    in.activeMirror = true;
    in.currentTool = 11;
    const TMenuState s = ComputeMenuState(in);
    EXPECT_TRUE(s.timersOn);
    EXPECT_TRUE(s.toolWindowsEnabled);
    EXPECT_FALSE(s.closePaletteItems);
    EXPECT_EQ(s.paletteRefresh, TMenuState::AutoRepeatItems);
    EXPECT_EQ(s.layerPanelEnabled, false);   // mirror drawing
    EXPECT_TRUE(s.fillToolRefresh);
    in.activeLayerNo = 1;
    in.activeMirror = false;
    EXPECT_EQ(ComputeMenuState(in).paletteRefresh, TMenuState::NormalItems);
    EXPECT_EQ(ComputeMenuState(in).layerPanelEnabled, true);
    in.activeIsN3D = true;
    EXPECT_TRUE(ComputeMenuState(in).hideLayerPanel);
}

// Each cause of freezing is switched on alone and taken back before the next, so no check can pass
// because of an earlier one. The last check shows that start-up state 2 does not freeze by itself.
TEST(MenuState, FrozenWhileStartingTypingTextOrGrouping) {
    TMenuStateInput in = Active(24);
    in.startupState = 0;
    EXPECT_TRUE(ComputeMenuState(in).frozen);
    EXPECT_TRUE(ComputeMenuState(in).items.empty());
    in.startupState = 2;
    in.vectorTextEditing = true;
    EXPECT_TRUE(ComputeMenuState(in).frozen);
    in.vectorTextEditing = false;
    in.currentTool = 6;
    EXPECT_TRUE(ComputeMenuState(in).frozen);
    in.currentTool = 0;
    EXPECT_FALSE(ComputeMenuState(in).frozen);
}

TEST(StatusArea, TabCaptionsFitEightyPixels) {
    // Ten pixels for each character make the widths exact and independent of the fonts on the test
    // machine.
    const auto tenEach = [](const QString& text) { return int(text.size()) * 10; };
    EXPECT_EQ(FitTabCaption("Noname1.", tenEach), "Noname1.");           // 80 pixels fit
    // 12 characters, 120 pixels: 12 * 80 / 120 - 3 = 5 characters kept.
    EXPECT_EQ(FitTabCaption("Noname12.tfc", tenEach), "Nonam...");
    // A tab too narrow for even three characters keeps none rather than failing.
    EXPECT_EQ(FitTabCaption("design.tfc", tenEach, 41), "...");
    // The formula gives 10 * 41 / 100 - 3 = 1 at 41 pixels and 10 * 10 / 100 - 3 = -2 here. The
    // negative count must not reach the string cutting as a length.
    EXPECT_EQ(FitTabCaption("design.tfc", tenEach, 10), "...");
    // An empty caption measures 0 pixels, so it has to be returned as fitting before anything is
    // divided by its width.
    EXPECT_EQ(FitTabCaption("", tenEach), "");
}

// The samples follow the given width less 640, with a floor of 100: 1000 gives 360, 740 lands
// exactly on the floor, and 700 would give 60 and is raised to 100.
TEST(StatusArea, HintPanelWidth) {
    EXPECT_EQ(HintPanelWidth(1000), 360);
    EXPECT_EQ(HintPanelWidth(740), 100);
    EXPECT_EQ(HintPanelWidth(700), 100);
    EXPECT_EQ(HintPanelWidth(0), 100);
}

TEST(StatusArea, MemoryIndicatorShowsBelowATenth) {
    // MemFree is there to be ignored: 10 of 1000 would read as 1%, while the expected 9% can only
    // come from MemAvailable.
    const auto status = ParseMemInfo("MemTotal:       1000 kB\nMemFree:          10 kB\nMemAvailable:     90 kB\n");
    ASSERT_TRUE(status);
    EXPECT_EQ(status->totalKiB, 1000u);
    EXPECT_EQ(LowMemoryText(*status), "9%");
    EXPECT_EQ(LowMemoryText({100, 1000}), "");   // 10 % is enough
    // The percentage is cut, not rounded: 99 of 1000 is 9.9 % and shows as 9%. Rounding would show
    // 10%, a value at which the indicator should already be blank.
    EXPECT_EQ(LowMemoryText({99, 1000}), "9%");
    EXPECT_EQ(LowMemoryText({0, 1000}), "0%");
    // Without MemAvailable there is no result rather than a zero, which would show as 0%. A total
    // of zero is refused as well, since the percentage divides by it.
    EXPECT_FALSE(ParseMemInfo("MemTotal: 1000 kB\n"));
    EXPECT_FALSE(ParseMemInfo("MemTotal: 0 kB\nMemAvailable: 0 kB\n"));
    EXPECT_FALSE(ParseMemInfo(QByteArray("garbage\0\xff", 9)));
    EXPECT_TRUE(ReadMemoryStatus());   // the kernel of the test machine
}

// Every window ends 2 pixels from the client's right edge, whatever its own width: the pen window
// is at 1000 - 150 - 2 = 848. Separate windows are stacked with 1 pixel between them, so the full
// view starts at 2 + 100 + 1 = 103 and the palette at 103 + 120 + 1 = 224.
TEST(ToolWindowLayout, SeparateAndTabbedColumns) {
    TToolWindowSizes s;
    s.client = {1000, 700};
    s.pen = {150, 100};
    s.fullView = {160, 120};
    s.palette = {200, 210};
    s.toolPalette = {204, 78};
    s.layer = {180, 150};
    TToolWindowPlaces p = ArrangeToolWindows(s);
    EXPECT_EQ(p.placedPen, QPoint(848, 2));
    EXPECT_EQ(p.placedFullView, QPoint(838, 103));
    EXPECT_EQ(p.placedPalette, QPoint(798, 224));
    EXPECT_EQ(p.placedToolPalette, QPoint(794, 435));
    EXPECT_EQ(p.placedLayer, QPoint(818, 514));

    // The tab window takes the place of the pen and full view windows at the top of the column.
    // The gaps go as well: the palette starts at 2 + 240 = 242, the tool palette at 242 + 210 =
    // 452 and the layer window at 452 + 78 = 530.
    s.tabWindow = QSize(170, 240);
    p = ArrangeToolWindows(s);
    EXPECT_EQ(p.tabWindow, QPoint(1000 - 170 - 2, 2));   // inside, though wider than the pen manager
    EXPECT_EQ(p.placedPalette, QPoint(798, 242));       // right under the tab window, no gap
    EXPECT_EQ(p.placedToolPalette, QPoint(794, 452));
    EXPECT_EQ(p.placedLayer, QPoint(818, 530));
    EXPECT_EQ(p.pen, QPoint(848, 2));                   // the defaults keep their gaps
    EXPECT_EQ(p.layer, QPoint(818, 514));
}

// The left edge is not held at 0: 100 - 204 - 2 gives -106, so the right edge keeps its distance
// and the window's left part lies outside the client.
TEST(ToolWindowLayout, ANarrowClientLeavesTheColumnAtANegativeLeft) {
    TToolWindowSizes s;
    s.client = {100, 700};
    s.palette = {200, 300};
    s.toolPalette = {204, 78};
    EXPECT_EQ(ArrangeToolWindows(s).placedToolPalette.x(), 100 - 204 - 2);
}

TEST(FileEntryPoints, ExtensionRule) {
    struct Row { const char* name; int kind; const char* result; } rows[] = {
        {"pattern", 1, "pattern.tex"},   {"pattern.TEX", 1, "pattern.TEX"}, {"pattern.tfc", 1, "pattern.tfc.tex"},
        {"pattern", 2, "pattern.tfc"},   {"a.b", 18, "a.b.svg"},            {"pattern", 22, "pattern"},
        {"pattern", 26, "pattern"},      {"pattern", 28, "pattern"},        {"pattern", 0, "pattern"},
        {"scan.Jpg", 8, "scan.Jpg"},
    };
    // An extension is added, never exchanged: only the kind's own extension, in any case, counts
    // as present, so pattern.tfc as kind 1 becomes pattern.tfc.tex. Kinds without an extension
    // return the name as it is.
    for (const Row& row : rows)
        EXPECT_EQ(FileKindByExtension(row.name, row.kind), row.result) << row.name << " " << row.kind;
    // With the 3D switch on the 3D kinds get theirs; the other kinds are as before.
    const Row on[] = {{"garment", 26, "garment.t3d"}, {"garment.T3D", 26, "garment.T3D"},
                      {"body", 28, "body.n3d"},       {"body.t3d", 28, "body.t3d.n3d"},
                      {"pattern", 1, "pattern.tex"},  {"pattern", 27, "pattern"}};
    // The third argument is the 3D switch. Without it, kinds 26 and 28 left the name alone in the
    // rows above.
    for (const Row& row : on)
        EXPECT_EQ(FileKindByExtension(row.name, row.kind, true), row.result) << row.name << " " << row.kind;
}

TEST(FileEntryPoints, HandedOverPaths) {
    // The length is given because a QByteArray made from a plain literal would stop at the first
    // zero byte and lose the terminator under test.
    EXPECT_EQ(HandedOverPath(QByteArray("/home/u/a.TEX\0", 14)), "/home/u/a.TEX");
    // No terminator: the message's own length ends it.
    EXPECT_EQ(HandedOverPath("/home/u/b.dxf"), "/home/u/b.dxf");
    // Only up to the first zero byte.
    EXPECT_EQ(HandedOverPath(QByteArray("/x/c.png\0/x/d.bmp", 17)), "/x/c.png");
    // A zero byte in front gives an empty path; what follows it must not be taken for one.
    EXPECT_EQ(HandedOverPath(QByteArray("\0/x/d.bmp", 9)), "");
}

TEST(OrderedSteps, AFailureAtAnyStepFreesInItsOwnOrderAndReportsOneCode) {
    const QStringList names = {"font", "window", "table"};
    // The last round, with failing at 3, is the one in which no step fails.
    for (int failing = 0; failing <= names.size(); ++failing) {
        QStringList log;
        TOrderedSteps steps;
        steps.Add("font", [&] { log << "made font"; return true; }, 0x40000010);
        // No code is given for this step, so its failure has to report the default 0x40000200; the
        // other two pass their own.
        steps.Add("window", [&] { log << "made window"; return true; });
        steps.Add("table", [&] { log << "made table"; return true; }, 0x40000010);
        steps.AddCleanUp("free table", [&] { log << "free table"; });
        steps.AddCleanUp("free font", [&] { log << "free font"; });
        // Returning false fails the step before its work runs, so a failing step leaves no "made"
        // line. In the last round value() gives a default string, which matches no step, where an
        // index past the end would be invalid.
        steps.BeforeStep = [&](const QString& step) { return step != names.value(failing); };
        QString failedStep;
        std::uint32_t code = 0;
        steps.Failed = [&](const QString& step, std::uint32_t c) { failedStep = step, code = c; };
        const bool ran = steps.Run();
        EXPECT_EQ(ran, failing == names.size());
        if (ran) {
            EXPECT_EQ(log, QStringList({"made font", "made window", "made table"}));
            // A successful run must not clean up, and the checks below would index names past its
            // end.
            continue;
        }
        EXPECT_EQ(failedStep, names[failing]);
        EXPECT_EQ(code, failing == 1 ? 0x40000200u : 0x40000010u);
        // All clean-ups run in the order they were added, whichever step failed. With failing at 1
        // the log is "made font", "free table", "free font": the table is freed though it was
        // never made, so a clean-up has to cope with something that does not exist.
        EXPECT_EQ(log.mid(failing), QStringList({"free table", "free font"})) << failing;
        EXPECT_EQ(log.size(), failing + 2);
    }
}

} // namespace
