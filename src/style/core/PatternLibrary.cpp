/*
 * Keeps the ordered pattern list in memory and moves it to and from a library file, and works out
 * whole-number zooms for showing pictures. Reading goes through the same two add methods as
 * editing, so the image and colour counts stay in step with the list. Sizes and counts from a file
 * are checked against the bytes left in it before memory is taken for them. An image item has Kind
 * 0 and owns its bitmap; a colour item has Kind 1 and none.
 */
#include "style/core/PatternLibrary.h"

#include "platform/AtomicSave.h"
#include "platform/File.h"

#include <QDir>
#include <QFileInfo>

namespace {
constexpr std::uint8_t kPatternBlockMode = 2;

// The fields add up to 2 + 4 * 4 + 1 = 19 bytes, the kRecordBytes that ReadEntries counts with.
// ReadPatternRecord has to keep the same order and widths.
bool WritePatternRecord(platform::TFile& file, const TPatternItem& item) {
    return file.WriteI16(item.BitsPerPixel) && file.WriteI32(item.Width) && file.WriteI32(item.Height) &&
           file.WriteI32(item.Kind) && file.WriteI32(item.Color) && file.WriteU8(item.Selected);
}

bool ReadPatternRecord(platform::TFile& file, TPatternItem& item) {
    return file.ReadI16(item.BitsPerPixel) && file.ReadI32(item.Width) && file.ReadI32(item.Height) &&
           file.ReadI32(item.Kind) && file.ReadI32(item.Color) && file.ReadU8(item.Selected);
}

// Whether a stored picture's size can be made before its block is read: the
// block's length (peeked, the file left where it was) must lie in the file
// and, compressed, be able to unpack to the picture at zlib's best ratio.
bool PlausiblePicture(const TPatternItem& item, platform::TFile& file) {
    using L = TPatternLibraryLimits;
    if (item.BitsPerPixel != 24 || item.Width <= 0 || item.Height <= 0 || item.Width > L::kMaxSide ||
        item.Height > L::kMaxSide)
        return false;
    // The side limit alone is not enough: 16384 x 16384 pixels at 3 bytes pass it but are far
    // beyond 64 MiB.
    const std::int64_t bytes = TSelvanBitmap::PixelBytes(item.Width, item.Height, 24);
    if (bytes <= 0 || bytes > L::kMaxPictureBytes)
        return false;
    // The position is restored after the peek because LoadFromHandle reads the block from its
    // length on.
    const std::int64_t at = file.Position();
    std::uint32_t stored = 0;
    if (!file.ReadU32(stored) || !file.Seek(at))
        return false;
    // The 4 is the length field itself. A block of 100 stored bytes may stand for at most 100 *
    // 1032 + 64 = 103264 bytes of pixels.
    return std::int64_t(stored) <= file.Size() - at - 4 && bytes <= std::int64_t(stored) * L::kMaxInflation + 64;
}
} // namespace

// The item owns its own copy, so the caller's picture may go away afterwards. Unlike DeletePattern
// and Clear, adding leaves the changed flag alone.
bool TPatternLibraryModel::AddImagePattern(const TSelvanBitmap& picture) {
    auto copy = std::make_unique<TSelvanBitmap>();
    if (!picture.IsAllocated() || !copy->Create(picture.Width, picture.Height, 24, nullptr))
        return false;
    // The copy converts an 8-bit picture through its palette.
    picture.CopyTo(*copy);
    TPatternItem item;
    item.Width = picture.Width;
    item.Height = picture.Height;
    item.Kind = 0;
    item.Bitmap = std::move(copy);
    items_.push_back(std::move(item));
    ++imageCount_;
    return true;
}

void TPatternLibraryModel::AddColorPattern(std::int32_t colour) {
    TPatternItem item;
    item.Kind = 1;
    item.Color = colour;
    items_.push_back(std::move(item));
    ++colorCount_;
}

void TPatternLibraryModel::DeletePattern(int i) {
    if (i < 0 || i >= Count())
        return;
    (items_[std::size_t(i)].Kind == 0 ? imageCount_ : colorCount_) -= 1;
    // Erased only after the counter was lowered, since that step still reads the item's Kind.
    // Later patterns move down by one index.
    items_.erase(items_.begin() + i);
    changed_ = true;
}

void TPatternLibraryModel::Clear() {
    changed_ = true;
    items_.clear();
    imageCount_ = colorCount_ = 0;
}

void TPatternLibraryModel::SelectPattern(int i) {
    // Walks the whole list so that at most one pattern remains selected.
    for (int k = 0; k < Count(); ++k)
        items_[std::size_t(k)].Selected = k == i ? 1 : 0;
}

int TPatternLibraryModel::SelectedIndex() const {
    for (int k = 0; k < Count(); ++k)
        if (items_[std::size_t(k)].Selected)
            return k;
    return -1;
}

bool TPatternLibraryModel::WriteToHandle(platform::TFile& file) const {
    return file.WriteI32(Count()) && WriteEntries(file);
}

bool TPatternLibraryModel::WriteEntries(platform::TFile& file) const {
    for (const TPatternItem& item : items_) {
        if (!WritePatternRecord(file, item))
            return false;
        // The bitmap is used without a null check, which relies on AddImagePattern being the one
        // place that makes Kind 0 items.
        if (item.Kind == 0 && !item.Bitmap->SaveToHandle(file, kPatternBlockMode))
            return false;
    }
    return true;
}

bool TPatternLibraryModel::ReadFromHandle(platform::TFile& file) {
    std::int32_t count = 0;
    return file.ReadI32(count) && ReadEntries(file, count);
}

bool TPatternLibraryModel::ReadEntries(platform::TFile& file, std::int32_t count) {
    if (count < 0)
        return false;
    // Every pattern takes at least its record: a count the file cannot hold is damage.
    const std::int64_t left = file.Size() - file.Position();
    // With 190 bytes left, for instance, a count above 10 is refused before anything is read.
    if (count > left / TPatternLibraryLimits::kRecordBytes)
        return false;
    for (std::int32_t n = 0; n < count; ++n) {
        TPatternItem read;
        if (!ReadPatternRecord(file, read))
            return false;
        // Any nonzero Kind is taken as a colour and stored as Kind 1. The stored selection is not
        // carried over for either sort, so patterns arrive unselected.
        if (read.Kind != 0) {
            AddColorPattern(read.Color);
            continue;
        }
        TSelvanBitmap picture;
        // The order matters: the size is judged first, then the memory is taken, then the block is
        // unpacked into it.
        if (!PlausiblePicture(read, file) || !picture.Create(read.Width, read.Height, 24, nullptr) ||
            !picture.LoadFromHandle(file, kPatternBlockMode))
            return false;
        if (!AddImagePattern(picture))
            return false;
    }
    return true;
}

bool TPatternLibraryModel::SaveLibraryFile(const QString& path) const {
    platform::ForceDirectories(QFileInfo(path).path());
    return platform::SaveFileAtomically(path, [this](platform::TFile& file) { return WriteToHandle(file); });
}

bool TPatternLibraryModel::LoadLibraryFile(const QString& path) {
    platform::TFile file(path, platform::TFileMode::Read);
    if (!file.IsOpen())
        return false;
    // Cleared only once the file is open, so a failed open keeps the old list. Clear also raises
    // the changed flag.
    Clear();
    // The result is not passed on: a file damaged midway still gives true, with the patterns
    // before the damage kept.
    ReadFromHandle(file);
    return true;
}

QString PatternLibraryPath(const QString& binDir) {
    return QDir(binDir).filePath(QStringLiteral("Drapesmith/PatternLibrary.cpl"));
}

TFitZoom FitZoom(int w, int h, int boxWidth, int boxHeight) {
    TFitZoom zoom;
    // A picture without area has no largest enlargement: it is shown as it is.
    if (w <= 0 || h <= 0 || boxWidth <= 0 || boxHeight <= 0)
        return zoom;
    if (w > boxWidth || h > boxHeight) {
        // Finds the smallest divisor that fits both sides: 1000 x 300 in a 100 x 100 box still
        // gives 111 at 9, so it stops at 10 with 100 x 30.
        while (w / zoom.out > boxWidth || h / zoom.out > boxHeight)
            ++zoom.out;
        zoom.width = w / zoom.out;
        zoom.height = h / zoom.out;
    } else {
        // Tests the next factor before taking it: 30 x 20 in a 100 x 100 box reaches 3, since 4
        // would need a width of 120, and shows as 90 x 60.
        while (w * (zoom.in + 1) <= boxWidth && h * (zoom.in + 1) <= boxHeight)
            ++zoom.in;
        zoom.width = w * zoom.in;
        zoom.height = h * zoom.in;
    }
    return zoom;
}
