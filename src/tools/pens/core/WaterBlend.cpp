#include "tools/pens/core/WaterBlend.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// a + floor((target - a) * m / 65536): what the 16-bit steps compute.
int Step(int a, int target, int m) { return a + ((target - a) * m >> 16); }

} // namespace

std::uint8_t TWaterBlend::Blend(int a, int b, double k) {
    return std::uint8_t(std::clamp(int(a + (b - a) * k), 0, 255));
}

TWaterBlend::TWaterBlend(int blue, int green, int red, double k) : targets_{blue, green, red}, k_(k) {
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
}

void TWaterBlend::TableRow(std::uint8_t* p, std::size_t pixels) const {
    for (std::uint8_t* end = p + 3 * pixels; p < end; p += 3) {
        p[0] = table_[0][p[0]];
        p[1] = table_[1][p[1]];
        p[2] = table_[2][p[2]];
    }
}

void TWaterBlend::Row(std::uint8_t* p, std::size_t pixels) const {
#if defined(__SSE2__)
    if (stepped_ && pixels >= 16) {
        // 48 bytes (16 pixels) a step as three vectors of 16 bytes; byte j of
        // vector v belongs to channel (16 v + j) mod 3. Each vector is blended
        // as two halves of eight 16-bit lanes.
        alignas(16) std::int16_t t[6][8], m[6][8];
        for (int half = 0; half < 6; ++half)
            for (int j = 0; j < 8; ++j) {
                const int c = (8 * half + j) % 3;
                t[half][j] = target_[c];
                m[half][j] = multiplier_[c];
            }
        const __m128i zero = _mm_setzero_si128();
        __m128i tv[6], mv[6];
        for (int half = 0; half < 6; ++half) {
            tv[half] = _mm_load_si128(reinterpret_cast<const __m128i*>(t[half]));
            mv[half] = _mm_load_si128(reinterpret_cast<const __m128i*>(m[half]));
        }
        const auto blend = [&](__m128i a, int half) {
            return _mm_add_epi16(a, _mm_mulhi_epi16(_mm_sub_epi16(tv[half], a), mv[half]));
        };
        std::size_t done = 0;
        for (; done + 16 <= pixels; done += 16, p += 48) {
            for (int v = 0; v < 3; ++v) {
                __m128i* at = reinterpret_cast<__m128i*>(p + 16 * v);
                const __m128i bytes = _mm_loadu_si128(at);
                const __m128i lo = blend(_mm_unpacklo_epi8(bytes, zero), 2 * v);
                const __m128i hi = blend(_mm_unpackhi_epi8(bytes, zero), 2 * v + 1);
                _mm_storeu_si128(at, _mm_packus_epi16(lo, hi));
            }
        }
        TableRow(p, pixels - done);
        return;
    }
#endif
    TableRow(p, pixels);
}
