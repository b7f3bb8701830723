// The design canvas: full repaints of a 1920 x 1080 view of a 20,000 x 20,000
// three-layer design at zooms 1/1, 1/4 and 4/1 (8 and 24 bits), unchanged and
// after the view moved, a 256 x 256 rectangle repaint after a pen-sized edit,
// composition of the whole design, and a flood fill of a 66-million-pixel
// region. Yardsticks: converting the
// same number of visible pixels from indexed to RGB32 with a plain loop, and
// a plain pass over the composed bytes.
#include "controls/SvLayerImage.h"
#include "controls/core/LayerStack.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int kDesign = 20000;
constexpr int kViewW = 1920, kViewH = 1080;

std::array<RGBQUAD, 256> Table()
{
    std::array<RGBQUAD, 256> t{};
    for (int i = 0; i < 256; ++i) t[std::size_t(i)] = RGBQUAD{std::uint8_t(i), std::uint8_t(i * 7), std::uint8_t(i * 13), 0};
    return t;
}

// Writes a pattern into the rows [0, h) x [0, w) of a layer image and a
// striped mask, so that every visible tile of every layer holds pixels.
void Paint(TUnionBitmap& image, TUnionBitmap* mask, int w, int h, int seed)
{
    image.BeginScanLine();
    const int bytes = image.BitsPerPixel == 8 ? w : w * 3;
    for (int y = 0; y < h; ++y) {
        std::uint8_t* row = image.GetScanLineRange(y, 0, w);
        for (int x = 0; x < bytes; ++x) row[x] = std::uint8_t(x * 3 + y + seed);
        image.SetScanLineRange(y, 0, w);
    }
    image.EndScanLine();
    if (!mask) return;
    mask->BeginScanLine();
    const int mbytes = mask->BitsPerPixel == 8 ? w : (w + 7) / 8;
    for (int y = 0; y < h; ++y) {
        std::uint8_t* row = mask->GetScanLineRange(y, 0, w);
        for (int x = 0; x < mbytes; ++x) row[x] = ((x / 16 + y / 16 + seed) & 1) ? 0xFF : 0x00;
        mask->SetScanLineRange(y, 0, w);
    }
    mask->EndScanLine();
}

// A three-layer design, current layer 1, pixels written over the part the
// views below show (4 x 1920 by 4 x 1080 at the top left).
struct TDesign {
    std::unique_ptr<TSvLayerImage> image = std::make_unique<TSvLayerImage>();
    std::array<RGBQUAD, 256> table = Table();
    explicit TDesign(int bits, int size = kDesign, bool whole = false)
    {
        image->resize(kViewW, kViewH);
        const RGBQUAD* t = bits == 8 ? table.data() : nullptr;
        image->Create(size, size, bits, bits == 8 ? platform::PALETTEINDEX(0) : 0xFFFFFF, t);
        image->AddLayer("1", size, size, bits, platform::PALETTEINDEX(0), t);
        image->AddLayer("2", size, size, bits, platform::PALETTEINDEX(0), t);
        const int w = whole ? size : std::min(size, 4 * kViewW), h = whole ? size : std::min(size, 4 * kViewH);
        for (int i = 0; i < 3; ++i)
            Paint(*image->Layers[std::size_t(i)]->Image, image->Layers[std::size_t(i)]->LayerMask.get(), w, h, i * 40);
        image->SetIndex(1);
        image->MakeBeforeBitmap();
        image->InitbmFullView(1, 80, 0xFFFFFF, t);
    }
};

// The repaint's yardstick: the visible pixels of a flat image (indexed through
// a 256-entry table, or blue-green-red) turned into an RGB32 picture of the
// view's size in a plain loop, nearest pixel at the zoom: what any viewer has
// to do at the least. range(0): bits; range(1), range(2): zoom in, zoom out.
void BM_ConvertYardstick(benchmark::State& state)
{
    const int bits = int(state.range(0)), zin = int(state.range(1)), zout = int(state.range(2));
    const int bpp = bits / 8;
    const int sw = kViewW * zout / zin, sh = kViewH * zout / zin;
    std::vector<std::uint8_t> src(std::size_t(sw) * sh * std::size_t(bpp));
    for (std::size_t i = 0; i < src.size(); ++i) src[i] = std::uint8_t(i * 3 + i / 5000);
    std::vector<std::uint32_t> dst(std::size_t(kViewW) * kViewH);
    std::uint32_t lut[256];
    for (int i = 0; i < 256; ++i) lut[i] = 0xFF000000u | std::uint32_t(i * 0x010203);
    std::vector<std::int32_t> column(kViewW);
    for (auto _ : state) {
        for (int x = 0; x < kViewW; ++x) column[std::size_t(x)] = x * zout / zin * bpp;
        for (int y = 0; y < kViewH; ++y) {
            const std::uint8_t* s = src.data() + std::size_t(y * zout / zin) * std::size_t(sw) * std::size_t(bpp);
            std::uint32_t* d = dst.data() + std::size_t(y) * kViewW;
            if (bits == 8 && zin == zout) {
                for (int x = 0; x < kViewW; ++x) d[x] = lut[s[x]];
            } else if (bits == 8) {
                for (int x = 0; x < kViewW; ++x) d[x] = lut[s[column[std::size_t(x)]]];
            } else if (zin == zout) {
                for (int x = 0; x < kViewW; ++x, s += 3)
                    d[x] = 0xFF000000u | (std::uint32_t(s[2]) << 16) | (std::uint32_t(s[1]) << 8) | s[0];
            } else {
                for (int x = 0; x < kViewW; ++x) {
                    const std::uint8_t* p = s + column[std::size_t(x)];
                    d[x] = 0xFF000000u | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[1]) << 8) | p[0];
                }
            }
        }
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
}
// The repaints compose and convert on the shared workers: every repaint case
// and its yardstick report wall time and the CPU time of the whole process
// (the plain CPU column would count the timing thread only).
BENCHMARK(BM_ConvertYardstick)->Args({8, 1, 1})->Args({8, 1, 4})->Args({8, 4, 1})->Args({24, 1, 1})->Args({24, 1, 4})
    ->Args({24, 4, 1})->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

// range(0): bits; range(1), range(2): zoom in, zoom out.
void BM_FullRepaint(benchmark::State& state)
{
    TDesign d(int(state.range(0)));
    d.image->SetZoom(int(state.range(1)), int(state.range(2)), nullptr);
    d.image->SetPosition(0, 0);
    d.image->Paint();  // first paint builds the reduced levels
    for (auto _ : state) {
        d.image->Paint();
        benchmark::ClobberMemory();
    }
}
// The same without the navigator's reduced picture and the layer preview,
// which every full render refreshes too.
void BM_FullRepaintViewOnly(benchmark::State& state)
{
    TDesign d(int(state.range(0)));
    d.image->SetZoom(int(state.range(1)), int(state.range(2)), nullptr);
    d.image->SetPosition(0, 0);
    d.image->Paint();
    for (auto _ : state) {
        d.image->SkipFullView = true;
        d.image->Paint();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FullRepaintViewOnly)->Args({8, 1, 1})->Args({24, 1, 1})->Unit(benchmark::kMillisecond)->UseRealTime()
    ->MeasureProcessCPUTime();

BENCHMARK(BM_FullRepaint)->Args({8, 1, 1})->Args({8, 1, 4})->Args({8, 4, 1})->Args({24, 1, 1})->Args({24, 1, 4})
    ->Args({24, 4, 1})->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

// A full repaint after the view moved by 16 image pixels, back and forth: the
// view composed again from the layers' tiles, as after a scroll, a zoom or a
// change of the layers (a repaint with nothing changed copies the view it kept).
// With `underVector` a vector handler hangs on the view, as the design window
// hangs one: the view is then composed whole, drawn over, and only then converted.
void RepaintMoved(benchmark::State& state, bool underVector)
{
    TDesign d(int(state.range(0)));
    if (underVector) d.image->OnPaintVector = [](HDC, int, int, int, int) {};
    d.image->SetZoom(int(state.range(1)), int(state.range(2)), nullptr);
    d.image->SetPosition(0, 0);
    d.image->Paint();
    int k = 0;
    for (auto _ : state) {
        d.image->PositionX = (++k & 1) * 16;
        d.image->Paint();
        benchmark::ClobberMemory();
    }
}
void BM_FullRepaintMoved(benchmark::State& state) { RepaintMoved(state, false); }
void BM_FullRepaintMovedUnderVector(benchmark::State& state) { RepaintMoved(state, true); }
BENCHMARK(BM_FullRepaintMoved)->Args({8, 1, 1})->Args({8, 1, 4})->Args({8, 4, 1})->Args({24, 1, 1})
    ->Args({24, 1, 4})->Args({24, 4, 1})->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_FullRepaintMovedUnderVector)->Args({8, 1, 1})->Args({24, 1, 1})->Unit(benchmark::kMillisecond)
    ->UseRealTime()->MeasureProcessCPUTime();

void BM_RectPaintAfterPen(benchmark::State& state)
{
    TDesign d(int(state.range(0)));
    d.image->Paint();
    int k = 0;
    for (auto _ : state) {
        // A pen dab of 16 x 16, then the tool's repaint of 256 x 256 around it.
        const int x = 300 + (k++ % 8) * 100, y = 300;
        d.image->CurrentBitmap->FillRect(d.image->CurrentBitmap->BitsPerPixel == 8 ? platform::PALETTEINDEX(9) : 0x0000FF,
                                         x, y, x + 16, y + 16);
        d.image->RectPaint(TRect{x - 120, y - 120, x + 136, y + 136}, false);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RectPaintAfterPen)->Arg(8)->Arg(24)->Unit(benchmark::kMicrosecond);

// Composition of every layer over the current bottom layer into the after
// composites, the whole design written.
void BM_Composition(benchmark::State& state)
{
    const int bits = int(state.range(0)), size = int(state.range(1));
    TDesign d(bits, size, true);
    for (auto _ : state) {
        d.image->SetIndex(0);  // makes the composites of the new current layer
        benchmark::ClobberMemory();
        state.PauseTiming();
        d.image->SetIndex(1);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(size) * size * (bits / 8) * 2);
}
BENCHMARK(BM_Composition)->Args({8, kDesign})->Args({8, 10000})->Args({24, 10000})->Unit(benchmark::kMillisecond)->Iterations(2);

// The yardstick: the same composition as plain loops over flat arrays of the
// same bytes, in one pass over the rows: layers 2 and 3 through their masks
// (8-bit masks at 8 bits, 1-bit masks at 24 bits, a set bit or 0xFF byte
// transparent) over the background into a composite, and the two masks ANDed
// into the composite's mask. range(2) = 1: the composite and its mask are new
// memory each time, as the program's are.
void BM_CompositionYardstick(benchmark::State& state)
{
    const int bits = int(state.range(0)), size = int(state.range(1));
    const bool fresh = state.range(2) != 0;
    const std::size_t bpp = std::size_t(bits / 8), w = std::size_t(size), h = std::size_t(size);
    const std::size_t rowBytes = w * bpp, maskRow = bits == 8 ? w : (w + 7) / 8;
    std::vector<std::uint8_t> l1(rowBytes * h), l2(rowBytes * h), m1(maskRow * h), m2(maskRow * h);
    for (std::size_t y = 0; y < h; ++y) {
        for (std::size_t x = 0; x < rowBytes; ++x) {
            l1[y * rowBytes + x] = std::uint8_t(x * 3 + y + 40);
            l2[y * rowBytes + x] = std::uint8_t(x * 3 + y + 80);
        }
        for (std::size_t x = 0; x < maskRow; ++x) {
            m1[y * maskRow + x] = ((x / 16 + y / 16 + 40) & 1) ? 0xFF : 0x00;
            m2[y * maskRow + x] = ((x / 16 + y / 16 + 80) & 1) ? 0xFF : 0x00;
        }
    }
    const std::uint8_t back[3] = {0xFF, 0xFF, 0xFF};
    std::unique_ptr<std::uint8_t[]> kept(fresh ? nullptr : new std::uint8_t[rowBytes * h]);
    std::unique_ptr<std::uint8_t[]> keptMask(fresh ? nullptr : new std::uint8_t[maskRow * h]);
    if (!fresh) {
        std::memset(kept.get(), 0, rowBytes * h);
        std::memset(keptMask.get(), 0, maskRow * h);
    }
    for (auto _ : state) {
        std::unique_ptr<std::uint8_t[]> made(fresh ? new std::uint8_t[rowBytes * h] : nullptr);
        std::unique_ptr<std::uint8_t[]> madeMask(fresh ? new std::uint8_t[maskRow * h] : nullptr);
        std::uint8_t* out = fresh ? made.get() : kept.get();
        std::uint8_t* outMask = fresh ? madeMask.get() : keptMask.get();
        for (std::size_t y = 0; y < h; ++y) {
            const std::uint8_t *a = &l1[y * rowBytes], *b = &l2[y * rowBytes];
            const std::uint8_t *ma = &m1[y * maskRow], *mb = &m2[y * maskRow];
            std::uint8_t* d = out + y * rowBytes;
            std::uint8_t* dm = outMask + y * maskRow;
            if (bits == 8) {
                for (std::size_t x = 0; x < w; ++x) {
                    const std::uint8_t under = std::uint8_t((back[0] & ma[x]) | (a[x] & ~ma[x]));
                    d[x] = std::uint8_t((under & mb[x]) | (b[x] & ~mb[x]));
                    dm[x] = std::uint8_t(ma[x] & mb[x]);
                }
            } else {
                for (std::size_t x = 0; x < w; ++x) {
                    const int shift = 7 - int(x & 7);
                    const std::uint8_t* p = !((mb[x >> 3] >> shift) & 1) ? b + 3 * x
                                            : !((ma[x >> 3] >> shift) & 1) ? a + 3 * x
                                                                           : back;
                    d[3 * x] = p[0];
                    d[3 * x + 1] = p[1];
                    d[3 * x + 2] = p[2];
                }
                for (std::size_t x = 0; x < maskRow; ++x) dm[x] = std::uint8_t(ma[x] & mb[x]);
            }
        }
        benchmark::DoNotOptimize(out);
        benchmark::DoNotOptimize(outMask);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(rowBytes * h) * 2);
}
BENCHMARK(BM_CompositionYardstick)->Args({8, kDesign, 0})->Args({8, 10000, 0})->Args({8, 10000, 1})
    ->Args({24, 10000, 0})->Args({24, 10000, 1})->Unit(benchmark::kMillisecond)->Iterations(2);

// Flood fill of an 8,192 x 8,100 empty region (66 million pixels) on a layer.
void BM_FloodFill(benchmark::State& state)
{
    constexpr int w = 8192, h = 8100;
    TImageViewState view;
    TLayerStack stack(view);
    auto table = Table();
    stack.Create(w, h, 8, platform::PALETTEINDEX(0), table.data());
    stack.AddLayer("fill", w, h, 8, platform::PALETTEINDEX(0), table.data());
    std::uint8_t value = 1;
    for (auto _ : state) {
        const std::uint8_t from = std::uint8_t(value - 1), to = value;
        TRect changed;
        stack.FloodFill(QPoint(0, 0), [from](std::uint8_t* row, std::uint8_t*, int x) { return row[x] == from; },
                        [to](std::uint8_t* row, int x) { row[x] = to; }, changed, nullptr);
        ++value;
        benchmark::ClobberMemory();
    }
    state.counters["pixels"] = double(w) * h;
}
BENCHMARK(BM_FloodFill)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
