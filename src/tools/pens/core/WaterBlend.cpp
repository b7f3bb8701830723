#include "tools/pens/core/WaterBlend.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__SSE2__) && defined(__GNUC__)
#include <immintrin.h>
#define WATER_BLEND_WIDE 1
#endif

namespace {

// a + floor((target - a) * m / 65536): what the 16-bit steps compute.
int Step(int a, int target, int m) { return a + ((target - a) * m >> 16); }

// Lane i of the low (half 0) or high (half 1) bytes of a vector, widened to
// 16 bits block by block of 16 bytes, holds this byte of the vector.
int LaneByte(int i, int half) { return 16 * (i / 8) + 8 * half + i % 8; }

#if defined(__SSE2__)
// A vector of 16 bytes blended with the targets and multipliers of its two halves.
__m128i NarrowBlend(__m128i bytes, const __m128i* tv, const __m128i* mv) {
    const __m128i zero = _mm_setzero_si128();
    __m128i lo = _mm_unpacklo_epi8(bytes, zero), hi = _mm_unpackhi_epi8(bytes, zero);
    lo = _mm_add_epi16(lo, _mm_mulhi_epi16(_mm_sub_epi16(tv[0], lo), mv[0]));
    hi = _mm_add_epi16(hi, _mm_mulhi_epi16(_mm_sub_epi16(tv[1], hi), mv[1]));
    return _mm_packus_epi16(lo, hi);
}

// A row of 16 pixels or more, 48 bytes (16 pixels) a step as three vectors of
// 16 bytes; the last 16 pixels are blended first from the bytes as they were
// and put over the end after the steps, which covers what the steps leave.
void NarrowRow(std::uint8_t* p, std::size_t pixels, const std::int16_t (&targets)[6][8],
               const std::int16_t (&multipliers)[6][8]) {
    // Read where they are: a copy in registers would not fit beside the pixels.
    const __m128i* tv = reinterpret_cast<const __m128i*>(targets);
    const __m128i* mv = reinterpret_cast<const __m128i*>(multipliers);
    std::uint8_t* last = p + 3 * (pixels - 16);
    __m128i end[3];
    for (int v = 0; v < 3; ++v)
        end[v] = NarrowBlend(_mm_loadu_si128(reinterpret_cast<const __m128i*>(last + 16 * v)), tv + 2 * v, mv + 2 * v);
    for (std::uint8_t* stop = p + 48 * (pixels / 16); p < stop; p += 48)
        for (int v = 0; v < 3; ++v) {
            __m128i* at = reinterpret_cast<__m128i*>(p + 16 * v);
            _mm_storeu_si128(at, NarrowBlend(_mm_loadu_si128(at), tv + 2 * v, mv + 2 * v));
        }
    for (int v = 0; v < 3; ++v) _mm_storeu_si128(reinterpret_cast<__m128i*>(last + 16 * v), end[v]);
}
#endif

#if defined(WATER_BLEND_WIDE)
// The same with vectors of 32 bytes, 96 bytes (32 pixels) a step: the
// widening and the packing work on each 16-byte block, so the bytes come
// back in their order.
__attribute__((target("avx2"), always_inline)) inline __m256i WideBlend(__m256i bytes, const __m256i* tv,
                                                                       const __m256i* mv) {
    const __m256i zero = _mm256_setzero_si256();
    __m256i lo = _mm256_unpacklo_epi8(bytes, zero), hi = _mm256_unpackhi_epi8(bytes, zero);
    lo = _mm256_add_epi16(lo, _mm256_mulhi_epi16(_mm256_sub_epi16(tv[0], lo), mv[0]));
    hi = _mm256_add_epi16(hi, _mm256_mulhi_epi16(_mm256_sub_epi16(tv[1], hi), mv[1]));
    return _mm256_packus_epi16(lo, hi);
}

__attribute__((target("avx2"))) void WideRow(std::uint8_t* p, std::size_t pixels, const std::int16_t (&targets)[6][16],
                                             const std::int16_t (&multipliers)[6][16]) {
    const __m256i* tv = reinterpret_cast<const __m256i*>(targets);
    const __m256i* mv = reinterpret_cast<const __m256i*>(multipliers);
    std::uint8_t* last = p + 3 * (pixels - 32);
    alignas(32) __m256i end[3];
    for (int v = 0; v < 3; ++v)
        end[v] = WideBlend(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(last + 32 * v)), tv + 2 * v, mv + 2 * v);
    for (std::uint8_t* stop = p + 96 * (pixels / 32); p < stop; p += 96)
        for (int v = 0; v < 3; ++v) {
            __m256i* at = reinterpret_cast<__m256i*>(p + 32 * v);
            _mm256_storeu_si256(at, WideBlend(_mm256_loadu_si256(at), tv + 2 * v, mv + 2 * v));
        }
    for (int v = 0; v < 3; ++v) _mm256_storeu_si256(reinterpret_cast<__m256i*>(last + 32 * v), end[v]);
}

bool HasWideSteps() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

} // namespace

std::uint8_t TWaterBlend::Blend(int a, int b, double k) {
    return std::uint8_t(std::clamp(int(a + (b - a) * k), 0, 255));
}

TWaterBlend::TWaterBlend(int blue, int green, int red, double k, bool wide) : targets_{blue, green, red}, k_(k) {
    const int(&targets)[3] = targets_;
    stepped_ = std::isfinite(k) && k >= 0 && k < 0.49;
    for (int c = 0; c < 3; ++c) {
        for (int a = 0; a < 256; ++a) table_[c][a] = Blend(a, targets[c], k);
        target_[c] = std::int16_t(targets[c] & 0xFF);
        if (!stepped_)
            continue;
        // The multiplier nearest k that gives every entry of the table, if one does.
        const int m0 = int(std::floor(k * 65536.0));
        bool found = false;
        for (const int m : {m0, m0 + 1, m0 - 1, m0 + 2}) {
            if (m < 0 || m > 32767)
                continue;
            bool same = true;
            for (int a = 0; a < 256 && same; ++a) same = Step(a, target_[c], m) == table_[c][a];
            if (same) {
                multiplier_[c] = std::int16_t(m);
                found = true;
                break;
            }
        }
        stepped_ = found;
    }
#if defined(WATER_BLEND_WIDE)
    wide_ = stepped_ && wide && HasWideSteps();
#else
    (void)wide;
#endif
    // Vector v of a step starts at byte 16 v (narrow) or 32 v (wide) of it.
    for (int v = 0; v < 3; ++v)
        for (int half = 0; half < 2; ++half) {
            for (int i = 0; i < 8; ++i) {
                const int c = (16 * v + LaneByte(i, half)) % 3;
                narrowTarget_[2 * v + half][i] = target_[c];
                narrowMultiplier_[2 * v + half][i] = multiplier_[c];
            }
            for (int i = 0; i < 16; ++i) {
                const int c = (32 * v + LaneByte(i, half)) % 3;
                wideTarget_[2 * v + half][i] = target_[c];
                wideMultiplier_[2 * v + half][i] = multiplier_[c];
            }
        }
}

void TWaterBlend::TableRow(std::uint8_t* p, std::size_t pixels) const {
    for (std::uint8_t* end = p + 3 * pixels; p < end; p += 3) {
        p[0] = table_[0][p[0]];
        p[1] = table_[1][p[1]];
        p[2] = table_[2][p[2]];
    }
}

void TWaterBlend::Row(std::uint8_t* p, std::size_t pixels) const {
#if defined(WATER_BLEND_WIDE)
    if (wide_ && pixels >= 32) {
        WideRow(p, pixels, wideTarget_, wideMultiplier_);
        return;
    }
#endif
#if defined(__SSE2__)
    if (stepped_ && pixels >= 16) {
        NarrowRow(p, pixels, narrowTarget_, narrowMultiplier_);
        return;
    }
#endif
    TableRow(p, pixels);
}
