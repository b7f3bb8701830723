// The fill tool's engine on one large region, for bench/peers.sh: a plain
// fill and a pattern fill of a whole n x n design of one colour (8 or 24
// bits), and a plain row loop writing the same pattern pixels. Prints the
// operation's own seconds; the design can be written as a PNM for a peer.
//   bench_FillDriver plain|pattern|rowloop <n> <bits> [design.pnm]
// The engine runs without an undo history here (the design window's step
// records tiles as they are written back, which the peers do not do).
#include "image/UnionBitmap.h"
#include "tools/fill/core/FillEngine.h"

#include <QCoreApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
double Since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

class TBenchDesign : public IFillHost {
public:
    TUnionBitmap layer;
    TUnionBitmap* FillLayer() override { return &layer; }
    TUnionBitmap* FillLayerMask() override { return nullptr; }
    TUnionBitmap* FillImageMask() override { return nullptr; }
    bool FillMaskMode() override { return false; }
    std::uint8_t FillMaskPaintValue() override { return 0; }
    platform::TRegion FillSelection() override { return {}; }
    TFillRepeat FillRepeat() override { return {}; }
    TTileRect FillRepeatFrame(const TTileRect& r) override { return r; }
    std::uint32_t FillBackColor() override { return 1; }
    bool FillUndoSave(int, const TTileRect&) override { return true; }
    void FillUndoTakeBack() override {}
    void FillReleaseSelection() override {}
    void FillRedrawRepeat() override {}
    void FillRefresh() override {}
    void FillFailed(std::uint32_t code) override { std::fprintf(stderr, "fill failed: %x\n", code); }
};

constexpr int kTileW = 64, kTileH = 48;
std::uint32_t TileColour(int x, int y, int bits) { return bits == 8 ? std::uint32_t(2 + (x + y) % 200) : std::uint32_t(x * 4 | (y * 5) << 8 | 0x400000); }

bool WritePnm(TUnionBitmap& image, const char* path)
{
    std::FILE* f = std::fopen(path, "wb");
    if (!f) return false;
    std::fprintf(f, "P%d\n%d %d\n255\n", image.BitsPerPixel == 8 ? 5 : 6, image.Width, image.Height);
    std::vector<std::uint8_t> rgb(std::size_t(image.Width) * 3);
    image.BeginScanLine();
    for (int y = 0; y < image.Height; ++y) {
        const std::uint8_t* row = image.GetScanLine(y);
        if (image.BitsPerPixel == 8) {
            std::fwrite(row, 1, std::size_t(image.Width), f);
            continue;
        }
        for (int x = 0; x < image.Width; ++x)
            rgb[std::size_t(x) * 3] = row[x * 3 + 2], rgb[std::size_t(x) * 3 + 1] = row[x * 3 + 1], rgb[std::size_t(x) * 3 + 2] = row[x * 3];
        std::fwrite(rgb.data(), 1, rgb.size(), f);
    }
    image.EndScanLine();
    return std::fclose(f) == 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: bench_FillDriver plain|pattern|rowloop <n> <bits> [design.pnm]\n");
        return 2;
    }
    const std::string mode = argv[1];
    const int n = std::atoi(argv[2]), bits = std::atoi(argv[3]);
    platform::RGBQUAD table[256] = {};
    TBenchDesign d;
    if ((bits != 8 && bits != 24) || !d.layer.Create(n, n, bits, bits == 8 ? table : nullptr)) return 2;
    d.layer.BeginScanLine();
    for (int y = 0; y < n; ++y) {
        std::uint8_t* row = d.layer.GetScanLine(y);
        std::fill(row, row + std::size_t(n) * std::size_t(bits / 8), std::uint8_t(1));
        d.layer.SetScanLine(y);
    }
    d.layer.EndScanLine();
    if (argc > 4 && !WritePnm(d.layer, argv[4])) return 3;

    TUnionBitmap tile;
    if (!tile.Create(kTileW, kTileH, bits, bits == 8 ? table : nullptr)) return 2;
    for (int y = 0; y < kTileH; ++y)
        for (int x = 0; x < kTileW; ++x) tile.SetPixel(x, y, (bits == 8 ? 0x01000000u : 0u) | TileColour(x, y, bits));

    const auto t = Clock::now();
    if (mode == "rowloop") {
        // The same pixels as the pattern fill, written by a plain loop over the rows.
        std::vector<std::uint8_t> tilePixels(std::size_t(kTileW * kTileH) * std::size_t(bits / 8));
        tile.BeginScanLine();
        for (int y = 0; y < kTileH; ++y) {
            const std::uint8_t* row = tile.GetScanLine(y);
            std::copy(row, row + kTileW * bits / 8, tilePixels.begin() + std::ptrdiff_t(y) * kTileW * bits / 8);
        }
        tile.EndScanLine();
        const int bpp = bits / 8;
        d.layer.BeginScanLine();
        for (int y = 0; y < n; ++y) {
            std::uint8_t* row = d.layer.GetScanLine(y);
            const std::uint8_t* source = tilePixels.data() + std::size_t(y % kTileH) * kTileW * bpp;
            for (int x = 0; x < n; ++x)
                for (int b = 0; b < bpp; ++b) row[x * bpp + b] = source[(x % kTileW) * bpp + b];
            d.layer.SetScanLine(y);
        }
        d.layer.EndScanLine();
    } else {
        TFillRequest r;
        r.Kind = mode == "pattern" ? TFillKind::Pattern : TFillKind::OneColour;
        r.Colour = bits == 8 ? 3 : 0x030303;
        r.Chosen[1] = true;
        r.PatternBitmap = &tile;
        if (ColorFill(d, r) != TFillResult::Filled) return 4;
    }
    const double s = Since(t);
    std::printf("op_seconds=%.3f (%s fill of %lld pixels, %d bits, %.2f ns per pixel)\n", s, mode.c_str(),
                (long long)n * n, bits, s * 1e9 / (double(n) * n));
    return 0;
}
