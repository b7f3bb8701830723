/*
 * Traces the band by passing bit planes through a fixed chain of steps: match rows, flood fill
 * from the seed, border, start pixel, ring, stamped footprint, and finally runs of pixels. Most
 * steps handle 64 pixels as one word, with pixel x at bit x & 63 of word x >> 6. The match plane
 * is reused for the border and then for the band, so the order of steps matters: a plane may be
 * cleared only after its last reader is done. Boxes passed between the steps have exclusive right
 * and bottom sides.
 */
#include "tools/draw/core/OutlineTrace.h"

#include <algorithm>
#include <cmath>
#include <new>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

bool TBitPlane::Create(int width, int height) {
    if (width <= 0 || height <= 0 || (long long)width * height > (1LL << 34))
        return false;
    // Rows are padded to whole words, so 100 pixels take 2 words and the last 28 bits belong to no
    // pixel.
    width_ = width, height_ = height, words_ = (width + 63) / 64;
    try {
        // Clears old contents as well as sizing the plane, which lets a reused workspace start
        // from zero.
        bits_.assign(size_t(words_) * size_t(height), 0);
    } catch (const std::bad_alloc&) {
        // Zero sizes keep the plane from claiming rows it may not hold.
        width_ = height_ = words_ = 0;
        return false;
    }
    return true;
}

void MatchBytes(const std::uint8_t* row, int width, std::uint8_t value, std::uint64_t* out) {
    int x = 0;
#if defined(__SSE2__)
    const __m128i want = _mm_set1_epi8(char(value));
    const auto mask16 = [&](int at) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + at));
        // Equal bytes become 0xFF and movemask gathers their top bits, one per pixel. The 16-bit
        // cast keeps the upper bits clear before the shifts that join four masks.
        return std::uint64_t(std::uint16_t(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, want))));
    };
    for (; x + 64 <= width; x += 64)
        out[x >> 6] = mask16(x) | mask16(x + 16) << 16 | mask16(x + 32) << 32 | mask16(x + 48) << 48;
#endif
    // Takes the remaining pixels, or the whole row without SSE2. x is still a multiple of 64 here,
    // so each pass writes one full word and leaves its padding bits zero.
    for (; x < width; x += 64) {
        std::uint64_t word = 0;
        const int n = std::min(64, width - x);
        for (int i = 0; i < n; ++i)
            word |= std::uint64_t(row[x + i] == value) << i;
        out[x >> 6] = word;
    }
}

TOutlineFootprint MakeOutlineFootprint(int penWidth, int shape) {
    TOutlineFootprint pen;
    const int w = std::max(penWidth, 1);
    pen.reach = w - 1;
    pen.halfWidth.assign(size_t(2 * pen.reach + 1), 0);
    for (int j = -pen.reach; j <= pen.reach; ++j) {
        int h = pen.reach;
        if (shape == 0 && w > 1) {
            // r exceeds the reach by a half, so the root stays real on the outermost rows. For
            // width 3 the reach is 2, r is 2.5 and the half widths are 1, 2, 2, 2, 1.
            const double r = w - 0.5;
            h = std::min(pen.reach, int(std::sqrt(r * r - double(j) * j)));
        }
        pen.halfWidth[size_t(j + pen.reach)] = w == 1 ? 0 : h;
    }
    return pen;
}

namespace {

// Bits x0 .. x1 (inclusive) of word `word` of a row.
std::uint64_t RangeMask(int word, int x0, int x1) {
    const int lo = std::max(x0 - word * 64, 0), hi = std::min(x1 - word * 64, 63);
    if (lo > hi)
        return 0;
    // Shifting a 64-bit value by 64 is undefined, so a range that reaches bit 63 gets its full
    // mask directly. For word 1 with x0 = 70 and x1 = 200, bits 6 to 63 are set.
    const std::uint64_t upper = hi == 63 ? ~std::uint64_t(0) : ((std::uint64_t(1) << (hi + 1)) - 1);
    return upper & ~((std::uint64_t(1) << lo) - 1);
}

// A pixel waiting on a work stack, in the fill as a run's seed and in the ring as a pixel whose
// neighbours are still to be looked at.
struct TSpan {
    int x, y;
};

// Four-connected scan-line fill of the matching pixels from the seed into
// `area`, a word of 64 pixels at a time.
void FillArea(const TBitPlane& match, TBitPlane& area, TDrawPoint seed, const TTraceLimit& lim, TTraceLimit& rc) {
    std::vector<TSpan> stack{{seed.x, seed.y}};
    rc = {seed.x, seed.y, seed.x + 1, seed.y + 1};
    // Open means matching and not filled yet. Filling a run closes it, which is what makes the
    // loop end.
    const auto openWord = [&](int y, int w) { return match.row(y)[w] & ~area.row(y)[w]; };
    const auto open = [&](int x, int y) { return (openWord(y, x >> 6) >> (x & 63)) & 1u; };
    while (!stack.empty()) {
        const TSpan s = stack.back();
        stack.pop_back();
        // Several filled runs can seed the same neighbour run, so a seed may already be filled
        // when its turn comes.
        if (!open(s.x, s.y))
            continue;
        // Right: to the first closed pixel.
        int r = s.x;
        for (int w = s.x >> 6;; ++w) {
            const int from = w == (s.x >> 6) ? (s.x & 63) : 0;
            // The shift drops pixels left of the start and brings in zeros at the top, which read
            // as not closed and carry the scan into the next word. With a seed at 70 and the first
            // closed pixel at 75, from is 6, the count is 5 and r is 74.
            const std::uint64_t closed = ~openWord(s.y, w) >> from;
            if (closed) {
                r = w * 64 + from + __builtin_ctzll(closed) - 1;
                break;
            }
            if ((w + 1) * 64 >= lim.right) {
                r = lim.right - 1;
                break;
            }
        }
        r = std::min(r, lim.right - 1);
        // Left: to the last closed pixel before the seed.
        int l = s.x;
        for (int w = s.x >> 6;; --w) {
            const int upto = w == (s.x >> 6) ? (s.x & 63) : 63;
            // The mirror of the scan to the right: the shift moves the start pixel to bit 63, and
            // the leading zeros count the open pixels going left. With a seed at 70 and a closed
            // pixel at 66, the count is 4 and l is 67.
            const std::uint64_t closed = (~openWord(s.y, w)) << (63 - upto);
            if (closed) {
                l = w * 64 + upto - __builtin_clzll(closed) + 1;
                break;
            }
            if (w == 0 || w * 64 <= lim.left) {
                l = lim.left;
                break;
            }
        }
        l = std::max(l, lim.left);
        std::uint64_t* row = area.row(s.y);
        for (int w = l >> 6; w <= r >> 6; ++w)
            row[w] |= RangeMask(w, l, r);
        rc.left = std::min(rc.left, l), rc.right = std::max(rc.right, r + 1);
        rc.top = std::min(rc.top, s.y), rc.bottom = std::max(rc.bottom, s.y + 1);
        // Every run of open pixels above and below [l, r] gets one seed.
        for (int ny : {s.y - 1, s.y + 1}) {
            if (ny < lim.top || ny >= lim.bottom)
                continue;
            bool previous = false;
            for (int w = l >> 6; w <= r >> 6; ++w) {
                const std::uint64_t bits = openWord(ny, w) & RangeMask(w, l, r);
                // Starts of runs: set bits whose lower neighbour (or the previous word's last) is clear.
                const std::uint64_t starts = bits & ~((bits << 1) | (previous ? 1u : 0u));
                std::uint64_t m = starts;
                while (m) {
                    stack.push_back({w * 64 + __builtin_ctzll(m), ny});
                    m &= m - 1;
                }
                previous = (bits >> 63) & 1u;
            }
        }
    }
}

// Area pixels with a four-neighbour outside the area, never on the limit's
// first or last row or column (word-wise).
void FindBorder(const TBitPlane& area, TBitPlane& border, const TTraceLimit& rc, const TTraceLimit& lim) {
    const int words = area.Words();
    // Staying one row and column inside the limit also keeps the reads of y - 1 and y + 1 within
    // the plane.
    const int y0 = std::max(rc.top, lim.top + 1), y1 = std::min(rc.bottom, lim.bottom - 1);
    const int x0 = std::max(rc.left, lim.left + 1), x1 = std::min(rc.right, lim.right - 1) - 1;
    if (x0 > x1)
        return;
    for (int y = y0; y < y1; ++y) {
        const std::uint64_t *up = area.row(y - 1), *mid = area.row(y), *down = area.row(y + 1);
        std::uint64_t* out = border.row(y);
        for (int w = x0 >> 6; w <= x1 >> 6 && w < words; ++w) {
            // Bit x now tells whether pixel x - 1 is in the area; bit 0 comes from the top bit of
            // the word before. The next line does the same for x + 1.
            const std::uint64_t left = (mid[w] << 1) | (w > 0 ? mid[w - 1] >> 63 : 0);
            const std::uint64_t right = (mid[w] >> 1) | (w + 1 < words ? mid[w + 1] << 63 : 0);
            // A pixel with all four neighbours in the area is interior; the remaining area pixels
            // are border.
            const std::uint64_t inner = left & right & up[w] & down[w];
            out[w] = mid[w] & ~inner & RangeMask(w, x0, x1);
        }
    }
}

// The border pixel nearest the seed along the widening search rings.
bool FindStart(const TBitPlane& border, TDrawPoint seed, int width, int height, TDrawPoint& start) {
    int r = 0, i = 0;
    for (;;) {
        // The offset and radius grow together, so a radius is probed at one offset and its mirror
        // images, not all the way round. The sequence starts with the seed itself, then its four
        // direct neighbours at r = 1, then the diagonals at r = 2. Keeping i within 0.75 r also
        // keeps the root below real.
        if (i > 0.75 * r) {
            i = 0;
            continue;
        }
        const int d = int(std::sqrt(double(r) * r - double(i) * i));
        const TDrawPoint candidates[8] = {{seed.x + i, seed.y + d}, {seed.x - i, seed.y + d}, {seed.x + i, seed.y - d},
                                          {seed.x - i, seed.y - d}, {seed.x + d, seed.y + i}, {seed.x + d, seed.y - i},
                                          {seed.x - d, seed.y + i}, {seed.x - d, seed.y - i}};
        for (const TDrawPoint& p : candidates) {
            if (p.x >= 0 && p.y >= 0 && p.x < width && p.y < height && border.Get(p.x, p.y)) {
                start = p;
                return true;
            }
        }
        // Gives up once the radius exceeds both sides; the caller then returns its default result,
        // NoBorder.
        if (r > width && r > height)
            return false;
        ++r, ++i;
    }
}

// The eight-connected border pixels holding the start pixel, taken out of `border`.
void TakeRing(TBitPlane& border, TBitPlane& ring, TDrawPoint start, TTraceLimit& ringBox) {
    std::vector<TSpan> stack{{start.x, start.y}};
    border.Clear(start.x, start.y);
    ring.Set(start.x, start.y);
    ringBox = {start.x, start.y, start.x + 1, start.y + 1};
    while (!stack.empty()) {
        const TSpan p = stack.back();
        stack.pop_back();
        for (int y = std::max(p.y - 1, 0); y <= std::min(p.y + 1, border.Height() - 1); ++y)
            for (int x = std::max(p.x - 1, 0); x <= std::min(p.x + 1, border.Width() - 1); ++x)
                if (border.Get(x, y)) {
                    // Cleared as soon as it is found, not when popped, so no pixel enters the
                    // stack twice.
                    border.Clear(x, y);
                    ring.Set(x, y);
                    stack.push_back({x, y});
                    ringBox.left = std::min(ringBox.left, x), ringBox.right = std::max(ringBox.right, x + 1);
                    ringBox.top = std::min(ringBox.top, y), ringBox.bottom = std::max(ringBox.bottom, y + 1);
                }
    }
}

} // namespace

TOutlineTrace TraceOutline(int width, int height, const TRowMatcher& matches, TDrawPoint seed, TTraceLimit limit,
                           const TOutlineFootprint& pen) {
    // These planes last for one call; a caller that traces repeatedly can pass a workspace to keep
    // their memory.
    TTraceWorkspace workspace;
    return TraceOutline(width, height, matches, seed, limit, pen, workspace);
}

TOutlineTrace TraceOutline(int width, int height, const TRowMatcher& matches, TDrawPoint seed, TTraceLimit limit,
                           const TOutlineFootprint& pen, TTraceWorkspace& workspace) {
    TOutlineTrace trace;
    // Clipping comes first because the later steps index rows and words by this limit without
    // checking it against the image.
    limit.left = std::max(limit.left, 0), limit.top = std::max(limit.top, 0);
    limit.right = std::min(limit.right, width), limit.bottom = std::min(limit.bottom, height);
    if (seed.x < limit.left || seed.y < limit.top || seed.x >= limit.right || seed.y >= limit.bottom)
        return trace;
    TBitPlane &match = workspace.match, &area = workspace.area, &ring = workspace.ring;
    if (!match.Create(width, height) || !area.Create(width, height) || !ring.Create(width, height)) {
        trace.result = TTraceResult::OutOfMemory;
        return trace;
    }
    for (int y = limit.top; y < limit.bottom; ++y) {
        matches(y, match.row(y));
        std::uint64_t* row = match.row(y);
        // Masks off pixels outside the limit and any padding bits the matcher set, so the fill
        // meets closed pixels there. Rows outside the limit stay zero from Create.
        for (int w = 0; w < match.Words(); ++w)
            row[w] &= RangeMask(w, limit.left, limit.right - 1);
    }
    if (!match.Get(seed.x, seed.y)) {
        trace.result = TTraceResult::NoBorder;
        return trace;
    }
    TTraceLimit rc;
    FillArea(match, area, seed, limit, rc);
    // The matching pixels are not needed any more: their plane takes the border.
    TBitPlane& border = match;
    // FindBorder writes just the words within the filled box, so matching pixels elsewhere would
    // otherwise pass for border.
    std::fill(border.row(0), border.row(0) + size_t(border.Words()) * size_t(height), 0);
    FindBorder(area, border, rc, limit);
    TDrawPoint start;
    if (!FindStart(border, seed, limit.right, limit.bottom, start))
        return trace;
    TTraceLimit box;
    TakeRing(border, ring, start, box);

    // The band: the ring and the area under the footprint of every ring pixel.
    TBitPlane& band = border;  // the rest of the border is not needed any more
    std::fill(band.row(0), band.row(0) + size_t(band.Words()) * size_t(height), 0);
    const int bandTop = std::max(box.top - pen.reach, 0), bandBottom = std::min(box.bottom + pen.reach, height);
    for (int y = box.top; y < box.bottom; ++y) {
        const std::uint64_t* ringRow = ring.row(y);
        for (int w = box.left >> 6; w <= (box.right - 1) >> 6; ++w) {
            std::uint64_t bits = ringRow[w];
            while (bits) {
                const int x = w * 64 + __builtin_ctzll(bits);
                // Drops the lowest set bit, so the loop visits ring pixels from left to right.
                bits &= bits - 1;
                for (int j = -pen.reach; j <= pen.reach; ++j) {
                    const int yy = y + j;
                    if (yy < 0 || yy >= height)
                        continue;
                    const int h = pen.halfWidth[size_t(j + pen.reach)];
                    const int x0 = std::max(x - h, 0), x1 = std::min(x + h, width - 1);
                    std::uint64_t* out = band.row(yy);
                    const std::uint64_t* in = area.row(yy);
                    for (int ww = x0 >> 6; ww <= x1 >> 6; ++ww)
                        out[ww] |= in[ww] & RangeMask(ww, x0, x1);
                }
            }
        }
    }
    for (int y = bandTop; y < bandBottom; ++y) {
        const std::uint64_t* row = band.row(y);
        int x = 0;
        while (x < width) {
            const int w = x >> 6;
            // Brings pixel x down to bit 0. If nothing is left, the rest of the word is empty and
            // the search jumps to the next one.
            const std::uint64_t bits = row[w] >> (x & 63);
            if (!bits) {
                x = (w + 1) * 64;
                continue;
            }
            x += __builtin_ctzll(bits);
            if (x >= width)
                break;
            const int first = x;
            // Goes pixel by pixel, so a run may cross words and stay in one piece; pixels 60 to 70
            // give a single run with both ends included.
            while (x < width && band.Get(x, y))
                ++x;
            trace.band.push_back({y, first, x - 1});
        }
    }
    trace.result = TTraceResult::Traced;
    return trace;
}
