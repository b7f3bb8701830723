// One page of the style combination window: 30 cells of a style with 12
// filled parts in 6 colour groups over a library of 40 colours (40!/34!,
// about 2.8e9 arrangements), each cell's copy made, its arrangement computed
// from its index, put on its parts and drawn at 200 x 170 pixels. The first
// page against the millionth: the ratio shows that a page costs the same
// wherever it lies (target: about 1; the page itself at most 200 ms).
//   build-bench/bench/bench_StyleComboBench
#include "style/core/CombinationCells.h"
#include "style/core/CombinationModel.h"
#include "style/core/PatternLibrary.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

namespace {

constexpr int kCells = 30, kParts = 12, kColours = 40;

std::unique_ptr<TVecData> Part(int i) {
    auto o = std::make_unique<TVecData>(0);
    o->Kind = 1;
    o->Count = 4;
    const double x = 60.0 * (i % 4), y = 80.0 * (i / 4), s = 50;
    const tagDPOINT c[] = {{x, y}, {x + s, y}, {x + s, y + s}, {x, y + s}, {x, y}};
    for (int k = 0; k < 4; ++k) {
        o->Points.push_back(c[k]);
        o->Points.push_back({(c[k].x + c[k + 1].x) / 2 + 5, (c[k].y + c[k + 1].y) / 2 - 5});
        o->Points.push_back(c[k + 1]);
    }
    o->Points.push_back(c[4]);
    o->PointFlags.assign(2, 0);
    o->Closed = true;
    o->Fill = true;
    o->PenWidth = 2;
    o->FillColor = platform::COLORREF(0x101010 * (i % 6 + 1));  // six colour groups
    o->CalcBoundRect();
    return o;
}

struct TPage {
    TVecDataList style;
    TPatternLibraryModel library;
    combi::TLibraryIndexes indexes;
    combi::TArrangementPager pager;
    std::int32_t groups = 0;
    TPage() {
        for (int i = 0; i < kParts; ++i) style.push_back(Part(i));
        groups = combi::GroupStyleParts(style).colorGroups;
        for (int c = 0; c < kColours; ++c) library.AddColorPattern(std::int32_t(0x030507 * c));
        indexes = combi::MakeLibraryIndexes(library);
        pager = {combi::CountArrangements(kColours, groups), kCells};
    }
    // Every cell of the page `run` runs on, drawn.
    std::int64_t Draw(std::uint64_t run) {
        std::int64_t ink = 0;
        for (int i = 0; i < kCells; ++i) {
            TVecDataList cell;
            combi::CopyStyleObjects(combi::AllOf(style), cell);
            const auto row = combi::ArrangementRow(indexes.colors, groups, pager.RowOfCell(run, kCells, i));
            combi::PickArrangement(cell, library, {}, row);
            const combi::TCellFit fit = combi::FitCell(cell, 200, 170, 0);
            ink += combi::RenderCell(cell, fit).pixel(100, 85);
        }
        return ink;
    }
};

TPage& Page() {
    static TPage page;
    return page;
}

void BM_FirstPage(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Page().Draw(0));
}
void BM_MillionthPage(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Page().Draw(1000000));
}
BENCHMARK(BM_FirstPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MillionthPage)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
