// The reproportion's engines on a 5000 x 5000 selection (REPRO_SIDE sets another side): the rectangle
// function at 137 % and 50 % (8-bit nearest pixel, 24-bit interpolated), whole (window
// read, scaling, clearing, laying in) and the scaling alone; the perspective
// along the X axis against a plain inverse-mapping row loop over the same
// rows. The peer figures (`vips resize` with the same kernel) come from the
// commands in bench/README.md.
#include "BenchSize.h"
#include "tools/transform/core/KeystoneMapping.h"
#include "tools/transform/core/RectRepro.h"

#include "image/UnionBitmap.h"
#include "tools/workarea/core/WorkArea.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

const int kSide = BenchSize("REPRO_SIDE", 5000);

struct TBenchDesign {
    explicit TBenchDesign(int bits) {
        image->Create(kSide, kSide, bits, nullptr);
        std::vector<std::uint8_t> row(std::size_t(kSide) * (bits / 8));
        for (int y = 0; y < kSide; ++y) {
            for (std::size_t i = 0; i < row.size(); ++i) row[i] = std::uint8_t((i * 7 + std::size_t(y) * 3) >> 2);
            image->WriteRowSegment(row.data(), std::int32_t(row.size()), {0, y, kSide, y + 1});
        }
        current = image.get();
        area.BitDepth = bits;
        area.SetRectangle({0, 0, kSide, kSide});
    }
    TReproLayer Layer() {
        TReproLayer l;
        l.bitmap = image.get();
        l.selection = area.Mask.get();
        l.background = image->BitsPerPixel == 8 ? 1 : 0xFFFFFF;
        return l;
    }
    std::unique_ptr<TUnionBitmap> image = std::make_unique<TUnionBitmap>();
    TUnionBitmap* current = nullptr;
    TSvWorkArea area{current};
};

// The whole apply at `percent` into a design big enough for the target.
void RectWhole(benchmark::State& state, int bits, int percent = 137) {
    const int big = std::max(kSide, kSide * percent / 100);
    const int target = kSide * percent / 100;
    for (auto _ : state) {
        state.PauseTiming();
        TBenchDesign d(bits);
        d.image->ResizeCanvas(big, big, bits == 8 ? 0x1000001 : 0xFFFFFF);
        d.area.SetRectangle({0, 0, kSide, kSide});
        TReproPlane image, mask;
        const TReproRect window{0, 0, kSide, kSide};
        state.ResumeTiming();
        TReproLayer l = d.Layer();
        BuildReproWindow(l, window, image, mask);
        platform::TRegion selection;
        benchmark::DoNotOptimize(ApplyRectRepro(l, window, image, mask, {0, 0, target, target}, selection));
    }
}

void BM_RectReproWhole8Nearest(benchmark::State& state) { RectWhole(state, 8); }
void BM_RectReproWhole24Linear(benchmark::State& state) { RectWhole(state, 24); }
void BM_RectReproHalf8Nearest(benchmark::State& state) { RectWhole(state, 8, 50); }
void BM_RectReproHalf24Linear(benchmark::State& state) { RectWhole(state, 24, 50); }

// The scaling alone, plane to plane, as the peer resizes a file.
void ScaleOnly(benchmark::State& state, int bits) {
    TReproPlane source;
    source.Create(kSide, kSide, bits);
    for (std::size_t i = 0; i < source.bytes.size(); ++i) source.bytes[i] = std::uint8_t(i * 7 >> 3);
    const int side = kSide * 137 / 100;
    for (auto _ : state) {
        TReproPlane out;
        if (bits == 8) {
            benchmark::DoNotOptimize(ScaleNearest(source, side, side, out));
            continue;
        }
        // The bilinear rows into a whole plane.
        TBilinearRows rows;
        if (!rows.Start(source, side, side) || !out.Create(side, side, 24)) {
            state.SkipWithError("no memory");
            break;
        }
        for (int y = 0; y < side; ++y) rows.Row(y, out.Row(y));
        benchmark::DoNotOptimize(out.bytes.data());
    }
}

void BM_RectScale8Nearest(benchmark::State& state) { ScaleOnly(state, 8); }
void BM_RectScale24Linear(benchmark::State& state) { ScaleOnly(state, 24); }

void BM_PerspectiveX24(benchmark::State& state) {
    TBenchDesign d(24);
    TPerspective p;
    p.axis = paX;
    p.angle = 45;
    p.distance = DistanceRange(45, kSide).minimum;
    for (auto _ : state) benchmark::DoNotOptimize(PerspectiveRepro(d.Layer(), {0, 0, kSide, kSide}, p));
}

// The baseline: every destination row reads its source row from a copy and
// maps each column back by one multiplication, through the same row access.
void BM_PlainInverseMapping24(benchmark::State& state) {
    TBenchDesign d(24);
    TReproPlane copy, out;
    for (auto _ : state) {
        copy.Create(kSide, kSide, 24);
        d.image->ReadRowSegment(copy.bytes.data(), std::int32_t(copy.stride), {0, 0, kSide, kSide});
        out.Create(kSide, kSide, 24);
        for (int y = 0; y < kSide; ++y) {
            const double scale = 1.0 + double(y) / kSide;
            const std::uint8_t* s = copy.Row(int(y * 0.9));
            std::uint8_t* t = out.Row(y);
            for (int x = 0; x < kSide; ++x) {
                const int sx = kSide / 2 + int((x - kSide / 2) / scale);
                std::memcpy(t + 3 * x, s + 3 * sx, 3);
            }
        }
        d.image->WriteRowSegment(out.bytes.data(), std::int32_t(out.stride), {0, 0, kSide, kSide});
        benchmark::DoNotOptimize(out.bytes.data());
    }
}

} // namespace

BENCHMARK(BM_RectReproWhole8Nearest)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RectReproWhole24Linear)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RectReproHalf8Nearest)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RectReproHalf24Linear)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RectScale8Nearest)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RectScale24Linear)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PerspectiveX24)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlainInverseMapping24)->Unit(benchmark::kMillisecond)->Iterations(3);
// `bench_ReproBench picture <8|24> <file.pnm>` writes the benchmark's
// design as a PNM for the peer (bench/repro_peers.sh); otherwise the
// benchmarks run.
int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "picture") == 0) {
        const int bits = std::atoi(argv[2]);
        if (bits != 8 && bits != 24) return 2;
        TBenchDesign d(bits);
        std::FILE* f = std::fopen(argv[3], "wb");
        if (!f) return 3;
        std::fprintf(f, "%s\n%d %d\n255\n", bits == 8 ? "P5" : "P6", kSide, kSide);
        std::vector<std::uint8_t> row(std::size_t(kSide) * std::size_t(bits / 8));
        for (int y = 0; y < kSide; ++y) {
            d.image->ReadRowSegment(row.data(), std::int32_t(row.size()), {0, y, kSide, y + 1});
            if (bits == 24)
                for (std::size_t i = 0; i < row.size(); i += 3) std::swap(row[i], row[i + 2]);
            std::fwrite(row.data(), 1, row.size(), f);
        }
        return std::fclose(f) == 0 ? 0 : 3;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
