// Native container, flood fill and colour reduction on 10,000 x 10,000
// designs, with GraphicsMagick writing and reading the same pixels as LZW
// TIFF and as PNG for comparison. Each case reports the process's peak
// resident memory; run one case per process to read it per case.
#include "DesignFile.h"

#include "colour/core/Palette.h"
#include "image/PictureLoader.h"
#include "image/SelvanBitmap.h"
#include "image/SelvanFile.h"
#include "image/ThumbnailTag.h"
#include "image/SeedFill.h"
#include "image/UnionBitmap.h"
#include "platform/File.h"

#include <Magick++.h>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <array>
#include <benchmark/benchmark.h>
#include <cstring>
#include <memory>
#include <sys/resource.h>
#include <vector>

namespace {

// Edge of the designs in pixels: 100 million pixels, thus 100 MB of pixels at 8 bits and 300 MB at
// 24. Files left in the scratch folder are reused whatever their size, so empty that folder after
// changing this value.
constexpr int kSize = 10000;

double PeakResidentMiB()
{
    // Linux gives ru_maxrss in KiB, hence the division by 1024. It is a high-water mark that never
    // falls, so a case run later in the same process reports at least the peak of those before it.
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// Kept between runs, so that an open measured in its own process finds the
// design already written.
QDir& Scratch()
{
    // Runs once, on the first call. mkpath also succeeds when the folder already exists, and
    // nothing here removes it at the end.
    static QDir dir = [] {
        QDir d(QDir::tempPath());
        d.mkpath("drapesmith-bench-container");
        d.cd("drapesmith-bench-container");
        return d;
    }();
    return dir;
}

// A woven-looking design: blocks of a dozen colours with thin stripes.
inline std::uint8_t DesignIndex(int x, int y) { return std::uint8_t(((x / 37) ^ (y / 53)) % 12 + 2 + ((x % 97) == 0)); }

// Fills the image from DesignIndex, whose values run from 2 to 14. At x = 97, y = 0 the block
// gives 2 ^ 0 = 2, plus 2 is 4, and the stripe at multiples of 97 makes it 5.
void FillDesign(TUnionBitmap& image)
{
    const int bits = image.BitsPerPixel;
    image.BeginScanLine();
    for (int y = 0; y < image.Height; ++y) {
        // Each row is fetched, filled and handed back with SetScanLine before the next one is
        // fetched, all between BeginScanLine and EndScanLine.
        std::uint8_t* row = image.GetScanLine(y);
        for (int x = 0; x < image.Width; ++x) {
            const std::uint8_t v = DesignIndex(x, y);
            if (bits == 8) row[x] = v;
            else {
                // Bytes go in as blue, green, red, the reverse of DesignPixels, so both describe
                // the same colour. The products wrap at 256: index 14 gives 10, 62, 98.
                row[3 * x] = std::uint8_t(v * 19);
                row[3 * x + 1] = std::uint8_t(v * 41);
                row[3 * x + 2] = std::uint8_t(v * 7);
            }
        }
        image.SetScanLine(y);
    }
    image.EndScanLine();
}

TPalette DesignPalette()
{
    TPalette palette;
    for (int i = 0; i < 256; ++i) palette.SetNormal(i, std::uint8_t(i * 7), std::uint8_t(i * 41), std::uint8_t(i * 19));
    // 14 is the highest index DesignIndex can produce.
    palette.SetUseColor(14);
    return palette;
}

QString DesignPath(int bits) { return Scratch().filePath(QString("design%1.tex").arg(bits)); }

bool SaveDesign(TUnionBitmap& image, const QString& path)
{
    // CreateAlways replaces a design left by an earlier run.
    platform::TFile file(path, platform::TFileMode::CreateAlways);
    return benchdesign::WriteDesign(file, image, DesignPalette());
}

// Builds a design in memory for the save, open and round trip cases. The caller owns the result.
std::unique_ptr<TUnionBitmap> MakeDesign(int bits)
{
    auto image = std::make_unique<TUnionBitmap>();
    const TPalette palette = DesignPalette();
    std::array<std::uint32_t, 256> words{};
    palette.GetRGBQuads(words.data(), 256);
    RGBQUAD quads[256];
    // Copies the 256 palette words byte for byte into the quads, which relies on both types being
    // four bytes with the same channel order.
    std::memcpy(quads, words.data(), sizeof quads);
    // Only the indexed design takes a colour table; at 24 bits the pixels carry their own colours.
    image->Create(kSize, kSize, bits, bits == 8 ? quads : nullptr);
    FillDesign(*image);
    return image;
}

void BM_SaveDesign(benchmark::State& state)
{
    const int bits = int(state.range(0));
    // Made before the loop, so that only writing the file is timed. The file stays behind for
    // BM_OpenDesign.
    auto image = MakeDesign(bits);
    for (auto _ : state)
        if (!SaveDesign(*image, DesignPath(bits))) state.SkipWithError("save failed");
    state.counters["file_MiB"] = double(QFileInfo(DesignPath(bits)).size()) / 1048576.0;
    state.counters["peak_MiB"] = PeakResidentMiB();
}

void BM_OpenDesign(benchmark::State& state)
{
    const int bits = int(state.range(0));
    // Writes the design only when it is missing. Building it also raises the process's peak
    // memory, so peak_MiB shows the open alone only when the file was there beforehand.
    if (!QFileInfo::exists(DesignPath(bits))) {
        auto image = MakeDesign(bits);
        SaveDesign(*image, DesignPath(bits));
    }
    for (auto _ : state) {
        // File, palette, header and bitmaps are new in each pass, so each open starts from empty
        // objects. A result of 0 means success.
        platform::TFile file(DesignPath(bits), platform::TFileMode::Read);
        TPalette palette;
        SelvanFileHeader header;
        TSelvanBitmap tag;
        TUnionBitmap image;
        if (LoadFromSelvanFile(file, palette, header, &tag, true, 1, &image) != 0) state.SkipWithError("open failed");
        benchmark::DoNotOptimize(image.Width);
    }
    state.counters["peak_MiB"] = PeakResidentMiB();
}

// The same pixels through the imaging library as one picture.
std::vector<std::uint8_t> DesignPixels(int bits)
{
    // Three bytes per pixel at either depth, 300 MB in all, held in memory while the library makes
    // its own picture; peak_MiB includes it.
    std::vector<std::uint8_t> rgb(std::size_t(kSize) * kSize * 3);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const std::uint8_t v = DesignIndex(x, y);
            std::uint8_t* p = &rgb[(std::size_t(y) * kSize + x) * 3];
            // Equal channels make a grey, from 26 to 182 for indices 2 to 14. At most 13 different
            // greys occur, so a palette picture can hold them without loss.
            if (bits == 8) p[0] = p[1] = p[2] = std::uint8_t(v * 13);  // an indexed picture of few colours
            else { p[0] = std::uint8_t(v * 7); p[1] = std::uint8_t(v * 41); p[2] = std::uint8_t(v * 19); }
        }
    return rgb;
}

// Times encoding, writing, reading and decoding as one figure. The format name serves as both file
// extension and encoder, and the depth is part of the name, so the cases don't overwrite each
// other's files.
void GmRoundTrip(benchmark::State& state, const char* magick, bool lzw)
{
    const int bits = int(state.range(0));
    const std::string path = Scratch().filePath(QString("gm%1.%2").arg(bits).arg(magick)).toStdString();
    std::vector<std::uint8_t> rgb = DesignPixels(bits);
    for (auto _ : state) {
        Magick::Image image(kSize, kSize, "RGB", Magick::CharPixel, rgb.data());
        image.magick(magick);
        if (bits == 8) {
            // Has the picture written as an indexed one, to match the 8-bit design; otherwise it
            // would go out as full colour or grey.
            image.type(Magick::PaletteType);
            image.depth(8);
        }
        if (lzw) image.compressType(Magick::LZWCompression);
        image.write(path);
        Magick::Image back;
        back.read(path);
        benchmark::DoNotOptimize(back.columns());
    }
    state.counters["file_MiB"] = double(QFileInfo(QString::fromStdString(path)).size()) / 1048576.0;
    state.counters["peak_MiB"] = PeakResidentMiB();
}

void BM_GmTiffLzw(benchmark::State& state) { GmRoundTrip(state, "TIFF", true); }
void BM_GmPng(benchmark::State& state) { GmRoundTrip(state, "PNG", false); }

// Save and open one after the other, for comparison with the library's round trips.
void BM_ContainerRoundTrip(benchmark::State& state)
{
    const int bits = int(state.range(0));
    auto image = MakeDesign(bits);
    for (auto _ : state) {
        // The file object inside SaveDesign is gone by the time the same path is opened for
        // reading below. This is the path BM_SaveDesign writes too.
        SaveDesign(*image, DesignPath(bits));
        platform::TFile file(DesignPath(bits), platform::TFileMode::Read);
        TPalette palette;
        SelvanFileHeader header;
        TUnionBitmap back;
        // No bitmap is passed for the tag here, unlike in BM_OpenDesign.
        LoadFromSelvanFile(file, palette, header, nullptr, true, 1, &back);
        benchmark::DoNotOptimize(back.Width);
    }
    state.counters["peak_MiB"] = PeakResidentMiB();
}

void BM_FloodFill(benchmark::State& state)
{
    TUnionBitmap image;
    image.Create(kSize, kSize, 8, nullptr);
    // One value everywhere makes the whole image a single region, which the fill enters at its
    // centre.
    image.FillRect(platform::PALETTEINDEX(1), 0, 0, kSize, kSize);
    std::uint8_t target = 1, paint = 2;
    for (auto _ : state) {
        TTileRect bounds;
        // The first callback paints a pixel, the second tells whether it belongs to the region.
        // Paint and target must differ, since a painted pixel leaves the region only by no longer
        // matching the target.
        image.SeedFill(
            bounds, nullptr, [&](std::uint8_t* row, std::int32_t x) { row[x] = paint; },
            [&](std::uint8_t* row, std::int32_t x) { return row[x] == target; }, kSize / 2, kSize / 2);
        // The callbacks capture both values by reference, so the next pass looks for 2 and paints
        // 1. Without the swap it would find nothing to fill.
        std::swap(target, paint);
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(kSize) * kSize);
    state.counters["peak_MiB"] = PeakResidentMiB();
}

void BM_ReduceTo256(benchmark::State& state)
{
    for (auto _ : state) {
        // The reduction turns the photo itself into an 8-bit image, so each pass needs a new
        // 24-bit one, built with the clock stopped.
        state.PauseTiming();
        TUnionBitmap photo;
        photo.Create(kSize / 2, kSize / 2, 24, nullptr);
        // A smooth scene with fine noise, as a photograph has.
        photo.BeginScanLine();
        for (int y = 0; y < photo.Height; ++y) {
            std::uint8_t* row = photo.GetScanLine(y);
            for (int x = 0; x < photo.Width; ++x) {
                const int n = ((x * 1103515245 + y * 12345) >> 7) & 7;
                row[3 * x] = std::uint8_t(x * 255 / photo.Width + n);
                // Green rises from top to bottom without noise: row 2500 of 5,000 gives 127.
                row[3 * x + 1] = std::uint8_t(y * 255 / photo.Height);
                row[3 * x + 2] = std::uint8_t(((x + y) * 127) / photo.Width + n);
            }
            photo.SetScanLine(y);
        }
        photo.EndScanLine();
        state.ResumeTiming();
        if (!photo.ChangeBitsPerPixel(8, 2, nullptr, 256)) state.SkipWithError("reduction failed");
    }
    state.counters["peak_MiB"] = PeakResidentMiB();
}

// A 10,000 x 10,000 24-bit bitmap file (286 MiB) loaded tile by tile.
void BM_LoadLargeBitmap(benchmark::State& state)
{
    const QString path = Scratch().filePath("large.bmp");
    if (!QFileInfo::exists(path)) {
        const std::int64_t stride = std::int64_t(kSize) * 3;
        platform::TFile out(path, platform::TFileMode::CreateAlways);
        // A 14-byte file header and a 40-byte info header. The fields not set below stay zero,
        // which for the compression field means plain uncompressed pixels.
        std::uint8_t head[54] = {'B', 'M'};
        // The file size: 54 + 30,000 x 10,000 = 300,000,054. Bitmap rows must be padded to a
        // multiple of four bytes; 30,000 already is one, but another kSize may need padding in the
        // stride and the rows.
        platform::PutLE32(head + 2, std::uint32_t(54 + stride * kSize));
        platform::PutLE32(head + 10, 54);
        platform::PutLE32(head + 14, 40);
        platform::PutLE32(head + 18, kSize);
        // A positive height means that rows are stored bottom up, so the first row written is the
        // lowest of the picture.
        platform::PutLE32(head + 22, kSize);
        platform::PutLE16(head + 26, 1);
        platform::PutLE16(head + 28, 24);
        out.Write(head, sizeof head);
        std::vector<std::uint8_t> row(static_cast<std::size_t>(stride));
        for (int y = 0; y < kSize; ++y) {
            // Only the blue byte of each pixel is set; green and red keep the zeros the vector
            // started with.
            for (int x = 0; x < kSize; ++x) row[std::size_t(3 * x)] = DesignIndex(x, y);
            out.Write(row.data(), row.size());
        }
    }
    for (auto _ : state) {
        TUnionBitmap image;
        if (!LoadPictureFile(image, path)) state.SkipWithError("load failed");
    }
    state.counters["peak_MiB"] = PeakResidentMiB();
}

} // namespace

// Cases run in the order registered, so in a full run the saves come before the opens and leave
// them their files.
BENCHMARK(BM_LoadLargeBitmap)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SaveDesign)->Arg(8)->Arg(24)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_OpenDesign)->Arg(8)->Arg(24)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ContainerRoundTrip)->Arg(8)->Arg(24)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_GmTiffLzw)->Arg(8)->Arg(24)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_GmPng)->Arg(8)->Arg(24)->Unit(benchmark::kMillisecond)->Iterations(1);
// Two passes cover both directions of the swap, 1 to 2 and back.
BENCHMARK(BM_FloodFill)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ReduceTo256)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // GraphicsMagick has to be initialised before any Magick::Image is used, which is why this
    // program has its own main rather than BENCHMARK_MAIN.
    Magick::InitializeMagick(argv[0]);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
