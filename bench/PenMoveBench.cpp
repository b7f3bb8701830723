// One mouse move of the free pen in a real design window (offscreen), the way
// the running program handles it: the design window's move handler passes the
// move to the pen manager, whose painter lays the dabs through the pen object
// and repaints the changed rectangle of the view (`RectPaint`), and the
// window's events are then handled, so the view's picture reaches the widget.
// A 10,000 x 10,000 design at 8 and 24 bits, shown at 1/1 in a 1280 x 1024
// area with the stroke in view; a 64-pixel pen (the airbrush sprays 64
// pixels) moving 8 pixels a move, back and forth across the view. The goal
// is 4 ms a move (a frame).
#include "colour/core/Palette.h"
#include "image/UnionBitmap.h"
#include "shell/core/PenServices.h"
#include "tools/pens/PenManagerForm.h"

#include "OffscreenDesignWindow.h"

#include <QApplication>
#include <QScrollBar>
#include <QToolButton>
#include <QSpinBox>
#include <benchmark/benchmark.h>

namespace {

constexpr int kDesign = 10000, kPen = 64;

using benchwindow::TBenchHost;

std::uint32_t Background(const TMainImageForm& w) {
    if (w.BitsPerPixel() != 8) return 0x00808080;
    const TPalette& palette = w.DesignPalette();
    for (int i = 2; i < 256; ++i)
        if (palette.GetColor(i) != palette.GetColor(0) && palette.GetColor(i) != palette.GetColor(1)) return std::uint32_t(i);
    return 2;
}

TMainImageForm* NewDesign(int bits) {
    TMainImageForm* w = benchwindow::NewSquareDesign(kDesign, bits);
    if (!w) return nullptr;
    // Every tile made, as in a design that has been worked on, in a colour
    // that neither the pen (index 0) nor the airbrush (index 1) paints.
    TUnionBitmap& b = *w->Bitmap();
    b.BeginScanLine();
    for (int y = 0; y < kDesign; ++y) b.FillSpan(y, 0, kDesign, Background(*w));
    b.EndScanLine();
    return w;
}

// state.range(0): bits per pixel; range(1): the pen kind's button (0 normal,
// 1 airbrush, 2 Simple water).
void OneMove(benchmark::State& state) {
    const int bits = int(state.range(0)), kind = int(state.range(1));
    TBenchHost host;
    ImageWindowHost() = &host;
    TMainImageForm* w = NewDesign(bits);
    if (!w) {
        state.SkipWithError("no design");
        return;
    }
    w->parentWidget()->showMaximized();
    QApplication::processEvents();
    {
        TPenManagerForm pens;
        PenManagerForm = &pens;
        PenManager() = &pens;
        pens.show();
        pens.InitPenForm(w);
        pens.PenSelectClick(kind == 0 ? pens.sbNormal : kind == 1 ? pens.sbAirBrush : pens.sbWater);
        if (kind == 2) pens.SetWaterFunction(0);
        pens.SetPenSize(kPen);
        pens.Painter().PenObject.SetWidth(kPen);
        // The stroke in the middle of the view.
        w->sbHorz->setValue(4500);
        w->sbVert->setValue(4500);
        QApplication::processEvents();
        const int x0 = w->iMainImage->PositionX + 200, y = w->iMainImage->PositionY + 300;
        w->iMainImageMouseDown(w->iMainImage, mbLeft, ssLeft, x0, y);
        QApplication::processEvents();
        int step = 0;
        for (auto _ : state) {
            // 100 moves one way, then 100 back.
            const int i = step % 200;
            ++step;
            const int x = x0 + 8 * (i < 100 ? i + 1 : 199 - i);
            w->iMainImageMouseMove(w->iMainImage, ssLeft, x, y + (i % 3));
            QApplication::processEvents();
        }
        w->iMainImageMouseUp(w->iMainImage, mbLeft, ssLeft, x0, y);
        state.counters["width"] = pens.Painter().PenObject.GetCurrentWidth();
        // The stroke reached the design and the view shows it.
        const std::uint32_t background = Background(*w);
        int painted = 0;
        for (int x = x0; x < x0 + 800; ++x) painted += w->Bitmap()->GetPixel(x, y) != background;
        state.counters["painted"] = painted;
        // The view: the stroke's pixels against a pixel of the design well away from it.
        const QImage shown = w->iMainImage->grab().toImage();
        const QPoint on(w->iMainImage->BitmapToCanvasX(x0 + 400), w->iMainImage->BitmapToCanvasY(y));
        const QPoint off(on.x(), w->iMainImage->BitmapToCanvasY(y + 200));
        state.counters["shown"] = shown.valid(on) && shown.valid(off) && shown.pixel(on) != shown.pixel(off) ? 1 : 0;
        PenManager() = nullptr;
        PenManagerForm = nullptr;
    }
    w->SetModified(false);
    delete w->parentWidget();
    MainImageForm = nullptr;
    ImageWindowHost() = nullptr;
}

} // namespace

BENCHMARK(OneMove)
    ->ArgNames({"bits", "kind"})
    ->Args({8, 0})
    ->Args({24, 0})
    ->Args({8, 1})
    ->Args({24, 1})
    ->Args({24, 2})
    ->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
