// N3D rendering of a large garment: four control-point sets, each with a
// 20 x 20 surface mapping a fabric over a quarter of a 4,000 x 6,000 picture,
// against OpenCV's remap through the same per-pixel map (the pattern pixel
// each picture pixel shows, read off a rendering of a fabric whose pixels
// name their own place). Also the simulation again after one control point
// of a piece was dragged.
#include "controls/core/LayerStack.h"
#include "mapping3d/n3d/core/N3D.h"
#include "mapping3d/n3d/core/N3DImages.h"

#include <benchmark/benchmark.h>
#include <opencv2/imgproc.hpp>

#include <QGuiApplication>
#include <cstring>

namespace {

constexpr int kWidth = 4000, kHeight = 6000, kFabric = 64;

// The fabric's pixel (x, y) as a colour.
using TFabricColour = COLORREF (*)(int x, int y);

COLORREF Checks(int x, int y) { return COLORREF((x * 4) | (y * 4) << 8); }
// Red names the column, green the row, blue stays 0 (the picture's grey has 0x80).
COLORREF PlaceNames(int x, int y) { return COLORREF(x | y << 8); }

struct TGarment {
    TImageViewState view;
    TLayerStack stack{view};
    std::unique_ptr<TN3D> doc;

    explicit TGarment(TFabricColour colour) {
        stack.Create(kWidth, kHeight, 24, 0xFFFFFF, nullptr);
        doc = std::make_unique<TN3D>(stack);
        stack.GetLayerBitmap(0)->FillRect(0x808080, 0, 0, kWidth, kHeight);
        doc->Sets.clear();
        for (int k = 0; k < 4; ++k) {
            auto set = std::make_unique<T3CP>();
            set->Create(kWidth, kHeight);
            const int left = (k % 2) * kWidth / 2, top = (k / 2) * kHeight / 2;
            const std::uint32_t region = 0x000010u * std::uint32_t(k + 1);
            set->ColorImage.FillColor(region, left, top, left + kWidth / 2, top + kHeight / 2);
            set->MaskImage.FillRect(0, left, top, left + kWidth / 2, top + kHeight / 2);
            TData3D2& grid = *set->Grids.front();
            grid.SetxyUnitCount(20, 20);
            grid.InitGrid({left, top}, {left, top + kHeight / 2 - 1}, {left + kWidth / 2 - 1, top},
                          {left + kWidth / 2 - 1, top + kHeight / 2 - 1});
            grid.MappingColor = region;
            grid.PatternIndex = 0;
            auto group = std::make_unique<PatternGroup>();
            group->Pattern = std::make_unique<TSelvanBitmap>();
            group->Pattern->Create(kFabric, kFabric, 24, nullptr);
            for (int y = 0; y < kFabric; ++y)
                for (int x = 0; x < kFabric; ++x) group->Pattern->SetPixel(x, y, colour(x, y));
            set->Groups.push_back(std::move(group));
            doc->Sets.push_back(std::move(set));
        }
    }
};

TGarment& Garment() {
    static TGarment garment(Checks);
    return garment;
}

// Each set keeps what its last rendering was drawn from, so that a drag
// draws only the cells it moved: every iteration forgets it first, so each
// renders all four sets whole, as the first simulation of a document does.
void ForgetLastRenderings(TN3D& doc) {
    for (auto& set : doc.Sets) set->ImagesChanged();
}

// The simulation's picture, row by row.
std::vector<std::uint8_t> ShownPixels(TN3D& doc) {
    std::vector<std::uint8_t> pixels(std::size_t(3) * kWidth * kHeight);
    TUnionBitmap& shown = *doc.LayerImage->GetLayerBitmap(TN3D::kDisplayLayer);
    const n3dimages::TScanScope scan(shown);
    for (int y = 0; y < kHeight; ++y) std::memcpy(pixels.data() + std::size_t(3) * kWidth * y, shown.GetScanLine(y), 3 * kWidth);
    return pixels;
}

void BM_N3DRenderAllSets(benchmark::State& state) {
    TGarment& g = Garment();
    for (auto _ : state) {
        state.PauseTiming();
        ForgetLastRenderings(*g.doc);
        state.ResumeTiming();
        g.doc->SetAMI(2);
        g.doc->Rendering();
    }
}
BENCHMARK(BM_N3DRenderAllSets)->Unit(benchmark::kMillisecond)->UseRealTime();

// The simulation as the designer runs it after dragging one control point
// of the selected piece. range(0) is the spacing of the control lines: 0
// only the four corners (the corner dragged moves every point of the
// surface), n a line every n-th column and row and the last (an inner
// point dragged moves the cells up to two lines around it).
void BM_N3DRenderOneSetAfterADrag(benchmark::State& state) {
    TGarment& g = Garment();
    T3CP& set = *g.doc->Sets[0];
    TData3D2& grid = *set.Grids.front();
    const int spacing = int(state.range(0));
    const auto onLine = [spacing](std::int32_t k, std::int32_t count) {
        return k == 0 || k + 1 == count || (spacing > 0 && k % spacing == 0);
    };
    for (std::int32_t j = 0; j < grid.YUnitCount; ++j)
        for (std::int32_t i = 0; i < grid.XUnitCount; ++i) {
            const bool corner = (i == 0 || i + 1 == grid.XUnitCount) && (j == 0 || j + 1 == grid.YUnitCount);
            grid.GetPoint(i, j)->IsControl = corner || (onLine(i, grid.XUnitCount) && onLine(j, grid.YUnitCount));
        }
    TSurfacePoint& dragged = spacing > 0 ? *grid.GetPoint(8, 8) : *grid.GetPoint(0, 0);
    g.doc->SetAMI(TN3D::kFirstSetPosition);
    g.doc->Rendering();
    double dx = 1;
    for (auto _ : state) {
        dragged.X += dx;
        dx = -dx;
        grid.GenerateSurface();
        g.doc->Rendering();
        // The piece chosen again in the tree for the next drag.
        state.PauseTiming();
        g.doc->SetAMI(TN3D::kFirstSetPosition);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_N3DRenderOneSetAfterADrag)->Arg(0)->Arg(4)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The map of the garment's rendering: for every picture pixel the fabric
// column and row it shows, -1 where it shows the picture.
void ReadRenderedMap(cv::Mat& mapX, cv::Mat& mapY) {
    TGarment probe(PlaceNames);
    probe.doc->SetAMI(2);
    probe.doc->Rendering();
    const std::vector<std::uint8_t> shown = ShownPixels(*probe.doc);
    for (int y = 0; y < kHeight; ++y) {
        const std::uint8_t* row = shown.data() + std::size_t(3) * kWidth * y;
        for (int x = 0; x < kWidth; ++x) {
            const std::uint8_t* bgr = row + 3 * x;
            const bool mapped = bgr[0] == 0;
            mapX.at<float>(y, x) = mapped ? float(bgr[2]) : -1.0f;
            mapY.at<float>(y, x) = mapped ? float(bgr[1]) : -1.0f;
        }
    }
}

// The peer: one remap of the whole picture through that map into the
// fabric, with OpenCV's own threads. Its counter `differing` is the number
// of pixels where its picture and ours differ.
void BM_CvRemapSamePixels(benchmark::State& state) {
    // A garment of its own: the drags above leave the shared one moved.
    TGarment g(Checks);
    const TSelvanBitmap& pattern = *g.doc->Sets.front()->Groups.front()->Pattern;
    cv::Mat fabric(kFabric, kFabric, CV_8UC3);
    for (int y = 0; y < kFabric; ++y) std::memcpy(fabric.ptr(y), pattern.PixelRow(y), 3 * kFabric);
    cv::Mat mapX(kHeight, kWidth, CV_32FC1), mapY(kHeight, kWidth, CV_32FC1);
    ReadRenderedMap(mapX, mapY);
    const cv::Scalar grey(0x80, 0x80, 0x80);
    cv::Mat out(kHeight, kWidth, CV_8UC3);
    for (auto _ : state) {
        cv::remap(fabric, out, mapX, mapY, cv::INTER_NEAREST, cv::BORDER_CONSTANT, grey);
        benchmark::DoNotOptimize(out.data);
    }
    g.doc->SetAMI(2);
    g.doc->Rendering();
    const std::vector<std::uint8_t> ours = ShownPixels(*g.doc);
    std::int64_t differing = 0;
    for (int y = 0; y < kHeight; ++y)
        differing += std::memcmp(out.ptr(y), ours.data() + std::size_t(3) * kWidth * y, 3 * kWidth) != 0;
    state.counters["differing rows"] = double(differing);
}
BENCHMARK(BM_CvRemapSamePixels)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
