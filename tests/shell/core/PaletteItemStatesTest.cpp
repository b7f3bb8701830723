/*
 * Tests which palette items each rule turns on or off, the reasons given for items that are off,
 * the packing of saved item states and the layout of the pop-up menu. A rule takes a context and
 * returns a list of changes, which the tests fold into a map of final states. An item missing from
 * that map is one the rule leaves as it was, so the tests tell absent apart from off. Most
 * contexts start from a plain design of a given depth and change a few fields.
 */
#include "shell/core/PaletteItemReasons.h"
#include "shell/core/PaletteItemStates.h"
#include "shell/core/PaletteMenuLayout.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <utility>

namespace {

// The final state of each item after applying the changes in order.
std::map<std::string, bool> Final(const TItemChanges& changes) {
    std::map<std::string, bool> states;
    // The same item may appear more than once in a list; assigning in order lets the last change
    // win, as it would on the palette.
    for (const auto& [name, enabled] : changes)
        states[name] = enabled;
    return states;
}

// The remaining fields keep their defaults. A depth of 0 stands for no design.
TPaletteItemContext Design(int bits) {
    TPaletteItemContext c;
    c.BitsPerPixel = bits;
    return c;
}

// The expected map may be partial: items it does not list are not compared.
struct TCase {
    const char* what;
    TPaletteItemContext context;
    std::map<std::string, bool> expected;  // items whose final state is checked
};

TEST(PaletteItemStates, FollowDepthLayersSelectionAndRepeatDisplay) {
    TPaletteItemContext indexed = Design(8);
    TPaletteItemContext layered = Design(8);
    layered.LayerCount = 2;
    TPaletteItemContext repeatShown = Design(8);
    // Two separate flags: the display is on and the repeat layer is the current one. The
    // selectedRepeat context below sets just the first, which is enough to turn sbManualRepeat
    // off.
    repeatShown.RepeatDisplay = repeatShown.RepeatLayerCurrent = true;
    TPaletteItemContext selected = Design(8);
    selected.HasRegion = true;
    TPaletteItemContext selectedRepeat = selected;
    selectedRepeat.RepeatDisplay = true;
    // Copied from the selected context, so the only difference is the unfinished outline. That
    // turns sbMoveCopy and sbPatternRepeat off but leaves sbShadow on.
    TPaletteItemContext outlining = selected;
    outlining.OutlineUnfinished = true;
    TPaletteItemContext full = Design(24);
    // Needed for sbScan to come out on; the 8-bit case without it expects the item off.
    full.ScanningEnabled = true;
    TPaletteItemContext fullSelected = Design(24);
    fullSelected.HasRegion = true;
    TPaletteItemContext noWorkArea = selected;
    noWorkArea.HasWorkArea = false;

    const TCase cases[] = {
        {"8 bits, nothing selected", indexed,
         {{"sbWindow", true}, {"sbGrouping", true}, {"sbMoveCopy", false}, {"sb3D", false}, {"sbJacquard", true},
          {"sbSeparate", true}, {"sbManualRepeat", false}, {"sbScan", false}, {"sbPrint", true}}},
        {"8 bits, two layers", layered,
         {{"ColorCombo1", true}, {"sbJacquard", false}, {"sbSeparate", false}, {"ColorSeparate1", false}}},
        {"8 bits, repeat layer shown: separation keeps its state", repeatShown,
         {{"sbJacquard", false}, {"ColorCombo1", true}}},
        {"8 bits, selected", selected,
         {{"sbMoveCopy", true}, {"repeat1", true}, {"sbShadow", true}, {"sbManualRepeat", true}}},
        {"8 bits, selected with the repeat flag", selectedRepeat, {{"sbManualRepeat", false}, {"sbMoveCopy", true}}},
        {"8 bits, colour outline under way", outlining,
         {{"sbMoveCopy", false}, {"sbPatternRepeat", false}, {"sbShadow", true}}},
        {"8 bits, no work area object", noWorkArea, {{"sbMoveCopy", false}}},
        {"24 bits", full,
         {{"sbGrouping", false}, {"sbColorChange", true}, {"ColorChange1", true}, {"sb3D", true}, {"N3D1", true},
          {"sbStipple", false}, {"sbScan", true}, {"Scanning1", true}, {"sbMoveCopy", false}, {"Style1", true}}},
        {"24 bits, selected", fullSelected,
         {{"sbMoveCopy", true}, {"ColorChange1", true}, {"sbManualRepeat", true}, {"sbShadow", true}}},
    };
    for (const TCase& c : cases) {
        const auto states = Final(UpdateItemStates(c.context));
        for (const auto& [name, enabled] : c.expected) {
            // Stops the test before at() below would throw for an item that the rule never set.
            ASSERT_TRUE(states.count(name)) << c.what << ": " << name << " not set";
            EXPECT_EQ(states.at(name), enabled) << c.what << ": " << name;
        }
    }
    // In 8 bits the separation keeps its state under the repeat display.
    EXPECT_EQ(Final(UpdateItemStates(repeatShown)).count("sbSeparate"), 0u);
}

// The pop-up's Color Change and Color Combo start what their buttons start
// (Ctrl+H the colour change too): where the button is on, so is the entry,
// and neither is greyed for a reason the button does not know.
TEST(PaletteItemStates, TheColourEntriesOfThePopupFollowTheirButtons) {
    TPaletteItemContext layered = Design(8);
    layered.LayerCount = 2;
    TPaletteItemContext repeatShown = Design(8);
    repeatShown.RepeatDisplay = repeatShown.RepeatLayerCurrent = true;
    const std::pair<const char*, TPaletteItemContext> contexts[] = {
        {"8 bits", Design(8)}, {"8 bits, two layers", layered}, {"8 bits, repeat layer shown", repeatShown},
        {"24 bits, nothing selected", Design(24)}};
    const std::pair<const char*, const char*> entries[] = {{"ColorChange1", "sbColorChange"}, {"ColorCombo1", "sbCombo"}};
    for (const auto& [what, context] : contexts)
        for (const auto& rules : {UpdateItemStates(context), AutoRepItemStates(context)}) {
            // The automatic repeat display leaves the buttons it does not name as the rules before it set them.
            std::map<std::string, bool> states = Final(UpdateItemStates(context));
            // Lays the second rule's changes over the first's, as the palette would apply them in
            // turn. For UpdateItemStates itself this changes nothing.
            for (const auto& [name, enabled] : Final(rules)) states[name] = enabled;
            for (const auto& [entry, button] : entries) {
                ASSERT_TRUE(states.count(entry) && states.count(button)) << what << ": " << entry;
                EXPECT_EQ(states.at(entry), states.at(button)) << what << ": " << entry << " and " << button;
                // Equality alone would also hold with both off, so the entry must be on as well.
                EXPECT_TRUE(states.at(entry)) << what << ": " << entry;
            }
        }
}

TEST(PaletteItemStates, NothingChangesWithoutADesignOrWhileAVectorIsEdited) {
    EXPECT_TRUE(UpdateItemStates(Design(0)).empty());
    TPaletteItemContext editing = Design(8);
    editing.VectorEditing = true;
    EXPECT_TRUE(UpdateItemStates(editing).empty());
    TPaletteItemContext noControl = Design(24);
    // Depth 24 would otherwise bring many changes; the missing layer image alone must stop them.
    noControl.HasLayerImage = false;
    EXPECT_TRUE(UpdateItemStates(noControl).empty());
    // A depth other than 8 and 24 only turns printing on.
    EXPECT_EQ(UpdateItemStates(Design(1)).size(), 2u);
}

// The restriction names what it turns off and leaves other commands out of its list. Among the
// items given back at the end, sbScan alone stays off, since that context does not enable
// scanning.
TEST(PaletteItemStates, TheReflectionRestrictsToolsAndMoveCopyFollowsTheSelection) {
    TPaletteItemContext shown = Design(8);
    shown.ReflectionShown = true;
    auto states = Final(UpdateItemStates(shown));
    // sbMoveCopy is in this list only because nothing is selected yet; with a region it comes back
    // on below.
    for (const char* name : {"sbFill", "sbText", "Vector1", "PenManager.sbAirBrush", "WorkArea1", "sbMoveCopy"})
        EXPECT_FALSE(states.at(name)) << name;
    // The selection, clear, draw, undo, file and reflection commands are not restricted.
    for (const char* name : {"sbWindow", "sbClear", "sbDraw", "sbUndo", "sbFile", "sbReflection"})
        EXPECT_EQ(states.count(name), 0u) << name;
    // The same context goes on with a selection and scanning added while the reflection stays
    // shown, so the later results show what these two change.
    shown.HasRegion = true;
    shown.ScanningEnabled = true;
    states = Final(UpdateItemStates(shown));
    EXPECT_TRUE(states.at("sbMoveCopy"));
    EXPECT_TRUE(states.at("MoveCopy1"));
    EXPECT_TRUE(states.at("sbScan"));
    // The scan button and its menu entry part ways here: the button follows ScanningEnabled while
    // the entry stays off under the reflection.
    EXPECT_FALSE(states.at("Scanning1"));
    // Turning the reflection off gives the whole set back.
    for (const auto& [name, enabled] : Final(EnableToolItemStates(true, Design(8))))
        EXPECT_EQ(enabled, std::string(name) != "sbScan") << name;
}

// Entering and leaving treat FScanningItem in opposite ways. With ScannerState 0, entering turns
// it off and leaving does not name it; with 1, entering does not name it and leaving turns it on.
TEST(PaletteItemStates, TheRepeatDisplayTakesItemsAndGivesThemBack) {
    TPaletteItemContext c = Design(24);
    // Nothing is selected at this point, which is why sbMoveCopy is off at first and on once
    // HasRegion is set.
    c.ScannerState = 1;
    auto states = Final(AutoRepItemStates(c));
    EXPECT_FALSE(states.at("sbMoveCopy"));
    EXPECT_TRUE(states.at("sbColorChange"));
    EXPECT_TRUE(states.at("ColorChange1"));
    EXPECT_FALSE(states.at("FResizeCanvasItem"));
    EXPECT_EQ(states.count("FScanningItem"), 0u);  // the scanner opened at start keeps its item
    c.HasRegion = true;
    c.ScannerState = 0;
    states = Final(AutoRepItemStates(c));
    EXPECT_TRUE(states.at("sbMoveCopy"));
    EXPECT_TRUE(states.at("ColorChange1"));
    EXPECT_FALSE(states.at("FScanningItem"));
    states = Final(AutoRepExitStates(c));
    EXPECT_TRUE(states.at("FEnlargeCanvasItem"));
    EXPECT_EQ(states.count("FScanningItem"), 0u);  // no connection: the item stays as it is
    c.ScannerState = 1;
    EXPECT_TRUE(Final(AutoRepExitStates(c)).at("FScanningItem"));
}

TEST(PaletteItemStates, TheKasuriDialogKeepsItsButtonsOffWhateverTheRules) {
    // Contexts in which each rule turns drawing, pattern repeat or text on.
    TPaletteItemContext indexed = Design(8);
    indexed.HasRegion = true;
    TPaletteItemContext full = Design(24);
    full.HasRegion = true;
    TPaletteItemContext reflected = Design(8);
    reflected.ReflectionShown = true;
    // The table holds plain function pointers. The two lambdas capture nothing, so they convert to
    // that type, and they fix the first argument of EnableToolItemStates to give it the same
    // signature as the others.
    const std::pair<const char*, TItemChanges (*)(const TPaletteItemContext&)> rules[] = {
        {"update", UpdateItemStates},
        {"automatic repeat", AutoRepItemStates},
        {"automatic repeat ends", AutoRepExitStates},
        {"reflection", ReflectionItemStates},
        {"tools back", [](const TPaletteItemContext& c) { return EnableToolItemStates(true, c); }},
        {"tools off", [](const TPaletteItemContext& c) { return EnableToolItemStates(false, c); }},
    };
    const char* held[] = {"sbDraw", "sbPatternRepeat", "sbText"};
    // The loop variable is a copy, so the dialog flag can be switched on it. Three contexts with
    // six rules make 18 pairs.
    for (TPaletteItemContext c : {indexed, full, reflected}) {
        for (const auto& [what, rule] : rules) {
            const TItemChanges free = rule(c);
            c.KasuriOpen = true;
            const TItemChanges kept = rule(c);
            // Cleared again because the same copy serves the next rule, whose first call must run
            // without the dialog.
            c.KasuriOpen = false;
            const auto states = Final(kept);
            for (const char* name : held) {
                // Absent is not good enough here: a rule that merely left the button out would
                // keep whatever state it had before, which might be on.
                ASSERT_TRUE(states.count(name)) << what << ": " << name;
                EXPECT_FALSE(states.at(name)) << what << ": " << name;
            }
            // Everything else is as without the dialog.
            auto others = Final(free);
            // The held buttons may differ between the two runs, so they leave the comparison; the
            // loop above has already covered them.
            for (const char* name : held)
                others.erase(name);
            // at() throws when an item is missing, so the dialog must not make a rule drop an item
            // either.
            for (const auto& [name, enabled] : others)
                EXPECT_EQ(states.at(name), enabled) << what << ": " << name;
        }
    }
    // Without a design nothing changes, the dialog or not.
    TPaletteItemContext none = Design(0);
    none.KasuriOpen = true;
    EXPECT_TRUE(UpdateItemStates(none).empty());
    // Compares the whole map: exactly these three items are named, and all of them are turned on.
    EXPECT_EQ(Final(KasuriToolItemStates(true)), (std::map<std::string, bool>{{"sbDraw", true},
                                                                              {"sbPatternRepeat", true},
                                                                              {"sbText", true}}));
}

TEST(PaletteItemStates, SavedStatesKeepOnlyTheChosenStates) {
    // The fields are Visible, Enabled and Down in that order, so only the last is set and the
    // packed value is the issDown bit alone.
    const TSavedItemState hidden{false, false, true};
    const std::uint8_t saved = PackItemState(hidden, issAll);
    EXPECT_EQ(saved, issDown);
    // Starts as the opposite in every field, so each one must really be written, the two cleared
    // bits included.
    TSavedItemState restored{true, true, false};
    UnpackItemState(saved, issAll, restored);
    EXPECT_FALSE(restored.Visible);
    EXPECT_FALSE(restored.Enabled);
    EXPECT_TRUE(restored.Down);
    // A state outside the set is neither saved nor restored.
    TSavedItemState other{true, true, false};
    // The packed value has no bit set, as Enabled is false and Down is outside the set. Unpacking
    // must still clear Enabled, because the set and not the value decides which fields are
    // written.
    UnpackItemState(PackItemState(hidden, issEnabled), issEnabled, other);
    EXPECT_TRUE(other.Visible);
    EXPECT_FALSE(other.Enabled);
    EXPECT_FALSE(other.Down);
}

TEST(PaletteMenuLayout, EntriesAreUniqueAndTheirParentsComeFirst) {
    std::set<std::string> seen, menus;
    for (const TPaletteMenuEntry& entry : PaletteMenuLayout()) {
        // insert reports false in second when the name is already there, which marks a duplicate.
        EXPECT_TRUE(seen.insert(entry.name).second) << entry.name;
        // A top-level entry has a null parent and needs no menu before it.
        if (entry.parent) {
            EXPECT_TRUE(menus.count(entry.parent)) << entry.name << " before " << entry.parent;
        }
        // Entered after the parent check, so no entry can count as its own parent. Only submenus
        // go into this set, so a parent that is another kind of entry fails too.
        if (entry.kind == TPaletteMenuKind::SubMenu)
            menus.insert(entry.name);
        if (entry.kind == TPaletteMenuKind::Function) {
            EXPECT_GE(entry.flag, 0) << entry.name;
        }
    }
    // Both perspective entries press the same button: same tool, different tags.
    const auto PaletteMenuEntry = [](const char* name) {
        for (const TPaletteMenuEntry& entry : PaletteMenuLayout())
            if (std::strcmp(entry.name, name) == 0)
                return &entry;
        // The cast gives both returns the same type; a bare nullptr would break the deduction of
        // the lambda's return type.
        return static_cast<const TPaletteMenuEntry*>(nullptr);
    };
    EXPECT_EQ(PaletteMenuEntry("subPerspX1")->tool, PaletteMenuEntry("subPerspY1")->tool);
    EXPECT_EQ(PaletteMenuEntry("halfDVer1")->tag, 2);
    EXPECT_EQ(PaletteMenuEntry("halfDHor1")->tag, 3);
}

// Why an item is off: the one change of the context that turns it on.
// The item's state as the palette's rules leave it.
TItemRule RuleOf(const std::string& name) {
    return [name](const TPaletteItemContext& c) {
        const std::map<std::string, bool> states = Final(UpdateItemStates(c));
        const auto at = states.find(name);
        // An item the rules do not name counts as on. Without a design the list is empty, so
        // sbMoveCopy reads as on and its case expects None.
        return at == states.end() || at->second;
    };
}

struct TReasonCase {
    const char* what;
    TPaletteItemContext context;
    const char* item;
    TOffReason expected;
};

// Takes the context by value and returns the changed copy, which lets each case below state its
// difference from a plain design in one expression.
TPaletteItemContext With(TPaletteItemContext c, void (*change)(TPaletteItemContext&)) {
    change(c);
    return c;
}

// Each context is one step away from turning its item on. For the jacquard, two layers at 8 bits
// keep it off and going down to one is enough. The move with an open rectangle also has no region,
// yet the open corner is the reason expected, not the missing selection.
TEST(PaletteItemReasons, NameTheOneChangeThatTurnsTheItemOn) {
    const TReasonCase cases[] = {
        {"a part's tool on a design with nothing selected", Design(24), "sbMoveCopy", TOffReason::Selection},
        {"a 256-colour tool on a full-colour design", Design(24), "sbStipple", TOffReason::Indexed},
        {"the 3D mapping on a 256-colour design", Design(8), "sb3D", TOffReason::FullColour},
        {"the jacquard on a design of two layers", With(Design(8), [](TPaletteItemContext& c) { c.LayerCount = 2; }),
         "sbJacquard", TOffReason::OneLayer},
        {"the pattern repeat while the kasuri window is open, a part selected",
         With(Design(8), [](TPaletteItemContext& c) { c.HasRegion = c.KasuriOpen = true; }), "sbPatternRepeat",
         TOffReason::KasuriOpen},
        {"the fill while the reflection is on", With(Design(8), [](TPaletteItemContext& c) { c.ReflectionShown = true; }),
         "sbFill", TOffReason::Reflection},
        {"the move before the selection's outline is closed",
         With(Design(8), [](TPaletteItemContext& c) { c.HasRegion = c.OutlineUnfinished = true; }), "sbMoveCopy",
         TOffReason::OutlineOpen},
        {"the move while the rectangle's second corner is open",
         With(Design(24), [](TPaletteItemContext& c) { c.RectangleOpen = true; }), "sbMoveCopy", TOffReason::RectangleOpen},
        {"an item that is on", Design(24), "sb3D", TOffReason::None},
        {"no design", Design(0), "sbMoveCopy", TOffReason::None},
    };
    // The rule is built anew for each case from the item's name; the case text is printed only on
    // failure.
    for (const TReasonCase& c : cases)
        EXPECT_EQ(OffReason(c.context, RuleOf(c.item)), c.expected) << c.what;
}

TEST(PaletteItemReasons, AnItemTwoChangesAwayHasNoReason) {
    // On only in full colour with a part selected: from a 256-colour design
    // with nothing selected no single change helps, and none is named.
    const TItemRule both = [](const TPaletteItemContext& c) { return c.BitsPerPixel == 24 && c.HasRegion; };
    // Changing the depth to 24 still leaves no region, and selecting a part still leaves 8 bits,
    // so each change tried alone keeps the item off.
    EXPECT_EQ(OffReason(Design(8), both), TOffReason::None);
    EXPECT_EQ(OffReason(Design(24), both), TOffReason::Selection);
}

} // namespace
