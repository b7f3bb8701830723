/*
 * Holds the parts of the colour functions that work on whole bitmaps or in hue, lightness and
 * saturation. A pattern tile is copied into memory once, so painting never opens its bitmap.
 * MeanShift passes over the marked pixels once to get a fixed shift, which the call operator then
 * applies to each pixel the painter visits.
 */
#include "tools/fill/core/FillColours.h"

#include "image/UnionBitmap.h"

#include <algorithm>
#include <cstring>

bool TPatternTile::Load(TUnionBitmap& tile)
{
    // Emptied first, so a refused bitmap leaves no pixels of an earlier tile behind.
    Pixels.clear();
    if (!tile.IsCreated() || tile.Width <= 0 || tile.Height <= 0 || (tile.BitsPerPixel != 8 && tile.BitsPerPixel != 24))
        return false;
    Width = tile.Width, Height = tile.Height, BytesPerPixel = tile.BitsPerPixel / 8;
    // Rows are packed without padding, as Row() expects: a 24-bit tile 5 pixels wide takes 15
    // bytes a row.
    const std::size_t rowBytes = std::size_t(Width) * std::size_t(BytesPerPixel);
    Pixels.resize(rowBytes * std::size_t(Height));
    if (!tile.BeginScanLine()) return false;
    for (std::int32_t y = 0; y < Height; ++y) std::memcpy(Pixels.data() + rowBytes * std::size_t(y), tile.GetScanLine(y), rowBytes);
    tile.EndScanLine();
    return true;
}

void TMultiShift24::operator()(TFillContext& c, int k, std::int32_t x, std::int32_t) const
{
    double h = 0, l = 0, s = 0;
    ColorRefToHLS(TFillPixels<24>::Get(c.SourceRows[k], x), h, l, s);
    h += Hue;
    // One turn is enough while Hue lies within -360 to 360: 350 shifted by 30 gives 380, which
    // becomes 20.
    if (h < 0) h += 360;
    else if (h >= 360) h -= 360;
    l = std::clamp(l + Lightness, 0.0, 1.0);
    s = std::clamp(s + Saturation, 0.0, 1.0);
    c.FillPixelColor = HLSToColorRef(h, l, s);
    c.FillPixelMask = 0;
}

TMultiShift24 MeanShift(const TFillContext& c, std::uint32_t target)
{
    double th = 0, tl = 0, ts = 0;
    ColorRefToHLS(target, th, tl, ts);
    double hue = 0, lightness = 0, saturation = 0;
    std::int64_t count = 0;
    TUnionBitmap& layer = *c.Layer;
    const TTileRect a = c.Area;
    if (layer.BeginScanLine()) {
        for (std::int32_t y = a.top; y < a.bottom; ++y) {
            const std::uint8_t* row = layer.GetScanLineRange(y, a.left, a.Width());
            for (std::int32_t x = a.left; x < a.right; ++x) {
                if (!c.AreaMask->Test(x, y)) continue;
                double h = 0, l = 0, s = 0;
                ColorRefToHLS(TFillPixels<24>::Get(row, x), h, l, s);
                if (h < 360.0) hue += h;
                lightness += l;
                saturation += s;
                ++count;
            }
        }
        layer.EndScanLine();
    }
    TMultiShift24 shift;
    // With no marked pixel, or rows that could not be opened, the zero shift is returned before
    // the divisions by count.
    if (count == 0) return shift;
    shift.Hue = th - hue / double(count);
    shift.Lightness = tl - lightness / double(count);
    shift.Saturation = ts - saturation / double(count);
    return shift;
}
