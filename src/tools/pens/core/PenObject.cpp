/*
 * Turns pen positions into dabs spaced along a segment, and each dab into calls of OnPixel or
 * Painter. StartLine seeds the start point and width that LineTo reads and then moves on to the
 * segment's end; BeginStamps and StampAlong do the same for stamps through LastX and LastY. Both
 * kinds take their width from PressureWidth and their spacing from StepOf. DrawShape reads offsets
 * from tables rebuilt when the shape changes, while stamps use a footprint that grows on demand. A
 * segment longer than zero leaves its end point for the next one to paint.
 */
#include "tools/pens/core/PenObject.h"

#include "foundation/core/CallTrace.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>

namespace {

int RoundHalfUp(double v) { return int(v + 0.5); }

// The dab spacing of a width: never 0, also for widths below 1.
int StepOf(int width, int divisor) { return std::max((width - 1) / std::max(divisor, 1) + 1, 1); }

// Fills a table of n x n cells around the centre c in row order, then sorts it
// by size and, among equal sizes, by row.
void BuildShapeTable(TPenShapePoint* table, int n, double c, int shape) {
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            const double fx = j - c, fy = i - c;
            TPenShapePoint& p = table[i * n + j];
            // With n = 64 and c = 31.5 this gives j - 32, so offsets run from -32 to 31; with n =
            // 63 and c = 31 they run from -31 to 31.
            p.dx = int(std::trunc(fx - (n % 2 == 0 ? 0.5 : 0.0)));
            p.dy = int(std::trunc(fy - (n % 2 == 0 ? 0.5 : 0.0)));
            // Sizes are diameters. In the round even table the four middle cells get 2 *
            // sqrt(0.5), about 1.41, and the next ones about 3.16, so a width of 2 draws just
            // those four.
            p.size = shape == 0 ? 2.0 * std::sqrt(fx * fx + fy * fy) : 2.0 * std::max(std::fabs(fx), std::fabs(fy));
        }
    // DrawShape stops at the first entry above the width, so sizes must ascend.
    std::stable_sort(table, table + n * n, [](const TPenShapePoint& a, const TPenShapePoint& b) {
        return a.size != b.size ? a.size < b.size : a.dy < b.dy;
    });
}

} // namespace

TPenObject::TPenObject(TPenTablet* tablet) : Tablet(tablet) {
    EvenTable.reset(new (std::nothrow) TPenShapePoint[EvenCount]);
    OddTable.reset(new (std::nothrow) TPenShapePoint[OddCount]);
    // Keeps both tables or neither; without them DrawShape draws nothing and SetShape only stores
    // the value.
    if (!EvenTable || !OddTable) {
        EvenTable.reset();
        OddTable.reset();
        return;
    }
    MakeShapeTable();
}

TPenObject::~TPenObject() = default;

void TPenObject::MakeShapeTable() {
    // Another value leaves the tables alone, so the previous shape goes on being drawn.
    if (Shape != 0 && Shape != 1)
        return;
    BuildShapeTable(EvenTable.get(), 64, 64 * 0.5 - 0.5, Shape);
    BuildShapeTable(OddTable.get(), 63, 31.0, Shape);
}

void TPenObject::SetWidth(int w) {
    Width = w;
    // The fraction is dropped: a width of 5 at ratio 0.5 gives 2.
    EffectiveWidth = int(Width * Ratio);
}

void TPenObject::SetRatio(double r) {
    if (r == Ratio)
        return;
    Ratio = r;
    EffectiveWidth = int(Width * Ratio);
}

void TPenObject::SetShape(int s) {
    if (s == Shape)
        return;
    Shape = s;
    if (EvenTable && OddTable)
        MakeShapeTable();
}

// The effective width scaled by pressure when `follow`; a tablet whose
// maximum is 0 or less gives no pressure data and counts as full pressure.
int TPenObject::PressureWidth(bool follow) {
    if (!Tablet)
        return EffectiveWidth;
    const std::int32_t max = Tablet->MaxPressure();
    // Compared as unsigned, so a negative pressure also counts as above a positive maximum and is
    // replaced by it.
    if (std::uint32_t(Tablet->Pressure()) > std::uint32_t(max))
        Tablet->SetPressure(max);
    if (!Pressure || !follow || max <= 0 || EffectiveWidth < 1)
        return EffectiveWidth;
    // Maps 0 .. max onto 1 .. EffectiveWidth: width 12 at pressure 512 of 1024 gives 11 * 512 /
    // 1024 + 1 = 6. The 64-bit product cannot overflow.
    return int(std::int64_t(EffectiveWidth - 1) * Tablet->Pressure() / max + 1);
}

int TPenObject::GetCurrentWidth() { return PressureWidth(PressureMode != 0); }

void TPenObject::StartLine(TPenStrokeData& stroke, int x, int y) {
    stroke.StartX = stroke.X = x;
    stroke.StartY = stroke.Y = y;
    stroke.StartWidth = stroke.Width = PressureWidth(PressureMode == 1);
}

void TPenObject::DrawShape(TPenStrokeData& stroke) {
    const int w = stroke.Width;
    if (w <= 0 || !EvenTable || !OddTable)
        return;
    const bool even = w % 2 == 0;
    const TPenShapePoint* table = Table(even);
    const int count = even ? EvenCount : OddCount;
    // The count also ends the loop, so a dab never exceeds 64 x 64 or 63 x 63 pixels however large
    // the width.
    for (int i = 0; i < count && table[i].size <= w; ++i) {
        stroke.OffsetX = table[i].dx;
        stroke.OffsetY = table[i].dy;
        OnPixel(stroke);
    }
}

void TPenObject::LineTo(TPenStrokeData& s, int x, int y) {
    if (!OnPixel)
        return;
    int step = StepOf(s.Width, StepDivisor);
    s.EndX = x, s.EndY = y;
    const int dx = s.EndX - s.StartX, dy = s.EndY - s.StartY;
    double kx = 0.0, ky = 0.0;
    if (Pressure) {
        s.EndWidth = PressureWidth(PressureMode == 1);
        const double dW = s.EndWidth - s.StartWidth;
        // Width change per pixel along x, read only when x is the longer axis; the zero test just
        // avoids the division.
        kx = dx == 0 ? dW : dW / std::abs(dx);
        ky = dy == 0 ? dW : dW / std::abs(dy);
    }
    // The loops add `step` after the dab, so under pressure the gap follows the width just drawn.
    // From width 4 to 12 over 16 columns k is 0.5, and 6 columns along the width is 7.
    const auto dab = [&](int px, int py, int along, double k) {
        s.X = px, s.Y = py;
        if (Pressure)
            s.Width = RoundHalfUp(s.StartWidth + along * k);
        DrawShape(s);
        if (Pressure)
            step = StepOf(s.Width, StepDivisor);
    };
    if (dx == 0 && dy == 0) {
        s.X = s.StartX, s.Y = s.StartY, s.Width = s.StartWidth;
        DrawShape(s);
    } else if (std::abs(dy) > std::abs(dx)) {
        // Along y (a vertical segment included): x follows the exact line.
        const int dir = dy > 0 ? 1 : -1;
        const double slope = double(dy) / dx;
        // Multiplying by dir lets one test serve both directions; it fails on reaching or passing
        // EndY.
        for (int py = s.StartY; (s.EndY - py) * dir > 0; py += dir * step) {
            const int px = dx == 0 ? s.StartX : RoundHalfUp(s.StartX + (py - s.StartY) / slope);
            dab(px, py, std::abs(py - s.StartY), ky);
        }
    } else {
        const int dir = dx > 0 ? 1 : -1;
        const double slope = double(dy) / dx;
        for (int px = s.StartX; (s.EndX - px) * dir > 0; px += dir * step) {
            const int py = dy == 0 ? s.StartY : RoundHalfUp(s.StartY + (px - s.StartX) * slope);
            dab(px, py, std::abs(px - s.StartX), kx);
        }
    }
    // The next segment starts at the width this one ended with, so the stroke's width has no jump.
    if (Pressure)
        s.StartWidth = s.EndWidth;
    // The margin of 32 holds the largest table offsets, -32 to 31, with right and bottom
    // exclusive. Must run before the start point moves.
    if (s.Image)
        s.Image->RepaintRect({std::min(s.StartX, s.EndX) - 32, std::min(s.StartY, s.EndY) - 32,
                              std::max(s.StartX, s.EndX) + 32, std::max(s.StartY, s.EndY) + 32});
    s.StartX = s.EndX, s.StartY = s.EndY;
}

void TPenObject::DrawDot(TPenStrokeData& stroke, int x, int y) {
    if (!OnPixel)
        return;
    stroke.X = x, stroke.Y = y;
    stroke.Width = PressureWidth(PressureMode == 1);
    DrawShape(stroke);
    if (stroke.Image)
        stroke.Image->RepaintRect({x - 32, y - 32, x + 32, y + 32});
}

// --- water stamps ---

int TPenObject::StampSize() { return GetCurrentWidth(); }

void TPenObject::EnsureFootprint(int radius) {
    // The footprint only grows. As it is sorted by distance, a smaller stamp is a prefix of it,
    // and the painter has to stop at dab.Size.
    if (radius <= footprintRadius_)
        return;
    footprint_.clear();
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const double d = std::sqrt(double(dx * dx + dy * dy));
            if (d <= radius)
                footprint_.push_back({dx, dy, d});
        }
    std::stable_sort(footprint_.begin(), footprint_.end(),
                     [](const TStampPoint& a, const TStampPoint& b) { return a.distance < b.distance; });
    footprintRadius_ = radius;
}

void TPenObject::Stamp(TDabContext& dab, int x, int y, int size) {
    dab.CenterX = x, dab.CenterY = y, dab.Size = size;
    if (size < 0)
        return;
    EnsureFootprint(size);
    Painter(dab);
}

void TPenObject::BeginStamps(TDabContext& dab, int x, int y) {
    dab.LastX = dab.CenterX = x;
    dab.LastY = dab.CenterY = y;
    // StampDab uses this stored size, while StampAlong reads the pressure again.
    dab.Size = StampSize();
}

void TPenObject::StampDab(TDabContext& dab, int x, int y) {
    if (!Painter)
        return;
    Stamp(dab, x, y, dab.Size);
    if (dab.Image)
        dab.Image->RepaintRect({x - 32, y - 32, x + 32, y + 32});
}

void TPenObject::StampAlong(TDabContext& dab, int x, int y) {
    if (!Painter)
        return;
    // One size holds for the whole segment, unlike LineTo, which interpolates the width.
    const int size = StampSize();
    const int step = StepOf(size, StepDivisor);
    const int x0 = dab.LastX, y0 = dab.LastY, dx = x - x0, dy = y - y0;
    if (dx == 0 && dy == 0) {
        Stamp(dab, x0, y0, size);
    } else if (std::abs(dy) > std::abs(dx)) {
        const int dir = dy > 0 ? 1 : -1;
        // From (0, 0) to (4, 8) with step 2 the stamps fall on (0, 0), (1, 2), (2, 4) and (3, 6).
        for (int py = y0; (y - py) * dir > 0; py += dir * step)
            Stamp(dab, dx == 0 ? x0 : RoundHalfUp(x0 + double(py - y0) * dx / dy), py, size);
    } else {
        const int dir = dx > 0 ? 1 : -1;
        for (int px = x0; (x - px) * dir > 0; px += dir * step)
            Stamp(dab, px, dy == 0 ? y0 : RoundHalfUp(y0 + double(px - x0) * dy / dx), size);
    }
    // Size is a radius here, so the margin grows with it instead of being fixed.
    if (dab.Image)
        dab.Image->RepaintRect({std::min(x0, x) - size - 1, std::min(y0, y) - size - 1, std::max(x0, x) + size + 2,
                                std::max(y0, y) + size + 2});
    dab.LastX = x, dab.LastY = y;
}
