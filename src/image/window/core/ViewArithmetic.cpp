/*
 * Turns numbers from the design window into texts, ladder steps, scroll ranges and rectangles. The
 * functions keep no state between calls, so they can be called in any order. The unit texts share
 * InUnit and Decimal, FitZoomStepFor reduces two sizes to one scale for FitZoomStep, and
 * RegionDragBox uses KeepOnCanvas when the whole box moves.
 */
#include "image/window/core/ViewArithmetic.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

QString ZoomStatusText(int zoomIn, int zoomOut) {
    const QString prefix = QStringLiteral("Zoom : ");
    switch (zoomIn) {
    case 1:
        switch (zoomOut) {
        case 1: return prefix + QLatin1Char('1');
        case 2: case 3: case 4: case 6: case 8: case 12: case 16: return prefix + QStringLiteral("1/%1").arg(zoomOut);
        default: return QString();
        }
    case 2:
        return zoomOut == 1 ? prefix + QLatin1Char('2') : zoomOut == 3 ? prefix + QStringLiteral("2/3") : QString();
    case 3:
        return zoomOut == 1 ? prefix + QLatin1Char('3') : zoomOut == 2 ? prefix + QStringLiteral("3/2") : QString();
    case 4: case 6: case 8: case 12: case 16:
        // Only whole enlargements are named: 4/3 would read as 4.
        return zoomOut == 1 ? prefix + QString::number(zoomIn) : QString();
    default:
        return QString();
    }
}

QString UnitNameText(int unit) {
    switch (unit) {
    case 0: return QStringLiteral("Dot");
    case 1: return QStringLiteral("Inch");
    case 2: return QStringLiteral("Cm");
    default: return QString();
    }
}

QString UnitButtonSuffix(int unit) {
    const QString name = UnitNameText(unit);
    return name.isEmpty() ? name : QStringLiteral(" : ") + name;
}

namespace {
// The platform's "%f" shows two decimals.
QString Decimal(double v) { return QString::number(v, 'f', 2); }

// Any unit other than 1 is taken as centimetres, so callers must let only 1 and 2 through. At 300
// dpi, 600 dots give 2 inches or 5.08 cm.
double InUnit(int unit, int dpi, double dots) {
    const double d = dpi > 0 ? dpi : 1;  // a canvas always has a resolution; never divide by 0
    return unit == 1 ? dots / d : dots * 2.54 / d;
}
} // namespace

QString PositionText(int unit, int dpi, int x, int y) {
    if (unit != 1 && unit != 2) return QStringLiteral("%1 : %2").arg(x).arg(y);
    return Decimal(InUnit(unit, dpi, x)) + QStringLiteral(" : ") + Decimal(InUnit(unit, dpi, y));
}

QString DragSizeText(int unit, int dpi, int w, int h) {
    // Widened before llabs so that even the smallest int has a positive size and the + 1 cannot
    // overflow. A drag from 10 to 4 has w = -6 and counts 7 pixels.
    const long long cw = std::llabs(static_cast<long long>(w)) + 1, ch = std::llabs(static_cast<long long>(h)) + 1;
    if (unit != 1 && unit != 2) return QStringLiteral("%1 x %2").arg(cw).arg(ch);
    return Decimal(InUnit(unit, dpi, double(cw))) + QStringLiteral(" x ") + Decimal(InUnit(unit, dpi, double(ch)));
}

namespace {
// One value per ladder step; 0.06 and 0.08 stand for 1/16 and 1/12 as they are.
constexpr std::array<float, 17> FitTable{0.06f, 0.08f, 0.125f, 0.16f, 0.25f, 0.33f, 0.5f, 0.66f, 1.0f,
                                         1.5f,  2.0f,  3.0f,   4.0f,  6.0f,  8.0f,  12.0f, 16.0f};
constexpr int OneToOneStep = 8;
} // namespace

int FitZoomStep(float scale) {
    float best = 1000.0f;
    int step = OneToOneStep;
    for (int i = 0; i < int(FitTable.size()); ++i) {
        const float d = std::fabs(FitTable[std::size_t(i)] - scale);
        // With <= the later entry wins a tie: 1.25 lies 0.25 from both 1.0 and 1.5, and step 9
        // (1.5) is returned.
        if (d <= best) {
            best = d;
            step = i;
        }
    }
    return step;
}

int FitZoomStepFor(int controlWidth, int controlHeight, int bitmapWidth, int bitmapHeight) {
    // An empty bitmap has no ratio, and this keeps the divisions below from dividing by 0.
    if (bitmapWidth <= 0 || bitmapHeight <= 0) return OneToOneStep;
    // A control of 800 x 600 and a bitmap of 1600 x 800 give 0.5 and 0.75; the larger is nearest
    // to 0.66, step 7.
    const float rw = float(controlWidth) / float(bitmapWidth), rh = float(controlHeight) / float(bitmapHeight);
    return FitZoomStep(std::max(rw, rh));
}

TScrollRange ScrollRangeFor(int contentSize, int panelSize, int zoomIn, int zoomOut) {
    zoomIn = std::max(zoomIn, 1);
    zoomOut = std::max(zoomOut, 1);
    // The panel size in image pixels, multiplied before dividing to lose less: 500 at 1/2 shows
    // 1000, so content of 1200 gets Max 200 and steps 20 and 40.
    const long long visible = static_cast<long long>(panelSize) * zoomOut / zoomIn;
    TScrollRange r;
    r.Max = int(std::max(contentSize - visible, 0LL));
    r.SmallStep = r.Max / 10;
    r.LargeStep = r.Max / 5;
    return r;
}

TBox UnionPenRect(const TBox& r, const TBox& tile, int repeatWidth, int repeatHeight, int oddWidth, int oddHeight) {
    // A tile from 0 to 10 with a repeat of 8 becomes -4 to 14, and -5 to 14 with an odd width of
    // 1.
    const TBox wide{tile.left - repeatWidth / 2 - oddWidth, tile.top - repeatHeight / 2 - oddHeight,
                    tile.right + repeatWidth / 2, tile.bottom + repeatHeight / 2};
    const auto empty = [](const TBox& b) { return b.right <= b.left || b.bottom <= b.top; };
    if (empty(r)) return empty(wide) ? TBox{} : wide;
    if (empty(wide)) return r;
    return {std::min(r.left, wide.left), std::min(r.top, wide.top), std::max(r.right, wide.right),
            std::max(r.bottom, wide.bottom)};
}

int KeepOnCanvas(int position, int size, int canvas) {
    if (position < 0) return 0;
    if (position > canvas - size) return canvas - size;
    return position;
}

int GuideScreenPos(int p, int scroll, int zoomIn, int zoomOut) {
    // Position 110 with scroll 10 at 3/2 lands on 100 * 3 / 2 = 150.
    return int(static_cast<long long>(p - scroll) * zoomIn / std::max(zoomOut, 1));
}

int RegionHitTest(const TBox& b, int x, int y, bool dragging) {
    if (dragging) return 0;
    // Both ends are excluded, so an edge at 100 catches 96 to 104.
    const auto near = [](int v, int edge) { return edge - 5 < v && v < edge + 5; };
    // The left edge is asked first and wins on a very narrow box. Close to a vertical edge but
    // away from its corners the answer is 0, even inside the box.
    if (near(x, b.left)) return near(y, b.top) ? 1 : near(y, b.bottom) ? 3 : 0;
    if (near(x, b.right)) return near(y, b.top) ? 2 : near(y, b.bottom) ? 4 : 0;
    return (b.left <= x && x < b.right && b.top <= y && y < b.bottom) ? 5 : 0;
}

TBox RegionDragBox(int hit, const TBox& box, const TBox& bounds, int x, int y, int canvasWidth, int canvasHeight) {
    TBox r = box;
    switch (hit) {
    case 5: {
        const int w = bounds.Width(), h = bounds.Height();
        // The box is centred on the pointer, with its size taken from bounds and not from the box
        // dragged so far.
        r.left = KeepOnCanvas(int(x - w * 0.5), w, canvasWidth);
        r.top = KeepOnCanvas(int(y - h * 0.5), h, canvasHeight);
        r.right = r.left + w;
        r.bottom = r.top + h;
        break;
    }
    case 1: r.left = x; r.top = y; break;
    // The + 1 keeps the pixel under the pointer inside, as right and bottom are exclusive. A
    // corner may cross the opposite one; NormalisedBox puts the edges back in order.
    case 2: r.right = x + 1; r.top = y; break;
    case 3: r.left = x; r.bottom = y + 1; break;
    case 4: r.right = x + 1; r.bottom = y + 1; break;
    default: break;
    }
    return r;
}

TBox NormalisedBox(const TBox& box) {
    TBox r{std::min(box.left, box.right), std::min(box.top, box.bottom), std::max(box.left, box.right),
           std::max(box.top, box.bottom)};
    if (r.right == r.left) r.right = r.left + 1;
    if (r.bottom == r.top) r.bottom = r.top + 1;
    return r;
}
