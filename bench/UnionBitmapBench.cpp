// Whole-image operations of the tiled image on a 10,000 x 10,000 design:
// creating it and writing every row, reading every row back, a 5,000 x 5,000
// rectangle copy, and one undo step over the whole image with its undo.
// Each run reports the process's peak resident memory as a counter.
#include "image/UnionBitmap.h"
#include "image/SelvanBitmap.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <cstring>
#include <memory>
#include <sys/resource.h>
#include <vector>

namespace {

constexpr int kSize = 10000;

// On Linux ru_maxrss is in KiB, hence the division by 1024. It is a high-water mark for the whole
// process and never falls, so a benchmark also reports peaks reached by those run before it; run
// one alone with a filter to get its own figure.
double PeakResidentMiB() {
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// Writes the whole image through the row interface: BeginScanLine, then for each y the row buffer
// is filled and handed over by SetScanLine, then EndScanLine. The timed write benchmarks and the
// untimed setup in MakeFilled share this path.
void FillRows(TUnionBitmap& image, std::uint8_t seed) {
    image.BeginScanLine();
    for (int y = 0; y < image.Height; ++y) {
        std::uint8_t* row = image.RowBuffer(0);
        // The fill byte changes from row to row and wraps at 256: with seed 1, row 254 gets 255
        // and row 255 gets 0.
        std::memset(row, std::uint8_t(seed + y), std::size_t(image.GetBytesPerLine()));
        image.SetScanLine(y);
    }
    image.EndScanLine();
}

// Setup for the benchmarks that need existing content. They call it before their loops, so neither
// creation nor this first fill is timed.
std::unique_ptr<TUnionBitmap> MakeFilled(int bits) {
    auto image = std::make_unique<TUnionBitmap>();
    image->Create(kSize, kSize, bits, nullptr);
    FillRows(*image, 1);
    return image;
}

void BM_CreateAndWriteRows(benchmark::State& state) {
    const int bits = int(state.range(0));
    for (auto _ : state) {
        // The image is local to the loop body, so its destruction is timed along with creation and
        // writing.
        TUnionBitmap image;
        image.Create(kSize, kSize, bits, nullptr);
        FillRows(image, 3);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(RowBytes(kSize, bits)) * kSize);
    state.counters["peak_MiB"] = PeakResidentMiB();
}

void BM_ReadRows(benchmark::State& state) {
    const int bits = int(state.range(0));
    auto image = MakeFilled(bits);
    // One byte of each row goes into the sum, and the sum is handed to DoNotOptimize after the
    // loop, so the reads have a visible result and cannot be dropped. The column moves with y %
    // 100.
    std::uint64_t sum = 0;
    for (auto _ : state) {
        image->BeginScanLine();
        for (int y = 0; y < kSize; ++y)
            sum += image->GetScanLine(y)[y % 100];
        image->EndScanLine();
    }
    benchmark::DoNotOptimize(sum);
    state.SetBytesProcessed(state.iterations() * std::int64_t(image->GetBytesPerLine()) * kSize);
    state.counters["peak_MiB"] = PeakResidentMiB();
}

// Writing every row of an image whose tiles are already in memory.
void BM_WriteRows(benchmark::State& state) {
    const int bits = int(state.range(0));
    auto image = MakeFilled(bits);
    for (auto _ : state)
        FillRows(*image, 5);
    state.SetBytesProcessed(state.iterations() * std::int64_t(image->GetBytesPerLine()) * kSize);
    state.counters["peak_MiB"] = PeakResidentMiB();
}

// The floor of tiled rows: the same tile shares copied with no bookkeeping at all.
void BM_RawTileRows(benchmark::State& state) {
    const int bits = int(state.range(0));
    auto image = MakeFilled(bits);
    std::vector<std::uint8_t> buffer(std::size_t(image->GetBytesPerLine()));
    for (auto _ : state) {
        for (int y = 0; y < kSize; ++y) {
            // Tiles are numbered row by row and are 480 lines high here: y = 1000 lies in tile row
            // 2, so its first tile is 2 * TilesAcross(). The 480 has to agree with the image's own
            // tile height, or y - r.top below would pick a line outside the tile.
            const int first = (y / 480) * image->TilesAcross();
            for (int t = first; t < first + image->TilesAcross(); ++t) {
                const TTileRect& r = image->TileRect(t);
                TSelvanBitmap* tile = image->Tile(t);
                // The tile's left edge in pixels becomes a byte offset in the row: a left edge of
                // 480 is byte 480 at 8 bits and byte 1440 at 24 bits.
                std::memcpy(buffer.data() + (r.left * bits) / 8, tile->PixelRow(y - r.top), std::size_t(tile->Handle.BytesPerLine));
            }
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RawTileRows)->Arg(8)->Arg(24)->Unit(benchmark::kMillisecond);

// The floor for row access: one memcpy of each row into a flat image.
void BM_MemcpyRowsBaseline(benchmark::State& state) {
    const int bits = int(state.range(0));
    const std::size_t bpl = std::size_t(RowBytes(kSize, bits));
    // The vector constructors write all of both buffers, so the memory is already touched when
    // timing starts. At 24 bits the flat image takes about 300 MB.
    std::vector<std::uint8_t> flat(bpl * kSize, 1), row(bpl, 2);
    for (auto _ : state) {
        for (int y = 0; y < kSize; ++y)
            std::memcpy(flat.data() + bpl * std::size_t(y), row.data(), bpl);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(bpl) * kSize);
}

void BM_CopyRect5000(benchmark::State& state) {
    const int bits = int(state.range(0));
    // The second argument selects the case: 1 copies between equal positions, so source and target
    // tiles line up; 0 shifts by 2900 pixels, which is 6 * 480 + 20, so rows fall on different
    // lines of their tiles.
    const bool samePlace = state.range(1) != 0;
    auto source = MakeFilled(bits);
    auto target = MakeFilled(bits);
    for (auto _ : state) {
        const bool ok = samePlace ? target->CopyRect(2000, 2000, 5000, 5000, *source, 2000, 2000, 0x00CC0020)
                                  : target->CopyRect(100, 100, 5000, 5000, *source, 3000, 3000, 0x00CC0020);
        benchmark::DoNotOptimize(ok);
    }
    state.counters["peak_MiB"] = PeakResidentMiB();
}

void BM_UndoStepWholeImage(benchmark::State& state) {
    const int bits = int(state.range(0));
    auto image = MakeFilled(bits);
    for (auto _ : state) {
        // The step must be open before FillRows writes, since the before-images belong to it. Undo
        // is inside the timing and puts the old content back, so the next iteration starts from
        // the same image.
        image->UndoManager()->BeginStep(false);
        FillRows(*image, 7);       // every tile saves its before-image once
        image->UndoManager()->Undo();
    }
    state.counters["peak_MiB"] = PeakResidentMiB();
}

BENCHMARK(BM_MemcpyRowsBaseline)->Arg(8)->Arg(24)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CreateAndWriteRows)->Arg(8)->Arg(24)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WriteRows)->Arg(8)->Arg(24)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadRows)->Arg(8)->Arg(24)->Unit(benchmark::kMillisecond);
// The pairs are bits per pixel and same place (1) or shifted (0).
BENCHMARK(BM_CopyRect5000)->Args({8, 0})->Args({24, 0})->Args({8, 1})->Args({24, 1})->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_UndoStepWholeImage)->Arg(8)->Arg(24)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv) {
    // The application object keeps a reference to argc and lives until main returns, so it is
    // there for all the benchmarks. Initialize then takes the benchmark flags it knows out of
    // argv.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
