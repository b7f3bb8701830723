// The drawing tool's engines on large designs, each against a plain
// scan-line pass over the same pixels:
//  - outline tracing of a 20-million-pixel one-colour area (5,000 x 4,000
//    inside a border), pen 5; the yardstick reads every row of the design
//    once and writes each pixel of the area's colour into a second buffer;
//  - a filled 1,000-point closed figure (a star) on a 10,000 x 10,000 design:
//    the winding-rule runs made and written; the yardstick writes the same
//    runs, known in advance, row by row;
//  - the rubber band of a line: a 12-pixel pen line painted over an
//    800 x 600 view restored from the design's picture (the repaint of the
//    band's area), per mouse move.
#include "platform/DeviceContext.h"
#include "tools/draw/core/OutlineTrace.h"
#include "tools/draw/core/ShapeRaster.h"

#include <benchmark/benchmark.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

constexpr int kTraceW = 5004, kTraceH = 4004;  // the area 5,000 x 4,000 inside a 2-pixel border

const std::vector<std::uint8_t>& TraceDesign() {
    static const std::vector<std::uint8_t> design = [] {
        std::vector<std::uint8_t> d(size_t(kTraceW) * kTraceH, 9);
        for (int y = 2; y < kTraceH - 2; ++y)
            std::memset(d.data() + size_t(y) * kTraceW + 2, 200, kTraceW - 4);
        return d;
    }();
    return design;
}

void BM_OutlineTrace(benchmark::State& state) {
    const auto& design = TraceDesign();
    const TOutlineFootprint pen = MakeOutlineFootprint(5, 0);
    const TRowMatcher matcher = [&](int y, std::uint64_t* out) {
        MatchBytes(design.data() + size_t(y) * kTraceW, kTraceW, 200, out);
    };
    // Kept from trace to trace, as the tool keeps it; made by a first trace
    // before the timing, as the yardstick's buffer is.
    TTraceWorkspace workspace;
    TraceOutline(kTraceW, kTraceH, matcher, {2500, 2000}, {0, 0, kTraceW, kTraceH}, pen, workspace);
    for (auto _ : state) {
        const TOutlineTrace trace =
            TraceOutline(kTraceW, kTraceH, matcher, {2500, 2000}, {0, 0, kTraceW, kTraceH}, pen, workspace);
        benchmark::DoNotOptimize(trace.band.data());
    }
    state.counters["pixels"] = 5000.0 * 4000.0;
}
BENCHMARK(BM_OutlineTrace)->Unit(benchmark::kMillisecond)->Iterations(5);

// The first trace of a press on a design: its planes made for it.
void BM_OutlineTraceFresh(benchmark::State& state) {
    const auto& design = TraceDesign();
    const TOutlineFootprint pen = MakeOutlineFootprint(5, 0);
    const TRowMatcher matcher = [&](int y, std::uint64_t* out) {
        MatchBytes(design.data() + size_t(y) * kTraceW, kTraceW, 200, out);
    };
    for (auto _ : state) {
        const TOutlineTrace trace = TraceOutline(kTraceW, kTraceH, matcher, {2500, 2000}, {0, 0, kTraceW, kTraceH}, pen);
        benchmark::DoNotOptimize(trace.band.data());
    }
}
BENCHMARK(BM_OutlineTraceFresh)->Unit(benchmark::kMillisecond)->Iterations(5);

// Each row read once; every pixel of the area's colour written into `out`.
void ScanPass(const std::vector<std::uint8_t>& design, std::vector<std::uint8_t>& out) {
    for (int y = 0; y < kTraceH; ++y) {
        const std::uint8_t* row = design.data() + size_t(y) * kTraceW;
        std::uint8_t* o = out.data() + size_t(y) * kTraceW;
        for (int x = 0; x < kTraceW; ++x)
            if (row[x] == 200)
                o[x] = 7;
    }
}

void BM_OutlineYardstick(benchmark::State& state) {
    const auto& design = TraceDesign();
    std::vector<std::uint8_t> out(design.size(), 0);
    for (auto _ : state) {
        ScanPass(design, out);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_OutlineYardstick)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same pass into a buffer made for it, as a trace makes its bit planes
// for each press (fresh pages cost a fault each on first touch).
void BM_OutlineYardstickFresh(benchmark::State& state) {
    const auto& design = TraceDesign();
    for (auto _ : state) {
        std::vector<std::uint8_t> out(design.size(), 0);
        ScanPass(design, out);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_OutlineYardstickFresh)->Unit(benchmark::kMillisecond)->Iterations(5);

constexpr int kFigure = 10000;

std::vector<TDrawPoint> Star() {
    std::vector<TDrawPoint> points;
    for (int i = 0; i < 1000; ++i) {
        const double a = i * 2 * kDrawPi / 1000 * 7;  // seven turns: a self-crossing figure
        const double r = i % 2 ? 4900 : 2500;
        points.push_back({5000 + int(r * std::cos(a)), 5000 + int(r * std::sin(a))});
    }
    return points;
}

void WriteRuns(std::vector<std::uint8_t>& design, const TPixelRun* runs, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        std::memset(design.data() + size_t(runs[i].y) * kFigure + runs[i].x0, 5, size_t(runs[i].x1 - runs[i].x0 + 1));
}

void BM_FilledFigure(benchmark::State& state) {
    const auto star = Star();
    std::vector<std::uint8_t> design(size_t(kFigure) * kFigure, 0);
    for (auto _ : state) {
        // Each row written as it is found, as the tool writes it.
        PolygonRows(star, kFigure, kFigure,
                    [&design](const TPixelRun* runs, std::size_t count) { WriteRuns(design, runs, count); });
        benchmark::DoNotOptimize(design.data());
    }
}
BENCHMARK(BM_FilledFigure)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_FilledFigureYardstick(benchmark::State& state) {
    std::vector<TPixelRun> runs;
    PolygonRows(Star(), kFigure, kFigure,
                [&runs](const TPixelRun* row, std::size_t count) { runs.insert(runs.end(), row, row + count); });
    std::vector<std::uint8_t> design(size_t(kFigure) * kFigure, 0);
    for (auto _ : state) {
        WriteRuns(design, runs.data(), runs.size());
        benchmark::DoNotOptimize(design.data());
    }
}
BENCHMARK(BM_FilledFigureYardstick)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_RubberBandMove(benchmark::State& state) {
    constexpr int w = 800, h = 600;
    std::vector<std::uint8_t> picture(size_t(w) * 3 * h, 0x80), view(picture.size());
    platform::TPixelBufferView target;
    target.bits = view.data();
    target.width = w, target.height = h, target.bitsPerPixel = 24, target.stride = w * 3;
    platform::TDeviceContext dc(target);
    int x = 100;
    for (auto _ : state) {
        // The union of the old and new band's rows comes back from the picture, then the band.
        std::memcpy(view.data(), picture.data(), view.size());
        dc.SelectPen({platform::PS_SOLID, 12, 0x000000FF});
        dc.MoveTo(50, 300);
        dc.LineTo(x, 200 + (x % 200));
        x = x >= 750 ? 100 : x + 8;
        benchmark::DoNotOptimize(view.data());
    }
}
BENCHMARK(BM_RubberBandMove)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
