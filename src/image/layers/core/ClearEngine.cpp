/*
 * Clears layer pixels and keeps the layer mask in step with them. Whole areas go through FillRect,
 * while selections and pen spans are edited in scan lines pixel by pixel with ClearPixel. Row
 * writers fetch a line, change it and hand it back with SetScanLine, which needs the rows open:
 * most functions open them with a local TLayerRows, but ClearSpan relies on its caller. Mirror
 * mode takes two steps: MirrorTwin builds the reflected selection, then ClearOutsideTwin clears
 * around it.
 */
#include "image/layers/core/ClearEngine.h"

#include "foundation/core/CallTrace.h"
#include "image/LayerRows.h"
#include "image/UnionBitmap.h"

#include <algorithm>

namespace {

// Clears one pixel and makes it transparent in the mask, if there is one. Full-colour pixels are
// stored blue, green, red. In a one-bit mask the leftmost pixel is the highest bit: x = 10 sets
// 0x20 in byte 1. x is not checked, so callers clip first.
void ClearPixel(std::uint8_t* row, std::uint8_t* mask, int depth, int maskDepth, const platform::RGBQUAD& bg, int x) {
    if (depth == 8) {
        row[x] = 1;
    } else {
        row[3 * x] = bg.rgbBlue;
        row[3 * x + 1] = bg.rgbGreen;
        row[3 * x + 2] = bg.rgbRed;
    }
    if (!mask) return;
    if (maskDepth == 8) mask[x] = 255;
    else mask[x / 8] |= std::uint8_t(0x80 >> (x % 8));
}

// A mask whose size differs from the layer's is treated as no mask, because the loops use the same
// x and y for both bitmaps.
TUnionBitmap* UsableMask(const TClearTarget& t) {
    TUnionBitmap* m = t.LayerMask;
    return m && m->Width == t.Layer->Width && m->Height == t.Layer->Height ? m : nullptr;
}

// At() indexes Inside without a check, so a mask that does not match its rectangle is refused
// here.
bool Fits(const TSelectionMask& s) {
    return !s.Empty() && s.Inside.size() == std::size_t(s.Bounds.width()) * std::size_t(s.Bounds.height());
}

} // namespace

void ClearWhole(const TClearTarget& t, const QRect& area) {
    LOG_SCOPE("");
    TUnionBitmap& layer = *t.Layer;
    const QRect r = area.isEmpty() ? QRect(0, 0, layer.Width, layer.Height) : area;
    // Tiles are filled, not marked blank: a design file keeps only a blank
    // tile's flag, and a reader fills it with its own background (index 255),
    // so a saved clear would not read back as index 1.
    const COLORREF fill = layer.BitsPerPixel == 8 ? 0x01000001u : platform::ToColorRef(t.Background);
    // The right and bottom edges passed are exclusive. QRect::right() is left + width - 1, hence
    // the sums.
    layer.FillRect(fill, r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
    if (TUnionBitmap* mask = UsableMask(t))
        mask->FillRect(mask->BitsPerPixel == 8 ? 0x010000FFu : 0xFFFFFFu, r.left(), r.top(), r.left() + r.width(),
                       r.top() + r.height());
}

bool ClearInside(const TClearTarget& t, const TSelectionMask& sel) {
    LOG_SCOPE("");
    TUnionBitmap& layer = *t.Layer;
    const int depth = layer.BitsPerPixel;
    // These checks come before the rows are opened, so a refusal leaves the layer as it was.
    if ((depth != 8 && depth != 24) || !Fits(sel)) return false;
    // Only the part of the selection on the layer.
    const QRect area = sel.Bounds.intersected(QRect(0, 0, layer.Width, layer.Height));
    if (area.isEmpty()) return true;
    TUnionBitmap* mask = UsableMask(t);
    TLayerRows rows(&layer, mask);
    if (!rows.Ok()) return false;
    const int maskDepth = mask ? mask->BitsPerPixel : 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        std::uint8_t* row = layer.GetScanLine(y);
        std::uint8_t* m = mask ? mask->GetScanLine(y) : nullptr;
        for (int x = area.left(); x <= area.right(); ++x)
            if (sel.At(x - sel.Bounds.left(), y - sel.Bounds.top())) ClearPixel(row, m, depth, maskDepth, t.Background, x);
        layer.SetScanLine(y);
        if (mask) mask->SetScanLine(y);
    }
    return true;
}

// Works by saving the selection's box, clearing the entire layer and putting the selected pixels
// back. A selection wholly off the layer has an empty box, so nothing is saved and the whole layer
// ends up cleared.
bool ClearOutside(const TClearTarget& t, const TSelectionMask& sel) {
    LOG_SCOPE("");
    if (!Fits(sel)) return false;
    TUnionBitmap& layer = *t.Layer;
    TUnionBitmap* mask = UsableMask(t);
    const QRect box = sel.Bounds.intersected(QRect(0, 0, layer.Width, layer.Height));
    const int bpp = layer.BitsPerPixel / 8, maskDepth = mask ? mask->BitsPerPixel : 0;
    const std::size_t width = std::size_t(std::max(0, box.width())), height = std::size_t(std::max(0, box.height()));
    const auto inside = [&](int x, int y) { return sel.At(x - sel.Bounds.left(), y - sel.Bounds.top()); };
    const auto maskBit = [](const std::uint8_t* m, int x) { return (m[x / 8] & (0x80 >> (x % 8))) != 0; };
    // The selection's box of the layer and its mask, kept before the fill.
    std::vector<std::uint8_t> pixels(width * height * std::size_t(bpp)), maskValues(mask ? width * height : 0);
    {
        TLayerRows rows(&layer, mask);
        if (!rows.Ok()) return false;
        for (std::size_t r = 0; r < height; ++r) {
            const int y = box.top() + int(r);
            const std::uint8_t* row = layer.GetScanLineSpan(y, box.left(), box.width());
            std::copy_n(row + std::size_t(box.left()) * std::size_t(bpp), width * std::size_t(bpp),
                        pixels.data() + r * width * std::size_t(bpp));
            if (!mask) continue;
            const std::uint8_t* m = mask->GetScanLineSpan(y, box.left(), box.width());
            for (std::size_t c = 0; c < width; ++c) {
                const int x = box.left() + int(c);
                // One byte per pixel is kept at either mask depth: the value itself for 8 bits, 0
                // or 1 for a one-bit mask.
                maskValues[r * width + c] = maskDepth == 8 ? m[x] : maskBit(m, x);
            }
        }
    }
    // The block above has ended, so its TLayerRows is gone before the fill; the rows are opened
    // again afterwards to write the box back.
    ClearWhole(t, QRect());
    // Only the box's rows go back, and in them only the selected pixels.
    TLayerRows rows(&layer, mask);
    if (!rows.Ok()) return false;
    for (std::size_t r = 0; r < height; ++r) {
        const int y = box.top() + int(r);
        std::uint8_t* row = layer.GetScanLineSpan(y, box.left(), box.width());
        std::uint8_t* m = mask ? mask->GetScanLineSpan(y, box.left(), box.width()) : nullptr;
        for (std::size_t c = 0; c < width; ++c) {
            const int x = box.left() + int(c);
            if (!inside(x, y)) continue;
            std::copy_n(pixels.data() + (r * width + c) * std::size_t(bpp), bpp, row + std::size_t(x) * std::size_t(bpp));
            if (!m) continue;
            const std::uint8_t v = maskValues[r * width + c];
            if (maskDepth == 8) m[x] = v;
            else if (v) m[x / 8] |= std::uint8_t(0x80 >> (x % 8));
            else m[x / 8] &= std::uint8_t(~(0x80 >> (x % 8)));
        }
        layer.SetScanLineSpan(y, box.left(), box.width());
        if (mask) mask->SetScanLineSpan(y, box.left(), box.width());
    }
    return true;
}

bool MirrorTwin(const TSelectionMask& sel, int mode, int side, const TMirrorPoint& mirror, TSelectionMask& twin) {
    const int width = sel.Bounds.width(), height = sel.Bounds.height();
    if (!mirror || !Fits(sel)) return false;
    // Right and bottom exclusive, as the selection's rectangle is kept.
    const QPoint a = mirror(sel.Bounds.topLeft());
    const QPoint b = mirror(QPoint(sel.Bounds.left() + width, sel.Bounds.top() + height));
    if (a == QPoint(-1, -1) || b == QPoint(-1, -1)) return false;
    // The size is taken over unchanged, so the mapping must keep width and height. `twin` must be
    // another object than `sel`, whose mask is still read below.
    twin.Bounds = QRect(std::min(a.x(), b.x()), std::min(a.y(), b.y()), width, height);
    twin.Inside.resize(sel.Inside.size());
    const bool leftRight = mode == 2 && side == 1;
    const bool topBottom = mode == 1 && side == 0;
    for (int y = 0; y < height; ++y) {
        const int sy = topBottom ? height - 1 - y : y;
        const std::uint8_t* from = sel.Inside.data() + std::size_t(sy) * std::size_t(width);
        std::uint8_t* to = twin.Inside.data() + std::size_t(y) * std::size_t(width);
        for (int x = 0; x < width; ++x) to[x] = from[leftRight ? width - 1 - x : x] ? 1 : 0;
    }
    return true;
}

bool ClearOutsideTwin(const TClearTarget& t, const QRect& working, const TSelectionMask& twin) {
    LOG_SCOPE("");
    TUnionBitmap& layer = *t.Layer;
    const QRect area = working.intersected(QRect(0, 0, layer.Width, layer.Height));
    if (area.isEmpty()) return true;
    TUnionBitmap* mask = UsableMask(t);
    TLayerRows rows(&layer, mask);
    if (!rows.Ok()) return false;
    const QRect& box = twin.Bounds;
    const int depth = layer.BitsPerPixel, maskDepth = mask ? mask->BitsPerPixel : 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        std::uint8_t* row = layer.GetScanLine(y);
        std::uint8_t* m = mask ? mask->GetScanLine(y) : nullptr;
        for (int x = area.left(); x <= area.right(); ++x) {
            // contains() has to come first: At() does not check its position, and `working` may
            // reach beyond the twin's box.
            const bool keep = box.contains(x, y) && twin.At(x - box.left(), y - box.top());
            if (!keep) ClearPixel(row, m, depth, maskDepth, t.Background, x);
        }
        layer.SetScanLine(y);
        if (mask) mask->SetScanLine(y);
    }
    return true;
}

void ClearSpan(const TClearTarget& t, int x, int y, int count) {
    TUnionBitmap& layer = *t.Layer;
    if (y < 0 || y >= layer.Height) return;
    // A span that overhangs is cut to the row: x = -2 with count 5 clears pixels 0 to 2. A count
    // of 0 or less clears nothing.
    const int x0 = std::max(0, x), x1 = std::min(layer.Width, x + count);
    if (x0 >= x1) return;
    TUnionBitmap* mask = UsableMask(t);
    std::uint8_t* row = layer.GetScanLine(y);
    std::uint8_t* m = mask ? mask->GetScanLine(y) : nullptr;
    for (int i = x0; i < x1; ++i) ClearPixel(row, m, layer.BitsPerPixel, mask ? mask->BitsPerPixel : 0, t.Background, i);
    if (mask) mask->SetScanLine(y);
    layer.SetScanLine(y);
}
