/*
 * Turns a colour test into a region, either by growing from a seed pixel or by sweeping the rows
 * of the usable area. MakeRGBBands and MakeHLSBands prepare the limits that the two Magic tests
 * compare against, and EvaluateRow reduces a pixel row to pass bits. OutlineFill fetches those
 * bits through TFillPlanes as its seed stack reaches new rows, while SimilarRegion evaluates its
 * rows in one loop. Both read pixels between BeginScanLine and EndScanLine, then convert the
 * finished bits with TRegion::FromMask.
 */
#include "tools/workarea/core/OutlineFill.h"

#include "colour/core/ColorConvert.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "image/UnionBitmap.h"

#include <algorithm>
#include <new>
#include <vector>

using platform::TRegion;

std::uint32_t PixelValue(const std::uint8_t* row, int x, int bitsPerPixel) {
    if (bitsPerPixel == 8)
        return row[x];
    const std::uint8_t* p = row + 3 * x;
    return (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
}

// Gives each channel a window about t percent of the range wide. Near either end the window is
// shifted inwards instead of cut, so it keeps its width. With t = 20, half is 25 and full is 51: a
// byte of 100 gives 75..125, 10 gives 0..51, and 240 gives 204..255.
void MakeRGBBands(std::uint32_t value, int t, TColorBands& bands) {
    const int half = (t * 255) / 200, full = (t * 255) / 100;
    const int stored[3] = {int((value >> 16) & 0xFF), int((value >> 8) & 0xFF), int(value & 0xFF)};
    for (int i = 0; i < 3; ++i) {
        const int v = stored[i];
        int low, high;
        if (v - half < 0) {
            low = 0;
            high = full;
        } else if (v + half > 255) {
            low = ((100 - t) * 255) / 100;
            high = 255;
        } else {
            low = v - half;
            high = v + half;
        }
        // A tolerance above 100 can push full past 255 or the shifted low below 0; the clamp stops
        // such values from wrapping in a byte.
        bands.RGBLow[std::size_t(i)] = std::uint8_t(std::clamp(low, 0, 255));
        bands.RGBHigh[std::size_t(i)] = std::uint8_t(std::clamp(high, 0, 255));
    }
}

namespace {

// The same shifting window on the 0..1 scale: v = 0.95 with t = 20 would reach 1.05, so the band
// becomes 0.8..1.
void Band(double v, int t, double& low, double& high) {
    low = v - t * 0.005;
    high = v + t * 0.005;
    if (low < 0) {
        low = 0;
        high = t * 0.01;
    } else if (high > 1) {
        low = (100 - t) * 0.01;
        high = 1;
    }
}

} // namespace

void MakeHLSBands(std::uint32_t value, int t, TColorBands& bands) {
    double h, l, s;
    ColorRefToHLS(value, h, l, s);  // red is the low byte: the third stored byte
    // Hue is a circle, so its band is left unwrapped instead of shifted: hue 10 with t = 20 gives
    // -26..46. PassesHLS relies on the negative or 360-and-over limit to recognise a band that
    // crosses zero.
    bands.HueLow = h - t * 360 * 0.005;
    bands.HueHigh = h + t * 360 * 0.005;
    Band(l, t, bands.LightLow, bands.LightHigh);
    Band(s, t, bands.SatLow, bands.SatHigh);
}

bool PassesRGB(const TColorBands& b, const std::uint8_t* p) {
    return p[2] >= b.RGBLow[2] && p[2] <= b.RGBHigh[2] && p[1] >= b.RGBLow[1] && p[1] <= b.RGBHigh[1] &&
           p[0] >= b.RGBLow[0] && p[0] <= b.RGBHigh[0];
}

bool PassesHLS(const TColorBands& b, const std::uint8_t* p) {
    double h, l, s;
    RGBToHLS(p[2], p[1], p[0], h, l, s);
    // A grey has no meaningful hue, so a pixel with zero saturation is judged by lightness and
    // saturation alone.
    if (s > 0) {
        bool hue;
        // A band crossing zero is tested as two pieces. For -26..46, hue 340 passes because it is
        // at least 334; for 320..392, hue 20 passes because it is at most 32.
        if (b.HueLow < 0)
            hue = h >= b.HueLow + 360 || h <= b.HueHigh;
        else if (b.HueHigh >= 360)
            hue = h >= b.HueLow || h <= b.HueHigh - 360;
        else
            hue = b.HueLow <= h && h <= b.HueHigh;
        if (!hue)
            return false;
    }
    return b.LightLow <= l && l <= b.LightHigh && b.SatLow <= s && s <= b.SatHigh;
}

namespace {

// Packs one row of results eight to a byte, leftmost pixel in the high bit. Every output byte is
// written whole, so old contents don't matter, and bits past the width stay 0: for width 10 the
// second byte uses just 0x80 and 0x40.
template <class Pass>
void WriteBits(int width, const std::uint8_t* layerMask, std::uint8_t* bits, Pass pass) {
    for (int x0 = 0; x0 < width; x0 += 8) {
        std::uint8_t byte = 0;
        const int n = std::min(8, width - x0);
        for (int k = 0; k < n; ++k)
            if (pass(x0 + k))
                byte |= std::uint8_t(0x80 >> k);
        // The layer mask has the same bit layout as the output, so one operation rejects up to
        // eight masked pixels.
        if (layerMask)
            byte &= std::uint8_t(~layerMask[x0 >> 3]);
        bits[x0 >> 3] = byte;
    }
}

} // namespace

void TColorTest::EvaluateRow(const std::uint8_t* row, int width, const std::uint8_t* layerMask,
                             std::uint8_t* bits) const {
    const std::uint8_t index = std::uint8_t(PickColor);
    switch (Kind) {
    case TColorTestKind::Surface8: WriteBits(width, layerMask, bits, [&](int x) { return row[x] == index; }); break;
    case TColorTestKind::Border8: WriteBits(width, layerMask, bits, [&](int x) { return row[x] != index; }); break;
    case TColorTestKind::Multi8: WriteBits(width, layerMask, bits, [&](int x) { return Chosen[row[x]]; }); break;
    case TColorTestKind::Surface24:
        WriteBits(width, layerMask, bits, [&](int x) { return PixelValue(row, x, 24) == PickColor; });
        break;
    case TColorTestKind::Border24:
        WriteBits(width, layerMask, bits, [&](int x) { return PixelValue(row, x, 24) != PickColor; });
        break;
    case TColorTestKind::Magic24RGB:
        WriteBits(width, layerMask, bits, [&](int x) { return PassesRGB(Bands, row + 3 * x); });
        break;
    case TColorTestKind::Magic24HLS:
        WriteBits(width, layerMask, bits, [&](int x) { return PassesHLS(Bands, row + 3 * x); });
        break;
    }
}

namespace {

inline bool Bit(const std::uint8_t* row, int x) { return (row[x >> 3] >> (7 - (x & 7))) & 1; }

// Sets the bits of [from, to). A whole byte is written at once only when it lies entirely inside
// the range: for 6..17, bits 6 and 7 are set singly, byte 1 in one go, and bit 16 singly.
void SetBits(std::uint8_t* row, int from, int to) {
    for (int x = from; x < to;) {
        if ((x & 7) == 0 && x + 8 <= to) {
            row[x >> 3] = 0xFF;
            x += 8;
        } else {
            row[x >> 3] |= std::uint8_t(0x80 >> (x & 7));
            ++x;
        }
    }
}

// Pass bits of each row, tested when first needed, and the filled bits.
class TFillPlanes {
public:
    // Image, mask and test are kept by reference or pointer, so they must outlive this object.
    // Allocate must succeed before Pass or Filled is called.
    TFillPlanes(TUnionBitmap& image, TUnionBitmap* layerMask, const TColorTest& test)
        : image_(image), layerMask_(layerMask), test_(test), width_(image.Width), height_(image.Height),
          rowBytes_((std::size_t(image.Width) + 7) / 8) {}

    bool Allocate() {
        try {
            pass_.assign(rowBytes_ * std::size_t(height_), 0);
            filled_.assign(rowBytes_ * std::size_t(height_), 0);
            tested_.assign(std::size_t(height_), 0);
        } catch (const std::bad_alloc&) {
            return false;
        }
        return true;
    }

    // The first request for a row evaluates it, so the image and the layer mask must have their
    // scan lines open by then. Later requests return the stored bits, and the buffers are not
    // resized after Allocate, so row pointers stay valid during the fill.
    std::uint8_t* Pass(int y) {
        std::uint8_t* row = pass_.data() + rowBytes_ * std::size_t(y);
        if (!tested_[std::size_t(y)]) {
            const std::uint8_t* mask = layerMask_ ? layerMask_->GetScanLine(y) : nullptr;
            test_.EvaluateRow(image_.GetScanLine(y), width_, mask, row);
            tested_[std::size_t(y)] = 1;
        }
        return row;
    }
    std::uint8_t* Filled(int y) { return filled_.data() + rowBytes_ * std::size_t(y); }
    std::size_t RowBytes() const { return rowBytes_; }

private:
    TUnionBitmap& image_;
    TUnionBitmap* layerMask_;
    const TColorTest& test_;
    int width_, height_;
    std::size_t rowBytes_;
    std::vector<std::uint8_t> pass_, filled_, tested_;
};

// Free pixels: passing and not yet filled.
inline std::uint8_t FreeByte(const std::uint8_t* pass, const std::uint8_t* filled, int i) {
    return std::uint8_t(pass[i] & ~filled[i]);
}
inline bool IsFree(const std::uint8_t* pass, const std::uint8_t* filled, int x) {
    return Bit(pass, x) && !Bit(filled, x);
}
// First x in [from, to) that is free (want true) or not free (want false); `to` when none.
int Find(const std::uint8_t* pass, const std::uint8_t* filled, int from, int to, bool want) {
    int x = from;
    while (x < to) {
        // A byte can be skipped only when all eight pixels are of the unwanted kind: 0x00 when
        // looking for a free one, 0xFF when looking for a blocked one. Mixed bytes are walked
        // pixel by pixel.
        if ((x & 7) == 0 && x + 8 <= to) {
            const std::uint8_t b = FreeByte(pass, filled, x >> 3);
            if (b == (want ? 0x00 : 0xFF)) {
                x += 8;
                continue;
            }
        }
        if (IsFree(pass, filled, x) == want)
            return x;
        ++x;
    }
    return to;
}
// Last x in (to, from] going left that is not free; `to` when none.
int FindLeftBlocked(const std::uint8_t* pass, const std::uint8_t* filled, int from, int to) {
    int x = from;
    while (x > to) {
        // Going left, a byte is entered at its last pixel, and its first pixel must still lie
        // right of `to`. With `to` = -1 the loop ends before a negative x could index the row.
        if ((x & 7) == 7 && x - 7 > to && FreeByte(pass, filled, x >> 3) == 0xFF) {
            x -= 8;
            continue;
        }
        if (!IsFree(pass, filled, x))
            return x;
        --x;
    }
    return to;
}

} // namespace

namespace {
// The part of the image an operation may take: `limits` on the image, or the whole image.
QRect Usable(const TUnionBitmap& image, const QRect& limits) {
    const QRect whole(0, 0, image.Width, image.Height);
    // Empty limits mean no limit, but limits that miss the image give an empty result, which both
    // callers check.
    return limits.isEmpty() ? whole : limits.intersected(whole);
}
} // namespace

std::uint32_t OutlineFill(TUnionBitmap& image, QPoint seed, const TColorTest& test, TRegion& out,
                          TUnionBitmap* layerMask, const QRect& limits) {
    LOG_SCOPE("");
    const int w = image.Width;
    const QRect usable = Usable(image, limits);
    if (!usable.contains(seed)) {
        out = TRegion();
        return OUTLINE_OK;
    }
    // QRect's right and bottom are inclusive, hence the + 1 for the exclusive ends used below.
    const int minX = usable.left(), endX = usable.right() + 1, minY = usable.top(), endY = usable.bottom() + 1;
    TFillPlanes planes(image, layerMask, test);
    // The planes are allocated first, so a failed allocation leaves no scan line open.
    if (!planes.Allocate() || !image.BeginScanLine()) {
        WRITE_EXCEPTION_LOG(OUTLINE_NO_MEMORY);
        return OUTLINE_NO_MEMORY;
    }
    if (layerMask && !layerMask->BeginScanLine()) {
        image.EndScanLine();
        WRITE_EXCEPTION_LOG(OUTLINE_NO_MEMORY);
        return OUTLINE_NO_MEMORY;
    }
    std::vector<QPoint> seeds{seed};
    int top = seed.y(), bottom = seed.y();
    while (!seeds.empty()) {
        // A waiting seed may have been filled by another run meanwhile. Its neighbours in the row
        // are then filled or blocked, both searches stop at once, and the run is that single
        // pixel.
        const QPoint s = seeds.back();
        seeds.pop_back();
        const int y = s.y();
        std::uint8_t* pass = planes.Pass(y);
        std::uint8_t* filled = planes.Filled(y);
        // The seed pixel always belongs.
        const int right = Find(pass, filled, s.x() + 1, endX, false) - 1;
        const int left = FindLeftBlocked(pass, filled, s.x() - 1, minX - 1) + 1;
        SetBits(filled, left, right + 1);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
        // Only pixels straight above and below the run are examined, which makes the fill
        // 4-connected.
        for (int ny : {y + 1, y - 1}) {
            if (ny < minY || ny >= endY)
                continue;
            const std::uint8_t* np = planes.Pass(ny);
            const std::uint8_t* nf = planes.Filled(ny);
            int x = left;
            while (x <= right) {
                x = Find(np, nf, x, right + 1, true);
                if (x > right)
                    break;
                const int end = Find(np, nf, x, right + 1, false);
                // One seed per free stretch is enough, since popping it extends the run both ways.
                // For a run 2..9 with free pixels 3..4 and 7..12 in the next row, the seeds are 4
                // and 9, and the second later grows to 12.
                seeds.emplace_back(end - 1, ny);
                x = end;
            }
        }
    }
    if (layerMask)
        layerMask->EndScanLine();
    image.EndScanLine();
    // Filled bits exist only in rows top to bottom, so the mask starts at row top, which is passed
    // again as the vertical position.
    out = TRegion::FromMask(planes.Filled(top), w, bottom - top + 1, std::ptrdiff_t(planes.RowBytes()), 1, 0, top);
    return OUTLINE_OK;
}

// `out` is assigned only on success. The start pixel must lie in the image but need not lie within
// the limits.
bool SimilarRegion(TUnionBitmap& image, QPoint start, const TColorTest& given, TRegion& out, const QRect& limits) {
    LOG_SCOPE("");
    const int w = image.Width, h = image.Height;
    if (w <= 0 || h <= 0 || start.x() < 0 || start.y() < 0 || start.x() >= w || start.y() >= h)
        return false;
    const QRect usable = Usable(image, limits);
    if (usable.isEmpty())
        return false;
    if (!image.BeginScanLine())
        return false;
    TColorTest test = given;
    const std::uint32_t reference = PixelValue(image.GetScanLine(start.y()), start.x(), image.BitsPerPixel);
    if (test.Kind == TColorTestKind::Multi8 && !test.Chosen[reference & 0xFF]) {
        image.EndScanLine();
        return false;
    }
    // Surface tests take their colour from the start pixel, overriding the given PickColor; Border
    // and Magic tests keep the values they came with.
    if (test.Kind == TColorTestKind::Surface8 || test.Kind == TColorTestKind::Surface24)
        test.PickColor = reference;
    const std::size_t rowBytes = (std::size_t(w) + 7) / 8;
    // Only the rows of the usable part are read; its columns are cut out after.
    const int rows = usable.height();
    std::vector<std::uint8_t> bits;
    try {
        bits.assign(rowBytes * std::size_t(rows), 0);
    } catch (const std::bad_alloc&) {
        image.EndScanLine();
        return false;
    }
    for (int r = 0; r < rows; ++r)
        test.EvaluateRow(image.GetScanLine(usable.top() + r), w, nullptr, bits.data() + rowBytes * std::size_t(r));
    image.EndScanLine();
    out = TRegion::FromMask(bits.data(), w, rows, std::ptrdiff_t(rowBytes), 1, 0, usable.top());
    // Rows were evaluated over the full image width, so the cut is needed only when the usable
    // part is narrower.
    if (usable.width() != w)
        out = out.Intersected(TRegion::FromRect(usable.left(), usable.top(), usable.right() + 1, usable.bottom() + 1));
    return true;
}
