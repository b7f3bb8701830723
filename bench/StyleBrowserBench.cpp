// Listing a folder of 2,000 style illustrations for the browser's tag grid:
// the folder listed and every file's header and tag read on the worker pool,
// against a plain loop reading the same bytes of every file one after the
// other. Warm: the files in the system's file cache; cold: each file's pages
// dropped from it first. Counters: ratio, our time over the plain loop's;
// seconds, our time (targets: warm at most 0.5, cold at most 3).
//   build-bench/bench/bench_StyleBrowserBench
#include "BenchSize.h"
#include "style/core/IllustListing.h"
#include "vector/core/files/IllustFile.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <fcntl.h>
#include <unistd.h>

namespace {

const int kIllustrations = BenchSize("STYLE_ILLUSTRATIONS", 2000);

const QString& Folder() {
    static QTemporaryDir dir;
    static const bool made = [] {
        stylefile::TIllustDocument d;
        stylefile::InitIllustFileHeader(d.header);
        d.preview.assign(std::size_t(stylefile::kPreviewBytes), 0x7F);
        stylefile::TIllustPart part;
        stylefile::InitStyleDataFileHeader(part.header);
        d.parts[3] = std::move(part);
        d.imageWidth = 280;
        d.imageHeight = 350;
        d.image.assign(std::size_t(stylefile::TIllustDocument::ImageBytes(280, 350, 24)), 0x40);
        for (int i = 0; i < kIllustrations; ++i)
            if (stylefile::WriteIllustFile(dir.filePath(QStringLiteral("style%1.sti").arg(i, 4, 10, QLatin1Char('0'))), d) != 0)
                return false;
        return true;
    }();
    static const QString path = made ? dir.path() : QString();
    return path;
}

// Drops the files' pages from the system's file cache (no privilege needed for clean pages).
void DropFromCache(const QStringList& paths) {
    for (const QString& path : paths) {
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
        if (fd < 0) continue;
        ::fdatasync(fd);
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
        ::close(fd);
    }
}

double Seconds(const std::function<void()>& run) {
    const auto t = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

void PlainLoop(const QStringList& paths) {
    std::vector<char> bytes(std::size_t(stylefile::kIllustHeaderSize + stylefile::kPreviewBytes));
    for (const QString& path : paths) {
        QFile f(path);
        if (f.open(QIODevice::ReadOnly)) f.read(bytes.data(), qint64(bytes.size()));
    }
}

void Listing(benchmark::State& state, bool cold) {
    if (Folder().isEmpty()) {
        state.SkipWithError("the illustrations could not be written");
        return;
    }
    const QStringList paths = illustlist::ListIllustFiles(Folder());
    double ours = 0, plain = 0;
    for (auto _ : state) {
        if (cold) DropFromCache(paths);
        ours = Seconds([] {
            const auto entries = illustlist::ReadIllustEntries(illustlist::ListIllustFiles(Folder()));
            benchmark::DoNotOptimize(entries.size());
        });
        if (cold) DropFromCache(paths);
        plain = Seconds([&] { PlainLoop(paths); });
        state.SetIterationTime(ours);
    }
    state.counters["seconds"] = ours;
    state.counters["ratio"] = plain > 0 ? ours / plain : 0;
}

void BM_BrowserListingWarm(benchmark::State& state) { Listing(state, false); }
void BM_BrowserListingCold(benchmark::State& state) { Listing(state, true); }

} // namespace

BENCHMARK(BM_BrowserListingWarm)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BrowserListingCold)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
