#include "walk/WalkDesignLayers.h"

#include "platform/File.h"

#include <QRect>
#include <algorithm>
#include <vector>

namespace walk {

namespace {

// Where the program's image tiles meet (480 pixels a tile), and the four
// zoom levels each tile is kept in.
constexpr int kTile = 480, kLevels = 4;
constexpr int kTiledVersion = 300, kUnicodeVersion = 302;

TPlane Plane(int width, int height, int bits, std::uint32_t fill) {
    TPlane p;
    p.width = width, p.height = height, p.bits = bits;
    p.pixels.assign(std::size_t(width) * std::size_t(height), fill);
    return p;
}

void Put(TPlane& p, int x, int y, std::uint32_t v) { p.pixels.Edit()[std::size_t(y) * std::size_t(p.width) + std::size_t(x)] = v; }

// Blocks of colour and a diagonal: a shifted row or column shows.
TPlane Background(int depth, QSize size) {
    TPlane p = Plane(size.width(), size.height(), depth, 0);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            const std::uint32_t eight = std::uint32_t(2 + (x / 16 + y / 12 * 2) % 9);
            // Full colour as the shot keeps it: 0xRRGGBB.
            const std::uint32_t red = std::uint8_t(x * 2), green = std::uint8_t(y * 3), blue = std::uint8_t(160 + x % 7);
            const std::uint32_t full = red << 16 | green << 8 | blue;
            Put(p, x, y, x == y ? 0 : depth == 8 ? eight : full);
        }
    return p;
}

// The rows of one tile of a level: each pixel the level-0 pixel at its
// level's scale, rows padded to four bytes, top row first.
std::vector<std::uint8_t> TileBytes(const TPlane& p, const QRect& tile, int level) {
    const int rowBytes = (tile.width() * p.bits + 31) / 32 * 4;
    std::vector<std::uint8_t> bytes(std::size_t(rowBytes) * std::size_t(tile.height()), 0);
    for (int j = 0; j < tile.height(); ++j) {
        std::uint8_t* row = bytes.data() + std::size_t(j) * std::size_t(rowBytes);
        const int y = std::min(p.height - 1, (tile.top() + j) << level);
        for (int i = 0; i < tile.width(); ++i) {
            const std::uint32_t v = p.At(std::min(p.width - 1, (tile.left() + i) << level), y);
            if (p.bits == 1) {
                if (v) row[i / 8] |= std::uint8_t(0x80 >> (i % 8));
            } else if (p.bits == 8) {
                row[i] = std::uint8_t(v);
            } else {
                row[3 * i] = std::uint8_t(v), row[3 * i + 1] = std::uint8_t(v >> 8), row[3 * i + 2] = std::uint8_t(v >> 16);
            }
        }
    }
    return bytes;
}

// The tiles of a level: 480 >> level pixels a side, the last of a row or
// column taking what is left of the level's size (at least one).
std::vector<QRect> LevelTiles(const TPlane& p, int level) {
    const int across = (p.width + kTile - 1) / kTile, down = (p.height + kTile - 1) / kTile;
    const int side = kTile >> level, width = p.width >> level, height = p.height >> level;
    const auto extent = [side](int levelSize, int index, int count) {
        const int e = index == count - 1 ? levelSize - index * side : side;
        return std::max(e, 1);
    };
    std::vector<QRect> tiles;
    for (int r = 0; r < down; ++r)
        for (int c = 0; c < across; ++c) tiles.emplace_back(c * side, r * side, extent(width, c, across), extent(height, r, down));
    return tiles;
}

// A tiled block: the tile size, the levels, a flag a tile (0: drawn), then
// every tile of every level, level by level, each stored raw (its length
// the tile's own byte count).
bool WriteTiledBlock(platform::TFile& file, const TPlane& p) {
    const std::size_t tiles = LevelTiles(p, 0).size();
    if (!file.WriteU32(kTile) || !file.WriteU32(kLevels)) return false;
    const std::vector<std::uint8_t> drawn(tiles, 0);
    if (!file.Write(drawn.data(), drawn.size())) return false;
    for (int level = 0; level < kLevels; ++level)
        for (const QRect& tile : LevelTiles(p, level)) {
            const std::vector<std::uint8_t> bytes = TileBytes(p, tile, level);
            if (!file.WriteU32(std::uint32_t(bytes.size())) || !file.Write(bytes.data(), bytes.size())) return false;
        }
    return true;
}

bool WriteName(platform::TFile& file, const QString& name) {
    if (!file.WriteU32(std::uint32_t(name.size()))) return false;
    for (const QChar c : name)
        if (!file.WriteU8(std::uint8_t(c.unicode() & 0xFF)) || !file.WriteU8(std::uint8_t(c.unicode() >> 8))) return false;
    return true;
}

} // namespace

TDesignShot WalkDesignLayers(int depth, int layers, QSize size) {
    TDesignShot design;
    TLayerShot background;
    background.name = QStringLiteral("Background");
    background.image = Background(depth, size);
    design.layers.push_back(std::move(background));
    if (layers > 1) {
        // Paper, but for a block (two on the large design, one across the
        // tiles' corner) the mask leaves showing.
        TLayerShot top;
        top.name = QStringLiteral("Layer 1");
        top.image = Plane(size.width(), size.height(), depth, depth == 8 ? 1 : 0xFFFFFF);
        top.mask = Plane(size.width(), size.height(), depth == 8 ? 8 : 1, depth == 8 ? 255 : 1);
        const auto block = [&](QRect r) {
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x) {
                    Put(top.image, x, y, depth == 8 ? 11 : 0xFF00FF);
                    Put(*top.mask, x, y, 0);
                }
        };
        block(QRect(50, 30, 32, 28));
        if (size.width() > kTile && size.height() > kTile) block(QRect(kTile - 40, kTile - 30, 90, 60));
        design.layers.push_back(std::move(top));
    }
    design.currentLayer = int(design.layers.size()) - 1;
    return design;
}

bool WriteWalkLayerBlock(platform::TFile& file, const TDesignShot& design, int version) {
    if (version < kUnicodeVersion || version < kTiledVersion) return false;
    if (!file.WriteU32(std::uint32_t(design.layers.size())) || !file.WriteI32(design.currentLayer)) return false;
    for (std::size_t i = 0; i < design.layers.size(); ++i) {
        const TLayerShot& layer = design.layers[i];
        const bool masked = layer.mask.has_value();
        if (!WriteName(file, layer.name) || !file.WriteU8(layer.visible ? 1 : 0) || !file.WriteU8(masked ? 1 : 0) ||
            !file.WriteU32(std::uint32_t(layer.image.width)) || !file.WriteU32(std::uint32_t(layer.image.height)) ||
            !file.WriteU8(std::uint8_t(layer.image.bits)) || !WriteTiledBlock(file, layer.image))
            return false;
        // Every layer above the background carries a mask block.
        if (i > 0 && !WriteTiledBlock(file, masked ? *layer.mask : Plane(layer.image.width, layer.image.height,
                                                                          layer.image.bits == 8 ? 8 : 1, 0)))
            return false;
    }
    return true;
}

} // namespace walk
