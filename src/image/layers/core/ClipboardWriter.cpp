/*
 * Builds the two forms in which copied pixels leave the design. MakeClipboardBlock cuts the
 * selection's box, or the whole layer, out row by row and records which pixels lie outside the
 * selection: as index 0 at 8 bits, as set bits in MaskRows at 24. PlainPicture works from that
 * finished block and the palette alone, so it depends on those two markings to paint the outside
 * black.
 */
#include "image/layers/core/ClipboardWriter.h"

#include "colour/core/Palette.h"
#include "foundation/core/CallTrace.h"
#include "image/UnionBitmap.h"

#include <algorithm>

bool MakeClipboardBlock(TUnionBitmap& layer, const TPalette& palette, const TSelectionMask* selection,
                        std::uint32_t stamp, TClipboardBlock& out) {
    LOG_SCOPE("");
    const int depth = layer.BitsPerPixel;
    if (depth != 8 && depth != 24) return false;
    // Bounds are cut to the layer so that the rows and columns read below exist. No selection and
    // an empty one both mean the whole layer.
    const QRect box = selection && !selection->Empty() ? selection->Bounds.intersected(QRect(0, 0, layer.Width, layer.Height))
                                                       : QRect(0, 0, layer.Width, layer.Height);
    if (box.isEmpty()) return false;
    const bool area = selection && !selection->Empty();
    out = TClipboardBlock();
    out.Kind = 2;
    out.Stamp = stamp;
    out.BitsPerPixel = std::uint32_t(depth);
    out.Width = std::uint32_t(box.width());
    out.Height = std::uint32_t(box.height());
    out.FromWorkArea = area ? 1 : 0;
    if (depth != 8) out.BackgroundColor = palette.GetColor(1);
    const int bpp = depth / 8;
    out.Pixels.resize(std::size_t(box.width()) * std::size_t(box.height()) * std::size_t(bpp));
    if (area && depth == 24) out.MaskRows.assign(std::size_t(out.MaskRowBytes()) * out.Height, 0);
    if (!layer.BeginScanLine()) return false;
    // Indices are copied as they stand; the colours carried reach the highest one met.
    int highest = 1;
    for (int r = 0; r < box.height(); ++r) {
        const std::uint8_t* row = layer.GetScanLine(box.top() + r);
        std::uint8_t* dst = out.Pixels.data() + std::size_t(r) * std::size_t(box.width()) * std::size_t(bpp);
        std::copy_n(row + std::size_t(box.left()) * std::size_t(bpp), std::size_t(box.width()) * std::size_t(bpp), dst);
        for (int c = 0; c < box.width(); ++c) {
            // At counts from the corner of the uncut Bounds, not of box: with Bounds.left at -3,
            // box starts at 0 and column 0 asks for selection column 3.
            const bool inside = !area || selection->At(box.left() - selection->Bounds.left() + c,
                                                       box.top() - selection->Bounds.top() + r);
            if (depth == 8) {
                if (!inside) dst[c] = 0;
                else highest = std::max(highest, int(dst[c]));
            } else if (!inside) {
                // A set bit means outside, leftmost pixel in the high bit: column 10 sets 0x20 in
                // byte 1.
                out.MaskRows[std::size_t(r) * out.MaskRowBytes() + std::size_t(c / 8)] |= std::uint8_t(0x80 >> (c % 8));
            }
        }
    }
    layer.EndScanLine();
    if (depth == 8) {
        // An index above the used count still needs its colour: 20 used and a pixel of 37 carry 37
        // entries. Entries start at 1, so entry n lands at Colours[n - 1].
        const int carried = std::max(std::clamp(int(palette.GetUseColor()), 1, 255), highest);
        for (int n = 1; n <= carried; ++n) out.Colours.push_back(palette.GetColorData(n));
    }
    return true;
}

QImage PlainPicture(const TClipboardBlock& block, const TPalette& palette) {
    const int w = int(block.Width), h = int(block.Height);
    if (block.BitsPerPixel == 8) {
        QImage image(w, h, QImage::Format_Indexed8);
        QList<QRgb> table(256);
        for (int i = 0; i < 256; ++i) {
            const TColorData& c = palette.GetColorData(i);
            table[i] = qRgb(c.Red, c.Green, c.Blue);
        }
        // Index 0 is what lies outside the selection: black for other programs.
        table[0] = qRgb(0, 0, 0);
        image.setColorTable(table);
        // Row by row, because QImage pads its scan lines to four bytes while the block's rows are
        // packed.
        for (int y = 0; y < h; ++y)
            std::copy_n(block.Pixels.data() + std::size_t(y) * std::size_t(w), std::size_t(w), image.scanLine(y));
        return image;
    }
    QImage image(w, h, QImage::Format_RGB888);
    const bool area = block.FromWorkArea == 1 && !block.MaskRows.empty();
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* s = block.Pixels.data() + std::size_t(y) * std::size_t(w) * 3;
        uchar* d = image.scanLine(y);
        for (int x = 0; x < w; ++x) {
            const bool outside = area && block.MaskBit(std::uint32_t(x), std::uint32_t(y));
            // The block holds blue, green, red and RGB888 wants red first, so the outer two bytes
            // change places.
            d[3 * x] = outside ? 0 : s[3 * x + 2];
            d[3 * x + 1] = outside ? 0 : s[3 * x + 1];
            d[3 * x + 2] = outside ? 0 : s[3 * x];
        }
    }
    return image;
}
