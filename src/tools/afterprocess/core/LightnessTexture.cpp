#include "tools/afterprocess/core/LightnessTexture.h"

#include "colour/core/ColorConvert.h"
#include "colour/core/Palette.h"
#include "image/SelvanBitmap.h"
#include "image/UnionBitmap.h"

#include <algorithm>
#include <new>

namespace lightness_texture {

bool Allocate(TGreyTexture& t, std::int32_t w, std::int32_t h) {
    if (w <= 0 || h <= 0 || std::uint64_t(w) * std::uint64_t(h) > (std::uint64_t(1) << 32)) return false;
    try {
        t.greys.assign(std::size_t(w) * std::size_t(h), 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    t.width = w;
    t.height = h;
    return true;
}

} // namespace lightness_texture
using namespace lightness_texture;

bool TableTexture(TUnionBitmap& image, TGreyTexture& texture) {
    if (image.BitsPerPixel != 8 || !Allocate(texture, image.Width, image.Height)) return false;
    return image.ReadRowSegment(texture.greys.data(), texture.width, {0, 0, image.Width, image.Height});
}

bool PictureTexture(TUnionBitmap& image, const TPalette* palette, TGreyTexture& texture) {
    const bool eight = image.BitsPerPixel == 8;
    if ((!eight && image.BitsPerPixel != 24) || !Allocate(texture, image.Width, image.Height) || !image.BeginScanLine())
        return false;
    for (std::int32_t y = 0; y < image.Height; ++y) {
        const std::uint8_t* row = image.GetScanLine(y);
        std::uint8_t* out = texture.greys.data() + std::size_t(y) * std::size_t(texture.width);
        for (std::int32_t x = 0; x < image.Width; ++x) {
            int b, g, r;
            if (eight) {
                const std::uint32_t c = palette ? palette->GetColor(row[x]) : 0;  // 0x00BBGGRR
                r = int(c & 0xFF), g = int((c >> 8) & 0xFF), b = int((c >> 16) & 0xFF);
            } else {
                b = row[3 * x], g = row[3 * x + 1], r = row[3 * x + 2];
            }
            out[x] = std::uint8_t((b + g + r) / 3);
        }
    }
    image.EndScanLine();
    return true;
}

void ScaleTexture(TGreyTexture& texture, double scale) {
    const std::int32_t w = std::int32_t(texture.width * scale), h = std::int32_t(texture.height * scale);
    if (w <= 0 || h <= 0 || (w == texture.width && h == texture.height)) return;
    TGreyTexture scaled;
    if (!Allocate(scaled, w, h)) return;
    for (std::int32_t y = 0; y < h; ++y) {
        const std::uint8_t* s = texture.greys.data() + std::size_t(std::int64_t(y) * texture.height / h) * std::size_t(texture.width);
        std::uint8_t* t = scaled.greys.data() + std::size_t(y) * std::size_t(w);
        for (std::int32_t x = 0; x < w; ++x) t[x] = s[std::int64_t(x) * texture.width / w];
    }
    texture = std::move(scaled);
}

void ShiftLightness(const std::uint8_t* in, std::uint8_t* out, int texel, int neutral, double density) {
    double h = 0, l = 0, s = 0;
    ColorRefToHLS(MakeColorRef(in[2], in[1], in[0]), h, l, s);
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
    if (right <= left || bottom <= top) return true;
    if (!bitmap.BeginUndoScanLine()) return false;
    if (!bitmap.BeginScanLine()) {
        bitmap.EndUndoScanLine();
        return false;
    }
    std::vector<std::uint8_t> before(std::size_t(right - left) * 3);
    const std::int32_t originX = bounds ? bounds[0] : 0, originY = bounds ? bounds[1] : 0;
    for (std::int32_t y = top; y < bottom; ++y) {
        const std::uint8_t* undo = bitmap.GetUndoScanLineRange(y, left, right - left);
        std::copy(undo + std::size_t(left) * 3, undo + std::size_t(right) * 3, before.begin());
        std::uint8_t* row = bitmap.GetScanLineSpan(y, left, right - left);
        const std::uint8_t* tex = texture.greys.data() + std::size_t((y - originY) % texture.height) * std::size_t(texture.width);
        const std::uint8_t* mask = selection ? selection->PixelRow(y - originY) : nullptr;
        for (std::int32_t x = left; x < right; ++x) {
            const std::int32_t j = x - originX;
            if (mask && !(mask[j >> 3] & (0x80 >> (j & 7)))) continue;
            ShiftLightness(&before[std::size_t(x - left) * 3], row + std::size_t(x) * 3, tex[j % texture.width], neutral, density);
        }
        bitmap.SetScanLineSpan(y, left, right - left);
    }
    bitmap.EndScanLine();
    bitmap.EndUndoScanLine();
    return true;
}
