#pragma once
// The printed sheet of a design as row sources over the design: the design in
// repeat (normal or half drop), the design with its legend of used colours
// below it, the mosaic of the design and the grid over any of them. Nothing
// here holds the sheet's pixels: every row is made when the page composer
// reads it, so a sheet far larger than memory prints a band at a time.
#include "foundation/core/PrintImageSource.h"

#include <QImage>
#include <QRect>
#include <cstdint>
#include <memory>
#include <vector>

// The design's selection: its bounding rectangle in design pixels and one
// byte per pixel of it, non-zero inside. Empty bounds: no selection.
struct TSheetSelection {
    QRect bounds;
    std::vector<std::uint8_t> inside;
    bool Empty() const { return bounds.isEmpty(); }
    bool Inside(int x, int y) const {
        return inside[std::size_t(y) * std::size_t(bounds.width()) + std::size_t(x)] != 0;
    }
};

enum TSheetRepeatKind { srNormal = 0, srHalfDropHorizontal = 1, srHalfDropVertical = 2 };

// "Image": the design rectangle (the selection's bounds, else the whole
// design) laid repX x repY times; half drop shifts each row (or column) by
// drop x its number, wrapping within the tile. Pixels outside the selection
// take the blank value (index 255, or white on full-colour designs).
class TRepeatSheet : public IPrintImageSource {
public:
    TRepeatSheet(IPrintImageSource& design, const TSheetSelection* selection, int kind, int drop, int repX, int repY);
    // False when there is nothing to lay (an empty design or repeat count).
    bool Valid() const { return w_ > 0 && h_ > 0 && repX_ > 0 && repY_ > 0; }
    int TileWidth() const { return w_; }
    int TileHeight() const { return h_; }

    int Width() const override { return w_ * repX_; }
    int Height() const override { return h_ * repY_; }
    int BitsPerPixel() const override { return design_.BitsPerPixel(); }
    void GetPalette(std::uint32_t colours[256]) const override { design_.GetPalette(colours); }
    bool ReadRow(int y, int x, int count, std::uint8_t* dst) override;
    std::uint32_t BackgroundColor(int x, int y) override;

private:
    // Tile-relative source position of sheet pixel (x, y).
    int Shift(int cell, int period) const;
    bool ReadTileRow(int ty, int tx, int count, std::uint8_t* dst);

    IPrintImageSource& design_;
    const TSheetSelection* selection_;
    QRect area_;
    int w_ = 0, h_ = 0, kind_, drop_, repX_, repY_;
    int bytes_;
};

// Any row source turned into 24-bit blue-green-red rows.
class TBgrRows {
public:
    explicit TBgrRows(IPrintImageSource& source);
    bool Read(int y, int x, int count, std::uint8_t* dst);

private:
    IPrintImageSource& source_;
    std::uint32_t palette_[256] = {};
    std::vector<std::uint8_t> row_;
};

// "Image/ColorChip": the design with the legend below it. The legend follows
// the design directly when it fits on the design's last page of `pageHeight`
// rows, else it starts at the top of the next page.
class TLegendSheet : public IPrintImageSource {
public:
    TLegendSheet(IPrintImageSource& design, QImage legend, int pageHeight);
    int LegendTop() const { return legendTop_; }

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    int BitsPerPixel() const override { return 24; }
    void GetPalette(std::uint32_t colours[256]) const override;
    bool ReadRow(int y, int x, int count, std::uint8_t* dst) override;
    std::uint32_t BackgroundColor(int x, int y) override;

private:
    IPrintImageSource& design_;
    TBgrRows designRows_;
    QImage legend_;
    int width_ = 0, height_ = 0, legendTop_ = 0;
};

// Where the legend goes on a sheet whose design is `designHeight` rows high.
int LegendTopFor(int designHeight, int legendHeight, int pageHeight);

// The grid of the design window drawn over a sheet: lines at the design's own
// grid positions (first repeat only), each across the whole composed area.
struct TPrintGridSettings {
    std::uint32_t colour = 0;         // 0xRRGGBB
    int unit = 0;                     // 0 dot, 1 inch, 2 centimetre
    double gapX = 0, gapY = 0;
    int linesPerSection = 0;
    std::uint32_t sectionColour = 0;  // 0xRRGGBB
};
class TGridSheet : public IPrintImageSource {
public:
    // `area` is the design rectangle in design pixels (selection or whole design).
    TGridSheet(IPrintImageSource& sheet, const TPrintGridSettings& grid, double dpi, const QRect& area, int repX,
               int repY);
    int LineCountX() const { return int(columns_.size()); }
    int LineCountY() const { return int(rows_.size()); }

    int Width() const override { return sheet_.Width(); }
    int Height() const override { return sheet_.Height(); }
    int BitsPerPixel() const override { return 24; }
    void GetPalette(std::uint32_t colours[256]) const override;
    bool ReadRow(int y, int x, int count, std::uint8_t* dst) override;
    std::uint32_t BackgroundColor(int x, int y) override { return sheet_.BackgroundColor(x, y); }

private:
    struct TLine { int at; std::uint32_t colour; };
    IPrintImageSource& sheet_;
    TBgrRows rows24_;
    std::vector<TLine> columns_, rows_;
    int coverW_ = 0, coverH_ = 0;
};

// "Mosaic": the design rectangle in mx x my equal cells, each one flat colour
// (the most frequent index, or the mean colour) with a one-pixel dark frame.
class TMosaicSheet : public IPrintImageSource {
public:
    TMosaicSheet(IPrintImageSource& design, const TSheetSelection* selection, int mx, int my);
    // False when the counts do not fit the area or the design could not be read.
    bool Valid() const { return valid_; }
    int CellWidth() const { return cellW_; }
    int CellHeight() const { return cellH_; }
    // The colour of cell (i, j) as 0xRRGGBB; -1 when the cell is left white.
    long long CellColour(int i, int j) const { return cells_[std::size_t(j) * std::size_t(mx_) + std::size_t(i)]; }

    int Width() const override { return mx_ * cellW_ + 1; }
    int Height() const override { return my_ * cellH_ + 1; }
    int BitsPerPixel() const override { return 24; }
    void GetPalette(std::uint32_t colours[256]) const override;
    bool ReadRow(int y, int x, int count, std::uint8_t* dst) override;
    std::uint32_t BackgroundColor(int, int) override { return 0xFFFFFF; }

private:
    bool Measure(IPrintImageSource& design, const TSheetSelection* selection, const QRect& area);
    std::uint32_t PixelAt(int x, int y) const;

    int mx_, my_, cellW_ = 0, cellH_ = 0;
    bool valid_ = false;
    std::uint32_t frame_ = 0;
    std::vector<long long> cells_;
};
