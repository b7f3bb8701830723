/*
 * Lists, for each repeat kind, which regions of a tile reappear around it and at what offset, then
 * applies that list to a changed rectangle. SpreadRules picks the builder by kind, and
 * SpreadChange copies the overlap of the change with each region. The regions lie inside the tile
 * and their copies outside it, so for rules and a change of the same tile no copy becomes the
 * source of a later one.
 */
#include "tools/fill/core/RepeatSpread.h"

#include "foundation/core/CallTrace.h"
#include "image/UnionBitmap.h"
#include "platform/PixelTypes.h"

#include <algorithm>

namespace {

std::vector<TSpreadRule> Normal(std::int32_t L, std::int32_t T, std::int32_t R, std::int32_t B, std::int32_t hw,
                                std::int32_t hh)
{
    const std::int32_t W = R - L, H = B - T;
    // Each part goes to the opposite side: the right half moves left by W, the bottom half up by
    // H. A pixel in the bottom-right quarter matches three rules and gets three copies.
    return {{{L + hw, T + hh, R, B}, -W, -H}, {{L, T + hh, R, B}, 0, -H},      {{L, T + hh, L + hw, B}, W, -H},
            {{L + hw, T, R, B}, -W, 0},       {{L, T, L + hw, B}, W, 0},       {{L + hw, T, R, T + hh}, -W, H},
            {{L, T, R, T + hh}, 0, H},        {{L, T, L + hw, T + hh}, W, H}};
}

// Columns of tiles drop by D rows to the right.
std::vector<TSpreadRule> VerticalDrop(std::int32_t L, std::int32_t T, std::int32_t R, std::int32_t B, std::int32_t hw,
                                      std::int32_t hh, std::int32_t D)
{
    const std::int32_t W = R - L, H = B - T;
    // The three rules for one side together fill the band's height. With T = 0, H = 80, hh = 40
    // and D = 10, the right half's copies cover rows -40 to -10, -10 to 70 and 70 to 120, ends
    // exclusive.
    if (hh > D)
        return {{{L + hw, T + hh + D, R, B}, -W, -H - D}, {{L + hw, T, R, B}, -W, -D},
                {{L + hw, T, R, T + hh + D}, -W, H - D},  {{L, T + hh - D, L + hw, B}, W, -H + D},
                {{L, T, L + hw, B}, W, D},                {{L, T, L + hw, T + hh - D}, W, H + D},
                {{L, T + hh, R, B}, 0, -H},               {{L, T, R, T + hh}, 0, H}};
    if (hh == D)
        return {{{L + hw, T, R, B}, -W, hh - H}, {{L + hw, T, R, B}, -W, hh}, {{L, T, L + hw, B}, W, hh - H},
                {{L, T, L + hw, B}, W, hh},      {{L, T + hh, R, B}, 0, -H},  {{L, T, R, T + hh}, 0, H}};
    // A drop beyond half a tile needs other multiples of H to stay within the band. With H = 80
    // and D = 60, the right half moves by -60, 20 and 100 rows.
    return {{{L + hw, T + D + hh - H, R, B}, -W, -D}, {{L + hw, T, R, B}, -W, H - D},
            {{L + hw, T, R, T + hh + D - H}, -W, 2 * H - D}, {{L, B + hh - D, L + hw, B}, W, D - 2 * H},
            {{L, T, L + hw, B}, W, D - H},            {{L, T, L + hw, T + H - D + hh}, W, D},
            {{L, T + hh, R, B}, 0, -H},               {{L, T, R, T + hh}, 0, H}};
}

// Rows of tiles shift by D columns downwards.
std::vector<TSpreadRule> HorizontalDrop(std::int32_t L, std::int32_t T, std::int32_t R, std::int32_t B,
                                        std::int32_t hw, std::int32_t hh, std::int32_t D)
{
    const std::int32_t W = R - L, H = B - T;
    // This is VerticalDrop with the axes exchanged. For a 100 x 80 tile at 0, 0 and D = 20, pixel
    // (60, 60) is copied to (40, -20), (140, -20) and (-40, 60).
    if (hw > D)
        return {{{L + hw + D, T + hh, R, B}, -W - D, -H}, {{L, T + hh, R, B}, -D, -H},
                {{L, T + hh, L + hw + D, B}, W - D, -H},  {{L + hw - D, T, R, T + hh}, -W + D, H},
                {{L, T, R, T + hh}, D, H},                {{L, T, L + hw - D, T + hh}, W + D, H},
                {{L + hw, T, R, B}, -W, 0},               {{L, T, L + hw, B}, W, 0}};
    if (hw == D)
        return {{{L, T + hh, R, B}, hw - W, -H}, {{L, T + hh, R, B}, hw, -H}, {{L, T, R, T + hh}, hw - W, H},
                {{L, T, R, T + hh}, hw, H},      {{L + hw, T, R, B}, -W, 0},  {{L, T, L + hw, B}, W, 0}};
    return {{{L + D + hw - W, T + hh, R, B}, -D, -H}, {{L, T + hh, R, B}, W - D, -H},
            {{L, T + hh, L + hw + D - W, B}, 2 * W - D, -H}, {{R + hw - D, T, R, T + hh}, D - 2 * W, H},
            {{L, T, R, T + hh}, D - W, H},            {{L, T, L + W - D + hw, T + hh}, D, H},
            {{L + hw, T, R, B}, -W, 0},               {{L, T, L + hw, B}, W, 0}};
}

} // namespace

std::vector<TSpreadRule> SpreadRules(int kind, const TTileRect& tile, std::int32_t drop)
{
    // Halves round down, so a tile 101 wide has a left part of 50 columns and a right part of 51.
    const std::int32_t hw = (tile.right - tile.left) / 2, hh = (tile.bottom - tile.top) / 2;
    switch (kind) {
    case 0: return Normal(tile.left, tile.top, tile.right, tile.bottom, hw, hh);
    case 1: return VerticalDrop(tile.left, tile.top, tile.right, tile.bottom, hw, hh, drop);
    case 2: return HorizontalDrop(tile.left, tile.top, tile.right, tile.bottom, hw, hh, drop);
    default: return {};
    }
}

bool SpreadChange(TUnionBitmap& bitmap, const std::vector<TSpreadRule>& rules, const TTileRect& changed)
{
    LOG_SCOPE("");
    for (const TSpreadRule& rule : rules) {
        const TTileRect& q = rule.Source;
        const TTileRect i{std::max(q.left, changed.left), std::max(q.top, changed.top), std::min(q.right, changed.right),
                          std::min(q.bottom, changed.bottom)};
        if (i.left >= i.right || i.top >= i.bottom) continue;
        // A failed copy ends the loop at once, and the copies already made stay in the bitmap.
        if (!bitmap.CopyRectBuffered(i.left + rule.Dx, i.top + rule.Dy, i.Width(), i.Height(), i.left, i.top, platform::SRCCOPY))
            return false;
    }
    return true;
}
