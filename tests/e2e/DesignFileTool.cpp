// The end-to-end runs' view of design files: "make <path>" writes a small
// full-colour design with a pattern, "makelarge <path>" a 1,400 x 1,000 one
// whose every pixel tells its place (TLargePattern), "makemotif <path>" a 24 x 16 magenta
// one, "make8 <path>" a 256-colour one of
// squares ("make8few <path>" the same with 19 colours, entries 2 to 20,
// leaving the palette room; "make8specks <path>" the squares with lone pixels
// of entry 200 where x % 9 == 4 and y % 7 == 3), "make256 <path>" a 700 x 530 256-colour design whose pixels use
// every index though its palette counts 12 colours; "same <a> <b>" exits 0 when
// both files hold the same image (size, depth and every pixel), "same256 <a>
// <b>" when two 256-colour designs hold the same indices and the same 256
// palette colours, "scaled256 <a> <b>" when b is a scaled up a whole number of
// times (each block's first pixel a's index, the palette a's); "row <path> y
// [count]" prints that many rows from y (one by default), a line of rrggbb
// words each; "indices <path>" prints the distinct palette indices of a
// 256-colour design's pixels, one a line; "row256 <path> y" the indices of
// its row y, "rows256 <path>" of every row, a line each; "palette256 <path>" the 256 palette colours of a 256-colour
// design, one rrggbb a line; "fcr <path>" the 256 colours of a palette file, one rrggbb a line.
// "makelayered <path>" writes the pattern on the background under a second,
// current layer painted magenta over columns 230 to 249 of rows 160 to 209
// and clear elsewhere; "layerrow <path> <layer> <y>" prints row y of that
// layer, rrggbb for a covered pixel and "clear" for one the layer leaves clear.
// "tlf24 <path>" writes a library item of 16 x 10 full-colour pixels, red
// (ff0000) in its left half and cyan (00ffff) in its right; "tlf8 <path>" a
// 256-colour one of 8 x 6, entry 2 (0ac81e) in its left half and entry 3
// (c8145a) in its right.
#include "DesignFiles.h"
#include "colour/core/Palette.h"

#include <QGuiApplication>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

using namespace e2edesign;

namespace {

// The pixels as 24-bit colours; with `indices` a 256-colour design is read as
// it is stored, its indices and then its palette's 256 colours.
bool ReadPixels(const char* path, std::vector<std::uint8_t>& pixels, int& w, int& h, int& bits, bool indices = false) {
    TDesignPixels design;
    if (!ReadDesign(QString::fromLocal8Bit(path), design, indices)) return false;
    w = design.width, h = design.height, bits = design.bits;
    pixels = design.pixels;
    if (indices && bits == 8)
        for (std::uint32_t c : design.palette)
            pixels.insert(pixels.end(), {std::uint8_t(c >> 16), std::uint8_t(c >> 8), std::uint8_t(c)});
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    static const std::map<std::string, TFixture> fixtures = {
        {"make", TFixture::Pattern}, {"makelarge", TFixture::Large}, {"makemotif", TFixture::Motif},
        {"make8", TFixture::Squares}, {"make8few", TFixture::SquaresFew}, {"make8specks", TFixture::SquaresSpecks},
        {"make256", TFixture::WideIndices}, {"makelayered", TFixture::Layered}};
    if (argc == 3 && fixtures.count(argv[1]))
        return WriteFixture(fixtures.at(argv[1]), QString::fromLocal8Bit(argv[2])) ? 0 : 1;
    if (argc == 3 && std::string(argv[1]) == "makeapt")
        return WriteAptFixture(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
    if (argc == 3 && (std::string(argv[1]) == "tlf24" || std::string(argv[1]) == "tlf8"))
        return WriteLibraryItemFixture(QString::fromLocal8Bit(argv[2]), std::string(argv[1]) == "tlf8") ? 0 : 1;
    if (argc == 4 && (std::string(argv[1]) == "same" || std::string(argv[1]) == "same256")) {
        const bool indices = std::string(argv[1]) == "same256";
        std::vector<std::uint8_t> a, b;
        int wa = 0, ha = 0, ba = 0, wb = 0, hb = 0, bb = 0;
        if (!ReadPixels(argv[2], a, wa, ha, ba, indices) || !ReadPixels(argv[3], b, wb, hb, bb, indices)) {
            std::fprintf(stderr, "cannot read the designs\n");
            return 2;
        }
        std::printf("%dx%dx%d and %dx%dx%d\n", wa, ha, ba, wb, hb, bb);
        if (wa != wb || ha != hb || ba != bb) return 1;
        if (a == b) return 0;
        // Where they part: a pixel (its index or colour bytes), else a palette entry.
        const auto at = std::size_t(std::mismatch(a.begin(), a.end(), b.begin()).first - a.begin());
        const std::size_t pixelBytes = std::size_t(wa) * ha * std::size_t(ba / 8);
        if (at < pixelBytes) {
            const std::size_t pixel = at / std::size_t(ba / 8);
            std::printf("first difference at pixel %zu,%zu: %d and %d\n", pixel % std::size_t(wa),
                        pixel / std::size_t(wa), a[at], b[at]);
        } else {
            const std::size_t entry = (at - pixelBytes) / 3, first = pixelBytes + entry * 3;
            int entries = 0;
            for (std::size_t e = first; e < a.size(); e += 3)
                entries += !std::equal(a.begin() + std::ptrdiff_t(e), a.begin() + std::ptrdiff_t(e + 3),
                                       b.begin() + std::ptrdiff_t(e));
            std::printf("%d palette entries differ, the first %zu: %02x%02x%02x and %02x%02x%02x\n", entries, entry,
                        a[first], a[first + 1], a[first + 2], b[first], b[first + 1], b[first + 2]);
        }
        return 1;
    }
    if (argc == 4 && std::string(argv[1]) == "scaled256") {
        // b is a whole multiple of a's size; each block's top-left pixel holds
        // a's index there, and both palettes are the same.
        std::vector<std::uint8_t> a, b;
        int wa = 0, ha = 0, ba = 0, wb = 0, hb = 0, bb = 0;
        if (!ReadPixels(argv[2], a, wa, ha, ba, true) || !ReadPixels(argv[3], b, wb, hb, bb, true) || ba != 8 ||
            bb != 8 || wa <= 0 || ha <= 0) {
            std::fprintf(stderr, "cannot read the 256-colour designs\n");
            return 2;
        }
        std::printf("%dx%d scaled to %dx%d\n", wa, ha, wb, hb);
        const int k = wb / wa;
        if (k < 1 || wb != k * wa || hb != k * ha) return 1;
        int wrong = 0;
        for (int y = 0; y < ha; ++y)
            for (int x = 0; x < wa; ++x)
                wrong += a[std::size_t(y) * wa + x] != b[std::size_t(k * y) * wb + std::size_t(k * x)];
        if (wrong) std::printf("%d pixels changed their index\n", wrong);
        const bool samePalette = std::equal(a.end() - 768, a.end(), b.end() - 768);
        if (!samePalette) std::printf("the palette changed\n");
        return wrong == 0 && samePalette ? 0 : 1;
    }
    if ((argc == 4 || argc == 5) && std::string(argv[1]) == "row") {
        std::vector<std::uint8_t> a;
        int w = 0, h = 0, bits = 0;
        const int y0 = std::atoi(argv[3]), count = argc == 5 ? std::atoi(argv[4]) : 1;
        if (!ReadPixels(argv[2], a, w, h, bits) || bits != 24 || y0 < 0 || count < 1 || y0 + count > h) {
            std::fprintf(stderr, "cannot read the rows\n");
            return 2;
        }
        for (int y = y0; y < y0 + count; ++y)
            for (int x = 0; x < w; ++x) {
                const std::uint8_t* p = a.data() + (std::size_t(y) * w + x) * 3;
                std::printf("%02x%02x%02x%c", p[2], p[1], p[0], x + 1 < w ? ' ' : '\n');
            }
        return 0;
    }
    if (argc == 5 && std::string(argv[1]) == "layerrow") {
        const std::vector<std::int64_t> row = LayerRow(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]));
        if (row.empty()) {
            std::fprintf(stderr, "cannot read the layer's row\n");
            return 2;
        }
        for (std::size_t x = 0; x < row.size(); ++x) {
            const char end = x + 1 < row.size() ? ' ' : '\n';
            if (row[x] < 0) std::printf("clear%c", end);
            else std::printf("%06x%c", unsigned(row[x]), end);
        }
        return 0;
    }
    if (argc == 3 && std::string(argv[1]) == "palette256") {
        std::vector<std::uint8_t> a;
        int w = 0, h = 0, bits = 0;
        if (!ReadPixels(argv[2], a, w, h, bits, true) || bits != 8) {
            std::fprintf(stderr, "cannot read the 256-colour design\n");
            return 2;
        }
        const std::uint8_t* colours = a.data() + std::size_t(w) * std::size_t(h);
        for (int i = 0; i < 256; ++i) std::printf("%02x%02x%02x\n", colours[3 * i], colours[3 * i + 1], colours[3 * i + 2]);
        return 0;
    }
    if (argc == 3 && std::string(argv[1]) == "fcr") {
        // The 256 colours of a palette file, one rrggbb a line.
        TPalette palette;
        if (!palette.LoadFromFile(QString::fromLocal8Bit(argv[2]))) {
            std::fprintf(stderr, "cannot read the palette file\n");
            return 2;
        }
        for (int i = 0; i < 256; ++i) {
            const std::uint32_t c = palette.GetColor(i);
            std::printf("%02x%02x%02x\n", c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
        }
        return 0;
    }
    if (argc == 3 && std::string(argv[1]) == "indices") {
        // The distinct palette indices a 256-colour design's pixels hold.
        std::vector<std::uint8_t> a;
        int w = 0, h = 0, bits = 0;
        if (!ReadPixels(argv[2], a, w, h, bits, true) || bits != 8) {
            std::fprintf(stderr, "cannot read the 256-colour design\n");
            return 2;
        }
        std::array<bool, 256> seen{};
        for (std::size_t i = 0; i < std::size_t(w) * std::size_t(h); ++i) seen[a[i]] = true;
        for (int i = 0; i < 256; ++i)
            if (seen[std::size_t(i)]) std::printf("%d\n", i);
        return 0;
    }
    if (argc == 3 && std::string(argv[1]) == "rows256") {
        std::vector<std::uint8_t> a;
        int w = 0, h = 0, bits = 0;
        if (!ReadPixels(argv[2], a, w, h, bits, true) || bits != 8) {
            std::fprintf(stderr, "cannot read the 256-colour design\n");
            return 2;
        }
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) std::printf("%d%c", a[std::size_t(y) * w + x], x + 1 < w ? ' ' : '\n');
        return 0;
    }
    if (argc == 4 && std::string(argv[1]) == "row256") {
        // The palette indices of one row of a 256-colour design, as stored.
        std::vector<std::uint8_t> a;
        int w = 0, h = 0, bits = 0;
        const int y = std::atoi(argv[3]);
        if (!ReadPixels(argv[2], a, w, h, bits, true) || bits != 8 || y < 0 || y >= h) {
            std::fprintf(stderr, "cannot read the row\n");
            return 2;
        }
        for (int x = 0; x < w; ++x) std::printf("%d%c", a[std::size_t(y) * w + x], x + 1 < w ? ' ' : '\n');
        return 0;
    }
    std::fprintf(stderr, "usage: design_file_tool make|make8|make8few|make8specks|make256 <path> | same|same256|scaled256 <a> <b> | "
                         "row <path> <y> [count] | indices <path> | row256 <path> <y> | rows256 <path> | palette256 <path>\n");
    return 2;
}
