// The move and copy tool's preview while the pointer drags a 2,000 x 2,000
// floating image over a 2,400 x 2,400 design in a real design window
// (offscreen): one pointer move moves the sub image, rebuilds what it shows
// when the design locks pixels (protected colours at 8 bits, gauze) and
// repaints the old and the new place, the window's events then handled.
// The goal is 16 ms a move. Yardstick: a plain copy of the floating image's
// rows (what a preview must at least touch once).
#include "controls/FullViewForm.h"
#include "image/UnionBitmap.h"
#include "tools/movecopy/MoveCopyForm.h"

#include "OffscreenDesignWindow.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

constexpr int kDesign = 2400, kFloating = 2000;

using benchwindow::TBenchHost;

TMainImageForm* NewDesign(int bits) {
    TMainImageForm* w = benchwindow::NewSquareDesign(kDesign, bits);
    if (!w) return nullptr;
    TUnionBitmap& b = *w->Bitmap();
    b.BeginScanLine();
    for (int y = 0; y < kDesign; ++y) {
        std::uint8_t* row = b.GetScanLine(y);
        const std::size_t bytes = std::size_t(kDesign) * (bits / 8);
        for (std::size_t i = 0; i < bytes; ++i) row[i] = std::uint8_t(2 + (i / 7 + y / 5) % 200);
        b.SetScanLine(y);
    }
    b.EndScanLine();
    return w;
}

// state.range(0): bits per pixel; range(1): 1 when the design protects colours
// (8 bits), so that every move rebuilds the shown image.
void DragPreview(benchmark::State& state) {
    const int bits = int(state.range(0));
    TBenchHost host;
    ImageWindowHost() = &host;
    TMainImageForm* w = NewDesign(bits);
    if (!w) {
        state.SkipWithError("no design");
        return;
    }
    w->Protect = state.range(1) != 0;
    w->WorkArea->SetRectangle({200, 200, 200 + kFloating, 200 + kFloating});
    {
        TMoveCopyForm form;
        form.InitForm();
        form.anchor = 1;
        int step = 0;
        for (auto _ : state) {
            // Back and forth across the design: every move repaints both places.
            const int x = 10 + (step % 40) * 9, y = 20 + (step % 40) * 7;
            ++step;
            form.MoveCopyMouseMove(x, y);
            QApplication::processEvents();
        }
        form.ExitForm();
    }
    delete w->parentWidget();
    MainImageForm = nullptr;
    ImageWindowHost() = nullptr;
}

void CopyRows(benchmark::State& state) {
    const std::size_t row = std::size_t(kFloating) * (state.range(0) / 8);
    std::vector<std::uint8_t> from(row * kFloating, 7), to(row * kFloating);
    for (auto _ : state) {
        for (int y = 0; y < kFloating; ++y) std::memcpy(to.data() + y * row, from.data() + y * row, row);
        benchmark::DoNotOptimize(to.data());
    }
}

} // namespace

BENCHMARK(DragPreview)->Args({8, 0})->Args({8, 1})->Args({24, 0})->Unit(benchmark::kMillisecond);
BENCHMARK(CopyRows)->Arg(8)->Arg(24)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
