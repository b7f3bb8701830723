// The design window's file and pen services on large designs.
//
// Open + save of a 10,000 x 10,000 design of three 256-colour layers through
// the window (InitFormFile, SaveToFile) against the container reader and
// writer alone on the same layer stack; each case reports the process's peak
// resident memory, so run one case per process to read it per case.
// A stroke of 1,000 points with a 50-pixel round pen laid by DrawPen against
// writing the rectangle the stroke covers whole, row by row.
#include "OffscreenMain.h"
#include "colour/core/Palette.h"
#include "controls/core/ImageViewState.h"
#include "controls/core/LayerStack.h"
#include "image/UnionBitmap.h"
#include "image/window/ImageWindowHost.h"
#include "image/window/MainImageForm.h"
#include "image/window/core/DesignReader.h"
#include "image/window/core/DesignWriter.h"
#include "shell/core/PenServices.h"
#include "image/window/NullHosts.h"
#include "image/window/TestPens.h"

#include <QApplication>
#include <QDir>
#include <QMdiArea>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <sys/resource.h>

namespace {

constexpr int kSize = 10000;
constexpr int kPenPoints = 1000;
constexpr int kPenWidth = 50;

double PeakResidentMiB() {
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

QString ScratchFile(const char* name) {
    QDir dir(QDir::tempPath());
    dir.mkpath("drapesmith-bench-window");
    return dir.filePath(QStringLiteral("drapesmith-bench-window/") + name);
}

void FillLayer(TUnionBitmap& image, int seed) {
    image.BeginScanLine();
    for (int y = 0; y < image.Height; ++y) {
        std::uint8_t* row = image.GetScanLine(y);
        for (int x = 0; x < image.Width; ++x) row[x] = std::uint8_t(((x / (31 + seed)) ^ (y / 47)) % 12 + 2);
        image.SetScanLine(y);
    }
    image.EndScanLine();
}

struct TStackDesign : TDesignSource {
    TImageViewState view;
    TLayerStack stack{view};
    TPalette palette;
    TStackDesign() {
        platform::RGBQUAD table[256];
        palette.GetRGBQuads(table, 256);
        stack.Create(kSize, kSize, 8, 0x01000001, table);
        FillLayer(*stack.CurrentBitmap, 0);
        for (int i = 1; i < 3; ++i) {
            stack.AddLayer(QStringLiteral("Layer %1").arg(i), kSize, kSize, 8, 0x01000001, table);
            FillLayer(*stack.CurrentBitmap, i);
        }
    }
    TUnionBitmap* CurrentBitmap() override { return stack.CurrentBitmap; }
    const TPalette& DesignPalette() const override { return palette; }
    TCanvasInfor DesignCanvas() const override { return TCanvasInfor{cstUser, 0, 150, kSize, kSize}; }
    int LayerCount() const override { return stack.LayerCount(); }
    std::unique_ptr<TUnionBitmap> Composition() override { return stack.Composition(); }
    bool SaveLayers(platform::TFile& f, std::uint16_t version) override { return stack.SaveToLayerFile(f, version); }
    bool SaveVectors(platform::TFile& f, std::uint16_t, const TSelvanRect*) override { return f.WriteU8(0); }
};

void ContainerOpenSave(benchmark::State& state) {
    TStackDesign design;
    const QString path = ScratchFile("container.tex");
    for (auto _ : state) {
        if (WriteDesignFile(design, path, 1, 2) != 0) state.SkipWithError("write failed");
        TImageViewState view;
        TLayerStack stack(view);
        TPalette palette;
        TDesignTarget target{stack.CurrentBitmap, &palette, &stack, 8, {}};
        TDesignRead read;
        if (ReadDesignFile(path, 1, target, read) != 0 || stack.LayerCount() != 3) state.SkipWithError("read failed");
    }
    state.counters["peak_MiB"] = PeakResidentMiB();
}

// The design window's test stand-ins (tests/image/window), with the area the
// windows open in.
class TBenchHost : public designwindowtest::TNullImageWindowHost {
public:
    QMdiArea area;
    QMdiArea* MdiArea() override { return &area; }
};

void WindowOpenSave(benchmark::State& state) {
    TBenchHost host;
    ImageWindowHost() = &host;
    TStackDesign design;  // the same stack, written once as the file the window opens
    const QString path = ScratchFile("window.tex");
    if (WriteDesignFile(design, path, 1, 2) != 0) state.SkipWithError("write failed");
    for (auto _ : state) {
        TMainImageForm* w = TMainImageForm::Create([&](TMainImageForm& f) {
            return f.InitFormFile(QFileInfo(path).absolutePath(), QFileInfo(path).fileName(), 1, 8, false);
        });
        if (!w || w->LayerCount() != 3) {
            state.SkipWithError("open failed");
            break;
        }
        if (w->SaveToFile(QFileInfo(path).absolutePath(), QFileInfo(path).fileName(), 1, 2) != 0)
            state.SkipWithError("save failed");
        w->SetModified(false);
        delete w->parentWidget();
    }
    ImageWindowHost() = nullptr;
    state.counters["peak_MiB"] = PeakResidentMiB();
}

struct TBenchPens : TTestPens {
    TBenchPens() { width = kPenWidth; }
};

// A wavy stroke across the design, 1,000 points about 8 pixels apart.
QPoint StrokePoint(int i) {
    return {200 + i * 8, 4000 + int(1500.0 * std::sin(i / 60.0))};
}

void PenStroke(benchmark::State& state) {
    TBenchHost host;
    ImageWindowHost() = &host;
    TBenchPens pens;
    PenManager() = &pens;
    TMainImageForm* w = TMainImageForm::Create([](TMainImageForm& f) {
        TCanvasInfor canvas{cstUser, 0, 150, kSize, kSize};
        return f.InitForm(&canvas, 8, 0);
    });
    w->PenChange();
    // state.range(0): the tool keeps row access open for the whole stroke,
    // so each segment's own opening only nests.
    const bool held = state.range(0) != 0;
    for (auto _ : state) {
        if (held) w->Bitmap()->BeginScanLine();
        for (int i = 1; i < kPenPoints; ++i) {
            const QPoint a = StrokePoint(i - 1), b = StrokePoint(i);
            w->DrawPen(a.x(), a.y(), b.x(), b.y(), 0x01000007, nullptr);
        }
        if (held) w->Bitmap()->EndScanLine();
    }
    delete w->parentWidget();
    PenManager() = nullptr;
    ImageWindowHost() = nullptr;
}

void CoveredRectangle(benchmark::State& state) {
    TUnionBitmap image;
    image.Create(kSize, kSize, 8, nullptr);
    QRect covered;
    for (int i = 0; i < kPenPoints; ++i) covered |= QRect(StrokePoint(i), QSize(1, 1));
    covered.adjust(-kPenWidth / 2, -kPenWidth / 2, kPenWidth / 2, kPenWidth / 2);
    for (auto _ : state) {
        image.BeginScanLine();
        for (int y = covered.top(); y <= covered.bottom(); ++y) {
            std::uint8_t* row = image.GetScanLineRange(y, covered.left(), covered.width());
            std::memset(row + covered.left(), 7, std::size_t(covered.width()));
            image.SetScanLineRange(y, covered.left(), covered.width());
        }
        image.EndScanLine();
    }
}

// Each segment drawn by redrawing the rectangle it covers whole: every pixel
// of the rectangle is tested against the pen's distance from the segment.
void SegmentRectangles(benchmark::State& state) {
    TUnionBitmap image;
    image.Create(kSize, kSize, 8, nullptr);
    const double radius = kPenWidth / 2.0;
    for (auto _ : state) {
        image.BeginScanLine();
        for (int i = 1; i < kPenPoints; ++i) {
            const QPoint a = StrokePoint(i - 1), b = StrokePoint(i);
            const QRect r = QRect(a, b).normalized().adjusted(-kPenWidth / 2, -kPenWidth / 2, kPenWidth / 2,
                                                              kPenWidth / 2);
            const double dx = b.x() - a.x(), dy = b.y() - a.y(), length2 = std::max(dx * dx + dy * dy, 1.0);
            for (int y = r.top(); y <= r.bottom(); ++y) {
                std::uint8_t* row = image.GetScanLineRange(y, r.left(), r.width());
                for (int x = r.left(); x <= r.right(); ++x) {
                    const double t = std::clamp(((x - a.x()) * dx + (y - a.y()) * dy) / length2, 0.0, 1.0);
                    const double px = a.x() + t * dx - x, py = a.y() + t * dy - y;
                    if (px * px + py * py <= radius * radius) row[x] = 7;
                }
                image.SetScanLineRange(y, r.left(), r.width());
            }
        }
        image.EndScanLine();
    }
}

} // namespace

BENCHMARK(SegmentRectangles)->Unit(benchmark::kMillisecond);
BENCHMARK(ContainerOpenSave)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(WindowOpenSave)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(PenStroke)->Unit(benchmark::kMillisecond)->Arg(0)->Arg(1);
BENCHMARK(CoveredRectangle)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return RunBenchmarksOffscreen<QApplication>(argc, argv); }
