#include "tools/grouping/core/SmallRegionRemoval.h"

#include "image/UnionBitmap.h"
#include "tools/grouping/core/FlagThinning.h"

#include <algorithm>
#include <array>

TFilterStatus EraseOrganization(TUnionBitmap& image, const std::vector<TListColour>& colours,
                                const TSelectionMask* selection, TProgressSink* progress, std::int64_t* changed)
{
    if (changed) *changed = 0;
    if (colours.size() > std::size_t(kMaxListColours)) return TFilterStatus::TooManyColours;
    if (image.BitsPerPixel != 24) return TFilterStatus::NotFullColour;
    TAreaImage area;
    if (!area.Read(image, selection) || !area.IndexColours(colours)) return TFilterStatus::Memory;
    const int w = area.Width(), h = area.Height();
    const int n = int(colours.size());
    TRowProgress steps(progress, 5 * std::int64_t(h) * n);
    if (w < 7 || h < 7) return TFilterStatus::Done;
    if (std::uint64_t(w) * std::uint64_t(h) > 0xFFFFFFFFu) return TFilterStatus::Memory;
    TFlagImage flags;
    std::vector<std::vector<std::uint32_t>> pixels;
    if (!InitFlags(area, flags) || !PixelsByColour(area, n, pixels)) return TFilterStatus::Memory;
    std::vector<std::pair<std::uint32_t, std::uint8_t>> repaints;
    std::array<int, kMaxListColours> counts{};
    for (int c = 0; c < n; ++c) {
        std::vector<std::uint32_t>& own = pixels[std::size_t(c)];
        // Pixels appended by earlier colours' repaints come out of row order;
        // no pass depends on the order of the centres.
        if (!RaiseFlags(area, own, flags)) return TFilterStatus::Memory;
        steps.Step(2 * std::int64_t(h));
        ThinFlags(flags, 2);
        ClearSolidBlocks(area, std::uint8_t(c), flags);
        steps.Step(h);
        repaints.clear();
        for (const std::uint32_t i : flags.Centres) {
            const int x = int(i % std::uint32_t(w)), y = int(i / std::uint32_t(w));
            if (x < 3 || x + 3 >= w || y < 3 || y + 3 >= h) continue;
            std::fill_n(counts.begin(), n, 0);
            for (int dy = -2; dy <= 2; ++dy) {
                const std::size_t base = area.At(x - 2, y + dy);
                for (int dx = 0; dx < 5; ++dx) {
                    const std::uint8_t k = area.Index(base + std::size_t(dx));
                    if (k != kUnlisted) ++counts[k];
                }
            }
            int present = 0, chosen = 0;
            for (int k = 0; k < n; ++k) {
                if (counts[std::size_t(k)] > 0) ++present;
                if (counts[std::size_t(k)] >= counts[std::size_t(chosen)]) chosen = k;
            }
            if (present >= 2 && chosen != c) repaints.emplace_back(i, std::uint8_t(chosen));
        }
        LowerFlags(own, flags);
        steps.Step(2 * std::int64_t(h));
        try {
            for (const auto& [i, k] : repaints) {
                area.Set(i, colours[k]);
                area.SetIndex(i, k);
                // A colour still to come cleans its new pixels too.
                if (k > c) pixels[k].push_back(i);
            }
        } catch (const std::bad_alloc&) {
            return TFilterStatus::Memory;
        }
        own = {};
    }
    const std::int64_t written = area.WriteBack(image);
    if (written < 0) return TFilterStatus::Memory;
    if (changed) *changed = written;
    return TFilterStatus::Done;
}
