/*
 * Finds the current pair on the ladder and hands back its neighbour; when it returns false, next
 * is left untouched.
 */
#include "image/window/core/ZoomLadder.h"

bool NextZoomStep(TZoomPair current, bool zoomIn, TZoomPair& next) {
    for (std::size_t i = 0; i < ZoomLadder.size(); ++i) {
        if (!(ZoomLadder[i] == current)) continue;
        if (zoomIn ? i + 1 >= ZoomLadder.size() : i == 0) return false;
        next = ZoomLadder[zoomIn ? i + 1 : i - 1];
        return true;
    }
    return false;
}
