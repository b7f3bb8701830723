// The vector layer rasterised into a 10,000 x 10,000 design: palette rows
// (coverage bands, indices written) against full-colour rows drawn directly.
// 10,000 paths with fills and dashes and one motif path of 200 children.
#include "platform/DeviceContext.h"
#include "vector/core/render/VecLayerCopy.h"
#include "vector/core/render/VecOutlineCache.h"
#include "vector/core/render/VecRaster.h"
#include "vector/core/render/VecRender.h"

#include <benchmark/benchmark.h>

#include <QPainter>

#include <algorithm>
#include <random>

namespace {

constexpr int kSide = 10000;

TVecDataList Layer() {
    TVecDataList objects;
    std::mt19937 random(7);
    std::uniform_real_distribution<double> at(0, kSide - 300), step(-120, 120);
    for (int i = 0; i < 10000; ++i) {
        auto o = std::make_unique<TVecData>(1);
        o->Kind = 1;
        o->Count = 4;
        const double x = at(random), y = at(random);
        o->Points.push_back({x, y});
        for (int k = 1; k < 12; ++k) o->Points.push_back({x + 150 + step(random), y + 150 + step(random)});
        o->Points.push_back({x, y});
        o->Closed = true;
        o->Fill = i % 2 == 0;
        o->FillColor = platform::COLORREF(random() & 0xFFFFFF);
        o->PenColor = platform::COLORREF(random() & 0xFFFFFF);
        o->PenWidth = 1 + i % 5;
        o->DashStyle = std::int8_t(i % 6);
        o->UserDash[0] = 4;
        o->UserDash[1] = 3, o->UserDash[2] = 1, o->UserDash[3] = 1, o->UserDash[4] = 2;
        objects.push_back(std::move(o));
    }
    auto motif = std::make_unique<TVecData>(1);
    motif->Kind = 1;
    motif->Count = 1;
    motif->Points = {{100, 5000}, {3000, 2000}, {7000, 8000}, {9900, 5000}};
    motif->IsMotive = true;
    motif->MotiveMode = 1;
    motif->MotiveCount = 40;
    motif->Children = std::make_unique<TVecDataList>();
    for (int c = 0; c < 200; ++c) {
        auto child = std::make_unique<TVecData>(1);
        child->Kind = 1;
        child->Count = 1;
        const double dx = (c % 20) * 5.0, dy = (c / 20) * 5.0;
        child->Points = {{dx, dy}, {dx + 3, dy - 3}, {dx + 6, dy + 3}, {dx + 9, dy}};
        child->PenWidth = 1.5;
        child->PenColor = 0x203040;
        motif->Children->push_back(std::move(child));
    }
    objects.push_back(std::move(motif));
    return objects;
}

void Draw(QPainter& painter, TVecDataList& layer) {
    TVecRenderSwitches s;
    s.smoothing = false;  // palette targets are drawn unsmoothed; the colour target alike, for a fair match
    TVecRenderer(painter, {}, s).DrawList(layer);
}

void BM_RasterizePalette(benchmark::State& state) {
    TVecDataList layer = Layer();
    std::vector<std::uint8_t> rows(std::size_t(kSide) * kSide);
    for (auto _ : state) {
        const bool ok = RasterizeIndexed(rows.data(), kSide, kSide, kSide, [&](QPainter& p) { Draw(p, layer); },
                                         [](QRgb c) { return std::uint8_t((qRed(c) + qGreen(c) + qBlue(c)) / 3); });
        benchmark::DoNotOptimize(ok);
        benchmark::ClobberMemory();
    }
}

void BM_RasterizeFullColour(benchmark::State& state) {
    TVecDataList layer = Layer();
    std::vector<std::uint8_t> rows(std::size_t(kSide) * kSide * 3);
    for (auto _ : state) {
        const bool ok = Rasterize24(rows.data(), std::int64_t(kSide) * 3, kSide, kSide, [&](QPainter& p) { Draw(p, layer); });
        benchmark::DoNotOptimize(ok);
        benchmark::ClobberMemory();
    }
}

// One repaint of a 1920 x 1080 view: the whole design at 1/8 (zoomed out)
// and a corner at 1/1, smoothed as the canvas draws.
void BM_RepaintView(benchmark::State& state) {
    TVecDataList layer = Layer();
    QImage view(1920, 1080, QImage::Format_RGB32);
    TVecView mapping;
    mapping.scale = state.range(0) == 0 ? 0.125 : 1.0;
    for (auto _ : state) {
        view.fill(Qt::white);
        QPainter painter(&view);
        TVecRenderer(painter, mapping, {}).DrawList(layer);
        benchmark::ClobberMemory();
    }
}

// The same view shown from the layer's raster copy, as the design window
// shows it while the vector tool is closed: the view's picture (a full-colour
// view bitmap, as the window composes it) refilled, then the copy combined
// with it. A pan step moves the view by 64 screen pixels, back and forth
// across the design, at 1/8 (arg 0) and 1/1 (arg 1); a zoom step goes
// between 1/8 and 1/4 about the design's centre, drawing the copy anew.
struct TCopiedView {
    std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(std::size_t(1920) * 3 * 1080);
    platform::TPixelBufferView view{pixels.data(), 1920, 1080, 24, 1920 * 3, nullptr, false};
    TVecDataList layer = Layer();
    TVecLayerCopy copy;
    TVecOutlineCache outlines;  // as the window's copy keeps them
    TVecLayerDrawing draw{[this](QPainter& p, const TVecView& v, bool shared) {
                              TVecRenderSwitches s;
                              s.shared = shared;
                              s.outlines = &outlines;
                              TVecRenderer(p, v, s).DrawList(layer);
                          },
                          [this] { TVecRenderer::PrepareShared(layer); }};

    void Show(double scale, double x, double y) {
        std::fill(pixels.begin(), pixels.end(), std::uint8_t(0xFF));
        platform::TDeviceContext dc(view);
        TVecView mapping;
        mapping.scale = scale;
        mapping.offsetX = x;
        mapping.offsetY = y;
        copy.Show(dc, {mapping, QRect(0, 0, 1920, 1080), QSize(kSide, kSide), 1}, draw);
        benchmark::ClobberMemory();
    }
};

void BM_RepaintViewPanStep(benchmark::State& state) {
    TCopiedView shown;
    const double scale = state.range(0) == 0 ? 0.125 : 1.0;
    const double step = 64 / scale, last = std::max(0.0, kSide - 1920 / scale);
    double x = 0, direction = 1;
    shown.Show(scale, x, 0);
    for (auto _ : state) {
        if (x + direction * step > last || x + direction * step < 0) direction = -direction;
        x = std::clamp(x + direction * step, 0.0, last);
        shown.Show(scale, x, 0);
    }
    state.counters["builds"] = shown.copy.Builds();
}

// Arg 0: the step out to 1/8 is timed (the whole design in view), 1: the
// step in to 1/4; the other step of each pair is not timed.
void BM_RepaintViewZoomStep(benchmark::State& state) {
    TCopiedView shown;
    const double timed = state.range(0) == 0 ? 0.125 : 0.25, other = 0.375 - timed;
    auto centred = [&](double scale) { shown.Show(scale, kSide / 2.0 - 960 / scale, kSide / 2.0 - 540 / scale); };
    for (auto _ : state) {
        state.PauseTiming();
        centred(other);
        state.ResumeTiming();
        centred(timed);
    }
}

BENCHMARK(BM_RepaintView)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintViewPanStep)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RepaintViewZoomStep)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RasterizePalette)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RasterizeFullColour)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
