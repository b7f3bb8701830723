#pragma once
// The colour functions a painter asks for each pixel: the colour map and the
// colour shift of the several-colours fill, and the pattern tiled from its
// origin (with a half drop) or turned about the press point. Each sets
// FillPixelColor and FillPixelMask of the context; pattern pixels of the
// background colour (and with gauze every other pixel) let the old image
// show and leave the layer mask as it was.
#include "colour/core/ColorConvert.h"
#include "tools/fill/core/FillContext.h"
#include "tools/fill/core/FillPixels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

class TUnionBitmap;

// wrap(a, n): the remainder in 0 .. n - 1.
inline std::int32_t FillWrap(std::int64_t a, std::int32_t n)
{
    const std::int64_t r = a % n;
    return std::int32_t(r < 0 ? r + n : r);
}

// The pattern tile, read once into memory (tiles are a selection's size).
struct TPatternTile {
    std::int32_t Width = 0, Height = 0, BytesPerPixel = 1;
    std::vector<std::uint8_t> Pixels;
    // False when the bitmap has no pixels, is not 8 or 24 bits, or its rows
    // cannot be read.
    bool Load(TUnionBitmap& tile);
    const std::uint8_t* Row(std::int32_t y) const
    {
        return Pixels.data() + std::size_t(y) * std::size_t(Width) * std::size_t(BytesPerPixel);
    }
};

// How the pattern meets the old image (the full view's floating display).
enum TOverlapDisplay { odOff = 0, odNormal = 1, odGauze = 2, odOverlap = 3 };

struct TPatternLook {
    int DisplayMode = odOff;
    // Overlap blends (8 bits: old and pattern index through the window's blend
    // cache; 24 bits: two COLORREFs), and the protected test of an index.
    std::function<std::uint32_t(std::uint32_t first, std::uint32_t second)> Blend;
    std::function<bool(std::uint32_t index)> Protected;
};

// "M to M" on a 256-colour design: old index to new index.
struct TMultiMap8 {
    static constexpr bool Given = true;
    std::array<std::uint8_t, 256> Map{};
    void operator()(TFillContext& c, int k, std::int32_t x, std::int32_t) const
    {
        c.FillPixelColor = Map[c.SourceRows[k][x]];
        c.FillPixelMask = 0;
    }
};

// "M to M" on a full-colour design: hue, lightness and saturation shifted.
struct TMultiShift24 {
    static constexpr bool Given = true;
    double Hue = 0, Lightness = 0, Saturation = 0;
    void operator()(TFillContext& c, int k, std::int32_t x, std::int32_t) const;
};

// The shift that takes the area's mean colour to `target`; the mean of an
// empty area is taken as the target itself (no shift).
TMultiShift24 MeanShift(const TFillContext& c, std::uint32_t target);

template <int Bits>
struct TPatternColour {
    static constexpr bool Given = true;
    const TPatternTile* Tile = nullptr;
    TPatternLook Look;

    // Pattern pixel (px, py) at image pixel (x, y) of window row k.
    void Put(TFillContext& c, int k, std::int32_t x, std::int32_t y, std::int32_t px, std::int32_t py,
             bool blend) const
    {
        using P = TFillPixels<Bits>;
        const std::uint32_t p = P::Get(Tile->Row(py), px);
        c.FillPixelColor = p;
        c.FillPixelMask = 0;
        if (Look.DisplayMode == odOff) return;
        const bool through = p == c.BackColor || (Look.DisplayMode != odNormal && ((x + y) & 1));
        const std::uint32_t s = P::Get(c.SourceRows[k], x);
        if (through) {
            c.FillPixelColor = s;
            c.FillPixelMask = 0xFF;
        }
        if (Look.DisplayMode != odOverlap || !blend || !Look.Blend) return;
        if constexpr (Bits == 8) {
            const std::uint32_t d = P::Get(c.LayerRows[k], x);
            if (s != 1 && !(Look.Protected && Look.Protected(d)) && p > 1 && d > 1) c.FillPixelColor = Look.Blend(p, s);
        } else {
            if (s != c.BackColor && p != c.BackColor) c.FillPixelColor = Look.Blend(s, p);
        }
    }
};

// The pattern tiled from Origin; type 1 drops each tile column by Drop rows,
// type 2 shifts each tile row by Drop columns.
template <int Bits>
struct TNormalPattern : TPatternColour<Bits> {
    std::int32_t OriginX = 0, OriginY = 0;
    int RepeatType = 0;
    std::int32_t Drop = 0;
    void operator()(TFillContext& c, int k, std::int32_t x, std::int32_t y) const
    {
        const std::int32_t w = this->Tile->Width;
        // Along a row the tile column steps by one: the divisions are made
        // only where a new row or a new tile column starts. Left of the
        // origin the dropped columns do not start where the tile does.
        if (y == lastY_ && x == lastX_ + 1 && lastPx_ + 1 < w && (RepeatType != 1 || x > OriginX)) {
            lastX_ = x;
            this->Put(c, k, x, y, ++lastPx_, lastPy_, true);
            return;
        }
        lastX_ = x, lastY_ = y;
        Position(x, y, lastPx_, lastPy_);
        this->Put(c, k, x, y, lastPx_, lastPy_, true);
    }

    // Without a display mode a pixel is the tile's pixel and nothing else,
    // so a run is copied from the tile rows a piece at a time.
    bool RunsWhole() const { return this->Look.DisplayMode == odOff; }
    template <int>
    void Run(TFillContext&, std::uint8_t* row, std::int32_t x0, std::int32_t x1, std::int32_t y) const
    {
        constexpr std::size_t bytes = Bits / 8;
        const std::int32_t w = this->Tile->Width;
        for (std::int32_t x = x0; x < x1;) {
            std::int32_t px = 0, py = 0;
            Position(x, y, px, py);
            // A piece ends where the tile column wraps or, left of the
            // origin of a dropped pattern, where the drop changes.
            std::int32_t n = std::min(x1 - x, w - px);
            if (RepeatType == 1 && x < OriginX)
                n = std::min({n, FillWrap(std::int64_t(OriginX) - x, w) + 1, OriginX - x});
            std::memcpy(row + std::size_t(x) * bytes, this->Tile->Row(py) + std::size_t(px) * bytes,
                        std::size_t(n) * bytes);
            x += n;
        }
    }

private:
    // The tile pixel (px, py) of image pixel (x, y).
    void Position(std::int32_t x, std::int32_t y, std::int32_t& px, std::int32_t& py) const
    {
        const std::int32_t w = this->Tile->Width, h = this->Tile->Height;
        std::int64_t u = std::int64_t(x) - OriginX, v = std::int64_t(y) - OriginY;
        if (RepeatType == 1) {
            const std::int64_t col = x >= OriginX ? (x - OriginX) / w : -((OriginX - x) / w) - 1;
            v -= col * Drop;
        } else if (RepeatType == 2) {
            const std::int64_t row = y >= OriginY ? (y - OriginY) / h : -((OriginY - y) / h) - 1;
            u -= row * Drop;
        }
        px = FillWrap(u, w), py = FillWrap(v, h);
    }

    mutable std::int32_t lastX_ = -2, lastY_ = -1, lastPx_ = 0, lastPy_ = 0;
};

// The pattern turned about the press point (Seed) by the angle whose cosine
// and sine are given; Origin is the press point's place in the tile. The
// full-colour fill always tiles the normal way.
template <int Bits>
struct TRotatedPattern : TPatternColour<Bits> {
    std::int32_t OriginX = 0, OriginY = 0, SeedX = 0, SeedY = 0;
    long double Cos = 1, Sin = 0;
    int RepeatType = 0;
    std::int32_t Drop = 0;
    void operator()(TFillContext& c, int k, std::int32_t x, std::int32_t y) const
    {
        const std::int32_t w = this->Tile->Width, h = this->Tile->Height;
        const long double dx = x - SeedX, dy = y - SeedY;
        const long double u = dx * Cos + dy * Sin, v = dy * Cos - dx * Sin;
        long double pu = u - OriginX, pv = v - OriginY;
        if (Bits == 8 && RepeatType == 1) {
            const long double q = u < OriginX ? std::trunc((OriginX - u) / w) : std::trunc((u - OriginX) / w + 1);
            pv -= q * Drop;
        } else if (Bits == 8 && RepeatType == 2) {
            const long double q = v < OriginY ? std::trunc((OriginY - v) / h) : std::trunc((v - OriginY) / h + 1);
            pu -= q * Drop;
        }
        this->Put(c, k, x, y, FillWrap(std::int64_t(pu), w), FillWrap(std::int64_t(pv), h), false);
    }
};
