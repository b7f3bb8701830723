#include "image/window/core/LineSpans.h"

#include <new>

bool TLineSpans::Alloc(int rows) {
    if (rows == Count()) return true;
    Free();
    if (rows < 0) return false;
    try {
        left_.assign(std::size_t(rows), 0);
        right_.assign(std::size_t(rows), 0);
    } catch (const std::bad_alloc&) {
        Free();
        return false;
    }
    return true;
}

void TLineSpans::Free() {
    left_ = {};
    right_ = {};
}

void TLineSpans::Record(TLineSpanRecord& r, int y, int xl, int xr, bool track, int imageHeight) {
    if (y < 0 || y >= imageHeight || y >= Count()) return;
    const std::size_t i = std::size_t(y);
    if (left_[i] > xl) {
        if (track) {
            const double dx = r.LeftRefX - xl, dy = r.LeftRefY - y;
            const double d = dx * dx + dy * dy;
            if (d < r.LeftBest) {
                r.LeftNearX = xl, r.LeftNearY = y;
                r.LeftTargetX = xl - r.OriginX + r.TargetOriginX;
                r.LeftTargetY = y - r.OriginY + r.TargetOriginY;
                r.LeftBest = d;
            }
        }
        left_[i] = xl;
    }
    if (right_[i] < xr) {
        if (track) {
            const double dx = r.RightRefX - xr, dy = r.RightRefY - y;
            const double d = dx * dx + dy * dy;
            if (d < r.RightBest) {
                r.RightNearX = xr, r.RightNearY = y;
                r.RightTargetX = xr - r.OriginX + r.TargetOriginX;
                r.RightTargetY = y - r.OriginY + r.TargetOriginY;
                r.RightBest = d;
            }
        }
        right_[i] = xr;
    }
}
