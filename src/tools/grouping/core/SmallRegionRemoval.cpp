/*
 * Repaints thin specks and stripes of listed colours with the colour that dominates around them.
 * The image is first turned into a map of list indexes; each list entry in turn is collected,
 * thinned to centre pixels and voted on in that map, and WriteEntries carries the result back to
 * the image at the end. A failure on the way therefore returns before any repaint reaches the
 * image, and the list order influences the result.
 */
#include "tools/grouping/core/SmallRegionRemoval.h"

#include "image/UnionBitmap.h"
#include "tools/grouping/core/FlagThinning.h"

#include <algorithm>
#include <array>

TFilterStatus EraseOrganization(TUnionBitmap& image, const std::vector<TListColour>& colours,
                                const TSelectionMask* selection, TProgressSink* progress, std::int64_t* changed)
{
    // Set first, so that a caller sees 0 on the early returns as well.
    if (changed) *changed = 0;
    if (colours.size() > std::size_t(kMaxListColours)) return TFilterStatus::TooManyColours;
    if (image.BitsPerPixel != 24) return TFilterStatus::NotFullColour;
    TAreaImage area;
    // Decisions and repaints work on list entries alone.
    if (!area.ReadIndex(image, selection, colours)) return TFilterStatus::Memory;
    const int w = area.Width(), h = area.Height();
    const int n = int(colours.size());
    // Five steps a row for each entry: two after collecting, one after thinning and two after the
    // vote. The three Step calls below must add up to this total.
    TRowProgress steps(progress, 5 * std::int64_t(h) * n);
    if (w < 7 || h < 7) return TFilterStatus::Done;
    // Thinning hands out centres as 32-bit positions y * w + x, so the area must not hold more
    // pixels than such a number can address.
    if (std::uint64_t(w) * std::uint64_t(h) > 0xFFFFFFFFu) return TFilterStatus::Memory;
    TColourThinning thinning;
    std::vector<std::pair<std::uint32_t, std::uint8_t>> repaints;
    std::array<int, kMaxListColours> counts{};
    const std::uint8_t* index = area.IndexData();
    for (int c = 0; c < n; ++c) {
        // The entry's pixels as the earlier entries' repaints left them.
        if (!thinning.Collect(area, std::uint8_t(c))) return TFilterStatus::Memory;
        steps.Step(2 * std::int64_t(h));
        if (!thinning.Thin(area, 2)) return TFilterStatus::Memory;
        thinning.ClearSolidBlocks(area);
        steps.Step(h);
        repaints.clear();
        try {
            for (const std::uint32_t i : thinning.Centres()) {
                const int x = int(i % std::uint32_t(w)), y = int(i / std::uint32_t(w));
                // Centres in the outer three rows and columns are skipped, which also keeps the 5
                // x 5 window inside the area. An area under 7 pixels either way has no centre left
                // and returned above.
                if (x < 3 || x + 3 >= w || y < 3 || y + 3 >= h) continue;
                std::fill_n(counts.begin(), n, 0);
                for (int dy = -2; dy <= 2; ++dy) {
                    const std::uint8_t* p = index + area.At(x - 2, y + dy);
                    for (int dx = 0; dx < 5; ++dx)
                        if (p[dx] != kUnlisted) ++counts[p[dx]];
                }
                int present = 0, chosen = 0;
                for (int k = 0; k < n; ++k) {
                    if (counts[std::size_t(k)] > 0) ++present;
                    // The >= lets the later entry win a tie: counts of 10, 10 and 5 choose entry
                    // 1.
                    if (counts[std::size_t(k)] >= counts[std::size_t(chosen)]) chosen = k;
                }
                // A window with a single listed colour, or one in which the entry itself wins,
                // leaves the pixel as it is.
                if (present >= 2 && chosen != c) repaints.emplace_back(i, std::uint8_t(chosen));
            }
        } catch (const std::bad_alloc&) {
            return TFilterStatus::Memory;
        }
        steps.Step(2 * std::int64_t(h));
        // Applied after the whole vote, so each centre of this entry is judged on the same map and
        // not on its neighbours' fresh repaints.
        for (const auto& [i, k] : repaints) area.SetIndex(i, k);
    }
    const std::int64_t written = area.WriteEntries(image, colours);
    if (written < 0) return TFilterStatus::Memory;
    if (changed) *changed = written;
    return TFilterStatus::Done;
}
