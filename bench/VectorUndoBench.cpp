// The vector undo of one command that deleted 10,000 paths of a design
// window's layer (each recorded before it went, as the delete command does):
// taking the step back puts a copy of every path at its place again. The
// reference is a plain loop making the same copies into a list.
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

// A closed path of four segments, as a drawn shape has.
std::unique_ptr<TVecData> Shape(int i) {
    auto o = std::make_unique<TVecData>(0);
    o->Kind = 1;
    o->Count = 4;
    for (int p = 0; p < 13; ++p) o->Points.push_back({double(i % 100 * 10 + p), double(i / 100 * 10 + p % 4)});
    o->PointFlags.assign(2, 0);
    o->Closed = o->Fill = true;
    o->PenWidth = 2;
    o->CalcBoundRect();
    return o;
}

void Fill(TVecDataList& list) {
    list.clear();
    for (int i = 0; i < kObjects; ++i) list.push_back(Shape(i));
}

// `fromFront`: every object taken from the front of the list (each one
// recorded at position 0, put back at position 0); else from the back.
void UndoOfADeletion(benchmark::State& state, bool fromFront) {
    TVecDraw engine;
    TWindow window;
    TNVector layer(window);
    engine.SetNVector(&layer);
    TVecDataList& list = layer.ObjectList;
    for (auto _ : state) {
        state.PauseTiming();
        window.undo.ExitUndo();
        Fill(list);
        for (int i = 0; i < kObjects; ++i) {
            const int at = fromFront ? 0 : int(list.size()) - 1;
            engine.UndoSave(vuDelete, at, i == 0, 0);
            list.erase(list.begin() + at);
        }
        state.ResumeTiming();
        engine.UndoRead();
        benchmark::DoNotOptimize(list.data());
        if (list.size() != std::size_t(kObjects)) state.SkipWithError("the objects did not come back");
    }
}

void BM_UndoOfDeletingFromTheFront(benchmark::State& state) { UndoOfADeletion(state, true); }
void BM_UndoOfDeletingFromTheBack(benchmark::State& state) { UndoOfADeletion(state, false); }

void BM_ReferenceCopies(benchmark::State& state) {
    TVecDataList source;
    Fill(source);
    TVecDataList list;
    for (auto _ : state) {
        state.PauseTiming();
        list.clear();
        state.ResumeTiming();
        list.reserve(kObjects);
        for (const auto& o : source) {
            auto copy = std::make_unique<TVecData>(0);
            copy->Copy(*o);
            list.push_back(std::move(copy));
        }
        benchmark::DoNotOptimize(list.data());
    }
}

BENCHMARK(BM_UndoOfDeletingFromTheFront)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoOfDeletingFromTheBack)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceCopies)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
