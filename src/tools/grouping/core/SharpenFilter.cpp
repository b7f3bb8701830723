/*
 * Applies a 3 x 3 unsharp mask to 24-bit images, plus the two copy steps built around it.
 * SharpenImage streams the image row by row: it keeps the unfiltered rows in a three-row window,
 * lets FilterRow compute one output row from them and writes that row back over the source.
 * PrepareGroupingSource copies the tiles first and then blurs the copy, so the original is only
 * read. Rows are reached between BeginScanLine and EndScanLine, and an image whose BeginScanLine
 * succeeded is ended on each path out.
 */
#include "tools/grouping/core/SharpenFilter.h"

#include "image/UnionBitmap.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

namespace {

// One output row from the three source rows around it.
void FilterRow(const std::uint8_t* above, const std::uint8_t* row, const std::uint8_t* below, std::uint8_t* out,
               int width, int strength)
{
    // The byte offsets of the left and right neighbours are clamped, so at x = 0 the pixel is its
    // own left neighbour and a one-pixel-wide image works too.
    for (int x = 0; x < width; ++x) {
        const int l = 3 * std::max(0, x - 1), c = 3 * x, r = 3 * std::min(width - 1, x + 1);
        for (int k = 0; k < 3; ++k) {
            const int sum = above[l + k] + above[c + k] + above[r + k] + row[l + k] + row[c + k] + row[r + k] +
                            below[l + k] + below[c + k] + below[r + k];
            // p + s/1000 * (p - sum/9), in integers scaled by 9000, rounded.
            const int scaled = 9000 * row[c + k] + strength * (9 * row[c + k] - sum);
            // Integer division truncates towards zero, so negative values are negated before the
            // half is added. With p = 100, eight neighbours of 90 and strength 800, sum is 820,
            // scaled is 900000 + 800 * 80 = 964000 and v is 107.
            const int v = scaled >= 0 ? (scaled + 4500) / 9000 : -((-scaled + 4500) / 9000);
            out[c + k] = std::uint8_t(std::clamp(v, 0, 255));
        }
    }
}

} // namespace

bool SharpenImage(TUnionBitmap& image, int strength)
{
    if (image.BitsPerPixel != 24 || !image.IsCreated()) return false;
    strength = std::clamp(strength, -1000, 1000);
    const int w = image.Width, h = image.Height;
    if (w <= 0 || h <= 0 || strength == 0) return true;
    const std::size_t bytes = std::size_t(w) * 3;
    // The unfiltered rows y - 1, y and y + 1, rotated as the pass goes down.
    std::vector<std::uint8_t> rows[3];
    std::vector<std::uint8_t> out;
    try {
        // The buffers are allocated before BeginScanLine, so running out of memory leaves no scan
        // open.
        for (auto& r : rows) r.resize(bytes);
        // A row is written back whole, padding included.
        out.resize(std::max(bytes, std::size_t(image.GetBytesPerLine())));
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (!image.BeginScanLine()) return false;
    std::memcpy(rows[1].data(), image.GetScanLine(0), bytes);
    // Row 0 has nothing above it and stands in for its own upper neighbour; the else branch below
    // does the same for the last row.
    rows[0] = rows[1];
    for (int y = 0; y < h; ++y) {
        if (y + 1 < h) std::memcpy(rows[2].data(), image.GetScanLine(y + 1), bytes);
        else rows[2] = rows[1];
        FilterRow(rows[0].data(), rows[1].data(), rows[2].data(), out.data(), w, strength);
        image.SetScanLineFrom(y, out.data());
        // After both swaps rows[0] holds row y and rows[1] row y + 1, still unfiltered although
        // row y of the image is already overwritten. rows[2] gets the oldest buffer, which the
        // next turn fills.
        std::swap(rows[0], rows[1]);
        std::swap(rows[1], rows[2]);
    }
    image.EndScanLine();
    return true;
}

bool PrepareGroupingSource(TUnionBitmap& original, TUnionBitmap& source)
{
    if (!source.IsCreated() || !source.SameTiling(original)) return false;
    if (!source.CopyTiles(original)) return false;
    return SharpenImage(source, kStrongestBlur);
}

bool CopyImageRows(TUnionBitmap& target, TUnionBitmap& source)
{
    if (target.Width != source.Width || target.Height != source.Height || target.BitsPerPixel != 24 ||
        source.BitsPerPixel != 24 || !target.IsCreated() || !source.IsCreated())
        return false;
    if (!source.BeginScanLine()) return false;
    if (!target.BeginScanLine()) {
        // The source scan is already open here and has to be closed before giving up.
        source.EndScanLine();
        return false;
    }
    for (int y = 0; y < source.Height; ++y) target.SetScanLineFrom(y, source.GetScanLine(y));
    target.EndScanLine();
    source.EndScanLine();
    return true;
}
