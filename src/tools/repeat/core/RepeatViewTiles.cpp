/*
 * Scales a repeat unit to a view's zoom and lists the tile corners that cover the view.
 * RepeatViewTiles works on sizes and drops that ScaleRepeatView has already halved, so the scaling
 * comes first.
 */
#include "tools/repeat/core/RepeatViewTiles.h"

#include "tools/repeat/core/RepeatLayout.h"

TRepeatViewScale ScaleRepeatView(std::int32_t width, std::int32_t height, std::int32_t horzDivide,
                                 std::int32_t vertDivide, int zoomStep) {
    TRepeatViewScale s{width, height, horzDivide, vertDivide};
    // A positive zoomStep changes nothing, and one below -4 stops at four halvings. A width of 25
    // at step -2 goes 25, 12, 6.
    for (int i = 0; i < -zoomStep && i < 4; ++i) {
        s.width /= 2;
        s.height /= 2;
        s.horzDivide /= 2;
        s.vertDivide /= 2;
    }
    return s;
}

std::vector<TRepeatViewTile> RepeatViewTiles(int kind, const TRepeatViewScale& scale, std::int32_t viewWidth,
                                             std::int32_t viewHeight) {
    std::vector<TRepeatViewTile> tiles;
    const std::int32_t w = scale.width, h = scale.height;
    if (w <= 0 || h <= 0 || viewWidth <= 0 || viewHeight <= 0)
        return tiles;
    if (kind == rkNormal) {
        for (std::int32_t y = 0; y < viewHeight; y += h)
            for (std::int32_t x = 0; x < viewWidth; x += w)
                tiles.push_back({x, y});
    } else if (kind == rkHalfDropVertical) {
        // Each column is lifted by one unit less the drop against the one before;
        // a lift of whole units shows the same tiles, so it is kept below one unit.
        std::int64_t lift = 0;
        for (std::int32_t x = 0; x < viewWidth; x += w) {
            for (std::int64_t y = -lift; y < viewHeight; y += h)
                tiles.push_back({x, std::int32_t(y)});
            // With h 10 and a drop of 3 the lift runs 0, 7, 4, 1, so the second column has tiles
            // at -7 and 3. The second remainder keeps the lift from going negative when the drop
            // exceeds h.
            lift = ((lift + h - scale.vertDivide) % h + h) % h;
        }
    } else if (kind == rkHalfDropHorizontal) {
        std::int64_t shift = 0;
        for (std::int32_t y = 0; y < viewHeight; y += h) {
            for (std::int64_t x = -shift; x < viewWidth; x += w)
                tiles.push_back({std::int32_t(x), y});
            shift = ((shift + w - scale.horzDivide) % w + w) % w;
        }
    }
    return tiles;
}
