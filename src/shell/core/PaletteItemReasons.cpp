/*
 * Finds a reason by trial: OffReason applies one change at a time to a copy of the context and
 * asks the item's rule again. The first change that turns the item on gives the reason, so the
 * order of the table decides when several would do. OffReasonText then turns the reason into a
 * text number, or -1 for None.
 */
#include "shell/core/PaletteItemReasons.h"

#include <array>
#include <utility>

namespace {

using TChange = void (*)(TPaletteItemContext&);

// The changes, in the order they are asked: a state the designer can end
// first, then what the design lacks.
constexpr std::array<std::pair<TOffReason, TChange>, 10> kChanges{{
    {TOffReason::Reflection, [](TPaletteItemContext& c) { c.ReflectionShown = false; }},
    {TOffReason::KasuriOpen, [](TPaletteItemContext& c) { c.KasuriOpen = false; }},
    {TOffReason::OutlineOpen, [](TPaletteItemContext& c) { c.OutlineUnfinished = false; }},
    {TOffReason::RepeatShown, [](TPaletteItemContext& c) { c.RepeatDisplay = false; }},
    {TOffReason::OneLayer, [](TPaletteItemContext& c) { c.LayerCount = 1; }},
    // A rectangle whose second corner is still to come is the selection on its way.
    {TOffReason::RectangleOpen, [](TPaletteItemContext& c) {
         // Without this test the entry would act just like Selection below, and standing earlier
         // it would be reported even when no rectangle had been started.
         if (!c.RectangleOpen) return;
         c.RectangleOpen = false;
         c.HasWorkArea = true;
         c.HasRegion = true;
     }},
    {TOffReason::Selection, [](TPaletteItemContext& c) {
         // Both flags are set because the item rules ask for a region only together with a work
         // area.
         c.HasWorkArea = true;
         c.HasRegion = true;
     }},
    {TOffReason::Indexed, [](TPaletteItemContext& c) { c.BitsPerPixel = 8; }},
    {TOffReason::FullColour, [](TPaletteItemContext& c) { c.BitsPerPixel = 24; }},
    {TOffReason::Scanner, [](TPaletteItemContext& c) { c.ScanningEnabled = true; }},
}};

} // namespace

TOffReason OffReason(const TPaletteItemContext& now, const TItemRule& on) {
    // An empty rule must be caught first, as calling it would throw. Without a design no reason is
    // sought.
    if (!on || now.BitsPerPixel == 0 || on(now)) return TOffReason::None;
    for (const auto& [reason, change] : kChanges) {
        // Each change starts from a fresh copy, so changes do not add up. An item that needs both
        // 8 bits and a region gets None on a 24-bit design without a selection.
        TPaletteItemContext changed = now;
        change(changed);
        if (on(changed)) return reason;
    }
    return TOffReason::None;
}

int OffReasonText(TOffReason reason) {
    switch (reason) {
    case TOffReason::FullColour: return 82;
    case TOffReason::Selection: return 83;
    case TOffReason::Indexed: return 84;
    case TOffReason::OneLayer: return 85;
    case TOffReason::RepeatShown: return 86;
    case TOffReason::OutlineOpen: return 87;
    case TOffReason::KasuriOpen: return 88;
    case TOffReason::Reflection: return 89;
    case TOffReason::Scanner: return 90;
    case TOffReason::RectangleOpen: return 92;
    case TOffReason::None: break;
    }
    return -1;
}
