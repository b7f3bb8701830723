// The colour change engine on a whole n x n design, for a comparison with a
// peer on the same pixels: a swap of two indices and a many-to-one change of
// an 8-bit design, the HLS shift of a 24-bit design, and a plain row loop of
// the same shift. Prints the operation's own seconds; the 8-bit design and
// the table of the swap can be written as PGM files for `vips maplut`.
//   bench_ColourChangeDriver swap|many <n> 8 [design.pgm lut.pgm]
//   bench_ColourChangeDriver shift|rowloop <n> 24
// The engine runs without an undo history here, as the peers keep none.
#include "image/UnionBitmap.h"
#include "tools/colourchange/core/ColourChangeEngine.h"

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
double Since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// Stripes of 200 indices, or a gradient of colours.
void Paint(TUnionBitmap& layer)
{
    const int n = layer.Width, bpp = layer.BitsPerPixel / 8;
    layer.BeginScanLine();
    for (int y = 0; y < n; ++y) {
        std::uint8_t* row = layer.GetScanLine(y);
        for (int x = 0; x < n; ++x) {
            if (bpp == 1) row[x] = std::uint8_t(2 + (x / 8 + y) % 200);
            else row[3 * x] = std::uint8_t(x), row[3 * x + 1] = std::uint8_t(y), row[3 * x + 2] = std::uint8_t(x + y);
        }
        layer.SetScanLine(y);
    }
    layer.EndScanLine();
}

bool WritePgm(const char* path, int width, int height, const std::vector<std::uint8_t>& rows)
{
    std::FILE* f = std::fopen(path, "wb");
    if (!f) return false;
    std::fprintf(f, "P5\n%d %d\n255\n", width, height);
    std::fwrite(rows.data(), 1, rows.size(), f);
    return std::fclose(f) == 0;
}

bool WriteDesign(TUnionBitmap& layer, const char* path)
{
    std::FILE* f = std::fopen(path, "wb");
    if (!f) return false;
    std::fprintf(f, "P5\n%d %d\n255\n", layer.Width, layer.Height);
    layer.BeginScanLine();
    for (int y = 0; y < layer.Height; ++y) std::fwrite(layer.GetScanLine(y), 1, std::size_t(layer.Width), f);
    layer.EndScanLine();
    return std::fclose(f) == 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: bench_ColourChangeDriver swap|many|shift|rowloop <n> <bits> [design.pgm lut.pgm]\n");
        return 2;
    }
    const std::string mode = argv[1];
    const int n = std::atoi(argv[2]), bits = std::atoi(argv[3]);
    platform::RGBQUAD table[256] = {};
    TUnionBitmap layer;
    if ((bits != 8 && bits != 24) || !layer.Create(n, n, bits, bits == 8 ? table : nullptr)) return 2;
    Paint(layer);
    TColourRule rule;
    if (mode == "swap") rule.Index = SwapMap(5, 17);
    else if (mode == "many") rule.Index = ManyToOneMap({3, 5, 7, 11, 13, 17, 19, 23, 29, 31}, 250);
    else rule.Rgb = {TRgbRule::TKind::Shift, 0x404040, 0x204060, nullptr};
    if (bits == 8 && argc > 5) {
        if (!WriteDesign(layer, argv[4])) return 3;
        if (!WritePgm(argv[5], 256, 1, std::vector<std::uint8_t>(rule.Index.begin(), rule.Index.end()))) return 3;
    }
    const auto t = Clock::now();
    if (mode == "rowloop") {
        // The same shift written as a plain loop over the rows: blue, green, red.
        const int shift[3] = {0x20 - 0x40, 0x40 - 0x40, 0x60 - 0x40};
        layer.BeginScanLine();
        for (int y = 0; y < n; ++y) {
            std::uint8_t* row = layer.GetScanLine(y);
            for (int x = 0; x < 3 * n; ++x) row[x] = std::uint8_t(std::clamp(row[x] + shift[x % 3], 0, 255));
            layer.SetScanLine(y);
        }
        layer.EndScanLine();
    } else if (!ChangeArea(TChangeTarget{&layer, nullptr, nullptr}, rule)) {
        return 4;
    }
    const double s = Since(t);
    std::printf("op_seconds=%.3f (%s of %lld pixels, %d bits, %.2f ns per pixel)\n", s, mode.c_str(),
                (long long)n * n, bits, s * 1e9 / (double(n) * n));
    return 0;
}
