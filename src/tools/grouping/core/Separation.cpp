/*
 * Spreads chosen palette indices in an 8-bit layer by a few pixels and blanks the rest of the
 * selection to index 1, then turns such a layer into a plate of 0 and 255. Both functions work in
 * a box, the selection's bounds cut to the layer or else the whole layer, and use TArea to test
 * pixels. The plate reads index 1 as empty, which is the value the separation leaves where no
 * colour reached.
 */
#include "tools/grouping/core/Separation.h"

#include "image/UnionBitmap.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

struct TArea {
    QRect box;
    const TSelectionMask* selection = nullptr;
    TArea(TUnionBitmap& layer, const TSelectionMask* s)
    {
        const QRect whole(0, 0, layer.Width, layer.Height);
        const bool masked = s && !s->Empty();
        selection = masked ? s : nullptr;
        box = masked ? s->Bounds.intersected(whole) : whole;
    }
    // (x, y) relative to the box.
    bool Inside(int x, int y) const
    {
        if (!selection) return true;
        // The mask is addressed from its own bounds, which may start off the layer: with bounds
        // from -3 and a box from 0, box column 0 is mask column 3.
        return selection->At(x + box.left() - selection->Bounds.left(), y + box.top() - selection->Bounds.top());
    }
};

} // namespace

bool SeparateColours(TUnionBitmap& layer, const TSelectionMask* selection, const std::array<bool, 256>& chosen,
                     int overlap)
{
    if (layer.BitsPerPixel != 8) return false;
    const TArea area(layer, selection);
    const int W = area.box.width(), H = area.box.height();
    if (W <= 0 || H <= 0) return true;
    const int ov = std::clamp(overlap, 0, 5);
    // A row can be painted by rows up to ov above or below it, so this many must be held at once.
    const int rowCount = 2 * ov + 1;
    std::vector<std::uint8_t> source, output;
    try {
        source.resize(std::size_t(W) * std::size_t(rowCount));
        output.resize(std::size_t(W) * std::size_t(rowCount));
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (!layer.BeginScanLine()) return false;
    // Rows share the buffer as a ring. With an overlap of 2, row 7 takes the slot of row 2, which
    // was written back two rows of processing before row 6 is reached.
    auto src = [&](int r) { return source.data() + std::size_t(r % rowCount) * std::size_t(W); };
    auto out = [&](int r) { return output.data() + std::size_t(r % rowCount) * std::size_t(W); };
    // A row enters the window: its pixels as they are, and the output that
    // starts as index 1 inside the selection and as the pixel outside it.
    auto enter = [&](int r) {
        std::memcpy(src(r), layer.GetScanLine(area.box.top() + r) + area.box.left(), std::size_t(W));
        std::uint8_t* o = out(r);
        const std::uint8_t* s = src(r);
        for (int x = 0; x < W; ++x) o[x] = area.Inside(x, r) ? 1 : s[x];
    };
    auto leave = [&](int r) {
        std::uint8_t* row = layer.GetScanLine(area.box.top() + r);
        std::memcpy(row + area.box.left(), out(r), std::size_t(W));
        layer.SetScanLine(area.box.top() + r);
    };
    for (int r = 0; r < std::min(ov, H); ++r) enter(r);
    for (int y = 0; y < H; ++y) {
        if (y + ov < H) enter(y + ov);
        const std::uint8_t* s = src(y);
        for (int x = 0; x < W; ++x) {
            const std::uint8_t c = s[x];
            // Colours are read from the untouched source, so a spread pixel does not spread again.
            if (!chosen[c] || !area.Inside(x, y)) continue;
            for (int r = std::max(0, y - ov); r <= std::min(H - 1, y + ov); ++r) {
                std::uint8_t* o = out(r);
                for (int xx = std::max(0, x - ov); xx <= std::min(W - 1, x + ov); ++xx)
                    if (area.Inside(xx, r)) o[xx] = c;
            }
        }
        // No later row can reach this one any more, so its slot can be given up.
        if (y - ov >= 0) leave(y - ov);
    }
    // The last ov rows never fell out of the window in the loop.
    for (int r = std::max(0, H - ov); r < H; ++r) leave(r);
    layer.EndScanLine();
    return true;
}

bool MakeSeparationPlate(TUnionBitmap& layer, const TSelectionMask* selection, QRect& box,
                         std::vector<std::uint8_t>& plate)
{
    if (layer.BitsPerPixel != 8) return false;
    const TArea area(layer, selection);
    box = area.box;
    const int W = box.width(), H = box.height();
    try {
        // Rows are packed at W bytes without padding; an empty box gives an empty plate and
        // success.
        plate.assign(std::size_t(std::max(0, W)) * std::size_t(std::max(0, H)), 255);
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (W <= 0 || H <= 0) return true;
    if (!layer.BeginScanLine()) return false;
    for (int y = 0; y < H; ++y) {
        const std::uint8_t* row = layer.GetScanLine(box.top() + y) + box.left();
        std::uint8_t* p = plate.data() + std::size_t(y) * std::size_t(W);
        for (int x = 0; x < W; ++x)
            if (row[x] != 1 && area.Inside(x, y)) p[x] = 0;
    }
    layer.EndScanLine();
    return true;
}
