#include "tools/effects/core/ImageEffects.h"

#include "foundation/core/CallTrace.h"
#include "image/ImageLibrary.h"
#include "image/UnionBitmap.h"
#include "platform/OrderedTasks.h"
#include "platform/ParallelBands.h"

#include <Magick++.h>
#include <omp.h>
#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <random>
#include <unordered_map>

using namespace platform;

namespace {

using TKernel = std::array<int, 9>;

std::uint8_t Clamp8(int v) { return std::uint8_t(std::clamp(v, 0, 255)); }

// Gradient kernels of the eight compass directions: the ring of the north
// kernel turned by one place per direction.
TKernel CompassKernel(int direction) {
    static constexpr int kRingPlaces[8] = {0, 1, 2, 5, 8, 7, 6, 3};
    static constexpr int kNorthRing[8] = {1, 1, 1, 1, -1, -1, -1, 1};
    TKernel k{};
    k[4] = -2;
    for (int i = 0; i < 8; ++i)
        k[std::size_t(kRingPlaces[(i + direction) % 8])] = kNorthRing[i];
    return k;
}

// The bands of a run's rows: each band made, then its rows reported; the
// run stops when the sink says Cancelled or a band fails.
class TEffectBands {
public:
    explicit TEffectBands(const TEffectRun& run) : run_(run) {}
    int Step() const { return std::max(run_.bandRows, 1); }
    // band(first, end) for every band of `rows` rows, false when one fails or the run stops.
    template <typename F>
    bool Each(int rows, F&& band) {
        for (int first = 0; first < rows; first += Step()) {
            const int end = std::min(rows, first + Step());
            if (!band(first, end) || !Done(end))
                return false;
        }
        return true;
    }
    // `rows` rows of the run's part done; false once it is cancelled.
    bool Done(int rows) {
        if (!run_.progress)
            return true;
        run_.progress->Progress(run_.offset + rows);
        return !run_.progress->Cancelled();
    }
    // Each's report for loops that must go row after row: after every band's worth of rows.
    bool RowDone(int row, int rows) { return ((row + 1) % Step() != 0 && row + 1 != rows) || Done(row + 1); }
    // As Each, with the bands side by side on the shared workers, as many at
    // a time as there are workers; after each round its bands are reported
    // in order (the run stops at the first report answered with Cancelled).
    // `band` may only write its own rows.
    template <typename F>
    bool EachSideBySide(int rows, F&& band) {
        const int perRound = std::max(WorkerCount(), 1);
        for (int first = 0; first < rows; first += Step() * perRound) {
            const int count = std::min(perRound, (rows - first + Step() - 1) / Step());
            std::atomic<bool> ok{true};
            RunBands(count, BandHelpers(count), [&](int b, int) {
                const int top = first + b * Step();
                if (ok.load(std::memory_order_relaxed) && !band(top, std::min(rows, top + Step())))
                    ok = false;
            });
            if (!ok)
                return false;
            for (int b = 0; b < count; ++b)
                if (!Done(std::min(rows, first + Step() * (b + 1))))
                    return false;
        }
        return true;
    }

private:
    const TEffectRun& run_;
};

// The bytes of rows first .. end - 1.
std::pair<std::size_t, std::size_t> RowBytes(const TRgbPixels& p, int first, int end) {
    const std::size_t row = std::size_t(p.width) * 3;
    return {row * std::size_t(first), row * std::size_t(end)};
}

// The imaging library's filters use a team of threads of their own; run on
// one of our workers beside others, the call keeps to that worker's thread
// (the count belongs to the calling thread and is put back after).
class TImageLibraryOnThisThreadOnly {
public:
    TImageLibraryOnThisThreadOnly() : threads_(omp_get_max_threads()) { omp_set_num_threads(1); }
    ~TImageLibraryOnThisThreadOnly() { omp_set_num_threads(threads_); }
    TImageLibraryOnThisThreadOnly(const TImageLibraryOnThisThreadOnly&) = delete;
    TImageLibraryOnThisThreadOnly& operator=(const TImageLibraryOnThisThreadOnly&) = delete;

private:
    int threads_;
};

// The imaging library's own filters work on a copy of the pixels.
template <typename F>
bool ThroughImageLibraryWhole(TRgbPixels& pixels, F&& effect) {
    try {
        imagelib::EnsureStarted();
        // The library works on the pixels as they come, never through a
        // colour model of its own.
        Magick::Image image(std::size_t(pixels.width), std::size_t(pixels.height), "BGR", Magick::CharPixel,
                            pixels.bgr.data());
        effect(image);
        image.write(0, 0, std::size_t(pixels.width), std::size_t(pixels.height), "BGR", Magick::CharPixel,
                    pixels.bgr.data());
        return true;
    } catch (const Magick::Exception&) {
        return false;
    }
}

// The same a band of rows at a time, each band with `margin` rows of the
// picture above and below it, as many as the filter reaches: every row
// comes out as from the whole picture. The bands run side by side, the
// library on one thread in each (many small calls that each wake its own
// team of threads spend their time waiting).
template <typename F>
bool ThroughImageLibrary(TRgbPixels& pixels, int margin, TEffectBands& bands, F&& effect) {
    const TRgbPixels in = pixels;
    const int h = in.height;
    const std::size_t rowBytes = std::size_t(in.width) * 3;
    return bands.EachSideBySide(h, [&](int first, int end) {
        const int top = std::max(0, first - margin), bottom = std::min(h, end + margin);
        TRgbPixels part;
        part.width = in.width;
        part.height = bottom - top;
        part.bgr.assign(in.Row(top), in.Row(top) + rowBytes * std::size_t(bottom - top));
        const TImageLibraryOnThisThreadOnly oneThread;
        if (!ThroughImageLibraryWhole(part, effect))
            return false;
        std::copy_n(part.Row(first - top), rowBytes * std::size_t(end - first), pixels.Row(first));
        return true;
    });
}


// Each byte of the picture from its 3 x 3 square of the same channel (edges
// repeat): value(rows, left, centre, right) with the rows above, at and
// below and the byte offsets of the pixels left of, at and right of it.
// Rows in bands side by side on the shared workers.
template <typename F>
bool EachSquare(TRgbPixels& pixels, TEffectBands& bands, F&& value) {
    const TRgbPixels in = pixels;
    const int w = in.width, h = in.height;
    return bands.EachSideBySide(h, [&](int first, int end) {
        for (int y = first; y < end; ++y) {
            const std::uint8_t* const rows[3] = {in.Row(std::max(y - 1, 0)), in.Row(y), in.Row(std::min(y + 1, h - 1))};
            std::uint8_t* out = pixels.Row(y);
            for (int x = 0; x < w; ++x) {
                const std::size_t l = std::size_t(std::max(x - 1, 0)) * 3, m = std::size_t(x) * 3,
                                  r = std::size_t(std::min(x + 1, w - 1)) * 3;
                for (std::size_t c = 0; c < 3; ++c) out[m + c] = value(rows, l + c, m + c, r + c);
            }
        }
        return true;
    });
}

// The 3 x 3 kernels of the filters, as the imaging library's convolution has
// always made them: it takes 8-bit values times 257, rounds the weighted sum
// to 16 bits (clamped) and keeps the integer part of that over 257. Every
// kernel of the filters has whole weights summing to 0, so the sum is a whole
// multiple of 257 and the result is the weighted sum of the bytes, clamped.
bool Convolve(TRgbPixels& pixels, const TKernel& k, TEffectBands& bands) {
    return EachSquare(pixels, bands, [&k](const std::uint8_t* const (&rows)[3], std::size_t l, std::size_t m,
                                          std::size_t r) {
        int sum = 0;
        for (int v = 0; v < 3; ++v)
            sum += k[std::size_t(v) * 3] * rows[v][l] + k[std::size_t(v) * 3 + 1] * rows[v][m] +
                   k[std::size_t(v) * 3 + 2] * rows[v][r];
        return Clamp8(sum);
    });
}

const std::vector<TKernel>& FilterKernels(int effect) {
    static const std::vector<TKernel> gradient = [] {
        std::vector<TKernel> list;
        for (int d = 0; d < 8; ++d)
            list.push_back(CompassKernel(d));
        return list;
    }();
    static const std::vector<TKernel> laplacian = {
        TKernel{0, -1, 0, -1, 4, -1, 0, -1, 0},   TKernel{-1, -1, -1, -1, 8, -1, -1, -1, -1},
        TKernel{1, -2, 1, -2, 4, -2, 1, -2, 1},   TKernel{-1, 0, -1, 0, 4, 0, -1, 0, -1},
        TKernel{0, 0, 0, -1, 2, -1, 0, 0, 0},     TKernel{0, -1, 0, 0, 2, 0, 0, -1, 0}};
    static const std::vector<TKernel> sobel = {TKernel{-1, -2, -1, 0, 0, 0, 1, 2, 1},
                                               TKernel{-1, 0, 1, -2, 0, 2, -1, 0, 1}};
    static const std::vector<TKernel> prewitt = {TKernel{-1, -1, -1, 0, 0, 0, 1, 1, 1},
                                                 TKernel{-1, 0, 1, -1, 0, 1, -1, 0, 1}};
    static const std::vector<TKernel> shiftDifference = {TKernel{-1, 0, 0, 0, 1, 0, 0, 0, 0},
                                                         TKernel{0, 0, 0, -1, 1, 0, 0, 0, 0},
                                                         TKernel{0, -1, 0, 0, 1, 0, 0, 0, 0}};
    static const std::vector<TKernel> lineSegment = {
        TKernel{-1, -1, -1, 2, 2, 2, -1, -1, -1}, TKernel{-1, 2, -1, -1, 2, -1, -1, 2, -1},
        TKernel{2, -1, -1, -1, 2, -1, -1, -1, 2}, TKernel{-1, -1, 2, -1, 2, -1, 2, -1, -1}};
    static const std::vector<TKernel> none;
    switch (effect) {
    case efGradient: return gradient;
    case efLaplacian: return laplacian;
    case efSobel: return sobel;
    case efPrewitt: return prewitt;
    case efShiftDifference: return shiftDifference;
    case efLineSegment: return lineSegment;
    default: return none;
    }
}

// Sums of every channel over the rectangle above and left of each point.
struct TIntegral {
    int w, h;
    std::vector<std::int64_t> sums;  // (h + 1) x (w + 1) x 3
    explicit TIntegral(const TRgbPixels& p) : w(p.width), h(p.height), sums(std::size_t(w + 1) * (h + 1) * 3, 0) {
        for (int y = 0; y < h; ++y) {
            std::int64_t line[3] = {0, 0, 0};
            const std::uint8_t* row = p.Row(y);
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < 3; ++c) {
                    line[c] += row[x * 3 + c];
                    At(x + 1, y + 1, c) = At(x + 1, y, c) + line[c];
                }
        }
    }
    std::int64_t& At(int x, int y, int c) { return sums[(std::size_t(y) * (w + 1) + x) * 3 + c]; }
    std::int64_t Sum(int x0, int y0, int x1, int y1, int c) {  // x1, y1 exclusive
        return At(x1, y1, c) - At(x0, y1, c) - At(x1, y0, c) + At(x0, y0, c);
    }
};

// One row of the mean of the size x size square about each pixel (cut at
// the edges), rounded to nearest, from the column sums of its `rows` rows:
// a window rolled along the row.
// `whole`, unless empty, holds the rounded quotient of every sum by the
// count of a square wholly inside the row (before + after columns of `rows`
// rows): a look-up instead of a division for all but the row's ends.
void MeanRow(const std::vector<std::uint32_t>& columns, std::uint32_t rows, int w, int before, int after,
             const std::vector<std::uint8_t>& whole, std::uint8_t* out) {
    std::uint32_t sum[3] = {0, 0, 0};
    for (int x = 0; x < std::min(after, w); ++x)
        for (int c = 0; c < 3; ++c) sum[c] += columns[std::size_t(x) * 3 + c];
    for (int x = 0; x < w; ++x) {
        const bool inside = !whole.empty() && x - before >= 0 && x + after <= w;
        const std::uint32_t n = std::uint32_t(std::min(x + after, w) - std::max(x - before, 0)) * rows;
        for (int c = 0; c < 3; ++c)
            out[std::size_t(x) * 3 + c] = inside ? whole[sum[c]] : std::uint8_t((sum[c] + n / 2) / n);
        const int entering = x + after, leaving = x - before;
        for (int c = 0; c < 3; ++c) {
            if (entering < w) sum[c] += columns[std::size_t(entering) * 3 + c];
            if (leaving >= 0) sum[c] -= columns[std::size_t(leaving) * 3 + c];
        }
    }
}

// The mean of the size x size square about each pixel: each band of rows
// rolls its own window down its rows, the column sums gaining the row
// entering and losing the row leaving (at most 255 rows of 255 each).
constexpr int kTabledMeanSize = 15;

bool BoxMean(TRgbPixels& pixels, int size, TEffectBands& bands) {
    const TRgbPixels in = pixels;
    const int w = in.width, h = in.height;
    const int before = (size - 1) / 2, after = size - before;
    const std::size_t rowBytes = std::size_t(w) * 3;
    return bands.EachSideBySide(h, [&](int first, int end) {
        std::vector<std::uint32_t> columns(rowBytes, 0);
        const auto add = [&](int y) {
            const std::uint8_t* row = in.Row(y);
            for (std::size_t i = 0; i < rowBytes; ++i) columns[i] += row[i];
        };
        const auto take = [&](int y) {
            const std::uint8_t* row = in.Row(y);
            for (std::size_t i = 0; i < rowBytes; ++i) columns[i] -= row[i];
        };
        // The quotients by each count of rows a square can have (fewer at the picture's top and bottom).
        std::vector<std::vector<std::uint8_t>> quotients(std::size_t(size) + 1);
        // Small squares only: a table of a large one would outgrow the caches.
        const auto wholeSquares = [&](int rows) -> const std::vector<std::uint8_t>& {
            std::vector<std::uint8_t>& q = quotients[std::size_t(rows)];
            if (q.empty() && size <= kTabledMeanSize) {
                const std::uint32_t n = std::uint32_t(rows * size);
                q.resize(std::size_t(255) * n + 1);
                for (std::uint32_t sum = 0; sum < q.size(); ++sum) q[sum] = std::uint8_t((sum + n / 2) / n);
            }
            return q;
        };
        for (int y = std::max(first - before, 0); y < std::min(first + after, h); ++y) add(y);
        for (int y = first; y < end; ++y) {
            const int rows = std::min(y + after, h) - std::max(y - before, 0);
            MeanRow(columns, std::uint32_t(rows), w, before, after, wholeSquares(rows), pixels.Row(y));
            if (y + after < h) add(y + after);
            if (y - before >= 0) take(y - before);
        }
        return true;
    });
}

bool Mosaic(TRgbPixels& pixels, int tile, TEffectBands& bands) {
    TIntegral sums(pixels);
    for (int ty = 0; ty < pixels.height; ty += tile) {
        for (int tx = 0; tx < pixels.width; tx += tile) {
            const int x1 = std::min(tx + tile, pixels.width), y1 = std::min(ty + tile, pixels.height);
            const std::int64_t n = std::int64_t(x1 - tx) * (y1 - ty);
            std::uint8_t mean[3];
            for (int c = 0; c < 3; ++c)
                mean[c] = std::uint8_t((sums.Sum(tx, ty, x1, y1, c) + n / 2) / n);
            for (int y = ty; y < y1; ++y)
                for (int x = tx; x < x1; ++x)
                    std::copy(mean, mean + 3, pixels.Row(y) + x * 3);
        }
        if (!bands.Done(std::min(ty + tile, pixels.height)))
            return false;
    }
    return true;
}

// The picture plus (or, below 0, minus) its difference from the 3 x 3 mean,
// by the percentage, as the imaging library's convolution with the kernel
// 1 + a - a / 9 at the centre and -a / 9 around it (a the percentage over
// 100) has always made it: the value v = c + percent (9 c - s) / 900 of a
// centre byte c whose square sums to s, times 257 rounded to 16 bits
// (clamped), over 257 truncated. In whole numbers, with N = 900 v, that is
// floor((514 N + 900) / 1800) over 257; the library's floating sums never
// come near enough to a rounding edge to differ. One table for every
// centre and sum.
bool Sharpen(TRgbPixels& pixels, int percent, TEffectBands& bands) {
    constexpr int kSums = 9 * 255 + 1;
    std::vector<std::uint8_t> table(std::size_t(256) * kSums);
    for (int c = 0; c < 256; ++c)
        for (int sum = 0; sum < kSums; ++sum) {
            const std::int64_t n = 900 * std::int64_t(c) + std::int64_t(percent) * (9 * c - sum);
            const std::int64_t t = 514 * n + 900;
            const std::int64_t q = t < 0 ? 0 : std::min<std::int64_t>(t / 1800, 65535);
            table[std::size_t(c) * kSums + std::size_t(sum)] = std::uint8_t(q / 257);
        }
    return EachSquare(pixels, bands, [&table](const std::uint8_t* const (&rows)[3], std::size_t l, std::size_t m,
                                              std::size_t r) {
        int sum = 0;
        for (int v = 0; v < 3; ++v) sum += rows[v][l] + rows[v][m] + rows[v][r];
        return table[std::size_t(rows[1][m]) * kSums + std::size_t(sum)];
    });
}

bool AddNoise(TRgbPixels& pixels, int level, int channel, TEffectBands& bands) {
    const int range = level * 255 / 1000;
    if (range == 0)
        return true;
    // A fixed seed: the same design and settings give the same result.
    std::mt19937 random(0x5EED);
    std::uniform_int_distribution<int> offset(-range, range);
    // Channels by the dialog's order: master, red, green, blue (stored blue, green, red).
    const int only = channel == 1 ? 2 : channel == 2 ? 1 : channel == 3 ? 0 : -1;
    // One stream over the rows in order: the bands take it up where it stopped.
    return bands.Each(pixels.height, [&](int first, int end) {
        const auto [from, to] = RowBytes(pixels, first, end);
        for (std::size_t i = from; i < to; i += 3)
            for (int c = 0; c < 3; ++c)
                if (only < 0 || only == c)
                    pixels.bgr[i + std::size_t(c)] = Clamp8(pixels.bgr[i + std::size_t(c)] + offset(random));
        return true;
    });
}

// Sixteen bytes side by side: the median's exchanges on them are a few
// instructions each.
using TBytes16 = std::uint8_t __attribute__((vector_size(16)));

inline TBytes16 Load16(const std::uint8_t* at) {
    TBytes16 v;
    std::memcpy(&v, at, sizeof v);
    return v;
}

// The middle of nine values (or of nine sets of bytes, byte by byte), with
// the 19 exchanges of a median-of-nine network.
template <typename T>
inline T MedianOfNine(T (&p)[9]) {
    const auto sort2 = [&p](int a, int b) {
        const T lo = p[a] < p[b] ? p[a] : p[b], hi = p[a] < p[b] ? p[b] : p[a];
        p[a] = lo;
        p[b] = hi;
    };
    sort2(1, 2); sort2(4, 5); sort2(7, 8); sort2(0, 1); sort2(3, 4); sort2(6, 7);
    sort2(1, 2); sort2(4, 5); sort2(7, 8); sort2(0, 3); sort2(5, 8); sort2(4, 7);
    sort2(3, 6); sort2(1, 4); sort2(2, 5); sort2(4, 7); sort2(4, 2); sort2(6, 4);
    sort2(4, 2);
    return p[4];
}

// One row of the 3 x 3 median from the rows above, at and below it (edges
// repeat). Inside the row a byte's neighbours are the bytes one pixel
// either side, so sixteen bytes go at a time; the two end pixels repeat
// their edge.
void MedianRow(const std::uint8_t* const (&rows)[3], int w, std::uint8_t* out) {
    const auto pixel = [&](int x) {
        const int l = std::max(x - 1, 0) * 3, m = x * 3, r = std::min(x + 1, w - 1) * 3;
        for (int c = 0; c < 3; ++c) {
            std::uint8_t p[9] = {rows[0][l + c], rows[0][m + c], rows[0][r + c], rows[1][l + c], rows[1][m + c],
                                 rows[1][r + c], rows[2][l + c], rows[2][m + c], rows[2][r + c]};
            out[m + c] = MedianOfNine(p);
        }
    };
    pixel(0);
    if (w < 2)
        return;
    pixel(w - 1);
    const std::size_t end = std::size_t(w - 1) * 3;
    std::size_t i = 3;
    for (; i + 16 <= end; i += 16) {
        TBytes16 p[9] = {Load16(rows[0] + i - 3), Load16(rows[0] + i), Load16(rows[0] + i + 3),
                         Load16(rows[1] + i - 3), Load16(rows[1] + i), Load16(rows[1] + i + 3),
                         Load16(rows[2] + i - 3), Load16(rows[2] + i), Load16(rows[2] + i + 3)};
        const TBytes16 median = MedianOfNine(p);
        std::memcpy(out + i, &median, sizeof median);
    }
    for (; i < end; ++i) {
        std::uint8_t p[9] = {rows[0][i - 3], rows[0][i], rows[0][i + 3], rows[1][i - 3], rows[1][i],
                             rows[1][i + 3], rows[2][i - 3], rows[2][i], rows[2][i + 3]};
        out[i] = MedianOfNine(p);
    }
}

// The 3 x 3 median of each channel (edges repeat); rows in bands on every
// core. Larger samples go through the imaging library.
bool Median3x3(TRgbPixels& pixels, TEffectBands& bands) {
    const TRgbPixels in = pixels;
    const int w = in.width, h = in.height;
    return bands.EachSideBySide(h, [&](int first, int end) {
        for (int y = first; y < end; ++y) {
            const std::uint8_t* const rows[3] = {in.Row(std::max(y - 1, 0)), in.Row(y), in.Row(std::min(y + 1, h - 1))};
            MedianRow(rows, w, pixels.Row(y));
        }
        return true;
    });
}

// Relief against the neighbour in the direction, on mid grey. Rows in bands
// on every core.
bool Emboss(TRgbPixels& pixels, int direction, int depth, TEffectBands& bands) {
    static constexpr int kDx[8] = {0, 1, 1, 1, 0, -1, -1, -1};
    static constexpr int kDy[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
    const TRgbPixels in = pixels;
    const int w = in.width, dx = kDx[direction];
    // The difference times the depth, looked up: the loop is one table read a channel.
    std::array<std::uint8_t, 511> table;
    for (int d = -255; d <= 255; ++d)
        table[std::size_t(d + 255)] = Clamp8(128 + d * depth / 100);
    return bands.EachSideBySide(in.height, [&](int first, int end) {
        for (int y = first; y < end; ++y) {
            const std::uint8_t* near = in.Row(std::clamp(y + kDy[direction], 0, in.height - 1));
            const std::uint8_t* row = in.Row(y);
            std::uint8_t* out = pixels.Row(y);
            const int x0 = dx < 0 ? 1 : 0, x1 = dx > 0 ? w - 1 : w;
            const auto one = [&](int x, int nx) {
                for (int c = 0; c < 3; ++c)
                    out[x * 3 + c] = table[std::size_t(row[x * 3 + c] - near[nx * 3 + c] + 255)];
            };
            if (x0 == 1)
                one(0, 0);
            const std::uint8_t* n = near + (x0 + dx) * 3;
            const std::uint8_t* r = row + x0 * 3;
            std::uint8_t* o = out + x0 * 3;
            for (int i = 0, count = (x1 - x0) * 3; i < count; ++i)
                o[i] = table[std::size_t(r[i] - n[i] + 255)];
            if (x1 == w - 1)
                one(w - 1, w - 1);
        }
        return true;
    });
}

void IntensityDetect(TRgbPixels& pixels, const TEffectParams& p, std::size_t from, std::size_t to) {
    const std::uint8_t in[3] = {GetBValue(p.inside), GetGValue(p.inside), GetRValue(p.inside)};
    const std::uint8_t out[3] = {GetBValue(p.outside), GetGValue(p.outside), GetRValue(p.outside)};
    for (std::size_t i = from; i < to; i += 3) {
        const int b = pixels.bgr[i], g = pixels.bgr[i + 1], r = pixels.bgr[i + 2];
        int value;
        if (p.channel == 0) {
            value = (r * 299 + g * 587 + b * 114 + 500) / 1000;
        } else {
            int sum = 0, count = 0;
            if (p.channel & kChannelRed) { sum += r; ++count; }
            if (p.channel & kChannelGreen) { sum += g; ++count; }
            if (p.channel & kChannelBlue) { sum += b; ++count; }
            value = count ? sum / count : 0;
        }
        const std::uint8_t* colour = value >= p.low && value <= p.high ? in : out;
        std::copy(colour, colour + 3, pixels.bgr.begin() + std::ptrdiff_t(i));
    }
}

void Posterize(TRgbPixels& pixels, int levels, std::size_t from, std::size_t to) {
    std::array<std::uint8_t, 256> table{};
    for (int v = 0; v < 256; ++v) {
        const int step = (v * (levels - 1) + 127) / 255;
        table[std::size_t(v)] = std::uint8_t(step * 255 / (levels - 1));
    }
    for (std::size_t i = from; i < to; ++i)
        pixels.bgr[i] = table[pixels.bgr[i]];
}

void GrayScale(TRgbPixels& pixels, int red, int green, int blue, std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; i += 3) {
        const int grey = (pixels.bgr[i + 2] * red + pixels.bgr[i + 1] * green + pixels.bgr[i] * blue + 500) / 1000;
        pixels.bgr[i] = pixels.bgr[i + 1] = pixels.bgr[i + 2] = Clamp8(grey);
    }
}

bool InRange(int v, int low, int high) { return v >= low && v <= high; }

// A pixel-by-pixel effect over the rows, a band at a time.
template <typename F>
bool ByRows(TRgbPixels& pixels, TEffectBands& bands, F&& effect) {
    return bands.Each(pixels.height, [&](int first, int end) {
        const auto [from, to] = RowBytes(pixels, first, end);
        effect(from, to);
        return true;
    });
}

// Nearest palette entry of a colour, remembered per colour.
constexpr int kFirstDesignEntry = 2;

class TPaletteMap {
public:
    explicit TPaletteMap(const RGBQUAD* palette) : palette_(palette) {}
    std::uint8_t Index(std::uint8_t b, std::uint8_t g, std::uint8_t r) {
        const std::uint32_t key = (std::uint32_t(r) << 16) | (std::uint32_t(g) << 8) | b;
        if (auto it = cache_.find(key); it != cache_.end())
            return it->second;
        // Entries 0 and 1 are reserved in a 256-colour design (1 is the
        // background): a result never lands there.
        int best = kFirstDesignEntry, bestDistance = INT32_MAX;
        for (int i = kFirstDesignEntry; i < 256; ++i) {
            const RGBQUAD& e = palette_[i];
            const int dr = e.rgbRed - r, dg = e.rgbGreen - g, db = e.rgbBlue - b;
            const int d = dr * dr + dg * dg + db * db;
            if (d < bestDistance) {
                bestDistance = d;
                best = i;
            }
        }
        cache_.emplace(key, std::uint8_t(best));
        return std::uint8_t(best);
    }

private:
    const RGBQUAD* palette_;
    std::unordered_map<std::uint32_t, std::uint8_t> cache_;
};

} // namespace

int FirstFilterNumber(int effect) {
    switch (effect) {
    case efGradient: return 8;
    case efLaplacian: return 16;
    case efSobel: return 22;
    case efPrewitt: return 24;
    case efShiftDifference: return 26;
    case efLineSegment: return 29;
    default: return 0;
    }
}

TEffectParams DefaultEffectParams(int effect) {
    TEffectParams p;
    p.effect = effect;
    switch (effect) {
    case efPosterize:
    case efMosaic: p.value = 2; break;
    case efAverage:
    case efMedian: p.value = 3; break;
    case efEmboss:
        p.value = 50;  // depth
        p.valueB = 4;  // direction
        break;
    case efGradient: p.value = 9; break;
    case efLaplacian: p.value = 18; break;
    case efSobel: p.value = 22; break;
    case efPrewitt: p.value = 24; break;
    case efShiftDifference: p.value = 27; break;
    case efLineSegment: p.value = 31; break;
    default: break;
    }
    return p;
}

bool ApplyEffect(const TEffectParams& p, TRgbPixels& pixels, const TEffectRun& run) {
    LOG_SCOPE("");
    if (pixels.width <= 0 || pixels.height <= 0 ||
        pixels.bgr.size() != std::size_t(pixels.width) * std::size_t(pixels.height) * 3)
        return false;
    TEffectBands bands(run);
    switch (p.effect) {
    case efIntensityDetect:
        if (!InRange(p.low, 0, 255) || !InRange(p.high, 0, 255))
            return false;
        return ByRows(pixels, bands, [&](std::size_t from, std::size_t to) { IntensityDetect(pixels, p, from, to); });
    case efSolarize:
        if (!InRange(p.value, 0, 255))
            return false;
        return ThroughImageLibrary(pixels, 0, bands,
                                   [&](Magick::Image& image) { image.solarize(p.value * double(MaxRGB) / 255.0); });
    case efPosterize:
        if (!InRange(p.value, 2, 64))
            return false;
        return ByRows(pixels, bands, [&](std::size_t from, std::size_t to) { Posterize(pixels, p.value, from, to); });
    case efMosaic:
        if (!InRange(p.value, 2, 64))
            return false;
        return Mosaic(pixels, p.value, bands);
    case efAverage:
        if (!InRange(p.value, 2, 255))
            return false;
        return BoxMean(pixels, p.value, bands);
    case efMedian:
        if (!InRange(p.value, 2, 100))
            return false;
        if (p.value <= 3) {
            // Sample size 2 and 3 both take the 3 x 3 square.
            return Median3x3(pixels, bands);
        }
        // The library's square reaches at most the sample size's half, rounded up.
        return ThroughImageLibrary(pixels, p.value, bands,
                                   [&](Magick::Image& image) { image.medianFilter((p.value - 1) / 2.0); });
    case efSharpen:
        if (!InRange(p.value, -1000, 1000))
            return false;
        return Sharpen(pixels, p.value, bands);
    case efAddNoise:
        if (!InRange(p.value, 0, 1000) || !InRange(p.valueB, 0, 3))
            return false;
        return AddNoise(pixels, p.value, p.valueB, bands);
    case efEmboss:
        if (!InRange(p.value, 0, 1000) || !InRange(p.valueB, 0, 7))
            return false;
        return Emboss(pixels, p.valueB, p.value, bands);
    case efGradient:
    case efLaplacian:
    case efSobel:
    case efPrewitt:
    case efShiftDifference:
    case efLineSegment: {
        const auto& kernels = FilterKernels(p.effect);
        const int index = p.value - FirstFilterNumber(p.effect);
        if (!InRange(index, 0, int(kernels.size()) - 1))
            return false;
        return Convolve(pixels, kernels[std::size_t(index)], bands);
    }
    case efGrayScale:
        if (!InRange(p.red, 0, 1000) || !InRange(p.green, 0, 1000) || !InRange(p.blue, 0, 1000) ||
            p.red + p.green + p.blue != 1000)
            return false;
        return ByRows(pixels, bands,
                      [&](std::size_t from, std::size_t to) { GrayScale(pixels, p.red, p.green, p.blue, from, to); });
    case efEdgeEnhance: {
        // The edges of a copy added back onto the picture.
        TRgbPixels edges = pixels;
        if (!Convolve(edges, FilterKernels(efLaplacian)[1], bands))
            return false;
        for (std::size_t i = 0; i < pixels.bgr.size(); ++i)
            pixels.bgr[i] = Clamp8(pixels.bgr[i] + edges.bgr[i]);
        return true;
    }
    default:
        return false;
    }
}

TRgbPixels ReadAreaPixels(TUnionBitmap& bitmap, const QRect& rect, const RGBQUAD* palette) {
    TRgbPixels pixels;
    const int depth = bitmap.BitsPerPixel;
    const QRect area = rect.intersected(QRect(0, 0, bitmap.Width, bitmap.Height));
    if ((depth != 8 && depth != 24) || area.isEmpty() || (depth == 8 && !palette))
        return pixels;
    const std::size_t count = std::size_t(area.width()) * std::size_t(area.height());
    const int bytes = depth / 8;
    std::vector<std::uint8_t> rows(count * std::size_t(bytes));
    if (!bitmap.ReadRowSegment(rows.data(), area.width() * bytes,
                               {area.left(), area.top(), area.right() + 1, area.bottom() + 1}))
        return pixels;
    pixels.width = area.width();
    pixels.height = area.height();
    if (depth == 24) {
        pixels.bgr = std::move(rows);
        return pixels;
    }
    pixels.bgr.resize(count * 3);
    for (std::size_t i = 0; i < count; ++i) {
        const RGBQUAD& e = palette[rows[i]];
        pixels.bgr[i * 3] = e.rgbBlue;
        pixels.bgr[i * 3 + 1] = e.rgbGreen;
        pixels.bgr[i * 3 + 2] = e.rgbRed;
    }
    return pixels;
}

namespace {

// Reads the area's colours, applies the effect and writes them back; with a
// sink the rows are counted twice (made, then written). Only an 8-bit
// design's writer compares with the pixels as they were (a 24-bit one takes
// the result as it stands): no copy is made for the other.
bool ApplyEffectOverArea(TUnionBitmap& bitmap, const QRect& rect, const std::vector<std::uint8_t>* inside,
                         const RGBQUAD* palette, const TEffectParams& params, TProgressSink* progress) {
    TRgbPixels pixels = ReadAreaPixels(bitmap, rect, palette);
    if (pixels.width == 0)
        return false;
    TRgbPixels before;
    if (bitmap.BitsPerPixel == 8)
        before = pixels;
    if (!ApplyEffect(params, pixels, {progress, 0}))
        return false;
    return WriteEffectToBitmap(bitmap, rect, inside, palette, bitmap.BitsPerPixel == 8 ? before : pixels, pixels,
                               {progress, pixels.height});
}

} // namespace

bool ApplyEffectToBitmap(TUnionBitmap& bitmap, const QRect& rect, const std::vector<std::uint8_t>* inside,
                         const RGBQUAD* palette, const TEffectParams& params, TProgressSink* progress) {
    LOG_SCOPE("");
    return ApplyEffectOverArea(bitmap, rect, inside, palette, params, progress);
}

std::int64_t EffectWorkingBytes(const QRect& area, bool withDialog) {
    // Per pixel: the colours read (3) and the result (3); the dialog's source
    // and its After pixels (3 each), their pictures (4 each) and the result
    // handed back (3); the picture library's own copy or a filter's second
    // plane (8).
    constexpr std::int64_t kPlain = 3 + 3 + 8, kDialog = 3 + 3 + 4 + 4 + 3;
    const std::int64_t pixels = std::int64_t(std::max(area.width(), 0)) * std::int64_t(std::max(area.height(), 0));
    return pixels * (kPlain + (withDialog ? kDialog : 0));
}

bool IsPointEffect(int effect) {
    return effect == efIntensityDetect || effect == efSolarize || effect == efPosterize || effect == efGrayScale;
}

std::int64_t EffectBandBytes(int width) {
    // A band's colours, its copy before the effect and the picture library's
    // copy (3 + 3 + 8 a pixel), and the preview with the dialog's copies.
    return std::int64_t(std::max(width, 0)) * kEffectBandRows * (3 + 3 + 8) +
           std::int64_t(kEffectPreviewSide) * kEffectPreviewSide * (3 + 3 + 3 + 4 + 4 + 3);
}

TRgbPixels ReadAreaPreview(TUnionBitmap& bitmap, const QRect& rect, const RGBQUAD* palette, int side) {
    const QRect area = rect.intersected(QRect(0, 0, bitmap.Width, bitmap.Height));
    if (area.isEmpty() || side <= 0)
        return {};
    const int step = std::max((area.width() + side - 1) / side, (area.height() + side - 1) / side);
    if (step <= 1)
        return ReadAreaPixels(bitmap, area, palette);
    TRgbPixels preview;
    preview.width = (area.width() + step - 1) / step;
    preview.height = (area.height() + step - 1) / step;
    preview.bgr.resize(std::size_t(preview.width) * std::size_t(preview.height) * 3);
    for (int row = 0; row < preview.height; ++row) {
        const TRgbPixels line = ReadAreaPixels(bitmap, QRect(area.left(), area.top() + row * step, area.width(), 1), palette);
        if (line.width != area.width())
            return {};
        for (int column = 0; column < preview.width; ++column)
            std::copy_n(line.bgr.begin() + std::ptrdiff_t(column) * step * 3, 3,
                        preview.Row(row) + std::ptrdiff_t(column) * 3);
    }
    return preview;
}

bool ApplyEffectByBands(TUnionBitmap& bitmap, const QRect& rect, const std::vector<std::uint8_t>* inside,
                        const RGBQUAD* palette, const TEffectParams& params, TProgressSink* progress) {
    LOG_SCOPE("");
    const QRect area = rect.intersected(QRect(0, 0, bitmap.Width, bitmap.Height));
    const std::size_t w = std::size_t(std::max(area.width(), 0));
    if (!IsPointEffect(params.effect) || area.isEmpty() || (inside && (area != rect || inside->size() != w * std::size_t(area.height()))))
        return false;
    std::vector<std::uint8_t> bandInside;
    for (int top = area.top(); top <= area.bottom(); top += kEffectBandRows) {
        if (progress && progress->Cancelled())
            return false;
        const QRect band(area.left(), top, area.width(), std::min(kEffectBandRows, area.bottom() + 1 - top));
        if (inside) {
            const auto first = inside->begin() + std::ptrdiff_t(std::size_t(top - area.top()) * w);
            bandInside.assign(first, first + std::ptrdiff_t(std::size_t(band.height()) * w));
        }
        // The band's progress is counted here, a band at a time.
        if (!ApplyEffectOverArea(bitmap, band, inside ? &bandInside : nullptr, palette, params, nullptr))
            return false;
        if (progress)
            progress->Progress(top + band.height() - area.top());
    }
    return true;
}

int EffectRowsTotal(const TUnionBitmap& bitmap, const QRect& rect, bool computed) {
    const int rows = rect.intersected(QRect(0, 0, bitmap.Width, bitmap.Height)).height();
    return computed ? rows : 2 * rows;
}

bool WriteEffectToBitmap(TUnionBitmap& bitmap, const QRect& rect, const std::vector<std::uint8_t>* inside,
                         const RGBQUAD* palette, const TRgbPixels& before, const TRgbPixels& pixels,
                         const TEffectRun& run) {
    LOG_SCOPE("");
    const int depth = bitmap.BitsPerPixel;
    const QRect area = rect.intersected(QRect(0, 0, bitmap.Width, bitmap.Height));
    const std::size_t w = std::size_t(area.width()), h = std::size_t(area.height());
    if (inside && inside->size() != w * h)
        return false;
    if (std::size_t(pixels.width) != w || std::size_t(pixels.height) != h || pixels.bgr.size() != w * h * 3 ||
        before.bgr.size() != pixels.bgr.size())
        return false;

    // The rows as they are, with the effect's pixels inside the selection, a band at a time.
    const int bytes = depth / 8;
    const std::size_t bandRows = std::min(h, std::size_t(std::max(run.bandRows, 1)));
    std::vector<std::uint8_t> result(w * bandRows * std::size_t(bytes));
    TPaletteMap map(palette);
    TEffectBands bands(run);
    // A whole 24-bit area is the result itself: its rows go straight into the tiles.
    if (depth == 24 && !inside)
        return bands.Each(int(h), [&](int first, int end) {
            const TTileRect tiles{area.left(), area.top() + first, area.right() + 1, area.top() + end};
            return bitmap.WriteRowSegment(pixels.Row(first), std::int32_t(w) * 3, tiles);
        });
    return bands.Each(int(h), [&](int first, int end) {
        const TTileRect tiles{area.left(), area.top() + first, area.right() + 1, area.top() + end};
        if (!bitmap.ReadRowSegment(result.data(), std::int32_t(w) * bytes, tiles))
            return false;
        const std::size_t start = std::size_t(first) * w, count = std::size_t(end - first) * w;
        for (std::size_t k = 0; k < count; ++k) {
            const std::size_t i = start + k;
            if (inside && !(*inside)[i])
                continue;
            const std::uint8_t* px = &pixels.bgr[i * 3];
            if (depth == 24)
                std::copy(px, px + 3, result.begin() + std::ptrdiff_t(k * 3));
            else if (!std::equal(px, px + 3, before.bgr.begin() + std::ptrdiff_t(i * 3)))
                result[k] = map.Index(px[0], px[1], px[2]);
        }
        return bitmap.WriteRowSegment(result.data(), std::int32_t(w) * bytes, tiles);
    });
}
