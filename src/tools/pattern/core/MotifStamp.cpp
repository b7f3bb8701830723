/*
 * Lays a motif on the design in three steps that must run in order. TurnStamp builds the turned
 * picture and its table of opaque runs, PlaceStamp sets only the corner, and StampMotif clips the
 * picture to the design and writes it. Runs are kept in picture columns, so a stamp can be moved
 * and laid again without rebuilding them, but a new picture needs a new table. StampMotif works in
 * bands: it fetches rows, sends each to the plain copy or to the rule-by-rule path, and hands the
 * band back.
 */
#include "tools/pattern/core/MotifStamp.h"

#include "image/window/core/BlendColour.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace {

// The stretches of pixels of the picture that are not `transparent`.
bool FindOpaqueRuns(TPlacedMotif& placed, std::uint32_t transparent) {
    const TMotifImage& p = placed.Picture;
    const int b = p.Bytes;
    try {
        placed.Runs.clear();
        // One entry more than there are rows, starting with 0, so the end of row j is entry j + 1
        // and a row without opaque pixels has two equal entries. A single row 0 5 5 0 7 with
        // transparent 0 gives the runs [1, 3) and [4, 5) and the table 0, 2.
        placed.RowRuns.assign(std::size_t(p.Height) + 1, 0);
        for (int y = 0; y < p.Height; ++y) {
            const std::uint8_t* s = p.Row(y);
            for (int x = 0; x < p.Width;) {
                auto opaque = [&](int i) { return b == 1 ? s[i] != transparent : PixelRef(s + 3 * i) != transparent; };
                while (x < p.Width && !opaque(x))
                    ++x;
                const int from = x;
                while (x < p.Width && opaque(x))
                    ++x;
                if (x > from)
                    placed.Runs.push_back({from, x});
            }
            placed.RowRuns[std::size_t(y) + 1] = int(placed.Runs.size());
        }
    } catch (const std::bad_alloc&) {
        // The table may be half built here, so a picture that returned false must not be stamped.
        return false;
    }
    return true;
}

// Pixels [x, x + n) of a layer mask row painted: a byte a pixel, or a bit
// (most significant first) in full colour.
void MarkLayerRunPainted(std::uint8_t* layer, int bytes, int x, int n) {
    if (bytes == 1) {
        std::memset(layer + x, 0, std::size_t(n));
        return;
    }
    // Single bits up to a byte boundary, then whole bytes, then the leftover bits, so neighbours
    // sharing a byte keep their state. For x = 5, n = 14 this loop clears 5 to 7, the memset
    // clears 8 to 15 and the last loop clears 16 to 18.
    for (; n > 0 && (x & 7) != 0; ++x, --n)
        MarkLayerPainted(layer, bytes, x);
    std::memset(layer + (x >> 3), 0, std::size_t(n >> 3));
    x += n & ~7;
    for (n &= 7; n > 0; ++x, --n)
        MarkLayerPainted(layer, bytes, x);
}

// A row's runs narrowed to those reaching into the design's columns [i0, i1).
inline void ClipRuns(const TOpaqueRun*& first, const TOpaqueRun*& last, int i0, int i1) {
    // Runs in a row are sorted and never touch, so only the two ends need dropping. A run that
    // straddles an edge stays whole and is trimmed by the row functions: with i0 = 4, [1, 4) goes
    // but [3, 6) stays.
    while (first < last && first->To <= i0)
        ++first;
    while (last > first && last[-1].From >= i1)
        --last;
}

// A row of the Off mode without colour protection: the motif's own pixels
// over whatever lies there, whole runs at a time where no image mask holds pixels.
inline void LayOffRow(const TStampRow& row, const std::uint8_t* src, const TOpaqueRun* first, const TOpaqueRun* last,
                      int i0, int i1, int left, std::size_t b) {
    for (const TOpaqueRun* run = first; run < last; ++run) {
        const int from = std::max(run->From, i0), to = std::min(run->To, i1);
        // The length cannot be negative, because every run left after clipping overlaps [i0, i1).
        if (!row.Mask) {
            std::memcpy(row.Design + std::size_t(left + from) * b, src + std::size_t(from) * b, std::size_t(to - from) * b);
            if (row.Layer)
                MarkLayerRunPainted(row.Layer, int(b), left + from, to - from);
            continue;
        }
        for (int i = from; i < to; ++i) {
            const int x = left + i;
            if (MaskedAt(row.Mask, int(b), x))
                continue;
            std::memcpy(row.Design + std::size_t(x) * b, src + std::size_t(i) * b, b);
            if (row.Layer)
                MarkLayerPainted(row.Layer, int(b), x);
        }
    }
}

// Row j of the stamp under the rules of the other modes (and of Off under
// colour protection), a pixel at a time.
TStampResult LayRuleRow(const TStampRow& row, const std::uint8_t* src, const TOpaqueRun* first, const TOpaqueRun* last,
                        int i0, int i1, int left, int j, const TStampRules& rules, const bool* prot) {
    // The byte count comes from the rules, not from the picture, so both must have the same
    // layout.
    const int b = rules.Bytes, mode = rules.Mode;
    const std::uint32_t bg = rules.Background;
    std::uint8_t* layer = row.Layer;
    const std::uint8_t* mask = row.Mask;
    for (const TOpaqueRun* run = first; run < last; ++run) {
        const int from = std::max(run->From, i0), to = std::min(run->To, i1);
        for (int i = from; i < to; ++i) {
            const int x = left + i;
            if (mask && MaskedAt(mask, b, x))
                continue;
            if (b == 1) {
                const std::uint8_t s = src[i];
                std::uint8_t& d = row.Design[x];
                // Protection looks at the colour already on the design, not at the one being laid.
                if (prot && prot[d])
                    continue;
                // Outside Off, motif index 1 is background and leaves the design as it is.
                if (mode != smOff && s == 1)
                    continue;
                // Design indices 0 and 1 count as bare ground, where Gauze and Overlap lay the
                // motif's pixel unchanged.
                const bool ground = d == 0 || d == 1;
                // Over other colours every second pixel is left out, like a chessboard. The
                // pattern follows picture coordinates, so it moves with the stamp.
                if (mode == smGauze && !ground && ((i + j) & 1) == 0)
                    continue;
                if (mode == smOverlap && !ground) {
                    // Mixing needs the palette, the used-colour count and the mix table together;
                    // if one is null the design keeps its index.
                    const std::uint32_t index = rules.Palette && rules.UsedColours && rules.Mixes
                        ? BlendIndexed(*rules.Mixes, d, s, rules.OverlapLevel, *rules.Palette, *rules.UsedColours)
                        : d;
                    // Index 255 is taken as no room for the mix, and the stamp stops in mid-row
                    // with the earlier pixels already written.
                    if (index == 255)
                        return TStampResult::PaletteFull;
                    d = std::uint8_t(index);
                    if (layer) MarkLayerPainted(layer, b, x);
                    continue;
                }
                d = s;
            } else {
                const std::uint8_t* s = src + 3 * i;
                std::uint8_t* d = row.Design + 3 * std::size_t(x);
                const std::uint32_t sc = PixelRef(s);
                if (mode != smOff && sc == bg)
                    continue;
                if (mode == smGauze && PixelRef(d) != bg && ((i + j) & 1) == 0)
                    continue;
                // Unlike the indexed case, the design's background colour is blended too.
                if (mode == smOverlap) {
                    const std::uint32_t m = BlendFullColour(PixelRef(d), sc, rules.OverlapLevel);
                    d[0] = std::uint8_t(m >> 16), d[1] = std::uint8_t(m >> 8), d[2] = std::uint8_t(m);
                } else {
                    d[0] = s[0], d[1] = s[1], d[2] = s[2];
                }
            }
            if (layer) MarkLayerPainted(layer, b, x);
        }
    }
    return TStampResult::Done;
}

} // namespace

bool TurnStamp(const TMotifImage& motif, int angle, int position, std::uint32_t transparent, TPlacedMotif& out) {
    if (motif.Empty())
        return false;
    const TMotifImage* source = &motif;
    TMotifImage both;
    // The motif goes on top and its upside-down copy below, doubling the height before the turn.
    // Rows are tight, so each half is one block copy.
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
    // An indexed picture is tested against 0 whatever was passed, so `transparent` must be 0 there
    // for the corners filled by the turn to count as uncovered.
    return FindOpaqueRuns(out, out.Picture.Bytes == 1 ? 0 : transparent);
}

void PlaceStamp(TPlacedMotif& placed, int motifHeight, int angle, int position, int x, int y) {
    const int w2 = placed.Picture.Width, h2 = placed.Picture.Height, h = motifHeight;
    // The angle is reversed because y grows downwards.
    const double r = (36000 - angle) * M_PI / 18000.0;
    double side = 0;
    if (position == spLeft)
        side = -1;
    else if (position == spRight)
        side = 1;
    // Left and Right move the picture from its centred place by half the unturned motif's height,
    // along the turned vertical axis. At angle 0 with height 40 and y = 100, Left gives Top = 100
    // - 20 - 20 = 60 and Right gives 100. Center and Both Side have no shift, so with Both Side
    // the point lies on the seam.
    placed.Left = int(x - w2 / 2 + side * std::sin(r) * h * 0.5);
    placed.Top = int(y - h2 / 2 + side * std::cos(r) * h * 0.5);
}


TStampResult StampMotif(TStampDesign& design, const TPlacedMotif& placed, const TStampRules& rules) {
    const TMotifImage& p = placed.Picture;
    // A picture whose runs were not built lays nothing.
    if (placed.RowRuns.size() != std::size_t(p.Height) + 1)
        return TStampResult::Done;
    const int W = design.Width(), H = design.Height();
    const int left = placed.Left, top = placed.Top;
    // The picture columns that fall on the design. A 20 wide picture at left = 90 on a design 100
    // wide keeps columns 0 to 9; at left = -3 it starts at column 3.
    const int i0 = std::max(0, -left), i1 = std::min(p.Width, W - left);
    if (i0 >= i1)
        return TStampResult::Done;
    const int x0 = left + i0, count = i1 - i0;
    const int b = rules.Bytes;
    // Overlap keeps protected colours whatever the switch.
    const bool* prot = rules.Protected && b == 1 && (rules.ProtectOn || rules.Mode == smOverlap) ? rules.Protected : nullptr;
    // Only Off without protection ignores the design's present colours, which is what allows block
    // copies.
    const bool plain = rules.Mode == smOff && !prot;
    const TOpaqueRun* const runs = placed.Runs.data();
    const int* const rowRuns = placed.RowRuns.data();
    const std::uint8_t* const pixels = p.Pixels.data();
    const std::size_t stride = p.Stride();
    const bool clipped = i0 > 0 || i1 < p.Width;
    const int j1 = std::min(p.Height, H - top);
    TStampRow rows[kStampBand];
    for (int j = std::max(0, -top); j < j1; j += kStampBand) {
        const int n = std::min(kStampBand, j1 - j);
        design.FetchRows(top + j, n, x0, count, rows);
        TStampResult result = TStampResult::Done;
        for (int k = 0; k < n && result == TStampResult::Done; ++k) {
            const TOpaqueRun* first = runs + rowRuns[j + k];
            const TOpaqueRun* last = runs + rowRuns[j + k + 1];
            if (clipped)
                ClipRuns(first, last, i0, i1);
            const std::uint8_t* src = pixels + std::size_t(j + k) * stride;
            if (plain)
                LayOffRow(rows[k], src, first, last, i0, i1, left, std::size_t(b));
            else
                result = LayRuleRow(rows[k], src, first, last, i0, i1, left, j + k, rules, prot);
        }
        // Done even when the palette is full, so each fetched band is handed back with the pixels
        // laid so far.
        design.PutRows(top + j, n, x0, count);
        if (result != TStampResult::Done)
            return result;
    }
    return TStampResult::Done;
}
