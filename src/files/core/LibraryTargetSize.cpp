/*
 * Works out the side an item takes in the target and makes its picture at that size, gray if
 * asked. PreparedItemImage grays an indexed picture through a copied palette before scaling, and a
 * 24-bit one through its pixels afterwards. Both ways use the same integer mean, so a colour gets
 * the same gray in either depth.
 */
#include "files/core/LibraryTargetSize.h"

#include "colour/core/Palette.h"
#include "image/SelvanFileInternal.h"
#include "image/UnionBitmap.h"

#include <cmath>

namespace LibraryData {

namespace {

// Truncation that does not lose a whole result to rounding below it.
int Truncated(double value) { return int(std::floor(value + 1e-9)); }

// The sum is made in int, so 255 * 3 = 765 does not wrap. The division truncates: 10, 20 and 25
// give 55 / 3 = 18.
std::uint8_t Mean(std::uint8_t r, std::uint8_t g, std::uint8_t b) { return std::uint8_t((r + g + b) / 3); }

bool GrayRows(TUnionBitmap& image) {
    if (!image.BeginScanLine()) return false;
    for (int y = 0; y < image.Height; ++y) {
        std::uint8_t* row = image.GetScanLine(y);
        if (!row) {
            image.EndScanLine();
            return false;
        }
        for (int x = 0; x < image.Width; ++x) {
            std::uint8_t* p = row + std::size_t(x) * 3;
            // The mean is complete before the three bytes are overwritten, so the old channels can
            // be read from the same pixel.
            p[0] = p[1] = p[2] = Mean(p[2], p[1], p[0]);
        }
        image.SetScanLine(y);
    }
    image.EndScanLine();
    return true;
}

} // namespace

int LibraryTargetSide(int unit, double value, int itemSide, int dpi) {
    switch (unit) {
    case kPercentUnit: return Truncated(itemSide * value / 100.0);
    case kInchUnit: return Truncated(value * dpi);
    // 5.08 cm at 300 dpi is 1524 / 2.54 = 600 dots.
    case kCmUnit: return Truncated(value * dpi / 2.54);
    default: return Truncated(value);
    }
}

void GrayPalette(TPalette& palette) {
    for (int i = 0; i < 256; ++i) {
        const std::uint32_t c = palette.GetColor(i);
        const std::uint8_t gray = Mean(std::uint8_t(c), std::uint8_t(c >> 8), std::uint8_t(c >> 16));
        palette.SetNormal(i, gray, gray, gray);
    }
}

std::unique_ptr<TUnionBitmap> PreparedItemImage(TUnionBitmap& image, const TPalette& palette, int width, int height,
                                                bool gray) {
    if (width <= 0 || height <= 0 || !image.IsCreated()) return nullptr;
    TPalette colours = palette;
    if (gray && image.BitsPerPixel == 8) GrayPalette(colours);
    const auto quads = selvanfile::PaletteQuads(colours);
    auto prepared = std::make_unique<TUnionBitmap>();
    // A source of any depth other than 8 bits gets a 24-bit target without a palette, which is the
    // 3-byte layout GrayRows steps through.
    const bool indexed = image.BitsPerPixel == 8;
    if (!prepared->Create(width, height, indexed ? 8 : 24, indexed ? quads.data() : nullptr) ||
        !prepared->StretchDraw(0, 0, width, height, image, 0, 0, image.Width, image.Height, platform::SRCCOPY))
        return nullptr;
    if (gray && !indexed && !GrayRows(*prepared)) return nullptr;
    return prepared;
}

} // namespace LibraryData
