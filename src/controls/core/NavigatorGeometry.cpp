/*
 * Fits a design into the navigator by a whole factor, looks up zoom steps, and converts between
 * presses, scroll positions and the view rectangle. Nothing is stored between calls. A press
 * becomes an image position, and NavigatorViewRect takes such a position back to navigator pixels
 * through the scale.
 */
#include "controls/core/NavigatorGeometry.h"

#include <algorithm>

bool TNavigatorScale::Overflows(int w, int h, int aw, int ah) const {
    if (zoomInMode)
        return static_cast<long long>(w) * factor > aw || static_cast<long long>(h) * factor > ah;
    return w / factor > aw || h / factor > ah;
}

TNavigatorScale FitNavigatorScale(int w, int h, int aw, int ah) {
    TNavigatorScale s;
    if (w <= 0 || h <= 0 || aw <= 0 || ah <= 0)
        return s;
    int f = 1;
    if (w > aw || h > ah) {
        // Ends at the latest when f passes the larger side: w / f is then 0.
        while (w / f > aw || h / f > ah)
            ++f;
        s.zoomInMode = false;
    } else {
        // Runs one factor too far and steps back: 50 x 40 in 180 x 180 stops at 4 (200 wide) and
        // gives 3.
        while (static_cast<long long>(w) * f <= aw && static_cast<long long>(h) * f <= ah)
            ++f;
        --f;
        s.zoomInMode = true;
    }
    s.factor = std::max(1, f);
    return s;
}

namespace {

// The order is the track-bar position, and ZoomStepPosition repeats positions 12 to 16 as
// literals, so both must change together.
constexpr TZoomStep kZoomSteps[kZoomStepCount] = {
    {1, 16, "1/16", 100}, {1, 12, "1/12", 70}, {1, 8, "1/8", 50}, {1, 6, "1/6", 40}, {1, 4, "1/4", 25},
    {1, 3, "1/3", 18},    {1, 2, "1/2", 15},   {2, 3, "2/3", 10}, {1, 1, "1", 10},   {3, 2, "3/2", 9},
    {2, 1, "2", 7},       {3, 1, "3", 6},      {4, 1, "4", 5},    {6, 1, "6", 4},    {8, 1, "8", 4},
    {12, 1, "12", 3},     {16, 1, "16", 2},
};

} // namespace

const TZoomStep* ZoomStepAt(int position) {
    if (position < 0 || position >= kZoomStepCount)
        return nullptr;
    return &kZoomSteps[position];
}

int ZoomStepPosition(int zoomIn, int zoomOut) {
    // A large zoom-in names its step whatever the zoom-out says.
    switch (zoomIn) {
    case 4: return 12;
    case 6: return 13;
    case 8: return 14;
    case 12: return 15;
    case 16: return 16;
    default: break;
    }
    // The pair must match exactly: 2 and 2 is not reduced to 1 and 1 and gives -1.
    for (int i = 0; i < kZoomStepCount; ++i)
        if (kZoomSteps[i].zoomIn == zoomIn && kZoomSteps[i].zoomOut == zoomOut)
            return i;
    return -1;
}

QPoint NavigatorPressToPosition(int X, int Y, int W, int H, int bw, int bh, int vw, int vh, bool bottomUp) {
    X = std::clamp(X, 0, std::max(0, W));
    Y = std::clamp(Y, 0, std::max(0, H));
    // The scroll range, 0 when the view covers the whole design. With bw 1000, vw 200 and W 120 it
    // is 800, and X 60 gives 800 * 50 / 100 = 400.
    const int rw = bw - std::min(bw, vw);
    const int rh = bh - std::min(bh, vh);
    int px = 0;
    if (X < 10)
        px = 0;
    else if (X > W - 10)
        px = rw;
    else
        px = W - 20 == 0 ? 0 : static_cast<int>(static_cast<long long>(rw) * (X - 10) / (W - 20));
    int py = 0;
    if (!bottomUp) {
        if (Y < 10)
            py = 0;
        else if (Y > H - 10)
            py = rh;
        else
            py = H - 20 == 0 ? 0 : static_cast<int>(static_cast<long long>(rh) * (Y - 10) / (H - 20));
    } else {
        // Bottom-up positions count from the lower edge, so the top of the picture asks for the
        // full range.
        if (Y < 10)
            py = rh;
        else if (Y > H - 10)
            py = 0;
        else
            py = H - 20 == 0 ? 0 : static_cast<int>(static_cast<long long>(rh) * (H - Y - 10) / (H - 20));
    }
    return {px, py};
}

QRect NavigatorViewRect(const TNavigatorScale& scale, int px, int py, int sw, int sh, int H, bool bottomUp) {
    const int left = scale.Scale(px);
    const int top = scale.Scale(py);
    if (!bottomUp)
        return QRect(QPoint(left, top), QPoint(left + sw - 1, top + sh - 1));
    // QRect takes inclusive corners, hence the -1. With H 100, top 20 and sh 30 the rows are 50 to
    // 79.
    return QRect(QPoint(left, H - top - sh), QPoint(left + sw - 1, H - top - 1));
}
