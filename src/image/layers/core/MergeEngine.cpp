/*
 * Lays the floating image over the design in two stages. BuildMergePreview only reads the design
 * and makes a preview of the picture's size: Sub holds the resulting pixels in the design's depth,
 * Keep is 0xFF where the design's own pixel stays. CropPreview can cut a part out of it.
 * PlaceMergePreview then writes the pixels whose Keep is 0 into the design and clears the layer
 * mask there, asking TColourBlender for mixed colours in overlap mode. Left and Top are the
 * preview's corner in design coordinates throughout and may be negative.
 */
#include "image/layers/core/MergeEngine.h"
#include "platform/BgrPixel.h"

#include "colour/core/Palette.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "image/UnionBitmap.h"
#include "image/layers/core/ClipboardReaders.h"

#include <algorithm>

namespace {

// The leftmost pixel is the high bit: x = 9 tests 0x40 in byte 1.
bool BitSet(const std::uint8_t* row, int x) { return (row[x / 8] & (0x80 >> (x % 8))) != 0; }

// One row of the preview. The switches are template arguments so each
// combination's loop tests only what it needs.
template <bool Gauze, bool Masked, bool Protect, bool TempMask, int Kind>
void PreviewRow(const std::uint8_t* f, const std::uint8_t* tm, const std::uint8_t* d, const std::uint8_t* mask,
                const TFloatingImage& floating, const TMergeSwitches& s, int r, int c0, int c1, int designX,
                std::uint8_t* sub, std::uint8_t* keep) {
    // Kind: 0 8-bit design, 1 24-bit design and picture, 2 8-bit picture on a 24-bit design.
    for (int c = c0; c < c1; ++c) {
        // The picture's buffers are indexed by c, the design's row and mask by x. The caller's c0
        // and c1 keep both inside their rows.
        const int x = designX + c;
        bool hold = false;
        // Protection goes by the index already in the design, not by the one arriving.
        if constexpr (Protect) hold = (*s.Protected)[d[x]];
        if constexpr (Masked) {
            if constexpr (Kind == 0) hold = hold || mask[x] != 0;
            else hold = hold || BitSet(mask, x);
        }
        if constexpr (TempMask) hold = hold || tm[c] != 0;
        // Gauze thins the picture only over drawn pixels: every second one, in a chequer, stays
        // the design's. Background takes the picture in full; at 8 bits both index 0 and 1 count
        // as background. The chequer is counted from the picture's corner, so it travels with the
        // picture.
        if constexpr (Gauze) {
            if (!hold) {
                const bool background = Kind == 0 ? d[x] <= 1 : platform::BgrToColorRef(d + 3 * x) == s.Background24;
                if (!background && ((c + r) & 1)) hold = true;
            }
        }
        // A held pixel still gets the design's colour in Sub, so Sub is a complete image over the
        // design area and can be shown without consulting Keep.
        if (hold) {
            keep[c] = 0xFF;
            if constexpr (Kind == 0) sub[c] = d[x];
            else std::copy_n(d + 3 * x, 3, sub + 3 * c);
            continue;
        }
        keep[c] = 0;
        if constexpr (Kind == 0) {
            sub[c] = f[c];
        } else if constexpr (Kind == 1) {
            std::copy_n(f + 3 * c, 3, sub + 3 * c);
        } else {
            // An 8-bit picture on a full-colour design goes through its own colour table here, so
            // Sub already has the design's depth when it is placed.
            const platform::RGBQUAD& q = floating.Colors[f[c]];
            sub[3 * c] = q.rgbBlue;
            sub[3 * c + 1] = q.rgbGreen;
            sub[3 * c + 2] = q.rgbRed;
        }
    }
}

using TRowFn = void (*)(const std::uint8_t*, const std::uint8_t*, const std::uint8_t*, const std::uint8_t*,
                        const TFloatingImage&, const TMergeSwitches&, int, int, int, int, std::uint8_t*, std::uint8_t*);

template <int Kind>
TRowFn Choose(bool gauze, bool masked, bool protect, bool tempMask) {
    // The weights must follow the order of the template arguments in the table, as k is the
    // position in it. Gauze with a temporary mask gives 8 + 1 = 9, the entry <true, false, false,
    // true>.
    const int k = (gauze ? 8 : 0) | (masked ? 4 : 0) | (protect ? 2 : 0) | (tempMask ? 1 : 0);
    static constexpr TRowFn table[16] = {
        PreviewRow<false, false, false, false, Kind>, PreviewRow<false, false, false, true, Kind>,
        PreviewRow<false, false, true, false, Kind>,  PreviewRow<false, false, true, true, Kind>,
        PreviewRow<false, true, false, false, Kind>,  PreviewRow<false, true, false, true, Kind>,
        PreviewRow<false, true, true, false, Kind>,   PreviewRow<false, true, true, true, Kind>,
        PreviewRow<true, false, false, false, Kind>,  PreviewRow<true, false, false, true, Kind>,
        PreviewRow<true, false, true, false, Kind>,   PreviewRow<true, false, true, true, Kind>,
        PreviewRow<true, true, false, false, Kind>,   PreviewRow<true, true, false, true, Kind>,
        PreviewRow<true, true, true, false, Kind>,    PreviewRow<true, true, true, true, Kind>,
    };
    return table[k];
}

} // namespace

void PlacementCorner(int x, int y, int hotX, int hotY, int subWidth, int subHeight, int designWidth,
                     int designHeight, int& left, int& top) {
    // The far edge is limited first and 0 wins last. On a design 100 wide a picture 30 wide asked
    // for at 90 goes to 70; one 130 wide would get -30 and is put at 0, running over the right
    // edge.
    left = std::max(0, std::min(x - hotX, designWidth - subWidth));
    top = std::max(0, std::min(y - hotY, designHeight - subHeight));
}

bool BuildMergePreview(TUnionBitmap& design, const TFloatingImage& floating, int left, int top,
                       const TMergeSwitches& s, TMergePreview& out) {
    LOG_SCOPE("");
    const int depth = design.BitsPerPixel;
    // An indexed design takes only an indexed picture, as there is no conversion down from full
    // colour here. A 24-bit design takes both.
    if ((depth != 8 && depth != 24) || (depth == 8 && floating.BitsPerPixel != 8)) return false;
    out.Left = left;
    out.Top = top;
    out.Width = floating.Width;
    out.Height = floating.Height;
    out.BitsPerPixel = depth;
    out.Sub.assign(std::size_t(out.RowBytes()) * std::size_t(out.Height), 0);
    // Everything starts as kept, so parts of the picture that hang over the design's edge are
    // never marked for placing.
    out.Keep.assign(std::size_t(out.Width) * std::size_t(out.Height), 0xFF);
    const int kind = depth == 8 ? 0 : floating.BitsPerPixel == 24 ? 1 : 2;
    // A mask of another size cannot be matched pixel for pixel and is treated as absent.
    const bool masked = s.Mask && s.Mask->Width == design.Width && s.Mask->Height == design.Height;
    // Protected is looked up by palette index, so it has no meaning for a full-colour design.
    const bool protect = depth == 8 && s.Protected;
    const bool gauze = s.DisplayMode == sdmGauze;
    const TRowFn row = kind == 0   ? Choose<0>(gauze, masked, protect, floating.HasMask())
                       : kind == 1 ? Choose<1>(gauze, masked, false, floating.HasMask())
                                   : Choose<2>(gauze, masked, false, floating.HasMask());
    // Only the columns and rows that lie on the design.
    const int c0 = std::max(0, -left), c1 = std::min(out.Width, design.Width - left);
    // With top = -4, a picture 10 high and a design 100 high, r0 is 4 and r1 is min(10, 104) = 10,
    // so the first design row read is 0.
    const int r0 = std::max(0, -top), r1 = std::min(out.Height, design.Height - top);
    // Lying wholly off the design is no failure: the preview stays blank with every pixel kept.
    if (c0 >= c1 || r0 >= r1) return true;
    if (!design.BeginScanLine()) return false;
    // The design's scan is already open at this point and has to be closed before giving up.
    if (masked && !s.Mask->BeginScanLine()) {
        design.EndScanLine();
        return false;
    }
    for (int r = r0; r < r1; ++r) {
        const std::uint8_t* d = design.GetScanLine(top + r);
        const std::uint8_t* m = masked ? s.Mask->GetScanLine(top + r) : nullptr;
        const std::uint8_t* f = floating.Pixels.data() + std::size_t(r) * std::size_t(floating.RowBytes());
        const std::uint8_t* tm = floating.HasMask() ? floating.Mask.data() + std::size_t(r) * std::size_t(floating.Width) : nullptr;
        row(f, tm, d, m, floating, s, r, c0, c1, left, out.Sub.data() + std::size_t(r) * std::size_t(out.RowBytes()),
            out.Keep.data() + std::size_t(r) * std::size_t(out.Width));
    }
    if (masked) s.Mask->EndScanLine();
    design.EndScanLine();
    return true;
}

// column and row say where in p the cut starts, while left and top become the new preview's corner
// and are stored unchecked. The caller has to make the two agree.
TMergePreview CropPreview(const TMergePreview& p, int left, int top, int column, int row, int width, int height) {
    TMergePreview out;
    out.BitsPerPixel = p.BitsPerPixel;
    out.Left = left;
    out.Top = top;
    // A negative start moves to 0 without shortening the width or height asked for.
    column = std::max(column, 0), row = std::max(row, 0);
    out.Width = std::max(0, std::min(width, p.Width - column));
    out.Height = std::max(0, std::min(height, p.Height - row));
    // If one side is empty both are set to 0, so no preview has a width without rows or the
    // reverse.
    if (out.Width == 0 || out.Height == 0) {
        out.Width = out.Height = 0;
        return out;
    }
    const int bpp = p.BitsPerPixel / 8;
    out.Sub.resize(std::size_t(out.RowBytes()) * std::size_t(out.Height));
    out.Keep.resize(std::size_t(out.Width) * std::size_t(out.Height));
    for (int r = 0; r < out.Height; ++r) {
        // Sub is stepped in bytes per pixel, Keep in one byte a pixel whatever the depth.
        std::copy_n(p.Sub.data() + std::size_t(row + r) * std::size_t(p.RowBytes()) + std::size_t(column) * std::size_t(bpp),
                    std::size_t(out.RowBytes()), out.Sub.data() + std::size_t(r) * std::size_t(out.RowBytes()));
        std::copy_n(p.Keep.data() + std::size_t(row + r) * std::size_t(p.Width) + std::size_t(column),
                    std::size_t(out.Width), out.Keep.data() + std::size_t(r) * std::size_t(out.Width));
    }
    return out;
}

TColourBlender::TColourBlender(TPalette* palette, int level) : palette_(palette), level_(std::clamp(level, 0, 63)) {
    pairs_.Alloc(8);
}

int TColourBlender::Blend8(int under, int floating) {
    // Without a palette no mixed entry can be made. Only pairs that need none get an answer:
    // floating 0 leaves what is under, and under 0 or two equal indices give the floating one. 3
    // under 7 gives 255, which PlaceMergePreview takes as a full palette.
    if (!palette_) return floating == 0 ? under : under == 0 || under == floating ? floating : 255;
    int used = palette_->GetUseColor();
    const int entry = int(BlendIndexed(pairs_, std::uint32_t(under), std::uint32_t(floating), level_, *palette_, used));
    // BlendIndexed can change used, and the palette is brought into line only then. Entry 0 counts
    // as well, so 41 used colours need a colour count of at least 42.
    if (used != palette_->GetUseColor()) {
        palette_->SetUseColor(std::uint16_t(used));
        if (palette_->GetColorCount() < used + 1) palette_->SetColorCount(std::uint16_t(used + 1));
    }
    return entry;
}

std::uint32_t TColourBlender::Blend24(std::uint32_t under, std::uint32_t floating) const {
    return BlendFullColour(under, floating, level_);
}

std::uint32_t PlaceMergePreview(TUnionBitmap& design, TUnionBitmap* layerMask, TUnionBitmap* under,
                                const TMergePreview& p, int displayMode, TColourBlender* blender,
                                std::uint32_t background24) {
    LOG_SCOPE("");
    const int depth = design.BitsPerPixel;
    if (depth != p.BitsPerPixel) return ERR_TOO_MANY_COLOURS;  // a depth mismatch
    // Overlap mode without a blender places the pixels unmixed.
    const bool overlap = displayMode == sdmOverlap && blender;
    // A lower image of another size or depth is dropped; the design's own pixels then serve as
    // what lies below.
    if (under && (under->Width != design.Width || under->Height != design.Height || under->BitsPerPixel != depth))
        under = nullptr;
    if (layerMask && (layerMask->Width != design.Width || layerMask->Height != design.Height)) layerMask = nullptr;
    const int c0 = std::max(0, -p.Left), c1 = std::min(p.Width, design.Width - p.Left);
    const int r0 = std::max(0, -p.Top), r1 = std::min(p.Height, design.Height - p.Top);
    if (c0 >= c1 || r0 >= r1) return 0;
    const int bpp = depth / 8;
    // Only the placed columns of each placed row move: the work stays within
    // the floating image's size, whatever the design's.
    const int x0 = p.Left + c0, span = c1 - c0;
    const std::size_t spanBytes = std::size_t(span) * std::size_t(bpp);
    // Mixed rows are made first, so a full palette leaves the design untouched.
    std::vector<std::vector<std::uint8_t>> rows(std::size_t(r1 - r0));
    // Rows that cannot be had are a memory failure, not a full palette.
    if (!design.BeginScanLine()) return ERR_MEMORY;
    // under is opened only for the mixing and closed before the design is written.
    if (under && !under->BeginScanLine()) {
        design.EndScanLine();
        return ERR_MEMORY;
    }
    std::uint32_t code = 0;
    for (int r = r0; r < r1 && code == 0; ++r) {
        const int y = p.Top + r;
        // Row buffers are indexed by image column; `out` by column - x0.
        const std::uint8_t* d = design.GetScanLineSpan(y, x0, span);
        auto& out = rows[std::size_t(r - r0)];
        // The row starts as a copy of the design's span, so kept pixels are written back
        // unchanged.
        out.assign(d + std::size_t(x0) * std::size_t(bpp), d + std::size_t(x0) * std::size_t(bpp) + spanBytes);
        const std::uint8_t* u = under ? under->GetScanLineSpan(y, x0, span) : d;
        const std::uint8_t* sub = p.Sub.data() + std::size_t(r) * std::size_t(p.RowBytes());
        const std::uint8_t* keep = p.Keep.data() + std::size_t(r) * std::size_t(p.Width);
        for (int c = c0; c < c1; ++c) {
            if (keep[c]) continue;
            const int x = p.Left + c;
            const std::size_t o = std::size_t(x - x0);
            if (depth == 8) {
                int v = sub[c];
                // Indices 0 and 1 below count as background: there is nothing to mix with, and the
                // picture's index goes in as it is.
                if (overlap && u[x] > 1) {
                    v = blender->Blend8(u[x], v);
                    // 255 means no entry could be had. The break leaves this row, and the test on
                    // code in the outer loop stops the rest.
                    if (v == 255) {
                        code = ERR_TOO_MANY_COLOURS;
                        break;
                    }
                }
                out[o] = std::uint8_t(v);
            } else {
                std::uint32_t v = platform::BgrToColorRef(sub + 3 * c);
                const std::uint32_t below = platform::BgrToColorRef(u + 3 * x);
                if (overlap && below != background24) v = blender->Blend24(below, v);
                // The colour value has red in its low byte, while the rows store blue first.
                out[3 * o] = std::uint8_t(v >> 16);
                out[3 * o + 1] = std::uint8_t(v >> 8);
                out[3 * o + 2] = std::uint8_t(v);
            }
        }
    }
    if (under) under->EndScanLine();
    if (code == 0)
        for (int r = r0; r < r1; ++r) {
            const auto& out = rows[std::size_t(r - r0)];
            // The span has to sit at its design column in the row buffer, since SetScanLineSpan is
            // told x0 and not an offset of 0.
            std::copy(out.begin(), out.end(), design.RowBuffer(0) + std::size_t(x0) * std::size_t(bpp));
            design.SetScanLineSpan(p.Top + r, x0, span);
        }
    design.EndScanLine();
    // After a refused mix the mask must stay as it is too, or it would show pixels that were not
    // placed.
    if (code != 0 || !layerMask) return code;
    if (!layerMask->BeginScanLine()) return 0;
    for (int r = r0; r < r1; ++r) {
        const int y = p.Top + r;
        // A 1-bit span moves whole bytes: the row is read first so the bits beside it stay.
        std::uint8_t* m = layerMask->GetScanLineSpan(y, x0, span);
        const std::uint8_t* keep = p.Keep.data() + std::size_t(r) * std::size_t(p.Width);
        for (int c = c0; c < c1; ++c) {
            if (keep[c]) continue;
            const int x = p.Left + c;
            // A clear mask pixel means the layer has something there, so each placed pixel clears
            // its own. In a 1-bit row x = 9 clears 0x40 in byte 1 and leaves its neighbours.
            if (layerMask->BitsPerPixel == 8) m[x] = 0;
            else m[x / 8] &= std::uint8_t(~(0x80 >> (x % 8)));
        }
        layerMask->SetScanLineSpan(y, x0, span);
    }
    layerMask->EndScanLine();
    return 0;
}
