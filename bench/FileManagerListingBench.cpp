// Listing a folder of 5,000 designs in the file manager: the names and row
// texts (the window's listing), the whole window's listing into its views,
// against a plain reference loop over the same folder's entries.
#include "OffscreenMain.h"
#include "files/FileManagerForm.h"
#include "files/core/FileListing.h"
#include "files/core/Thumbnails.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThreadPool>
#include <benchmark/benchmark.h>

namespace {

constexpr int kDesigns = 5000;

const QString& DesignFolder() {
    static QTemporaryDir dir;
    static const bool made = [] {
        const QByteArray head("SV\x2f\x01", 4);
        for (int i = 0; i < kDesigns; ++i) {
            QFile file(dir.filePath(QStringLiteral("design%1.%2").arg(i, 4, 10, QLatin1Char('0')).arg(i % 2 ? "tfc" : "tex")));
            if (!file.open(QIODevice::WriteOnly)) return false;
            file.write(head + QByteArray(60, '\0'));
        }
        return true;
    }();
    static const QString path = made ? dir.path() : QString();
    return path;
}

// The reference: every entry's name, size and time, nothing more.
void BM_PlainFolderLoop(benchmark::State& state) {
    for (auto _ : state) {
        qint64 total = 0;
        for (const QFileInfo& info : QDir(DesignFolder()).entryInfoList(QDir::Files))
            total += info.size() + info.lastModified().toSecsSinceEpoch();
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_PlainFolderLoop)->Unit(benchmark::kMillisecond);

void BM_ListingNamesAndRows(benchmark::State& state) {
    for (auto _ : state) {
        const QStringList names = ListFolderNames(DesignFolder(), QStringLiteral("*.*"), QString());
        benchmark::DoNotOptimize(MakeFileRows(DesignFolder(), names).size());
    }
}
BENCHMARK(BM_ListingNamesAndRows)->Unit(benchmark::kMillisecond);

// The window's whole listing (names, rows, the model its views show).
void BM_WindowListing(benchmark::State& state) {
    TFileManagerForm window(nullptr);
    window.SetFilterList(QStringLiteral("ALL Files (*.*)|*.*"));
    window.SetViewType(TFileManagerForm::vtReport);
    window.CurrentDir = DesignFolder();
    for (auto _ : state) {
        window.InitData(false, QString());
        benchmark::DoNotOptimize(window.Rows.size());
    }
}
BENCHMARK(BM_WindowListing)->Unit(benchmark::kMillisecond);

// The pictures of one screen of large icons (30 rows): 2,000 x 2,000 pictures
// made on a cold cache, then read back warm from the shared cache.
constexpr int kVisible = 30;

const QStringList& Pictures() {
    static QTemporaryDir dir;
    static const QStringList paths = [] {
        QStringList made;
        QImage picture(2000, 2000, QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
            for (int x = 0; x < picture.width(); ++x) row[x] = qRgb(x & 255, y & 255, (x ^ y) & 255);
        }
        for (int i = 0; i < kVisible; ++i) {
            const QString path = dir.filePath(QStringLiteral("picture%1.png").arg(i));
            if (picture.save(path, "PNG", 10)) made << path;
        }
        qputenv("XDG_CACHE_HOME", QFile::encodeName(dir.filePath(QStringLiteral("cache"))));
        return made;
    }();
    return paths;
}

// One job a picture on a pool, as the window makes them; argument: threads.
void BM_VisiblePicturesCold(benchmark::State& state) {
    QThreadPool pool;
    pool.setMaxThreadCount(int(state.range(0)));
    for (auto _ : state) {
        for (const QString& path : Pictures())
            pool.start([path] { StoreThumbnail(path, MakePictureThumbnail(path, 25000000).picture); });
        pool.waitForDone();
    }
}
BENCHMARK(BM_VisiblePicturesCold)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

void BM_VisiblePicturesWarm(benchmark::State& state) {
    for (const QString& path : Pictures()) StoreThumbnail(path, MakePictureThumbnail(path, 25000000).picture);
    for (auto _ : state)
        for (const QString& path : Pictures()) benchmark::DoNotOptimize(CachedThumbnail(path).isNull());
}
BENCHMARK(BM_VisiblePicturesWarm)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return RunBenchmarksOffscreen<QApplication>(argc, argv); }
