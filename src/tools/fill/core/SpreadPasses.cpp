#include "tools/fill/core/SpreadPasses.h"

#include "image/UnionBitmap.h"
#include "tools/fill/core/FillPixels.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace spreadpass {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Row access on the layer and its mask for one pass, closed on every way out.
class TPassRows {
public:
    explicit TPassRows(const TRun& run) : run_(run)
    {
        if (!run.Layer->BeginScanLine()) return;
        if (run.LayerMask && !run.LayerMask->BeginScanLine()) {
            run.Layer->EndScanLine();
            return;
        }
        open_ = true;
    }
    ~TPassRows()
    {
        if (!open_) return;
        if (run_.LayerMask) run_.LayerMask->EndScanLine();
        run_.Layer->EndScanLine();
    }
    bool Open() const { return open_; }

    // Row y from `first` to `last` of the layer (and of its mask), indexed by design column.
    std::uint8_t* Row(std::int32_t y, std::int32_t first, std::int32_t last, std::uint8_t*& mask)
    {
        mask = run_.LayerMask ? run_.LayerMask->GetScanLineRange(y, first, last - first + 1) : nullptr;
        return run_.Layer->GetScanLineRange(y, first, last - first + 1);
    }
    void Put(std::int32_t y, std::int32_t first, std::int32_t last)
    {
        run_.Layer->SetScanLineRange(y, first, last - first + 1);
        if (run_.LayerMask) run_.LayerMask->SetScanLineRange(y, first, last - first + 1);
    }

private:
    const TRun& run_;
    bool open_ = false;
};

// Calls stretch(x, stop) for every stretch of area pixels x to stop - 1 of
// row y between first and last, left to right; whole bytes of the mask are
// stepped over eight pixels at a time.
template <class TStretch>
void ForAreaStretches(const TAreaMask& mask, std::int32_t y, std::int32_t first, std::int32_t last, TStretch&& stretch)
{
    for (std::int32_t x = mask.NextSet(y, first, last + 1); x <= last;) {
        const std::int32_t stop = mask.NextClear(y, x + 1, last + 1);
        stretch(x, stop);
        x = mask.NextSet(y, stop, last + 1);
    }
}

// Calls paint(x) for every area pixel of row y between first and last, left to right.
template <class TPaint>
void ForAreaPixels(const TAreaMask& mask, std::int32_t y, std::int32_t first, std::int32_t last, TPaint&& paint)
{
    ForAreaStretches(mask, y, first, last, [&paint](std::int32_t x, std::int32_t stop) {
        for (; x < stop; ++x) paint(x);
    });
}

// The whole part of the distance from (cx, cy) to pixels first to last of
// a row whose offset from cy squared is dy2, into out[0 ..]: the square
// grows by 2 (x - cx) + 1 a step and the root moves by at most one, so no
// square root is taken after the first. The same numbers as truncating
// std::sqrt of the square while the squares stay below kExactSquares,
// where that root is exact (callers keep to that).
void RowDistances(std::int32_t* out, std::int32_t first, std::int32_t last, std::int64_t cx, std::int64_t dy2)
{
    std::int64_t square = (first - cx) * (first - cx) + dy2;
    std::int64_t root = std::int64_t(std::sqrt(double(square)));
    for (std::int32_t x = first;; ++x) {
        while ((root + 1) * (root + 1) <= square) ++root;
        while (root * root > square) --root;
        out[x - first] = std::int32_t(root);
        if (x == last) break;
        square += 2 * (x - cx) + 1;
    }
}

constexpr std::int64_t kExactSquares = std::int64_t(1) << 50;

// The whole part of the distance from a centre, column by column, carried
// from one row to the next: between neighbouring rows a distance changes by
// less than one, so its whole part moves by at most one, and with the
// remainder (square less the whole part squared) kept beside it the next
// row's is found by an add and a compare a column, in a loop the compiler
// runs four columns a step. Columns that come into a row's span, and every
// column after a row without area pixels, are measured along their row
// (RowDistances). The same numbers as RowDistances (callers keep the
// squares below kExactSquares).
class TRowDistances {
public:
    TRowDistances(std::int32_t left, std::int32_t right, std::int64_t cx, std::int64_t cy)
        : left_(left), root_(std::size_t(right - left)), rest_(std::size_t(right - left)), cx_(cx), cy_(cy)
    {
    }

    // Row y's distances for columns first to last, indexed from first.
    const std::int32_t* Row(std::int32_t y, std::int32_t first, std::int32_t last)
    {
        const std::int32_t a = std::max(first, from_), b = std::min(last, to_);
        if (row_ == y - 1 && a <= b) {
            Advance(y, a, b);
            Measure(y, first, a - 1);
            Measure(y, b + 1, last);
        } else {
            Measure(y, first, last);
        }
        row_ = y, from_ = first, to_ = last;
        return root_.data() + (first - left_);
    }

private:
    void Measure(std::int32_t y, std::int32_t first, std::int32_t last)
    {
        if (first > last) return;
        std::int32_t* const root = root_.data() + (first - left_);
        std::int32_t* const rest = rest_.data() + (first - left_);
        const std::int64_t dy2 = (y - cy_) * (y - cy_);
        RowDistances(root, first, last, cx_, dy2);
        for (std::int32_t x = first; x <= last; ++x) {
            const std::int64_t dx = x - cx_, r = root[x - first];
            rest[x - first] = std::int32_t(dx * dx + dy2 - r * r);
        }
    }
    void Advance(std::int32_t y, std::int32_t first, std::int32_t last)
    {
        std::int32_t* __restrict const root = root_.data() + (first - left_);
        std::int32_t* __restrict const rest = rest_.data() + (first - left_);
        const std::int32_t n = last - first + 1;
        // The square's change from row y - 1 to row y: odd, never 0.
        const std::int32_t grow = std::int32_t(2 * (y - cy_) - 1);
        if (grow > 0) {
            for (std::int32_t i = 0; i < n; ++i) {
                const std::int32_t r = root[i], m = rest[i] + grow;
                const std::int32_t up = m > 2 * r ? -1 : 0;  // (r + 1)^2 reached
                rest[i] = m - (up & (2 * r + 1));
                root[i] = r - up;
            }
        } else {
            for (std::int32_t i = 0; i < n; ++i) {
                const std::int32_t r = root[i], m = rest[i] + grow;
                const std::int32_t down = m < 0 ? -1 : 0;  // below r^2
                rest[i] = m + (down & (2 * r - 1));
                root[i] = r + down;
            }
        }
    }

    std::int32_t left_;
    std::vector<std::int32_t> root_, rest_;
    std::int64_t cx_, cy_;
    std::int32_t row_ = -2, from_ = 0, to_ = -1;  // the row and columns the entries hold
};

// Calls row(y, first, last) for every row of the area with area pixels.
template <class TRow>
void ForAreaRows(const TRun& run, TRow&& row)
{
    for (std::int32_t y = run.Area.top; y < run.Area.bottom; ++y) {
        std::int32_t first = 0, last = 0;
        if (RowEnds(*run.Mask, y, run.Area.left, run.Area.right, first, last)) row(y, first, last);
    }
}

// The direction of the drag: (cos, sin), (1, 0) when both presses are one point.
void DragDirection(const TSpreadRequest& r, double& c, double& s)
{
    const double dx = double(r.End.x) - r.Start.x, dy = double(r.End.y) - r.Start.y;
    const double theta = dx != 0 || dy != 0 ? std::atan2(dy, dx) : 0.0;
    c = std::cos(theta);
    s = std::sin(theta);
}

struct TBand {
    std::int32_t q = 0, r = 0;  // band and place in it of a position
};

template <int Bits>
bool PaintRampRows(const TRun& run, const TSpreadRequest& req, const std::vector<std::uint32_t>& colours)
{
    using P = TFillPixels<Bits>;
    const bool linear = req.Shape == TSpreadShape::Linear;
    const std::int32_t last = std::int32_t(colours.size()) - 1;
    double c = 1, s = 0;
    if (linear) DragDirection(req, c, s);
    const std::int64_t cx = req.Start.x, cy = req.Start.y;

    // Extent: positions grow or shrink steadily along a row, so each row's
    // extremes lie at its first and last area pixels.
    std::int64_t lo = 0, hi = 0, far2 = 0;
    bool any = false;
    ForAreaRows(run, [&](std::int32_t y, std::int32_t first, std::int32_t lastX) {
        for (const std::int32_t x : {first, lastX}) {
            if (linear) {
                const std::int64_t p = ProjectOnAxis(x, y, c, s);
                if (!any) lo = hi = p;
                lo = std::min(lo, p), hi = std::max(hi, p);
            } else {
                far2 = std::max(far2, (x - cx) * (x - cx) + (y - cy) * (y - cy));
            }
            any = true;
        }
    });
    if (!any) return true;
    const std::int64_t span = linear ? hi - lo : std::int64_t(std::sqrt(double(far2)));
    const std::int64_t step = linear ? (hi - lo) / last + 1 : std::int64_t(std::sqrt(double(far2)) / last + 1.0);

    // A position's band, and the random number's place in a band, looked up.
    std::vector<TBand> bands(std::size_t(span) + 1);
    for (std::int64_t d = 0; d <= span; ++d) bands[std::size_t(d)] = {std::int32_t(d / step), std::int32_t(d % step)};
    // A random number's place in a band is below 32768, so 16 bits hold it.
    std::vector<std::uint16_t> modulo(32768);
    for (std::int32_t v = 0; v < 32768; ++v) modulo[std::size_t(v)] = std::uint16_t(v % step);
    TSpreadRandomBlock random(req.Seed);
    const std::uint16_t *nextRandom = nullptr, *randomEnd = nullptr;
    const bool stepwise = !linear && far2 < kExactSquares;

    // The tables as plain pointers and the generator's place as a row's
    // locals: the pixel bytes written could otherwise stand for any of them
    // and have them read again for every pixel. Each entry's colour is kept
    // as the bytes a pixel of it holds, so a 24-bit pixel is one 4-byte
    // store (its fourth byte is the next pixel's first, written over next).
    const TBand* const bandOf = bands.data();
    const std::uint16_t* const placeOf = modulo.data();
    std::vector<std::uint32_t> pixelBytes(colours.size());
    for (std::size_t k = 0; k < colours.size(); ++k) {
        std::uint8_t bytes[4] = {};
        P::Put(bytes, 0, colours[k]);
        std::memcpy(&pixelBytes[k], bytes, sizeof(bytes));
    }
    const std::uint32_t* const colourOf = pixelBytes.data();
    // Each row's positions first, in a loop of their own, then the dithered
    // writing over each stretch of area pixels.
    std::vector<std::int32_t> positions(std::size_t(run.Area.right - run.Area.left));
    TRowDistances distances(run.Area.left, run.Area.right, cx, cy);
    TPassRows rows(run);
    if (!rows.Open()) return false;
    ForAreaRows(run, [&](std::int32_t y, std::int32_t first, std::int32_t lastX) {
        std::uint8_t* mask = nullptr;
        std::uint8_t* const row = rows.Row(y, first, lastX, mask);
        const std::int32_t* position = positions.data();
        if (linear) {
            const double ys = y * s;
            for (std::int32_t x = first; x <= lastX; ++x)
                positions[std::size_t(x - first)] = std::int32_t(std::int64_t(std::int32_t(x * c + ys + 0.5)) - lo);
        } else if (stepwise) {
            position = distances.Row(y, first, lastX);
        } else {
            const std::int64_t dy2 = (y - cy) * (y - cy);
            for (std::int32_t x = first; x <= lastX; ++x)
                positions[std::size_t(x - first)] = std::int32_t(std::sqrt(double((x - cx) * (x - cx) + dy2)));
        }
        const std::uint16_t* next = nextRandom;
        const std::uint16_t* end = randomEnd;
        ForAreaStretches(*run.Mask, y, first, lastX, [&](std::int32_t x, std::int32_t stop) {
            // As many area pixels a pass as random numbers are at hand.
            while (x < stop) {
                if (next == end) {
                    next = random.Refill();
                    end = next + TSpreadRandomBlock::kSize;
                }
                const std::int32_t n = std::int32_t(std::min<std::ptrdiff_t>(stop - x, end - next));
                const std::int32_t* const at = position + (x - first);
                // The next entry when the random place falls within the band's
                // part so far: added, not branched on, since it is random.
                const auto entry = [at, next, bandOf, placeOf](std::int32_t i) {
                    const TBand band = bandOf[at[i]];
                    return std::size_t(band.q + std::int32_t(std::int32_t(placeOf[next[i]]) <= band.r));
                };
                if constexpr (Bits == 8) {
                    std::uint8_t* const out = row + x;
                    for (std::int32_t i = 0; i < n; ++i) out[i] = std::uint8_t(colourOf[entry(i)]);
                } else {
                    std::uint8_t* const out = row + std::ptrdiff_t(x) * 3;
                    std::int32_t i = 0;
                    for (; i + 1 < n; ++i) std::memcpy(out + 3 * i, &colourOf[entry(i)], 4);
                    std::memcpy(out + 3 * i, &colourOf[entry(i)], 3);
                }
                if (mask)
                    for (std::int32_t i = 0; i < n; ++i) P::Cover(mask, x + i, 0);
                next += n;
                x += n;
            }
        });
        nextRandom = next, randomEnd = end;
        rows.Put(y, first, lastX);
    });
    return true;
}

// The wave heights: 2 F entries within +-height / 2.
std::vector<double> WaveTable(const TSpreadRequest& req, int f, TSpreadRandom& random)
{
    const double a = std::clamp(req.Height, 0, 100) * 0.01;
    std::vector<double> waves(std::size_t(2 * f));
    for (double& w : waves) w = (random.Next() % 1001 - 500) * a * 0.001;
    return waves;
}

struct TChannels {
    int r, g, b;
    explicit TChannels(std::uint32_t c) : r(int(c & 0xFF)), g(int((c >> 8) & 0xFF)), b(int((c >> 16) & 0xFF)) {}
};

// `to` mixed into `from` by t (0 to 1), each channel truncated.
std::uint32_t Mix(const TChannels& from, const TChannels& to, double t)
{
    auto one = [t](int c0, int c) { return std::uint32_t(int((c - c0) * t + c0)); };
    return one(from.r, to.r) | one(from.g, to.g) << 8 | one(from.b, to.b) << 16;
}

// Whole degrees (0 to 359) of an offset, clockwise from +x.
int Degree(std::int64_t dx, std::int64_t dy)
{
    if (dx == 0) return dy > 0 ? 90 : dy < 0 ? 270 : 0;
    double a = std::atan2(double(dy), double(dx)) / kPi;
    if (a < 0) a += 2;
    return std::min(int(180 * a), 359);
}

} // namespace

bool RowEnds(const TAreaMask& mask, std::int32_t y, std::int32_t left, std::int32_t right, std::int32_t& first,
             std::int32_t& last)
{
    const std::uint8_t* bits = mask.Row(y);
    const std::int32_t c0 = mask.Column(left), c1 = mask.Column(right) - 1;
    std::int32_t c = c0;
    while (c <= c1) {
        const std::uint8_t b = bits[c >> 3];
        if (b == 0) c = (c | 7) + 1;
        else if (b & TAreaMask::Bit(c)) break;
        else ++c;
    }
    if (c > c1) return false;
    first = c + mask.OriginX;
    c = c1;
    while (c > first - mask.OriginX) {
        const std::uint8_t b = bits[c >> 3];
        if (b == 0) c = (c & ~7) - 1;
        else if (b & TAreaMask::Bit(c)) break;
        else --c;
    }
    last = std::max(c, first - mask.OriginX) + mask.OriginX;
    return true;
}

bool PaintRamp(const TRun& run, const TSpreadRequest& req, const std::vector<std::uint32_t>& colours)
{
    if (colours.size() < 2) return false;
    return run.Layer->BitsPerPixel == 8 ? PaintRampRows<8>(run, req, colours) : PaintRampRows<24>(run, req, colours);
}

bool PaintLinearFade(const TRun& run, const TSpreadRequest& req)
{
    using P = TFillPixels<24>;
    double c = 1, s = 0;
    DragDirection(req, c, s);
    // Extent in the turned frame; u and v too change steadily along a row.
    std::int32_t minU = 0, maxU = 0, minV = 0, maxV = 0;
    bool any = false;
    ForAreaRows(run, [&](std::int32_t y, std::int32_t first, std::int32_t last) {
        for (const std::int32_t x : {first, last}) {
            const TSpreadPoint p = RotatePoint(x, y, c, s);
            if (!any) minU = maxU = p.x, minV = maxV = p.y;
            minU = std::min(minU, p.x), maxU = std::max(maxU, p.x);
            minV = std::min(minV, p.y), maxV = std::max(maxV, p.y);
            any = true;
        }
    });
    if (!any) return true;
    const std::int32_t h = maxV - minV == 0 ? 1 : maxV - minV;
    const int f = std::clamp(req.Frequency, 1, 100);
    const TSpreadPoint S = RotatePoint(req.Start.x, req.Start.y, c, s);
    const TSpreadPoint E = RotatePoint(req.End.x, req.End.y, c, s);
    const TAreaMask& mask = *run.Mask;
    const TTileRect& a = run.Area;

    // The far edge of the area along the drag, one entry per turned row.
    std::vector<std::int32_t> edge(std::size_t(h), 0);
    for (std::int32_t v = minV; v < maxV; ++v)
        for (std::int32_t u = maxU - 1; u >= minU; --u) {
            const TSpreadPoint p = RotatePoint(u, v, c, -s);
            if (p.x >= a.left && p.x < a.right && p.y >= a.top && p.y < a.bottom && mask.Test(p.x, p.y)) {
                edge[std::size_t(v - minV)] = u - S.x;
                break;
            }
        }
    // How far the end press reaches, as a share of its row's far edge (its
    // row kept to the table).
    const std::int32_t e = edge[std::size_t(std::clamp(E.y - minV, 0, h - 1))];
    const double k = e != 0 ? double(E.x - S.x) / e : double(E.x - S.x);
    TSpreadRandom random(req.Seed);
    const std::vector<double> waves = WaveTable(req, f, random);
    const TChannels to(req.SingleColour);

    TPassRows rows(run);
    if (!rows.Open()) return false;
    ForAreaRows(run, [&](std::int32_t y, std::int32_t first, std::int32_t last) {
        std::uint8_t* layerMask = nullptr;
        std::uint8_t* row = rows.Row(y, first, last, layerMask);
        ForAreaPixels(mask, y, first, last, [&](std::int32_t x) {
            const TSpreadPoint p = RotatePoint(x, y, c, s);
            const std::int32_t du = p.x - S.x;
            std::int32_t dv = p.y - minV;
            const std::int32_t phase = dv * 360 / h;
            std::int32_t wi = phase * f / 180;
            if (wi >= 2 * f) wi = 2 * f - 1;
            const double w = std::sin(f * phase * kPi / 180) * waves[std::size_t(std::max(wi, 0))];
            if (dv >= h) dv = h - 1;
            const std::int32_t far = edge[std::size_t(dv)];
            // A far-reaching end press makes k large: kept within range before it is truncated.
            const std::int32_t front = std::int32_t(std::clamp(far * k * (1 + w), -2e9, 2e9));
            if (front > du) return;
            const std::int32_t den = far - front;
            const double t = den == 0 ? 0.0 : std::clamp(double(du - front) / den, 0.0, 1.0);
            P::Put(row, x, Mix(TChannels(P::Get(row, x)), to, t));
            if (layerMask) P::Cover(layerMask, x, 0);
        });
        rows.Put(y, first, last);
    });
    return true;
}

bool PaintCircularFade(const TRun& run, const TSpreadRequest& req)
{
    using P = TFillPixels<24>;
    const TTileRect& a = run.Area;
    const std::int64_t cx = req.Start.x, cy = req.Start.y;
    const std::int64_t ha = std::max(a.right - cx + 1, cx - a.left + 1);
    const std::int64_t hb = std::max(a.bottom - cy + 1, cy - a.top + 1);
    std::int64_t n = 90;
    while (n < 8 * std::max(ha, hb)) n *= 2;
    const int f = std::clamp(req.Frequency, 1, 100);

    // The area's radius in each of n directions, measured once.
    std::vector<double> radius(static_cast<std::size_t>(n));
    for (std::int64_t i = 0; i < n; ++i) radius[std::size_t(i)] = SpreadRadius(*run.Mask, double(i) * 360.0 / double(n), req.Start, a);
    auto radiusAt = [&](int degree) { return radius[std::size_t(std::int64_t(degree) * n / 360)]; };

    const std::int64_t dx = req.End.x - cx, dy = req.End.y - cy;
    const double reach = std::sqrt(double(dx * dx + dy * dy));
    const double r0 = radiusAt(Degree(dx, dy));
    const double k = r0 != 0 ? reach / r0 : reach;
    TSpreadRandom random(req.Seed);
    const std::vector<double> waves = WaveTable(req, f, random);
    const TChannels from(run.SeedColour), to(req.SingleColour);

    TPassRows rows(run);
    if (!rows.Open()) return false;
    ForAreaRows(run, [&](std::int32_t y, std::int32_t first, std::int32_t last) {
        std::uint8_t* layerMask = nullptr;
        std::uint8_t* row = rows.Row(y, first, last, layerMask);
        ForAreaPixels(*run.Mask, y, first, last, [&](std::int32_t x) {
            const std::int64_t ox = x - cx, oy = y - cy;
            const int g = Degree(ox, oy);
            const double d = std::sqrt(double(ox * ox + oy * oy));
            const double w = std::sin(f * g * kPi / 180) * waves[std::size_t(g * f / 180)];
            const double rim = radiusAt(g);
            const double front = rim * k * (1 + w);
            if (d < front) return;
            const double den = rim - front;
            const double t = den == 0 ? 0.0 : std::clamp((d - front) / den, 0.0, 1.0);
            P::Put(row, x, Mix(from, to, t));
            if (layerMask) P::Cover(layerMask, x, 0);
        });
        rows.Put(y, first, last);
    });
    return true;
}

} // namespace spreadpass

double SpreadRadius(const TAreaMask& mask, double degrees, TSpreadPoint centre, const TTileRect& bounds)
{
    const std::int32_t cx = centre.x, cy = centre.y;
    auto inArea = [&](std::int32_t x, std::int32_t& y) {
        y = std::clamp(y, mask.OriginY, mask.OriginY + mask.Height - 1);
        return x >= mask.OriginX && x < mask.OriginX + mask.Width && mask.Test(x, y);
    };
    auto length = [&](std::int32_t x, std::int32_t y) {
        return std::sqrt(double(std::int64_t(x - cx) * (x - cx) + std::int64_t(y - cy) * (y - cy)));
    };
    const double rad = spreadpass::kPi / 180;
    const double alpha = degrees;
    if (alpha > 45 && alpha < 135) {
        const double t = std::tan((90 - alpha) * rad);
        for (std::int32_t y = bounds.bottom; y >= cy; --y) {
            const std::int32_t x = std::int32_t(cx + (y - cy) * t);
            std::int32_t yy = y;
            if (inArea(x, yy)) return length(x, yy);
        }
    } else if (alpha >= 135 && alpha <= 225) {
        const double t = std::tan((alpha - 180) * rad);
        for (std::int32_t x = bounds.left; x <= cx; ++x) {
            std::int32_t y = std::int32_t(cy + (x - cx) * t);
            if (inArea(x, y)) return length(x, y);
        }
    } else if (alpha > 225 && alpha < 315) {
        const double t = std::tan((270 - alpha) * rad);
        for (std::int32_t y = bounds.top; y <= cy; ++y) {
            const std::int32_t x = std::int32_t(cx + (y - cy) * t);
            std::int32_t yy = y;
            if (inArea(x, yy)) return length(x, yy);
        }
    } else {
        const double t = std::tan(alpha * rad);
        for (std::int32_t x = bounds.right; x >= cx; --x) {
            std::int32_t y = std::int32_t(cy + (x - cx) * t);
            if (inArea(x, y)) return length(x, y);
        }
    }
    return 0.0;
}
