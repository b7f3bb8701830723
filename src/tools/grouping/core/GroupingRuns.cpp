/*
 * Recolours the pixels of an 8-bit layer within a target's box, by grouping, by an index table or
 * by a vote among neighbours. NearestChosenMap only builds such a table; MapIndices applies it to
 * the layer. Rows are reached between BeginScanLine and EndScanLine, and the table and vote runs
 * pass a row to SetScanLine only when a pixel in it changed. StepChangedPixels is for use after a
 * run, to compare the layer with the open undo step.
 */
#include "tools/grouping/core/GroupingRuns.h"

#include "image/UnionBitmap.h"
#include "tools/grouping/core/AutoGrouping.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

QRect TGroupingTarget::Box() const
{
    if (!Layer) return {};
    const QRect whole(0, 0, Layer->Width, Layer->Height);
    if (!Selection || Selection->Empty()) return whole;
    return Selection->Bounds.intersected(whole);
}

bool TGroupingTarget::Inside(int x, int y) const
{
    if (!Selection || Selection->Empty()) return true;
    // This test must come first, because At takes coordinates relative to the corner of the
    // bounds: with bounds starting at (10, 20), pixel (12, 21) is cell (2, 1).
    if (!Selection->Bounds.contains(x, y)) return false;
    return Selection->At(x - Selection->Bounds.left(), y - Selection->Bounds.top());
}

int GroupByNumber(const TGroupingTarget& target, const platform::RGBQUAD* palette, int count,
                  std::array<platform::RGBQUAD, 256>& groups)
{
    TUnionBitmap* layer = target.Layer;
    if (!layer || layer->BitsPerPixel != 8) return -1;
    TAutoGrouping grouping(layer);
    // Groups are stored from index 2 onward, so 250 groups end at index 251 and still fit the 256
    // entries.
    grouping.ColorCount = std::clamp(count, 1, 250);
    const QRect box = target.Box();
    if (!grouping.SetArea(box)) return -1;
    if (target.Selection) grouping.WorkArea = *target.Selection;
    if (!layer->BeginScanLine()) return -1;
    // How many pixels of the area hold each index: a group's colour is the
    // mean of its pixels' own colours.
    std::array<std::int64_t, 256> uses{};
    for (int j = 0; j < box.height(); ++j) {
        const std::uint8_t* row = layer->GetScanLine(box.top() + j) + box.left();
        const std::int32_t base = j * box.width();
        for (int i = 0; i < box.width(); ++i) {
            const platform::RGBQUAD& c = palette[row[i]];
            ++uses[row[i]];
            // The grouping takes 6-bit components, so 200 becomes 50 and 255 becomes 63. Pixels
            // are numbered row by row within the box, not within the layer.
            grouping.SetRed(base + i, std::uint8_t(c.rgbRed >> 2));
            grouping.SetGreen(base + i, std::uint8_t(c.rgbGreen >> 2));
            grouping.SetBlue(base + i, std::uint8_t(c.rgbBlue >> 2));
        }
    }
    layer->EndScanLine();
    // The loop above looks colours up through the layer's indices, so this fill, which overwrites
    // them, has to come after it.
    layer->FillRect(0x01000001u, 0, 0, layer->Width, layer->Height);
    if (!grouping.Processing()) return -1;
    const int n = grouping.BoxCount();
    std::array<std::array<std::int64_t, 4>, 256> sums{};  // red, green, blue, pixels
    // Sums run over palette indices instead of pixels: each full 8-bit colour is weighted by its
    // number of uses, which gives the same total with at most 256 group lookups. The lookup must
    // shift the components by 2 just as the loop above did.
    for (int index = 0; index < 256; ++index) {
        if (uses[std::size_t(index)] == 0) continue;
        const platform::RGBQUAD& c = palette[index];
        const int g = grouping.GroupOf(c.rgbRed >> 2, c.rgbGreen >> 2, c.rgbBlue >> 2);
        if (g < 0) continue;
        auto& sum = sums[std::size_t(g)];
        const std::int64_t k = uses[std::size_t(index)];
        sum[0] += k * c.rgbRed, sum[1] += k * c.rgbGreen, sum[2] += k * c.rgbBlue, sum[3] += k;
    }
    for (int g = 1; g <= n; ++g) {
        const auto& sum = sums[std::size_t(g - 1)];
        const platform::RGBQUAD& six = grouping.ResultPalette()[std::size_t(g)];
        auto mean = [&](int component, int sixBits) {
            // Adding half the count rounds to the nearest value: three pixels with a red sum of
            // 500 give (500 + 1) / 3 = 167. A group without counted pixels has no mean and falls
            // back to its 6-bit value times 4.
            return sum[3] > 0 ? std::uint8_t((sum[std::size_t(component)] + sum[3] / 2) / sum[3]) : std::uint8_t(sixBits * 4);
        };
        // RGBQUAD starts with blue, hence components 2, 1, 0. Three numberings meet here: group g
        // of this loop has its sums at g - 1, its 6-bit colour at g and its result at g + 1.
        groups[std::size_t(g + 1)] = {mean(2, six.rgbBlue), mean(1, six.rgbGreen), mean(0, six.rgbRed), 0};
    }
    return n;
}

std::array<std::uint8_t, 256> NearestChosenMap(const platform::RGBQUAD* palette, int used,
                                               const std::vector<TChosenColour>& chosen)
{
    std::array<std::uint8_t, 256> map{};
    // Starting from the identity leaves index 0 and the indices above `used` unchanged.
    for (int c = 0; c < 256; ++c) map[std::size_t(c)] = std::uint8_t(c);
    for (int c = 1; c <= std::min(used, 255); ++c) {
        if (chosen.empty()) {
            map[std::size_t(c)] = 1;
            continue;
        }
        const platform::RGBQUAD& p = palette[c];
        int best = -1, bestDistance = 0;
        for (const TChosenColour& k : chosen) {
            const int d = std::abs(p.rgbRed - k.Red) + std::abs(p.rgbGreen - k.Green) + std::abs(p.rgbBlue - k.Blue);
            // The strict comparison lets the first of two equals win: for grey 100, chosen greys
            // 90 and 110 are both 30 away, and the earlier one stays.
            if (best < 0 || d < bestDistance) best = k.Index, bestDistance = d;
        }
        map[std::size_t(c)] = std::uint8_t(best);
    }
    return map;
}

std::int64_t MapIndices(const TGroupingTarget& target, const std::array<std::uint8_t, 256>& map)
{
    TUnionBitmap* layer = target.Layer;
    if (!layer || layer->BitsPerPixel != 8 || !layer->BeginScanLine()) return -1;
    const QRect box = target.Box();
    std::int64_t changed = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        std::uint8_t* row = layer->GetScanLine(y);
        std::int64_t before = changed;
        for (int x = box.left(); x <= box.right(); ++x) {
            const std::uint8_t v = map[row[x]];
            // Pixels the map leaves alone are skipped before the selection is asked, and they do
            // not count as changed.
            if (v == row[x] || !target.Inside(x, y)) continue;
            row[x] = v;
            ++changed;
        }
        if (changed != before) layer->SetScanLine(y);
    }
    layer->EndScanLine();
    return changed;
}

namespace {
using P = TFilterPattern;
// Cells: 0 1 2 / 3 4 5 / 6 7 8, 4 the pixel itself.
const P kPatterns[3][4] = {
    {P{0, 0, 0, 1, 1, 1, 0, 0, 0}, P{0, 0, 1, 0, 1, 0, 1, 0, 0}, P{0, 1, 0, 0, 1, 0, 0, 1, 0}, P{1, 0, 0, 0, 1, 0, 0, 0, 1}},
    {P{0, 1, 0, 1, 1, 1, 0, 1, 0}, P{1, 0, 1, 0, 1, 0, 1, 0, 1}, P{}, P{}},
    {P{1, 1, 1, 1, 1, 1, 1, 1, 1}, P{}, P{}, P{}},
};
} // namespace

const TFilterPattern& FilterPattern(int size, int variant)
{
    size = std::clamp(size, 0, 2);
    // The variant is limited by its own size, since the unused slots of the table are all zero and
    // would give a pattern in which no cell votes. Size 1 with variant 3 therefore gives variant
    // 1.
    return kPatterns[size][std::clamp(variant, 0, FilterVariantMaximum(size))];
}

// These limits must match the filled slots in each row of kPatterns: four, two and one.
int FilterVariantMaximum(int size) { return size <= 0 ? 3 : size == 1 ? 1 : 0; }

std::int64_t MajorityFilter(const TGroupingTarget& target, const TFilterPattern& pattern,
                            const std::array<bool, 256>& spared, TProgressSink* progress)
{
    TUnionBitmap* layer = target.Layer;
    if (!layer || layer->BitsPerPixel != 8) return -1;
    const QRect box = target.Box();
    const int W = box.width(), H = box.height();
    // A box this small consists of frame only, so there is nothing to filter; that is a result of
    // 0, not an error.
    if (W < 3 || H < 3) return 0;
    // Three rows of the layer as they were before the run, in a ring: each
    // row is copied before the pass writes it.
    std::vector<std::uint8_t> ring;
    try {
        ring.resize(std::size_t(W) * 3);
    } catch (const std::bad_alloc&) {
        return -1;
    }
    if (!layer->BeginScanLine()) return -1;
    // Row y lives in slot y mod 3, so each new row replaces the one no longer needed: at y = 4,
    // row 5 goes into slot 2 over row 2, while rows 3 and 4 stay.
    auto slot = [&](int y) { return ring.data() + std::size_t(y % 3) * std::size_t(W); };
    auto readBefore = [&](int y) { std::memcpy(slot(y), layer->GetScanLine(box.top() + y) + box.left(), std::size_t(W)); };
    std::array<int, 9> offsets{};
    int cells = 0;
    for (int i = 0; i < 9; ++i)
        if (pattern[std::size_t(i)]) offsets[std::size_t(cells++)] = i;
    if (progress) progress->Start(H - 1);
    readBefore(0);
    readBefore(1);
    std::int64_t changed = 0;
    std::array<std::uint8_t, 256> votes{};
    for (int y = 1; y <= H - 2; ++y) {
        readBefore(y + 1);
        const std::uint8_t* rows[3] = {slot(y - 1), slot(y), slot(y + 1)};
        std::uint8_t* out = layer->GetScanLine(box.top() + y) + box.left();
        const std::int64_t before = changed;
        for (int x = 1; x <= W - 2; ++x) {
            const std::uint8_t p = rows[1][x];
            if (spared[p] || !target.Inside(box.left() + x, box.top() + y)) continue;
            int best = 0;
            std::uint8_t colour = p;
            for (int k = 0; k < cells; ++k) {
                const int i = offsets[std::size_t(k)];
                // Cell 5, for example, is row 5 / 3 = 1, the pixel's own, and column x + 2 - 1,
                // its right neighbour.
                const std::uint8_t q = rows[i / 3][x + i % 3 - 1];
                // On a tie the colour that reaches the top count first wins: cells holding 7, 3,
                // 3, 7 in order elect 3.
                if (++votes[q] > best) best = votes[q], colour = q;
            }
            // Only the entries just used are cleared, which is cheaper than wiping all 256 for
            // each pixel. A vote left behind would count for the next pixel.
            for (int k = 0; k < cells; ++k) {
                const int i = offsets[std::size_t(k)];
                votes[rows[i / 3][x + i % 3 - 1]] = 0;
            }
            // When the winner is spared the pixel keeps its colour; the runner-up is not tried.
            if (!spared[colour] && best >= 2 && colour != p) {
                out[x] = colour;
                ++changed;
            }
        }
        if (changed != before) layer->SetScanLine(box.top() + y);
        // The last row, y = H - 2, reports H - 1, the total given to Start.
        if (progress) progress->Progress(y + 1);
    }
    layer->EndScanLine();
    if (progress) progress->Finish();
    return changed;
}

bool StepChangedPixels(TUnionBitmap& layer, const QRect& box)
{
    const int bytes = layer.BitsPerPixel / 8;
    TUndoManager* undo = layer.UndoManager();
    if (bytes < 1 || !undo) return true;
    // The before-rows read the open step's before-images.
    undo->UseStepAsReference(nullptr);
    if (!layer.BeginScanLine()) return true;
    // The layer's own rows are already open here, so a failure must close them before returning.
    if (!layer.BeginUndoScanLine()) {
        layer.EndScanLine();
        return true;
    }
    const QRect r = box.intersected(QRect(0, 0, layer.Width, layer.Height));
    bool differs = false;
    // The search ends at the first differing row. A box that misses the layer compares nothing and
    // gives false.
    for (int y = r.top(); y <= r.bottom() && !differs; ++y) {
        const std::uint8_t* now = layer.GetScanLine(y);
        const std::uint8_t* was = layer.GetUndoScanLine(y);
        differs = std::memcmp(now + r.left() * bytes, was + r.left() * bytes, std::size_t(r.width() * bytes)) != 0;
    }
    layer.EndUndoScanLine();
    layer.EndScanLine();
    return differs;
}
