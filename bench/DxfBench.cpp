// Importing a DXF drawing of 100,000 entities (lines, light polylines, arcs
// and splines in turn, written by ezdxf) against ezdxf reading the same file
// in the same run. Counters: ratio, our time over ezdxf's (the target is at
// most 0.25); memory, the import's peak growth of the resident set over the
// file's size (at most 10).
//   build-bench/bench/bench_DxfBench
#include "BenchSize.h"
#include "vector/core/dxf/DxfReader.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <chrono>
#include <sys/resource.h>

namespace {

const int kEntities = BenchSize("DXF_ENTITIES", 100000);

long PeakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Seconds ezdxf takes to read the file, timed inside its own process.
double EzdxfSeconds(const QString& path) {
    QProcess run;
    run.start(QStringLiteral("/usr/bin/python3"),
              {QStringLiteral("-c"), QStringLiteral("import sys, time, ezdxf\n"
                                                    "t = time.perf_counter()\n"
                                                    "ezdxf.readfile(sys.argv[1])\n"
                                                    "print(time.perf_counter() - t)"),
               path});
    if (!run.waitForFinished(600000) || run.exitCode() != 0) return 0;
    return run.readAllStandardOutput().trimmed().toDouble();
}

void BM_DxfImportAgainstEzdxf(benchmark::State& state) {
    QTemporaryDir folder;
    QProcess make;
    make.start(QStringLiteral("/usr/bin/python3"),
               {QStringLiteral(DRAPESMITH_SOURCE_DIR "/tests/vector/core/dxf/drawings.py"), folder.path(),
                QStringLiteral("big"), QString::number(kEntities)});
    const QString path = folder.filePath(QStringLiteral("big-%1.dxf").arg(kEntities));
    if (!make.waitForFinished(600000) || make.exitCode() != 0 || !QFile::exists(path)) {
        state.SkipWithError("ezdxf could not write the drawing");
        return;
    }
    const double peer = EzdxfSeconds(path);
    if (peer <= 0) {
        state.SkipWithError("ezdxf could not read the drawing");
        return;
    }
    const double fileBytes = double(QFile(path).size());
    TDxfReading how;
    how.canvasWidth = 10000;
    const long before = PeakKilobytes();
    double ours = 1e300;
    std::size_t objects = 0;
    for (auto _ : state) {
        TVecDataList read;
        const auto start = std::chrono::steady_clock::now();
        const bool ok = ReadDxfFile(path, how, read);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!ok) {
            state.SkipWithError("the reader refused the drawing");
            return;
        }
        ours = std::min(ours, seconds);
        objects = read.size();
        benchmark::DoNotOptimize(read.data());
    }
    state.counters["objects"] = double(objects);
    state.counters["ezdxf_s"] = peer;
    state.counters["ours_s"] = ours;
    state.counters["ratio"] = ours / peer;
    state.counters["memory"] = double(PeakKilobytes() - before) * 1024.0 / fileBytes;
}
BENCHMARK(BM_DxfImportAgainstEzdxf)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
