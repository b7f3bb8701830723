/*
 * Copies a rectangle of a bitmap, together with its selection mask, into a capture that owns both,
 * and keeps such captures in one ordered list. MakeCapture either returns a finished capture or
 * null, and the insert methods ignore null, so a failed capture can be passed straight on without
 * changing the list. Position carries meaning: newer captures go to the front, and Insert leaves a
 * fill capture ahead of them.
 */
#include "shell/core/CaptureList.h"

#include "image/UnionBitmap.h"

#include <algorithm>

TCaptureData::TCaptureData() = default;
TCaptureData::~TCaptureData() = default;

std::unique_ptr<TCaptureData> MakeCapture(TUnionBitmap& bitmap, const QRect& bounds,
                                          const std::vector<std::uint8_t>& inside, std::uint8_t kind) {
    // The rectangle must lie wholly on the bitmap; it is not clipped. On a bitmap 100 wide, a
    // rectangle starting at 90 and 20 wide is cut to 10, differs from bounds and gives null.
    const QRect area = bounds.intersected(QRect(0, 0, bitmap.Width, bitmap.Height));
    if (area.isEmpty() || area != bounds || inside.size() != std::size_t(bounds.width()) * std::size_t(bounds.height()))
        return nullptr;
    auto capture = std::make_unique<TCaptureData>();
    capture->Kind = kind;
    capture->Rect = area;
    // Whole bytes per pixel are needed for the row copy, so depths under 8 bits give 0 and are
    // refused.
    const int bytes = bitmap.BitsPerPixel / 8;
    if (bytes < 1)
        return nullptr;
    // Only an 8-bit source fills the palette; at other depths it stays all zero.
    platform::RGBQUAD palette[256] = {};
    if (bitmap.BitsPerPixel == 8)
        bitmap.GetColors(0, 256, palette);
    capture->Image = std::make_unique<TUnionBitmap>();
    if (!capture->Image->Create(area.width(), area.height(), bitmap.BitsPerPixel, palette))
        return nullptr;
    // Rows are packed without padding, and the read and the write must use this same stride.
    const int stride = area.width() * bytes;
    std::vector<std::uint8_t> pixels(std::size_t(stride) * std::size_t(area.height()));
    // QRect's right and bottom are the last pixels inside, while this rectangle ends one past
    // them: left 10 and width 5 give right 14, so 15 is stored.
    const TTileRect source{area.left(), area.top(), area.right() + 1, area.bottom() + 1};
    if (!bitmap.ReadRowSegment(pixels.data(), stride, source) ||
        !capture->Image->WriteRowSegment(pixels.data(), stride, {0, 0, area.width(), area.height()}))
        return nullptr;
    // A grey ramp in which entry i has the level i, so the selection bytes can be stored unchanged
    // as palette indices.
    platform::RGBQUAD grey[256] = {};
    for (int i = 0; i < 256; ++i)
        grey[i] = {std::uint8_t(i), std::uint8_t(i), std::uint8_t(i), 0};
    capture->Mask = std::make_unique<TUnionBitmap>();
    if (!capture->Mask->Create(area.width(), area.height(), 8, grey) ||
        !capture->Mask->WriteRowSegment(inside.data(), area.width(), {0, 0, area.width(), area.height()}))
        return nullptr;
    return capture;
}

void TCaptureList::Overwrite(std::unique_ptr<TCaptureData> capture) {
    if (!capture)
        return;
    // Only the first menu capture goes; later ones stay. It is erased before the insert, since
    // inserting into a vector invalidates the iterator.
    const auto first = std::find_if(items_.begin(), items_.end(), [](const auto& c) { return c->Kind == ckMenu; });
    if (first != items_.end())
        items_.erase(first);
    items_.insert(items_.begin(), std::move(capture));
}

void TCaptureList::Insert(std::unique_ptr<TCaptureData> capture) {
    if (!capture)
        return;
    // The empty test comes first because front() on an empty vector is undefined.
    const bool fillFirst = !items_.empty() && items_.front()->Kind == ckFill;
    items_.insert(items_.begin() + (fillFirst ? 1 : 0), std::move(capture));
}

void TCaptureList::InsertFront(std::unique_ptr<TCaptureData> capture) {
    if (capture)
        items_.insert(items_.begin(), std::move(capture));
}

void TCaptureList::DeleteKind(std::uint8_t kind) {
    items_.erase(std::remove_if(items_.begin(), items_.end(), [kind](const auto& c) { return c->Kind == kind; }),
                 items_.end());
}

bool TCaptureList::HasMenuCapture() const {
    return std::any_of(items_.begin(), items_.end(), [](const auto& c) { return c->Kind == ckMenu; });
}

TCaptureList& CaptureList() {
    static TCaptureList list;
    return list;
}
