/*
 * Recomputes a recorded placement at a new overlap level in two passes. The first starts each row
 * from the colours saved before the placement and mixes in the saved full-strength item wherever a
 * pixel was covered and neither a mask nor a protected colour holds it back. It writes only a
 * scratch buffer and the palette, so a mix that finds no palette room ends the work before a
 * design row is opened. The second pass copies the finished rectangle into the design. The blender
 * lives for one call, so its remembered pairs never reach another level.
 */
#include "image/layers/core/OverlapReblend.h"
#include "platform/BgrPixel.h"

#include "colour/core/Palette.h"
#include "foundation/core/CallTrace.h"
#include "image/UnionBitmap.h"
#include "image/layers/core/ClipboardReaders.h"

namespace {

// Bits run from the high end of each byte: x = 10 reads byte 1 with mask 0x20.
bool Bit(const std::uint8_t* row, int x) { return (row[x / 8] & (0x80 >> (x % 8))) != 0; }

} // namespace

std::uint32_t ReblendOverlap(TUnionBitmap& design, TUnionBitmap* layerMask, const TOverlapRecord& r,
                             TPalette* palette, int level, const TMergeSwitches& s) {
    LOG_SCOPE("");
    const int depth = design.BitsPerPixel;
    // The buffer sizes are compared because the rows below are reached by plain pointer
    // arithmetic. A record that does not fit returns 0, the same as a finished mix.
    if (r.Empty() || depth != r.BitsPerPixel || !r.Rect.intersects(QRect(0, 0, design.Width, design.Height)) ||
        r.Before.size() != std::size_t(r.RowBytes()) * std::size_t(r.Rect.height()) || r.Item.size() != r.Before.size())
        return 0;
    if (depth == 8 && !palette) return ERR_TOO_MANY_COLOURS;
    const int savedUse = palette ? palette->GetUseColor() : 0;
    // Rewinding the count lets new mixes take the places of the old ones: with 20 used before the
    // placement and 25 after it, mixing goes on from 21, not 26.
    if (depth == 8 && r.UseColor > 0) palette->SetUseColor(std::uint16_t(r.UseColor));
    TColourBlender blender(palette, level);
    const int bpp = depth / 8, w = r.Rect.width(), h = r.Rect.height();
    const bool masked = s.Mask && s.Mask->Width == design.Width && s.Mask->Height == design.Height;
    if (layerMask && (layerMask->Width != design.Width || layerMask->Height != design.Height)) layerMask = nullptr;
    std::vector<std::uint8_t> scratch(r.Before.size());
    if (masked && !s.Mask->BeginScanLine()) return ERR_TOO_MANY_COLOURS;
    if (layerMask && !layerMask->BeginScanLine()) {
        if (masked) s.Mask->EndScanLine();
        return ERR_TOO_MANY_COLOURS;
    }
    std::uint32_t code = 0;
    for (int row = 0; row < h && code == 0; ++row) {
        const int y = r.Rect.top() + row;
        const std::uint8_t* before = r.Before.data() + std::size_t(row) * std::size_t(r.RowBytes());
        const std::uint8_t* item = r.Item.data() + std::size_t(row) * std::size_t(r.RowBytes());
        std::uint8_t* out = scratch.data() + std::size_t(row) * std::size_t(r.RowBytes());
        // Pixels skipped below therefore return to their saved colour, not to what the design
        // holds now.
        std::copy_n(before, std::size_t(r.RowBytes()), out);
        const std::uint8_t* m = masked ? s.Mask->GetScanLine(y) : nullptr;
        const std::uint8_t* lm = layerMask ? layerMask->GetScanLine(y) : nullptr;
        for (int c = 0; c < w; ++c) {
            if (!r.Placed[std::size_t(row) * std::size_t(w) + std::size_t(c)]) continue;
            const int x = r.Rect.left() + c;
            if (depth == 8) {
                const int u = before[c], p = item[c];
                if ((lm && (layerMask->BitsPerPixel == 8 ? lm[x] != 0 : Bit(lm, x))) || (m && m[x] != 0) ||
                    (s.Protected && (*s.Protected)[std::size_t(u)]))
                    continue;
                // Over entries 0 and 1 the item's index is taken unmixed, which costs no palette
                // entry.
                const int v = u <= 1 ? p : blender.Blend8(u, p);
                if (v == 255) {
                    code = ERR_TOO_MANY_COLOURS;
                    break;
                }
                out[c] = std::uint8_t(v);
            } else {
                if ((lm && Bit(lm, x)) || (m && Bit(m, x))) continue;
                const std::uint32_t u = platform::BgrToColorRef(before + 3 * c), p = platform::BgrToColorRef(item + 3 * c);
                const std::uint32_t v = u == s.Background24 ? p : blender.Blend24(u, p);
                // A COLORREF has red in its low byte while the row stores blue first: 0x0000FF is
                // written as 0, 0, 255.
                out[3 * c] = std::uint8_t(v >> 16);
                out[3 * c + 1] = std::uint8_t(v >> 8);
                out[3 * c + 2] = std::uint8_t(v);
            }
        }
    }
    if (layerMask) layerMask->EndScanLine();
    if (masked) s.Mask->EndScanLine();
    if (code != 0) {
        if (palette) palette->SetUseColor(std::uint16_t(savedUse));
        return code;
    }
    if (!design.BeginScanLine()) return ERR_TOO_MANY_COLOURS;
    for (int row = 0; row < h; ++row) {
        const int y = r.Rect.top() + row;
        if (y < 0 || y >= design.Height) continue;
        std::uint8_t* d = design.GetScanLine(y);
        const std::uint8_t* src = scratch.data() + std::size_t(row) * std::size_t(r.RowBytes());
        for (int c = 0; c < w; ++c) {
            const int x = r.Rect.left() + c;
            if (x < 0 || x >= design.Width) continue;
            // The source column counts from the rectangle, the target from the design: at 3 bytes
            // per pixel with left = 10, c = 2 copies from offset 6 to offset 36.
            std::copy_n(src + bpp * c, bpp, d + bpp * x);
        }
        design.SetScanLine(y);
    }
    design.EndScanLine();
    return 0;
}
