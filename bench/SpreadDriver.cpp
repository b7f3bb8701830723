// The spread fill's engine on one large area: a five-colour circular spread
// over a whole n x n design of one colour (8 or 24 bits), and a plain row
// loop writing the same number of pixels from a five-colour table through
// the same row access. Prints the operation's own seconds.
//   bench_SpreadDriver circular|linear|rowloop <n> <bits>
// The engine runs without an undo history here (the design window's step
// records tiles as they are written back, which a plain loop does not do).
#include "colour/core/Palette.h"
#include "image/UnionBitmap.h"
#include "tools/fill/core/SpreadEngine.h"
#include "tools/fill/core/SpreadGrade.h"

#include <QCoreApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;
double Since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }
// The process's processor time: on a loaded machine the wall time also holds
// the time the run waited for a core.
double ProcessorSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

class TBenchDesign : public ISpreadHost {
public:
    TUnionBitmap layer;
    TPalette palette;
    TUnionBitmap* SpreadLayer() override { return &layer; }
    TUnionBitmap* SpreadLayerMask() override { return nullptr; }
    platform::TRegion SpreadSelection() override { return {}; }
    TFillRepeat SpreadRepeat() override { return {}; }
    TTileRect SpreadRepeatFrame(const TTileRect& r) override { return r; }
    bool SpreadUndoSave(const TTileRect&) override { return true; }
    void SpreadUndoTakeBack() override {}
    TPalette* SpreadPalette() override { return &palette; }
    void SpreadPaletteChanged() override {}
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: bench_SpreadDriver circular|linear|rowloop <n> <bits>\n");
        return 2;
    }
    const std::string mode = argv[1];
    const int n = std::atoi(argv[2]), bits = std::atoi(argv[3]);
    platform::RGBQUAD table[256] = {};
    TBenchDesign d;
    for (int i = 0; i < 256; ++i) d.palette.SetNormal(i, std::uint8_t(i), std::uint8_t(255 - i), std::uint8_t(3 * i));
    d.palette.SetUseColor(20);
    if ((bits != 8 && bits != 24) || !d.layer.Create(n, n, bits, bits == 8 ? table : nullptr)) return 2;
    d.layer.BeginScanLine();
    for (int y = 0; y < n; ++y) {
        std::uint8_t* row = d.layer.GetScanLine(y);
        std::fill(row, row + std::size_t(n) * std::size_t(bits / 8), std::uint8_t(1));
        d.layer.SetScanLine(y);
    }
    d.layer.EndScanLine();

    TSpreadGrade grade;
    grade.Marks = 5;
    grade.Colour = {3, 6, 9, 12, 15};
    grade.BuildRamp(d.palette);
    const auto t = Clock::now();
    const double c = ProcessorSeconds();
    if (mode == "rowloop") {
        // The same pixels written by a plain loop over the rows, from a table of five.
        const int bpp = bits / 8;
        d.layer.BeginScanLine();
        for (int y = 0; y < n; ++y) {
            std::uint8_t* row = d.layer.GetScanLine(y);
            for (int x = 0; x < n; ++x) {
                const std::uint32_t c = bits == 8 ? std::uint32_t(21 + (x + y) % 5) : grade.Ramp[std::size_t((x + y) % 5)];
                for (int b = 0; b < bpp; ++b) row[x * bpp + b] = std::uint8_t(c >> (8 * (bpp - 1 - b)));
            }
            d.layer.SetScanLine(y);
        }
        d.layer.EndScanLine();
    } else {
        TSpreadRequest r;
        r.Shape = mode == "linear" ? TSpreadShape::Linear : TSpreadShape::Circular;
        r.Start = {n / 2, n / 3};
        r.End = {n - 1, n / 2};
        r.Grade = &grade;
        const TSpreadResult result = RunSpread(d, r);
        if (!result.Changed) return 4;
    }
    const double s = Since(t), cpu = ProcessorSeconds() - c;
    std::printf("op_seconds=%.3f processor_seconds=%.3f (%s spread of %lld pixels, %d bits, %.2f ns per pixel)\n", s,
                cpu, mode.c_str(), (long long)n * n, bits, s * 1e9 / (double(n) * n));
    return 0;
}
