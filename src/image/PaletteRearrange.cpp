/*
 * Packs the colours in use to the front of the palette and rewrites the pixels to match. The entry
 * points hand their bitmaps to one shared routine, which counts pixels, sorts the used indices,
 * rewrites the rows and only then stores the palette; the caller then gives the new colours to the
 * bitmaps. Layers share one palette, so they are counted together, with equal colours merged
 * through an alias table. The undoable run wraps this in a recorded step.
 */
#include "image/PaletteRearrange.h"

#include "colour/core/Palette.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "image/SelvanFileInternal.h"
#include "image/UnionBitmap.h"

#include <array>
#include <vector>

namespace {

constexpr int kFirst = 2;
constexpr int kLast = 251;
constexpr int kUndoAllLayers = 15;
constexpr int kUndoEverything = 255;

bool Failed()
{
    WRITE_EXCEPTION_LOG(ERR_MEMORY);
    ShowErrorMessage(ERR_MEMORY);
    return false;
}

// The index a pixel is counted under and mapped through.
inline int Source(int v, const std::int32_t* alias)
{
    // 0 means no alias and cannot clash with a target, since targets start at 2. One lookup is
    // enough: a target never has an alias itself.
    return (alias && v >= kFirst && v <= kLast && alias[v] != 0) ? alias[v] : v;
}

bool CountPixels(TUnionBitmap& bitmap, std::array<std::uint32_t, 256>& counts, const std::int32_t* alias)
{
    if (!bitmap.BeginScanLine()) return false;
    for (std::int32_t y = 0; y < bitmap.Height; ++y) {
        const std::uint8_t* row = bitmap.GetScanLine(y);
        for (std::int32_t x = 0; x < bitmap.Width; ++x) ++counts[std::size_t(Source(row[x], alias))];
    }
    bitmap.EndScanLine();
    return true;
}

bool Rewrite(TUnionBitmap& bitmap, const std::int32_t* map, const std::int32_t* alias)
{
    if (!bitmap.BeginScanLine()) return false;
    for (std::int32_t y = 0; y < bitmap.Height; ++y) {
        std::uint8_t* row = bitmap.GetScanLine(y);
        for (std::int32_t x = 0; x < bitmap.Width; ++x) {
            const int v = row[x];
            if (v < kFirst || v > kLast) continue;
            // Needs the same alias table as CountPixels, or a pixel could meet a map entry of -1.
            // The map holds the new index minus 1: with map[7] = 1, pixel 7 becomes 2.
            row[x] = std::uint8_t(map[Source(v, alias)] + 1);
        }
        bitmap.SetScanLine(y);
    }
    bitmap.EndScanLine();
    return true;
}

// Counting, ordering and rewriting over the given bitmaps; the palette takes
// the chosen colours at 2, 3, ... and the used-colour count. `changed`
// (when given) says whether a pixel or the palette's used part changed.
bool Rearrange(const std::vector<TUnionBitmap*>& bitmaps, TPalette& palette, std::int32_t* map,
               const std::int32_t* alias, const std::vector<int>& layerIndices, TRearrangeDocument* document,
               bool* changed = nullptr)
{
    std::array<std::int32_t, 256> ownMap;
    if (!map) map = ownMap.data();
    std::fill(map, map + 256, -1);

    // All bitmaps are counted before the first is rewritten, because the order must rest on their
    // summed use of the shared palette.
    std::array<std::uint32_t, 256> counts{};
    for (TUnionBitmap* bitmap : bitmaps)
        if (!CountPixels(*bitmap, counts, alias)) return Failed();

    std::vector<TRearrangeItem> list;
    for (int i = kFirst; i <= kLast; ++i) {
        if (counts[std::size_t(i)] == 0) continue;
        // Indices arrive ascending and equal counts go behind, so ties keep their order. Counts of
        // 10, 30 and 10 for indices 5, 7 and 9 give the list 7, 5, 9, which become 2, 3 and 4.
        const int slot = FindRearrangeSlot(counts[std::size_t(i)], list);
        list.insert(list.begin() + slot, TRearrangeItem{std::uint8_t(i), 0, counts[std::size_t(i)]});
    }
    // Colours are copied out before any is stored: writing 2, 3, ... directly would overwrite
    // entries still to be read.
    std::vector<TColorData> chosen;
    chosen.reserve(list.size());
    for (std::size_t k = 0; k < list.size(); ++k) {
        map[list[k].index] = std::int32_t(k) + 1;
        chosen.push_back(palette.GetColorData(list[k].index));
    }
    for (std::size_t b = 0; b < bitmaps.size(); ++b) {
        // A failure here can leave earlier rows rewritten while the palette is still the old one.
        if (!Rewrite(*bitmaps[b], map, alias)) return Failed();
        if (document && b < layerIndices.size()) document->ShowLayer(layerIndices[b]);
    }
    // Nothing changes when every colour stays where it is and so does the
    // count (a duplicate merged away moves the colours above it, or the count).
    bool moved = palette.GetUseColor() != chosen.size() + 1;
    for (std::size_t k = 0; k < list.size(); ++k) moved = moved || list[k].index != kFirst + int(k);
    if (changed) *changed = moved;
    for (std::size_t k = 0; k < chosen.size(); ++k) palette.SetColorData(kFirst + int(k), chosen[k]);
    // This is the last index in use, not the number of colours: three colours at 2 to 4 store 4,
    // none stores 1.
    palette.SetUseColor(std::uint16_t(chosen.size() + 1));
    return true;
}

} // namespace

int FindRearrangeSlot(std::uint32_t count, const std::vector<TRearrangeItem>& list)
{
    std::size_t i = 0;
    while (i < list.size()) {
        const std::size_t start = i;
        // Items of a group are weighed as one, up to the next item of group 0 or 1, so a new item
        // never lands inside a group. With counts 9, 4 (group 1), 3 (group 2) and 5, a count of 8
        // passes 9, beats 4 + 3 = 7 and returns 1.
        std::uint64_t weight = list[i].count;
        if (list[i].group != 0)
            while (i + 1 < list.size() && list[i + 1].group != 0 && list[i + 1].group != 1) weight += list[++i].count;
        if (weight < count) return int(start);
        ++i;
    }
    return int(list.size());
}

bool RunRearrange_none(TRearrangeDocument& document, std::int32_t* map, bool* changed)
{
    LOG_SCOPE("");
    TUnionBitmap* bitmap = document.CurrentBitmap();
    if (!bitmap) return false;
    TPalette& palette = document.Palette();
    if (changed) *changed = false;
    // Below 3 at most index 2 is in use and there is nothing to order; map is then not written,
    // but the bitmap still gets the colours.
    if (palette.GetUseColor() >= 3 && !Rearrange({bitmap}, palette, map, nullptr, {}, nullptr, changed)) return false;
    const auto quads = selvanfile::PaletteQuads(palette);
    bitmap->SetColors(0, 256, quads.data());
    document.SetChoiceIndex(kFirst);
    return true;
}

bool RunRearrange_layer(TRearrangeDocument& document, std::int32_t* map, std::int32_t* alias, bool* changed)
{
    LOG_SCOPE("");
    TPalette& palette = document.Palette();
    if (changed) *changed = false;
    if (palette.GetUseColor() >= 3) {
        std::array<std::int32_t, 256> ownAlias{};
        if (!alias) alias = ownAlias.data();
        std::fill(alias, alias + 256, 0);
        for (int i = kFirst; i <= kLast; ++i) {
            // Merged indices are skipped, so aliases point to the lowest index of their colour: if
            // 4, 6 and 9 are equal, 6 and 9 both get 4.
            if (alias[i] != 0) continue;
            const std::uint32_t c = palette.GetColor(i);
            for (int j = i + 1; j <= kLast; ++j)
                if (alias[j] == 0 && palette.GetColor(j) == c) alias[j] = i;
        }
        std::vector<TUnionBitmap*> layers;
        std::vector<int> indices;
        for (int i = 0; i < document.LayerCount(); ++i)
            if (TUnionBitmap* layer = document.LayerBitmap(i)) {
                layers.push_back(layer);
                // Layers without a bitmap are left out, so the document's own index is kept for
                // ShowLayer.
                indices.push_back(i);
            }
        if (!Rearrange(layers, palette, map, alias, indices, &document, changed)) return false;
    }
    const auto quads = selvanfile::PaletteQuads(palette);
    document.RearrangeColors(quads.data());
    document.SetChoiceIndex(kFirst);
    return true;
}

void RunRearrange(TRearrangeDocument& document, bool withUndo, std::int32_t* map, std::int32_t* alias)
{
    LOG_SCOPE("");
    const bool layered = document.LayerCount() > 1;
    const bool recorded = withUndo && document.UndoSave(layered ? kUndoAllLayers : kUndoEverything);
    bool changed = true;
    const bool ok = layered ? RunRearrange_layer(document, map, alias, &changed) : RunRearrange_none(document, map, &changed);
    if (!ok && recorded) {
        // The rows may be half rewritten: the step is put back, then dropped.
        document.RevertAndDropLastUndo();
        return;
    }
    // A palette already in order of use leaves no step (taking it back
    // would take back nothing).
    if (!changed && recorded) document.RevertAndDropLastUndo();
    if (layered) document.MakeBeforeBitmap();
}

bool RunRearrange(TUnionBitmap& bitmap, TPalette& palette)
{
    LOG_SCOPE("");
    if (!Rearrange({&bitmap}, palette, nullptr, nullptr, {}, nullptr)) return false;
    const auto quads = selvanfile::PaletteQuads(palette);
    bitmap.SetColors(0, 256, quads.data());
    return true;
}
