// The stitch tool's live preview, one mouse move: 5,000 pixels of three
// zigzag lines (dot 3, gap 3, spaces 2 pen widths) computed from scratch and
// drawn with device-context lines over the preview's area, restored first
// from the design's picture (the repaint of the old and new preview's area).
// Pen widths 1 and 3; a straight segment and a curve over the same chord.
#include "platform/DeviceContext.h"
#include "tools/stitch/core/StitchCurve.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <vector>

namespace {

constexpr int kLength = 5000, kViewW = kLength + 200, kViewH = 400;

TStitchState ThreeZigzags() {
    TStitchState s;
    for (TStitchLine& line : s.Lines)
        line.Kind = skZigzag;
    return s;
}

template <class TMake>
void PreviewStep(benchmark::State& state, TMake make) {
    const int pen = int(state.range(0));
    std::vector<std::uint8_t> picture(size_t(kViewW) * 3 * kViewH, 0x80), view(picture.size());
    platform::TPixelBufferView target;
    target.bits = view.data();
    target.width = kViewW, target.height = kViewH, target.bitsPerPixel = 24, target.stride = kViewW * 3;
    platform::TDeviceContext dc(target);
    TStitchState s = ThreeZigzags();
    std::vector<TStitchPiece> pieces;
    for (auto _ : state) {
        std::memcpy(view.data(), picture.data(), view.size());
        pieces.clear();
        make(s, pen, pieces);
        dc.SelectPen({platform::PS_SOLID, pen, 0x000000FF});
        for (const TStitchPiece& p : pieces) {
            dc.MoveTo(p.dash.a.x, p.dash.a.y);
            dc.LineTo(p.dash.b.x, p.dash.b.y);
        }
        benchmark::DoNotOptimize(view.data());
    }
    state.counters["pieces"] = double(pieces.size());
}

void BM_StitchZigzagPreview(benchmark::State& state) {
    PreviewStep(state, [](TStitchState& s, int pen, std::vector<TStitchPiece>& out) {
        s.Lines[kCentreLine].Segment.X1 = 100, s.Lines[kCentreLine].Segment.Y1 = 200;
        CalcStitchPosition(s, {100 + kLength, 200}, pen);
        AppendStraightStitch(s, pen, true, out);
    });
}
BENCHMARK(BM_StitchZigzagPreview)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

void BM_StitchZigzagCurvePreview(benchmark::State& state) {
    PreviewStep(state, [](TStitchState& s, int pen, std::vector<TStitchPiece>& out) {
        AppendStitchCurve(s, {100, 350}, {100 + kLength, 350}, {100 + kLength / 2, 50}, pen, true, out);
    });
}
BENCHMARK(BM_StitchZigzagCurvePreview)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
