/*
 * Makes grey textures from tables or pictures and lays them over a 24-bit bitmap as changes of
 * lightness. TableTexture and PictureTexture differ in how a texel's grey is found and share
 * MakeTexture for scaling and cutting. RunLightnessTexture repeats the result by remainder and
 * hands each pixel to ShiftLightness. It reads the undo rows and writes the current ones, so the
 * caller must have an undo step in place before a run.
 */
#include "tools/afterprocess/core/LightnessTexture.h"

#include "colour/core/ColorConvert.h"
#include "colour/core/Palette.h"
#include "image/SelvanBitmap.h"
#include "image/UnionBitmap.h"

#include <algorithm>
#include <cmath>
#include <new>

void ScaledTextureSize(std::int32_t width, std::int32_t height, double scale, std::int64_t& scaledWidth,
                       std::int64_t& scaledHeight) {
    // Set first, so that each early exit leaves the source's own size as the answer.
    scaledWidth = width, scaledHeight = height;
    // The negated comparison also turns away a NaN, and the upper limit keeps the products within
    // 64 bits.
    if (!(scale > 0) || !std::isfinite(scale) || scale > 1e6) return;
    const std::int64_t w = std::int64_t(double(width) * scale), h = std::int64_t(double(height) * scale);
    // Both sides change or neither does: 10 x 4 at 0.2 comes to 2 x 0, so 10 x 4 is kept.
    if (w > 0 && h > 0) scaledWidth = w, scaledHeight = h;
}

namespace lightness_texture {

// Texel (x, y) of the scaled texture is the source's pixel (x W / w, y H / h)
// for a source of W x H scaled to w x h; only the texels `use` covers are made.
// `grey` answers the grey of a source pixel from its row.
template <class Grey>
bool MakeTexture(TUnionBitmap& image, double scale, TTextureUse use, TGreyTexture& t, Grey grey) {
    const std::int32_t W = image.Width, H = image.Height;
    if (W <= 0 || H <= 0 || use.width <= 0 || use.height <= 0) return false;
    std::int64_t periodW = 0, periodH = 0;
    ScaledTextureSize(W, H, scale, periodW, periodH);
    const std::int64_t w = std::min<std::int64_t>(periodW, use.width), h = std::min<std::int64_t>(periodH, use.height);
    try {
        // The memory is taken before row access is opened, so a failed allocation has nothing to
        // close.
        t.greys.assign(std::size_t(w) * std::size_t(h), 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    t.width = std::int32_t(w);
    t.height = std::int32_t(h);
    // The source columns read: up to the last texel's.
    const std::int32_t columns = std::int32_t(std::min<std::int64_t>(W, (w - 1) * W / periodW + 1));
    if (!image.BeginScanLine()) return false;
    for (std::int64_t y = 0; y < h; ++y) {
        // Rows are divided by the full period and not by the kept height; otherwise a texture cut
        // to `use` would be squeezed instead of cut.
        const std::uint8_t* row = image.GetScanLineRange(std::int32_t(y * H / periodH), 0, columns);
        if (!row) {
            image.EndScanLine();
            return false;
        }
        std::uint8_t* out = t.greys.data() + std::size_t(y) * std::size_t(w);
        for (std::int64_t x = 0; x < w; ++x) out[x] = grey(row, std::int32_t(x * W / periodW));
    }
    image.EndScanLine();
    return true;
}

} // namespace lightness_texture
using namespace lightness_texture;

bool TableTexture(TUnionBitmap& image, double scale, TTextureUse use, TGreyTexture& texture) {
    if (image.BitsPerPixel != 8) return false;
    return MakeTexture(image, scale, use, texture, [](const std::uint8_t* row, std::int32_t x) { return row[x]; });
}

bool PictureTexture(TUnionBitmap& image, const TPalette* palette, double scale, TTextureUse use,
                    TGreyTexture& texture) {
    if (image.BitsPerPixel == 8)
        return MakeTexture(image, scale, use, texture, [palette](const std::uint8_t* row, std::int32_t x) {
            // Without a palette each texel comes out as 0, and the run then darkens evenly for a
            // positive density.
            const std::uint32_t c = palette ? palette->GetColor(row[x]) : 0;  // 0x00BBGGRR
            return std::uint8_t(((c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF)) / 3);
        });
    if (image.BitsPerPixel == 24)
        return MakeTexture(image, scale, use, texture, [](const std::uint8_t* row, std::int32_t x) {
            const std::uint8_t* p = row + std::size_t(x) * 3;
            return std::uint8_t((p[0] + p[1] + p[2]) / 3);
        });
    return false;
}

void ShiftLightness(const std::uint8_t* in, std::uint8_t* out, int texel, int neutral, double density) {
    double h = 0, l = 0, s = 0;
    // Pixels lie as blue, green, red, so the bytes are handed over in reverse. All of `in` is read
    // before `out` is written, so both may point to the same pixel.
    ColorRefToHLS(MakeColorRef(in[2], in[1], in[0]), h, l, s);
    // With neutral 26 and density 0.01, a texel of 36 adds 0.1 to the lightness and a texel of 26
    // leaves it alone.
    l = std::clamp(l + (texel - neutral) * density, 0.0, 1.0);
    const std::uint32_t c = HLSToColorRef(h, l, s);
    out[0] = std::uint8_t(c >> 16);
    out[1] = std::uint8_t(c >> 8);
    out[2] = std::uint8_t(c);
}

bool RunLightnessTexture(TUnionBitmap& bitmap, const TGreyTexture& texture, int neutral, double density,
                         const std::int32_t* bounds, const TSelvanBitmap* selection) {
    if (bitmap.BitsPerPixel != 24 || texture.width <= 0 || texture.height <= 0) return false;
    const std::int32_t left = bounds ? std::max(0, bounds[0]) : 0, top = bounds ? std::max(0, bounds[1]) : 0;
    const std::int32_t right = bounds ? std::min(bitmap.Width, bounds[2]) : bitmap.Width;
    const std::int32_t bottom = bounds ? std::min(bitmap.Height, bounds[3]) : bitmap.Height;
    // Bounds wholly outside the bitmap leave nothing to do, which counts as success.
    if (right <= left || bottom <= top) return true;
    if (!bitmap.BeginUndoScanLine()) return false;
    // Undo access is already open here, so it must be closed when the second opening fails.
    if (!bitmap.BeginScanLine()) {
        bitmap.EndUndoScanLine();
        return false;
    }
    std::vector<std::uint8_t> before(std::size_t(right - left) * 3);
    // The corner stays unclipped, so the tiling and the mask keep their place when the bounds
    // begin outside the bitmap: with bounds[0] = -5, column 0 reads texel 5 and mask bit 5.
    const std::int32_t originX = bounds ? bounds[0] : 0, originY = bounds ? bounds[1] : 0;
    for (std::int32_t y = top; y < bottom; ++y) {
        const std::uint8_t* undo = bitmap.GetUndoScanLineRange(y, left, right - left);
        // The inputs are copied out before the current row is fetched, so they do not depend on
        // the undo pointer after that call.
        std::copy(undo + std::size_t(left) * 3, undo + std::size_t(right) * 3, before.begin());
        std::uint8_t* row = bitmap.GetScanLineSpan(y, left, right - left);
        const std::uint8_t* tex = texture.greys.data() + std::size_t((y - originY) % texture.height) * std::size_t(texture.width);
        const std::uint8_t* mask = selection ? selection->PixelRow(y - originY) : nullptr;
        for (std::int32_t x = left; x < right; ++x) {
            const std::int32_t j = x - originX;
            // The leftmost pixel is the highest bit: j = 10 tests byte 1 with 0x80 >> 2 = 0x20. A
            // pixel outside the selection keeps its current value.
            if (mask && !(mask[j >> 3] & (0x80 >> (j & 7)))) continue;
            ShiftLightness(&before[std::size_t(x - left) * 3], row + std::size_t(x) * 3, tex[j % texture.width], neutral, density);
        }
        bitmap.SetScanLineSpan(y, left, right - left);
    }
    bitmap.EndScanLine();
    bitmap.EndUndoScanLine();
    return true;
}
