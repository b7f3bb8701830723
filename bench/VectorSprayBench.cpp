// The spray and the vector repeat as a designer runs them: a circle spray
// of 1,000 copies of a curved motif (one click, one undo step), and the
// vector repeat of a block of 1,000 objects laid 10 x 10 times. Each
// reference is a plain loop making the same copies (the object copied, its
// points moved), so the ratio is what placing, turning and recording add.
#include "tools/vector/core/VectorRepeat.h"
#include "vector/core/objects/NVector.h"
#include "vector/core/edit/VecDraw.h"
#include "vector/core/objects/VecLayerHost.h"
#include "vector/core/edit/VecSprayHost.h"
#include "vector/core/edit/VectorUndo.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

constexpr int kSprayCopies = 1000;
// The count applies to both directions, so the block is laid at 10 * 10 = 100 places.
constexpr int kRepeatObjects = 1000, kRepeatCount = 10;

// The layer's host without a window: it owns the undo store the engine records into, and its
// notifications do nothing, so no repaint or interface work enters the timings.
class TWindow : public TVecLayerHost {
public:
    std::int32_t VecWindowNumber() const override { return 0; }
    TSvVectorUndo& VecUndoStore() override { return undo; }
    void VecLayerModified() override {}
    void VecUndoApplied() override {}
    void VecStepRecorded() override {}
    TVecViewMapping VecView() const override { return {}; }
    TSvVectorUndo undo;
};

// Supplies the spray settings from a plain struct. BM_CircleSpray fills `controls` before the
// first mouse event; the callbacks for curves and the preview band are empty.
class TSprayPanel : public TVecSprayHost {
public:
    TSprayControls SprayControls() const override { return controls; }
    void SprayCurve(QPoint, int) override {}
    int SprayCurveCount() const override { return 0; }
    void SprayShapeBand(const TSprayBand&) override {}
    void SprayRunEnabled(bool) override {}
    TSprayControls controls;
};

// A closed curved shape of four segments, 8 x 8 pixels at (x, y).
std::unique_ptr<TVecData> Shape(double x, double y) {
    auto o = std::make_unique<TVecData>(0);
    o->Kind = 1;
    o->Count = 4;
    const tagDPOINT corners[] = {{x, y}, {x + 8, y}, {x + 8, y + 8}, {x, y + 8}};
    // Each side adds its start corner and two control points near its thirds, pushed off the line
    // by one pixel. The side from (0, 0) to (8, 0) gets (3.67, -1) and (4.33, 1). With the closing
    // corner added after the loop that makes 4 * 3 + 1 = 13 points.
    for (int s = 0; s < 4; ++s) {
        const tagDPOINT a = corners[s], b = corners[(s + 1) % 4];
        o->Points.push_back(a);
        o->Points.push_back({a.x + (b.x - a.x) / 3 + 1, a.y + (b.y - a.y) / 3 - 1});
        o->Points.push_back({a.x + 2 * (b.x - a.x) / 3 - 1, a.y + 2 * (b.y - a.y) / 3 + 1});
    }
    o->Points.push_back(corners[0]);
    o->PointFlags.assign(2, 0);
    o->Closed = true;
    o->PenWidth = 1;
    // Computed from the points, so it comes after the last of them; ReferenceCopies does it again
    // once the points have moved.
    o->CalcBoundRect();
    o->Selected = true;
    return o;
}

// The window is declared before the layer because the layer is constructed from it. The engine is
// given the addresses of `layer` and `panel`, so a TLayer must stay where it was built; the
// benchmarks hold it by unique_ptr.
struct TLayer {
    TWindow window;
    TNVector layer{window};
    TVecDraw engine;
    TSprayPanel panel;
    TLayer() {
        engine.SetNVector(&layer);
        engine.Spray.SprayHost = &panel;
    }
};

// The plain copies: each object copied and its points moved (turned for the circle).
void ReferenceCopies(const TVecDataList& sources, int copies, bool turned, TVecDataList& out) {
    for (int i = 0; i < copies; ++i) {
        // Copy i is turned by i / copies of a full circle about the origin and then moved to (300,
        // 300). For i = 250 of 1000 the cosine is 0 and the sine 1, so (46, 46) lands on (254,
        // 346).
        const double a = 2 * 3.14159265358979323846 * i / copies, c = std::cos(a), s = std::sin(a);
        for (const auto& source : sources) {
            auto copy = std::make_unique<TVecData>(0);
            copy->Copy(*source);
            for (tagDPOINT& p : copy->Points)
                p = turned ? tagDPOINT{300 + c * p.x - s * p.y, 300 + s * p.x + c * p.y}
                           : tagDPOINT{p.x + i * 90.0, p.y + i * 90.0};
            copy->CalcBoundRect();
            out.push_back(std::move(copy));
        }
    }
}

void BM_CircleSpray(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        // A new layer for each iteration, because the spray adds its copies to the list and its
        // undo step to the store; reusing them would make later iterations larger.
        auto fixture = std::make_unique<TLayer>();
        fixture->layer.ObjectList.push_back(Shape(46, 46));
        // Shape marks the object itself as selected; the layer's own flag has to be set to agree
        // with it.
        fixture->layer.HasSelection = true;
        TSprayControls& c = fixture->panel.controls;
        c.Shape = 4;
        c.UseCount = true;
        c.Count = kSprayCopies;
        // The first press sets the centre and the move goes 200 pixels up from it, both untimed.
        // The second press, at the end of that line, makes the copies and is the only mouse event
        // measured.
        fixture->engine.Spray.SprayMouseDown(300, 300);
        fixture->engine.Spray.SprayMouseMove(300, 100);
        state.ResumeTiming();
        fixture->engine.Spray.SprayMouseDown(300, 100);
        benchmark::DoNotOptimize(fixture->layer.ObjectList.size());
        state.PauseTiming();
        // The motif stays in the list beside its copies, so 1001 objects are expected. A different
        // count would make the time incomparable with the reference.
        if (fixture->layer.ObjectList.size() != std::size_t(kSprayCopies + 1)) state.SkipWithError("the spray made another count");
        // Released while the timer is paused; left to the end of the scope, the destruction of
        // 1001 objects would be timed.
        fixture.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CircleSpray)->Unit(benchmark::kMillisecond);

void BM_CircleSprayReference(benchmark::State& state) {
    TVecDataList motif;
    motif.push_back(Shape(46, 46));
    for (auto _ : state) {
        TVecDataList out;
        ReferenceCopies(motif, kSprayCopies, true, out);
        benchmark::DoNotOptimize(out.data());
        state.PauseTiming();
        // Frees the copies while paused, as the fixture is freed in BM_CircleSpray, so both sides
        // of the ratio leave out destruction.
        out.clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CircleSprayReference)->Unit(benchmark::kMillisecond);

// A 250 x 40 block of 1,000 small shapes.
void FillBlock(TVecDataList& list) {
    // 100 shapes to a row, 2.5 pixels apart, and ten rows 4 pixels apart: i = 250 is placed at
    // (125, 8). The integer division i / 100 gives the row. Shapes are 8 pixels wide, so
    // neighbours overlap.
    for (int i = 0; i < kRepeatObjects; ++i) list.push_back(Shape(i % 100 * 10.0 / 4, i / 100 * 4.0));
}

void BM_VectorRepeat10x10(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto fixture = std::make_unique<TLayer>();
        FillBlock(fixture->layer.ObjectList);
        fixture->layer.HasSelection = true;
        TVectorRepeat repeat;
        // The list must be filled and selected before this call, and the mode and counts are set
        // after it. All of it is setup; only Run is timed.
        if (!repeat.Initialize(fixture->layer.ObjectList, 0, {4000, 4000}, 100)) state.SkipWithError("no block");
        repeat.SetRepeatMode(1);
        repeat.SetUseCount(true);
        repeat.SetCountX(kRepeatCount);
        repeat.SetCountY(kRepeatCount);
        repeat.MouseMove(3000, 3000);
        state.ResumeTiming();
        benchmark::DoNotOptimize(repeat.Run(fixture->engine));
        state.PauseTiming();
        fixture.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_VectorRepeat10x10)->Unit(benchmark::kMillisecond);

void BM_VectorRepeatReference(benchmark::State& state) {
    TVecDataList block;
    FillBlock(block);
    for (auto _ : state) {
        TVecDataList out;
        // The block itself counts as the first of the 100 places, so 99 copies of 1000 objects are
        // made, 99,000 in all.
        ReferenceCopies(block, kRepeatCount * kRepeatCount - 1, false, out);
        benchmark::DoNotOptimize(out.data());
        state.PauseTiming();
        out.clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_VectorRepeatReference)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Created before any benchmark runs and destroyed after Shutdown. Being a QGuiApplication it
    // needs a Qt platform plugin; on a machine with no display the offscreen one can be chosen
    // through QT_QPA_PLATFORM.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
