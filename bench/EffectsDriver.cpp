// The filter and smoothing engines on large designs, timed by wall clock
// (median of RUNS runs):
//   bench_EffectsDriver filters <size> <pattern.ppm>  median 3x3, sharpen,
//       emboss and average 3x3 of a size x size full-colour picture; writes
//       the picture as a PPM for the peer run (bench/effects_peers.sh times
//       `gm convert` on it); then sharpen and average 3x3 as the window
//       runs them (window-sharpen, window-average): read from a 24-bit
//       design, filtered and written back into it
//   bench_EffectsDriver smooth <size>  "whole" selection smoothing (3 x 3) of
//       a size x size 256-colour design against a plain 3 x 3 majority row loop
#include "tools/effects/core/ImageEffects.h"
#include "tools/effects/core/Smoothing.h"

#include "image/UnionBitmap.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

int Runs() {
    const char* runs = std::getenv("RUNS");
    return std::max(1, runs ? std::atoi(runs) : 3);
}

double MedianSeconds(const std::function<void()>& setup, const std::function<void()>& work) {
    std::vector<double> times;
    for (int i = 0; i < Runs(); ++i) {
        setup();
        const auto start = std::chrono::steady_clock::now();
        work();
        times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// A picture with edges and flat parts: bands, a diagonal and some texture.
TRgbPixels Picture(int size) {
    TRgbPixels p;
    p.width = p.height = size;
    p.bgr.resize(std::size_t(size) * std::size_t(size) * 3);
    std::uint32_t seed = 12345;
    for (int y = 0; y < size; ++y) {
        std::uint8_t* row = p.Row(y);
        for (int x = 0; x < size; ++x) {
            seed = seed * 1103515245u + 12345u;
            const int noise = int((seed >> 16) & 15);
            row[x * 3] = std::uint8_t(((x / 64) % 2 ? 200 : 40) + noise);
            row[x * 3 + 1] = std::uint8_t(((y / 48) % 2 ? 180 : 60) + noise);
            row[x * 3 + 2] = std::uint8_t(x > y ? 220 - noise : 30 + noise);
        }
    }
    return p;
}

bool WritePpm(const TRgbPixels& p, const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << p.width << ' ' << p.height << "\n255\n";
    std::vector<char> row(std::size_t(p.width) * 3);
    for (int y = 0; y < p.height; ++y) {
        const std::uint8_t* in = p.Row(y);
        for (int x = 0; x < p.width; ++x) {
            row[std::size_t(x) * 3] = char(in[x * 3 + 2]);
            row[std::size_t(x) * 3 + 1] = char(in[x * 3 + 1]);
            row[std::size_t(x) * 3 + 2] = char(in[x * 3]);
        }
        out.write(row.data(), std::streamsize(row.size()));
    }
    return bool(out);
}

// The filters as the window runs them on the whole design: its pixels read
// out of the tiles, filtered, and the result written into the tiles.
int WindowFilters(const TRgbPixels& picture) {
    TUnionBitmap design;
    if (!design.Create(picture.width, picture.height, 24, nullptr)) {
        std::fprintf(stderr, "no memory for the %d x %d design\n", picture.width, picture.height);
        return 1;
    }
    const auto refill = [&] {
        design.BeginScanLine();
        design.SetScanLineRows(picture.bgr.data(), picture.width * 3, 0, picture.height);
        design.EndScanLine();
    };
    struct Filter { const char* name; int kind, value; };
    for (const Filter& f : {Filter{"window-sharpen", efSharpen, 100}, Filter{"window-average", efAverage, 3}}) {
        TEffectParams params = DefaultEffectParams(f.kind);
        params.value = f.value;
        bool ok = true;
        const QRect whole(0, 0, picture.width, picture.height);
        const double t = MedianSeconds(refill, [&] {
            ok = ApplyEffectToBitmap(design, whole, nullptr, nullptr, params, nullptr) && ok;
        });
        std::printf("%s %.3f%s\n", f.name, t, ok ? "" : " FAILED");
    }
    return 0;
}

int Filters(int size, const std::string& ppm) {
    const TRgbPixels picture = Picture(size);
    if (!WritePpm(picture, ppm)) {
        std::fprintf(stderr, "cannot write %s\n", ppm.c_str());
        return 1;
    }
    TRgbPixels work;
    struct Filter { const char* name; int kind, value, valueB; };
    const Filter filters[] = {{"median", efMedian, 3, 0}, {"sharpen", efSharpen, 100, 0}, {"emboss", efEmboss, 100, 4},
                              {"average", efAverage, 3, 0}};
    for (const Filter& f : filters) {
        TEffectParams params = DefaultEffectParams(f.kind);
        params.value = f.value;
        params.valueB = f.valueB;
        bool ok = true;
        const double t = MedianSeconds([&] { work = picture; }, [&] { ok = ApplyEffect(params, work) && ok; });
        std::printf("%s %.3f%s\n", f.name, t, ok ? "" : " FAILED");
    }
    return WindowFilters(picture);
}

// The yardstick: one thread, the 3 x 3 count cleared per pixel, rows read from a copy.
void PlainMajority(const TBytePlane& source, TBytePlane& result) {
    std::array<std::uint8_t, 256> counts{};
    for (int y = 1; y < source.height - 1; ++y) {
        std::uint8_t* out = result.Row(y);
        for (int x = 1; x < source.width - 1; ++x) {
            int best = 0;
            std::uint8_t choice = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                const std::uint8_t* row = source.Row(y + dy) + x - 1;
                for (int dx = 0; dx < 3; ++dx)
                    if (++counts[row[dx]] > best) {
                        best = counts[row[dx]];
                        choice = row[dx];
                    }
            }
            for (int dy = -1; dy <= 1; ++dy) {
                const std::uint8_t* row = source.Row(y + dy) + x - 1;
                counts[row[0]] = counts[row[1]] = counts[row[2]] = 0;
            }
            out[x] = choice;
        }
    }
}

int Smooth(int size) {
    TBytePlane design, selected, result;
    if (!design.Create(size, size) || !selected.Create(size, size, 1)) {
        std::fprintf(stderr, "no memory for %d x %d\n", size, size);
        return 1;
    }
    std::uint32_t seed = 777;
    for (int y = 0; y < size; ++y) {
        std::uint8_t* row = design.Row(y);
        for (int x = 0; x < size; ++x) {
            seed = seed * 1103515245u + 12345u;
            // Areas of a few colours with ragged edges and specks.
            row[x] = std::uint8_t(2 + ((x / 37 + y / 29) % 5) + (((seed >> 20) & 31) == 0 ? 7 : 0));
        }
    }
    const double plain = MedianSeconds([&] { result = design; }, [&] { PlainMajority(design, result); });
    const TBytePlane expected = result;
    const double ours = MedianSeconds([&] { result = design; },
                                      [&] { MajoritySmooth(design, selected, -1, 1, result, nullptr, 1); });
    std::printf("plain-3x3 %.3f\nsmooth-whole %.3f\nratio %.2f%s\n", plain, ours, ours / plain,
                result.bytes == expected.bytes ? "" : " (results differ!)");
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "filters" && argc == 4)
        return Filters(std::atoi(argv[2]), argv[3]);
    if (mode == "smooth" && argc == 3)
        return Smooth(std::atoi(argv[2]));
    std::fprintf(stderr, "usage: bench_EffectsDriver filters <size> <out.ppm> | smooth <size>\n");
    return 2;
}
