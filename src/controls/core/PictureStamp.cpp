#include "controls/core/PictureStamp.h"

#include <cstddef>

namespace {

// Whether tile i of a step's image is left out because its stencil tile is
// blank and all transparent: the compositor does not read it.
bool HiddenByStencil(const TUnionBitmap* stencil, int i)
{
    if (!stencil || !stencil->Layout().states[0][std::size_t(i)].Blank) return false;
    const COLORREF back = stencil->BlankColor(i);
    return stencil->BitsPerPixel == 8 ? std::uint8_t(back) == 0xFF : (back & 0xFF) != 0;
}

// One image's share of the key; false when a tile with pixels it shows was
// written since its reduced copies were made, or is not current at a reduced
// level. A tile its blank transparent stencil hides (stencil given) counts by
// the stencil's blank tile alone.
bool AddImage(const TUnionBitmap* b, const TUnionBitmap* stencil, int level, std::vector<std::uint64_t>& key)
{
    key.push_back(reinterpret_cast<std::uintptr_t>(b));
    if (!b) return true;
    key.push_back(std::uint64_t(std::uint32_t(b->Width)) << 32 | std::uint32_t(b->Height));
    key.push_back(std::uint64_t(b->BitsPerPixel) << 32 | std::uint32_t(b->GetBackColor()));
    const TTileLayout& layout = b->Layout();
    const int count = layout.Count();
    key.push_back(std::uint64_t(count));
    std::uint64_t blank = 0;
    for (int i = 0; i < count; ++i) {
        const TTileState& s0 = layout.states[0][std::size_t(i)];
        if (s0.Blank) {
            blank |= std::uint64_t(1) << (i & 63);
            // One of its own colour shows that colour, not the background.
            if (s0.HasOwnBack) key.push_back(std::uint64_t(std::uint32_t(i)) << 32 | s0.OwnBack);
        } else if ((s0.Modified || (level > 0 && !layout.states[std::size_t(level)][std::size_t(i)].Current)) &&
                   !HiddenByStencil(stencil, i)) {
            return false;
        }
        if ((i & 63) == 63 || i == count - 1) {
            key.push_back(blank);
            blank = 0;
        }
    }
    return true;
}

bool MakeKey(std::span<const TComposeStep> steps, int level, std::int32_t width, std::int32_t height,
             TPictureSource source, std::vector<std::uint64_t>& key)
{
    key.clear();
    if (level < 0 || level >= kLevelCount || steps.empty()) return false;
    key.push_back(TUnionBitmap::ReducedCopiesMade());
    key.push_back(TileChangesNoted());
    key.push_back(std::uint64_t(level) << 48 | std::uint64_t(std::uint32_t(width)) << 24 | std::uint32_t(height));
    key.push_back(std::uint64_t(std::uint32_t(source.x)) << 32 | std::uint32_t(source.y));
    key.push_back(std::uint64_t(std::uint32_t(source.w)) << 32 | std::uint32_t(source.h));
    for (const TComposeStep& step : steps)
        if (!AddImage(step.image, step.stencil, level, key) || !AddImage(step.stencil, nullptr, level, key))
            return false;
    return true;
}

} // namespace

bool TPictureStamp::Holds(std::span<const TComposeStep> steps, int level, std::int32_t width, std::int32_t height,
                          TPictureSource source) const
{
    if (key_.empty()) return false;
    std::vector<std::uint64_t> now;
    return MakeKey(steps, level, width, height, source, now) && now == key_;
}

void TPictureStamp::Remember(std::span<const TComposeStep> steps, int level, std::int32_t width, std::int32_t height,
                             TPictureSource source)
{
    if (!MakeKey(steps, level, width, height, source, key_)) key_.clear();
}
