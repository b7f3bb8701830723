/*
 * Tests the reason given for a palette item that is off. Each case pairs a context with a rule
 * that says whether the item is on there; OffReason gets both and must name the single change that
 * would turn the item on, or None. The rules come from the real item states in one test and are
 * made up in the other.
 */
#include "shell/core/PaletteItemReasons.h"

#include <gtest/gtest.h>

#include <string>

namespace reasons_test {

// The item's state as the palette's rules leave it.
TItemRule RuleOf(const std::string& name) {
    // The lambda holds its own copy of the name, so the rule can outlive the argument.
    return [name](const TPaletteItemContext& c) {
        // An item the changes do not mention counts as on. With no design none is mentioned, hence
        // None in the last case.
        bool on = true;
        // The loop runs to the end because a later change of the same item overrides an earlier
        // one.
        for (const auto& [item, enabled] : UpdateItemStates(c))
            if (name == item) on = enabled;
        return on;
    };
}

TPaletteItemContext DesignOf(int bits) {
    TPaletteItemContext c;
    c.BitsPerPixel = bits;
    return c;
}

struct TReasonCase {
    const char* what;
    TPaletteItemContext context;
    const char* item;
    TOffReason expected;
};

// Works on a copy, so a case can alter one context in place; the plain function pointer takes only
// lambdas without captures.
TPaletteItemContext With(TPaletteItemContext c, void (*change)(TPaletteItemContext&)) {
    change(c);
    return c;
}

TEST(PaletteItemReasons, NameTheOneChangeThatTurnsTheItemOn) {
    const TReasonCase cases[] = {
        {"a part's tool on a design with nothing selected", DesignOf(24), "sbMoveCopy", TOffReason::Selection},
        {"a 256-colour tool on a full-colour design", DesignOf(24), "sbStipple", TOffReason::Indexed},
        {"the 3D mapping on a 256-colour design", DesignOf(8), "sb3D", TOffReason::FullColour},
        {"the jacquard on a design of two layers", With(DesignOf(8), [](TPaletteItemContext& c) { c.LayerCount = 2; }),
         "sbJacquard", TOffReason::OneLayer},
        {"the pattern repeat while the kasuri window is open, a part selected",
         With(DesignOf(8), [](TPaletteItemContext& c) { c.HasRegion = c.KasuriOpen = true; }), "sbPatternRepeat",
         TOffReason::KasuriOpen},
        {"the fill while the reflection is on", With(DesignOf(8), [](TPaletteItemContext& c) { c.ReflectionShown = true; }),
         "sbFill", TOffReason::Reflection},
        {"the move before the selection's outline is closed",
         With(DesignOf(8), [](TPaletteItemContext& c) { c.HasRegion = c.OutlineUnfinished = true; }), "sbMoveCopy",
         TOffReason::OutlineOpen},
        {"an item that is on", DesignOf(24), "sb3D", TOffReason::None},
        {"no design", DesignOf(0), "sbMoveCopy", TOffReason::None},
    };
    for (const TReasonCase& c : cases)
        EXPECT_EQ(OffReason(c.context, RuleOf(c.item)), c.expected) << c.what;
}

TEST(PaletteItemReasons, AnItemTwoChangesAwayHasNoReason) {
    // On only in full colour with a part selected: from a 256-colour design
    // with nothing selected no single change helps, and none is named.
    const TItemRule both = [](const TPaletteItemContext& c) { return c.BitsPerPixel == 24 && c.HasRegion; };
    EXPECT_EQ(OffReason(DesignOf(8), both), TOffReason::None);
    // Here the depth already fits, so selecting a part is enough and is named.
    EXPECT_EQ(OffReason(DesignOf(24), both), TOffReason::Selection);
}

} // namespace reasons_test
