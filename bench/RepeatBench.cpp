// The repeat display after a pen dab, and the spreading of a unit over its
// display area, on tiled designs in the tile cache. A 1,000 x 1,000 unit;
// the dab is 8 x 8 pixels (64) just inside the unit's corner, so its three
// copies lie at the far corners of the display area.
#include "image/UnionBitmap.h"
#include "tools/repeat/core/RepeatSpread.h"
#include "tools/repeat/core/RepeatTwins.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kUnit = 1000, kCanvas = 3000;

TRepeatLayout Layout(int kind) {
    TRepeatLayout l;
    l.Kind = kind;
    l.Unit = {1000, 1000, 1000 + kUnit, 1000 + kUnit};
    l.HorzDivide = kind == rkHalfDropHorizontal ? kUnit / 3 : 0;
    l.VertDivide = kind == rkHalfDropVertical ? kUnit / 3 : 0;
    return l;
}

void Dab(TUnionBitmap& image, int x0, int y0, std::uint32_t colour) {
    for (int y = y0; y < y0 + 8; ++y)
        for (int x = x0; x < x0 + 8; ++x)
            image.SetPixel(x, y, colour);
}

// One dab's step and its repeat display; the dab is taken back between runs.
void BM_RepeatDisplayAfterDab(benchmark::State& state) {
    const int bits = int(state.range(0)), kind = int(state.range(1));
    const TRepeatLayout layout = Layout(kind);
    TUnionBitmap image;
    if (!image.Create(kCanvas, kCanvas, bits, nullptr) || !SpreadRepeatUnit(layout, image)) {
        state.SkipWithError("no design");
        return;
    }
    std::uint32_t colour = 7;
    for (auto _ : state) {
        state.PauseTiming();
        image.UndoManager()->BeginStep(false);
        Dab(image, layout.Unit.right - 10, layout.Unit.bottom - 10, colour++ & 0xFF);
        state.ResumeTiming();
        CarryEditToTwins(layout, image, nullptr);
        state.PauseTiming();
        image.UndoManager()->Undo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RepeatDisplayAfterDab)
    ->ArgsProduct({{8, 24}, {rkNormal, rkHalfDropVertical, rkHalfDropHorizontal}})
    ->Unit(benchmark::kMillisecond);

// The spread of the unit over its 2,000 x 2,000 display area.
void BM_SpreadDisplayArea(benchmark::State& state) {
    const int bits = int(state.range(0)), kind = int(state.range(1));
    const TRepeatLayout layout = Layout(kind);
    TUnionBitmap image;
    if (!image.Create(kCanvas, kCanvas, bits, nullptr)) {
        state.SkipWithError("no design");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(SpreadRepeatUnit(layout, image));
}
BENCHMARK(BM_SpreadDisplayArea)
    ->ArgsProduct({{8, 24}, {rkNormal, rkHalfDropVertical, rkHalfDropHorizontal}})
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
