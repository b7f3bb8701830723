// Writes the weave textures delivered with the program, so that the texture
// table of a fresh installation offers the basic weaves: found plain, twill
// and satin textures (named by their repeat, as found textures are), a few
// derived ones of each group and two special ones. Every weave is computed
// here from its rule; a set cell is a warp thread over the weft.
//   make_weave_textures <output folder>   (data/Texture)
#include "textile/core/Texture.h"

#include <QDir>
#include <QString>
#include <cstdio>
#include <functional>

namespace {

// A weave of w x h cells whose cell (column c, row r; row 0 at the bottom) is set when `set` says so.
TTexBitData Weave(const char* name, int w, int h, const std::function<bool(int c, int r)>& set) {
    TTexBitData weave;
    weave.Name = QString::fromUtf8(name);
    weave.Width = std::int16_t(w);
    weave.Height = std::int16_t(h);
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c) weave.Bits.push_back(set(c, r) ? 1 : 0);
    return weave;
}

int Mod(int a, int n) { return ((a % n) + n) % n; }

// A twill of `over` warp cells then `under` weft cells, stepping one cell a row.
TTexBitData Twill(const char* name, int over, int under) {
    const int n = over + under;
    return Weave(name, n, n, [=](int c, int r) { return Mod(c - r, n) < over; });
}

// A twill turned back on itself at the middle of a repeat twice its width.
TTexBitData Herringbone(const char* name, int over, int under) {
    const int n = over + under;
    return Weave(name, 2 * n, n, [=](int c, int r) { return Mod((c < n ? c : 2 * n - 1 - c) - r, n) < over; });
}

// A satin of n ends whose binding cell moves by `move` a row; `warpFaced` sets every other cell.
TTexBitData Satin(const char* name, int n, int move, bool warpFaced) {
    return Weave(name, n, n, [=](int c, int r) { return (Mod(move * r, n) == c) != warpFaced; });
}

struct TOutput {
    QString root;
    int failures = 0;

    void Write(int kind, int group, const QString& file, const QString& name, const std::vector<TTexBitData>& weaves) {
        QStringList parts{TextureKindFolder(kind)};
        if (kind != 2) parts << TextureGroupName(group);
        const QString folder = root + QLatin1Char('/') + parts.join(QLatin1Char('/'));
        QDir().mkpath(folder);
        TTextureItem texture;
        texture.FileName = folder + QLatin1Char('/') + file + TextureFileExt;
        texture.Name = name;
        texture.BitList = weaves;
        if (texture.SaveToFile() != 0) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(texture.FileName));
            ++failures;
        }
    }
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_weave_textures <output folder>\n");
        return 2;
    }
    TOutput out{QString::fromLocal8Bit(argv[1])};
    constexpr int kFound = 0, kDerived = 1, kSpecial = 2;
    constexpr int kPlain = 0, kTwill = 1, kSatin = 2;

    out.Write(kFound, kPlain, "2", "2", {Weave("Plain 1/1", 2, 2, [](int c, int r) { return (c + r) % 2 == 0; })});
    out.Write(kFound, kPlain, "4", "4", {Weave("Basket 2/2", 4, 4, [](int c, int r) { return (c / 2 + r / 2) % 2 == 0; })});
    out.Write(kFound, kTwill, "3", "3", {Twill("Twill 2/1", 2, 1), Twill("Twill 1/2", 1, 2)});
    out.Write(kFound, kTwill, "4", "4", {Twill("Twill 2/2", 2, 2), Twill("Twill 3/1", 3, 1), Twill("Twill 1/3", 1, 3)});
    out.Write(kFound, kSatin, "5", "5", {Satin("Satin 5, move 2", 5, 2, false), Satin("Satin 5, move 3", 5, 3, false)});
    out.Write(kFound, kSatin, "8", "8", {Satin("Satin 8, move 3", 8, 3, false), Satin("Satin 8, move 5", 8, 5, false)});

    out.Write(kDerived, kPlain, "Ribs", "Ribs",
              {Weave("Warp rib 2/2", 2, 4, [](int c, int r) { return (c + r / 2) % 2 == 0; }),
               Weave("Weft rib 2/2", 4, 2, [](int c, int r) { return (c / 2 + r) % 2 == 0; })});
    out.Write(kDerived, kTwill, "Herringbone", "Herringbone", {Herringbone("Herringbone 2/1", 2, 1), Herringbone("Herringbone 2/2", 2, 2)});
    out.Write(kDerived, kSatin, "Sateen", "Sateen", {Satin("Warp satin 5, move 2", 5, 2, true), Satin("Warp satin 8, move 3", 8, 3, true)});

    out.Write(kSpecial, 0, "diamond-weave", "Diamond",
              {Weave("Diamond 6", 6, 6, [](int c, int r) { return Mod(c - r, 6) == 0 || Mod(c + r, 6) == 0; })});
    out.Write(kSpecial, 0, "block-weave", "Draughtboard", {Weave("Draughtboard 4", 8, 8, [](int c, int r) { return (c / 4 + r / 4) % 2 == 0; })});
    return out.failures == 0 ? 0 : 1;
}
