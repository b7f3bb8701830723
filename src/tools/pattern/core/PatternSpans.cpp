/*
 * Lays motif colours along one horizontal span of a design row that the caller has already
 * fetched. RegularSpan cuts the span where the tile wraps and gives each piece to a loop
 * specialised for the layer and colour selection, while IrregularSpan draws a random colour for
 * each pixel. Neither clips, so the span must lie inside the row.
 */
#include "tools/pattern/core/PatternSpans.h"

#include <algorithm>
#include <cstring>

namespace {

// One run of the span that stays inside one motif row pass: `s` the motif
// pixels from the phase, `d` the design from column x.
template <bool Layer, bool Chosen>
void RegularRun8(const std::uint8_t* s, std::uint8_t* d, std::uint8_t* layer, const bool* chosen, int x, int n) {
    for (int i = 0; i < n; ++i) {
        const std::uint8_t v = s[i];
        if constexpr (Chosen) {
            // The selection is tested on the design's colour before it is overwritten.
            if (!chosen[d[i]])
                continue;
        }
        if constexpr (Layer) {
            // Index 0 is transparent and must leave the layer mask alone as well.
            if (v) {
                d[i] = v;
                layer[x + i] = 0;
            }
        } else {
            d[i] = v ? v : d[i];
        }
    }
}

template <bool Layer>
void RegularRun24(const std::uint8_t* s, std::uint8_t* d, std::uint8_t* layer, std::uint32_t transparent, int x, int n) {
    // The pixel pointers already start at the span's column and advance, but the layer pointer
    // stays at pixel 0 and needs x + i.
    for (int i = 0; i < n; ++i, s += 3, d += 3) {
        if (PixelRef(s) == transparent)
            continue;
        d[0] = s[0], d[1] = s[1], d[2] = s[2];
        if constexpr (Layer)
            MarkLayerPainted(layer, 3, x + i);
    }
}

} // namespace

void RegularSpan(const TRegularTiling& t, const TSpanRows& rows, int x, int y, int count) {
    const TMotifImage* p = t.Pattern;
    if (!p || p->Empty() || count <= 0 || !rows.row)
        return;
    const int W = p->Width, b = p->Bytes;
    const int row = MotifPhase(y - t.OriginY, p->Height);
    const std::uint8_t* s = p->Row(row);
    // The opaque mask is used only when its size and layout match the motif; otherwise each pixel
    // is compared with the transparent colour.
    const bool masked = t.Opaque && t.Opaque->Width == p->Width && t.Opaque->Height == p->Height && t.Opaque->Bytes == b;
    const std::uint8_t* opaque = masked ? t.Opaque->Row(row) : nullptr;
    int sx = MotifPhase(x - t.OriginX, W);
    for (int done = 0; done < count;) {
        // Each run ends at the motif's right edge. With W = 10, phase 7 and count 15 the runs are
        // 3, 10 and 2 pixels long, the later ones starting at motif column 0.
        const int n = std::min(count - done, W - sx);
        const int X = x + done;
        std::uint8_t* d = rows.row + std::size_t(X) * std::size_t(b);
        if (b == 1) {
            const std::uint8_t* src = s + sx;
            if (rows.layer)
                t.Chosen ? RegularRun8<true, true>(src, d, rows.layer, t.Chosen, X, n)
                         : RegularRun8<true, false>(src, d, rows.layer, nullptr, X, n);
            else
                t.Chosen ? RegularRun8<false, true>(src, d, nullptr, t.Chosen, X, n)
                         : RegularRun8<false, false>(src, d, nullptr, nullptr, X, n);
        } else if (rows.layer) {
            // Comes before the opaque mask because BlendRow cannot mark the layer.
            RegularRun24<true>(s + 3 * sx, d, rows.layer, t.Transparent, X, n);
        } else if (opaque) {
            BlendRow(d, s + 3 * sx, opaque + 3 * sx, std::size_t(n) * 3);
        } else {
            RegularRun24<false>(s + 3 * sx, d, nullptr, t.Transparent, X, n);
        }
        done += n;
        sx = 0;
    }
}

void IrregularSpan(const TIrregularColours& c, TStrokeRandom& random, const TSpanRows& rows, int x, int count) {
    if (!rows.row || count <= 0)
        return;
    // Without a motif the design is treated as indexed.
    if (!c.Motif || c.Motif->Bytes == 1) {
        const int n = int(c.Indices.size());
        std::uint8_t* d = rows.row;
        for (int X = x; X < x + count; ++X) {
            // Drawn before the selection test, so refused pixels use up a number too. An empty
            // list gives 0, which paints nothing.
            const std::uint8_t v = n ? c.Indices[std::size_t(random.Next(n))] : 0;
            if (c.Chosen && !c.Chosen[d[X]])
                continue;
            if (v) {
                d[X] = v;
                if (rows.layer)
                    rows.layer[X] = 0;
            }
        }
        return;
    }
    const TMotifImage& m = *c.Motif;
    if (m.Empty())
        return;
    for (int X = x; X < x + count; ++X) {
        const int mx = random.Next(m.Width), my = random.Next(m.Height);
        const std::uint8_t* s = m.Row(my) + 3 * mx;
        // A transparent draw is not repeated; the pixel keeps its design colour.
        if (PixelRef(s) == c.Transparent)
            continue;
        std::memcpy(rows.row + 3 * std::size_t(X), s, 3);
        if (rows.layer)
            MarkLayerPainted(rows.layer, 3, X);
    }
}
