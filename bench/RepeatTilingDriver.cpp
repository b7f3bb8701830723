// The manual repeat's spreading on one large design: a unit of u x u pixels
// (every pixel a unit pixel but for a sprinkle of gaps) laid over an n x n
// sub image, normal or half-drop, 8 or 24 bits. Prints the seconds of two
// previews, each the sub image made ready as the tool makes it and the
// spreading: the first into fresh tiles (the process's first touch of their
// memory included), the second over the tiles the first made (a preview
// rebuilt at the same size and depth keeps them), and as a yardstick the time
// to write as many bytes of fresh memory with memset (what the first touch
// of that much memory costs this machine); bench/repeat_peers.sh sets them
// against vips replicate.
//   bench_RepeatTilingDriver normal|vertical|horizontal <bits> [n=20000] [u=1000]
#include "image/UnionBitmap.h"
#include "tools/repeat/core/RepeatTiling.h"

#include <QString>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s normal|vertical|horizontal <bits> [n] [u]\n", argv[0]);
        return 2;
    }
    const std::string kind = argv[1];
    const int bits = std::atoi(argv[2]) == 8 ? 8 : 24;
    const int n = argc > 3 ? std::atoi(argv[3]) : 20000, u = argc > 4 ? std::atoi(argv[4]) : 1000;
    TRepeatLayout layout;
    layout.Kind = kind == "vertical" ? rkHalfDropVertical : kind == "horizontal" ? rkHalfDropHorizontal : rkNormal;
    layout.Unit = {n / 2 - u / 2, n / 2 - u / 2, n / 2 - u / 2 + u, n / 2 - u / 2 + u};
    layout.HorzDivide = layout.VertDivide = u / 3;
    TRepeatUnit unit;
    unit.Width = unit.Height = u;
    unit.BitsPerPixel = bits;
    unit.Pixels.resize(std::size_t(u) * std::size_t(u) * std::size_t(unit.PixelBytes()));
    unit.Absent.assign(std::size_t(u) * std::size_t(u), 0);
    for (std::size_t i = 0; i < unit.Pixels.size(); ++i)
        unit.Pixels[i] = std::uint8_t(2 + (i * 7 + i / 977) % 250);
    for (std::size_t i = 0; i < unit.Absent.size(); i += 101)
        unit.Absent[i] = 0xFF;
    // The design (its tiles never made: only its size and depth count) and
    // the sub image as the tool finds it, made empty.
    TUnionBitmap design, subBitmap, subMask;
    if (!design.Create(n, n, bits, nullptr)) {
        std::fprintf(stderr, "no design\n");
        return 1;
    }
    QString error;
    double seconds[2] = {};
    for (double& spent : seconds) {
        // As each preview does: the sub image made afresh unless the last one still fits.
        const auto start = std::chrono::steady_clock::now();
        if (!RepeatSubImageFits(design, nullptr, subBitmap, subMask) &&
            !PrepareRepeatSubImage(design, nullptr, subBitmap, subMask)) {
            std::fprintf(stderr, "no sub image\n");
            return 1;
        }
        if (!TileRepeatUnit(layout, unit, {}, {}, subBitmap, subMask, &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const std::size_t bytes = std::size_t(n) * std::size_t(n) * std::size_t(unit.PixelBytes()) +
                              std::size_t(n) * std::size_t(bits == 8 ? n : (n + 7) / 8);
    const auto start = std::chrono::steady_clock::now();
    std::unique_ptr<std::uint8_t[]> fresh(new std::uint8_t[bytes]);
    std::memset(fresh.get(), 1, bytes);
    const double touch = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%s %d bits, %d x %d over %d x %d: fresh tiles %.3f s, made tiles %.3f s, fresh memset %.3f s (%d)\n",
                kind.c_str(), bits, u, u, n, n, seconds[0], seconds[1], touch, int(fresh[bytes - 1]));
    return 0;
}
