// The free transform's commit on a large selection, timed in process:
//   bench_FreeTransformDriver <n> <bits> [selection.pnm]
// makes an (n + 200)^2 design of 8 or 24 bits, selects the n x n square at
// (100, 100), and commits a frame scaled 1.7 times and turned 20 degrees
// about the selection's centre: the selection lifted, laid into the frame
// (nearest pixel) and placed through the line iterator. The optional file
// receives the selection's pixels for the peer (vips affine, nearest).
// Then times the preview's draw for one step of a drag.
#include "colour/core/Palette.h"
#include "image/UnionBitmap.h"
#include "tools/movecopy/core/FloatingMakers.h"
#include "tools/movecopy/core/FloatingPlacement.h"
#include "tools/pens/core/LineItr.h"
#include "tools/transform/core/FrameImage.h"
#include "tools/workarea/core/WorkArea.h"
#include "tools/workarea/core/WorkAreaItr.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>
#include <numbers>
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
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_FreeTransformDriver <n> <bits> [selection.pnm]\n");
        return 2;
    }
    const int n = std::atoi(argv[1]), bits = std::atoi(argv[2]);
    const double scale = 1.7, angle = 20 * std::numbers::pi / 180;
    // The design holds the whole transformed frame.
    const int side = int(n * scale * 1.3) + 200;
    platform::RGBQUAD table[256] = {};
    TBenchDesign d;
    if ((bits != 8 && bits != 24) || n < 1 || !d.image.Create(side, side, bits, bits == 8 ? table : nullptr)) return 2;
    d.area.BitDepth = bits;
    d.image.BeginScanLine();
    for (int y = 0; y < side; ++y) {
        std::uint8_t* row = d.image.GetScanLine(y);
        const std::size_t bytes = std::size_t(side) * std::size_t(bits / 8);
        for (std::size_t i = 0; i < bytes; ++i) row[i] = std::uint8_t(2 + (i * 7 + std::size_t(y) * 3) % 250);
        d.image.SetScanLine(y);
    }
    d.image.EndScanLine();
    d.area.SetRectangle({100, 100, 100 + n, 100 + n});
    if (argc > 3 && !WriteSelection(d.image, 100, 100, n, argv[3])) return 3;

    const auto t = Clock::now();
    MCWindow window;
    window.SetRect(100, 100, 100 + n, 100 + n);
    TUnionBitmap floating, mask;
    if (!floating.Create(n, n, bits, bits == 8 ? table : nullptr) || !mask.Create(n, n, bits == 8 ? 8 : 1, nullptr))
        return 4;
    mask.SetBackColor(bits == 8 ? 0x10000FF : 0xFFFFFF);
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
    MakeMirroredImage(*source, *target, mctNormal, fdOff);
    source->stopScanLine();
    target->stopScanLine();
    const double lifted = std::chrono::duration<double>(Clock::now() - t).count();
    // The frame: the selection's corners scaled and turned about its centre.
    const double c = 100 + n / 2.0, cs = std::cos(angle) * scale, sn = std::sin(angle) * scale;
    auto at = [&](double x, double y, double& ox, double& oy) {
        ox = c + (x - c) * cs - (y - c) * sn, oy = c + (x - c) * sn + (y - c) * cs;
    };
    TFrameCorners corners;
    at(100, 100, corners.x0, corners.y0);
    at(100, 100 + n, corners.x1, corners.y1);
    at(100 + n, 100, corners.x3, corners.y3);
    TFrameBox box = FrameBox(corners);
    TUnionBitmap placed, placedMask;
    if (!MapThroughFrame(floating, mask, corners, box, placed, placedMask)) return 5;
    const double mapped = std::chrono::duration<double>(Clock::now() - t).count();
    auto itr = MakeLineItr(&d, false);
    const TFloatingSpan span{box.left, box.top, box.width, box.height, 0, 0, side, side};
    if (PlaceFloatingImage(*itr, placed, placedMask, span, {}, false) != TPlaceResult::Done) return 6;
    const double seconds = std::chrono::duration<double>(Clock::now() - t).count();
    std::printf("op_seconds=%.3f commit of %d x %d at %d bits, placed %d x %d (lifted %.3f s, laid into the frame "
                "%.3f s, placed %.3f s)\n",
                seconds, n, n, bits, box.width, box.height, lifted, mapped - lifted, seconds - mapped);
    // One step of a drag: the preview (made once, at the view's size) drawn
    // through the frame's three corners onto a 1,200 x 900 view.
    const QImage preview = MakeFramePreview(floating, mask, table, 1000, 1000);
    QImage view(1200, 900, QImage::Format_RGB32);
    view.fill(Qt::gray);
    // Wall time per step, and the process's processor time: on a loaded
    // machine a step's wall time also holds the time it waited for a core.
    std::vector<double> steps, cpu;
    auto processSeconds = [] {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
    };
    for (int step = 0; step < 20; ++step) {
        const auto s0 = Clock::now();
        const double c0 = processSeconds();
        QPainter painter(&view);
        const double k = 0.25 * (1 + step % 4);
        painter.setTransform(QTransform(cs * k, sn * k, -sn * k, cs * k, 300 + step, 100));
        painter.drawImage(QPointF(0, 0), preview);
        painter.end();
        steps.push_back(std::chrono::duration<double>(Clock::now() - s0).count());
        cpu.push_back(processSeconds() - c0);
    }
    const double first = steps.front(), firstCpu = cpu.front();
    std::sort(steps.begin(), steps.end());
    std::sort(cpu.begin(), cpu.end());
    std::printf("preview_ms=%.1f median of 20 drag steps drawing a 1000 x 1000 preview turned and scaled "
                "(0.25 to 1 times), slowest %.1f ms (first %.1f ms); processor time median %.1f ms, most %.1f ms "
                "(first %.1f ms)\n",
                steps[10] * 1000, steps.back() * 1000, first * 1000, cpu[10] * 1000, cpu.back() * 1000,
                firstCpu * 1000);
    return 0;
}
