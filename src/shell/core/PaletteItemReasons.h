#pragma once
// Why a palette button or pop-up entry is off: the one change of the design
// or of the program's state that would turn it on, found by asking the item's
// own rule (PaletteItemStates) about the context with that change made. The
// reason can so never say something the rules do not do.
#include "shell/core/PaletteItemStates.h"

#include <functional>

enum class TOffReason {
    None, Reflection, KasuriOpen, OutlineOpen, RepeatShown, OneLayer, RectangleOpen, Selection, Indexed, FullColour, Scanner
};

// Whether the item is on in a context.
using TItemRule = std::function<bool(const TPaletteItemContext&)>;

// None when the item is on in `now`, or when no single change turns it on.
TOffReason OffReason(const TPaletteItemContext& now, const TItemRule& on);

// The reason's text: its number in the language section "MainMenu".
int OffReasonText(TOffReason reason);
