// The free pen's painters on a 10,000 x 10,000 design, 8- and 24-bit: a
// stroke of 2,000 points with a 64-pixel pen (the dab tables stop at 50, so
// the pressure pen lays 50-pixel dabs), for the pressure line of the normal
// pen, the airbrush and the Simple water pen. Each case's yardstick writes the
// same dabs' pixels (a disc of the pen's width at every dab the painter
// places: the pressure pen's 50-pixel dab, the water stamp's footprint, whose
// reach is the stamp size) as plain row spans into a flat buffer of the
// design's size; for the airbrush, the same number of one-pixel drops per dab
// at fixed offsets. The water pen has a second yardstick, the same stamps
// blended as Simple blends them (each byte through the channel's table) in
// flat memory: the water pen cannot paint faster than it can blend. The
// airbrush has one too, `airbrush_drops`: its own random draws for every drop
// (the normal numbers, the retries outside the spray, the drop size choices),
// each drop one pixel in flat memory. One move:
// the painter's work for one mouse move of 8 pixels.
#include "colour/core/Palette.h"
#include "image/UnionBitmap.h"
#include "tools/pens/core/PenPainter.h"

#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

constexpr int kSize = 10000;
constexpr int kPoints = 2000;
constexpr int kPen = 64;

class TBenchDesign : public TPenPaintHost {
public:
    explicit TBenchDesign(int bits, int size = kSize) {
        image.Create(size, size, bits, nullptr);
        palette.SetUseColor(10);
        // A design with its tiles made, as the yardstick's buffer is before it runs.
        image.BeginScanLine();
        for (int y = 0; y < size; ++y) image.FillSpan(y, 0, size, 0x00808080);
        image.EndScanLine();
    }
    TUnionBitmap* CurrentBitmap() override { return &image; }
    TUnionBitmap* CurrentLayerMask() override { return nullptr; }
    TUnionBitmap* WorkAreaMask() override { return nullptr; }
    const TPalette* ProtectPalette() override { return &palette; }
    void RepaintRect(const TTileRect&) override {}
    int BitsPerPixel() override { return image.BitsPerPixel; }
    const TPalette* DesignPalette() override { return &palette; }
    bool ProtectOn() override { return false; }
    bool MaskMode() override { return false; }
    bool Mirror(int&, int&) override { return true; }
    bool ReflectionGate(int, int) override { return true; }
    bool SelectorHolds(int) override { return true; }
    void SelectorPick(int, bool) override {}
    void SetFeedbackRect(const TTileRect&, bool) override {}
    TUnionBitmap* BackgroundComposite() override { return nullptr; }
    void ReleaseSelection() override {}
    bool UndoSave(int, const TTileRect&) override { return true; }
    void DrawPenLine(int, int, int, int, std::uint32_t, TTileRect*) override {}
    int ForegroundIndex() override { return 7; }
    std::uint32_t ForegroundColorRef() override { return 7; }
    TTileRect VisibleRect(int) override { return {0, 0, kSize, kSize}; }
    void RepaintAll() override {}
    void FillMask(int, int, bool) override {}
    TUnionBitmap image;
    TPalette palette;
};

// A wavy stroke across the design, 2,000 points 4 pixels apart.
void StrokePoint(int i, int& x, int& y) {
    x = 500 + i * 4;
    y = 5000 + int(1500.0 * std::sin(i / 120.0));
}

enum TCase { kPressure, kAirbrush, kAirbrushDrops, kWater, kWaterBlend };

void Setup(TPenPainter& p, TCase c) {
    p.PenObject.SetWidth(kPen);
    p.PenObject.Pressure = true;  // no tablet: full pressure
    p.RepaintEachDab = false;
    p.PenKind = c == kPressure ? pkNormal : c == kAirbrush ? pkAirBrush : pkWater;
    p.WaterFunction = 0;
    p.WaterRGB = 0x204060;
}

// Dab centres the painter places between two points (its spacing).
int Spacing(TCase c) {
    return c == kPressure ? 1 : c == kAirbrush || c == kAirbrushDrops ? 3 : (kPen - 1) / int(0.9 * 7 + 3) + 1;
}

// Simple's blend of one channel towards the water colour's channel, as a table.
std::array<std::uint8_t, 256> BlendTable(int target) {
    std::array<std::uint8_t, 256> table{};
    const double k = 0.2 * 0.14;
    for (int a = 0; a < 256; ++a) table[std::size_t(a)] = std::uint8_t(std::clamp(int(a + (target - a) * k), 0, 255));
    return table;
}

void Stroke(benchmark::State& state, TCase c) {
    TBenchDesign design(int(state.range(0)));
    TPenPainter p(design, nullptr);
    Setup(p, c);
    for (auto _ : state) {
        int x = 0, y = 0;
        StrokePoint(0, x, y);
        p.SpecialMouseDown(0, false, x, y);
        for (int i = 1; i < kPoints; ++i) {
            StrokePoint(i, x, y);
            p.SpecialMouseMove(x, y);
        }
        p.SpecialMouseUp(x, y);
    }
}

// The yardstick: the same dabs as discs of the pen's width, row spans into flat memory.
void Yardstick(benchmark::State& state, TCase c) {
    const std::size_t bytes = std::size_t(state.range(0)) / 8;
    std::vector<std::uint8_t> flat(std::size_t(kSize) * kSize * bytes);
    const int r = c == kPressure ? 25 : kPen;
    std::vector<int> half(std::size_t(2 * r + 1));
    for (int dy = -r; dy <= r; ++dy) half[std::size_t(dy + r)] = int(std::sqrt(double(r * r - dy * dy)));
    const int step = Spacing(c);
    const auto blue = BlendTable(0x20), green = BlendTable(0x40), red = BlendTable(0x60);
    // The airbrush's own draws: its normal random numbers and drop size choices.
    TBenchDesign tiny(8, 16);
    TPenPainter draws(tiny, nullptr);
    const int R = kPen / 2 + 1;
    const double spread = R / (1 + 0.2 * 3);
    for (auto _ : state) {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        StrokePoint(0, x0, y0);
        for (int i = 1; i < kPoints; ++i, x0 = x1, y0 = y1) {
            StrokePoint(i, x1, y1);
            const int n = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
            for (int k = 0; k < n; k += step) {
                const int cx = x0 + (x1 - x0) * k / n, cy = y0 + (y1 - y0) * k / n;
                if (c == kAirbrushDrops) {
                    // The drops the airbrush sprays a dab (spray 50, density 20, drop 1),
                    // each written as one pixel.
                    for (int d = 0; d < 25; ++d) {
                        int dx = 0, dy = 0;
                        do {
                            dx = int(draws.NormalRandom() * spread);
                            dy = int(draws.NormalRandom() * spread);
                        } while (std::abs(dx) >= R || std::abs(dy) >= R || dx * dx + dy * dy >= R * R);
                        draws.Random.Random(2);
                        draws.Random.Random(2);
                        std::memset(flat.data() + (std::size_t(cy + dy) * kSize + std::size_t(cx + dx)) * bytes, 7, bytes);
                    }
                    continue;
                }
                if (c == kAirbrush) {
                    // 64 x 20 x 0.025 drops of one pixel a dab.
                    for (int d = 0; d < 32; ++d)
                        std::memset(flat.data() + (std::size_t(cy + (d * 7) % 31 - 15) * kSize + std::size_t(cx + (d * 13) % 31 - 15)) * bytes,
                                    7, bytes);
                    continue;
                }
                for (int dy = -r; dy <= r; ++dy) {
                    const int h = half[std::size_t(dy + r)];
                    std::uint8_t* p = flat.data() + (std::size_t(cy + dy) * kSize + std::size_t(cx - h)) * bytes;
                    if (c != kWaterBlend) {
                        std::memset(p, 7, std::size_t(2 * h + 1) * bytes);
                        continue;
                    }
                    for (std::uint8_t* end = p + std::size_t(2 * h + 1) * 3; p < end; p += 3)
                        p[0] = blue[p[0]], p[1] = green[p[1]], p[2] = red[p[2]];
                }
            }
        }
        benchmark::DoNotOptimize(flat.data());
    }
}

void OneMove(benchmark::State& state, TCase c) {
    TBenchDesign design(int(state.range(0)));
    TPenPainter p(design, nullptr);
    Setup(p, c);
    p.SpecialMouseDown(0, false, 5000, 5000);
    int x = 5000;
    for (auto _ : state) {
        x += 8;
        if (x > 9000) x = 1000;
        p.SpecialMouseMove(x, 5000);
    }
}

} // namespace

BENCHMARK_CAPTURE(Stroke, pressure, kPressure)->Arg(8)->Arg(24)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(Yardstick, pressure, kPressure)->Arg(8)->Arg(24)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(Stroke, airbrush, kAirbrush)->Arg(8)->Arg(24)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(Yardstick, airbrush, kAirbrush)->Arg(8)->Arg(24)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(Yardstick, airbrush_drops, kAirbrushDrops)->Arg(8)->Arg(24)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(Stroke, water, kWater)->Arg(24)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(Yardstick, water, kWater)->Arg(24)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(Yardstick, water_blend, kWaterBlend)->Arg(24)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(OneMove, pressure, kPressure)->Arg(8)->Arg(24)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(OneMove, airbrush, kAirbrush)->Arg(8)->Arg(24)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(OneMove, water, kWater)->Arg(24)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
