/*
 * Copies a floating image and its mask into plain memory, then resamples that copy by nearest
 * pixel, either into a pair of bitmaps shaped by a parallelogram or into a picture of a given
 * size. FrameBox turns the frame's corners into the pixel rectangle that MapThroughFrame takes;
 * that function walks the rectangle and works out backwards which floating pixel lies under each
 * design pixel. It and MakeFramePreview both begin with Flatten, so the same size and depth checks
 * guard the two. No state outlives a call.
 */
#include "tools/transform/core/FrameImage.h"

#include "image/UnionBitmap.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

namespace {

// More than this many floating or placed pixels is refused rather than asked of the allocator.
constexpr std::int64_t kMaxPixels = std::int64_t(1) << 31;

// The floating image read once into plain memory: its pixels and, a byte
// each, whether they are covered.
struct TFlatImage {
    // Rows are packed without padding: pixel (x, y) starts at (y * width + x) * bytes in `pixels`,
    // and its flag is at y * width + x in `covered`.
    int width = 0, height = 0, bytes = 1;
    std::vector<std::uint8_t> pixels;
    std::vector<std::uint8_t> covered;
};

// Accepts an 8-bit image with an 8-bit mask or a 24-bit image with a 1-bit mask, both of one size;
// other pairs and a failed allocation give false. Memory is reserved before the scan lines are
// opened, so a failure there has nothing to close.
bool Flatten(TUnionBitmap& image, TUnionBitmap& mask, TFlatImage& flat) {
    const int w = image.Width, h = image.Height;
    if (w < 1 || h < 1 || mask.Width != w || mask.Height != h) return false;
    if (std::int64_t(w) * h > kMaxPixels) return false;
    const bool eight = image.BitsPerPixel == 8;
    if (!eight && image.BitsPerPixel != 24) return false;
    if (mask.BitsPerPixel != (eight ? 8 : 1)) return false;
    flat.width = w, flat.height = h, flat.bytes = eight ? 1 : 3;
    try {
        flat.pixels.resize(std::size_t(w) * std::size_t(h) * std::size_t(flat.bytes));
        flat.covered.resize(std::size_t(w) * std::size_t(h));
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (!image.BeginScanLine()) return false;
    if (!mask.BeginScanLine()) {
        image.EndScanLine();
        return false;
    }
    const std::size_t rowBytes = std::size_t(w) * std::size_t(flat.bytes);
    for (int y = 0; y < h; ++y) {
        std::memcpy(flat.pixels.data() + std::size_t(y) * rowBytes, image.GetScanLine(y), rowBytes);
        const std::uint8_t* m = mask.GetScanLine(y);
        std::uint8_t* c = flat.covered.data() + std::size_t(y) * std::size_t(w);
        // Both mask forms become one flag. In the 1-bit form column 10 is bit 0x20 of byte 1, and
        // a clear bit counts as covered.
        for (int x = 0; x < w; ++x) c[x] = eight ? m[x] == 0 : !(m[x >> 3] & (0x80 >> (x & 7)));
    }
    mask.EndScanLine();
    image.EndScanLine();
    return true;
}

} // namespace

TFrameBox FrameBox(const TFrameCorners& c) {
    // Corner 2 completes the parallelogram.
    const double x2 = c.x1 + c.x3 - c.x0, y2 = c.y1 + c.y3 - c.y0;
    const double minX = std::min({c.x0, c.x1, c.x3, x2}), maxX = std::max({c.x0, c.x1, c.x3, x2});
    const double minY = std::min({c.y0, c.y1, c.y3, y2}), maxY = std::max({c.y0, c.y1, c.y3, y2});
    TFrameBox box;
    // A corner that is not finite, or a side above 1e9, returns the default box of width 0, which
    // MapThroughFrame refuses.
    if (!std::isfinite(minX + maxX + minY + maxY) || maxX - minX > 1e9 || maxY - minY > 1e9) return box;
    box.left = int(std::floor(minX)), box.top = int(std::floor(minY));
    // Rounding goes outwards on both sides: x from 0.5 to 3.2 gives left 0 and width 4.
    box.width = int(std::ceil(maxX)) - box.left, box.height = int(std::ceil(maxY)) - box.top;
    return box;
}

bool MapThroughFrame(TUnionBitmap& image, TUnionBitmap& mask, const TFrameCorners& c, const TFrameBox& box,
                     TUnionBitmap& outImage, TUnionBitmap& outMask) {
    if (box.width < 1 || box.height < 1 || std::int64_t(box.width) * box.height > kMaxPixels) return false;
    TFlatImage flat;
    if (!Flatten(image, mask, flat)) return false;
    // One floating pixel's step along the frame's top edge (e) and left edge (f).
    const double ex = (c.x3 - c.x0) / flat.width, ey = (c.y3 - c.y0) / flat.width;
    const double fx = (c.x1 - c.x0) / flat.height, fy = (c.y1 - c.y0) / flat.height;
    // The signed area that one floating pixel takes up in the design. A mirrored frame makes it
    // negative, which the divisions below allow for; a value near 0 means the frame has collapsed
    // to a line and its map has no inverse.
    const double det = ex * fy - ey * fx;
    if (!std::isfinite(det) || std::fabs(det) < 1e-12) return false;
    const bool eight = flat.bytes == 1;
    platform::RGBQUAD table[256] = {};
    if (eight) image.GetColors(0, 256, table);
    if (!outImage.Create(box.width, box.height, eight ? 8 : 24, eight ? table : nullptr) ||
        !outMask.Create(box.width, box.height, eight ? 8 : 1, eight ? table : nullptr))
        return false;
    outImage.SetBackColor(eight ? 0x1000000 : 0);
    outMask.SetBackColor(eight ? 0x10000FF : 0xFFFFFF);
    // The outputs exist from here on but are not filled yet, so their content counts only when the
    // result is true. Each early return has to close the scan lines opened before it.
    if (!outImage.BeginScanLine()) return false;
    if (!outMask.BeginScanLine()) {
        outImage.EndScanLine();
        return false;
    }
    // Floating coordinates (u, v) of a design point: the inverse of the frame's map.
    const double du = fy / det, dv = -ey / det;
    const std::size_t maskBytes = eight ? std::size_t(box.width) : (std::size_t(box.width) + 7) / 8;
    const std::size_t rowBytes = std::size_t(box.width) * std::size_t(flat.bytes);
    // Decided in blocks of a band of rows, so that the reads along the turned
    // rows stay near each other in the copy; then written row by row.
    constexpr int kBand = 32, kBlock = 64;
    std::vector<std::uint8_t> band, cover;
    try {
        band.resize(rowBytes * kBand);
        cover.resize(std::size_t(box.width) * kBand);
    } catch (const std::bad_alloc&) {
        outMask.EndScanLine();
        outImage.EndScanLine();
        return false;
    }
    for (int y0 = 0; y0 < box.height; y0 += kBand) {
        const int rows = std::min(kBand, box.height - y0);
        for (int x0 = 0; x0 < box.width; x0 += kBlock) {
            const int x1 = std::min(x0 + kBlock, box.width);
            for (int r = 0; r < rows; ++r) {
                const double rx = box.left + 0.5 - c.x0, ry = box.top + y0 + r + 0.5 - c.y0;
                const double u0 = (rx * fy - ry * fx) / det, v0 = (ex * ry - ey * rx) / det;
                std::uint8_t* pixels = band.data() + std::size_t(r) * rowBytes;
                std::uint8_t* covered = cover.data() + std::size_t(r) * std::size_t(box.width);
                for (int x = x0; x < x1; ++x) {
                    // Computed from x each time instead of summed up, so rounding errors do not
                    // pile up along a row and the block limits have no influence on the result.
                    const double u = u0 + x * du, v = v0 + x * dv;
                    covered[x] = 0;
                    // The negated form also turns away NaN. Negative values must be dropped before
                    // the casts below, which would turn -0.5 into column 0.
                    if (!(u >= 0 && v >= 0 && u < flat.width && v < flat.height)) continue;
                    const std::size_t at = std::size_t(int(v)) * std::size_t(flat.width) + std::size_t(int(u));
                    if (!flat.covered[at]) continue;
                    covered[x] = 1;
                    if (eight) pixels[x] = flat.pixels[at];
                    else std::memcpy(pixels + 3 * std::size_t(x), flat.pixels.data() + 3 * at, 3);
                }
            }
        }
        for (int r = 0; r < rows; ++r) {
            const std::uint8_t* pixels = band.data() + std::size_t(r) * rowBytes;
            const std::uint8_t* covered = cover.data() + std::size_t(r) * std::size_t(box.width);
            std::uint8_t* imageRow = outImage.GetScanLine(y0 + r);
            std::uint8_t* maskRow = outMask.GetScanLine(y0 + r);
            // The 1-bit row starts all clear, spare bits of its last byte included, and the loop
            // sets only the bits of uncovered pixels. The 8-bit row starts as uncovered and gets 0
            // where a pixel was found.
            std::memset(maskRow, eight ? 0xFF : 0, maskBytes);
            for (int x = 0; x < box.width; ++x) {
                if (covered[x]) {
                    if (eight) imageRow[x] = pixels[x], maskRow[x] = 0;
                    else std::memcpy(imageRow + 3 * std::size_t(x), pixels + 3 * std::size_t(x), 3);
                } else {
                    if (eight) imageRow[x] = 0;
                    else std::memset(imageRow + 3 * std::size_t(x), 0, 3), maskRow[x >> 3] |= std::uint8_t(0x80 >> (x & 7));
                }
            }
            outImage.SetScanLine(y0 + r);
            outMask.SetScanLine(y0 + r);
        }
    }
    outMask.EndScanLine();
    outImage.EndScanLine();
    return true;
}

QImage MakeFramePreview(TUnionBitmap& image, TUnionBitmap& mask, const platform::RGBQUAD* palette, int w, int h) {
    if (w < 1 || h < 1 || std::int64_t(w) * h > kMaxPixels) return {};
    TFlatImage flat;
    if (!Flatten(image, mask, flat)) return {};
    // Premultiplied, the painter's own format: a picture with plain alpha is
    // converted whole on every draw, which a drag step cannot afford. Alpha
    // is 0 or 255 only, so a clear pixel is 0 and an opaque one its colour.
    QImage picture(w, h, QImage::Format_ARGB32_Premultiplied);
    if (picture.isNull()) return {};
    for (int y = 0; y < h; ++y) {
        // The 64-bit product cannot overflow, and as y is below h the result stays below
        // flat.height: 2 rows stretched to 4 read rows 0, 0, 1, 1.
        const int sy = int(std::int64_t(y) * flat.height / h);
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const int sx = int(std::int64_t(x) * flat.width / w);
            const std::size_t at = std::size_t(sy) * std::size_t(flat.width) + std::size_t(sx);
            if (!flat.covered[at]) {
                row[x] = 0;
            } else if (flat.bytes == 1) {
                // Without a palette each covered 8-bit pixel becomes opaque black.
                const platform::RGBQUAD q = palette ? palette[flat.pixels[at]] : platform::RGBQUAD{};
                row[x] = qRgb(q.rgbRed, q.rgbGreen, q.rgbBlue);
            } else {
                const std::uint8_t* p = flat.pixels.data() + 3 * at;
                // The 24-bit pixels are stored blue first, hence the reversed indexes.
                row[x] = qRgb(p[2], p[1], p[0]);
            }
        }
    }
    return picture;
}
