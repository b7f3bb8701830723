/*
 * Stores pictures as single blocks of rows and scales them by nearest pixel or by bilinear
 * blending. The nearest-pixel functions share one column rule, and the run scaler computes the
 * same result for mask rows as intervals instead of pixels. The bilinear scaler is started once
 * and then delivers target rows, keeping two blended source rows between calls. Failed allocations
 * are reported as false by the functions that return a bool.
 */
#include "tools/transform/core/ReproPlane.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

namespace repro_plane {

// Rows beyond this many bytes are not made: far beyond any design the
// program opens, and a product that fits every size type below.
constexpr std::uint64_t kMaxPlaneBytes = std::uint64_t(1) << 36;

// The first target column at or after which source column `a` is taken:
// a * target / source, rounded up.
std::int32_t FirstTargetColumn(std::int64_t a, std::int32_t target, std::int32_t source) {
    // Inverse of the nearest-pixel rule: column x takes a source column of at least a exactly when
    // x >= a * target / source. From 4 to 10 columns, a = 1 gives 3: column 3 takes 12 / 10 = 1,
    // column 2 still takes 0. The 64-bit type of a keeps the product from overflowing.
    return std::int32_t((a * target + source - 1) / source);
}

} // namespace repro_plane
using namespace repro_plane;

std::vector<std::int32_t> NearestColumns(std::int32_t target, std::int32_t source) {
    std::vector<std::int32_t> map(static_cast<std::size_t>(target));
    // As x stays below target, the quotient stays below source, so the map can index a source row
    // without further checks.
    for (std::int32_t x = 0; x < target; ++x) map[std::size_t(x)] = std::int32_t(std::int64_t(x) * source / target);
    return map;
}

void NearestRow(const std::uint8_t* s, int bits, const std::vector<std::int32_t>& columns, std::uint8_t* t) {
    const std::int32_t w = std::int32_t(columns.size());
    switch (bits) {
    case 8:
        for (std::int32_t x = 0; x < w; ++x) t[x] = s[columns[std::size_t(x)]];
        break;
    case 24:
        for (std::int32_t x = 0; x < w; ++x) {
            const std::uint8_t* p = s + std::size_t(columns[std::size_t(x)]) * 3;
            t[3 * x] = p[0];
            t[3 * x + 1] = p[1];
            t[3 * x + 2] = p[2];
        }
        break;
    default:
        for (std::int32_t x = 0; x < w; ++x) SetBitAt(t, x, MarkedAt(s, 1, columns[std::size_t(x)]));
        break;
    }
}

namespace repro_plane {

// The first pixel at or after x of a mask row whose mark is `marked`
// (sourceWidth when none): whole bytes of a 1-bit row or eight bytes of an
// 8-bit row at a time where none can be.
std::int32_t NextWithMark(const std::uint8_t* row, int bits, std::int32_t x, std::int32_t sourceWidth, bool marked) {
    if (bits == 8) {
        if (!marked) {
            const void* zero = x < sourceWidth ? std::memchr(row + x, 0, std::size_t(sourceWidth - x)) : nullptr;
            return zero ? std::int32_t(static_cast<const std::uint8_t*>(zero) - row) : sourceWidth;
        }
        // Eight bytes are tested as one number; only zero or not matters, so byte order does not.
        // The memcpy allows any alignment, and the loop after it finds the exact byte and handles
        // the tail.
        for (std::uint64_t eight = 0; x + 8 <= sourceWidth; x += 8) {
            std::memcpy(&eight, row + x, 8);
            if (eight != 0) break;
        }
        while (x < sourceWidth && row[x] == 0) ++x;
        return std::min(x, sourceWidth);
    }
    const std::uint8_t none = marked ? 0x00 : 0xFF;  // a byte without the wanted mark
    while (x < sourceWidth) {
        if ((x & 7) == 0 && row[x >> 3] == none) {
            x += 8;
            continue;
        }
        if (MarkedAt(row, 1, x) == marked) return x;
        ++x;
    }
    // A byte skip can carry x past the width in the last, partly used byte, so the width is
    // returned and not x.
    return sourceWidth;
}

} // namespace repro_plane

void ScaledRuns(const std::uint8_t* row, int bits, std::int32_t sourceWidth, std::int32_t width, bool marked,
                std::vector<TPlaneRun>& out) {
    out.clear();
    for (std::int32_t x = NextWithMark(row, bits, 0, sourceWidth, marked); x < sourceWidth;
         x = NextWithMark(row, bits, x, sourceWidth, marked)) {
        const std::int32_t start = x;
        x = NextWithMark(row, bits, x, sourceWidth, !marked);
        const std::int32_t from = FirstTargetColumn(start, width, sourceWidth);
        const std::int32_t to = FirstTargetColumn(x, width, sourceWidth);
        // From 10 to 3 columns only source columns 0, 3 and 6 are taken, so run [1, 3) becomes [1,
        // 1) and is dropped. Runs [0, 1) and [3, 5) become [0, 1) and [1, 2), which are joined to
        // [0, 2).
        if (from >= to) continue;
        if (!out.empty() && out.back().to >= from) out.back().to = to;
        else out.push_back({from, to});
    }
}

bool TReproPlane::Create(std::int32_t w, std::int32_t h, int bits, std::uint8_t fill) {
    Clear();
    if (w <= 0 || h <= 0 || (bits != 1 && bits != 8 && bits != 24)) return false;
    // Computed in 64 bits: even the largest width and height at 24 bits stay below 2^64, so the
    // limit check sees the true product.
    const std::uint64_t rowBytes = (std::uint64_t(w) * std::uint64_t(bits) + 7) / 8;
    if (rowBytes * std::uint64_t(h) > kMaxPlaneBytes) return false;
    try {
        bytes.assign(std::size_t(rowBytes * std::uint64_t(h)), fill);
    } catch (const std::bad_alloc&) {
        bytes.clear();
        return false;
    }
    // The dimensions are set only once the block exists, so a failed call leaves width, height and
    // stride at 0.
    width = w;
    height = h;
    bitsPerPixel = bits;
    stride = std::size_t(rowBytes);
    return true;
}

void TReproPlane::Clear() {
    // Swapping with a temporary gives the memory back; clear() alone would keep the capacity.
    std::vector<std::uint8_t>().swap(bytes);
    width = height = 0;
    stride = 0;
}

// The target must be a different plane from the source, because Create empties it before any
// source row is read.
bool ScaleNearest(const TReproPlane& source, std::int32_t w, std::int32_t h, TReproPlane& target) {
    if (source.Empty() || !target.Create(w, h, source.bitsPerPixel)) return false;
    std::vector<std::int32_t> columns;
    try {
        columns = NearestColumns(w, source.width);
    } catch (const std::bad_alloc&) {
        target.Clear();
        return false;
    }
    std::int32_t lastRow = -1;
    for (std::int32_t y = 0; y < h; ++y) {
        // Source rows never go backwards as y grows, so comparing with the last one finds every
        // repeat.
        const std::int32_t sy = std::int32_t(std::int64_t(y) * source.height / h);
        std::uint8_t* t = target.Row(y);
        // Enlarged rows repeat: the row made for the same source row is copied.
        if (sy == lastRow) {
            std::memcpy(t, target.Row(y - 1), target.stride);
            continue;
        }
        lastRow = sy;
        NearestRow(source.Row(sy), source.bitsPerPixel, columns, t);
    }
    return true;
}

std::vector<TBilinearRows::TTap> TBilinearRows::Taps(std::int32_t target, std::int32_t source) {
    std::vector<TTap> taps(static_cast<std::size_t>(target));
    const double scale = double(source) / target;
    for (std::int32_t x = 0; x < target; ++x) {
        // From 2 to 4 pixels the centres fall at -0.25, 0.25, 0.75 and 1.25. Clamped to 0..1 they
        // give second-pixel weights of 0, 64, 192 and 0. Rounding can bring a weight to 256, which
        // takes the second pixel alone.
        double at = (x + 0.5) * scale - 0.5;
        at = std::clamp(at, 0.0, double(source - 1));
        const std::int32_t first = std::int32_t(at);
        const std::int32_t second = std::min(first + 1, source - 1);
        taps[std::size_t(x)] = {first, second, std::uint32_t((at - first) * 256.0 + 0.5)};
    }
    return taps;
}

// One source row blended across: each channel times 256.
void TBilinearRows::BlendAcross(std::int32_t sourceRow, std::uint16_t* out) const {
    const std::uint8_t* s = source_->Row(sourceRow);
    const std::size_t n = across_.size();
    for (std::size_t x = 0; x < n; ++x) {
        const TTap& t = across_[x];
        const std::uint8_t* a = s + std::size_t(t.first) * 3;
        const std::uint8_t* b = s + std::size_t(t.second) * 3;
        // The weights add up to 256, so a channel reaches at most 255 * 256 = 65280 and fits 16
        // bits.
        const std::uint32_t wb = t.weight, wa = 256 - wb;
        out[3 * x] = std::uint16_t(a[0] * wa + b[0] * wb);
        out[3 * x + 1] = std::uint16_t(a[1] * wa + b[1] * wb);
        out[3 * x + 2] = std::uint16_t(a[2] * wa + b[2] * wb);
    }
}

bool TBilinearRows::Start(const TReproPlane& source, std::int32_t w, std::int32_t h) {
    if (source.Empty() || source.bitsPerPixel != 24 || w <= 0 || h <= 0) return false;
    try {
        across_ = Taps(w, source.width);
        down_ = Taps(h, source.height);
        upper_.assign(std::size_t(w) * 3, 0);
        lower_.assign(std::size_t(w) * 3, 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    source_ = &source;
    // Forgets rows blended for an earlier picture; -1 matches no source row, so the first request
    // blends afresh.
    upperRow_ = lowerRow_ = -1;
    return true;
}

void TBilinearRows::Row(std::int32_t y, std::uint8_t* out) {
    const TTap& t = down_[std::size_t(y)];
    if (t.first != upperRow_) {
        // Going down, the old lower row often becomes the new upper one, and swapping the buffers
        // saves blending it again. The row numbers must move with their buffers. Another order of
        // y costs more blending but gives the same pixels.
        if (t.first == lowerRow_) {
            upper_.swap(lower_);
            std::swap(upperRow_, lowerRow_);
        } else {
            BlendAcross(t.first, upper_.data());
            upperRow_ = t.first;
        }
    }
    if (t.second != lowerRow_) {
        BlendAcross(t.second, lower_.data());
        lowerRow_ = t.second;
    }
    const std::uint32_t wb = t.weight, wa = 256 - wb;
    const std::size_t n = upper_.size();
    // Both passes scale by 256, so the shift by 16 removes the two factors and 32768 rounds to
    // nearest. The largest sum, 65280 * 256 + 32768, fits 32 bits and yields 255.
    for (std::size_t i = 0; i < n; ++i) out[i] = std::uint8_t((upper_[i] * wa + lower_[i] * wb + 32768) >> 16);
}
