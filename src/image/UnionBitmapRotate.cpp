// Turning a tiled image about its centre; the image takes the size of the
// turned picture's bounding box and the uncovered corners take a fill colour.
// The turned image is built beside the old one and moved in at the end.
#include "image/UnionBitmap.h"

#include "foundation/core/CallTrace.h"
#include "image/SvRotation.h"
#include "image/UnionBitmapCommit.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

constexpr long double kPi = 3.14159265358979323846264338327950288L;
// Sources up to this size are read into memory once instead of pixel by pixel.
constexpr std::int64_t kWholeSourceBytes = std::int64_t(256) << 20;

} // namespace

// The angle is in hundredths of a degree. The corners are turned forward to find the new size;
// then each target pixel is turned backward to find its source pixel, which leaves no holes as
// moving source pixels forward could.
bool TUnionBitmap::Rotate(std::int32_t angle, std::uint8_t flag, COLORREF fill)
{
    LOG_SCOPE("");
    if ((angle / 100) % 360 == 0) return true;
    if (!IsCreated()) return false;
    // 9000 becomes 90 degrees, and so half of pi.
    const long double t = (angle * 0.01L) * kPi / 180.0L;
    const long double cx = Width * 0.5L, cy = Height * 0.5L;

    TSvRotation m;
    // The centre must move to the origin before the turn, or the picture would swing about its top
    // left corner. The transform does not move it back, so cx and cy are added to its results.
    m.Translate(-cx, -cy);
    m.Rotate(t);
    long double minX = 0, maxX = 0, minY = 0, maxY = 0;
    // Corners are the first and last pixel positions, hence the minus one. The plus one in the new
    // size makes up for it: positions 0 to 9 are 9 - 0 + 1 = 10 pixels.
    const long double corners[4][2] = {{0, 0}, {0, Height - 1.0L}, {Width - 1.0L, 0}, {Width - 1.0L, Height - 1.0L}};
    for (int i = 0; i < 4; ++i) {
        long double x = 0, y = 0;
        m.Transform(corners[i][0], corners[i][1], x, y);
        x += cx;
        y += cy;
        if (i == 0 || x < minX) minX = x;
        if (i == 0 || x > maxX) maxX = x;
        if (i == 0 || y < minY) minY = y;
        if (i == 0 || y > maxY) maxY = y;
    }
    const std::int32_t newWidth = std::int32_t(maxX - minX + 1), newHeight = std::int32_t(maxY - minY + 1);
    // Same shift, opposite angle: from here on m leads from the turned picture back to the source.
    m.SetIdentity();
    m.Translate(-cx, -cy);
    m.Rotate(-t);

    RGBQUAD palette[256];
    unioncommit::ReadPalette(*this, palette);
    const bool indexed = BitsPerPixel == 8;
    TUnionBitmap built;
    built.SetBackColor(GetBackColor());
    if (!built.Create(newWidth, newHeight, BitsPerPixel, indexed ? palette : nullptr)) return false;

    if (BitsPerPixel == 8 || BitsPerPixel == 24) {
        const int bytes = BitsPerPixel / 8;
        // In the byte order of the pixels: the index for 8 bits, or blue, green, red for 24. With
        // 8 bits just the first byte is copied.
        const std::uint8_t fillBytes[3] = {indexed ? std::uint8_t(fill) : std::uint8_t((fill >> 16) & 0xFF),
                                           std::uint8_t((fill >> 8) & 0xFF), std::uint8_t(fill & 0xFF)};
        const std::int64_t rowBytes = std::int64_t(Width) * bytes;
        std::vector<std::uint8_t> whole;
        // One turned row crosses many source rows, so a source of up to 256 MiB is copied into
        // memory first. The product is formed in 64 bits.
        const bool inMemory = rowBytes * Height <= kWholeSourceBytes;
        if (!BeginScanLine()) return false;
        if (inMemory) {
            whole.resize(std::size_t(rowBytes * Height));
            for (std::int32_t y = 0; y < Height; ++y)
                std::memcpy(&whole[std::size_t(y * rowBytes)], GetScanLine(y), std::size_t(rowBytes));
        }
        if (!built.BeginScanLine()) {
            EndScanLine();
            return false;
        }
        for (std::int32_t y = 0; y < newHeight; ++y) {
            std::uint8_t* row = built.GetScanLine(y);
            for (std::int32_t x = 0; x < newWidth; ++x) {
                long double fx = 0, fy = 0;
                m.Transform(x + minX, y + minY, fx, fy);
                // Rounds down before the range test: a plain cast would turn -0.5 into 0 and take
                // a point outside the picture for its first column.
                const long double sxf = std::floor(fx + cx), syf = std::floor(fy + cy);
                std::uint8_t* out = row + std::int64_t(x) * bytes;
                if (sxf < 0 || syf < 0 || sxf >= Width || syf >= Height) {
                    std::memcpy(out, fillBytes, std::size_t(bytes));
                    continue;
                }
                const std::int32_t sx = std::int32_t(sxf), sy = std::int32_t(syf);
                // Both ways address the pixel from the start of its row, so the column offset is
                // added to the requested range's pointer too.
                const std::uint8_t* src = inMemory ? &whole[std::size_t(sy * rowBytes + std::int64_t(sx) * bytes)]
                                                   : GetScanLineRange(sy, sx, 1) + std::int64_t(sx) * bytes;
                std::memcpy(out, src, std::size_t(bytes));
            }
            built.SetScanLine(y);
        }
        built.EndScanLine();
        EndScanLine();
    }
    // Both images have ended their scan line access by now, and the old picture stays in place
    // until this commit.
    return unioncommit::CommitBuiltImage(*this, built, indexed ? palette : nullptr);
}
