// The stripe designer's whole-design run: a set of 200 warp and 200 weft
// stripes laid over a 10,000 x 10,000 indexed design, against a plain loop
// writing the same pattern rows through the same row access.
#include "BenchSize.h"
#include "image/UnionBitmap.h"
#include "textile/core/JacquardFill.h"
#include "textile/core/StripeApply.h"
#include "textile/core/StripePattern.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <memory>

namespace {

// Side of the square design in pixels, shared by the fills and their plain loops so that both
// cover the same area. The selections take kSide * kSide bytes, 100 MB at 10,000.
const int kSide = BenchSize("TEXTILE_SIDE", 10000);

TStripePattern Pattern() {
    TStripeLists lists;
    for (int dir = 0; dir < 2; ++dir)
        for (int i = 0; i < 200; ++i) {
            TStripeItem s;
            // 7 and 200 have no common factor, so the 200 stripes of one direction get 200
            // different indexes from 2 to 201. Stripe 30 of direction 1 gets 2 + 211 % 200 = 13.
            s.ColorIndex = std::uint8_t(2 + (i * 7 + dir) % 200);
            s.Length = std::int16_t(1 + i % 9);
            s.Repetition = 1;
            // Lengths repeat every 9 stripes and methods every 3, so they stay paired: 1, 4 and 7
            // are normal, 2, 5 and 8 reversed, 3, 6 and 9 centred.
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
            // The pattern repeats in both directions through the remainders: with a pattern 300
            // wide, x = 650 takes src[50].
            const std::uint8_t* src = pattern.Row(y % pattern.Height);
            for (int x = 0; x < kSide; ++x) row[std::size_t(x)] = src[x % pattern.Width];
            design->WriteRowSegment(row.data(), kSide, TTileRect{0, y, kSide, y + 1});
        }
        benchmark::ClobberMemory();
    }
}

// A 64 x 64 weave laid into a whole 10,000 x 10,000 selection of one colour.
TTexBitData Weave64() {
    TTexBitData w;
    w.Width = w.Height = 64;
    // One byte a point, row after row. As i is 64 * row + column, the sum leaves remainder 0 just
    // when the column divides by 3, so every row sets the same 22 columns: 0, 3, up to 63.
    for (int i = 0; i < 64 * 64; ++i) w.Bits.push_back(std::uint8_t((i * 5 + i / 64) % 3 == 0));
    return w;
}

void BM_JacquardFill(benchmark::State& state) {
    const TTexBitData weave = Weave64();
    auto design = Design();
    TJacquardLaying how;
    how.Rect = TTileRect{0, 0, kSide, kSide};
    // The laying holds pointers to the weave and the selection, so both must outlive the loop.
    how.Weave = &weave;
    how.Zoom = 1;
    // The selection covers the whole design.
    const std::vector<std::uint8_t> selection(std::size_t(kSide) * kSide, 1);
    how.Area = &selection;
    // Runs alternate between colours 0 and 1, so each lays the same pixels.
    int run = 0;
    for (auto _ : state) {
        how.Target = std::uint8_t(run & 1);
        how.EffectColour = std::uint8_t(1 - (run++ & 1));
        benchmark::DoNotOptimize(LayJacquardWeave(*design, nullptr, how));
    }
}

// The reference for BM_JacquardFill, with the same weave, full selection and swapping of colours;
// a change to one set-up belongs in the other too.
void BM_JacquardPlainRowLoop(benchmark::State& state) {
    const TTexBitData weave = Weave64();
    auto design = Design();
    std::vector<std::uint8_t> row(kSide);
    const std::vector<std::uint8_t> selection(std::size_t(kSide) * kSide, 1);
    int run = 0;
    for (auto _ : state) {
        // The target is initialised before run++ takes effect, so both values come from the same
        // run: 0 to 1 first, then 1 back to 0.
        const std::uint8_t target = std::uint8_t(run & 1), colour = std::uint8_t(1 - (run++ & 1));
        for (int y = 0; y < kSide; ++y) {
            // The row is read first because pixels that fail the test below must be written back
            // unchanged.
            design->ReadRowSegment(row.data(), kSide, TTileRect{0, y, kSide, y + 1});
            // Weave row 0 lies on the design's last row and the weave repeats upwards: at 10,000
            // rows, y = 9999 takes row 0 and y = 0 takes 9999 % 64 = 15.
            const int wy = (kSide - 1 - y) % 64;
            for (int x = 0; x < kSide; ++x)
                if (selection[std::size_t(y) * kSide + std::size_t(x)] && weave.Bits[std::size_t(wy * 64 + x % 64)] == 1 &&
                    row[std::size_t(x)] == target)
                    row[std::size_t(x)] = colour;
            design->WriteRowSegment(row.data(), kSide, TTileRect{0, y, kSide, y + 1});
        }
        benchmark::ClobberMemory();
    }
}

} // namespace

// A fixed count of three passes gives each fill and its plain loop the same number of runs.
BENCHMARK(BM_JacquardFill)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_JacquardPlainRowLoop)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_StripeWholeRun)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlainRowLoop)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
