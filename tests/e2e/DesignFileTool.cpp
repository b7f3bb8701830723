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
#include "colour/core/Palette.h"
#include "controls/core/ImageViewState.h"
#include "controls/core/LayerStack.h"
#include "image/UnionBitmap.h"
#include "image/window/core/DesignReader.h"
#include "image/window/core/DesignWriter.h"
#include "platform/File.h"
#include "tools/afterprocess/core/AptTable.h"
#include "files/core/LibraryItemFixtures.h"
#include "foundation/core/CanvasInfor.h"

#include <QGuiApplication>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// A design of one layer, no vectors: its image and palette filled by the maker.
class TOneImage : public TDesignSource {
public:
    TUnionBitmap* CurrentBitmap() override { return &image; }
    const TPalette& DesignPalette() const override { return palette; }
    TCanvasInfor DesignCanvas() const override { return TCanvasInfor{cstUser, 0, 100, image.Width, image.Height}; }
    int LayerCount() const override { return 1; }
    std::unique_ptr<TUnionBitmap> Composition() override { return nullptr; }
    bool SaveLayers(platform::TFile&, std::uint16_t) override { return false; }
    bool SaveVectors(platform::TFile& file, std::uint16_t, const TSelvanRect*) override { return file.WriteU8(0); }
    TUnionBitmap image;
    TPalette palette;
};

class TPattern : public TOneImage {
public:
    TPattern() {
        image.Create(320, 240, 24, nullptr);
        // Bands of colour and a diagonal, so a wrong row or column shows.
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x)
                image.SetPixel(x, y, x == y ? 0x000000 : platform::RGB(std::uint8_t(x * 255 / 320), std::uint8_t(y), 160));
    }
};

// A 1,400 x 1,000 full-colour design, large enough that its view is composed
// on several threads: pixel (x, y) is (x & 255, y & 255, 64 + the 256-pixel
// block's column * 8 + its row), so every pixel says where it belongs.
class TLargePattern : public TOneImage {
public:
    TLargePattern() {
        constexpr int w = 1400, h = 1000;
        image.Create(w, h, 24, nullptr);
        std::vector<std::uint8_t> row(std::size_t(w) * 3);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                std::uint8_t* p = &row[std::size_t(x) * 3];  // blue, green, red
                p[0] = std::uint8_t(64 + (x >> 8) * 8 + (y >> 8));
                p[1] = std::uint8_t(y & 255);
                p[2] = std::uint8_t(x & 255);
            }
            image.WriteRowSegment(row.data(), w * 3, {0, y, w, y + 1});
        }
    }
};

// A 24 x 16 motif of one colour no pixel of the pattern has (magenta).
class TMotif : public TOneImage {
public:
    TMotif() {
        image.Create(24, 16, 24, nullptr);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 24; ++x)
                image.SetPixel(x, y, platform::RGB(255, 0, 255));
    }
};

// A 256-colour design of 32-pixel squares in palette entries 2 to `used`
// (251 unless given), whose colours are not each other's inverse.
class TPattern8 : public TOneImage {
public:
    explicit TPattern8(int used = 251, bool specks = false) {
        platform::RGBQUAD table[256] = {};
        for (int i = 0; i < 256; ++i) {
            table[i] = {std::uint8_t((i * 7) & 255), std::uint8_t(255 - i), std::uint8_t(i), 0};
            palette.SetNormal(i, table[i].rgbRed, table[i].rgbGreen, table[i].rgbBlue);
        }
        palette.SetUseColor(std::uint16_t(used));
        image.Create(320, 240, 8, table);
        std::vector<std::uint8_t> row(320);
        for (int y = 0; y < 240; ++y) {
            for (int x = 0; x < 320; ++x) {
                row[std::size_t(x)] = std::uint8_t(2 + (x / 32 + y / 32 * 10) % (used - 1));
                if (specks && x % 9 == 4 && y % 7 == 3) row[std::size_t(x)] = 200;
            }
            image.WriteRowSegment(row.data(), 320, {0, y, 320, y + 1});
        }
    }
};

// Every index 0 to 255 in diagonal bands; the palette's colour count is 12, so
// most pixels use entries past it.
class TWideIndices : public TOneImage {
public:
    TWideIndices() {
        for (int i = 0; i < 256; ++i)
            palette.SetNormal(i, std::uint8_t(i), std::uint8_t(255 - i), std::uint8_t(i * 7));
        palette.SetColorCount(12);
        palette.SetUseColor(10);
        platform::RGBQUAD table[256];
        palette.GetRGBQuads(table, 256);
        image.Create(700, 530, 8, table);
        for (int y = 0; y < 530; ++y)
            for (int x = 0; x < 700; ++x) image.SetPixel(x, y, 0x01000000u | std::uint32_t((x + 3 * y) & 0xFF));
    }
};

// The pattern's background under one painted layer, the current one.
class TLayered : public TDesignSource {
public:
    TLayered() : stack(view) {
        TPattern pattern;
        stack.Create(320, 240, 24, 0xFFFFFF, nullptr);
        stack.AddLayer("Layer 1", 320, 240, 24, 0xFFFFFF, nullptr);
        TUnionBitmap* background = stack.GetLayerBitmap(0);
        TUnionBitmap* mask = nullptr;
        TUnionBitmap* top = stack.GetLayerBitmap(1, &mask);
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x) background->SetPixel(x, y, pattern.image.GetPixel(x, y));
        for (int y = 160; y < 210; ++y)
            for (int x = 230; x < 250; ++x) {
                top->SetPixel(x, y, platform::RGB(255, 0, 255));
                mask->SetPixel(x, y, 0);
            }
    }
    TUnionBitmap* CurrentBitmap() override { return stack.CurrentBitmap; }
    const TPalette& DesignPalette() const override { return palette; }
    TCanvasInfor DesignCanvas() const override { return TCanvasInfor{cstUser, 0, 100, 320, 240}; }
    int LayerCount() const override { return stack.LayerCount(); }
    std::unique_ptr<TUnionBitmap> Composition() override { return stack.Composition(); }
    bool SaveLayers(platform::TFile& file, std::uint16_t version) override { return stack.SaveToLayerFile(file, version); }
    bool SaveVectors(platform::TFile& file, std::uint16_t, const TSelvanRect*) override { return file.WriteU8(0); }

private:
    TImageViewState view;
    TLayerStack stack;
    TPalette palette;
};

// A design file read into `stack` (its layers too with `layers`); false when it cannot be read.
bool ReadInto(const char* path, TLayerStack& stack, TPalette& palette, bool indices, bool layers, TDesignRead& read) {
    TDesignTarget target;
    target.bitmap = stack.CurrentBitmap;
    target.palette = &palette;
    target.layers = layers ? &stack : nullptr;
    target.wantedBits = indices ? 8 : 24;
    return ReadDesignFile(QString::fromLocal8Bit(path), indices ? 1 : 2, target, read) == 0;
}

// The pixels as 24-bit colours; with `indices` a 256-colour design is read as
// it is stored, its indices and then its palette's 256 colours.
bool ReadPixels(const char* path, std::vector<std::uint8_t>& pixels, int& w, int& h, int& bits, bool indices = false) {
    TImageViewState view;
    TLayerStack stack(view);
    TPalette palette;
    TDesignRead read;
    if (!ReadInto(path, stack, palette, indices, false, read)) return false;
    TUnionBitmap& b = *stack.CurrentBitmap;
    w = b.Width, h = b.Height, bits = b.BitsPerPixel;
    if (!b.BeginScanLine()) return false;
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* row = b.GetScanLine(y);
        pixels.insert(pixels.end(), row, row + w * bits / 8);
    }
    b.EndScanLine();
    if (indices && bits == 8)
        for (int i = 0; i < 256; ++i) {
            const TColorData& c = palette.GetColorData(i);
            pixels.insert(pixels.end(), {c.GetRed(), c.GetGreen(), c.GetBlue()});
        }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc == 3 && std::string(argv[1]) == "make") {
        TPattern design;
        return WriteDesignFile(design, QString::fromLocal8Bit(argv[2]), 2, 2) == 0 ? 0 : 1;
    }
    if (argc == 3 && std::string(argv[1]) == "makelarge") {
        TLargePattern design;
        return WriteDesignFile(design, QString::fromLocal8Bit(argv[2]), 2, 2) == 0 ? 0 : 1;
    }
    if (argc == 3 && std::string(argv[1]) == "makeapt") {
        // An after-processing table of 20 x 10: value 52 (lighter) in its
        // left half, 2 (darker) in its right.
        platform::RGBQUAD table[256] = {};
        for (int i = 0; i < 256; ++i) table[i] = {std::uint8_t(i), std::uint8_t(i), std::uint8_t(i), 0};
        TUnionBitmap image;
        image.Create(20, 10, 8, table);
        std::vector<std::uint8_t> rows(200);
        for (int k = 0; k < 200; ++k) rows[std::size_t(k)] = k % 20 < 10 ? 52 : 2;
        image.WriteRowSegment(rows.data(), 20, {0, 0, 20, 10});
        TPalette palette;
        TCanvasInfor canvas;
        canvas.DPI = 100;
        return WriteAptTable(QString::fromLocal8Bit(argv[2]), image, palette, canvas, nullptr) == 0 ? 0 : 1;
    }
    if (argc == 3 && (std::string(argv[1]) == "tlf24" || std::string(argv[1]) == "tlf8")) {
        const bool eight = std::string(argv[1]) == "tlf8";
        TPalette palette;
        palette.SetNormal(1, 255, 255, 255);
        palette.SetNormal(2, 10, 200, 30);
        palette.SetNormal(3, 200, 20, 90);
        palette.SetUseColor(3);
        platform::RGBQUAD table[256] = {};
        palette.GetRGBQuads(table, 256);
        const int w = eight ? 8 : 16, h = eight ? 6 : 10;
        TUnionBitmap image;
        image.Create(w, h, eight ? 8 : 24, eight ? table : nullptr);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                image.SetPixel(x, y, eight ? (x < w / 2 ? 0x01000002u : 0x01000003u)
                                           : (x < w / 2 ? platform::RGB(255, 0, 0) : platform::RGB(0, 255, 255)));
        tlf_fixture::TItem item;
        item.image = &image;
        item.palette = &palette;
        return tlf_fixture::WriteItem(QString::fromLocal8Bit(argv[2]), item) ? 0 : 1;
    }
    if (argc == 3 && std::string(argv[1]) == "makemotif") {
        TMotif design;
        return WriteDesignFile(design, QString::fromLocal8Bit(argv[2]), 2, 2) == 0 ? 0 : 1;
    }
    if (argc == 3 && std::string(argv[1]) == "make8few") {
        TPattern8 design(20);
        return WriteDesignFile(design, QString::fromLocal8Bit(argv[2]), 1, 2) == 0 ? 0 : 1;
    }
    if (argc == 3 && std::string(argv[1]) == "make8specks") {
        TPattern8 design(251, true);
        return WriteDesignFile(design, QString::fromLocal8Bit(argv[2]), 1, 2) == 0 ? 0 : 1;
    }
    if (argc == 3 && std::string(argv[1]) == "make8") {
        TPattern8 design;
        return WriteDesignFile(design, QString::fromLocal8Bit(argv[2]), 1, 2) == 0 ? 0 : 1;
    }
    if (argc == 3 && std::string(argv[1]) == "make256") {
        TWideIndices design;
        return WriteDesignFile(design, QString::fromLocal8Bit(argv[2]), 1, 2) == 0 ? 0 : 1;
    }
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
    if (argc == 3 && std::string(argv[1]) == "makelayered") {
        TLayered design;
        return WriteDesignFile(design, QString::fromLocal8Bit(argv[2]), 2, 2) == 0 ? 0 : 1;
    }
    if (argc == 5 && std::string(argv[1]) == "layerrow") {
        TImageViewState view;
        TLayerStack stack(view);
        TPalette palette;
        TDesignRead read;
        const int index = std::atoi(argv[3]), y = std::atoi(argv[4]);
        TUnionBitmap* mask = nullptr;
        TUnionBitmap* layer = nullptr;
        if (ReadInto(argv[2], stack, palette, false, true, read) && read.layersRead)
            layer = stack.GetLayerBitmap(index, &mask);
        if (!layer || !mask || layer->BitsPerPixel != 24 || y < 0 || y >= layer->Height) {
            std::fprintf(stderr, "cannot read the layer's row\n");
            return 2;
        }
        for (int x = 0; x < layer->Width; ++x) {
            const COLORREF c = layer->GetPixel(x, y);
            const char end = x + 1 < layer->Width ? ' ' : '\n';
            if (mask->GetPixel(x, y) != 0) std::printf("clear%c", end);
            else std::printf("%02x%02x%02x%c", platform::GetRValue(c), platform::GetGValue(c), platform::GetBValue(c), end);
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
