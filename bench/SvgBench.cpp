// SVG import and export of large drawings. The import of 20,000 paths (about
// 5 MB, written as other programs write them: relative curves, styles,
// groups) runs against rsvg-convert reading and rendering the same file at
// 1000 x 1000 in the same run; the export writes 10,000 objects.
#include "OffscreenMain.h"
#include "vector/core/svg/SvgImport.h"
#include "vector/core/edit/VecDraw.h"
#include "vector/core/edit/VecFiles.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <random>

namespace {

// The generator's seed is fixed, so repeated runs of one build get the same text. 200 groups of
// 100 paths make the 20,000 that BM_SvgImport20000Paths checks for.
QByteArray LargeDrawing() {
    std::mt19937 random(11);
    std::uniform_real_distribution<double> at(0, 1000), step(-40, 40);
    QByteArray doc = "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1000\" height=\"1000\">\n";
    for (int g = 0; g < 200; ++g) {
        doc += "<g transform=\"translate(" + QByteArray::number(g % 7) + ",0)\" style=\"stroke:#203040;stroke-width:1.5\">\n";
        for (int i = 0; i < 100; ++i) {
            // The colour runs from 0x100000 to 0xFFFFFE, so its hexadecimal text has six digits
            // without padding.
            doc += "<path style=\"fill:#" + QByteArray::number(0x100000 + int(random() % 0xEFFFFF), 16) + "\" d=\"M" +
                   QByteArray::number(at(random), 'f', 3) + "," + QByteArray::number(at(random), 'f', 3);
            for (int k = 0; k < 6; ++k) {
                doc += " c";
                for (int n = 0; n < 6; ++n) doc += ' ' + QByteArray::number(step(random), 'f', 3);
            }
            doc += " z\"/>\n";
        }
        doc += "</g>\n";
    }
    return doc + "</svg>\n";
}

// Built on the first call and kept, so the import and rsvg-convert work on the same bytes.
const QByteArray& Drawing() {
    static const QByteArray doc = LargeDrawing();
    return doc;
}

void BM_SvgImport20000Paths(benchmark::State& state) {
    for (auto _ : state) {
        // A new list for each pass keeps objects of an earlier pass out of the count below;
        // freeing it falls inside the measured time.
        TVecDataList objects;
        const TSvgImport read = ImportSvgDocument(Drawing(), {}, 1, objects);
        if (read.Reader != 1 || objects.size() < 20000) state.SkipWithError("import failed");
        benchmark::DoNotOptimize(objects.data());
    }
    state.counters["MB"] = double(Drawing().size()) / 1e6;
}

// The measured time covers starting the process, reading the SVG, rendering it and writing the
// PNG, whereas the import's time ends with the object list.
void BM_RsvgConvert20000Paths(benchmark::State& state) {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("rsvg-convert"));
    QTemporaryDir dir;
    const QString svg = dir.filePath(QStringLiteral("large.svg")), png = dir.filePath(QStringLiteral("large.png"));
    QFile file(svg);
    if (tool.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(Drawing()) != Drawing().size()) {
        state.SkipWithError("rsvg-convert missing");
        return;
    }
    // Closing flushes QFile's buffer; without it the child process could read a truncated file.
    file.close();
    for (auto _ : state) {
        QProcess process;
        process.start(tool, {QStringLiteral("-w"), QStringLiteral("1000"), QStringLiteral("-h"), QStringLiteral("1000"),
                             QStringLiteral("-o"), png, svg});
        // waitForFinished also returns false when the process could not start or 120 seconds pass,
        // so the exit code is looked at only after a finished run.
        if (!process.waitForFinished(120000) || process.exitCode() != 0) state.SkipWithError("rsvg-convert failed");
    }
}

void BM_SvgExport10000Objects(benchmark::State& state) {
    TVecDataList objects;
    for (int i = 0; i < 10000; ++i) {
        auto o = std::make_unique<TVecData>(1);
        o->Kind = 1;
        o->Count = 4;
        // Four joined curve segments take 1 + 4 * 3 = 13 points. Object 1234 starts at (234, 123),
        // as i / 10 is an integer division; no coordinate exceeds 1038 across or 1020 down, inside
        // the 2000 x 2000 given to the export.
        for (int k = 0; k < 13; ++k) o->Points.push_back({i % 1000 + k * 3.25, i / 10 + k * 1.75});
        o->Fill = i % 2 == 0;
        o->PenWidth = 1 + i % 3;
        o->DashStyle = std::int8_t(i % 5);
        o->CalcBoundRect();
        objects.push_back(std::move(o));
    }
    TVecDraw engine;
    for (auto _ : state) {
        QByteArray bytes;
        engine.Files.SaveVectorToSVGFile(bytes, objects, 1, std::nullopt, QSize(2000, 2000), 2);
        benchmark::DoNotOptimize(bytes.data());
    }
}

} // namespace

BENCHMARK(BM_SvgImport20000Paths)->Unit(benchmark::kMillisecond)->UseRealTime();
// Wall-clock time is needed here: rsvg-convert works in a child process, which this process's own
// CPU time would leave out.
BENCHMARK(BM_RsvgConvert20000Paths)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SvgExport10000Objects)->Unit(benchmark::kMillisecond)->UseRealTime();
// The export lays out text through the font database, which needs an application.
int main(int argc, char** argv) { return RunBenchmarksOffscreen<QGuiApplication>(argc, argv); }
