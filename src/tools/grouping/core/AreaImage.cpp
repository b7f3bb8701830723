#include "tools/grouping/core/AreaImage.h"

#include "image/UnionBitmap.h"

#include <algorithm>
#include <cstring>
#include <new>

bool TAreaImage::Read(TUnionBitmap& image, const TSelectionMask* selection)
{
    if (image.BitsPerPixel != 24) return false;
    const QRect whole(0, 0, image.Width, image.Height);
    const bool masked = selection && !selection->Empty();
    box_ = masked ? selection->Bounds.intersected(whole) : whole;
    const std::size_t count = std::size_t(std::max(0, box_.width())) * std::size_t(std::max(0, box_.height()));
    try {
        bgr_.assign(count * 3, 0);
        inside_.clear();
        if (masked) inside_.assign(count, 0);
    } catch (const std::bad_alloc&) {
        bgr_ = {}, inside_ = {};
        return false;
    }
    if (count == 0) return true;
    if (!image.BeginScanLine()) return false;
    const std::size_t rowBytes = std::size_t(box_.width()) * 3;
    for (int y = 0; y < box_.height(); ++y) {
        const std::uint8_t* row = image.GetScanLineRange(box_.top() + y, box_.left(), box_.width());
        std::memcpy(bgr_.data() + std::size_t(y) * rowBytes, row + std::size_t(box_.left()) * 3, rowBytes);
        if (!masked) continue;
        const int dx = box_.left() - selection->Bounds.left(), dy = box_.top() - selection->Bounds.top();
        for (int x = 0; x < box_.width(); ++x) inside_[At(x, y)] = selection->At(x + dx, y + dy) ? 1 : 0;
    }
    image.EndScanLine();
    return true;
}

std::int64_t TAreaImage::WriteBack(TUnionBitmap& image) const
{
    if (box_.isEmpty()) return 0;
    if (!image.BeginScanLine()) return -1;
    std::int64_t written = 0;
    for (int y = 0; y < box_.height(); ++y) {
        std::uint8_t* row = image.GetScanLineRange(box_.top() + y, box_.left(), box_.width()) + std::size_t(box_.left()) * 3;
        const std::uint8_t* copy = bgr_.data() + std::size_t(y) * std::size_t(box_.width()) * 3;
        std::int64_t before = written;
        for (int x = 0; x < box_.width(); ++x) {
            if (std::memcmp(row + 3 * x, copy + 3 * x, 3) == 0) continue;
            std::memcpy(row + 3 * x, copy + 3 * x, 3);
            ++written;
        }
        if (written != before) image.SetScanLineRange(box_.top() + y, box_.left(), box_.width());
    }
    image.EndScanLine();
    return written;
}

bool TAreaImage::IndexColours(const std::vector<TListColour>& list)
{
    const std::size_t count = bgr_.size() / 3;
    try {
        index_.assign(count, kUnlisted);
    } catch (const std::bad_alloc&) {
        return false;
    }
    // The list's colours in a small open-addressed table; a colour stands
    // for its last entry.
    constexpr std::size_t kSlots = 1024;
    std::vector<TListColour> keys(kSlots, 0xFFFFFFFF);
    std::vector<std::uint8_t> values(kSlots, kUnlisted);
    auto slot = [](TListColour c) { return std::size_t((c * 2654435761u) >> 22) & (kSlots - 1); };
    for (std::size_t k = 0; k < list.size() && k < kUnlisted; ++k) {
        const TListColour c = list[k] & 0xFFFFFF;
        std::size_t s = slot(c);
        while (keys[s] != 0xFFFFFFFF && keys[s] != c) s = (s + 1) & (kSlots - 1);
        keys[s] = c;
        values[s] = std::uint8_t(k);
    }
    TListColour last = 0xFFFFFFFF;
    std::uint8_t lastIndex = kUnlisted;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* p = bgr_.data() + 3 * i;
        const TListColour c = TListColour(p[2]) | TListColour(p[1]) << 8 | TListColour(p[0]) << 16;
        if (c != last) {
            last = c;
            std::size_t s = slot(c);
            while (keys[s] != 0xFFFFFFFF && keys[s] != c) s = (s + 1) & (kSlots - 1);
            lastIndex = keys[s] == c ? values[s] : kUnlisted;
        }
        index_[i] = lastIndex;
    }
    return true;
}

TRowProgress::TRowProgress(TProgressSink* sink, std::int64_t total) : sink_(sink)
{
    if (sink_) sink_->Start(int(std::min<std::int64_t>(total, 0x7FFFFFFF)));
}

TRowProgress::~TRowProgress()
{
    if (sink_) sink_->Finish();
}

void TRowProgress::Step(std::int64_t rows)
{
    position_ += rows;
    if (sink_) sink_->Progress(int(std::min<std::int64_t>(position_, 0x7FFFFFFF)));
}
