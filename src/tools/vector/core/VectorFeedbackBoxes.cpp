/*
 * Computes where a floating box may stand, what it covers and how much of the image must be
 * redrawn.
 */
#include "tools/vector/core/VectorFeedbackBoxes.h"

#include <algorithm>

namespace vecfeedback {

QPoint ClampedCentre(QPoint at, std::int32_t w, std::int32_t h, QSize image) {
    std::int32_t x = std::max(at.x(), w / 2), y = std::max(at.y(), h / 2);
    x = std::min(x, image.width() - w / 2);
    y = std::min(y, image.height() - h / 2);
    return {x, y};
}

TVecRect BoxAbout(QPoint centre, std::int32_t w, std::int32_t h) {
    const std::int32_t left = centre.x() - w / 2, top = centre.y() - h / 2;
    // Right is counted from left, not from the centre, to keep odd sizes whole: w 5 at x 10 gives
    // 8 to 13.
    return {left, top, left + w, top + h};
}

TVecRect Covering(const TVecRect& a, const TVecRect& b, std::int32_t dx, std::int32_t dy) {
    return {std::min(a.left, b.left) - dx, std::min(a.top, b.top) - dy, std::max(a.right, b.right) + dx,
            std::max(a.bottom, b.bottom) + dy};
}

bool FillsHalfTheImage(std::int32_t w, std::int32_t h, QSize image) {
    // Doubled in 64 bits against overflow; exactly half does not count.
    return image.height() < 2 * std::int64_t(h) || image.width() < 2 * std::int64_t(w);
}

TVecRect NotBeforeOrigin(TVecRect r) {
    return {std::max(r.left, 0), std::max(r.top, 0), std::max(r.right, 0), std::max(r.bottom, 0)};
}

} // namespace vecfeedback
