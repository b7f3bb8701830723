/*
 * Builds the floating picture of a pattern fill and works out where it sits and how large a
 * dragged pattern becomes. MakeSeeThroughPreview turns a tile into an image and a mask, and
 * ComposeOverLayer joins such a pair with the layer's pixels. The mask's depth therefore has to
 * follow the image's: a byte per pixel at 8 bits, one bit at 24. The functions on points and
 * rectangles touch no bitmap and share no state.
 */
#include "tools/fill/core/PatternPreview.h"

#include "foundation/core/CallTrace.h"
#include "image/UnionBitmap.h"
#include "tools/fill/core/FillPixels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace {

constexpr long double kPi = 3.14159265358979323846264338327950288L;

// Row access for the life of one call.
class TRowsOpen {
public:
    // Only a bitmap that did open is recorded, so an early return after a failed Open ends access
    // on just the ones before it. The array holds four, as many as ComposeOverLayer opens, and
    // must grow before a fifth is added.
    bool Open(TUnionBitmap& b)
    {
        if (!b.BeginScanLine()) return false;
        open_[count_++] = &b;
        return true;
    }
    ~TRowsOpen()
    {
        while (count_ > 0) open_[--count_]->EndScanLine();
    }

private:
    std::array<TUnionBitmap*, 4> open_{};
    int count_ = 0;
};

void SetMaskBit(std::uint8_t* row, std::int32_t x, bool set)
{
    if (set) row[x >> 3] |= std::uint8_t(0x80u >> (x & 7));
    else row[x >> 3] &= std::uint8_t(~(0x80u >> (x & 7)));
}

bool MaskBit(const std::uint8_t* row, std::int32_t x) { return (row[x >> 3] & (0x80u >> (x & 7))) != 0; }

template <int Bits>
void PreviewRow(const std::uint8_t* tile, std::int32_t y, std::int32_t width, const TSeeThrough& rule,
                std::uint8_t* image, std::uint8_t* mask)
{
    using P = TFillPixels<Bits>;
    for (std::int32_t x = 0; x < width; ++x) {
        const std::uint32_t p = P::Get(tile, x);
        // The hatch counts from the tile's own corner, so it moves with the floating image. Row 0
        // hides columns 0, 3, 6 and row 1 hides columns 2, 5, 8.
        const bool hidden = rule.Background(p, Bits) || TSeeThrough::Hatch(x, y);
        P::Put(image, x, hidden ? 0 : p);
        if constexpr (Bits == 8) mask[x] = hidden ? 0xFF : 0;
        else SetMaskBit(mask, x, hidden);
    }
}

template <int Bits>
void ComposeRow(const std::uint8_t* layer, std::int32_t from, std::int32_t to, std::int32_t x0, const std::uint8_t* image,
                const std::uint8_t* mask, std::int32_t width, std::uint8_t* sub)
{
    using P = TFillPixels<Bits>;
    for (std::int32_t x = 0; x < width; ++x) {
        const bool through = Bits == 8 ? mask[x] != 0 : MaskBit(mask, x);
        const std::int32_t lx = x0 + x;
        std::uint32_t v = P::Get(image, x);
        // The bounds are tested before the layer is read, because the image may hang over an edge.
        // With x0 = -2, image column 1 falls on layer column -1 and gives 0, while column 3 reads
        // layer column 1.
        if (through) v = layer && lx >= from && lx < to ? P::Get(layer, lx) : 0;
        P::Put(sub, x, v);
    }
}

} // namespace

bool CopyBitmap(TUnionBitmap& target, TUnionBitmap& source)
{
    if (!source.IsCreated()) return false;
    platform::RGBQUAD table[256] = {};
    if (source.BitsPerPixel == 8) source.GetColors(0, 256, table);
    return target.Create(source.Width, source.Height, source.BitsPerPixel, source.BitsPerPixel == 8 ? table : nullptr) &&
           target.Assign(source, 0);
}

bool MakeSeeThroughPreview(TUnionBitmap& tile, const TSeeThrough& rule, const platform::RGBQUAD* palette,
                           TUnionBitmap& image, TUnionBitmap& mask)
{
    LOG_SCOPE("");
    const int bits = tile.BitsPerPixel;
    if (!tile.IsCreated() || (bits != 8 && bits != 24)) return false;
    const std::int32_t w = tile.Width, h = tile.Height;
    const bool eight = bits == 8;
    if (!image.Create(w, h, bits, eight ? palette : nullptr) || !mask.Create(w, h, eight ? 8 : 1, eight ? palette : nullptr))
        return false;
    TRowsOpen rows;
    if (!rows.Open(tile) || !rows.Open(image) || !rows.Open(mask)) return false;
    for (std::int32_t y = 0; y < h; ++y) {
        const std::uint8_t* t = tile.GetScanLine(y);
        std::uint8_t* i = image.GetScanLine(y);
        std::uint8_t* m = mask.GetScanLine(y);
        if (eight) PreviewRow<8>(t, y, w, rule, i, m);
        else PreviewRow<24>(t, y, w, rule, i, m);
        image.SetScanLineRange(y, 0, w);
        mask.SetScanLineRange(y, 0, w);
    }
    return true;
}

bool ComposeOverLayer(TUnionBitmap& layer, std::int32_t x, std::int32_t y, TUnionBitmap& image, TUnionBitmap& mask,
                      TUnionBitmap& sub, TUnionBitmap& subMask)
{
    LOG_SCOPE("");
    const int bits = image.BitsPerPixel;
    if (!image.IsCreated() || !mask.IsCreated() || layer.BitsPerPixel != bits) return false;
    const std::int32_t w = image.Width, h = image.Height;
    platform::RGBQUAD table[256] = {};
    if (bits == 8) image.GetColors(0, 256, table);
    // The output bitmaps are made before any rows are opened, so a failure here has no row access
    // to end.
    if (!sub.Create(w, h, bits, bits == 8 ? table : nullptr) || !CopyBitmap(subMask, mask)) return false;
    TRowsOpen rows;
    if (!rows.Open(layer) || !rows.Open(image) || !rows.Open(mask) || !rows.Open(sub)) return false;
    // The columns of the layer under the floating image.
    const std::int32_t from = std::max(x, 0), to = std::min(x + w, layer.Width);
    for (std::int32_t r = 0; r < h; ++r) {
        const std::int32_t ly = y + r;
        // A row above or below the layer, or one with no shared columns, gives a null pointer,
        // which ComposeRow takes as nothing beneath. Otherwise ComposeRow indexes the pointer by
        // layer column, so it must stand for column 0 of the row and not for column `from`.
        const std::uint8_t* under =
            ly >= 0 && ly < layer.Height && from < to ? layer.GetScanLineRange(ly, from, to - from) : nullptr;
        const std::uint8_t* i = image.GetScanLine(r);
        const std::uint8_t* m = mask.GetScanLine(r);
        std::uint8_t* s = sub.GetScanLine(r);
        if (bits == 8) ComposeRow<8>(under, from, to, x, i, m, w, s);
        else ComposeRow<24>(under, from, to, x, i, m, w, s);
        sub.SetScanLineRange(r, 0, w);
    }
    return true;
}

std::uint32_t SearchFillColor(TUnionBitmap& bitmap, bool& ok)
{
    LOG_SCOPE("");
    // BeginScanLine comes last in the chain, so ok is true exactly when rows were opened, and the
    // single EndScanLine below matches it.
    ok = bitmap.IsCreated() && bitmap.BitsPerPixel == 24 && bitmap.BeginScanLine();
    if (!ok) return 0;
    std::array<bool, 256> red{}, green{}, blue{};
    for (std::int32_t y = 0; y < bitmap.Height; ++y) {
        const std::uint8_t* row = bitmap.GetScanLine(y);
        for (std::int32_t x = 0; x < bitmap.Width; ++x, row += 3) {
            blue[row[0]] = true;
            green[row[1]] = true;
            red[row[2]] = true;
        }
    }
    bitmap.EndScanLine();
    // One unused level in one channel is enough to make the whole colour unique. If no pixel has
    // red 5, the result 0x000005 matches none, whatever green and blue occur.
    for (std::uint32_t i = 0; i < 256; ++i)
        if (!red[i]) return i;
    for (std::uint32_t i = 0; i < 256; ++i)
        if (!green[i]) return i << 8;
    for (std::uint32_t i = 0; i < 256; ++i)
        if (!blue[i]) return i << 16;
    return 0;
}

QPoint PreviewLocation(QPoint mouse, long double angle, QSize pattern, QSize floating, int anchor, QSize layer)
{
    const std::int32_t w = pattern.width(), h = pattern.height();
    if (w == 0 || h == 0) return mouse;
    std::int32_t cx = mouse.x(), cy = mouse.y();
    if (anchor >= 1 && anchor <= 4) {
        // The centre lies half a diagonal from each corner, and theta is the diagonal's slope. For
        // a 60 x 80 pattern r is 50; with anchor 1 and angle 0 the centre lands about 30 right of
        // and 40 below the mouse, which puts the top-left corner on it.
        const long double r = std::sqrt((long double)(w * w + h * h)) * 0.5L;
        const long double theta = std::atan((long double)h / (long double)w);
        const long double a = anchor == 1 ? angle + kPi - theta
                              : anchor == 2 ? angle + theta
                              : anchor == 3 ? angle + kPi + theta
                                            : angle - theta;
        cx = std::int32_t(mouse.x() - r * std::cos(a));
        // The sine is added because y grows downwards, so a positive angle turns the pattern
        // anticlockwise on screen.
        cy = std::int32_t(mouse.y() + r * std::sin(a));
    }
    // The turned image may be larger than the pattern, but both share one centre, so half the
    // floating size leads from that centre to the top left.
    std::int32_t left = cx - floating.width() / 2, top = cy - floating.height() / 2;
    if (left < 0) left = 0;
    else if (left > layer.width() - floating.width()) left = layer.width() - floating.width();
    if (top < 0) top = 0;
    else if (top > layer.height() - floating.height()) top = layer.height() - floating.height();
    return {left, top};
}

TTileRect DragFromRect(const TTileRect& source, std::int32_t x, std::int32_t y)
{
    TTileRect r;
    // The fixed side changes when the mouse passes the left edge, which keeps left <= right. For a
    // source from 10 to 30, x = 50 gives 10 to 50 and x = 5 gives 5 to 30.
    if (x < source.left) r.left = x, r.right = source.right;
    else r.left = source.left, r.right = x;
    if (y < source.top) r.top = y, r.bottom = source.bottom;
    else r.top = source.top, r.bottom = y;
    return r;
}

TTileRect DragFromPoint(QPoint start, std::int32_t x, std::int32_t y)
{
    return {std::min(x, start.x()), std::min(y, start.y()), std::max(x, start.x()), std::max(y, start.y())};
}

TTileRect ProportionalDrag(const TTileRect& drag, const TTileRect& pattern, std::int32_t x, std::int32_t y)
{
    const std::int64_t w0 = pattern.Width(), h0 = pattern.Height();
    // A pattern without pixels has no proportions to keep: nothing to drag.
    if (w0 <= 0 || h0 <= 0) return {drag.left, drag.top, drag.left, drag.top};
    // Each value is the size one side would need to match the other, multiplied in 64 bits before
    // dividing. A 40 x 20 pattern dragged to 100 x 30 gives wFromH = 60 and hFromW = 50; since 50
    // exceeds 30, the width is cut to 60 and the height stays.
    const std::int32_t wFromH = std::int32_t(std::int64_t(drag.Height()) * w0 / h0);
    const std::int32_t hFromW = std::int32_t(std::int64_t(drag.Width()) * h0 / w0);
    TTileRect r = drag;
    if (wFromH > drag.Width()) {
        // This test must agree with the one in DragFromRect, so that the cut moves the side under
        // the mouse and leaves the pattern's own edge in place.
        if (y < pattern.top) r.top = pattern.bottom - hFromW, r.bottom = pattern.bottom;
        else r.top = pattern.top, r.bottom = pattern.top + hFromW;
    } else if (hFromW > drag.Height()) {
        if (x < pattern.left) r.left = pattern.right - wFromH, r.right = pattern.right;
        else r.left = pattern.left, r.right = pattern.left + wFromH;
    }
    return r;
}

TTileRect PercentOfRect(const TTileRect& s, int percent)
{
    TTileRect r{s.left, s.top, std::int32_t(percent * 0.01 * s.Width() + s.left),
                std::int32_t(percent * 0.01 * s.Height() + s.top)};
    // Fractions are dropped, so 5 percent of a width of 10 from left 0 gives right = 0, and this
    // line widens it to one pixel.
    if (r.right <= s.left) r.right = s.left + 1;
    if (r.bottom <= s.top) r.bottom = s.top + 1;
    return r;
}
