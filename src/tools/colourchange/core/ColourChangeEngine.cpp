/*
 * Applies a colour rule to layer pixels and gathers colours from them, with the loops written once
 * for 8 and 24 bits. The public functions check the layer's depth and pick the matching template.
 * Area work goes through ForOpenPixels, which clips to the selection, skips masked pixels and
 * hands the rest to a visitor; the visitor's answer decides whether the row is written back. The
 * pen path, ChangeSpan, has its own loop: it opens no row access, ignores the selection and clears
 * the mask where it paints.
 */
#include "tools/colourchange/core/ColourChangeEngine.h"

#include "foundation/core/CallTrace.h"
#include "image/LayerRows.h"
#include "image/UnionBitmap.h"

#include <algorithm>

namespace {

// Pixel and mask layouts of the two depths, so each loop is written once.
template <int Bits>
struct TDepth;

// The mask has one byte for a pixel here, and a non-zero byte means the pixel is empty.
template <>
struct TDepth<8> {
    static std::uint32_t Get(const std::uint8_t* row, int x) { return row[x]; }
    static void Put(std::uint8_t* row, int x, std::uint32_t v) { row[x] = std::uint8_t(v); }
    static bool Empty(const std::uint8_t* mask, int x) { return mask[x] != 0; }
    static void Fill(std::uint8_t* mask, int x) { mask[x] = 0; }
    static std::uint32_t Map(const TColourRule& rule, std::uint32_t v) { return rule.Index[v & 0xFF]; }
};

// Pixel bytes lie blue, green, red, while rule values carry red in the low byte, so Get and Put
// reverse the order: bytes 10, 20, 30 read as 0x0A141E.
template <>
struct TDepth<24> {
    static std::uint32_t Get(const std::uint8_t* row, int x)
    {
        const std::uint8_t* p = row + std::int64_t(x) * 3;
        return std::uint32_t(p[2]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[0]) << 16;
    }
    static void Put(std::uint8_t* row, int x, std::uint32_t v)
    {
        std::uint8_t* p = row + std::int64_t(x) * 3;
        p[0] = std::uint8_t(v >> 16);
        p[1] = std::uint8_t(v >> 8);
        p[2] = std::uint8_t(v);
    }
    // One mask bit for a pixel, highest bit first, set meaning empty: x = 10 tests 0x20 in byte 1.
    static bool Empty(const std::uint8_t* mask, int x) { return (mask[x >> 3] & (0x80u >> (x & 7))) != 0; }
    static void Fill(std::uint8_t* mask, int x) { mask[x >> 3] &= std::uint8_t(~(0x80u >> (x & 7))); }
    static std::uint32_t Map(const TColourRule& rule, std::uint32_t v) { return rule.Rgb.Apply(v); }
};

// A mask whose size or depth does not fit the layer counts as no mask, so it hides no pixel; an
// 8-bit layer needs an 8-bit mask, a 24-bit layer a 1-bit one.
TUnionBitmap* UsableMask(const TChangeTarget& t)
{
    TUnionBitmap* m = t.LayerMask;
    const int bits = t.Layer->BitsPerPixel == 8 ? 8 : 1;
    return m && m->Width == t.Layer->Width && m->Height == t.Layer->Height && m->BitsPerPixel == bits ? m : nullptr;
}

const TSelectionMask* UsableSelection(const TChangeTarget& t)
{
    const TSelectionMask* s = t.Selection;
    if (!s || s->Empty()) return nullptr;
    // The flag count must match the box exactly, because ForOpenPixels reads the flags without
    // bounds checks; a selection that fails here is treated as the whole layer.
    return s->Inside.size() == std::size_t(s->Bounds.width()) * std::size_t(s->Bounds.height()) ? s : nullptr;
}

// Calls visit(row, x, y) for every open pixel of the region, row by row; a
// row is written back when visit reported a change in it.
template <int Bits, typename Visit>
bool ForOpenPixels(const TChangeTarget& t, bool writes, Visit&& visit)
{
    TUnionBitmap& layer = *t.Layer;
    TUnionBitmap* mask = UsableMask(t);
    const TSelectionMask* sel = UsableSelection(t);
    const QRect area = ChangeRegion(t);
    if (area.isEmpty()) return true;
    TLayerRows rows(&layer, mask);
    if (!rows.Ok()) return false;
    const int left = area.left(), width = area.width();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        // The call names a span, yet the pointer is indexed from the layer's left edge: visitors
        // use x, not i.
        std::uint8_t* row = layer.GetScanLineSpan(y, left, width);
        const std::uint8_t* m = mask ? mask->GetScanLineSpan(y, left, width) : nullptr;
        // Flags are indexed from the selection's own corner, which may lie off the layer: with
        // Bounds.left() = -5 and left = 0 the row starts at its sixth flag.
        const std::uint8_t* inside =
            sel ? sel->Inside.data() + std::size_t(y - sel->Bounds.top()) * std::size_t(sel->Bounds.width()) +
                      std::size_t(left - sel->Bounds.left())
                : nullptr;
        bool changed = false;
        for (int i = 0; i < width; ++i) {
            const int x = left + i;
            if (inside && !inside[i]) continue;
            if (m && TDepth<Bits>::Empty(m, x)) continue;
            // The |= matters: with a short-circuit || the visitor would no longer be called after
            // the first change in a row.
            changed |= visit(row, x, y);
        }
        if (writes && changed) layer.SetScanLineSpan(y, left, width);
    }
    return true;
}

// A shift moves each channel on its own: three tables of 256 values (blue,
// green, red as the bytes lie) in place of the rule's arithmetic per pixel.
std::array<std::array<std::uint8_t, 256>, 3> ChannelTables(const TRgbRule& rule)
{
    std::array<std::array<std::uint8_t, 256>, 3> tables{};
    for (int v = 0; v < 256; ++v) {
        // A grey of value v puts v in the three channels at once, so one Apply fills three
        // entries: with red moving from 0x10 to 0x30, v = 240 gives 272, held to 255 in tables[2].
        const std::uint32_t moved = rule.Apply(std::uint32_t(v) * 0x010101u);
        tables[0][std::size_t(v)] = std::uint8_t(moved >> 16);
        tables[1][std::size_t(v)] = std::uint8_t(moved >> 8);
        tables[2][std::size_t(v)] = std::uint8_t(moved);
    }
    return tables;
}

template <int Bits>
std::optional<std::int64_t> ChangeAreaOf(const TChangeTarget& t, const TColourRule& rule, TSelectionMask* changed)
{
    const QRect area = ChangeRegion(t);
    // The flags are sized and cleared before the rows are opened, so when that fails the caller
    // holds the region with no pixel flagged.
    if (changed) {
        changed->Bounds = area;
        changed->Inside.assign(std::size_t(std::max(0, area.width())) * std::size_t(std::max(0, area.height())), 0);
    }
    std::int64_t count = 0;
    const auto mark = [&](int x, int y) {
        if (changed)
            changed->Inside[std::size_t(y - area.top()) * std::size_t(area.width()) + std::size_t(x - area.left())] = 1;
        ++count;
    };
    bool ok = false;
    if (Bits == 24 && rule.Rgb.Kind == TRgbRule::TKind::Shift) {
        const auto tables = ChannelTables(rule.Rgb);
        ok = ForOpenPixels<Bits>(t, true, [&](std::uint8_t* row, int x, int y) {
            std::uint8_t* p = row + std::int64_t(x) * 3;
            const std::uint8_t b = tables[0][p[0]], g = tables[1][p[1]], r = tables[2][p[2]];
            if (b == p[0] && g == p[1] && r == p[2]) return false;
            p[0] = b, p[1] = g, p[2] = r;
            mark(x, y);
            return true;
        });
    } else {
        ok = ForOpenPixels<Bits>(t, true, [&](std::uint8_t* row, int x, int y) {
            const std::uint32_t before = TDepth<Bits>::Get(row, x);
            const std::uint32_t after = TDepth<Bits>::Map(rule, before);
            if (after == before) return false;
            TDepth<Bits>::Put(row, x, after);
            mark(x, y);
            return true;
        });
    }
    if (!ok) return std::nullopt;
    return count;
}

template <int Bits>
int ChangeSpanOf(const TChangeTarget& t, const TColourRule& rule, int x, int y, int length)
{
    TUnionBitmap& layer = *t.Layer;
    if (y < 0 || y >= layer.Height) return 0;
    // x = -3 with length 10 on a wide layer gives x0 = 0 and x1 = 7.
    const int x0 = std::max(0, x), x1 = std::min(layer.Width, x + length);
    if (x0 >= x1) return 0;
    TUnionBitmap* mask = UsableMask(t);
    std::uint8_t* row = layer.GetScanLineSpan(y, x0, x1 - x0);
    std::uint8_t* m = mask ? mask->GetScanLineSpan(y, x0, x1 - x0) : nullptr;
    int count = 0;
    for (int i = x0; i < x1; ++i) {
        const std::uint32_t before = TDepth<Bits>::Get(row, i);
        const std::uint32_t after = TDepth<Bits>::Map(rule, before);
        // A pixel the rule leaves alone keeps its mask value too, so the pen does not open an
        // empty pixel whose value stays the same.
        if (after == before) continue;
        TDepth<Bits>::Put(row, i, after);
        // A changed pixel is painted: the layer shows it from now on.
        if (m) TDepth<Bits>::Fill(m, i);
        ++count;
    }
    if (!count) return 0;
    if (mask) mask->SetScanLineSpan(y, x0, x1 - x0);
    layer.SetScanLineSpan(y, x0, x1 - x0);
    return count;
}

} // namespace

QRect ChangeRegion(const TChangeTarget& t)
{
    const QRect whole(0, 0, t.Layer->Width, t.Layer->Height);
    const TSelectionMask* sel = UsableSelection(t);
    return sel ? sel->Bounds.intersected(whole) : whole;
}

std::optional<std::int64_t> ChangeArea(const TChangeTarget& t, const TColourRule& rule, TSelectionMask* changed)
{
    LOG_SCOPE("");
    if (!t.Layer) return std::nullopt;
    if (t.Layer->BitsPerPixel == 8) return ChangeAreaOf<8>(t, rule, changed);
    if (t.Layer->BitsPerPixel == 24) return ChangeAreaOf<24>(t, rule, changed);
    return std::nullopt;
}

int ChangeSpan(const TChangeTarget& t, const TColourRule& rule, int x, int y, int length)
{
    if (!t.Layer) return 0;
    if (t.Layer->BitsPerPixel == 8) return ChangeSpanOf<8>(t, rule, x, y, length);
    if (t.Layer->BitsPerPixel == 24) return ChangeSpanOf<24>(t, rule, x, y, length);
    return 0;
}

std::optional<std::uint32_t> AverageColour(const TChangeTarget& t)
{
    LOG_SCOPE("");
    if (!t.Layer || t.Layer->BitsPerPixel != 24) return std::nullopt;
    std::uint64_t red = 0, green = 0, blue = 0, count = 0;
    const bool ok = ForOpenPixels<24>(t, false, [&](std::uint8_t* row, int x, int) {
        const std::uint8_t* p = row + std::int64_t(x) * 3;
        blue += p[0];
        green += p[1];
        red += p[2];
        ++count;
        return false;
    });
    // An area without a pixel has no average.
    if (!ok || count == 0) return std::nullopt;
    // Red goes to the high byte here, the reverse of the rules' values, so red and blue must be
    // swapped before this serves as From or To. Reds of 10 and 13 average to 11.
    return std::uint32_t(red / count) << 16 | std::uint32_t(green / count) << 8 | std::uint32_t(blue / count);
}

bool CollectColours(const TChangeTarget& t, std::array<bool, 256>* indices, TFullColourSet* set)
{
    LOG_SCOPE("");
    if (!t.Layer) return false;
    if (t.Layer->BitsPerPixel == 8) {
        if (!indices) return false;
        // The comma expression marks the index and then reports no change. Flags are added to
        // those the array already holds, so successive calls accumulate.
        return ForOpenPixels<8>(t, false, [&](std::uint8_t* row, int x, int) { return (*indices)[row[x]] = true, false; });
    }
    if (t.Layer->BitsPerPixel == 24 && set)
        return ForOpenPixels<24>(t, false, [&](std::uint8_t* row, int x, int) { return set->Add(TDepth<24>::Get(row, x)), false; });
    return false;
}

bool CollectRectColours(TUnionBitmap& layer, const QRect& rect, std::array<bool, 256>* indices, TFullColourSet* set)
{
    LOG_SCOPE("");
    const TSelectionMask whole{rect.normalized().intersected(QRect(0, 0, layer.Width, layer.Height)), {}};
    if (whole.Bounds.isEmpty()) return true;
    TSelectionMask all = whole;
    // A full set of flags makes the rectangle pass the size test in UsableSelection; without it
    // the whole layer would be read.
    all.Inside.assign(std::size_t(whole.Bounds.width()) * std::size_t(whole.Bounds.height()), 1);
    return CollectColours(TChangeTarget{&layer, nullptr, &all}, indices, set);
}
