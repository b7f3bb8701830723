// Writes the colour data delivered with the program: the standard table
// (Standard.svc), the textile table (Textile.svc) and the default palette
// (Textile.fcr), all computed from hue, lightness and saturation steps.
//   make_colour_tables <output folder>
#include "colour/core/ColorConvert.h"
#include "colour/core/Palette.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <cstdio>

namespace {

class TOut {
public:
    void u8(unsigned v) { data.append(char(v & 0xFF)); }
    void u16(unsigned v) { u8(v); u8(v >> 8); }
    QByteArray data;
};

struct TRgb { std::uint8_t r, g, b; };

TRgb Hls(double hue, double lightness, double saturation) {
    TRgb c{};
    HLSToRGB(c.r, c.g, c.b, hue, lightness, saturation);
    return c;
}

bool Save(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

constexpr int kEntriesPerPage = 7;

// 72 hue pages in 5-degree steps and two grey pages; seven lightness steps a
// page, codes numbered through the table.
QByteArray StandardTable() {
    TOut out;
    out.u8('C');
    out.u8('L');
    out.u16(100);
    const int huePages = 72, greyPages = 2;
    out.u16(huePages + greyPages);
    unsigned code = 1;
    for (int p = 0; p < huePages + greyPages; ++p) {
        out.u16(unsigned(p + 1));
        out.u16(kEntriesPerPage);
        for (int n = 0; n < kEntriesPerPage; ++n) {
            TRgb c;
            if (p < huePages) {
                c = Hls(p * 5.0, 0.2 + 0.1 * n, 0.85);
            } else {
                const int step = (p - huePages) * kEntriesPerPage + n;  // 0..13
                const auto v = std::uint8_t(step * 255 / (2 * kEntriesPerPage - 1));
                c = TRgb{v, v, v};
            }
            out.u16(unsigned(n + 1));
            out.u16(code++);
            out.u8(0);
            out.u8(c.r);
            out.u8(c.g);
            out.u8(c.b);
        }
    }
    return out.data;
}

// 60 hue pages in 6-degree steps of softer colours and one grey page. The
// prefix is the lightness class (11 light to 17 dark), the number after the
// dash the page's hue code.
QByteArray TextileTable() {
    TOut out;
    out.u8('C');
    out.u8('L');
    out.u16(100);
    const int huePages = 60;
    out.u16(huePages + 1);
    for (int p = 0; p <= huePages; ++p) {
        out.u16(unsigned(p + 1));
        out.u16(kEntriesPerPage);
        for (int n = 0; n < kEntriesPerPage; ++n) {
            const double lightness = 0.85 - 0.1 * n;
            const TRgb c = p < huePages ? Hls(p * 6.0, lightness, 0.45) : Hls(0.0, lightness, 0.0);
            out.u16(unsigned(n + 1));
            out.u16(unsigned(11 + n));
            out.u16(unsigned((p + 1) * 10 + 1));
            out.u8(0);
            out.u8(c.r);
            out.u8(c.g);
            out.u8(c.b);
        }
    }
    return out.data;
}

// Entry 0 black, 1 white (the background), then 250 colours for new designs:
// a grey ramp and ten lightness rows of 24 hues.
bool DefaultPalette(const QString& path) {
    TPalette palette;
    palette.SetNormal(0, 0, 0, 0);
    palette.SetNormal(1, 255, 255, 255);
    int index = 2;
    for (int g = 0; g < 10; ++g) {
        const auto v = std::uint8_t(g * 255 / 9);
        palette.SetNormal(index++, v, v, v);
    }
    for (int row = 0; row < 10; ++row) {
        const double lightness = 0.15 + 0.075 * row;
        const double saturation = row % 2 ? 0.55 : 0.9;
        for (int h = 0; h < 24; ++h) {
            const TRgb c = Hls(h * 15.0, lightness, saturation);
            palette.SetNormal(index++, c.r, c.g, c.b);
        }
    }
    palette.SetUseColor(std::uint16_t(index - 1));
    return palette.SaveToFile(path);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_colour_tables <output folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    const bool ok = Save(QDir(folder).filePath("Standard.svc"), StandardTable()) &&
                    Save(QDir(folder).filePath("Textile.svc"), TextileTable()) &&
                    DefaultPalette(QDir(folder).filePath("Textile.fcr"));
    if (!ok) {
        std::fprintf(stderr, "writing into %s failed\n", argv[1]);
        return 1;
    }
    return 0;
}
