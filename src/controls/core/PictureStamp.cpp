#include "controls/core/PictureStamp.h"

#include <cstddef>

namespace {

// One image's share of the key; false when a tile with pixels is not current
// at the level (its reduced copy is to be made again from changed pixels).
bool AddImage(const TUnionBitmap* b, int level, std::vector<std::uint64_t>& key)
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
        } else if (s0.Modified || !layout.states[std::size_t(level)][std::size_t(i)].Current) {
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
             std::vector<std::uint64_t>& key)
{
    key.clear();
    if (level < 1 || level >= kLevelCount || steps.empty()) return false;
    key.push_back(TUnionBitmap::ReducedCopiesMade());
    key.push_back(std::uint64_t(level) << 48 | std::uint64_t(std::uint32_t(width)) << 24 | std::uint32_t(height));
    for (const TComposeStep& step : steps)
        if (!AddImage(step.image, level, key) || !AddImage(step.stencil, level, key)) return false;
    return true;
}

} // namespace

bool TPictureStamp::Holds(std::span<const TComposeStep> steps, int level, std::int32_t width,
                          std::int32_t height) const
{
    if (key_.empty()) return false;
    std::vector<std::uint64_t> now;
    return MakeKey(steps, level, width, height, now) && now == key_;
}

void TPictureStamp::Remember(std::span<const TComposeStep> steps, int level, std::int32_t width, std::int32_t height)
{
    if (!MakeKey(steps, level, width, height, key_)) key_.clear();
}
