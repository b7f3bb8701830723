#pragma once
// The zoom steps of the design window's zoom buttons, ZoomIn / ZoomOut.
#include <array>

struct TZoomPair {
    int In = 1;
    int Out = 1;
    bool operator==(const TZoomPair&) const = default;
};

constexpr std::array<TZoomPair, 17> ZoomLadder{{
    {1, 16}, {1, 12}, {1, 8}, {1, 6}, {1, 4}, {1, 3}, {1, 2}, {2, 3}, {1, 1},
    {3, 2}, {2, 1}, {3, 1}, {4, 1}, {6, 1}, {8, 1}, {12, 1}, {16, 1},
}};

// The next step toward larger (in) or smaller pictures; false at an end of
// the ladder or for a pair that is not on it.
bool NextZoomStep(TZoomPair current, bool zoomIn, TZoomPair& next);
