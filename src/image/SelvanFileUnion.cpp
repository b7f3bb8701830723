// The container's tiled-image side: reading into a tiled image built aside
// and moved into the caller's image on success, and the writer.
#include "image/SelvanFile.h"
#include "image/SelvanFileInternal.h"

#include "colour/core/Palette.h"
#include "foundation/core/CallTrace.h"
#include "image/SelvanBitmap.h"
#include "image/UnionBitmap.h"
#include "image/UnionBitmapCommit.h"
#include "platform/File.h"

#include <cstring>

using platform::RGBQUAD;
using platform::TFile;

namespace selvanfile {

namespace {

// Copies rows into an image through its row access.
template <class TImage>
bool PutRowsInto(TImage& image, const std::uint8_t* buffer, std::int64_t stride, std::int32_t rowBytes, bool bottomUp)
{
    // Row access has to be opened before the first GetScanLine and closed after the last row; if
    // it cannot be opened, nothing is copied.
    if (!image.BeginScanLine()) return false;
    const std::int32_t h = image.Height;
    const std::int32_t n = std::min(rowBytes, image.GetBytesPerLine());
    for (std::int32_t i = 0; i < h; ++i) {
        // With bottomUp and 4 rows, source row 0 lands in row 3 and source row 3 in row 0.
        const std::int32_t y = bottomUp ? h - 1 - i : i;
        std::uint8_t* row = image.GetScanLine(y);
        std::memcpy(row, buffer + stride * i, std::size_t(n));
        image.SetScanLine(y);
    }
    image.EndScanLine();
    return true;
}

// Builds a tiled image aside from the target. Create comes first, then one of the readers, then
// Commit; before that last step the target is only asked for its back colour. The target and the
// progress sink are not owned, so both must outlive this object.
class TUnionSink final : public TPixelSink {
public:
    TUnionSink(TUnionBitmap& target, TProgressSink* progress) : target_(target), progress_(progress) {}

    bool Create(std::int32_t width, std::int32_t height, int bits, const RGBQUAD* palette) override {
        // The table is copied because ReadSingleBitmapBlock and Commit need it after Create has
        // returned; the copy takes 256 entries.
        if (palette) std::memcpy(palette_, palette, sizeof palette_);
        hasPalette_ = palette != nullptr;
        built_.SetBackColor(target_.GetBackColor());
        return built_.Create(width, height, bits, palette);
    }
    bool PutRows(const std::uint8_t* buffer, std::int64_t stride, std::int32_t rowBytes, bool bottomUp) override {
        return PutRowsInto(built_, buffer, stride, rowBytes, bottomUp);
    }
    bool ReadSingleBitmapBlock(TFile& file, std::uint8_t mode) override {
        // The block holds the picture in one piece, so it is decoded into an ordinary bitmap
        // first. Both images exist at once until the rows have been carried over.
        TSelvanBitmap whole;
        if (!whole.Create(built_.Width, built_.Height, built_.BitsPerPixel, hasPalette_ ? palette_ : nullptr) ||
            !whole.IsAllocated() || !whole.LoadFromHandle(file, mode))
            return false;
        return PutRowsInto(built_, whole.PixelRow(0), whole.GetBytesPerLine(), whole.GetBytesPerLine(), false);
    }
    bool ReadTiledBlock(TFile& file, std::uint8_t mode) override {
        return built_.LoadFromHandle(file, mode, progress_);
    }
    // The built tiles' pixel memory moves into the caller's freshly created
    // image; nothing is copied through the swap file.
    bool Commit() override { return unioncommit::CommitBuiltImage(target_, built_, hasPalette_ ? palette_ : nullptr); }
    // Lifts the kMaxBufferBytes limit in ReadContainer for tiled versions only; older ones still
    // need one whole buffer.
    bool SingleBuffer() const override { return false; }

private:
    TUnionBitmap& target_;
    TProgressSink* progress_;
    TUnionBitmap built_;
    RGBQUAD palette_[256] = {};
    bool hasPalette_ = false;
};

} // namespace

std::unique_ptr<TPixelSink> MakeUnionSink(TUnionBitmap& target, TProgressSink* progress)
{
    return std::make_unique<TUnionSink>(target, progress);
}

// The tiled block read into a single bitmap through a temporary tiled image.
bool ReadTiledBlockIntoSelvan(TFile& file, std::uint8_t mode, TSelvanBitmap& built)
{
    // The bitmap must already be created, as its size, depth and colours shape the temporary
    // image. Its pixels are written only once the whole block has been read and row access is
    // open.
    TUnionBitmap temp;
    RGBQUAD palette[256] = {};
    if (built.BitsPerPixel == 8) built.GetColors(0, 256, palette);
    if (!temp.Create(built.Width, built.Height, built.BitsPerPixel, built.BitsPerPixel == 8 ? palette : nullptr))
        return false;
    if (!temp.LoadFromHandle(file, mode, nullptr)) return false;
    if (!temp.BeginScanLine()) return false;
    const std::int32_t n = std::min(temp.GetBytesPerLine(), built.GetBytesPerLine());
    for (std::int32_t y = 0; y < built.Height; ++y) std::memcpy(built.PixelRow(y), temp.GetScanLine(y), std::size_t(n));
    temp.EndScanLine();
    return true;
}

} // namespace selvanfile

// With a null image the image data of a current layout stays unread. Negative sizes in its header
// are refused even then, unlike in the single-bitmap overload.
std::uint32_t LoadFromSelvanFile(TFile& file, TPalette& palette, SelvanFileHeader& header, TSelvanBitmap* tag,
                                 bool topDown, std::int8_t kind, TUnionBitmap* image, TProgressSink* progress)
{
    LOG_SCOPE("");
    std::unique_ptr<selvanfile::TPixelSink> sink;
    if (image) sink = selvanfile::MakeUnionSink(*image, progress);
    return selvanfile::ReadContainer(file, palette, header, tag, topDown, kind, sink.get(), true);
}

// Writes in the order ReadContainer reads: header, used colour count, palette, tag depth, tag,
// image. The header goes out as given apart from Reserved, so its size, depth and mode must
// already describe the image data. A false return can come after part of the data is written, and
// nothing is rolled back here.
bool SaveToSelvanFile(TFile& file, const TPalette& palette, const SelvanFileHeader& header, TSelvanBitmap& tag,
                      TUnionBitmap* image, const TSelvanRect* rect, TProgressSink* progress)
{
    LOG_SCOPE("");
    SelvanFileHeader h = header;
    h.Reserved.fill(0);
    const auto bytes = h.ToBytes();
    if (!file.Write(bytes.data(), bytes.size())) return false;
    if (!file.WriteU16(palette.GetUseColor())) return false;
    if (!palette.SaveToHandle(file, h.Number >= SELVAN_PALETTE2_VERSION ? 2 : 1)) return false;
    // The tag is always 80 x 100 at 8 or 24 bits: the readers skip it by that size.
    if (!tag.IsAllocated() || tag.Width != TAG_WIDTH || tag.Height != TAG_HEIGHT ||
        (tag.BitsPerPixel != 8 && tag.BitsPerPixel != 24))
        return false;
    if (!file.WriteU16(tag.BitsPerPixel) || !tag.SaveToHandle(file, 0)) return false;
    // Without an image the tag is the last thing written; ReadContainer can read such a file when
    // it is given no sink.
    if (!image) return true;
    // Its readers give blank tiles the default white: others are written drawn.
    if (rect) {
        const TTileRect r{rect->left, rect->top, rect->right, rect->bottom};
        return image->SaveRectToHandle(file, h.Mode, r, false, kDefaultBackColor);
    }
    return image->SaveToHandle(file, h.Mode, false, progress, kDefaultBackColor);
}
