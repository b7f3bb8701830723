/*
 * Builds small, fully predictable design files and reads designs back as plain pixels, so that a
 * test can compare what a program saved with values it can work out itself. Each fixture class
 * paints its picture in its constructor and then serves it through the TDesignSource interface,
 * which WriteDesignFile draws on when Write hands it over. The mapping, table and library item
 * fixtures go to their own writers instead. Reading goes the other way: ReadInto loads a file into
 * a layer stack, and ReadDesign or LayerRows copies the pixels out. SquaresColour and
 * PatternColour repeat the formulas of two fixtures, so either side must change with the other.
 * Failure comes back as false or as an empty result.
 */
#include "DesignFiles.h"

#include "colour/core/Palette.h"
#include "controls/core/ImageViewState.h"
#include "controls/core/LayerStack.h"
#include "image/SelvanBitmap.h"
#include "image/UnionBitmap.h"
#include "image/window/core/DesignReader.h"
#include "image/window/core/DesignWriter.h"
#include "mapping3d/core/Data3D.h"
#include "mapping3d/n3d/core/N3D.h"
#include "platform/File.h"
#include "tools/afterprocess/core/AptTable.h"
#include "files/core/LibraryItemFixtures.h"
#include "foundation/core/CanvasInfor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <memory>
#include <vector>

namespace e2edesign {
namespace {

// A design of one layer, no vectors: its image and palette filled by the maker.
class TOneImage : public TDesignSource {
public:
    TUnionBitmap* CurrentBitmap() override { return &image; }
    const TPalette& DesignPalette() const override { return palette; }
    // Built from the image at each call, so the canvas has the size the derived constructor gave
    // to Create.
    TCanvasInfor DesignCanvas() const override { return TCanvasInfor{cstUser, 0, 100, image.Width, image.Height}; }
    int LayerCount() const override { return 1; }
    // With a single layer there is nothing to compose or to save as layers, so this gives null and
    // SaveLayers reports false.
    std::unique_ptr<TUnionBitmap> Composition() override { return nullptr; }
    bool SaveLayers(platform::TFile&, std::uint16_t) override { return false; }
    // One zero byte is the whole vector block of a design without vectors; the version and the
    // rectangle make no difference to it.
    bool SaveVectors(platform::TFile& file, std::uint16_t, const TSelvanRect*) override { return file.WriteU8(0); }
    TUnionBitmap image;
    TPalette palette;
};

class TPattern : public TOneImage {
public:
    TPattern() {
        // Red grows with x and green with y while blue stays at 160: x = 319 gives 319 * 255 / 320
        // = 254. PatternColour computes the same values and must follow a change here.
        image.Create(320, 240, 24, nullptr);
        // Bands of colour and a diagonal, so a wrong row or column shows.
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x)
                image.SetPixel(x, y, x == y ? 0x000000 : platform::RGB(std::uint8_t(x * 255 / 320), std::uint8_t(y), 160));
    }
};

// A weave of one-pixel threads: red where x + y is odd, blue elsewhere.
class TWeave : public TOneImage {
public:
    TWeave() {
        image.Create(320, 240, 24, nullptr);
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x) image.SetPixel(x, y, (x + y) & 1 ? platform::RGB(200, 0, 0) : platform::RGB(0, 0, 200));
    }
};

// A weave of one-pixel threads in 256 colours, 800 x 600: entry 2 blue, entry 3 red, 1 white paper.
class TWeave8 : public TOneImage {
public:
    TWeave8() {
        palette.SetNormal(0, 0, 0, 0);
        palette.SetNormal(1, 255, 255, 255);
        palette.SetNormal(2, 0, 0, 200);
        palette.SetNormal(3, 200, 0, 0);
        palette.SetUseColor(3);
        platform::RGBQUAD table[256];
        // Taken only after the entries are set, since the table is what gives the image the same
        // colours as the palette.
        palette.GetRGBQuads(table, 256);
        image.Create(800, 600, 8, table);
        std::vector<std::uint8_t> row(800);
        for (int y = 0; y < 600; ++y) {
            // Each byte is a palette index, not a colour: (0, 0) has an even sum and takes entry
            // 2, (1, 0) takes entry 3.
            for (int x = 0; x < 800; ++x) row[std::size_t(x)] = std::uint8_t((x + y) & 1 ? 3 : 2);
            image.WriteRowSegment(row.data(), 800, {0, y, 800, y + 1});
        }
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
        // One row buffer serves the whole image; each pass overwrites all of it before it is
        // written.
        std::vector<std::uint8_t> row(std::size_t(w) * 3);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                std::uint8_t* p = &row[std::size_t(x) * 3];  // blue, green, red
                // The block's row is at most 3, below the factor 8, so no two blocks share a blue
                // value. Pixel (1399, 999) lies in block column 5, row 3: blue 64 + 40 + 3 = 107,
                // green 999 & 255 = 231, red 1399 & 255 = 119.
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
// (251 unless given; from `first` to first + used - 2 when given), whose
// colours are not each other's inverse.
class TPattern8 : public TOneImage {
public:
    // `used` is one more than the number of colours the squares cycle through: 20 gives 19
    // colours, entries 2 to 20.
    explicit TPattern8(int used = 251, bool specks = false, int first = 2) {
        platform::RGBQUAD table[256] = {};
        for (int i = 0; i < 256; ++i) {
            // The initialiser follows RGBQUAD's member order of blue, green, red, so entry i has
            // red i, green 255 - i and blue i * 7 modulo 256. SquaresColour returns the same
            // colour.
            table[i] = {std::uint8_t((i * 7) & 255), std::uint8_t(255 - i), std::uint8_t(i), 0};
            palette.SetNormal(i, table[i].rgbRed, table[i].rgbGreen, table[i].rgbBlue);
        }
        // The highest entry the squares can take is first + used - 2. With used 7 and first 126
        // that is 131, which `used` alone would understate.
        palette.SetUseColor(std::uint16_t(std::max(used, first + used - 2)));
        image.Create(320, 240, 8, table);
        std::vector<std::uint8_t> row(320);
        for (int y = 0; y < 240; ++y) {
            for (int x = 0; x < 320; ++x) {
                // Squares are numbered ten to a row, 0 to 79, and wrap at used - 1. With used 20,
                // pixel (33, 64) is in square 1 + 2 * 10 = 21, and 21 % 19 = 2 gives entry 4. With
                // the default 251 nothing wraps, so the squares take entries 2 to 81.
                row[std::size_t(x)] = std::uint8_t(first + (x / 32 + y / 32 * 10) % (used - 1));
                // Entry 200 lies beyond the 2 to 81 that the default squares reach, so there a
                // speck cannot be mistaken for part of a square.
                if (specks && x % 9 == 4 && y % 7 == 3) row[std::size_t(x)] = 200;
            }
            image.WriteRowSegment(row.data(), 320, {0, y, 320, y + 1});
        }
    }
};

// A style's line drawing before its lines: white paper (index 1), black in entry 2.
class TPaper8 : public TOneImage {
public:
    TPaper8() {
        palette.SetNormal(0, 0, 0, 0);
        palette.SetNormal(1, 255, 255, 255);
        palette.SetNormal(2, 0, 0, 0);
        palette.SetUseColor(2);
        platform::RGBQUAD table[256];
        palette.GetRGBQuads(table, 256);
        image.Create(320, 240, 8, table);
        // Every pixel holds index 1, so the one constant row serves all 240.
        const std::vector<std::uint8_t> row(320, 1);
        for (int y = 0; y < 240; ++y) image.WriteRowSegment(row.data(), 320, {0, y, 320, y + 1});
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
        // All 256 entries are asked for although the colour count was set to 12, because the
        // pixels below use the entries past it too.
        palette.GetRGBQuads(table, 256);
        image.Create(700, 530, 8, table);
        // The high byte 1 marks the value as a palette index, as Win32's PALETTEINDEX does, with
        // the index in the low byte. Each row starts three further on: (255, 1) gives 258 & 255 =
        // 2.
        for (int y = 0; y < 530; ++y)
            for (int x = 0; x < 700; ++x) image.SetPixel(x, y, 0x01000000u | std::uint32_t((x + 3 * y) & 0xFF));
    }
};

// The pattern's background under one painted layer, the current one.
class TLayered : public TDesignSource {
public:
    // The stack takes `view` in its constructor, so `view` must stay declared before `stack`:
    // members are built in order of declaration, not in the order of this list.
    explicit TLayered(bool hideBottom = false) : stack(view) {
        TPattern pattern;
        stack.Create(320, 240, 24, 0xFFFFFF, nullptr);
        stack.AddLayer("Layer 1", 320, 240, 24, 0xFFFFFF, nullptr);
        TUnionBitmap* background = stack.GetLayerBitmap(0);
        TUnionBitmap* mask = nullptr;
        // The call returns the layer's picture and hands out its mask through the second argument;
        // both are needed to paint a covered pixel.
        TUnionBitmap* top = stack.GetLayerBitmap(1, &mask);
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x) background->SetPixel(x, y, pattern.image.GetPixel(x, y));
        for (int y = 160; y < 210; ++y)
            for (int x = 230; x < 250; ++x) {
                top->SetPixel(x, y, platform::RGB(255, 0, 255));
                // Zero in the mask makes the pixel covered. Without this the magenta would be in
                // the layer's picture, yet LayerRows would still report the pixel as clear.
                mask->SetPixel(x, y, 0);
            }
        // Only the flag changes; the background keeps its pattern pixels.
        if (hideBottom) stack.Layer(0)->Visible = false;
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
bool ReadInto(const QString& path, TLayerStack& stack, TPalette& palette, bool indices, bool layers, TDesignRead& read) {
    // The file is read straight into the stack's current bitmap, so callers find the picture in
    // `stack` afterwards. `indices` must set both the wanted depth and the kind passed below: 8
    // bits with kind 1, 24 bits with kind 2.
    TDesignTarget target;
    target.bitmap = stack.CurrentBitmap;
    target.palette = &palette;
    target.layers = layers ? &stack : nullptr;
    target.wantedBits = indices ? 8 : 24;
    return ReadDesignFile(path, indices ? 1 : 2, target, read) == 0;
}

// Builds the fixture from `args`, leaving the rest to the constructor's defaults, and writes it.
// `kind` has to suit the fixture's depth: the 256-colour ones pass 1, the full-colour ones 2. The
// writer's 0 means success.
template <class TDesign, class... A>
bool Write(const QString& path, int kind, A... args) {
    TDesign design{args...};
    return WriteDesignFile(design, path, kind, 2) == 0;
}

} // namespace

bool WriteFixture(TFixture fixture, const QString& path) {
    switch (fixture) {
    case TFixture::Pattern: return Write<TPattern>(path, 2);
    case TFixture::Large: return Write<TLargePattern>(path, 2);
    case TFixture::Motif: return Write<TMotif>(path, 2);
    case TFixture::Squares: return Write<TPattern8>(path, 1);
    // 19 colours, entries 2 to 20.
    case TFixture::SquaresFew: return Write<TPattern8>(path, 1, 20);
    case TFixture::SquaresSpecks: return Write<TPattern8>(path, 1, 251, true);
    case TFixture::WideIndices: return Write<TWideIndices>(path, 1);
    case TFixture::Layered: return Write<TLayered>(path, 2);
    case TFixture::LayeredHiddenBackground: return Write<TLayered>(path, 2, true);
    // Six colours, entries 2 to 7.
    case TFixture::SquaresSix: return Write<TPattern8>(path, 1, 7);
    case TFixture::Paper: return Write<TPaper8>(path, 1);
    // The same six-colour layout moved up to entries 126 to 131.
    case TFixture::SquaresSixHigh: return Write<TPattern8>(path, 1, 7, false, 126);
    case TFixture::Weave: return Write<TWeave>(path, 2);
    case TFixture::Weave8: return Write<TWeave8>(path, 1);
    case TFixture::SquaresTwelve: return Write<TPattern8>(path, 1, 13);
    }
    // Reached only by a value that none of the cases names.
    return false;
}

// The extension picks the format: "n3d" in any letter case writes a mapping document, anything
// else a 3D design without grids. Both carry the same picture.
bool WriteMappingFixture(const QString& path, int width, int height) {
    TImageViewState view;
    TLayerStack stack(view);
    if (!stack.Create(width, height, 24, 0xFFFFFF, nullptr)) return false;
    const bool n3d = QFileInfo(path).suffix().compare(QLatin1String("n3d"), Qt::CaseInsensitive) == 0;
    // The document makes its layers on the picture, which it whitens.
    std::unique_ptr<TN3D> document = n3d ? std::make_unique<TN3D>(stack) : nullptr;
    // Fetched and painted after the document is made; painted earlier, the picture would be
    // whitened again.
    TUnionBitmap& picture = *stack.GetLayerBitmap(0);
    std::vector<std::uint8_t> row(std::size_t(width) * 3);
    for (int y = 0; y < height; ++y) {
        // Only the first of a pixel's three bytes, blue, is set; green and red stay 0 from the
        // vector's initialisation. The value wraps at 256: x = 200, y = 100 gives 300, stored as
        // 44.
        for (int x = 0; x < width; ++x) row[std::size_t(x) * 3] = std::uint8_t(x + y);
        picture.WriteRowSegment(row.data(), width * 3, {0, y, width, y + 1});
    }
    TPalette palette;
    SelvanFileHeader header = DesignHeader(TCanvasInfor{cstUser, 0, 100, width, height}, picture, 2, 2);
    // An existing file is replaced, but not before the picture is complete.
    platform::TFile file(path, platform::TFileMode::CreateAlways);
    if (!file.IsOpen()) return false;
    // The mapping document's block, then an empty vector block.
    if (document) return document->SaveToFile(file, palette, header) == 0 && file.WriteU8(0);
    TSelvanBitmap tag;
    const TData3D noGrids;
    return Write3DDesign(file, header, tag, picture, nullptr, palette, noGrids) == 0;
}

bool WriteAptFixture(const QString& path) {
    platform::RGBQUAD table[256] = {};
    for (int i = 0; i < 256; ++i) table[i] = {std::uint8_t(i), std::uint8_t(i), std::uint8_t(i), 0};
    TUnionBitmap image;
    image.Create(20, 10, 8, table);
    std::vector<std::uint8_t> rows(200);
    // One byte per pixel, 20 to a row: k % 20 is the column, so columns 0 to 9 hold 52 and columns
    // 10 to 19 hold 2. All ten rows then go out in a single call.
    for (int k = 0; k < 200; ++k) rows[std::size_t(k)] = k % 20 < 10 ? 52 : 2;
    image.WriteRowSegment(rows.data(), 20, {0, 0, 20, 10});
    TPalette palette;
    TCanvasInfor canvas;
    canvas.DPI = 100;
    return WriteAptTable(path, image, palette, canvas, nullptr) == 0;
}

// Both depths split the picture down the middle. The palette is filled and attached in either
// case, but only the 256-colour image gets its table and stores indices, entry 2 on the left and 3
// on the right.
bool WriteLibraryItemFixture(const QString& path, bool eight) {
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
    // The item holds pointers to the local image and palette, so it must be written before this
    // function returns.
    tlf_fixture::TItem item;
    item.image = &image;
    item.palette = &palette;
    return tlf_fixture::WriteItem(path, item);
}

// Writes one item into `folder` and makes that folder the library's default directory in the
// registry file under `home`. The item comes first, so a failure there leaves the registry file
// untouched.
bool WriteLibraryFolderFixture(const QString& home, const QString& folder, bool eightBit) {
    if (!QDir().mkpath(folder) || !WriteLibraryItemFixture(folder + "/motif.tlf", eightBit))
        return false;
    const QString registry = home + "/.config/Ashgrove/Drapesmith";
    QFile ini(registry + "/registry.ini");
    // The directory has to be made before the open, since QFile creates the file but not its
    // parents. Appending keeps the sections already there, so a second call adds another section
    // instead of replacing the first.
    return QDir().mkpath(registry) && ini.open(QIODevice::Append) &&
           ini.write("[Software\\Ashgrove\\Warpin\\Library\\Directory]\nDefaultDir=" + folder.toUtf8() + "\n") > 0;
}

// The colour of entry i in the TPattern8 fixtures, as 0xrrggbb. Entry 40 has red 40, green 215 and
// blue 280 & 255 = 24, hence 0x28d718.
std::uint32_t SquaresColour(int i) {
    return std::uint32_t(i & 255) << 16 | std::uint32_t(255 - (i & 255)) << 8 | std::uint32_t((i * 7) & 255);
}

// The colour TPattern paints at (x, y), as 0xrrggbb: (160, 100) has red 160 * 255 / 320 = 127,
// hence 0x7f64a0. Holds for 0 <= x < 320 and 0 <= y < 240; nothing here checks that.
std::uint32_t PatternColour(int x, int y) {
    return x == y ? 0 : std::uint32_t(x * 255 / 320) << 16 | std::uint32_t(y & 255) << 8 | 160;
}

std::uint32_t TDesignPixels::Colour(int x, int y) const {
    // Gives 0xrrggbb at either depth, through the palette for a 256-colour design. The coordinates
    // must lie inside the picture, as they are not checked.
    if (bits == 8) return palette[std::size_t(Index(x, y))];
    // Rows follow each other without padding, and each pixel is stored blue, green, red.
    const std::uint8_t* p = pixels.data() + (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3;
    return std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 | p[0];
}

// Fills `design` with the rows from the top down. If the file cannot be read `design` is left as
// it was; if the scan lines cannot be opened it has the size but no pixels.
bool ReadDesign(const QString& path, TDesignPixels& design, bool indices) {
    TImageViewState view;
    TLayerStack stack(view);
    TPalette palette;
    TDesignRead read;
    if (!ReadInto(path, stack, palette, indices, false, read)) return false;
    TUnionBitmap& b = *stack.CurrentBitmap;
    design = TDesignPixels{b.Width, b.Height, b.BitsPerPixel, {}, {}};
    if (!b.BeginScanLine()) return false;
    for (int y = 0; y < b.Height; ++y) {
        const std::uint8_t* row = b.GetScanLine(y);
        // Copies just the bytes that hold pixels, 1400 * 24 / 8 = 4200 for a row of the large
        // design, so any padding at the end of a scan line stays out and pixel (x, y) is found at
        // y * width + x.
        design.pixels.insert(design.pixels.end(), row, row + b.Width * b.BitsPerPixel / 8);
    }
    b.EndScanLine();
    // All 256 entries are kept whatever the palette's colour count, since pixels may use indices
    // past it. A full-colour design leaves the palette empty.
    if (b.BitsPerPixel == 8)
        for (int i = 0; i < 256; ++i) {
            const TColorData& c = palette.GetColorData(i);
            design.palette.push_back(std::uint32_t(c.GetRed()) << 16 | std::uint32_t(c.GetGreen()) << 8 | c.GetBlue());
        }
    return true;
}

// Each value is 0xrrggbb for a covered pixel or -1 for a clear one, which no colour can equal. The
// result is empty if the file or its layers could not be read, if there is no picture or mask for
// `index`, or if the layer is not 24-bit.
std::vector<std::vector<std::int64_t>> LayerRows(const QString& path, int index) {
    TImageViewState view;
    TLayerStack stack(view);
    TPalette palette;
    TDesignRead read;
    TUnionBitmap* mask = nullptr;
    TUnionBitmap* layer = nullptr;
    if (ReadInto(path, stack, palette, false, true, read) && read.layersRead)
        layer = stack.GetLayerBitmap(index, &mask);
    std::vector<std::vector<std::int64_t>> rows;
    if (!layer || !mask || layer->BitsPerPixel != 24) return rows;
    for (int y = 0; y < layer->Height; ++y) {
        std::vector<std::int64_t>& row = rows.emplace_back();
        for (int x = 0; x < layer->Width; ++x) {
            // A COLORREF keeps red in its lowest byte, so the channels are taken apart and put
            // together again with red highest.
            const COLORREF c = layer->GetPixel(x, y);
            row.push_back(mask->GetPixel(x, y) != 0 ? -1
                                                     : std::int64_t(platform::GetRValue(c)) << 16 |
                                                           std::int64_t(platform::GetGValue(c)) << 8 | platform::GetBValue(c));
        }
    }
    return rows;
}

// Reads the whole file for a single row, so for several rows one call of LayerRows is cheaper. A y
// outside the layer gives the same empty result as a layer that could not be read.
std::vector<std::int64_t> LayerRow(const QString& path, int index, int y) {
    std::vector<std::vector<std::int64_t>> rows = LayerRows(path, index);
    return y >= 0 && y < int(rows.size()) ? std::move(rows[std::size_t(y)]) : std::vector<std::int64_t>();
}

} // namespace e2edesign
