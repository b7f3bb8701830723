/*
 * Lays a repeating weave into an 8-bit layer, finds the connected area a fill may be limited to,
 * and makes the palette shades that effects point at. For a laying, the rectangle is clipped to
 * the layer, the weave's rows are expanded to the clipped width, and each layer row is read,
 * changed and written back. JacquardConnectedArea yields bounds and a mask in the form that Rect
 * and Area of a laying take. Effects shift an index by the used count less one, the same distance
 * at which MakeJacquardShades puts the shades, so both must be given the same count.
 */
#include "textile/core/JacquardFill.h"

#include "colour/core/Palette.h"
#include "image/UnionBitmap.h"

#include <algorithm>

namespace {

// Rules out a zoom or weave size of 0, which would divide by zero in the cell lookup, and a bit
// buffer shorter than width times height.
bool Layable(const TJacquardLaying& how) {
    const TTexBitData* w = how.Weave;
    return w && how.Zoom >= 1 && w->Width > 0 && w->Height > 0 && w->Bits.size() >= std::size_t(w->Width) * std::size_t(w->Height) &&
           how.Rect.Width() > 0 && how.Rect.Height() > 0;
}

// Offsets of pixel (x, y) from the weave's origin corner.
void Offsets(const TJacquardLaying& how, int x, int y, int& dx, int& dy) {
    // Both offsets start at 0 in the corner where the weave begins. For a rectangle with left 10,
    // right 20, top 0 and bottom 8, pixel (10, 7) gives (0, 0) in orientation 0, (9, 0) in 1, (9,
    // 7) in 2 and (0, 7) in 3.
    const TTileRect& r = how.Rect;
    const bool mirrorX = how.Orientation == 1 || how.Orientation == 2;
    const bool fromTop = how.Orientation == 2 || how.Orientation == 3;
    dx = mirrorX ? r.right - 1 - x : x - r.left;
    dy = fromTop ? y - r.top : r.bottom - 1 - y;
}

// One row without a layer mask: a select per pixel, which the compiler vectorises.
template <bool Effect, bool WithArea>
void LaySelect(std::uint8_t* row, const std::uint8_t* cell, const std::uint8_t* area, int width, std::uint8_t target,
               std::uint8_t colour, int shift) {
    for (int x = 0; x < width; ++x) {
        const std::uint8_t p = row[x];
        // The conditions are joined with & instead of &&, which keeps the loop free of
        // short-circuit branches. Every pixel is stored, changed or not.
        bool take = cell[x] != 0;
        if constexpr (WithArea) take = take & (area[x] != 0);
        if constexpr (Effect) row[x] = (take & (p >= 2)) ? std::uint8_t(p + shift) : p;
        else row[x] = (take & (p == target)) ? colour : p;
    }
}

// Chooses one of four loops once per row, so effect and area are not tested again for each pixel.
void LayRow(std::uint8_t* row, const std::uint8_t* cell, const std::uint8_t* area, int width, bool effect, std::uint8_t target,
            std::uint8_t colour, int shift) {
    if (effect) area ? LaySelect<true, true>(row, cell, area, width, target, colour, shift)
                     : LaySelect<true, false>(row, cell, area, width, target, colour, shift);
    else area ? LaySelect<false, true>(row, cell, area, width, target, colour, shift)
              : LaySelect<false, false>(row, cell, area, width, target, colour, shift);
}

// Follows the same rule as LaySelect, but a pixel that changes also sets its mask byte to 0.
// Pixels that are skipped keep their mask value.
void LayMaskedRow(std::uint8_t* row, std::uint8_t* maskRow, const std::uint8_t* cell, const std::uint8_t* area, int width,
                  const TJacquardLaying& how, int shift, bool mask) {
    for (int x = 0; x < width; ++x) {
        if (!cell[x] || (area && !area[x])) continue;
        std::uint8_t& p = row[std::size_t(x)];
        if (how.Effect ? p < 2 : p != how.Target) continue;
        p = how.Effect ? std::uint8_t(p + shift) : how.EffectColour;
        if (mask) maskRow[std::size_t(x)] = 0;
    }
}

} // namespace

// Uses the same offsets as the laying but checks nothing: the weave must be set, zoom and sizes
// above 0, and the pixel inside the rectangle, since outside it an offset can be negative.
std::uint8_t JacquardCell(const TJacquardLaying& how, int x, int y) {
    int dx = 0, dy = 0;
    Offsets(how, x, y, dx, dy);
    const TTexBitData& w = *how.Weave;
    return w.Cell((dx / how.Zoom) % w.Width, (dy / how.Zoom) % w.Height);
}

bool LayJacquardWeave(TUnionBitmap& layer, TUnionBitmap* layerMask, const TJacquardLaying& how) {
    if (!Layable(how) || layer.BitsPerPixel != 8) return false;
    // Only the walk is clipped. Offsets still go by the full rectangle, so the weave doesn't move
    // when part of it lies off the layer: with left at -3 in orientation 0, layer column 0 shows
    // weave offset 3.
    const TTileRect r{std::max(how.Rect.left, 0), std::max(how.Rect.top, 0), std::min(how.Rect.right, layer.Width),
                      std::min(how.Rect.bottom, layer.Height)};
    // A rectangle wholly outside the layer leaves nothing to do and is no failure.
    if (r.Width() <= 0 || r.Height() <= 0) return true;
    const int width = r.Width();
    const TTexBitData& w = *how.Weave;
    // The cells of one rectangle row for each weave row, in image column order,
    // so the row walk does no division.
    std::vector<std::uint8_t> cells(std::size_t(w.Height) * std::size_t(width));
    for (int wy = 0; wy < w.Height; ++wy) {
        std::uint8_t* out = cells.data() + std::size_t(wy) * std::size_t(width);
        for (int x = 0; x < width; ++x) {
            int dx = 0, dy = 0;
            // The column offset doesn't depend on y, so any y serves here and dy is ignored.
            Offsets(how, r.left + x, 0, dx, dy);
            // Only a cell value of 1 counts as set; the buffer holds plain 0 or 1.
            out[x] = w.Cell((dx / how.Zoom) % w.Width, wy) == 1;
        }
    }
    // A layer mask of another size or depth is ignored, and the laying goes on without it.
    TUnionBitmap* mask = layerMask && layerMask->BitsPerPixel == 8 && layerMask->Width == layer.Width &&
                                 layerMask->Height == layer.Height ? layerMask : nullptr;
    std::vector<std::uint8_t> row(std::size_t(width), 0);
    std::vector<std::uint8_t> maskRow(mask ? std::size_t(width) : 0, 0);
    const int areaWidth = how.Rect.Width();
    // With 5 used colours the shift is 4, so index 2 becomes 6 and index 5 becomes 9.
    const int shift = how.UsedColours - 1;
    for (int y = r.top; y < r.bottom; ++y) {
        int dx = 0, dy = 0;
        Offsets(how, r.left, y, dx, dy);
        // With zoom 2 and a weave 3 rows high, dy 7 gives 7 / 2 = 3 and 3 % 3 = 0, so the row
        // takes weave row 0 again.
        const std::uint8_t* cell = cells.data() + std::size_t((dy / how.Zoom) % w.Height) * std::size_t(width);
        const TTileRect line{r.left, y, r.right, y + 1};
        if (!layer.ReadRowSegment(row.data(), width, line) || (mask && !mask->ReadRowSegment(maskRow.data(), width, line)))
            return false;
        // The area mask covers the unclipped rectangle, so its row length is the full width and
        // the clipped-off rows and columns are stepped over. With Rect.left at -3, reading starts
        // 3 bytes into the mask row.
        const std::uint8_t* area =
            how.Area ? how.Area->data() + std::size_t(y - how.Rect.top) * std::size_t(areaWidth) + std::size_t(r.left - how.Rect.left)
                     : nullptr;
        if (!mask) {
            LayRow(row.data(), cell, area, width, how.Effect, how.Target, how.EffectColour, shift);
        } else {
            LayMaskedRow(row.data(), maskRow.data(), cell, area, width, how, shift, mask != nullptr);
        }
        if (!layer.WriteRowSegment(row.data(), width, line) || (mask && !mask->WriteRowSegment(maskRow.data(), width, line)))
            return false;
    }
    return true;
}

// Fills run by run with a stack of its own, so a large area can't exhaust the call stack. Each
// popped pixel is widened to its whole horizontal run, and matching pixels above and below the run
// are pushed. A seed outside the layer returns false before bounds and mask are touched.
bool JacquardConnectedArea(TUnionBitmap& layer, int x, int y, TTileRect& bounds, std::vector<std::uint8_t>& mask) {
    const int w = layer.Width, h = layer.Height;
    if (layer.BitsPerPixel != 8 || x < 0 || y < 0 || x >= w || y >= h) return false;
    std::vector<std::uint8_t> pixels(std::size_t(w) * std::size_t(h));
    for (int row = 0; row < h; ++row)
        if (!layer.ReadRowSegment(pixels.data() + std::size_t(row) * std::size_t(w), w, TTileRect{0, row, w, row + 1})) return false;
    const std::uint8_t colour = pixels[std::size_t(y) * std::size_t(w) + std::size_t(x)];
    std::vector<std::uint8_t> taken(pixels.size(), 0);
    std::vector<std::pair<int, int>> stack{{x, y}};
    bounds = TTileRect{x, y, x + 1, y + 1};
    const auto at = [w](int px, int py) { return std::size_t(py) * std::size_t(w) + std::size_t(px); };
    while (!stack.empty()) {
        auto [sx, sy] = stack.back();
        stack.pop_back();
        // A pixel can be pushed several times before its run is taken; later copies are dropped
        // here.
        if (taken[at(sx, sy)]) continue;
        int left = sx, right = sx;
        while (left > 0 && !taken[at(left - 1, sy)] && pixels[at(left - 1, sy)] == colour) --left;
        while (right + 1 < w && !taken[at(right + 1, sy)] && pixels[at(right + 1, sy)] == colour) ++right;
        for (int px = left; px <= right; ++px) {
            taken[at(px, sy)] = 1;
            for (int ny : {sy - 1, sy + 1})
                if (ny >= 0 && ny < h && !taken[at(px, ny)] && pixels[at(px, ny)] == colour) stack.emplace_back(px, ny);
        }
        // right and bottom are exclusive, hence the added 1.
        bounds.left = std::min(bounds.left, left);
        bounds.right = std::max(bounds.right, right + 1);
        bounds.top = std::min(bounds.top, sy);
        bounds.bottom = std::max(bounds.bottom, sy + 1);
    }
    // The bounds are known only now, so the mask is cut out of the layer-sized buffer at the end,
    // row by row.
    mask.assign(std::size_t(bounds.Width()) * std::size_t(bounds.Height()), 0);
    for (int py = bounds.top; py < bounds.bottom; ++py)
        std::copy_n(taken.begin() + std::ptrdiff_t(at(bounds.left, py)), bounds.Width(),
                    mask.begin() + std::ptrdiff_t(std::size_t(py - bounds.top) * std::size_t(bounds.Width())));
    return true;
}

// Entry i gets its shade at i + n - 1: with n = 5, entries 2 to 5 fill 6 to 9. If 2n passes 251
// nothing is made, so 125 base colours still work and 126 do not. Only the low byte of the count
// is used.
void MakeJacquardShades(TPalette& palette, int baseColours, double lightnessStep) {
    const int n = baseColours & 0xFF;
    if (2 * n > 251) return;
    for (int i = 2; i <= n; ++i) {
        double hue = 0, lightness = 0, saturation = 0;
        palette.GetHLS(i, hue, lightness, saturation);
        // Hue and saturation stay as they are; lightness stops at 0 or 1, so very light or dark
        // colours can end up with a smaller step.
        palette.SetHLS(i + n - 1, hue, std::clamp(lightness + lightnessStep, 0.0, 1.0), saturation);
    }
}
