#pragma once
// TUnionBitmap::SeedFill: the pixel test and set are the caller's callables
// (lambdas are inlined into the walk; a std::function works too).
#include "foundation/core/CallTrace.h"
#include "image/SeedFillWalk.h"
#include "image/UnionBitmap.h"

#include <cstdint>
#include <type_traits>
#include <vector>

namespace seedfill {

// False for an empty std::function or a null pointer; a lambda is always given.
template <class F>
bool Given(const F& f)
{
    if constexpr (std::is_constructible_v<bool, const F&>) return bool(f);
    else return true;
}

} // namespace seedfill

template <class TSet, class TTest>
void TUnionBitmap::SeedFill(TTileRect& bounds, const TTileRect* clip, const TSet& set, const TTest& test,
                            std::int32_t x, std::int32_t y)
{
    LOG_SCOPE("");
    bounds = TTileRect{x, y, x + 1, y + 1};
    const TTileRect c = seedfill::ClipOf(*this, clip);
    // A seed outside the clip would be written outside the area asked for.
    if (x < c.left || x >= c.right || y < c.top || y >= c.bottom || !seedfill::Given(set) || !seedfill::Given(test)) return;
    const std::int64_t cw = c.right - c.left;
    std::vector<std::uint8_t> visited(static_cast<std::size_t>((cw * (c.bottom - c.top) + 7) / 8));
    auto seen = [&](std::int32_t px, std::int32_t py) {
        const std::int64_t i = std::int64_t(py - c.top) * cw + (px - c.left);
        return (visited[std::size_t(i >> 3)] & (1u << (i & 7))) != 0;
    };
    auto see = [&](std::int32_t px, std::int32_t py) {
        const std::int64_t i = std::int64_t(py - c.top) * cw + (px - c.left);
        visited[std::size_t(i >> 3)] |= std::uint8_t(1u << (i & 7));
    };
    if (!BeginScanLine()) return;
    seedfill::Walk(
        *this, bounds, c, x, y, [&](std::uint8_t* row, std::int32_t px, std::int32_t py) { return !seen(px, py) && test(row, px); },
        [&](std::uint8_t* row, std::int32_t px, std::int32_t py) {
            see(px, py);
            set(row, px);
        },
        seen, true);
    EndScanLine();
}

