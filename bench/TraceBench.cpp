// Surface tracing of a 4,000 x 4,000 design of 12 colours in curved bands:
// our tracer against potrace given the same design as 12 one-colour bitmaps,
// in the same run. The traced objects drawn back give, per colour, the
// share of its pixels found again and the pixels left uncovered (counters of
// the first case).
#include "BenchSize.h"
#include "vector/core/trace/SurfaceTrace.h"
#include "vector/core/trace/TracedObjects.h"
#include "vector/core/render/VecRaster.h"
#include "vector/core/render/VecRender.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include <array>
#include <cmath>
#include <cstdlib>

namespace {

// ColourOf and the result bytes in Check limit this number: at 14 colours, v = 13 would make 250 -
// 20 * v negative and 20 * v + 10 exceed a byte, and no index may reach the markers 254 and 255.
constexpr int kColours = 12;
// Must be a multiple of 8, because the potrace bitmaps are packed as kSide / 8 whole bytes per row
// (4000 gives 500).
const int kSide = BenchSize("TRACE_SIDE", 4000);

// Built once, on the first call, and then shared by both benchmarks. They call it ahead of their
// timing loops, so making the design is not measured.
const TTraceRaster& Design() {
    static const TTraceRaster raster = [] {
        TTraceRaster r;
        r.Create(kSide, kSide, 8);
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                // The three waves sum to between -1.8 and 1.8, so (f + 2) * 9 stays between 1.8
                // and 34.2. The floor is never negative, which keeps the remainder within 0 to 11;
                // f = 0 gives 18 and so colour 6.
                const double f = std::sin(x / 170.0) * std::cos(y / 130.0) + 0.5 * std::sin((x + 2 * y) / 90.0) +
                                 0.3 * std::cos((3 * x - y) / 60.0);
                r.Row(y)[x] = std::uint8_t(int(std::floor((f + 2.0) * 9.0)) % kColours);
            }
        return r;
    }();
    return raster;
}

// Red is in the low byte and green in the next, so colour 0 is 0x80FA0A and colour 11 is 0x801EE6.
// The values must differ, since Check finds the index again from the drawn colour alone.
platform::COLORREF ColourOf(int v) { return platform::COLORREF(20 * v + 10) | platform::COLORREF(250 - 20 * v) << 8 | 0x800000; }

// Drawn back over a blank design: the worst share of a colour's pixels lost
// or gained, and the pixels no object covers.
void Check(const std::vector<TTracedOutline>& outlines, benchmark::State& state) {
    const TTraceRaster& r = Design();
    TVecDataList objects;
    for (const TTracedOutline& o : outlines) objects.push_back(MakeTracedPath(o.Segments, ColourOf(o.Value), 1, true, true));
    // 255 marks a pixel nothing was drawn on; the colour callback returns 254 for a drawn colour
    // that matches none of the twelve.
    std::vector<std::uint8_t> back(r.Pixels.size(), 255);
    RasterizeIndexed(
        back.data(), kSide, kSide, kSide,
        [&](QPainter& p) {
            TVecRenderSwitches plain;
            // Smoothing would blend colours along the edges, and blended pixels match no ColourOf
            // value.
            plain.smoothing = false;
            TVecRenderer(p, TVecView{}, plain).DrawList(objects);
        },
        [](QRgb c) {
            for (int v = 0; v < kColours; ++v) {
                const platform::COLORREF k = ColourOf(v);
                // COLORREF has red lowest while QRgb has blue lowest, so the outer bytes are
                // swapped: 0x80FA0A is compared as 0x0AFA80. The mask drops the alpha byte.
                if (QRgb((k & 0xFF) << 16 | (k & 0xFF00) | (k >> 16 & 0xFF)) == (c & 0xFFFFFF)) return std::uint8_t(v);
            }
            return std::uint8_t(254);
        });
    std::array<double, kColours> raster{}, traced{};
    double uncovered = 0, same = 0;
    for (std::size_t i = 0; i < back.size(); ++i) {
        raster[r.Pixels[i]] += 1;
        // The test keeps the markers 254 and 255 from indexing past the twelve counters.
        if (back[i] < kColours) traced[back[i]] += 1;
        uncovered += back[i] == 255;
        same += back[i] == r.Pixels[i];
    }
    double worst = 0;
    // Compares totals per colour: 990 traced pixels against 1000 give 0.01, reported as 1 percent.
    // Losses and gains of equal size cancel here and show only in same_pct. A colour absent from
    // the design is skipped, which avoids a division by zero.
    for (int v = 0; v < kColours; ++v)
        if (raster[std::size_t(v)] > 0) worst = std::max(worst, std::fabs(traced[std::size_t(v)] / raster[std::size_t(v)] - 1));
    state.counters["worst_colour_area_pct"] = 100 * worst;
    state.counters["uncovered_px"] = uncovered;
    state.counters["same_pct"] = 100 * same / double(back.size());
    state.counters["objects"] = double(objects.size());
}

void BM_TraceSurfaces(benchmark::State& state) {
    const TTraceRaster& r = Design();
    // Declared outside the loop so that the last iteration's outlines are left for Check, which
    // runs untimed.
    std::vector<TTracedOutline> outlines;
    for (auto _ : state) {
        TTraceControl control;
        outlines = TraceSurfaces(r, {}, control);
        benchmark::DoNotOptimize(outlines.data());
    }
    Check(outlines, state);
}
BENCHMARK(BM_TraceSurfaces)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The peer: potrace on each colour's bitmap in turn, SVG output.
void BM_PotraceTwelveBitmaps(benchmark::State& state) {
    const TTraceRaster& r = Design();
    // The directory is deleted with this object, so it has to live until the last potrace run is
    // over.
    QTemporaryDir dir;
    QStringList files;
    for (int v = 0; v < kColours; ++v) {
        QByteArray pbm = QByteArray("P4\n") + QByteArray::number(kSide) + ' ' + QByteArray::number(kSide) + '\n';
        for (int y = 0; y < kSide; ++y)
            for (int b = 0; b < kSide / 8; ++b) {
                std::uint8_t byte = 0;
                // P4 packs eight pixels to a byte with the leftmost in the highest bit: k = 0 goes
                // to bit 7. A set bit is black, the part potrace traces.
                for (int k = 0; k < 8; ++k) byte |= std::uint8_t((r.Row(y)[b * 8 + k] == v) << (7 - k));
                pbm.append(char(byte));
            }
        const QString name = dir.filePath(QString("colour%1.pbm").arg(v));
        QFile file(name);
        if (!file.open(QIODevice::WriteOnly)) state.SkipWithError("scratch file");
        file.write(pbm);
        files << name;
    }
    for (auto _ : state)
        for (const QString& in : files) {
            // One process per colour, run one after another, so process start, reading the bitmap
            // and writing the SVG are all in the measured time.
            QProcess potrace;
            potrace.start("potrace", {"-b", "svg", "-o", in + ".svg", in});
            if (!potrace.waitForFinished(-1) || potrace.exitCode() != 0) state.SkipWithError("potrace failed");
        }
}
// Real time is needed because potrace works in child processes, whose CPU time is not counted in
// this thread's.
BENCHMARK(BM_PotraceTwelveBitmaps)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
