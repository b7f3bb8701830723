// The grouping engines on a whole n x n photo-like design, for a comparison
// with a peer on the same pixels. The design is a 256-colour one whose
// palette holds smooth colours of a gradient scene with noise, as a scanned
// photograph reduced to 256 colours would.
//   bench_GroupingDriver design <n> <design.ppm>          the design's colours, for the peer
//   bench_GroupingDriver group <n> <count> <out.ppm>      automatic grouping; seconds, groups
//   bench_GroupingDriver psnr <original.ppm> <other.ppm>  PSNR and distinct colours of the other
//   bench_GroupingDriver small|rowpass <n> <count>        small-region removal of the design
//                                                         grouped to count colours, in full colour, or
//                                                         a plain row pass of its 5 x 5 colour count
//   bench_GroupingDriver halftone|halftonerow <n> <count> error-diffusion halftone of the design grouped
//                                                         to count colours (all of them listed, darkest
//                                                         to lightest) after the design's own colours, or
//                                                         a plain row pass of the same arithmetic
// The engines run without an undo history here, as the peers keep none.
#include "image/UnionBitmap.h"
#include "tools/grouping/core/ColourGrouping.h"
#include "tools/grouping/core/GroupingRuns.h"
#include "tools/grouping/core/SmallRegionRemoval.h"

#include <QCoreApplication>
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
double Since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// A smooth scene: a sky-to-ground gradient, two soft discs, waves and fine
// noise; its palette is 256 colours of the scene taken at scattered places,
// and each pixel holds the entry nearest to its colour (through a 32-level
// cube), as a photograph reduced to 256 colours would.
struct TDesign {
    static std::array<std::uint8_t, 3> Scene(int x, int y, int n, std::uint32_t& seed)
    {
        seed = seed * 1664525u + 1013904223u;
        const double noise = double(seed >> 24) / 255.0 - 0.5;
        const double u = double(x) / n, v = double(y) / n;
        const double d1 = std::hypot(u - 0.3, v - 0.35), d2 = std::hypot(u - 0.7, v - 0.65);
        const double r = 0.15 + 0.6 * v + 0.5 * std::exp(-d1 * d1 * 20) + 0.1 * std::sin(u * 40) * v + 0.06 * noise;
        const double g = 0.35 + 0.3 * std::sin(u * 6) * (1 - v) + 0.4 * std::exp(-d2 * d2 * 30) + 0.06 * noise;
        const double b = 0.85 - 0.7 * v + 0.2 * std::cos(v * 9 + u * 3) + 0.06 * noise;
        auto byte = [](double c) { return std::uint8_t(std::clamp(int(std::lround(c * 255)), 0, 255)); };
        return {byte(r), byte(g), byte(b)};
    }

    explicit TDesign(int n)
    {
        std::uint32_t seed = 777;
        for (int i = 0; i < 256; ++i) {
            const int x = int((std::uint64_t(i) * 7919u) % std::uint64_t(n)), y = int((std::uint64_t(i) * 104729u) % std::uint64_t(n));
            const auto c = Scene(x, y, n, seed);
            palette[std::size_t(i)] = {c[2], c[1], c[0], 0};
        }
        std::vector<std::uint8_t> cube(32 * 32 * 32);
        for (int r = 0; r < 32; ++r)
            for (int g = 0; g < 32; ++g)
                for (int b = 0; b < 32; ++b) {
                    int best = 0, bestDistance = 1 << 30;
                    for (int i = 0; i < 256; ++i) {
                        const platform::RGBQUAD& p = palette[std::size_t(i)];
                        const int dr = r * 8 + 4 - p.rgbRed, dg = g * 8 + 4 - p.rgbGreen, db = b * 8 + 4 - p.rgbBlue;
                        const int d = dr * dr + dg * dg + db * db;
                        if (d < bestDistance) bestDistance = d, best = i;
                    }
                    cube[std::size_t((r * 32 + g) * 32 + b)] = std::uint8_t(best);
                }
        layer.Create(n, n, 8, palette.data());
        seed = 12345;
        layer.BeginScanLine();
        for (int y = 0; y < n; ++y) {
            std::uint8_t* row = layer.GetScanLine(y);
            for (int x = 0; x < n; ++x) {
                const auto c = Scene(x, y, n, seed);
                row[x] = cube[std::size_t(((c[0] >> 3) * 32 + (c[1] >> 3)) * 32 + (c[2] >> 3))];
            }
            layer.SetScanLine(y);
        }
        layer.EndScanLine();
    }
    TUnionBitmap layer;
    std::array<platform::RGBQUAD, 256> palette{};
};

bool WritePpm(const char* path, TUnionBitmap& layer, const platform::RGBQUAD* palette)
{
    std::FILE* f = std::fopen(path, "wb");
    if (!f) return false;
    std::fprintf(f, "P6\n%d %d\n255\n", layer.Width, layer.Height);
    std::vector<std::uint8_t> out(std::size_t(layer.Width) * 3);
    layer.BeginScanLine();
    for (int y = 0; y < layer.Height; ++y) {
        const std::uint8_t* row = layer.GetScanLine(y);
        for (int x = 0; x < layer.Width; ++x) {
            const platform::RGBQUAD& c = palette ? palette[row[x]] : platform::RGBQUAD{row[3 * x], row[3 * x + 1], row[3 * x + 2], 0};
            out[std::size_t(3 * x)] = c.rgbRed, out[std::size_t(3 * x + 1)] = c.rgbGreen, out[std::size_t(3 * x + 2)] = c.rgbBlue;
        }
        std::fwrite(out.data(), 1, out.size(), f);
    }
    layer.EndScanLine();
    return std::fclose(f) == 0;
}

bool ReadPpm(const char* path, int& w, int& h, std::vector<std::uint8_t>& pixels)
{
    std::FILE* f = std::fopen(path, "rb");
    if (!f) return false;
    int max = 0;
    const bool ok = std::fscanf(f, "P6 %d %d %d", &w, &h, &max) == 3 && max == 255 && w > 0 && h > 0 && std::fgetc(f) != EOF;
    if (ok) {
        pixels.resize(std::size_t(w) * std::size_t(h) * 3);
        const bool read = std::fread(pixels.data(), 1, pixels.size(), f) == pixels.size();
        std::fclose(f);
        return read;
    }
    std::fclose(f);
    return false;
}

int Psnr(const char* original, const char* other)
{
    int wa = 0, ha = 0, wb = 0, hb = 0;
    std::vector<std::uint8_t> a, b;
    if (!ReadPpm(original, wa, ha, a) || !ReadPpm(other, wb, hb, b) || wa != wb || ha != hb) {
        std::fprintf(stderr, "cannot read two PPM files of one size\n");
        return 2;
    }
    double sum = 0;
    for (std::size_t i = 0; i < a.size(); ++i) sum += double(int(a[i]) - int(b[i])) * double(int(a[i]) - int(b[i]));
    const double mse = sum / double(a.size());
    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i < b.size(); i += 3) colours.insert(std::uint32_t(b[i]) << 16 | b[i + 1] << 8 | b[i + 2]);
    std::printf("psnr %.3f colours %zu\n", mse > 0 ? 10 * std::log10(255.0 * 255.0 / mse) : 99.0, colours.size());
    return 0;
}

// A 256-colour layer's pixels in full colour through a colour table.
void ToFullColour(TUnionBitmap& layer, const platform::RGBQUAD* table, TUnionBitmap& image)
{
    image.Create(layer.Width, layer.Height, 24, nullptr);
    image.BeginScanLine();
    layer.BeginScanLine();
    for (int y = 0; y < layer.Height; ++y) {
        const std::uint8_t* src = layer.GetScanLine(y);
        std::uint8_t* row = image.GetScanLine(y);
        for (int x = 0; x < layer.Width; ++x) {
            const platform::RGBQUAD& c = table[src[x]];
            row[3 * x] = c.rgbBlue, row[3 * x + 1] = c.rgbGreen, row[3 * x + 2] = c.rgbRed;
        }
        image.SetScanLine(y);
    }
    layer.EndScanLine();
    image.EndScanLine();
}

// The design grouped to `count` colours as a full-colour image, and its colours.
void Grouped(int n, int count, TUnionBitmap& image, std::vector<std::uint32_t>& list)
{
    TDesign d(n);
    std::array<platform::RGBQUAD, 256> groups{};
    const int made = GroupByNumber({&d.layer, nullptr}, d.palette.data(), count, groups);
    ToFullColour(d.layer, groups.data(), image);
    for (int g = 2; g <= made + 1; ++g)
        list.push_back(std::uint32_t(groups[std::size_t(g)].rgbRed) | groups[std::size_t(g)].rgbGreen << 8 |
                       std::uint32_t(groups[std::size_t(g)].rgbBlue) << 16);
}

// The arithmetic of the repaint, on every pixel: each pixel's list entry,
// then for every pixel the listed colours of its 5 x 5 surroundings counted
// and the most frequent chosen, the result written to a second row set.
double RowPass(TUnionBitmap& image, const std::vector<std::uint32_t>& list)
{
    const auto t = Clock::now();
    const int w = image.Width, h = image.Height;
    std::vector<std::uint8_t> index(std::size_t(w) * std::size_t(h), 255), out(std::size_t(w) * std::size_t(h));
    image.BeginScanLine();
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* row = image.GetScanLine(y);
        for (int x = 0; x < w; ++x) {
            const std::uint32_t c = std::uint32_t(row[3 * x + 2]) | row[3 * x + 1] << 8 | std::uint32_t(row[3 * x]) << 16;
            for (std::size_t k = 0; k < list.size(); ++k)
                if (list[k] == c) index[std::size_t(y) * std::size_t(w) + std::size_t(x)] = std::uint8_t(k);
        }
    }
    image.EndScanLine();
    std::array<int, 256> counts{};
    const int n = int(list.size());
    for (int y = 2; y + 2 < h; ++y)
        for (int x = 2; x + 2 < w; ++x) {
            std::fill_n(counts.begin(), n, 0);
            for (int dy = -2; dy <= 2; ++dy) {
                const std::uint8_t* p = index.data() + std::size_t(y + dy) * std::size_t(w) + std::size_t(x - 2);
                for (int dx = 0; dx < 5; ++dx)
                    if (p[dx] != 255) ++counts[p[dx]];
            }
            int best = 0;
            for (std::size_t k = 0; k < list.size(); ++k)
                if (counts[k] >= counts[std::size_t(best)]) best = int(k);
            out[std::size_t(y) * std::size_t(w) + std::size_t(x)] = std::uint8_t(best);
        }
    const double seconds = Since(t);
    std::size_t sum = 0;
    for (const std::uint8_t v : out) sum += v;
    std::printf("checksum %zu\n", sum);
    return seconds;
}

// The design's own colours as a full-colour image: the halftone's reference.
void FullColour(int n, TUnionBitmap& image)
{
    TDesign d(n);
    ToFullColour(d.layer, d.palette.data(), image);
}

// The halftone's arithmetic on whole-image buffers: every row of both images
// read once, a mark and a line position per pixel, the error diffused to the
// right and below, and the marked pixels written with either end colour.
double HalftoneRowPass(TUnionBitmap& target, TUnionBitmap& reference, const std::vector<std::uint32_t>& list)
{
    const auto t = Clock::now();
    const int w = target.Width, h = target.Height;
    const std::size_t count = std::size_t(w) * std::size_t(h);
    std::vector<std::uint8_t> marks(count), bgr(count * 3);
    std::vector<float> position(count);
    std::vector<std::uint64_t> listed(std::size_t(1) << 18);
    for (std::uint32_t c : list) listed[c >> 6] |= std::uint64_t(1) << (c & 63);
    const std::uint8_t a[3] = {std::uint8_t(list.front() >> 16), std::uint8_t(list.front() >> 8), std::uint8_t(list.front())};
    const std::uint8_t b[3] = {std::uint8_t(list.back() >> 16), std::uint8_t(list.back() >> 8), std::uint8_t(list.back())};
    int u[3];
    std::int64_t uu = 0;
    for (int c = 0; c < 3; ++c) u[c] = b[c] - a[c], uu += std::int64_t(u[c]) * u[c];
    target.BeginScanLine();
    reference.BeginScanLine();
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* row = target.GetScanLine(y);
        std::memcpy(bgr.data() + std::size_t(y) * std::size_t(w) * 3, row, std::size_t(w) * 3);
        for (int x = 0; x < w; ++x) {
            const std::uint32_t k = std::uint32_t(row[3 * x]) << 16 | std::uint32_t(row[3 * x + 1]) << 8 | row[3 * x + 2];
            marks[std::size_t(y) * std::size_t(w) + std::size_t(x)] = listed[k >> 6] >> (k & 63) & 1;
        }
        const std::uint8_t* ref = reference.GetScanLine(y);
        for (int x = 0; x < w; ++x) {
            std::int64_t vu = 0;
            for (int c = 0; c < 3; ++c) vu += std::int64_t(int(ref[3 * x + c]) - a[c]) * u[c];
            const float p = uu ? float(static_cast<long double>(vu) / static_cast<long double>(uu)) : 0.0f;
            position[std::size_t(y) * std::size_t(w) + std::size_t(x)] = std::clamp(p, 0.0f, 1.0f);
        }
    }
    reference.EndScanLine();
    const float keep = 1.0f - DiffusionLoss;
    for (int y = 0; y + 1 < h; ++y)
        for (int x = 0; x + 1 < w; ++x) {
            const std::size_t i = std::size_t(y) * std::size_t(w) + std::size_t(x);
            if (!marks[i]) continue;
            const float v = position[i], e = v > 0.5f ? v - 1.0f : v;
            position[i + 1] += 0.375f * e * keep;
            position[i + std::size_t(w)] += 0.375f * e * keep;
            position[i + std::size_t(w) + 1] += 0.25f * e * keep;
        }
    for (int y = 0; y < h; ++y) {
        std::uint8_t* row = bgr.data() + std::size_t(y) * std::size_t(w) * 3;
        for (int x = 0; x < w; ++x) {
            const std::size_t i = std::size_t(y) * std::size_t(w) + std::size_t(x);
            if (marks[i]) std::memcpy(row + 3 * x, position[i] > 0.5f ? b : a, 3);
        }
        target.SetScanLineFrom(y, row);
    }
    target.EndScanLine();
    return Since(t);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "design" && argc == 4) {
        TDesign d(std::atoi(argv[2]));
        return WritePpm(argv[3], d.layer, d.palette.data()) ? 0 : 1;
    }
    if (command == "group" && argc == 5) {
        TDesign d(std::atoi(argv[2]));
        std::array<platform::RGBQUAD, 256> groups{};
        const auto t = Clock::now();
        const int made = GroupByNumber({&d.layer, nullptr}, d.palette.data(), std::atoi(argv[3]), groups);
        const double seconds = Since(t);
        std::printf("seconds %.3f groups %d\n", seconds, made);
        return made > 0 && WritePpm(argv[4], d.layer, groups.data()) ? 0 : 1;
    }
    if (command == "psnr" && argc == 4) return Psnr(argv[2], argv[3]);
    if ((command == "small" || command == "rowpass") && argc == 4) {
        TUnionBitmap image;
        std::vector<std::uint32_t> list;
        Grouped(std::atoi(argv[2]), std::atoi(argv[3]), image, list);
        if (command == "rowpass") {
            std::printf("seconds %.3f\n", RowPass(image, list));
            return 0;
        }
        std::int64_t changed = 0;
        const auto t = Clock::now();
        const TFilterStatus status = EraseOrganization(image, list, nullptr, nullptr, &changed);
        const double seconds = Since(t);
        // A hash of the result, to tell that a faster engine gives the same pixels.
        std::uint64_t hash = 14695981039346656037ull;
        image.BeginScanLine();
        for (int y = 0; y < image.Height; ++y) {
            const std::uint8_t* row = image.GetScanLine(y);
            for (int x = 0; x < 3 * image.Width; ++x) hash = (hash ^ row[x]) * 1099511628211ull;
        }
        image.EndScanLine();
        std::printf("seconds %.3f changed %lld hash %016llx\n", seconds, static_cast<long long>(changed),
                    static_cast<unsigned long long>(hash));
        return status == TFilterStatus::Done ? 0 : 1;
    }
    if ((command == "halftone" || command == "halftonerow") && argc == 4) {
        TUnionBitmap target, reference;
        std::vector<std::uint32_t> list;
        Grouped(std::atoi(argv[2]), std::atoi(argv[3]), target, list);
        FullColour(std::atoi(argv[2]), reference);
        double seconds = 0;
        if (command == "halftonerow") {
            seconds = HalftoneRowPass(target, reference, list);
        } else {
            const auto t = Clock::now();
            if (!gradation(target, reference, nullptr, list)) return 1;
            seconds = Since(t);
        }
        std::set<std::uint32_t> colours;
        target.BeginScanLine();
        for (int y = 0; y < target.Height; ++y) {
            const std::uint8_t* row = target.GetScanLine(y);
            for (int x = 0; x < target.Width; ++x) colours.insert(std::uint32_t(row[3 * x]) << 16 | row[3 * x + 1] << 8 | row[3 * x + 2]);
        }
        target.EndScanLine();
        std::printf("seconds %.3f colours %zu\n", seconds, colours.size());
        return 0;
    }
    std::fprintf(stderr, "usage: bench_GroupingDriver design <n> <out.ppm> | group <n> <count> <out.ppm> | "
                         "psnr <a.ppm> <b.ppm> | small|rowpass|halftone|halftonerow <n> <count>\n");
    return 2;
}
