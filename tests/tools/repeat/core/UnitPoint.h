#pragma once
// The unit pixel a display-area pixel shows, by the layout's pieces (the
// point itself outside the area): the repeat tests' view of what a repeat
// must show.
#include "tools/repeat/core/RepeatLayout.h"

inline void UnitPointOf(const TRepeatLayout& layout, std::int32_t& x, std::int32_t& y) {
    for (const TRepeatPiece& p : layout.Pieces()) {
        if (x >= p.area.left && x < p.area.right && y >= p.area.top && y < p.area.bottom) {
            x += p.dx;
            y += p.dy;
            return;
        }
    }
}
