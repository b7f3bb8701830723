// Peak resident memory of opening, editing and saving a 20,000 x 20,000
// 24-bit design (1.1 GB of pixels) under a tile budget. Each budget runs in a
// process of its own, so its peak is its own; the design file is written once
// by another process. Then the cost of a blank 100,000 x 100,000 design, made
// and opened, against making a record for every tile up front.
#include "DesignFile.h"

#include "colour/core/Palette.h"
#include "image/SelvanBitmap.h"
#include "image/SelvanFile.h"
#include "image/ThumbnailTag.h"
#include "image/TileCache.h"
#include "image/UnionBitmap.h"
#include "platform/AtomicSave.h"
#include "platform/File.h"

#include <QDir>
#include <QFileInfo>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <vector>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kSize = 20000;

QString Folder()
{
    static const QString folder = [] {
        QDir d(QDir::tempPath());
        d.mkpath("drapesmith-bench-large");
        return d.filePath("drapesmith-bench-large");
    }();
    return folder;
}
QString DesignPath() { return Folder() + "/large24.tex"; }

// Blocks of a dozen colours with thin stripes, written row by row.
void Paint(TUnionBitmap& image, int seed)
{
    image.BeginScanLine();
    for (int y = 0; y < image.Height; ++y) {
        std::uint8_t* row = image.GetScanLine(y);
        for (int x = 0; x < image.Width; ++x) {
            const std::uint8_t v = std::uint8_t(((x / 37) ^ (y / 53)) % 12 + seed + ((x % 97) == 0));
            row[3 * x] = std::uint8_t(v * 19);
            row[3 * x + 1] = std::uint8_t(v * 41);
            row[3 * x + 2] = std::uint8_t(v * 7);
        }
        image.SetScanLine(y);
    }
    image.EndScanLine();
}

bool Save(TUnionBitmap& image, const QString& path)
{
    const TPalette palette;
    return platform::SaveFileAtomically(path, [&](platform::TFile& file) {
        return benchdesign::WriteDesign(file, image, palette);
    });
}

bool OpenEditSave()
{
    platform::TFile file(DesignPath(), platform::TFileMode::Read);
    TPalette palette;
    SelvanFileHeader header;
    TSelvanBitmap tag;
    TUnionBitmap image;
    if (LoadFromSelvanFile(file, palette, header, &tag, true, 1, &image) != 0) return false;
    image.FillRect(platform::RGB(200, 10, 30), kSize / 4, kSize / 4, 3 * kSize / 4, 3 * kSize / 4);
    return Save(image, Folder() + "/saved24.tex");
}

// Runs `work` in a child process with the budget; its peak RSS in MiB, or -1.
double PeakOfChild(std::int64_t budget, bool (*work)())
{
    const pid_t pid = fork();
    if (pid == 0) {
        tilecache::SetBudget(budget);
        _exit(work() ? 0 : 1);
    }
    int status = 0;
    struct rusage usage {};
    if (pid < 0 || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return double(usage.ru_maxrss) / 1024.0;
}

bool WriteDesign()
{
    TUnionBitmap image;
    if (!image.Create(kSize, kSize, 24, nullptr)) return false;
    Paint(image, 2);
    return Save(image, DesignPath());
}

void BM_OpenEditSave20k(benchmark::State& state)
{
    const std::int64_t budget = state.range(0) << 20;
    if (!QFileInfo::exists(DesignPath()) && PeakOfChild(std::int64_t(256) << 20, WriteDesign) < 0) {
        state.SkipWithError("the design could not be written");
        return;
    }
    double peak = 0;
    for (auto _ : state) {
        peak = PeakOfChild(budget, OpenEditSave);
        if (peak < 0) state.SkipWithError("open, edit or save failed");
    }
    state.counters["budget_MiB"] = double(budget > 0 ? budget : tilecache::DefaultBudget()) / 1048576.0;
    state.counters["peak_MiB"] = peak;
}

constexpr int kBlankSize = 100000;
QString BlankPath() { return Folder() + "/blank100k.tex"; }

bool Nothing() { return true; }

// What a blank design cost when its records were made with it: one for every
// tile at every level, and one for the undo store's before-image of every tile.
bool EveryRecordUpFront()
{
    const TTileCounts tiles = GetTileCounts(kBlankSize, kBlankSize);
    const std::size_t n = std::size_t(tiles.across) * std::size_t(tiles.down) * (kLevelCount + 1);
    std::vector<std::unique_ptr<TSelvanBitmap>> records;
    records.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        records.push_back(std::make_unique<TSelvanBitmap>());
    benchmark::DoNotOptimize(records.data());
    return true;
}

bool CreateBlank()
{
    TUnionBitmap image;
    return image.Create(kBlankSize, kBlankSize, 8, nullptr);
}

bool WriteBlank()
{
    TUnionBitmap image;
    return image.Create(kBlankSize, kBlankSize, 8, nullptr) && Save(image, BlankPath());
}

bool OpenBlank()
{
    platform::TFile file(BlankPath(), platform::TFileMode::Read);
    TPalette palette;
    SelvanFileHeader header;
    TUnionBitmap image;
    return LoadFromSelvanFile(file, palette, header, nullptr, true, 1, &image) == 0;
}

// 0: nothing (the process's own size), 1: every record up front, 2: create, 3: open.
void BM_BlankDesign100k(benchmark::State& state)
{
    bool (*const work[])() = {Nothing, EveryRecordUpFront, CreateBlank, OpenBlank};
    if (state.range(0) == 3 && !QFileInfo::exists(BlankPath()) && PeakOfChild(0, WriteBlank) < 0) {
        state.SkipWithError("the blank design could not be written");
        return;
    }
    double peak = 0;
    for (auto _ : state) {
        peak = PeakOfChild(0, work[state.range(0)]);
        if (peak < 0) state.SkipWithError("the child failed");
    }
    state.counters["peak_MiB"] = peak;
}

} // namespace

BENCHMARK(BM_BlankDesign100k)->DenseRange(0, 3)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
// 0: the default budget (a quarter of the physical memory).
BENCHMARK(BM_OpenEditSave20k)->Arg(256)->Arg(0)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK_MAIN();
