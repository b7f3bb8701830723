/*
 * Scans the mask, or the image when there is none, and turns each row's runs of filled pixels into
 * one-row rectangles that are joined into a region.
 */
#include "image/layers/core/LayerContent.h"
#include "platform/BgrPixel.h"

#include "image/UnionBitmap.h"

#include <vector>

std::optional<platform::TRegion> LayerContent(TUnionBitmap& image, TUnionBitmap* mask, std::uint32_t background24) {
    // With a mask the image is not read at all: size, depth and rows come from the mask.
    TUnionBitmap& source = mask ? *mask : image;
    const int w = source.Width, h = source.Height, depth = source.BitsPerPixel;
    const auto present = [&](const std::uint8_t* row, int x) -> bool {
        if (mask) return depth == 8 ? row[x] == 0 : (row[x / 8] & (0x80 >> (x % 8))) == 0;
        if (depth == 8) return row[x] != 1;
        return platform::BgrToColorRef(row + 3 * x) != background24;
    };
    if (!source.BeginScanLine()) return std::nullopt;
    // One rectangle per run of present pixels; the region joins the rows.
    std::vector<platform::TRegionRect> runs;
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* row = source.GetScanLine(y);
        for (int x = 0; x < w;) {
            if (!present(row, x)) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < w && present(row, x)) ++x;
            // Right and bottom are exclusive: columns 3 to 5 of row 7 give {3, 7, 6, 8}.
            runs.push_back({start, y, x, y + 1});
        }
    }
    source.EndScanLine();
    return platform::TRegion::FromRects(runs);
}
