/*
 * Runs a caller's draw pass through QPainter into pixel rows the caller owns, as palette indices
 * or as 24-bit pixels. The indexed way paints one band at a time into its own buffer and then
 * looks up an index for each covered pixel. The 24-bit way paints straight into the caller's rows.
 */
#include "vector/core/VecRaster.h"

#include <QPainter>

#include <algorithm>

namespace {

bool SizesFit(const std::uint8_t* rows, std::int64_t stride, int width, int height, int bytesPerPixel) {
    return rows && width > 0 && height > 0 && stride >= std::int64_t(width) * bytesPerPixel;
}

// Writes the index of every covered pixel of one band row.
void WriteCoveredRow(const QRgb* cover, std::uint8_t* row, int width, const TPaletteIndexOf& indexOf, QRgb& lastColour,
                     std::uint8_t& lastIndex, bool& haveLast) {
    for (int x = 0; x < width; ++x) {
        const QRgb c = cover[x];
        // Below half coverage the row keeps its old index: alpha 127 is skipped, 128 is written.
        if (qAlpha(c) < 128) continue;
        // The band holds premultiplied colour, so red 128 at alpha 128 must go back to 255 before
        // the lookup.
        const QRgb rgb = qUnpremultiply(c) & 0xFFFFFF;
        // Neighbouring pixels mostly hold the same colour: ask once for a run.
        if (!haveLast || rgb != lastColour) {
            lastColour = rgb;
            lastIndex = indexOf(rgb);
            haveLast = true;
        }
        row[x] = lastIndex;
    }
}

} // namespace

bool RasterizeIndexed(std::uint8_t* rows, std::int64_t stride, int width, int height, const TVecDrawPass& draw,
                      const TPaletteIndexOf& indexOf, int bandRows) {
    if (!SizesFit(rows, stride, width, height, 1) || !draw || !indexOf || bandRows < 1) return false;
    QImage band(width, std::min(bandRows, height), QImage::Format_ARGB32_Premultiplied);
    if (band.isNull()) return false;
    QRgb lastColour = 0;
    std::uint8_t lastIndex = 0;
    bool haveLast = false;
    for (int top = 0; top < height; top += band.height()) {
        // The last band may be partly used: height 100 in bands of 64 leaves 36 rows at top 64.
        const int rowsHere = std::min(band.height(), height - top);
        band.fill(Qt::transparent);
        {
            QPainter painter(&band);
            // Each band calls draw for the whole picture, shifted up, so draw must paint the same
            // on every call.
            painter.translate(0, -top);
            draw(painter);
        }
        for (int y = 0; y < rowsHere; ++y)
            WriteCoveredRow(reinterpret_cast<const QRgb*>(band.constScanLine(y)), rows + (top + y) * stride, width,
                            indexOf, lastColour, lastIndex, haveLast);
    }
    return true;
}

bool Rasterize24(std::uint8_t* rows, std::int64_t stride, int width, int height, const TVecDrawPass& draw) {
    if (!SizesFit(rows, stride, width, height, 3) || !draw) return false;
    // This image wraps the caller's rows without a copy, so painting blends over what they already
    // hold.
    QImage target(rows, width, height, qsizetype(stride), QImage::Format_BGR888);
    QPainter painter(&target);
    draw(painter);
    return true;
}
