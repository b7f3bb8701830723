// The stripe designer's whole-design run: a set of 200 warp and 200 weft
// stripes laid over a 10,000 x 10,000 indexed design, against a plain loop
// writing the same pattern rows through the same row access.
#include "image/UnionBitmap.h"
#include "textile/core/StripeApply.h"
#include "textile/core/StripePattern.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <memory>

namespace {

constexpr int kSide = 10000;

TStripePattern Pattern() {
    TStripeLists lists;
    for (int dir = 0; dir < 2; ++dir)
        for (int i = 0; i < 200; ++i) {
            TStripeItem s;
            s.ColorIndex = std::uint8_t(2 + (i * 7 + dir) % 200);
            s.Length = std::int16_t(1 + i % 9);
            s.Repetition = 1;
            s.Method = std::int8_t(i % 3 == 1 ? smReverse : i % 3 == 2 ? smCenter : smNormal);
            lists.List[std::size_t(dir)].push_back(s);
        }
    return MakeStripePattern(lists, TStripeMaking{}).Pattern;
}

std::unique_ptr<TUnionBitmap> Design() {
    auto b = std::make_unique<TUnionBitmap>();
    platform::RGBQUAD quads[256] = {};
    b->Create(kSide, kSide, 8, quads);
    return b;
}

void BM_StripeWholeRun(benchmark::State& state) {
    const TStripePattern pattern = Pattern();
    auto design = Design();
    for (auto _ : state) benchmark::DoNotOptimize(ApplyStripesWhole(*design, pattern, {}));
    state.counters["pattern_w"] = pattern.Width;
    state.counters["pattern_h"] = pattern.Height;
}

void BM_PlainRowLoop(benchmark::State& state) {
    const TStripePattern pattern = Pattern();
    auto design = Design();
    std::vector<std::uint8_t> row(kSide);
    for (auto _ : state) {
        for (int y = 0; y < kSide; ++y) {
            const std::uint8_t* src = pattern.Row(y % pattern.Height);
            for (int x = 0; x < kSide; ++x) row[std::size_t(x)] = src[x % pattern.Width];
            design->WriteRowSegment(row.data(), kSide, TTileRect{0, y, kSide, y + 1});
        }
        benchmark::ClobberMemory();
    }
}

} // namespace

BENCHMARK(BM_StripeWholeRun)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlainRowLoop)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
