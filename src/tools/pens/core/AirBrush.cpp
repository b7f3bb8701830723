// The airbrush: drops sprayed at random around points every 3 pixels along a
// segment, in one colour, several colours by percentage, or coloured from a
// pattern taken from the work area; and the arithmetic of the colour list.
#include "tools/pens/core/PenPainter.h"

#include "colour/core/Palette.h"
#include "image/UnionBitmap.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

// Normally distributed numbers by the polar method: a random point inside the unit circle yields
// two values, u * f and v * f. The first is returned and the second kept, so the next call hands
// it out without drawing from Rand().
double TPenPainter::NormalRandom() {
    if (normalHeld_) {
        normalHeld_ = false;
        return normalKept_;
    }
    double u = 0, v = 0, s = 0;
    // Outside the circle the root below would get a negative number, and at the exact centre the
    // logarithm of zero, so such points are drawn again.
    do {
        u = 2.0 * Rand() / 32767 - 1;
        v = 2.0 * Rand() / 32767 - 1;
        s = u * u + v * v;
    } while (s >= 1 || s == 0);
    const double f = std::sqrt(-2.0 * std::log(s) / s);
    normalKept_ = v * f;
    normalHeld_ = true;
    return u * f;
}

// The offset of v from lo, wrapped into 0 .. hi - lo - 1. With lo 10 and hi 14, v = 14 gives 0 and
// v = 9 gives 3: the remainder of -1 is -1 in C++, and the period is added to it. An empty range
// gives 0.
int TPenPainter::WrapCoordinate(int v, int lo, int hi) {
    const int p = hi - lo;
    if (p <= 0)
        return 0;
    const int m = (v - lo) % p;
    return m < 0 ? m + p : m;
}

// The value in the form the row writer takes: the palette index itself on an 8-bit design,
// otherwise the colour the design palette holds at that index, or 0 without a palette.
std::uint32_t TPenPainter::GetAirColorValue(const TAirColor& colour) {
    if (host_.BitsPerPixel() == 8)
        return colour.ColorIndex;
    const TPalette* palette = host_.DesignPalette();
    return palette ? palette->GetColor(colour.ColorIndex) : 0;
}

// Sprays from (CurX, CurY) towards (PrevX, PrevY). Row access is opened once for the whole segment
// and closed before the repaint. The ends are copied first because each dab moves CurX and CurY,
// where set_airbrush_pen looks for its centre; they are put back at the end.
void TPenPainter::line_airbrush_pen() {
    if (AirBrushMode == 2 && Pattern.empty())
        return;
    if (!BeginIterator(0))
        return;
    const int x1 = CurX, y1 = CurY, x2 = PrevX, y2 = PrevY;
    const auto dab = [this](int x, int y) {
        CurX = x, CurY = y;
        set_airbrush_pen();
    };
    if (x1 == x2 && y1 == y2) {
        dab(x1, y1);
    } else if (x1 == x2) {
        // Multiplying by dir lets one test serve both directions: from 10 to 3 the dabs fall at
        // 10, 7 and 4, and the next, 1, is past the end. The end point itself gets a dab only when
        // the distance is a multiple of 3.
        for (int y = y1, dir = y2 > y1 ? 3 : -3; (y2 - y) * dir >= 0; y += dir) dab(x1, y);
    } else if (y1 == y2) {
        for (int x = x1, dir = x2 > x1 ? 3 : -3; (x2 - x) * dir >= 0; x += dir) dab(x, y1);
    } else {
        const double m = double(y2 - y1) / (x2 - x1);
        // The longer axis is the one stepped, so dabs stay 3 pixels apart on it; stepping x on a
        // steep segment would leave wide gaps in y.
        if (std::fabs(m) < 1) {
            for (int x = x1, dir = x2 > x1 ? 3 : -3; (x2 - x) * dir >= 0; x += dir) dab(x, y1 + int((x - x1) * m));
        } else {
            for (int y = y1, dir = y2 > y1 ? 3 : -3; (y2 - y) * dir >= 0; y += dir) dab(x1 + int((y - y1) / m), y);
        }
    }
    EndIterator();
    if (RepaintEachDab) {
        const int w = PenObject.GetCurrentWidth(), h = w / 2;
        Repaint({std::min(x1, x2) - h, std::min(y1, y2) - h, std::max(x1, x2) + w - h, std::max(y1, y2) + w - h});
    }
    CurX = x1, CurY = y1, PrevX = x2, PrevY = y2;
}

// One dab around (CurX, CurY); needs the iterator that line_airbrush_pen opened.
void TPenPainter::set_airbrush_pen() {
    switch (AirBrushMode) {
    case 0:
        drawAirbrushImage(SpraySize, SprayDensity, DropSize, Concentration, Irregularity, GetAirColorValue(AirColorSingle));
        break;
    case 1:
        // Each colour gets its percentage of the density: at density 40 a Rate of 25 sprays with
        // 10, and a Rate of 0 drops nothing. Later colours in the list land on top of earlier
        // ones.
        for (const TAirColor& colour : AirColors)
            drawAirbrushImage(SpraySize, colour.Rate * SprayDensity * 0.01, DropSize, Concentration, Irregularity,
                              GetAirColorValue(colour));
        break;
    default: {
        const int R = PenObject.GetCurrentWidth() / 2 + 1;
        const int drop = std::max(DropSize, 1);
        // The count follows the root of the density and falls with the drop size. Density 5, width
        // 18 (R = 10) and drop 4 give 2.1 * 20 / 4 = 10.5, so 11 drops. The 0.1 keeps at least one
        // drop at the lowest densities.
        const double n = (std::sqrt(std::max(SprayDensity - 1, 0)) + 0.1) * 2 * R / drop;
        for (int count = 0; count < n; ++count) {
            int dx = 0, dy = 0;
            do {
                dx = int(NormalRandom() * R);
                dy = int(NormalRandom() * R);
            } while (std::abs(dx) >= R || std::abs(dy) >= R || dx * dx + dy * dy >= R * R);
            const int r = Random.Random(2);
            int e = Random.Random(Irregularity + 1);
            if (r == 1)
                e = -e;
            PaintDrop(CurX + dx, CurY + dy, std::max(drop + e, 1), true);
        }
        break;
    }
    }
}

// Sprays one colour over a disc of radius R around (CurX, CurY). Spray 50, density 40 and drop 4
// give n = 12.5, so 13 drops; n = 0 gives none.
void TPenPainter::drawAirbrushImage(int spray, double density, int drop, int concentration, int irregularity,
                                    std::uint32_t value) {
    if (!iterator_)
        return;
    iterator_->SetPenValue(value);
    drop = std::max(drop, 1);
    const int R = PenObject.GetCurrentWidth() / 2 + 1;
    const double n = spray * density * 0.025 / drop;
    // Concentration narrows the scatter but not the disc: 0 spreads by R, 5 by half of R, which
    // crowds the drops towards the centre.
    const double spread = R / (1 + 0.2 * concentration);
    // A drop lands inside the spray's disc: with whole numbers, the distance's
    // square against R * R decides exactly as the distance against R.
    for (int count = 0; count < n; ++count) {
        int dx = 0, dy = 0;
        do {
            dx = int(NormalRandom() * spread);
            dy = int(NormalRandom() * spread);
        } while (std::abs(dx) >= R || std::abs(dy) >= R || dx * dx + dy * dy >= R * R);
        // One draw picks the sign and one the amount by which the drop differs from its nominal
        // size. The limit of 1 below stops a large negative difference from making the drop
        // vanish.
        const int r = Random.Random(2);
        int e = Random.Random(irregularity + 1);
        if (r == 1)
            e = -e;
        PaintDrop(CurX + dx, CurY + dy, std::max(drop + e, 1), false);
    }
}

// Small sizes are fixed blocks, growing from 1 x 1 through 2 x 2 at size 3 to 3 x 3 at size 5.
// Sizes 2 and 4 are oblong and lie flat on odd columns and upright on even ones. From 6 up a disc
// of radius size - 3 takes over.
void TPenPainter::PaintDrop(int x, int y, int size, bool pattern) {
    // Compared with 0 rather than 1, since a negative odd x leaves -1.
    const bool odd = x % 2 != 0;
    switch (size) {
    case 1: PaintBlock(x, y, 1, 1, pattern); break;
    case 2: odd ? PaintBlock(x, y, 2, 1, pattern) : PaintBlock(x, y, 1, 2, pattern); break;
    case 3: PaintBlock(x, y, 2, 2, pattern); break;
    case 4: odd ? PaintBlock(x - 1, y, 3, 2, pattern) : PaintBlock(x, y - 1, 2, 3, pattern); break;
    case 5: PaintBlock(x - 1, y - 1, 3, 3, pattern); break;
    default: PaintDisc(x, y, size - 3, pattern); break;
    }
}

// One row run of a drop: the pen value, or each pixel's value from the pattern.
void TPenPainter::PatternRun(int y, int x0, int x1) {
    TUnionBitmap* bitmap = host_.CurrentBitmap();
    if (y < 0 || y >= bitmap->Height)
        return;
    // x1 is inclusive. Clipping here lets blocks and discs run over the edges of the design.
    x0 = std::max(x0, 0), x1 = std::min(x1, bitmap->Width - 1);
    if (x0 > x1)
        return;
    if (Pattern.empty() || AirBrushMode != 2) {
        iterator_->fillSpan(y, x0, x1 - x0 + 1);
        return;
    }
    // The row is fetched before single pixels are put and written back afterwards, over the same
    // span.
    iterator_->getScanLine(y, x0, x1 - x0 + 1);
    const TTileRect& b = PatternBounds;
    // The tile is anchored at its place in the design, so a pixel inside PatternBounds gets the
    // very value captured there, and the pattern joins up between drops.
    const std::size_t row = std::size_t(WrapCoordinate(y, b.top, b.bottom)) * std::size_t(b.Width());
    for (int px = x0; px <= x1; ++px) {
        iterator_->SetPenValue(Pattern[row + std::size_t(WrapCoordinate(px, b.left, b.right))]);
        iterator_->putPixel(px);
    }
    iterator_->putScanLine(y, x0, x1 - x0 + 1);
}

void TPenPainter::PaintBlock(int x, int y, int w, int h, bool) {
    for (int yy = y; yy < y + h; ++yy) PatternRun(yy, x, x + w - 1);
}

// Covers rows y - r .. y + r - 1, each from x - k to x + k - 1. For r = 3 the middle row is 6
// pixels wide; the top row has k = 0, an empty run that PatternRun drops.
void TPenPainter::PaintDisc(int x, int y, int r, bool) {
    for (int yy = y - r; yy < y + r; ++yy) {
        const int k = int(std::sqrt(std::fabs(double(r) * r - double(yy - y) * (yy - y))));
        PatternRun(yy, x - k, x + k - 1);
    }
}

// Copies the part of the bounds that lies on the bitmap into Pattern, row by row. On failure the
// previous pattern and its bounds stay as they were.
bool TPenPainter::CapturePattern(const TTileRect& bounds) {
    TUnionBitmap* bitmap = host_.CurrentBitmap();
    if (!bitmap)
        return false;
    const TTileRect b{std::max(bounds.left, 0), std::max(bounds.top, 0), std::min(bounds.right, bitmap->Width),
                      std::min(bounds.bottom, bitmap->Height)};
    // The work area can be as large as the design: keep the copy bounded.
    const std::int64_t pixels = std::int64_t(b.Width()) * b.Height();
    // BeginScanLine comes last, so a refusal for size leaves no row access to close. The limit is
    // 67,108,864 pixels, which 8192 x 8192 just meets.
    if (b.Width() <= 0 || b.Height() <= 0 || pixels > (std::int64_t(1) << 26) || !bitmap->BeginScanLine())
        return false;
    Pattern.assign(std::size_t(pixels), 0);
    const bool indexed = bitmap->BitsPerPixel == 8;
    for (int y = b.top; y < b.bottom; ++y) {
        const std::uint8_t* row = bitmap->GetScanLineSpan(y, b.left, b.Width());
        std::uint32_t* out = Pattern.data() + std::size_t(y - b.top) * std::size_t(b.Width());
        for (int x = b.left; x < b.right; ++x) {
            // The row pointer is indexed by the absolute x. 24-bit pixels are repacked with red in
            // the low byte, the layout SetPenValue passes on.
            const std::uint8_t* p = row + (indexed ? std::size_t(x) : 3 * std::size_t(x));
            *out++ = indexed ? p[0] : std::uint32_t(p[2]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[0]) << 16;
        }
    }
    bitmap->EndScanLine();
    PatternBounds = b;
    return true;
}

// --- the colour list ---

void TPenPainter::AddAirBrushColor(int index) {
    // The highest index is raised in every mode, even when the colour is then turned away as a
    // duplicate or because the list is full.
    AirColorMaxIndex = std::max(AirColorMaxIndex, index);
    if (AirBrushMode == 1) {
        if (int(AirColors.size()) >= MaxAirColors)
            return;
        for (const TAirColor& c : AirColors)
            if (c.ColorIndex == index)
                return;
        // The new colour enters unfixed at 0 percent and gets its share from the call below.
        AirColors.push_back({std::uint8_t(index), 0, false});
        ChangeAirColorPalette(int(AirColors.size()) - 1, false);
    } else if (AirBrushMode == 0) {
        AirColorSingle.ColorIndex = std::uint8_t(index);
    }
}

// Only removes the entry; the remaining rates are not shared out anew until ChangeAirColorPalette
// runs. A position outside the list is ignored.
void TPenPainter::DeleteAirColorPalette(int position) {
    if (position >= 0 && position < int(AirColors.size()))
        AirColors.erase(AirColors.begin() + position);
}

// Shares out the rates again to total 100. Unfixed entries absorb the difference; if all are
// fixed, the others change and the one at `position` keeps its rate, unless afterDelete is set.
void TPenPainter::ChangeAirColorPalette(int position, bool afterDelete) {
    const int count = int(AirColors.size());
    if (count == 0)
        return;
    // A single colour takes everything and loses its fixed mark, so it can give way when a second
    // one is added.
    if (count == 1) {
        AirColors[0].Rate = 100;
        AirColors[0].Fixed = false;
        return;
    }
    int fixedSum = 0, fixedCount = 0, freeCount = 0;
    for (const TAirColor& c : AirColors) {
        if (c.Fixed)
            fixedSum += c.Rate, ++fixedCount;
        else
            ++freeCount;
    }
    if (freeCount > 0) {
        // With 30 percent fixed and three free entries, share is 23 and rest 1, so they get 23, 23
        // and 24.
        const int share = (100 - fixedSum) / freeCount;
        int rest = (100 - fixedSum) - freeCount * share;
        // The remainder goes one each to the last free entries.
        for (int i = count - 1; i >= 0; --i) {
            if (AirColors[std::size_t(i)].Fixed)
                continue;
            AirColors[std::size_t(i)].Rate = share + (rest > 0 ? 1 : 0);
            if (rest > 0)
                --rest;
        }
        return;
    }
    const int d = afterDelete ? fixedCount : fixedCount - 1;
    // Rates 20, 30 and 45 with position 0 lack 5: share is 2, giving 32 and 47, and the 1 left
    // over makes the last 48.
    const int share = d > 0 ? (100 - fixedSum) / d : 0;
    for (int i = 0; i < count; ++i)
        if (afterDelete || i != position)
            AirColors[std::size_t(i)].Rate += share;
    const int left = std::abs(100 - (share * d + fixedSum));
    const int last = count - 1;
    AirColors[std::size_t(last == position && !afterDelete ? last - 1 : last)].Rate += left;
}

// Fixes one colour's percentage and lets the others adjust.
void TPenPainter::InputPercent(int position, int percent) {
    if (position < 0 || position >= int(AirColors.size()))
        return;
    int others = 0, freeOthers = 0;
    for (int i = 0; i < int(AirColors.size()); ++i) {
        if (i == position)
            continue;
        if (AirColors[std::size_t(i)].Fixed)
            others += AirColors[std::size_t(i)].Rate;
        else
            ++freeOthers;
    }
    TAirColor& entry = AirColors[std::size_t(position)];
    // One percent is held back for each unfixed other: with 40 fixed elsewhere and two free
    // entries, 90 is cut to 58 and the two get 1 each. The entry must be marked fixed before the
    // call below, or its rate would be shared out again.
    entry.Rate = std::clamp(percent, 0, std::max(100 - others - freeOthers, 0));
    entry.Fixed = true;
    ChangeAirColorPalette(position, false);
}
