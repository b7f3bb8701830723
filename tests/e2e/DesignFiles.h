#pragma once
// The end-to-end runs' design files, written with the program's own writers,
// and the pixels of a saved design read back with its own reader. Shared by
// design_file_tool (the Xvfb runs) and the in-process harness.
#include <QString>
#include <cstdint>
#include <vector>

namespace e2edesign {

enum class TFixture {
    Pattern,        // 320 x 240 full colour: (x * 255 / 320, y, 160), black where x == y
    Large,          // 1,400 x 1,000 full colour: (x & 255, y & 255, 64 + block column * 8 + block row)
    Motif,          // 24 x 16 magenta
    Squares,        // 320 x 240, 256 colours: index 2 + (x / 32 + y / 32 * 10) % 250
    SquaresFew,     // the same with entries 2 to 20 (index 2 + (...) % 19)
    SquaresSpecks,  // Squares with index 200 where x % 9 == 4 and y % 7 == 3
    WideIndices,    // 700 x 530, 256 colours: index (x + 3 y) & 255, a palette of 12 colours
    Layered,        // Pattern under a current layer painted magenta over x 230..249, y 160..209
    LayeredHiddenBackground, // Layered with its bottom layer (the pattern) hidden
    SquaresSix,     // Squares with six colours, entries 2 to 7 (index 2 + (...) % 6)
    Paper,          // 320 x 240, 256 colours: paper only, index 1 (white; entry 2 black)
    SquaresSixHigh, // SquaresSix in entries 126 to 131 (index 126 + (...) % 6)
    Weave,          // 320 x 240 full colour: one-pixel threads, red (200, 0, 0) where x + y is odd, else blue (0, 0, 200)
    Weave8,         // 800 x 600, 256 colours: the weave in entry 3 (red) where x + y is odd, else entry 2 (blue)
    SquaresTwelve,  // Squares with twelve colours, entries 2 to 13 (index 2 + (...) % 12)
};

// Writes the fixture as a design file; false when it could not be written.
bool WriteFixture(TFixture fixture, const QString& path);
// A full-colour design of width x height dots in a mapping file, its picture
// blue (x + y) & 255 on black: a 3D design without grids (.t3d) or an N3D
// document of one empty set (.n3d), by the path's extension.
bool WriteMappingFixture(const QString& path, int width, int height);
// An after-processing table of 20 x 10: value 52 in its left half, 2 in its right.
bool WriteAptFixture(const QString& path);
// A library item: full colour 16 x 10 red | cyan, or 256 colours 8 x 6 entry 2 | entry 3.
bool WriteLibraryItemFixture(const QString& path, bool eightBit);
// The folder made, holding that item as motif.tlf, and kept among the user's
// values (under `home`) as the library folder; false when any step failed.
bool WriteLibraryFolderFixture(const QString& home, const QString& folder, bool eightBit);

// The squares' palette entry i: (i, 255 - i, i * 7 & 255) as red, green, blue.
std::uint32_t SquaresColour(int index);
// The pattern's pixel (x, y) as 0xRRGGBB.
std::uint32_t PatternColour(int x, int y);

// A design as read from its file: rows top-down, three bytes a pixel (blue,
// green, red) for full colour or one index for 256 colours, and the 256
// palette colours (0xRRGGBB) of a 256-colour design.
struct TDesignPixels {
    int width = 0, height = 0, bits = 0;
    std::vector<std::uint8_t> pixels;
    std::vector<std::uint32_t> palette;

    // The pixel as 0xRRGGBB (a 256-colour pixel through its palette).
    std::uint32_t Colour(int x, int y) const;
    // The palette index of a 256-colour pixel.
    int Index(int x, int y) const { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
    bool SameImage(const TDesignPixels& other) const {
        return width == other.width && height == other.height && bits == other.bits && pixels == other.pixels;
    }
};

// Reads a design file; with `indices` a 256-colour design keeps its indices,
// else every design is read as full colour. False when it cannot be read.
bool ReadDesign(const QString& path, TDesignPixels& design, bool indices);

// A full-colour layer's rows, top first: covered pixels as 0xRRGGBB, -1 for
// the pixels the layer leaves clear; none when unreadable.
std::vector<std::vector<std::int64_t>> LayerRows(const QString& path, int layer);
// Its row y alone; empty when unreadable.
std::vector<std::int64_t> LayerRow(const QString& path, int layer, int y);

} // namespace e2edesign
