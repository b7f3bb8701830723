/*
 * Runs a drawing pass over pixel rows the caller owns. For 24-bit rows the painter works on that
 * memory itself, so smoothed edges blend with what is there. For 8-bit and 1-bit rows the pass is
 * repeated for each band on a cleared picture, and pixels at least half covered are written as
 * palette indices while the others keep their old value. The pass must therefore draw the same
 * thing each time it is called.
 */
#include "vector/core/render/VecRaster.h"

#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace {

bool SizesFit(const std::uint8_t* rows, std::int64_t stride, int width, int height, int bytesPerPixel) {
    return rows && width > 0 && height > 0 && stride >= std::int64_t(width) * bytesPerPixel;
}

// Writes the index of every covered pixel of one band row through
// `put(x, index)`: a byte of 8-bit rows or a bit of 1-bit rows.
template <class Put>
void WriteCoveredRow(const QRgb* cover, int width, const TPaletteIndexOf& indexOf, QRgb& lastColour,
                     std::uint8_t& lastIndex, bool& haveLast, Put&& put) {
    for (int x = 0; x < width; ++x) {
        const QRgb c = cover[x];
        // Half coverage decides: alpha 127 leaves the old pixel, 128 replaces it.
        if (qAlpha(c) < 128) continue;
        // Premultiplied channels are darkened by the alpha; dividing it out gives an edge pixel
        // its full colour, so red 128 at alpha 128 becomes 255.
        const QRgb rgb = qUnpremultiply(c) & 0xFFFFFF;
        // Neighbouring pixels mostly hold the same colour: ask once for a run.
        if (!haveLast || rgb != lastColour) {
            lastColour = rgb;
            lastIndex = indexOf(rgb);
            haveLast = true;
        }
        put(x, lastIndex);
    }
}

// The drawing a band of rows at a time into a coverage picture, each band's
// covered pixels written to its rows by `put(row, x, index)`.
template <class Put>
bool RasterizeCovered(std::uint8_t* rows, std::int64_t stride, int width, int height, const TVecDrawPass& draw,
                      const TPaletteIndexOf& indexOf, int bandRows, Put&& put) {
    QImage band(width, std::min(bandRows, height), QImage::Format_ARGB32_Premultiplied);
    if (band.isNull()) return false;
    QRgb lastColour = 0;
    std::uint8_t lastIndex = 0;
    bool haveLast = false;
    for (int top = 0; top < height; top += band.height()) {
        const int rowsHere = std::min(band.height(), height - top);
        // The picture is reused, so the previous band's pixels must go first.
        band.fill(Qt::transparent);
        {
            QPainter painter(&band);
            // Design row `top` lands on band row 0: with 600 rows and bands of 256 the tops are 0,
            // 256 and 512, the last using 88 rows.
            painter.translate(0, -top);
            draw(painter);
        }
        for (int y = 0; y < rowsHere; ++y) {
            // A negative stride steps backwards in memory, with `rows` still pointing at the top
            // row.
            std::uint8_t* row = rows + (top + y) * stride;
            WriteCoveredRow(reinterpret_cast<const QRgb*>(band.constScanLine(y)), width, indexOf, lastColour, lastIndex,
                            haveLast, [&](int x, std::uint8_t index) { put(row, x, index); });
        }
    }
    return true;
}

} // namespace

bool RasterizeIndexed(std::uint8_t* rows, std::int64_t stride, int width, int height, const TVecDrawPass& draw,
                      const TPaletteIndexOf& indexOf, int bandRows) {
    if (!SizesFit(rows, std::abs(stride), width, height, 1) || !draw || !indexOf || bandRows < 1) return false;
    return RasterizeCovered(rows, stride, width, height, draw, indexOf, bandRows,
                            [](std::uint8_t* row, int x, std::uint8_t index) { row[x] = index; });
}

bool RasterizeMono(std::uint8_t* rows, std::int64_t stride, int width, int height, const TVecDrawPass& draw,
                   const TPaletteIndexOf& indexOf, int bandRows) {
    if (!rows || width <= 0 || height <= 0 || std::abs(stride) < (std::int64_t(width) + 7) / 8 || !draw || !indexOf ||
        bandRows < 1)
        return false;
    return RasterizeCovered(rows, stride, width, height, draw, indexOf, bandRows,
                            [](std::uint8_t* row, int x, std::uint8_t index) {
                                // Pixel 10 is bit 0x20 of byte 1; the byte's other seven pixels
                                // keep their values.
                                const std::uint8_t bit = std::uint8_t(0x80 >> (x & 7));
                                row[x >> 3] = std::uint8_t(index & 1 ? row[x >> 3] | bit : row[x >> 3] & ~bit);
                            });
}

bool Rasterize24(std::uint8_t* rows, std::int64_t stride, int width, int height, const TVecDrawPass& draw) {
    // Unlike the palette versions, this one refuses a negative stride.
    if (!SizesFit(rows, stride, width, height, 3) || !draw) return false;
    QImage target(rows, width, height, qsizetype(stride), QImage::Format_BGR888);
    QPainter painter(&target);
    draw(painter);
    return true;
}
