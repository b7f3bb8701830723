/*
 * Repaints thin lines of one colour by working on a copy of the area: the colours are indexed, the
 * outline pixels thinned to centres, and each centre judged by the listed colours in its 3 x 3
 * block. Chosen repaints are collected first, then set in the area and written to the image in one
 * go, so a return before that leaves the image as it was.
 */
#include "tools/grouping/core/OutlineRemoval.h"

#include "image/UnionBitmap.h"
#include "tools/grouping/core/FlagThinning.h"

#include <algorithm>
#include <array>

TFilterStatus EraseOutLine(TUnionBitmap& image, const std::vector<TListColour>& colours, TListColour outline,
                           const TSelectionMask* selection, TProgressSink* progress, std::int64_t* changed)
{
    if (changed) *changed = 0;
    if (colours.size() > std::size_t(kMaxListColours)) return TFilterStatus::TooManyColours;
    if (image.BitsPerPixel != 24) return TFilterStatus::NotFullColour;
    int outlineIndex = -1;
    for (std::size_t k = 0; k < colours.size(); ++k)
        if (colours[k] == outline) outlineIndex = int(k);
    // An outline colour the list lacks cleans nothing.
    if (outlineIndex < 0) return TFilterStatus::Done;
    TRowProgress steps(progress, 25 * std::int64_t(image.Height));
    TAreaImage area;
    if (!area.Read(image, selection) || !area.IndexColours(colours)) return TFilterStatus::Memory;
    const int w = area.Width(), h = area.Height();
    steps.Step(2 * std::int64_t(h));
    // A centre needs a full ring of neighbours, which a smaller area cannot give.
    if (w < 3 || h < 3) return TFilterStatus::Done;
    // Centres are held as 32-bit pixel indices, so the area's pixel count has to fit in 32 bits.
    if (std::uint64_t(w) * std::uint64_t(h) > 0xFFFFFFFFu) return TFilterStatus::Memory;
    TColourThinning thinning;
    if (!thinning.Collect(area, std::uint8_t(outlineIndex)) || !thinning.Thin(area, 5)) return TFilterStatus::Memory;
    thinning.ClearSolidBlocks(area);
    steps.Step(20 * std::int64_t(h));

    // Decisions read the area as it was; the repaints are kept apart until the end.
    std::vector<std::pair<std::size_t, std::uint8_t>> repaints;
    std::array<int, kMaxListColours> counts{};
    const int n = int(colours.size());
    for (const std::uint32_t i : thinning.Centres()) {
        std::fill_n(counts.begin(), n, 0);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                // A negative dy or dx wraps as an unsigned value, and the sum wraps back to the
                // right index. This holds only for centres off the area's outer frame.
                const std::uint8_t k = area.Index(i + std::size_t(dy) * std::size_t(w) + std::size_t(dx));
                if (k != kUnlisted) ++counts[k];
            }
        const std::uint8_t* p = area.Pixel(i);
        const int B = p[0], G = p[1], R = p[2];
        int present = 0, chosen = -1;
        // Above any possible product, since 255 * 255 * 255 is 16,581,375, so the first candidate
        // is taken.
        std::int64_t best = 100000000;
        for (int k = 0; k < n; ++k) {
            if (counts[std::size_t(k)] <= 0) continue;
            ++present;
            if (k == outlineIndex) continue;
            const TListColour c = colours[std::size_t(k)];
            const std::int64_t product = std::int64_t(int((c >> 16) & 0xFF) - B) * (int((c >> 8) & 0xFF) - G) *
                                         (int(c & 0xFF) - R);
            // The sign counts, so this is no distance: a large negative product beats a close
            // match. From a black centre, white gives 16,581,375 and pure blue gives 0, so blue
            // wins. A tie goes to the later colour.
            if (product <= best) best = product, chosen = k;
        }
        // The centre pixel is in the count too, so three means the outline colour and two others.
        if (present >= 3 && chosen >= 0) repaints.emplace_back(i, std::uint8_t(chosen));
    }
    steps.Step(2 * std::int64_t(h));
    for (const auto& [i, k] : repaints) area.Set(i, colours[k]);
    const std::int64_t written = area.WriteBack(image);
    if (written < 0) return TFilterStatus::Memory;
    if (changed) *changed = written;
    return TFilterStatus::Done;
}
