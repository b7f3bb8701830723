// The manual repeat's spreading on one large design: a unit of u x u pixels
// (every pixel a unit pixel but for a sprinkle of gaps) laid over an n x n
// sub image, normal or half-drop, 8 or 24 bits. Prints the spreading's own
// seconds; bench/repeat_peers.sh sets it against vips replicate.
//   bench_RepeatTilingDriver normal|vertical|horizontal <bits> [n=20000] [u=1000]
#include "image/UnionBitmap.h"
#include "tools/repeat/core/RepeatTiling.h"

#include <QString>
#include <chrono>
#include <cstdio>
#include <cstdlib>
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
    TUnionBitmap subBitmap, subMask;
    if (!subBitmap.Create(n, n, bits, nullptr) || !subMask.Create(n, n, bits == 8 ? 8 : 1, nullptr)) {
        std::fprintf(stderr, "no sub image\n");
        return 1;
    }
    QString error;
    const auto start = std::chrono::steady_clock::now();
    const bool done = TileRepeatUnit(layout, unit, {}, {}, subBitmap, subMask, &error);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!done) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    std::printf("%s %d bits, %d x %d over %d x %d: %.3f s\n", kind.c_str(), bits, u, u, n, n, seconds);
    return 0;
}
