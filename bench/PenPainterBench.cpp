// The free pen's painters on a 10,000 x 10,000 design, 8- and 24-bit: a
// stroke of 2,000 points with a 64-pixel pen (the dab tables stop at 50, so
// the pressure pen lays 50-pixel dabs), for the pressure line of the normal
// pen, the airbrush and the Simple water pen. Yardsticks write the same
// pixels as plain row spans into a flat buffer of the design's size:
// `painted`: the pixels the stroke changed (found by running it once on a
// design of one colour), each row's runs written once, the least any painter
// must write; for the pressure line also each dab's disc as the dabs come (a
// disc of the pen's width at every dab); for the water pen the stamps the
// stroke lays (recorded from the pen object), each stamp's disc, written
// (`water`) or blended as Simple blends them (`water_blend`: each byte through
// the channel's table; `water_row`: the pen's own row blend, the same steps
// as the stroke's, in flat memory): the water pen cannot paint faster than it
// can blend.
// The airbrush has a second yardstick, `airbrush_drops`: its own random draws
// for every drop (the normal numbers, the retries outside the spray, the drop
// size choices), each drop one pixel in flat memory. One move: the painter's
// work for one mouse move of 8 pixels.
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
    std::uint64_t LatestStepSerial() override { return 1; }
    bool SpansPaintTheMask() override { return false; }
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

enum TCase { kPressure, kAirbrush, kAirbrushDrops, kWater, kWaterBlend, kWaterRow };

void Setup(TPenPainter& p, TCase c) {
    p.PenObject.SetWidth(kPen);
    p.PenObject.Pressure = true;  // no tablet: full pressure
    p.RepaintEachDab = false;
    p.PenKind = c == kPressure ? pkNormal : c == kAirbrush ? pkAirBrush : pkWater;
    p.WaterFunction = 0;
    p.WaterRGB = 0x204060;
}

// Dab centres the painter places between two points (its spacing).
int Spacing(TCase c) { return c == kPressure ? 1 : 3; }

// Simple's blend of one channel towards the water colour's channel, as a table.
std::array<std::uint8_t, 256> BlendTable(int target) {
    std::array<std::uint8_t, 256> table{};
    const double k = 0.2 * 0.14;
    for (int a = 0; a < 256; ++a) table[std::size_t(a)] = std::uint8_t(std::clamp(int(a + (target - a) * k), 0, 255));
    return table;
}

// The whole stroke; `pressed` runs after the press (the pen object's painter is set).
template <typename Pressed>
void RunStroke(TPenPainter& p, const Pressed& pressed) {
    int x = 0, y = 0;
    StrokePoint(0, x, y);
    p.SpecialMouseDown(0, false, x, y);
    pressed();
    for (int i = 1; i < kPoints; ++i) {
        StrokePoint(i, x, y);
        p.SpecialMouseMove(x, y);
    }
    p.SpecialMouseUp(x, y);
}

void Stroke(benchmark::State& state, TCase c) {
    TBenchDesign design(int(state.range(0)));
    TPenPainter p(design, nullptr);
    Setup(p, c);
    for (auto _ : state) RunStroke(p, [] {});
}

struct TRun {
    int y, x0, x1;
};

// The runs of pixels the stroke changes on a design of one colour, row by row.
std::vector<TRun> PaintedRuns(int bits, TCase c) {
    TBenchDesign design(bits);
    TPenPainter p(design, nullptr);
    Setup(p, c);
    RunStroke(p, [] {});
    std::vector<TRun> runs;
    const std::size_t bytes = std::size_t(bits) / 8;
    design.image.BeginScanLine();
    for (int y = 0; y < kSize; ++y) {
        const std::uint8_t* row = design.image.GetScanLine(y);
        // The design's colour is 0x80 in every byte.
        const auto changed = [&](int x) {
            const std::uint8_t* p = row + std::size_t(x) * bytes;
            return p[0] != 0x80 || p[bytes - 1] != 0x80 || p[bytes / 2] != 0x80;
        };
        for (int x = 0; x < kSize;) {
            if (!changed(x)) {
                ++x;
                continue;
            }
            const int x0 = x;
            while (x < kSize && changed(x)) ++x;
            runs.push_back({y, x0, x - 1});
        }
    }
    design.image.EndScanLine();
    return runs;
}

struct TStamp {
    int x, y, size;
};

// The stamps the water pen lays after the press, recorded from the pen object.
std::vector<TStamp> WaterStamps() {
    TBenchDesign design(24, 16);
    TPenPainter p(design, nullptr);
    Setup(p, kWater);
    std::vector<TStamp> stamps;
    RunStroke(p, [&] { p.PenObject.Painter = [&](TDabContext& dab) { stamps.push_back({dab.CenterX, dab.CenterY, dab.Size}); }; });
    return stamps;
}

// The pixels the stroke changed, each row's runs written once.
void Painted(benchmark::State& state, TCase c) {
    const int bits = int(state.range(0));
    const std::size_t bytes = std::size_t(bits) / 8;
    const std::vector<TRun> runs = PaintedRuns(bits, c);
    std::vector<std::uint8_t> flat(std::size_t(kSize) * kSize * bytes);
    std::size_t pixels = 0;
    for (auto _ : state) {
        pixels = 0;
        for (const TRun& r : runs) {
            std::memset(flat.data() + (std::size_t(r.y) * kSize + std::size_t(r.x0)) * bytes, 7,
                        std::size_t(r.x1 - r.x0 + 1) * bytes);
            pixels += std::size_t(r.x1 - r.x0 + 1);
        }
        benchmark::DoNotOptimize(flat.data());
    }
    state.counters["pixels"] = double(pixels);
}

// The water pen's stamps, each stamp's disc rows written or blended.
void Stamps(benchmark::State& state, TCase c) {
    std::vector<std::uint8_t> flat(std::size_t(kSize) * kSize * 3);
    const std::vector<TStamp> stamps = WaterStamps();
    const auto blue = BlendTable(0x20), green = BlendTable(0x40), red = BlendTable(0x60);
    const TWaterBlend rowBlend(0x20, 0x40, 0x60, 0.2 * 0.14);
    std::size_t pixels = 0;
    for (auto _ : state) {
        pixels = 0;
        for (const TStamp& s : stamps) {
            const long long size2 = (long long)s.size * s.size;
            for (int y = std::max(s.y - s.size, 0); y <= std::min(s.y + s.size, kSize - 1); ++y) {
                const int h = int(std::sqrt(double(size2 - (long long)(y - s.y) * (y - s.y))));
                const int x0 = std::max(s.x - h, 0), x1 = std::min(s.x + h, kSize - 1);
                if (x0 > x1) continue;
                std::uint8_t* p = flat.data() + (std::size_t(y) * kSize + std::size_t(x0)) * 3;
                const std::size_t n = std::size_t(x1 - x0 + 1);
                pixels += n;
                if (c == kWater) {
                    std::memset(p, 7, n * 3);
                    continue;
                }
                if (c == kWaterRow) {
                    rowBlend.Row(p, n);
                    continue;
                }
                for (std::uint8_t* end = p + n * 3; p < end; p += 3) p[0] = blue[p[0]], p[1] = green[p[1]], p[2] = red[p[2]];
            }
        }
        benchmark::DoNotOptimize(flat.data());
    }
    state.counters["stamps"] = double(stamps.size());
    state.counters["pixels"] = double(pixels);
}

// The pressure line's dabs as discs of the pen's width, row spans into flat
// memory; the airbrush's dabs as its own draws, a pixel a drop.
void Yardstick(benchmark::State& state, TCase c) {
    const std::size_t bytes = std::size_t(state.range(0)) / 8;
    std::vector<std::uint8_t> flat(std::size_t(kSize) * kSize * bytes);
    const int r = 25;
    std::vector<int> half(std::size_t(2 * r + 1));
    for (int dy = -r; dy <= r; ++dy) half[std::size_t(dy + r)] = int(std::sqrt(double(r * r - dy * dy)));
    const int step = Spacing(c);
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
                for (int dy = -r; dy <= r; ++dy) {
                    const int h = half[std::size_t(dy + r)];
                    std::memset(flat.data() + (std::size_t(cy + dy) * kSize + std::size_t(cx - h)) * bytes, 7,
                                std::size_t(2 * h + 1) * bytes);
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

// Five strokes a measurement: one stroke is a few tens of milliseconds, which
// a loaded machine moves by a third.
#define PEN_CASE(name, ...) BENCHMARK_CAPTURE(name, __VA_ARGS__)->Unit(benchmark::kMillisecond)->Iterations(5)
PEN_CASE(Stroke, pressure, kPressure)->Arg(8)->Arg(24);
PEN_CASE(Yardstick, pressure, kPressure)->Arg(8)->Arg(24);
PEN_CASE(Painted, pressure, kPressure)->Arg(8)->Arg(24);
PEN_CASE(Stroke, airbrush, kAirbrush)->Arg(8)->Arg(24);
PEN_CASE(Painted, airbrush, kAirbrush)->Arg(8)->Arg(24);
PEN_CASE(Yardstick, airbrush_drops, kAirbrushDrops)->Arg(8)->Arg(24);
PEN_CASE(Stroke, water, kWater)->Arg(24);
PEN_CASE(Stamps, water, kWater)->Arg(24);
PEN_CASE(Stamps, water_blend, kWaterBlend)->Arg(24);
PEN_CASE(Stamps, water_row, kWaterRow)->Arg(24);
BENCHMARK_CAPTURE(OneMove, pressure, kPressure)->Arg(8)->Arg(24)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(OneMove, airbrush, kAirbrush)->Arg(8)->Arg(24)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(OneMove, water, kWater)->Arg(24)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
