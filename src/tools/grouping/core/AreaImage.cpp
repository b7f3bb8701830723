/*
 * Copies a box of a 24-bit image into memory for a filter to work on, then puts back only the
 * pixels that came out different. There are two routes: Read, IndexColours if entries are needed,
 * then WriteBack carries whole pixels; ReadIndex, then WriteEntries carries one list entry a
 * pixel. Both take the box and the selection bytes from ReadBox, and their buffers run row after
 * row over that box. The stored box also decides where the write calls paint, so they belong with
 * the image that was read.
 */
#include "tools/grouping/core/AreaImage.h"

#include "image/UnionBitmap.h"

#include <algorithm>
#include <cstring>
#include <new>

// Without a selection inside_ stays empty, which Inside takes as every pixel being in.
bool TAreaImage::ReadBox(TUnionBitmap& image, const TSelectionMask* selection)
{
    if (image.BitsPerPixel != 24) return false;
    const QRect whole(0, 0, image.Width, image.Height);
    const bool masked = selection && !selection->Empty();
    box_ = masked ? selection->Bounds.intersected(whole) : whole;
    // A selection wholly off the image leaves a box without area: the count is 0 and the callers
    // stop before opening any rows.
    const std::size_t count = std::size_t(std::max(0, box_.width())) * std::size_t(std::max(0, box_.height()));
    try {
        inside_.clear();
        if (masked) inside_.resize(count);
    } catch (const std::bad_alloc&) {
        inside_ = {};
        return false;
    }
    if (!masked) return true;
    // The mask is addressed from its own corner, but the box was clipped to the image. With
    // selection bounds starting at x = -5 the box starts at 0, dx is 5, and box column 0 reads
    // mask column 5.
    const int dx = box_.left() - selection->Bounds.left(), dy = box_.top() - selection->Bounds.top();
    for (int y = 0; y < box_.height(); ++y)
        for (int x = 0; x < box_.width(); ++x) inside_[At(x, y)] = selection->At(x + dx, y + dy) ? 1 : 0;
    return true;
}

bool TAreaImage::Read(TUnionBitmap& image, const TSelectionMask* selection)
{
    if (!ReadBox(image, selection)) return false;
    const std::size_t count = std::size_t(std::max(0, box_.width())) * std::size_t(std::max(0, box_.height()));
    try {
        bgr_.resize(count * 3);  // every row is copied in below
    } catch (const std::bad_alloc&) {
        bgr_ = {}, inside_ = {};
        return false;
    }
    if (count == 0) return true;
    if (!image.BeginScanLine()) return false;
    const std::size_t rowBytes = std::size_t(box_.width()) * 3;
    for (int y = 0; y < box_.height(); ++y) {
        // The returned pointer stands at column 0 of the image row, hence the step of three bytes
        // for each column left of the box.
        const std::uint8_t* row = image.GetScanLineRange(box_.top() + y, box_.left(), box_.width());
        std::memcpy(bgr_.data() + std::size_t(y) * rowBytes, row + std::size_t(box_.left()) * 3, rowBytes);
    }
    image.EndScanLine();
    return true;
}

// Comparing first gives the count of real changes and spares unchanged rows the SetScanLineRange
// call. The inside bytes are not consulted, so a filter must itself leave pixels outside the
// selection alone.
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

namespace {

// The list's colours in a small open-addressed table; a colour stands for
// its last entry. Runs of one colour are looked up once.
class TListLookup {
public:
    // Masking to 24 bits keeps every colour distinct from the free-slot mark 0xFFFFFFFF. A
    // repeated colour finds its own slot again and overwrites the value, so its last entry wins.
    // Entries stop at 254, since 255 means unlisted.
    explicit TListLookup(const std::vector<TListColour>& list) : keys_(kSlots, 0xFFFFFFFF), values_(kSlots, kUnlisted)
    {
        for (std::size_t k = 0; k < list.size() && k < kUnlisted; ++k) {
            const TListColour c = list[k] & 0xFFFFFF;
            const std::size_t s = Slot(c);
            keys_[s] = c;
            values_[s] = std::uint8_t(k);
        }
    }
    // The entries of `count` pixels of blue, green, red bytes.
    void IndexRow(const std::uint8_t* bgr, std::size_t count, std::uint8_t* index)
    {
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint8_t* p = bgr + 3 * i;
            // Packs the bytes as the list does: blue 0x10, green 0x20, red 0x30 become 0x102030.
            const TListColour c = TListColour(p[2]) | TListColour(p[1]) << 8 | TListColour(p[0]) << 16;
            if (c != last_) {
                last_ = c;
                const std::size_t s = Slot(c);
                lastIndex_ = keys_[s] == c ? values_[s] : kUnlisted;
            }
            index[i] = lastIndex_;
        }
    }

private:
    // At most 255 colours share these slots, so a free one remains and the probe in Slot ends. The
    // wrap-around mask needs a power of two.
    static constexpr std::size_t kSlots = 1024;
    // The slot holding c, or the free slot where it would go.
    std::size_t Slot(TListColour c) const
    {
        // The product wraps at 32 bits and its top ten bits, 0 to 1023, pick the first slot to
        // try.
        std::size_t s = std::size_t((c * 2654435761u) >> 22) & (kSlots - 1);
        while (keys_[s] != 0xFFFFFFFF && keys_[s] != c) s = (s + 1) & (kSlots - 1);
        return s;
    }
    std::vector<TListColour> keys_;
    std::vector<std::uint8_t> values_;
    // No packed pixel has this value, so the first pixel is looked up.
    TListColour last_ = 0xFFFFFFFF;
    std::uint8_t lastIndex_ = kUnlisted;
};

} // namespace

// Works from the pixel copy, so it must follow Read; after ReadIndex the copy is empty and the
// index would become empty too.
bool TAreaImage::IndexColours(const std::vector<TListColour>& list)
{
    const std::size_t count = bgr_.size() / 3;
    try {
        index_.resize(count);  // every entry is written below
    } catch (const std::bad_alloc&) {
        return false;
    }
    TListLookup(list).IndexRow(bgr_.data(), count, index_.data());
    return true;
}

bool TAreaImage::ReadIndex(TUnionBitmap& image, const TSelectionMask* selection, const std::vector<TListColour>& list)
{
    // From here the index alone describes the area; Pixel, Has, Set and WriteBack need a new Read
    // first.
    bgr_ = {};
    if (!ReadBox(image, selection)) return false;
    const std::size_t count = std::size_t(std::max(0, box_.width())) * std::size_t(std::max(0, box_.height()));
    try {
        index_.resize(count);  // every entry is written below
    } catch (const std::bad_alloc&) {
        index_ = {}, inside_ = {};
        return false;
    }
    if (count == 0) return true;
    if (!image.BeginScanLine()) return false;
    TListLookup lookup(list);
    for (int y = 0; y < box_.height(); ++y) {
        const std::uint8_t* row = image.GetScanLineRange(box_.top() + y, box_.left(), box_.width());
        lookup.IndexRow(row + std::size_t(box_.left()) * 3, std::size_t(box_.width()), index_.data() + At(0, y));
    }
    image.EndScanLine();
    return true;
}

std::int64_t TAreaImage::WriteEntries(TUnionBitmap& image, const std::vector<TListColour>& list) const
{
    if (box_.isEmpty()) return 0;
    if (!image.BeginScanLine()) return -1;
    std::int64_t written = 0;
    for (int y = 0; y < box_.height(); ++y) {
        std::uint8_t* row = image.GetScanLineRange(box_.top() + y, box_.left(), box_.width()) + std::size_t(box_.left()) * 3;
        const std::uint8_t* index = index_.data() + At(0, y);
        const std::int64_t before = written;
        for (int x = 0; x < box_.width(); ++x) {
            // An unlisted pixel carries 255, past the end of a list of up to 255 colours, so the
            // image keeps it.
            if (index[x] >= list.size()) continue;
            const TListColour c = list[index[x]];
            std::uint8_t* p = row + 3 * x;
            if (p[0] == std::uint8_t(c >> 16) && p[1] == std::uint8_t(c >> 8) && p[2] == std::uint8_t(c)) continue;
            p[0] = std::uint8_t(c >> 16), p[1] = std::uint8_t(c >> 8), p[2] = std::uint8_t(c);
            ++written;
        }
        if (written != before) image.SetScanLineRange(box_.top() + y, box_.left(), box_.width());
    }
    image.EndScanLine();
    return written;
}

// Start here and Finish in the destructor pair up on every return from a filter. Without a sink
// nothing is reported and Cancelled stays false.
TRowProgress::TRowProgress(TProgressSink* sink, std::int64_t total) : sink_(sink)
{
    if (sink_) sink_->Start(int(std::min<std::int64_t>(total, 0x7FFFFFFF)));
}

TRowProgress::~TRowProgress()
{
    if (sink_) sink_->Finish();
}

bool TRowProgress::Cancelled() const { return sink_ && sink_->Cancelled(); }

void TRowProgress::Step(std::int64_t rows)
{
    // The position is kept in 64 bits and capped only when reported, so a huge count stays at the
    // int maximum instead of wrapping.
    position_ += rows;
    if (sink_) sink_->Progress(int(std::min<std::int64_t>(position_, 0x7FFFFFFF)));
}
