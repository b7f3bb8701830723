#include "tools/pattern/core/MotifStamp.h"

#include "image/window/core/BlendColour.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

bool TurnStamp(const TMotifImage& motif, int angle, int position, std::uint32_t transparent, TPlacedMotif& out) {
    if (motif.Empty())
        return false;
    const TMotifImage* source = &motif;
    TMotifImage both;
    if (position == spBothSide) {
        if (!both.Create(motif.Width, motif.Height * 2, motif.Bytes))
            return false;
        std::memcpy(both.Pixels.data(), motif.Pixels.data(), motif.Pixels.size());
        TMotifImage mirror = motif;
        FlipMotif(mirror);
        std::memcpy(both.Row(motif.Height), mirror.Pixels.data(), mirror.Pixels.size());
        source = &both;
    }
    out.Picture = angle != 0 ? TurnMotif(*source, angle, transparent) : *source;
    if (out.Picture.Empty())
        return false;
    out.Opaque = OpaqueMask(out.Picture, out.Picture.Bytes == 1 ? 0 : transparent);
    if (out.Opaque.Empty())
        return false;
    return true;
}

void PlaceStamp(TPlacedMotif& placed, int motifHeight, int angle, int position, int x, int y) {
    const int w2 = placed.Picture.Width, h2 = placed.Picture.Height, h = motifHeight;
    const double r = (36000 - angle) * M_PI / 18000.0;
    double side = 0;
    if (position == spLeft)
        side = -1;
    else if (position == spRight)
        side = 1;
    placed.Left = int(x - w2 / 2 + side * std::sin(r) * h * 0.5);
    placed.Top = int(y - h2 / 2 + side * std::cos(r) * h * 0.5);
}


TStampResult StampMotif(TStampDesign& design, const TPlacedMotif& placed, const TStampRules& rules) {
    const TMotifImage& p = placed.Picture;
    const int W = design.Width(), H = design.Height();
    const int i0 = std::max(0, -placed.Left), i1 = std::min(p.Width, W - placed.Left);
    if (i0 >= i1)
        return TStampResult::Done;
    const int x0 = placed.Left + i0, count = i1 - i0;
    const int b = rules.Bytes, mode = rules.Mode;
    // Overlap keeps protected colours whatever the switch.
    const bool* prot = rules.Protected && b == 1 && (rules.ProtectOn || mode == smOverlap) ? rules.Protected : nullptr;
    const std::uint32_t bg = rules.Background;
    for (int j = std::max(0, -placed.Top); j < p.Height && placed.Top + j < H; ++j) {
        const int y = placed.Top + j;
        std::uint8_t* row = design.DesignRow(y, x0, count);
        std::uint8_t* layer = design.LayerRow(y, x0, count);
        const std::uint8_t* mask = design.MaskRow(y, x0, count);
        const std::uint8_t* opaque = placed.Opaque.Row(j);
        const std::uint8_t* src = p.Row(j);
        if (mode == smOff && !mask && !prot) {
            // The plain laying: the motif's own pixels over whatever lies there.
            const std::size_t from = std::size_t(i0) * std::size_t(b);
            BlendRow(row + std::size_t(x0) * std::size_t(b), src + from, opaque + from, std::size_t(count) * std::size_t(b));
            if (layer)
                for (int i = i0; i < i1; ++i)
                    if (opaque[i * b])
                        MarkLayerPainted(layer, b, placed.Left + i);
            design.PutRow(y, x0, count);
            continue;
        }
        for (int i = i0; i < i1; ++i) {
            if (!opaque[i * b])
                continue;
            const int x = placed.Left + i;
            if (mask && MaskedAt(mask, b, x))
                continue;
            if (b == 1) {
                const std::uint8_t s = src[i];
                std::uint8_t& d = row[x];
                if (prot && prot[d])
                    continue;
                if (mode != smOff && s == 1)
                    continue;
                const bool ground = d == 0 || d == 1;
                if (mode == smGauze && !ground && ((i + j) & 1) == 0)
                    continue;
                if (mode == smOverlap && !ground) {
                    const std::uint32_t index = rules.Palette && rules.UsedColours && rules.Mixes
                        ? BlendIndexed(*rules.Mixes, d, s, rules.OverlapLevel, *rules.Palette, *rules.UsedColours)
                        : d;
                    if (index == 255) {
                        design.PutRow(y, x0, count);
                        return TStampResult::PaletteFull;
                    }
                    d = std::uint8_t(index);
                    if (layer) MarkLayerPainted(layer, b, x);
                    continue;
                }
                d = s;
            } else {
                const std::uint8_t* s = src + 3 * i;
                std::uint8_t* d = row + 3 * std::size_t(x);
                const std::uint32_t sc = PixelRef(s);
                if (mode != smOff && sc == bg)
                    continue;
                if (mode == smGauze && PixelRef(d) != bg && ((i + j) & 1) == 0)
                    continue;
                if (mode == smOverlap) {
                    const std::uint32_t m = BlendFullColour(PixelRef(d), sc, rules.OverlapLevel);
                    d[0] = std::uint8_t(m >> 16), d[1] = std::uint8_t(m >> 8), d[2] = std::uint8_t(m);
                } else {
                    d[0] = s[0], d[1] = s[1], d[2] = s[2];
                }
            }
            if (layer) MarkLayerPainted(layer, b, x);
        }
        design.PutRow(y, x0, count);
    }
    return TStampResult::Done;
}
