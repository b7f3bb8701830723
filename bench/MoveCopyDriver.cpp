// The move and copy engines on a large selection, timed in process:
//   bench_MoveCopyDriver [--no-yardstick] move|rotate|rotate90|rotate180|half <n> <bits> [selection.pnm]
// makes an (n + 200)^2 design of 8 or 24 bits, selects the n x n square at
// (100, 100), and either moves it by (50, 50) (the floating image lifted,
// the source erased, the image placed) or lifts it turned by 33 degrees (or
// a quarter or half turn) and places that; `half` lifts it as the window's
// half turn does (both mirrors at once) and places that. The optional file receives the selection's pixels for the
// peer (vips affine / vips rotate with nearest-neighbour interpolation).
// With --no-yardstick the memcpy of the selection's bytes, made first for the
// ratio to it, is left out: the process is then only what a designer's
// turn costs, to be timed whole against a peer's process.
#include "colour/core/Palette.h"
#include "image/UnionBitmap.h"
#include "tools/movecopy/core/FloatingMakers.h"
#include "tools/movecopy/core/FloatingPlacement.h"
#include "tools/movecopy/core/RotatedImage.h"
#include "tools/pens/core/LineItr.h"
#include "tools/workarea/core/WorkArea.h"
#include "tools/workarea/core/WorkAreaItr.h"

#include <QCoreApplication>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct TBenchDesign : TLineItrOwner {
    TUnionBitmap* CurrentBitmap() override { return &image; }
    TUnionBitmap* CurrentLayerMask() override { return nullptr; }
    TUnionBitmap* WorkAreaMask() override { return nullptr; }
    const TPalette* ProtectPalette() override { return &palette; }
    TPalette palette;
    TUnionBitmap image;
    TUnionBitmap* current = &image;
    TSvWorkArea area{current};
};

bool WriteSelection(TUnionBitmap& b, int left, int top, int n, const char* path) {
    std::FILE* f = std::fopen(path, "wb");
    if (!f) return false;
    const bool eight = b.BitsPerPixel == 8;
    std::fprintf(f, "%s\n%d %d\n255\n", eight ? "P5" : "P6", n, n);
    std::vector<std::uint8_t> out(std::size_t(n) * (eight ? 1 : 3));
    b.BeginScanLine();
    for (int y = 0; y < n; ++y) {
        const std::uint8_t* row = b.GetScanLine(top + y);
        for (int x = 0; x < n; ++x) {
            if (eight) {
                out[std::size_t(x)] = row[left + x];
            } else {
                const std::uint8_t* p = row + 3 * std::size_t(left + x);
                out[3 * std::size_t(x)] = p[2], out[3 * std::size_t(x) + 1] = p[1], out[3 * std::size_t(x) + 2] = p[0];
            }
        }
        std::fwrite(out.data(), 1, out.size(), f);
    }
    b.EndScanLine();
    return std::fclose(f) == 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const bool yardstick = !(argc > 1 && std::string(argv[1]) == "--no-yardstick");
    if (!yardstick) --argc, ++argv;
    if (argc < 4) {
        std::fprintf(stderr, "usage: bench_MoveCopyDriver [--no-yardstick] move|rotate|rotate90|rotate180|half <n> <bits>"
                             " [selection.pnm]\n");
        return 2;
    }
    const std::string given = argv[1];
    const int degrees = given == "rotate90" ? 90 : given == "rotate180" ? 180 : 33;
    const std::string mode = given.rfind("rotate", 0) == 0 ? "rotate" : given;
    const int n = std::atoi(argv[2]), bits = std::atoi(argv[3]);
    // The yardstick of the same run, before the design is made (its
    // buffers gone again, so the peak memory stays the engine's): one
    // memcpy of the selection's bytes.
    double copied = 0;
    int lastByte = 0;
    if (yardstick && n > 0 && (bits == 8 || bits == 24)) {
        const std::size_t bytes = std::size_t(n) * std::size_t(n) * std::size_t(bits / 8);
        std::vector<std::uint8_t> from(bytes, 1), to(bytes, 2);
        const auto m = Clock::now();
        std::memcpy(to.data(), from.data(), bytes);
        copied = std::chrono::duration<double>(Clock::now() - m).count();
        lastByte = to[bytes - 1];
    }
    const int side = n + 200;
    platform::RGBQUAD table[256] = {};
    TBenchDesign d;
    if ((bits != 8 && bits != 24) || n < 1 || !d.image.Create(side, side, bits, bits == 8 ? table : nullptr)) return 2;
    d.area.BitDepth = bits;
    d.image.BeginScanLine();
    for (int y = 0; y < side; ++y) {
        std::uint8_t* row = d.image.GetScanLine(y);
        const std::size_t bytes = std::size_t(side) * std::size_t(bits / 8);
        // 2 + (i * 7 + y * 3) % 250, stepped instead of divided.
        for (std::size_t i = 0, v = std::size_t(y) * 3 % 250; i < bytes; ++i, v = v + 7 >= 250 ? v + 7 - 250 : v + 7)
            row[i] = std::uint8_t(2 + v);
        d.image.SetScanLine(y);
    }
    d.image.EndScanLine();
    d.area.SetRectangle({100, 100, 100 + n, 100 + n});
    if (argc > 4 && !WriteSelection(d.image, 100, 100, n, argv[4])) return 3;

    const auto t = Clock::now();
    MCWindow window;
    window.SetRect(100, 100, 100 + n, 100 + n);
    TRotationFrame frame;
    const long double angle = degrees * std::numbers::pi_v<long double> / 180;
    int w = n, h = n;
    if (mode == "rotate") {
        frame = RotateOutline(100, 100, n, n, angle);
        w = frame.Width(), h = frame.Height();
    }
    TUnionBitmap floating, mask;
    if (!floating.Create(w, h, bits, bits == 8 ? table : nullptr) || !mask.Create(w, h, bits == 8 ? 8 : 1, nullptr))
        return 4;
    mask.SetBackColor(bits == 8 ? 0x10000FF : 0xFFFFFF);
    const double made = std::chrono::duration<double>(Clock::now() - t).count();
    window.image = &floating, window.mask = &mask;
    std::unique_ptr<WAItr> source;
    std::unique_ptr<WindowItr> target;
    if (bits == 8) {
        source = std::make_unique<WAItr_8>(&d.image, nullptr, &d.area, &window);
        target = std::make_unique<WindowItr_8>(&window);
    } else {
        source = std::make_unique<WAItr_24>(&d.image, nullptr, &d.area, &window);
        target = std::make_unique<WindowItr_24>(&window);
    }
    if (!target->startScanLine() || !source->startScanLine()) return 4;
    if (mode == "rotate") MakeRotatedImage(*source, *target, angle, frame.minX, frame.minY, w, h, fdOff);
    else MakeMirroredImage(*source, *target, mode == "half" ? mctRotate180 : mctNormal, fdOff);
    if (mode == "move") EraseSelectedPixels(*source);
    source->stopScanLine();
    target->stopScanLine();
    const double lifted = std::chrono::duration<double>(Clock::now() - t).count();
    auto itr = MakeLineItr(&d, false);
    const TFloatingSpan span{mode == "rotate" ? frame.minX : 150, mode == "rotate" ? frame.minY : 150, w, h, 0, 0,
                             side, side};
    if (PlaceFloatingImage(*itr, floating, mask, span, {}, false) != TPlaceResult::Done) return 5;
    const double seconds = std::chrono::duration<double>(Clock::now() - t).count();
    std::printf("op_seconds=%.3f %s of %d x %d at %d bits, floating %d x %d (its bitmaps made in %.3f s, lifted in"
                " %.3f s, placed in %.3f s; memcpy_seconds=%.3f, last byte %d)\n",
                seconds, given.c_str(), n, n, bits, w, h, made, lifted - made, seconds - lifted, copied, lastByte);
    return 0;
}
