// The pattern repeat tool's pixel work on a flat design buffer: the regular
// tiling of a 200 x 200 motif over a 10,000 x 10,000 selection through the
// span writer, and a spray of 2,000 stamps of it along a line, each against a
// plain row loop copying the same pixels (the yardsticks: for the spray both a
// per-pixel loop over the disc's pixels and whole motif rows copied with
// memcpy, transparent corners included). The motif is a disc cut from a
// selection: its corners are transparent.
#include "tools/pattern/core/MotifStamp.h"
#include "tools/pattern/core/PatternSpans.h"
#include "tools/pattern/core/SprayPlacement.h"

#include <benchmark/benchmark.h>
#include <cstring>

namespace {

constexpr int kMotif = 200, kSide = 10000, kStamps = 2000, kSprayHeight = 400;
constexpr std::uint32_t kOutside = 0x0000FE;

TMotifImage Disc(int bytes) {
    TMotifImage m;
    m.Create(kMotif, kMotif, bytes);
    for (int y = 0; y < kMotif; ++y)
        for (int x = 0; x < kMotif; ++x) {
            const int dx = x - kMotif / 2, dy = y - kMotif / 2;
            const bool in = dx * dx + dy * dy < kMotif * kMotif / 4;
            m.Set(x, y, in ? std::uint32_t(bytes == 1 ? 2 + (x + y) % 200 : 0x102030 + x * 256 + y) : bytes == 1 ? 0 : kOutside);
        }
    return m;
}

struct TFlatDesign : TStampDesign {
    TFlatDesign(int w, int h, int bytes) : w_(w), h_(h), stride_(std::size_t(w) * std::size_t(bytes)), pixels(stride_ * std::size_t(h), 1) {}
    int Width() override { return w_; }
    int Height() override { return h_; }
    void FetchRows(int y, int n, int, int, TStampRow* rows) override {
        for (int k = 0; k < n; ++k)
            rows[k] = {DesignRow(y + k), nullptr, nullptr};
    }
    void PutRows(int, int, int, int) override {}
    std::uint8_t* DesignRow(int y) { return pixels.data() + std::size_t(y) * stride_; }
    int w_, h_;
    std::size_t stride_;
    std::vector<std::uint8_t> pixels;
};

void BM_RegularTiling(benchmark::State& state) {
    const int bytes = int(state.range(0)) / 8;
    const TMotifImage motif = Disc(bytes);
    TFlatDesign design(kSide, kSide, bytes);
    TRegularTiling tiling;
    tiling.Pattern = &motif;
    tiling.OriginX = 37, tiling.OriginY = 11;
    tiling.Transparent = kOutside;
    const TMotifImage opaque = OpaqueMask(motif, bytes == 1 ? 0 : kOutside);
    tiling.Opaque = &opaque;
    for (auto _ : state) {
        for (int y = 0; y < kSide; ++y)
            RegularSpan(tiling, {design.DesignRow(y), nullptr}, 0, y, kSide);
        benchmark::DoNotOptimize(design.pixels.data());
    }
}
BENCHMARK(BM_RegularTiling)->Arg(8)->Arg(24)->Unit(benchmark::kMillisecond);

// Yardstick: every row takes the motif's row, copied whole, chunk by chunk.
void BM_TilingRowCopy(benchmark::State& state) {
    const int bytes = int(state.range(0)) / 8;
    const TMotifImage motif = Disc(bytes);
    TFlatDesign design(kSide, kSide, bytes);
    for (auto _ : state) {
        for (int y = 0; y < kSide; ++y) {
            std::uint8_t* row = design.DesignRow(y);
            const std::uint8_t* s = motif.Row((y + kMotif - 11) % kMotif);
            int sx = (kMotif - 37) % kMotif;
            for (int x = 0; x < kSide;) {
                const int n = std::min(kSide - x, kMotif - sx);
                std::memcpy(row + std::size_t(x) * bytes, s + std::size_t(sx) * bytes, std::size_t(n) * bytes);
                x += n, sx = 0;
            }
        }
        benchmark::DoNotOptimize(design.pixels.data());
    }
}
BENCHMARK(BM_TilingRowCopy)->Arg(8)->Arg(24)->Unit(benchmark::kMillisecond);

std::vector<TSprayStamp> SprayLine() {
    return PathStamps({{0, kSprayHeight / 2}, {kSide - 1, kSprayHeight / 2}}, CountSpacing(kSide - 1, kStamps), true,
                      kStamps, ssFreeLine, TShapeRect{});
}

void BM_Spray(benchmark::State& state) {
    const int bytes = int(state.range(0)) / 8;
    const TMotifImage motif = Disc(bytes);
    const std::uint32_t transparent = bytes == 1 ? 0 : kOutside;
    TFlatDesign design(kSide, kSprayHeight, bytes);
    const auto stamps = SprayLine();
    TStampRules rules;
    rules.Bytes = bytes;
    rules.Transparent = transparent;
    for (auto _ : state) {
        TPlacedMotif placed;
        int angle = -1;
        for (const TSprayStamp& s : stamps) {
            if (s.Angle != angle && !TurnStamp(motif, angle = s.Angle, spCenter, transparent, placed))
                state.SkipWithError("no stamp");
            PlaceStamp(placed, motif.Height, s.Angle, spCenter, s.X, s.Y);
            StampMotif(design, placed, rules);
        }
        benchmark::DoNotOptimize(design.pixels.data());
    }
    state.counters["stamps"] = double(stamps.size());
}
BENCHMARK(BM_Spray)->Arg(8)->Arg(24)->Unit(benchmark::kMillisecond);

// Yardstick: each stamp's rows copied whole into the design, clipped to it.
void BM_SprayRowCopy(benchmark::State& state) {
    const int bytes = int(state.range(0)) / 8;
    const TMotifImage motif = Disc(bytes);
    TFlatDesign design(kSide, kSprayHeight, bytes);
    const auto stamps = SprayLine();
    for (auto _ : state) {
        for (const TSprayStamp& s : stamps) {
            const int left = s.X - kMotif / 2, top = s.Y - kMotif / 2;
            const int i0 = std::max(0, -left), i1 = std::min(kMotif, kSide - left);
            for (int j = std::max(0, -top); j < kMotif && top + j < kSprayHeight; ++j)
                std::memcpy(design.DesignRow(top + j) + std::size_t(left + i0) * bytes, motif.Row(j) + std::size_t(i0) * bytes,
                            std::size_t(i1 - i0) * bytes);
        }
        benchmark::DoNotOptimize(design.pixels.data());
    }
}
BENCHMARK(BM_SprayRowCopy)->Arg(8)->Arg(24)->Unit(benchmark::kMillisecond);

// Yardstick: each stamp's own pixels (those inside the disc) copied by a
// plain row loop, clipped to the design.
void BM_SprayPixelLoop(benchmark::State& state) {
    const int bytes = int(state.range(0)) / 8;
    const TMotifImage motif = Disc(bytes);
    const TMotifImage opaque = OpaqueMask(motif, bytes == 1 ? 0 : kOutside);
    TFlatDesign design(kSide, kSprayHeight, bytes);
    const auto stamps = SprayLine();
    for (auto _ : state) {
        for (const TSprayStamp& s : stamps) {
            const int left = s.X - kMotif / 2, top = s.Y - kMotif / 2;
            const int i0 = std::max(0, -left), i1 = std::min(kMotif, kSide - left);
            for (int j = std::max(0, -top); j < kMotif && top + j < kSprayHeight; ++j) {
                std::uint8_t* d = design.DesignRow(top + j) + std::size_t(left) * bytes;
                const std::uint8_t* m = motif.Row(j);
                const std::uint8_t* o = opaque.Row(j);
                for (int i = i0 * bytes; i < i1 * bytes; ++i)
                    if (o[i])
                        d[i] = m[i];
            }
        }
        benchmark::DoNotOptimize(design.pixels.data());
    }
}
BENCHMARK(BM_SprayPixelLoop)->Arg(8)->Arg(24)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
