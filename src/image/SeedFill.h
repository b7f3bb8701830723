#pragma once
// TUnionBitmap::SeedFill: the pixel test and set are the caller's callables
// (lambdas are inlined into the walk; a std::function works too), each
// given a row indexed by image column and the column of one pixel.
#include "foundation/core/CallTrace.h"
#include "image/SeedFillSpans.h"
#include "image/SeedFillWalk.h"
#include "image/UnionBitmap.h"

#include <cstdint>
#include <type_traits>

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
    if (!BeginScanLine()) return;
    // A pixel the set leaves passing the test is never taken twice: the walk
    // keeps a taken bit per pixel of the clip.
    seedfill::TSpanWalk<TSet, TTest>(*this, c, bounds, set, test).Run(x, y);
    EndScanLine();
}
