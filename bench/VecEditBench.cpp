// The object tools on a layer of 10,000 curved shapes, each step as a
// designer's live drag makes it: the hit test of one click among them, Select
// All, one step of a drag moving all of them (after the drag's first step,
// which records the undo), the first step with its undo records, and a
// rotation of all of them with its undo step. The reference is a plain loop
// shifting the same points.
#include "vector/core/objects/NVector.h"
#include "vector/core/edit/VecDraw.h"
#include "vector/core/objects/VecLayerHost.h"
#include "vector/core/edit/VectorUndo.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

namespace {

constexpr int kObjects = 10000;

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

// A closed curved shape of four segments on a 100 x 100 grid of 10-pixel cells.
std::unique_ptr<TVecData> Shape(int i) {
    auto o = std::make_unique<TVecData>(0);
    o->Kind = 1;
    o->Count = 4;
    const double x = i % 100 * 10, y = i / 100 * 10;
    const tagDPOINT corners[] = {{x, y}, {x + 8, y}, {x + 8, y + 8}, {x, y + 8}};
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
    o->CalcBoundRect();
    return o;
}

struct TLayer {
    TVecDraw engine;
    TWindow window;
    TNVector layer{window};
    TLayer() {
        for (int i = 0; i < kObjects; ++i) layer.ObjectList.push_back(Shape(i));
        engine.SetNVector(&layer);
    }
};

// A click on the outline of the last shape: every shape is tested.
void BM_HitTestOfOneClick(benchmark::State& state) {
    TLayer l;
    for (auto _ : state) {
        l.engine.Selection.ObjectSelect(false, false, 994, 990, false);
        benchmark::DoNotOptimize(l.engine.CurrentObject);
    }
    if (l.engine.CurrentObject != kObjects - 1) state.SkipWithError("the click missed");
}

void BM_SelectAll(benchmark::State& state) {
    TLayer l;
    for (auto _ : state) {
        l.engine.Selection.DeselectAllObjects();
        l.engine.Selection.SelectAllObjects();
        benchmark::DoNotOptimize(l.engine.Selection.GetSelectedCount());
    }
}

// One mouse move of a running drag: every selected shape moves by a pixel.
void BM_DragStep(benchmark::State& state) {
    TLayer l;
    l.engine.Selection.SelectAllObjects();
    l.layer.UndoPending = false;
    std::int32_t x = 0, y = 0;
    for (auto _ : state) l.engine.Selection.MoveSelectionByMouse(x, y, x + 1, y + (x & 1));
}

// The drag's first step: the undo step records every shape before it moves.
void BM_FirstDragStepWithUndo(benchmark::State& state) {
    TLayer l;
    l.engine.Selection.SelectAllObjects();
    std::int32_t x = 0, y = 0;
    for (auto _ : state) {
        l.layer.UndoPending = true;
        l.engine.Selection.MoveSelectionByMouse(x, y, x + 1, y);
        state.PauseTiming();
        l.window.undo.ExitUndo();
        state.ResumeTiming();
    }
}

// A rotation of the whole selection by one degree, as one undo step.
void BM_RotationWithUndo(benchmark::State& state) {
    TLayer l;
    l.engine.Selection.SelectAllObjects();
    l.engine.Transform.InitProportion();
    for (auto _ : state) {
        l.engine.Transform.ObjectRotation(true, true, 1.0);
        state.PauseTiming();
        l.window.undo.ExitUndo();
        state.ResumeTiming();
    }
}

void BM_ReferenceShiftOfThePoints(benchmark::State& state) {
    TLayer l;
    for (auto _ : state) {
        for (auto& o : l.layer.ObjectList)
            for (tagDPOINT& p : o->Points) p.x += 1;
        benchmark::ClobberMemory();
    }
}

BENCHMARK(BM_HitTestOfOneClick)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DragStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstDragStepWithUndo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RotationWithUndo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceShiftOfThePoints)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
