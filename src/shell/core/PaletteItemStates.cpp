/*
 * Turns the state of the design and program into ordered lists of (item, enabled) changes. The
 * lists are meant to be applied from front to back: a rule first sets a broad default and then
 * adds corrections, so one item may occur several times and its last entry counts. Items a list
 * does not name keep their state. UpdateItemStates picks the rule by vector editing, reflection
 * and bit depth, while the automatic repeat has rules of its own. Held closes these lists so that
 * an open kasuri dialog has the last word.
 */
#include "shell/core/PaletteItemStates.h"

#include <initializer_list>
#include <string_view>
#include <utility>

namespace {
// Appends without looking for earlier entries of the same name. Only the pointer is stored, so the
// names must outlive the list, as string literals do.
void Set(TItemChanges& out, std::initializer_list<const char*> names, bool enabled) {
    for (const char* name : names)
        out.emplace_back(name, enabled);
}

// The kasuri dialog's buttons stay off after any rule, while it is open.
TItemChanges Held(const TPaletteItemContext& c, TItemChanges out) {
    if (c.KasuriOpen) {
        // These go at the end so that they overrule earlier entries: a true for "sbPatternRepeat"
        // from the selection rules is followed by this false.
        const TItemChanges held = KasuriToolItemStates(false);
        out.insert(out.end(), held.begin(), held.end());
    }
    return out;
}

// The flag alone is not enough: the repeat counts as shown only while its own layer is the current
// one.
bool RepeatShown(const TPaletteItemContext& c) { return c.RepeatDisplay && c.RepeatLayerCurrent; }

// Rules for 8-bit designs, from general to special: tools that work without a selection, then
// layers, then the selection. With several layers both the Jacquard and the separation items go
// off; with the repeat shown on a single layer only the Jacquard items do, and the separation
// items get no entry and so keep their state.
void IndexedStates(const TPaletteItemContext& c, TItemChanges& out) {
    // The pop-up's Color Combo does what the button does: the style
    // combination takes the design's style objects, whatever its layers.
    Set(out, {"sbWindow", "sbColorChange", "ColorChange1", "sbGrouping", "Grouping1", "sbFill", "Fill1",
              "sbSpreadFill", "SpreadFill1", "sbStipple", "Stipple1", "sbStyle", "Style1", "sbStripe", "Stripe1",
              "sbSmooth", "Smooth1", "sbScratch", "Scratch1", "sbVector", "sbCombination", "sbCombiResult",
              "sbPicture", "sbPoint", "sbCombo", "ColorCombo1", "sbImageAssemble"},
        true);
    // The tools that need a selection start off here and are turned on again below. With a region
    // selected, "sbMoveCopy" therefore gets false first and true later, and ends on.
    Set(out, {"sbMoveCopy", "MoveCopy1", "sbManualRepeat", "sbAutoRepeat", "repeat1", "sbRepro", "Reproportion1",
              "sbPatternRepeat", "PatternRepeat1", "sb3D", "N3D1", "sbShadow", "Shadow1"},
        false);
    // Layers and the repeat display.
    if (c.LayerCount > 1)
        Set(out, {"sbJacquard", "Jacquard1", "sbSeparate", "ColorSeparate1"}, false);
    else if (RepeatShown(c))
        Set(out, {"sbJacquard", "Jacquard1"}, false);
    else
        Set(out, {"sbJacquard", "Jacquard1", "sbSeparate", "ColorSeparate1"}, true);
    // Selection.
    if (c.HasWorkArea) {
        // A work area without a region changes nothing, so the selection tools stay off as set
        // above.
        if (c.HasRegion) {
            Set(out, {"sbMoveCopy", "MoveCopy1", "sbAutoRepeat", "repeat1", "sbRepro", "Reproportion1",
                      "sbPatternRepeat", "PatternRepeat1", "sbShadow", "Shadow1"},
                true);
            // This asks for the repeat flag itself and not RepeatShown, so manual repeat is off
            // during the repeat display whichever layer is current.
            out.emplace_back("sbManualRepeat", !c.RepeatDisplay);
        }
        // This has to follow the region block, because an unfinished outline takes these tools
        // back even when a region exists.
        if (c.OutlineUnfinished)
            Set(out, {"sbMoveCopy", "MoveCopy1", "sbManualRepeat", "sbAutoRepeat", "repeat1", "sbRepro",
                      "Reproportion1", "sbPatternRepeat", "PatternRepeat1"},
                false);
    }
    Set(out, {"sbScan", "Scanning1"}, c.ScanningEnabled);
}

// Rules for 24-bit designs. Layer count, repeat display and an unfinished outline are not asked
// here; beyond the depth, only the selection and the Scanning item count.
void FullColourStates(const TPaletteItemContext& c, TItemChanges& out) {
    // The style library works on full-colour designs too (black lines, the
    // vector library): its pop-up entry is the way to it the palette shows.
    // So do the colour change's HLS and CMY (on the whole design when nothing
    // is selected) and the style combination: their entries follow their buttons.
    // Grouping is off here and on again by the workshop's own rule, which
    // groups a full-colour design (its descriptor, with the pop-up's entry).
    Set(out, {"sbWindow", "sbColorChange", "ColorChange1", "sbFill", "Fill1", "sbSpreadFill", "SpreadFill1", "sbStyle",
              "Style1", "sbStripe", "Stripe1", "sbScratch", "Scratch1", "sbVector", "sbCombination", "sbCombiResult",
              "sbPicture", "sbPoint", "sbCombo", "ColorCombo1", "sbImageAssemble"},
        true);
    Set(out, {"sbMoveCopy", "MoveCopy1", "sbGrouping", "Grouping1", "sbManualRepeat", "sbAutoRepeat", "repeat1",
              "sbRepro", "Reproportion1", "sbStipple", "Stipple1", "sbPatternRepeat", "PatternRepeat1", "sbSmooth",
              "Smooth1", "sbSeparate", "ColorSeparate1", "sbJacquard", "Jacquard1", "sbShadow", "Shadow1"},
        false);
    // The 3D items are on for full colour without a selection, whereas the 8-bit rules turn them
    // off.
    Set(out, {"sb3D", "N3D1"}, true);
    Set(out, {"sbScan", "Scanning1"}, c.ScanningEnabled);
    // Comes after the block that turns these items off, so with a region the later true counts.
    if (c.HasWorkArea && c.HasRegion)
        Set(out, {"sbMoveCopy", "MoveCopy1", "sbManualRepeat", "sbAutoRepeat", "repeat1", "sbRepro", "Reproportion1",
                  "sbPatternRepeat", "PatternRepeat1", "sbShadow", "Shadow1"},
            true);
}
} // namespace

TItemChanges KasuriToolItemStates(bool enabled) {
    TItemChanges out;
    Set(out, {"sbDraw", "sbPatternRepeat", "sbText"}, enabled);
    return out;
}

TItemChanges UpdateItemStates(const TPaletteItemContext& c) {
    TItemChanges out;
    // An empty list means that nothing is to be applied: the items stay as they are and are not
    // turned off.
    if (c.VectorEditing || c.BitsPerPixel == 0 || !c.HasLayerImage)
        return out;
    // Reflection goes before the choice by depth and replaces those rules entirely. Held is not
    // needed here, since EnableToolItemStates has already added its entries.
    if (c.ReflectionShown)
        return ReflectionItemStates(c);
    Set(out, {"sbPrint", "Printing1"}, true);
    // Another depth, such as 1 bit, gets only the print items, and the kasuri entries if that
    // dialog is open.
    if (c.BitsPerPixel == 8)
        IndexedStates(c, out);
    else if (c.BitsPerPixel == 24)
        FullColourStates(c, out);
    return Held(c, std::move(out));
}

TItemChanges AutoRepItemStates(const TPaletteItemContext& c) {
    TItemChanges out;
    const bool region = c.HasWorkArea && c.HasRegion;
    Set(out, {"sbWindow", "sbDraw", "sbAutoRepeat", "repeat1"}, true);
    Set(out, {"sbMoveCopy", "MoveCopy1", "sbAfter", "After1", "sbRepro", "Reproportion1", "sbManualRepeat"}, false);
    // Must follow the line that turns these items off. Manual repeat is not among them, so it
    // stays off during the automatic repeat even with a region.
    if (region)
        Set(out, {"sbMoveCopy", "MoveCopy1", "sbRepro", "Reproportion1"}, true);
    Set(out, {"sbGrouping", "Grouping1"}, false);
    // The colour change works on either depth, selected or not; the style
    // combination's entry keeps its button's state, which this leaves alone.
    Set(out, {"sbColorChange", "ColorChange1"}, true);
    Set(out, {"sbJacquard", "Jacquard1", "sbStipple", "Stipple1", "sbStyle", "Style1", "sbPatternRepeat",
              "PatternRepeat1", "sbSmooth", "Smooth1", "sbSeparate", "ColorSeparate1", "sbScratch", "Scratch1", "sb3D",
              "N3D1", "sbPrint", "Printing1"},
        false);
    out.emplace_back("sbScan", c.ScanningEnabled);
    Set(out, {"Scanning1", "sbImageAssemble"}, false);
    // With state 1 no entry is made and the item keeps its state; with 0 or -1 it is turned off.
    if (c.ScannerState != 1)
        out.emplace_back("FScanningItem", false);
    Set(out, {"FResizeCanvasItem", "FEnlargeCanvasItem"}, false);
    Set(out, {"sbStitch", "Stitch1", "sbText", "Text1", "sbStripe", "Stripe1", "sbReflection"}, true);
    return Held(c, std::move(out));
}

// Turns on the items that do not depend on the design's content. Others that AutoRepItemStates
// turned off, such as "sbMoveCopy" and "sbJacquard", get no entry and stay off until a rule that
// looks at the design, such as UpdateItemStates, names them.
TItemChanges AutoRepExitStates(const TPaletteItemContext& c) {
    TItemChanges out;
    Set(out, {"sbWindow", "sbClear", "sbGrouping", "sbDraw", "sbUndo", "sbManualRepeat", "sbReflection", "sbStitch",
              "Stitch1", "sbText", "Text1", "sbPrint", "Printing1"},
        true);
    out.emplace_back("sbScan", c.ScanningEnabled);
    Set(out, {"Scanning1", "sbAfter", "After1", "sbImageAssemble"}, true);
    if (c.ScannerState != 0)
        out.emplace_back("FScanningItem", true);
    Set(out, {"FResizeCanvasItem", "FEnlargeCanvasItem"}, true);
    return Held(c, std::move(out));
}

// Depth, layers and selection are not looked at: with true, tools that UpdateItemStates would keep
// off for the design are turned on as well.
TItemChanges EnableToolItemStates(bool enabled, const TPaletteItemContext& c) {
    TItemChanges out;
    Set(out, {"sbMoveCopy", "MoveCopy1", "sbColorChange", "ColorChange1", "sbGrouping", "Grouping1",
              "sbManualRepeat", "repeat1", "sbAutoRepeat", "AutoRepeat1", "sbFill", "Fill1", "sbSpreadFill",
              "SpreadFill1", "sbStipple", "Stipple1", "sbStyle", "Style1", "sbPatternRepeat", "PatternRepeat1", "sb3D",
              "sbRepro", "Reproportion1", "sbAfter", "After1", "sbStripe", "Stripe1", "sbSeparate", "ColorSeparate1",
              "sbStitch", "Stitch1", "sbText", "Text1", "ColorCombo1", "sbSmooth", "Smooth1", "sbScratch", "Scratch1",
              "sbJacquard", "Jacquard1", "sbVector", "sbCombination", "sbCombiResult", "sbPicture", "sbPoint",
              "sbCombo", "Vector1", "sbImageAssemble", "sbShadow", "Shadow1", "sbPrint", "Printing1", "Scanning1"},
        enabled);
    // The scan button follows the Scanning item even when enabled is false, while the pop-up's
    // "Scanning1" above follows enabled.
    out.emplace_back("sbScan", c.ScanningEnabled);
    Set(out, {"PenManager.sbAirBrush", "PenManager.sbCrayon", "PenManager.sbWater", "PenManager.sbScratch",
              "PenManager.sbMask", "WorkArea1", "Motive1"},
        enabled);
    return Held(c, std::move(out));
}

TItemChanges ReflectionItemStates(const TPaletteItemContext& c) {
    TItemChanges out = EnableToolItemStates(false, c);
    // Added behind the entries of Held. That does no harm because the kasuri list does not contain
    // these two items; a name from that list added here would overrule it.
    if (c.HasWorkArea && c.HasRegion)
        Set(out, {"sbMoveCopy", "MoveCopy1"}, true);
    return out;
}

// States outside the set are written as 0, which looks the same as off, so the byte has to be
// unpacked with the same set. A visible, enabled item that is not down packs to 1 | 2 = 3 with
// issAll, and to 2 with issEnabled alone.
std::uint8_t PackItemState(const TSavedItemState& s, std::uint8_t set) {
    std::uint8_t bits = 0;
    if ((set & issVisible) && s.Visible)
        bits |= issVisible;
    if ((set & issEnabled) && s.Enabled)
        bits |= issEnabled;
    if ((set & issDown) && s.Down)
        bits |= issDown;
    return bits;
}

void UnpackItemState(std::uint8_t saved, std::uint8_t set, TSavedItemState& s) {
    // The set is tested and not the saved bit, so that a saved 0 can switch a state off. Saved 3
    // with the set issEnabled | issDown gives Enabled true and Down false, and leaves Visible
    // alone.
    if (set & issVisible)
        s.Visible = (saved & issVisible) != 0;
    if (set & issEnabled)
        s.Enabled = (saved & issEnabled) != 0;
    if (set & issDown)
        s.Down = (saved & issDown) != 0;
}
