#pragma once
// The area the manual repeat fills: it grows from the unit towards the mouse,
// freely to the pixel or, in Size mode, by whole units (a count of units
// across and down), and never reaches past the design.
#include "image/TileLayout.h"

struct TRepeatTargetRule {
    bool SizeMode = false;
    int CountX = 1, CountY = 1;  // units across and down in Size mode (1 .. 9999)
};

// The target for the mouse at design pixel (x, y); a point outside the
// design counts as its nearest pixel.
TTileRect RepeatTargetAt(const TTileRect& unit, int x, int y, int designWidth, int designHeight,
                         const TRepeatTargetRule& rule);
