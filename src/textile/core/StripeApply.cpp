/*
 * Covers a layer with a repeated, optionally turned stripe pattern, one row at a time.
 * ApplyStripesWhole has PatternRow build each row, puts protected pixels back into it, and writes
 * the row and then its mask row. PatternRow copies whole tiles when the pattern is not turned and
 * otherwise asks StripeSourcePosition for each pixel.
 */
#include "textile/core/StripeApply.h"

#include "image/UnionBitmap.h"

#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

namespace {

int Wrap(long double v, int period) {
    const long long t = (long long)(v + 0.5L);  // towards zero
    // The remainder takes the sign of t, so a negative one is moved up by a period: -2 with period
    // 10 becomes 8. The period must not be zero.
    int r = int(t % period);
    return r < 0 ? r + period : r;
}

// One layer row of the pattern: at angle 0 the pattern row tiled, else sampled per pixel.
void PatternRow(std::uint8_t* out, int y, int width, const TStripePattern& p, int angle, double c, double s) {
    const int bytes = p.Bytes;
    // Multiples of 360 need no sampling. A row of 10 pixels over a pattern 4 wide is copied as 4,
    // 4 and 2 pixels.
    if (angle % 360 == 0) {
        const std::uint8_t* src = p.Row(y % p.Height);
        const std::size_t rowBytes = std::size_t(p.Width) * bytes;
        std::size_t done = 0;
        const std::size_t total = std::size_t(width) * bytes;
        while (done < total) {
            const std::size_t n = std::min(rowBytes, total - done);
            std::memcpy(out + done, src, n);
            done += n;
        }
        return;
    }
    for (int x = 0; x < width; ++x) {
        int sx = 0, sy = 0;
        StripeSourcePosition(x, y, c, s, p.Width, p.Height, sx, sy);
        std::memcpy(out + std::size_t(x) * bytes, p.Row(sy) + std::size_t(sx) * bytes, std::size_t(bytes));
    }
}

} // namespace

void StripeSourcePosition(int x, int y, double cosPhi, double sinPhi, int pw, int ph, int& sx, int& sy) {
    // Turns the layer position into the pattern's axes. At 90 degrees cosPhi is about 0 and sinPhi
    // is -1, so pixel (3, 0) gives u = 0, v = 3 and takes pattern row 3 % ph.
    const long double u = (long double)x * cosPhi + (long double)y * sinPhi;
    const long double v = (long double)y * cosPhi - (long double)x * sinPhi;
    sx = Wrap(u, pw);
    sy = Wrap(v, ph);
}

bool ApplyStripesWhole(TUnionBitmap& layer, const TStripePattern& pattern, const TStripeApplying& how) {
    if (pattern.Empty()) return true;
    const int bytes = layer.BitsPerPixel == 8 ? 1 : 3;
    if (bytes != pattern.Bytes) return false;
    const int width = layer.Width, height = layer.Height;
    const double phi = 2 * std::numbers::pi - how.AngleDegrees * std::numbers::pi / 180.0;
    const double c = std::cos(phi), s = std::sin(phi);
    std::vector<std::uint8_t> row(std::size_t(width) * bytes), present, mask;
    const bool protect = bytes == 1 && how.Protected;
    // A mask of another depth or size is ignored, not refused, and the stripes are laid without
    // it.
    TUnionBitmap* maskLayer = how.Mask && how.Mask->BitsPerPixel == 8 && how.Mask->Width == width &&
                                      how.Mask->Height == height ? how.Mask : nullptr;
    if (protect) present.resize(row.size());
    if (maskLayer) mask.resize(std::size_t(width));
    for (int y = 0; y < height; ++y) {
        const TTileRect line{0, y, width, y + 1};
        PatternRow(row.data(), y, width, pattern, how.AngleDegrees, c, s);
        // The present row must be read before the write below replaces it. A failure here returns
        // at once, and the rows already written stay changed.
        if (protect && !layer.ReadRowSegment(present.data(), width, line)) return false;
        if (maskLayer && !maskLayer->ReadRowSegment(mask.data(), width, line)) return false;
        for (int x = 0; (protect || maskLayer) && x < width; ++x) {
            if (protect && (*how.Protected)[present[std::size_t(x)]]) {
                row[std::size_t(x)] = present[std::size_t(x)];
                // Skips the clearing below, so the mask value read for this pixel is written back
                // as it was.
                continue;
            }
            if (maskLayer) mask[std::size_t(x)] = 0;
        }
        if (!layer.WriteRowSegment(row.data(), width * bytes, line)) return false;
        if (maskLayer && !maskLayer->WriteRowSegment(mask.data(), width, line)) return false;
    }
    return true;
}
