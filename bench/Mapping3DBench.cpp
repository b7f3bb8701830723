// The 3D grid tool's fabric mapping: a 2,000 x 3,000 fabric through a grid of
// 40 x 40 cells (slightly waved) onto a 4,000 x 6,000 garment picture with
// shading (the mean pass and the mapping pass, bands on all cores), against
// OpenCV's cv::remap of the same fabric with the same per-pixel map (made
// once, outside the timing) and bilinear sampling (and nearest, which is what
// the mapping itself samples). DragStep maps again the four cells around one
// dragged node, the interactive step.
#include "mapping3d/core/FabricMapping.h"

#include <benchmark/benchmark.h>
#include <opencv2/imgproc.hpp>
#include <cmath>

namespace {

constexpr int kWidth = 4000, kHeight = 6000, kFabricW = 2000, kFabricH = 3000, kCells = 40;

struct TScene {
    TData3D data;
    TPixelPlane3D fabric, source, target;
    TMaskPlane3D mask;
    cv::Mat fabricMat, mapX, mapY, out;
    TScene() {
        fabric.Make(kFabricW, kFabricH);
        for (int y = 0; y < kFabricH; ++y)
            for (int x = 0; x < kFabricW; ++x) {
                std::uint8_t* p = fabric.Row(y) + 3 * x;
                p[0] = std::uint8_t(x * 7 + y);
                p[1] = std::uint8_t(60 + (x ^ y) % 120);
                p[2] = std::uint8_t(200 - y % 90);
            }
        source.Make(kWidth, kHeight);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) source.Row(y)[3 * x + 1] = std::uint8_t(100 + 60 * std::sin(x / 300.0 + y / 500.0));
        target = source;
        TGridData& grid = data.Grids[0];
        const int cw = (kWidth - 1) / kCells, ch = (kHeight - 1) / kCells;
        grid.Columns = grid.Rows = kCells + 1;
        grid.CellWidth = cw;
        grid.CellHeight = ch;
        grid.Points = std::make_unique<TCoordiArea>(kCells + 1, kCells + 1);
        grid.Points->Lock();
        for (int r = 0; r <= kCells; ++r)
            for (int c = 0; c <= kCells; ++c) {
                const bool edge = r == 0 || c == 0 || r == kCells || c == kCells;
                const int wave = edge ? 0 : int(12 * std::sin(r * 0.7 + c * 0.3));
                *grid.At(c, r) = TCoordi{csNormal, c * cw + wave, r * ch - wave};
            }
        data.GridCount = 1;
        data.GroupGrids[0].Count = 1;
        data.Groups[0].Fabric = 1;
        // The peer's map: each pixel's fabric position, as the mapping places it.
        fabricMat = cv::Mat(kFabricH, kFabricW, CV_8UC3, fabric.Bytes.data(), size_t(fabric.Stride));
        mapX = cv::Mat(kHeight, kWidth, CV_32F, cv::Scalar(-1));
        mapY = cv::Mat(kHeight, kWidth, CV_32F, cv::Scalar(-1));
        for (int r = 0; r < kCells; ++r)
            for (int c = 0; c < kCells; ++c) {
                T3DPiece p;
                p.CellFabricWidth = cw;
                p.CellFabricHeight = ch;
                if (!CompleteCell(grid, c, r, p) || !p.MakeEdges()) continue;
                const QRect box = p.Bounds();
                for (int y = std::max(box.top(), 0); y < std::min(box.bottom(), kHeight); ++y)
                    for (int x = std::max(box.left(), 0); x < std::min(box.right(), kWidth); ++x) {
                        if (!p.Inside(x, y)) continue;
                        double d[4];
                        for (int k = 0; k < 4; ++k)
                            d[k] = std::abs(p.EdgeA[k] * x + p.EdgeB[k] * y + p.EdgeC[k]) / p.EdgeLength[k];
                        if (d[2] + d[3] == 0 || d[0] + d[1] == 0) continue;
                        mapX.at<float>(y, x) = float(std::fmod(c * cw + d[2] * cw / (d[2] + d[3]), kFabricW));
                        mapY.at<float>(y, x) = float(std::fmod(r * ch + d[0] * ch / (d[0] + d[1]), kFabricH));
                    }
            }
        out = cv::Mat(kHeight, kWidth, CV_8UC3);
    }
};

TScene& Scene() {
    static TScene scene;
    return scene;
}

void Map3D_Ours(benchmark::State& state) {
    TScene& s = Scene();
    std::array<const TPixelPlane3D*, kFabricGroups3D> fabrics{};
    fabrics[0] = &s.fabric;
    for (auto _ : state) {
        const TMapResult3D result = MapFabrics(s.data, s.data.Grids, fabrics, s.source, s.mask, s.target, {});
        benchmark::DoNotOptimize(result);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(Map3D_Ours)->Unit(benchmark::kMillisecond)->UseRealTime();

void Map3D_CvRemapLinear(benchmark::State& state) {
    TScene& s = Scene();
    for (auto _ : state) {
        cv::remap(s.fabricMat, s.out, s.mapX, s.mapY, cv::INTER_LINEAR, cv::BORDER_WRAP);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(Map3D_CvRemapLinear)->Unit(benchmark::kMillisecond)->UseRealTime();

void Map3D_CvRemapNearest(benchmark::State& state) {
    TScene& s = Scene();
    for (auto _ : state) {
        cv::remap(s.fabricMat, s.out, s.mapX, s.mapY, cv::INTER_NEAREST, cv::BORDER_WRAP);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(Map3D_CvRemapNearest)->Unit(benchmark::kMillisecond)->UseRealTime();

// One node dragged: the four cells around it mapped again (their rows only).
void Map3D_DragStep(benchmark::State& state) {
    TScene& s = Scene();
    TGridData& grid = s.data.Grids[0];
    const TShadeTables tables(TShade3D{MeanLightOfGrid(grid, s.source, s.mask), 0.8});
    for (auto _ : state) {
        grid.At(20, 20)->X += 1;
        for (int r = 19; r <= 20; ++r)
            for (int c = 19; c <= 20; ++c) {
                T3DPiece p;
                p.CellFabricWidth = grid.CellWidth;
                p.CellFabricHeight = grid.CellHeight;
                if (CompleteCell(grid, c, r, p) && p.MakeEdges())
                    MapCellRows(p, c, r, s.fabric, {}, tables, {}, s.source, s.mask, s.target, 0, kHeight);
            }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(Map3D_DragStep)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
