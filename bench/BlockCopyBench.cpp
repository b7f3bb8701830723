// SRCCOPY block copies of a 5,000 x 5,000 bitmap at 8 and 24 bits: through a
// device context, through the bitmaps' row access, and a plain memcpy of the
// same rows as the yardstick.
#include "image/RasterOps.h"
#include "image/SelvanBitmap.h"
#include "platform/DeviceContext.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

// Edge of both bitmaps in pixels. One pass touches 25 million pixels, at least 75,000,000 bytes at
// 24 bits.
constexpr int Side = 5000;

// Two bitmaps of equal size and depth, so a pass needs no depth conversion. Filling the source
// writes its memory before any timing starts; each row holds the low byte of its number, so row
// 257 is filled with 1.
struct TPair {
    TSelvanBitmap source, target;
    explicit TPair(int bits) {
        source.Create(Side, Side, bits, nullptr);
        target.Create(Side, Side, bits, nullptr);
        for (int y = 0; y < Side; ++y)
            std::memset(source.PixelRow(y), y & 0xFF, std::size_t(source.GetBytesPerLine()));
    }
};

// The count is widened to 64 bits before multiplying: at 75,000,000 bytes a pass, 29 passes would
// already exceed a 32-bit int.
void SetBytes(benchmark::State& state, const TPair& pair) {
    state.SetBytesProcessed(std::int64_t(state.iterations()) * pair.source.GetBytesPerLine() * Side);
}

void BM_MemcpyRows(benchmark::State& state) {
    TPair pair(int(state.range(0)));
    const std::size_t n = std::size_t(pair.source.GetBytesPerLine());
    for (auto _ : state) {
        for (int y = 0; y < Side; ++y)
            std::memcpy(pair.target.PixelRow(y), pair.source.PixelRow(y), n);
        // Makes the compiler treat the written rows as observed, so that it can't drop copies
        // nobody reads.
        benchmark::ClobberMemory();
    }
    SetBytes(state, pair);
}

void BM_DeviceContextBitBlt(benchmark::State& state) {
    TPair pair(int(state.range(0)));
    // The contexts are created before the loop, which keeps their setup out of the time. Declared
    // after the pair, they are also destroyed before the bitmaps they came from.
    auto target = pair.target.CreateDC();
    auto source = pair.source.CreateDC();
    for (auto _ : state) {
        benchmark::DoNotOptimize(target->BitBlt(0, 0, Side, Side, source.get(), 0, 0, platform::SRCCOPY));
        benchmark::ClobberMemory();
    }
    SetBytes(state, pair);
}

void BM_RowAccessBlit(benchmark::State& state) {
    TPair pair(int(state.range(0)));
    for (auto _ : state) {
        // Same rectangle and raster operation as the device context case, but the bitmaps are
        // passed directly, so the difference between the two is the cost of going through
        // contexts.
        benchmark::DoNotOptimize(
            rasterops::BlitRectRows(pair.target, 0, 0, Side, Side, pair.source, 0, 0, platform::SRCCOPY));
        benchmark::ClobberMemory();
    }
    SetBytes(state, pair);
}

// SRCINVERT XORs the source into the target, so unlike a plain copy each pass must also read the
// target.
void BM_DeviceContextSrcInvert(benchmark::State& state) {
    TPair pair(int(state.range(0)));
    auto target = pair.target.CreateDC();
    auto source = pair.source.CreateDC();
    for (auto _ : state) {
        benchmark::DoNotOptimize(target->BitBlt(0, 0, Side, Side, source.get(), 0, 0, platform::SRCINVERT));
        benchmark::ClobberMemory();
    }
    SetBytes(state, pair);
}

// A zoomed-out view: the whole bitmap into a 1,000 x 1,000 screen buffer.
void BM_DeviceContextStretchToScreen(benchmark::State& state) {
    TPair pair(int(state.range(0)));
    TSelvanBitmap screen;
    screen.Create(1000, 1000, 32, nullptr);
    auto target = screen.CreateDC();
    auto source = pair.source.CreateDC();
    // The second argument picks the mode: 1 for HALFTONE, 0 for COLORONCOLOR. With 5,000 pixels
    // going into 1,000, each screen pixel stands for a 5 x 5 block of the source.
    target->SetStretchBltMode(state.range(1) ? platform::HALFTONE : platform::COLORONCOLOR);
    for (auto _ : state) {
        benchmark::DoNotOptimize(target->StretchBlt(0, 0, 1000, 1000, source.get(), 0, 0, Side, Side, platform::SRCCOPY));
        benchmark::ClobberMemory();
    }
}

} // namespace

// Pairs are bits, then stretch mode; the halftone mode is measured at 24 bits only.
BENCHMARK(BM_DeviceContextStretchToScreen)->Args({8, 0})->Args({24, 0})->Args({24, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemcpyRows)->Arg(8)->Arg(24)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeviceContextBitBlt)->Arg(8)->Arg(24)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RowAccessBlit)->Arg(8)->Arg(24)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeviceContextSrcInvert)->Arg(8)->Arg(24)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
