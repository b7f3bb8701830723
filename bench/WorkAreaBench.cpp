// Selection by colour on a 10,000 x 10,000 8-bit design whose colour-1 area
// holds about 50 million pixels (a ragged edge and a grid of holes), the Set,
// Addition and Subtraction of two such regions, and the yardstick: a plain
// scan-line flood fill over the same bytes held in one flat buffer.
#include "BenchSize.h"
#include "image/SelvanBitmap.h"
#include "image/UnionBitmap.h"
#include "platform/Region.h"
#include "tools/workarea/core/OutlineFill.h"
#include "tools/workarea/core/WorkArea.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// Side of the square design in pixels. The ragged edge lies at columns 5000 to 5063, so a side of
// 5000 or less leaves a design of colour 1 broken only by the holes.
const int kSize = BenchSize("WORKAREA_SIDE", 10000);

// The edge moves with the row: row 0 ends colour 1 before x = 5000, row 1 before 5037, row 2
// before 5010 (74 % 64 = 10). Pixel (0, 0) is itself a hole, which is why the fills start at (1,
// 0).
std::uint8_t Colour(int x, int y) {
    if (x % 97 == 0 && y % 89 == 0)
        return 2;  // holes
    return x < 5000 + (y * 37) % 64 ? 1 : 2;
}

// Writes each pixel to the bitmap and the flat buffer in one pass, so both fills see the same
// bytes.
struct TDesign {
    TDesign() {
        image.Create(kSize, kSize, 8, nullptr);
        flat.resize(std::size_t(kSize) * kSize);
        image.BeginScanLine();
        for (int y = 0; y < kSize; ++y) {
            std::uint8_t* row = image.GetScanLine(y);
            for (int x = 0; x < kSize; ++x)
                row[x] = flat[std::size_t(y) * kSize + std::size_t(x)] = Colour(x, y);
            image.SetScanLine(y);
        }
        image.EndScanLine();
    }
    TUnionBitmap image;
    std::vector<std::uint8_t> flat;
};

TDesign& Design() {
    // Built on the first call and then shared. The benchmarks call this before their timed loops,
    // so building the design is not measured.
    static TDesign design;
    return design;
}

TColorTest Surface(std::uint8_t index) {
    TColorTest t;
    t.Kind = TColorTestKind::Surface8;
    t.PickColor = index;
    return t;
}

// The yardstick: span fill over a flat byte buffer with a byte per pixel
// for visited, filling the same pixels.
std::int64_t PlainFill(const std::vector<std::uint8_t>& px, std::vector<std::uint8_t>& seen, int sx, int sy,
                       std::uint8_t colour) {
    std::int64_t count = 0;
    std::vector<std::pair<int, int>> stack{{sx, sy}};
    // True for a pixel of the wanted colour not yet filled. It does no range check, so callers
    // test x and y first.
    auto free = [&](int x, int y) {
        const std::size_t i = std::size_t(y) * kSize + std::size_t(x);
        return !seen[i] && px[i] == colour;
    };
    while (!stack.empty()) {
        auto [x, y] = stack.back();
        stack.pop_back();
        // Spans above and below can both push a seed for the same run; the later one finds it
        // filled and is dropped.
        if (!free(x, y))
            continue;
        int l = x, r = x;
        while (l > 0 && free(l - 1, y))
            --l;
        while (r + 1 < kSize && free(r + 1, y))
            ++r;
        std::fill(seen.begin() + std::ptrdiff_t(std::size_t(y) * kSize + std::size_t(l)),
                  seen.begin() + std::ptrdiff_t(std::size_t(y) * kSize + std::size_t(r) + 1), 1);
        count += r - l + 1;
        for (int ny : {y - 1, y + 1}) {
            if (ny < 0 || ny >= kSize)
                continue;
            // Pushes one seed per free run under the span, at the run's last pixel. With a span of
            // 3 to 9 and free runs 3 to 5 and 7 to 9, the seeds are 5 and 9. A run reaching past l
            // or r is widened when its seed is popped.
            for (int i = l; i <= r; ++i)
                if (free(i, ny)) {
                    while (i + 1 <= r && free(i + 1, ny))
                        ++i;
                    stack.emplace_back(i, ny);
                }
        }
    }
    return count;
}

void BM_PlainFloodFill(benchmark::State& state) {
    TDesign& d = Design();
    std::vector<std::uint8_t> seen(d.flat.size());
    std::int64_t pixels = 0;
    for (auto _ : state) {
        // Clearing the visited bytes is part of the measured time.
        std::fill(seen.begin(), seen.end(), 0);
        pixels = PlainFill(d.flat, seen, 1, 0, 1);
        benchmark::DoNotOptimize(pixels);
    }
    state.counters["pixels"] = double(pixels);
}

void BM_OutlineFill(benchmark::State& state) {
    TDesign& d = Design();
    platform::TRegion region;
    for (auto _ : state) {
        OutlineFill(d.image, {1, 0}, Surface(1), region);
        benchmark::DoNotOptimize(region);
    }
    // The area is summed after timing, with right and bottom exclusive, to compare with the
    // yardstick's pixel count.
    double pixels = 0;
    for (const platform::TRegionRect& r : region.Rects())
        pixels += double(r.right - r.left) * double(r.bottom - r.top);
    state.counters["pixels"] = pixels;
    state.counters["rects"] = double(region.Rects().size());
}

void BM_CombineTwoRegions(benchmark::State& state) {
    TDesign& d = Design();
    platform::TRegion a, b;
    OutlineFill(d.image, {1, 0}, Surface(1), a);
    // The shift is no multiple of the hole spacing (97 by 89), so the holes of the two regions do
    // not coincide.
    b = a.Translated(100, 50);
    TSelvanBitmap* rb = d.image.RegionBitmap();
    const auto mode = TRegionCombine(state.range(0));
    for (auto _ : state) {
        // Each pass starts without a region and sets the first one, so the add and subtract times
        // include a Set.
        rb->FreeRegion();
        CombineRegion(rb, a, TRegionCombine::Replace);
        if (mode != TRegionCombine::Replace)
            CombineRegion(rb, b, mode);
        benchmark::DoNotOptimize(rb->Region);
    }
    state.SetLabel(mode == TRegionCombine::Replace ? "set" : mode == TRegionCombine::Add ? "add" : "subtract");
}

} // namespace

BENCHMARK(BM_PlainFloodFill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OutlineFill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CombineTwoRegions)
    ->Arg(int(TRegionCombine::Replace))
    ->Arg(int(TRegionCombine::Add))
    ->Arg(int(TRegionCombine::Subtract))
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
