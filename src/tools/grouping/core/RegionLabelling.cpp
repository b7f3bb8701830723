/*
 * Replaces small connected regions of given colours in a copy of the area, one filter colour at a
 * time. Each round labels the regions with a union-find, counts pixels per root, tallies candidate
 * colours around the small ones, and repaints these. The next round sees the repainted copy, so
 * specks turned into a later filter colour count as part of its regions. The image is written only
 * after the last round, and running out of memory earlier leaves it as it was.
 */
#include "tools/grouping/core/RegionLabelling.h"

#include "image/UnionBitmap.h"

#include <algorithm>
#include <new>

namespace {

constexpr std::int32_t kLargestSmall = 65535;

// Labels the pixels of one colour with the root of their eight-way region;
// -1 for other pixels and the outer frame.
class TRegions {
public:
    bool Allocate(std::size_t count)
    {
        try {
            label.assign(count, -1);
            parent.reserve(1024);
        } catch (const std::bad_alloc&) {
            return false;
        }
        return true;
    }
    // Walks up to the root and points each visited label at its grandparent on the way, which
    // keeps later walks short.
    std::int32_t Find(std::int32_t a)
    {
        while (parent[std::size_t(a)] != a) {
            parent[std::size_t(a)] = parent[std::size_t(parent[std::size_t(a)])];
            a = parent[std::size_t(a)];
        }
        return a;
    }
    void Join(std::int32_t a, std::int32_t b)
    {
        a = Find(a), b = Find(b);
        // The smaller root always wins, so a parent is never larger than its label and no cycle
        // can form.
        if (a != b) parent[std::size_t(std::max(a, b))] = std::min(a, b);
    }
    std::vector<std::int32_t> label;
    std::vector<std::int32_t> parent;
};

} // namespace

TFilterStatus LabelingFilter(TUnionBitmap& image, const std::vector<TListColour>& filterColours,
                             const std::vector<TListColour>& candidates, std::int32_t sizeLimit,
                             TProgressSink* progress, const TSelectionMask* selection, std::int64_t* changed)
{
    if (changed) *changed = 0;
    if (filterColours.empty()) return TFilterStatus::Done;
    if (candidates.empty()) return TFilterStatus::NoCandidates;
    if (image.BitsPerPixel != 24) return TFilterStatus::NotFullColour;
    // A limit of 0 or less makes no region small, as each has at least one pixel.
    const std::int32_t limit = std::clamp(sizeLimit, 0, kLargestSmall);
    // Each colour takes 11 steps a row: 6 for labelling, 2 for sizes, 2 for neighbours and 1 for
    // repainting. A skipped colour reports all 11 at once.
    TRowProgress steps(progress, std::int64_t(image.Height) * std::int64_t(filterColours.size()) * 11);
    TAreaImage area;
    if (!area.Read(image, selection)) return TFilterStatus::Memory;
    const int w = area.Width(), h = area.Height();
    TRegions regions;
    if (!regions.Allocate(std::size_t(w) * std::size_t(h))) return TFilterStatus::Memory;
    const bool masked = selection && !selection->Empty();
    for (const TListColour colour : filterColours) {
        // A selection whose box is narrower or lower than the limit is left alone.
        if (masked && (h < limit || w < limit)) {
            steps.Step(11 * std::int64_t(h));
            continue;
        }
        std::fill(regions.label.begin(), regions.label.end(), -1);
        regions.parent.clear();
        // Labels joined with the earlier neighbours: left, upper left, above, upper right.
        try {
            // The frame is left out, so every neighbour index below is valid without a check, and
            // the frame's labels stay -1.
            for (int y = 1; y + 1 < h; ++y)
                for (int x = 1; x + 1 < w; ++x) {
                    const std::size_t i = area.At(x, y);
                    if (!area.Has(i, colour) || !area.Inside(i)) continue;
                    std::int32_t own = -1;
                    for (const std::size_t j : {i - 1, i - std::size_t(w) - 1, i - std::size_t(w), i - std::size_t(w) + 1}) {
                        const std::int32_t l = regions.label[j];
                        if (l < 0) continue;
                        // The first labelled neighbour gives the label and the others are joined
                        // to it. Where two arms labelled 0 and 1 meet, the pixel takes one label
                        // and parent[1] becomes 0.
                        if (own < 0) own = l;
                        else regions.Join(own, l);
                    }
                    if (own < 0) {
                        own = std::int32_t(regions.parent.size());
                        regions.parent.push_back(own);
                    }
                    regions.label[i] = own;
                }
        } catch (const std::bad_alloc&) {
            return TFilterStatus::Memory;
        }
        steps.Step(6 * std::int64_t(h));
        // Sizes by root; the small regions get a row of neighbour counts each.
        const std::size_t labels = regions.parent.size();
        std::vector<std::int64_t> size;
        std::vector<std::int32_t> small;  // root -> row of counts, -1 when not small
        std::vector<std::uint32_t> counts;
        try {
            size.assign(labels, 0);
            // Replaces each label by its root and counts it there, so from here on labels can be
            // compared directly and a joined label that is no root keeps size 0.
            for (std::size_t i = 0; i < regions.label.size(); ++i)
                if (regions.label[i] >= 0) ++size[std::size_t(regions.label[i] = regions.Find(regions.label[i]))];
            small.assign(labels, -1);
            std::int32_t rows = 0;
            // Only small regions get a row, which keeps the table at small regions times
            // candidates.
            for (std::size_t l = 0; l < labels; ++l)
                if (size[l] > 0 && size[l] <= limit) small[l] = rows++;
            counts.assign(std::size_t(rows) * candidates.size(), 0);
        } catch (const std::bad_alloc&) {
            return TFilterStatus::Memory;
        }
        steps.Step(2 * std::int64_t(h));
        for (int y = 1; y + 1 < h; ++y)
            for (int x = 1; x + 1 < w; ++x) {
                const std::size_t i = area.At(x, y);
                const std::int32_t l = regions.label[i];
                if (l < 0 || small[std::size_t(l)] < 0) continue;
                std::uint32_t* row = counts.data() + std::size_t(small[std::size_t(l)]) * candidates.size();
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const std::size_t j = area.At(x + dx, y + dy);
                        // Pixels of the filter colour are passed over, even those outside the
                        // selection. Any other pixel counts once for each region pixel it touches,
                        // so one in a corner of the region can count three times.
                        if ((dx == 0 && dy == 0) || area.Has(j, colour)) continue;
                        for (std::size_t k = 0; k < candidates.size(); ++k)
                            if (area.Has(j, candidates[k])) ++row[k];
                    }
            }
        steps.Step(2 * std::int64_t(h));
        // The choice: the largest count, a later candidate winning a tie.
        std::vector<std::uint32_t> choice(counts.size() / candidates.size(), 0);
        for (std::size_t r = 0; r < choice.size(); ++r) {
            const std::uint32_t* row = counts.data() + r * candidates.size();
            std::size_t best = 0;
            for (std::size_t k = 0; k < candidates.size(); ++k)
                if (row[k] >= row[best]) best = k;
            choice[r] = std::uint32_t(best);
        }
        for (std::size_t i = 0; i < regions.label.size(); ++i) {
            const std::int32_t l = regions.label[i];
            // Painting waits until all choices are made, so no region's count is changed by
            // another's new colour.
            if (l >= 0 && small[std::size_t(l)] >= 0) area.Set(i, candidates[choice[std::size_t(small[std::size_t(l)])]]);
        }
        steps.Step(h);
    }
    const std::int64_t written = area.WriteBack(image);
    if (written < 0) return TFilterStatus::Memory;
    if (changed) *changed = written;
    return TFilterStatus::Done;
}
