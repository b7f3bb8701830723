#include "tools/transform/core/ReproPlane.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

namespace repro_plane {

// Rows beyond this many bytes are not made: far beyond any design the
// program opens, and a product that fits every size type below.
constexpr std::uint64_t kMaxPlaneBytes = std::uint64_t(1) << 36;

// Source column (or row) of every target column: x * W / w, truncated.
std::vector<std::int32_t> NearestMap(std::int32_t target, std::int32_t source) {
    std::vector<std::int32_t> map(static_cast<std::size_t>(target));
    for (std::int32_t x = 0; x < target; ++x) map[std::size_t(x)] = std::int32_t(std::int64_t(x) * source / target);
    return map;
}

} // namespace repro_plane
using namespace repro_plane;

bool TReproPlane::Create(std::int32_t w, std::int32_t h, int bits, std::uint8_t fill) {
    Clear();
    if (w <= 0 || h <= 0 || (bits != 1 && bits != 8 && bits != 24)) return false;
    const std::uint64_t rowBytes = (std::uint64_t(w) * std::uint64_t(bits) + 7) / 8;
    if (rowBytes * std::uint64_t(h) > kMaxPlaneBytes) return false;
    try {
        bytes.assign(std::size_t(rowBytes * std::uint64_t(h)), fill);
    } catch (const std::bad_alloc&) {
        bytes.clear();
        return false;
    }
    width = w;
    height = h;
    bitsPerPixel = bits;
    stride = std::size_t(rowBytes);
    return true;
}

void TReproPlane::Clear() {
    std::vector<std::uint8_t>().swap(bytes);
    width = height = 0;
    stride = 0;
}

bool ScaleNearest(const TReproPlane& source, std::int32_t w, std::int32_t h, TReproPlane& target) {
    if (source.Empty() || !target.Create(w, h, source.bitsPerPixel)) return false;
    const std::vector<std::int32_t> columns = NearestMap(w, source.width);
    std::int32_t lastRow = -1;
    for (std::int32_t y = 0; y < h; ++y) {
        const std::int32_t sy = std::int32_t(std::int64_t(y) * source.height / h);
        std::uint8_t* t = target.Row(y);
        // Enlarged rows repeat: the row made for the same source row is copied.
        if (sy == lastRow) {
            std::memcpy(t, target.Row(y - 1), target.stride);
            continue;
        }
        lastRow = sy;
        const std::uint8_t* s = source.Row(sy);
        switch (source.bitsPerPixel) {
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
    return true;
}

namespace repro_plane {

// One axis of the bilinear mapping: the two source positions of every target
// position and the weight of the second, in 1/256.
struct TLinearTap {
    std::int32_t first, second;
    std::uint32_t weight;
};

std::vector<TLinearTap> LinearTaps(std::int32_t target, std::int32_t source) {
    std::vector<TLinearTap> taps(static_cast<std::size_t>(target));
    const double scale = double(source) / target;
    for (std::int32_t x = 0; x < target; ++x) {
        double at = (x + 0.5) * scale - 0.5;
        at = std::clamp(at, 0.0, double(source - 1));
        const std::int32_t first = std::int32_t(at);
        const std::int32_t second = std::min(first + 1, source - 1);
        taps[std::size_t(x)] = {first, second, std::uint32_t((at - first) * 256.0 + 0.5)};
    }
    return taps;
}

// One source row blended across: each channel times 256.
void BlendAcross(const std::uint8_t* s, const std::vector<TLinearTap>& taps, std::uint16_t* out) {
    const std::size_t n = taps.size();
    for (std::size_t x = 0; x < n; ++x) {
        const TLinearTap& t = taps[x];
        const std::uint8_t* a = s + std::size_t(t.first) * 3;
        const std::uint8_t* b = s + std::size_t(t.second) * 3;
        const std::uint32_t wb = t.weight, wa = 256 - wb;
        out[3 * x] = std::uint16_t(a[0] * wa + b[0] * wb);
        out[3 * x + 1] = std::uint16_t(a[1] * wa + b[1] * wb);
        out[3 * x + 2] = std::uint16_t(a[2] * wa + b[2] * wb);
    }
}

} // namespace repro_plane
using namespace repro_plane;

bool ScaleBilinear(const TReproPlane& source, std::int32_t w, std::int32_t h, TReproPlane& target) {
    if (source.Empty() || source.bitsPerPixel != 24 || !target.Create(w, h, 24)) return false;
    const std::vector<TLinearTap> across = LinearTaps(w, source.width);
    const std::vector<TLinearTap> down = LinearTaps(h, source.height);
    std::vector<std::uint16_t> upper, lower;
    try {
        upper.resize(std::size_t(w) * 3);
        lower.resize(std::size_t(w) * 3);
    } catch (const std::bad_alloc&) {
        target.Clear();
        return false;
    }
    // The two blended source rows of the previous target row are kept while
    // the next target row needs the same ones.
    std::int32_t upperRow = -1, lowerRow = -1;
    const std::size_t n = std::size_t(w) * 3;
    for (std::int32_t y = 0; y < h; ++y) {
        const TLinearTap& t = down[std::size_t(y)];
        if (t.first != upperRow) {
            if (t.first == lowerRow) {
                upper.swap(lower);
                std::swap(upperRow, lowerRow);
            } else {
                BlendAcross(source.Row(t.first), across, upper.data());
                upperRow = t.first;
            }
        }
        if (t.second != lowerRow) {
            BlendAcross(source.Row(t.second), across, lower.data());
            lowerRow = t.second;
        }
        const std::uint32_t wb = t.weight, wa = 256 - wb;
        std::uint8_t* out = target.Row(y);
        for (std::size_t i = 0; i < n; ++i) out[i] = std::uint8_t((upper[i] * wa + lower[i] * wb + 32768) >> 16);
    }
    return true;
}
