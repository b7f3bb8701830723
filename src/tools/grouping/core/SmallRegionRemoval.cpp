#include "tools/grouping/core/SmallRegionRemoval.h"

#include "image/UnionBitmap.h"
#include "tools/grouping/core/FlagThinning.h"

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
    TFlagImage flags;
    std::vector<std::pair<std::size_t, std::uint8_t>> repaints;
    std::array<int, kMaxListColours> counts{};
    for (int c = 0; c < n; ++c) {
        if (!MakeFlags(area, std::uint8_t(c), flags)) return TFilterStatus::Memory;
        steps.Step(2 * std::int64_t(h));
        ThinFlags(flags, 2);
        ClearSolidBlocks(area, std::uint8_t(c), flags);
        steps.Step(h);
        repaints.clear();
        for (int y = 3; y + 3 < h; ++y) {
            const std::uint8_t* row = flags.Flags.data() + area.At(0, y);
            for (int x = 3; x + 3 < w; ++x) {
                if ((row[x] & (kFlag | kFixed)) != kFlag) continue;
                counts.fill(0);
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
                if (present >= 2 && chosen != c) repaints.emplace_back(area.At(x, y), std::uint8_t(chosen));
            }
        }
        steps.Step(2 * std::int64_t(h));
        for (const auto& [i, k] : repaints) {
            area.Set(i, colours[k]);
            area.SetIndex(i, k);
        }
    }
    const std::int64_t written = area.WriteBack(image);
    if (written < 0) return TFilterStatus::Memory;
    if (changed) *changed = written;
    return TFilterStatus::Done;
}
