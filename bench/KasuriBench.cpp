// The kasuri stroke and the scratch effect on a 10,000 x 10,000 full-colour
// design. Kasuri: a stroke of 20 branches (one twig between neighbours)
// running 4,000 pixels across the design with a 40-pixel pen, applied to the
// design (outline, shape and writing); its yardstick writes the same spans of
// pixels as plain row loops into a flat buffer of the design's size. Scratch:
// one run over the whole design (angle 30, scanned column by column, and 90,
// scanned row by row; density 3, length 3, width 3) as the tool window makes
// it without a selection (ScratchDesign): the design read a band of rows at a
// time, the band's strokes, the band written back; its
// yardstick copies every row of a flat buffer into another, writes every pixel
// of it once more in a plain row loop, and copies the rows back. ScratchWalk
// times the column walk over a whole work buffer (the walk of a run whose
// decisions would outweigh the rows) and the row walk, ScratchTransfers the
// whole design's read and write back alone, ScratchFreshBuffer a new work
// buffer's first filling, KasuriShape
// the stroke's shape alone, ScratchRunToYardstick the run and its yardstick
// in turns, with their ratios. The column
// walk writes on several threads: the scratch cases report wall time and the
// whole process's CPU time (the CPU column then counts every thread).
#include "image/UnionBitmap.h"
#include "platform/ZeroedMemory.h"
#include "tools/pens/core/Kasuri.h"
#include "tools/pens/core/ScratchDesign.h"
#include "tools/pens/core/ScratchEffect.h"
#include "tools/pens/core/ScratchPristine.h"

#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <ctime>
#include <memory>
#include <thread>
#include <vector>

namespace {

constexpr int kSize = 10000;

TUnionBitmap& Design() {
    static std::unique_ptr<TUnionBitmap> image = [] {
        auto b = std::make_unique<TUnionBitmap>();
        b->Create(kSize, kSize, 24, nullptr);
        b->BeginScanLine();
        for (int y = 0; y < kSize; ++y) b->FillSpan(y, 0, kSize, 0x00808080 + std::uint32_t(y % 64));
        b->EndScanLine();
        return b;
    }();
    return *image;
}

std::unique_ptr<TKasuri> BenchStroke() {
    auto k = std::make_unique<TKasuri>();
    constexpr int branches = 20, points = 6;
    k->SetPointCount(points);
    k->SetBranchCount(branches);
    k->SetTwigCount(1);
    k->SetLineCount(branches + (branches - 1));
    const QPoint profile[4] = {{0, 20}, {90, 8}, {162, 0}, {180, 20}};
    k->SetPenPoints(profile, 4, 40);
    k->SetColor(0x2040C0, 7);
    for (int b = 0; b < branches; ++b)
        for (int i = 0; i < points; ++i)
            k->ControlPoints.push_back(QPoint(3000 + i * 800, 4000 + b * 60 + (i % 2) * 40));
    k->CalculatePoints();
    return k;
}

void KasuriApply(benchmark::State& state) {
    TUnionBitmap& image = Design();
    const std::unique_ptr<TKasuri> k = BenchStroke();
    for (auto _ : state)
        k->Apply(image, {}, false);
}
BENCHMARK(KasuriApply)->Unit(benchmark::kMillisecond);

// The stroke's shape alone (outline and polygon fill), the share of an
// application that writes no pixel.
void KasuriShape(benchmark::State& state) {
    const std::unique_ptr<TKasuri> k = BenchStroke();
    for (auto _ : state)
        benchmark::DoNotOptimize(k->NormalPenShape(1, 1, 0, 0, 0, 0));
}
BENCHMARK(KasuriShape)->Unit(benchmark::kMillisecond);

void KasuriYardstick(benchmark::State& state) {
    const std::unique_ptr<TKasuri> k = BenchStroke();
    const platform::TRegion shape = k->NormalPenShape(1, 1, 0, 0, 0, 0);
    std::vector<std::uint8_t> flat(std::size_t(kSize) * kSize * 3);
    std::int64_t pixels = 0;
    for (auto _ : state) {
        pixels = 0;
        for (const platform::TRegionRect& r : shape.Rects())
            for (int y = r.top; y < r.bottom; ++y) {
                std::uint8_t* p = flat.data() + (std::size_t(y) * kSize + std::size_t(r.left)) * 3;
                for (int x = r.left; x < r.right; ++x, p += 3) p[0] = 0xC0, p[1] = 0x40, p[2] = 0x20;
                pixels += r.right - r.left;
            }
        benchmark::DoNotOptimize(flat.data());
    }
    state.counters["pixels"] = double(pixels);
}
BENCHMARK(KasuriYardstick)->Unit(benchmark::kMillisecond);

// One scratch run over the whole design at an angle, its work buffer and job.
struct TScratchBench {
    std::size_t stride = std::size_t(kSize) * 3;
    std::vector<std::uint8_t> work = std::vector<std::uint8_t>(stride * kSize);
    TScratchJob job;
    explicit TScratchBench(int angle) {
        job.Rect = {0, 0, kSize, kSize};
        job.Settings.Angle = angle;
    }
    void Read(TUnionBitmap& image) { image.ReadRowSegment(work.data(), std::int32_t(stride), job.Rect); }
    void Walk() {
        TStrokeRandom random(11);
        RunScratch(job, work.data(), stride, random);
    }
    // The whole run, as the tool window makes it without a selection: a
    // work buffer of its own each time, the read, the walk, the write back.
    void Run(TUnionBitmap& image) {
        TStrokeRandom random(11);
        ScratchDesign(image, job, random);
    }
};

void ScratchRun(benchmark::State& state) {
    TUnionBitmap& image = Design();
    TScratchBench run(int(state.range(0)));
    for (auto _ : state)
        run.Run(image);
}
BENCHMARK(ScratchRun)->Arg(30)->Arg(90)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime()->MeasureProcessCPUTime();

// The walk alone, the design's rows already in the work buffer: the share of
// a run that is neither reading the design nor writing it back.
void ScratchWalk(benchmark::State& state) {
    TUnionBitmap& image = Design();
    TScratchBench run(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        run.Read(image);
        state.ResumeTiming();
        run.Walk();
    }
}
BENCHMARK(ScratchWalk)->Arg(30)->Arg(90)->Unit(benchmark::kMillisecond)->Iterations(4)->UseRealTime()->MeasureProcessCPUTime();

// The design's read into the work buffer and its write back alone: the
// share of a run that is not the walk.
void ScratchTransfers(benchmark::State& state) {
    TUnionBitmap& image = Design();
    TScratchBench run(30);
    for (auto _ : state) {
        run.Read(image);
        image.SetAllScanLines(run.work.data(), std::int32_t(run.stride), false);
    }
}
BENCHMARK(ScratchTransfers)->Unit(benchmark::kMillisecond)->Iterations(4)->UseRealTime()->MeasureProcessCPUTime();

// A work buffer of the design's size taken and the design read into it, as
// a run starts: 0 from the heap, its pages faulted one by one as the read
// first writes them; 1 mapped when taken (as the tool takes it); 2 on huge
// pages. The second argument: seconds of pause before each (not timed), as
// between a user's runs; on a virtual machine the host may take back the
// pages freed meanwhile, and the next first touch pays for them again.
void ScratchFreshBuffer(benchmark::State& state) {
    TUnionBitmap& image = Design();
    const std::size_t stride = std::size_t(kSize) * 3, bytes = stride * kSize;
    for (auto _ : state) {
        if (state.range(1) > 0) {
            state.PauseTiming();
            std::this_thread::sleep_for(std::chrono::seconds(state.range(1)));
            state.ResumeTiming();
        }
        platform::TZeroedMemory mapped;
        std::unique_ptr<std::uint8_t[]> heap;
        std::uint8_t* work = nullptr;
        if (state.range(0) == 0)
            heap.reset(new std::uint8_t[bytes]), work = heap.get();
        else if (mapped.Reset(bytes, state.range(0) == 1 ? platform::TZeroedMemory::TPages::MappedAtOnce
                                                         : platform::TZeroedMemory::TPages::Huge))
            work = mapped.Data();
        if (!work || !image.ReadRowSegment(work, std::int32_t(stride), {0, 0, kSize, kSize}))
            state.SkipWithError("no memory");
        benchmark::DoNotOptimize(work);
    }
}
BENCHMARK(ScratchFreshBuffer)->ArgsProduct({{0, 1, 2}, {0, 3}})->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime()->MeasureProcessCPUTime();

// The column walk's traffic through the work buffer without its strokes: a
// block of columns at a time down the design (as many as the walk takes), a
// band of 256 rows copied aside by the walk's own copy and written back one
// pixel over, as its strokes touch them; and the same bytes in row order, 32
// whole rows at a time. What a walk in row order could take off at most.
void ScratchTrafficByColumns(benchmark::State& state) {
    using TRing = scratch_walk::TPristineColumns<3>;
    const std::size_t stride = std::size_t(kSize) * 3;
    constexpr int kBlock = TRing::kRing - 5, kBand = 256;  // the walk's block for length 3
    std::vector<std::uint8_t> work(stride * kSize, 0x80), rows(TRing::Bytes(kSize));
    TRing ring({0, 0, kSize, kSize}, work.data(), stride);
    ring.Place(rows.data(), 0);
    for (auto _ : state) {
        for (int x0 = 0; x0 < kSize; x0 += kBlock) {
            const int x1 = std::min(x0 + kBlock, kSize);
            // The block's columns as the ring keeps them: up to its end, then from its start.
            const std::size_t at = std::size_t(x0 & (TRing::kRing - 1)) * 3, bytes = std::size_t(x1 - x0) * 3;
            const std::size_t first = std::min(bytes, TRing::kRowBytes - at);
            for (int top = 0; top < kSize; top += kBand) {
                const int bottom = std::min(kSize, top + kBand);
                ring.Copy(x0, x1, top, bottom);
                for (int y = top; y < bottom; ++y) {
                    std::uint8_t* to = work.data() + std::size_t(y) * stride + std::size_t(x0) * 3 + 3;
                    const std::uint8_t* from = ring.Saved(x0, y);
                    std::memcpy(to, from, first - 3);
                    std::memcpy(to + first - 3, from - at, bytes - first);
                }
            }
        }
        benchmark::DoNotOptimize(work.data());
    }
}
BENCHMARK(ScratchTrafficByColumns)->Unit(benchmark::kMillisecond)->Iterations(4)->UseRealTime()->MeasureProcessCPUTime();

void ScratchTrafficByRows(benchmark::State& state) {
    const std::size_t stride = std::size_t(kSize) * 3;
    constexpr int kStrip = 32;
    std::vector<std::uint8_t> work(stride * kSize, 0x80), copy(stride * kStrip);
    for (auto _ : state) {
        for (int top = 0; top < kSize; top += kStrip) {
            const int bottom = std::min(kSize, top + kStrip);
            std::memcpy(copy.data(), work.data() + std::size_t(top) * stride, std::size_t(bottom - top) * stride);
            for (int y = top; y < bottom; ++y)
                std::memcpy(work.data() + std::size_t(y) * stride + 3, copy.data() + std::size_t(y - top) * stride,
                            stride - 3);
        }
        benchmark::DoNotOptimize(work.data());
    }
}
BENCHMARK(ScratchTrafficByRows)->Unit(benchmark::kMillisecond)->Iterations(4)->UseRealTime()->MeasureProcessCPUTime();

// The yardstick's buffers: a flat design and its work buffer.
struct TScratchYardstick {
    std::size_t stride = std::size_t(kSize) * 3;
    std::vector<std::uint8_t> design = std::vector<std::uint8_t>(stride * kSize, 0x80);
    std::vector<std::uint8_t> work = std::vector<std::uint8_t>(stride * kSize);
    void Run() {
        for (int y = 0; y < kSize; ++y)
            std::memcpy(work.data() + std::size_t(y) * stride, design.data() + std::size_t(y) * stride, stride);
        // Every pixel written once more, a pixel at a time, from the design's row.
        for (int y = 0; y < kSize; ++y) {
            const std::uint8_t* s = design.data() + std::size_t(y) * stride;
            std::uint8_t* w = work.data() + std::size_t(y) * stride;
            for (int x = 0; x < kSize; ++x, s += 3, w += 3) w[0] = s[0], w[1] = s[1], w[2] = s[2];
        }
        for (int y = 0; y < kSize; ++y)
            std::memcpy(design.data() + std::size_t(y) * stride, work.data() + std::size_t(y) * stride, stride);
        benchmark::DoNotOptimize(design.data());
    }
};

void ScratchYardstick(benchmark::State& state) {
    TScratchYardstick yardstick;
    for (auto _ : state)
        yardstick.Run();
}
BENCHMARK(ScratchYardstick)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime()->MeasureProcessCPUTime();

double Ms(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The run against its yardstick in turns, each round one of each (the order
// changing from round to round), so that both meet the machine in the same
// state: on a shared machine the yardstick alone moves by half between
// moments. Reports the ratios of the sums, process CPU time and wall time.
void ScratchRunToYardstick(benchmark::State& state) {
    TUnionBitmap& image = Design();
    TScratchBench run(int(state.range(0)));
    TScratchYardstick yardstick;
    double cpu[2] = {}, wall[2] = {};  // the run's, the yardstick's
    int round = 0;
    for (auto _ : state) {
        for (int k = 0; k < 2; ++k) {
            const int which = (round + k) % 2;
            const double c = Ms(CLOCK_PROCESS_CPUTIME_ID), w = Ms(CLOCK_MONOTONIC);
            which == 0 ? run.Run(image) : yardstick.Run();
            cpu[which] += Ms(CLOCK_PROCESS_CPUTIME_ID) - c;
            wall[which] += Ms(CLOCK_MONOTONIC) - w;
        }
        ++round;
    }
    state.counters["cpu_ratio"] = cpu[0] / cpu[1];
    state.counters["wall_ratio"] = wall[0] / wall[1];
}
BENCHMARK(ScratchRunToYardstick)->Arg(30)->Arg(90)->Unit(benchmark::kMillisecond)->Iterations(4)->UseRealTime()->MeasureProcessCPUTime();

} // namespace

BENCHMARK_MAIN();
