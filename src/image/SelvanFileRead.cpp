/*
 * Reads a picture container in one forward pass: header, palette, small tag picture, then image
 * data whose layout depends on the version number. ReadContainer drives the pass and checks sizes
 * before asking for memory, while a TPixelSink decides what the pixels are built into, so the same
 * pass serves different kinds of target image. A sink gets Create first, then one of its row or
 * block readers, then Commit. In the current layouts palette, header and tag are read into locals
 * and reach the caller only after the sink has committed.
 */
#include "image/SelvanFile.h"
#include "image/SelvanFileInternal.h"

#include "colour/core/Palette.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "foundation/core/ProgramPaths.h"
#include "image/CompressedBlock.h"
#include "image/InputBounds.h"
#include "image/SelvanBitmap.h"
#include "platform/File.h"
#include "platform/PixelBuffer.h"
#include "platform/SvMemory.h"

#include <algorithm>
#include <climits>

#include <array>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

using platform::RGBQUAD;
using platform::TFile;

namespace {

// The fixed version of the kinds that keep an older layout; 0 for the others.
std::uint16_t FixedKindVersion(std::int8_t kind)
{
    switch (kind) {
    case 3:
    case 4:
        return 270;
    case 5:
        return 280;
    default:
        return 0;
    }
}

} // namespace

// Highest version accepted for this kind: ReadContainer refuses a larger number with
// ERR_NEWER_VERSION. Kind 5 stops at 280 whatever CurrentFileVersion holds.
std::uint16_t GetCurrentFileVersion(std::int8_t kind)
{
    if (const std::uint16_t fixed = FixedKindVersion(kind)) return fixed;
    // Set at start with the other format versions; the built-in value before that.
    return CurrentFileVersion > 0 ? std::uint16_t(CurrentFileVersion) : SELVAN_CURRENT_VERSION;
}

// Version from which the palette is read in layout 2. For kinds 3 to 5 it equals the highest
// accepted version, so kind 3 reads number 270 as layout 2 and 269 as layout 1.
std::uint16_t GetPaletteLayoutVersion(std::int8_t kind)
{
    if (const std::uint16_t fixed = FixedKindVersion(kind)) return fixed;
    return SELVAN_PALETTE2_VERSION;
}

namespace selvanfile {

// A negative size fails before the cast to an unsigned type could turn it into a huge one; a zero
// size succeeds without touching the file or the buffer.
bool ReadExact(TFile& file, void* buffer, std::int64_t size)
{
    if (size < 0) return false;
    if (size == 0) return true;
    return file.Read(buffer, std::size_t(size));
}

// Exchanges the contents member by member, which is how a finished bitmap takes the place of the
// caller's. A member added to TSelvanBitmap has to be swapped here too, or it would stay behind
// with the wrong picture.
void SwapSelvanBitmaps(TSelvanBitmap& a, TSelvanBitmap& b)
{
    std::swap(a.BottomUp, b.BottomUp);
    std::swap(a.Width, b.Width);
    std::swap(a.Height, b.Height);
    std::swap(a.BitsPerPixel, b.BitsPerPixel);
    std::swap(a.Handle, b.Handle);
    std::swap(a.ColorOrder, b.ColorOrder);
    std::swap(a.Region, b.Region);
}

// Depth 8 gives an indexed picture, every other depth a 24-bit one. The table is read only at
// depth 8 and must then hold 256 entries; a null image comes back when the picture could not be
// allocated.
QImage NewTagPicture(int depth, const RGBQUAD* table)
{
    QImage image(TAG_WIDTH, TAG_HEIGHT, depth == 8 ? QImage::Format_Indexed8 : QImage::Format_BGR888);
    if (image.isNull() || depth != 8) return image;
    QList<QRgb> colours;
    colours.reserve(256);
    for (int i = 0; i < 256; ++i) colours.append(qRgb(table[i].rgbRed, table[i].rgbGreen, table[i].rgbBlue));
    image.setColorTable(colours);
    return image;
}

void FillTagPicture(QImage& picture, const std::uint8_t* rows, int rowBytes)
{
    for (int y = 0; y < TAG_HEIGHT; ++y)
        std::memcpy(picture.scanLine(y), rows + std::size_t(y) * rowBytes, std::size_t(rowBytes));
}

bool MakeTagBitmap(TSelvanBitmap& target, int depth, const RGBQUAD* table, const std::uint8_t* rows, int rowBytes)
{
    // Built aside, so the target keeps its old content if creation fails; the swap comes after the
    // last step that can fail.
    TSelvanBitmap built;
    if (!built.Create(TAG_WIDTH, TAG_HEIGHT, depth == 8 ? 8 : 24, depth == 8 ? table : nullptr) ||
        !built.IsAllocated())
        return false;
    for (int y = 0; y < TAG_HEIGHT; ++y)
        std::memcpy(built.PixelRow(y), rows + std::size_t(y) * rowBytes, std::size_t(rowBytes));
    SwapSelvanBitmaps(target, built);
    return true;
}

std::array<RGBQUAD, 256> PaletteQuads(const TPalette& palette)
{
    std::array<std::uint32_t, 256> words{};
    palette.GetRGBQuads(words.data(), 256);
    std::array<RGBQUAD, 256> quads{};
    // The lowest byte of a word goes into the first member: 0x00112233 becomes 0x33, 0x22, 0x11
    // and a zero fourth byte.
    for (std::size_t i = 0; i < 256; ++i)
        quads[i] = RGBQUAD{std::uint8_t(words[i]), std::uint8_t(words[i] >> 8), std::uint8_t(words[i] >> 16), 0};
    return quads;
}

namespace {


// The sink of the single-bitmap overload.
class TSelvanSink final : public TPixelSink {
public:
    explicit TSelvanSink(TSelvanBitmap& target) : target_(target) {}

    bool Create(std::int32_t width, std::int32_t height, int bits, const RGBQUAD* palette) override {
        return built_.Create(width, height, bits, palette) && built_.IsAllocated();
    }
    bool PutRows(const std::uint8_t* buffer, std::int64_t stride, std::int32_t rowBytes, bool bottomUp) override {
        const std::int32_t n = std::min(rowBytes, built_.GetBytesPerLine());
        platform::CopyRows(built_.PixelRow(0), built_.GetBytesPerLine(), buffer, stride, built_.Height,
                           std::size_t(n), bottomUp);
        return true;
    }
    bool ReadSingleBitmapBlock(TFile& file, std::uint8_t mode) override { return built_.LoadFromHandle(file, mode); }
    bool ReadTiledBlock(TFile& file, std::uint8_t mode) override;
    // The caller's bitmap changes only here; its former content moves into built_ and stays with
    // the sink.
    bool Commit() override { SwapSelvanBitmaps(target_, built_); return true; }
    bool SingleBuffer() const override { return true; }

    TSelvanBitmap& Built() { return built_; }

private:
    TSelvanBitmap& target_;
    TSelvanBitmap built_;
};

} // namespace

std::unique_ptr<TPixelSink> MakeSelvanSink(TSelvanBitmap& target)
{
    return std::make_unique<TSelvanSink>(target);
}

// Defined with the tiled image's readers.
bool ReadTiledBlockIntoSelvan(TFile& file, std::uint8_t mode, TSelvanBitmap& built);

bool TSelvanSink::ReadTiledBlock(TFile& file, std::uint8_t mode)
{
    return ReadTiledBlockIntoSelvan(file, mode, built_);
}

std::uint32_t MemoryFailure(const char* file, int line)
{
    WriteExceptionLog(ERR_MEMORY, file, "LoadFromSelvanFile", line);
    return ERR_MEMORY;
}

namespace {

bool ValidSize(std::int32_t width, std::int32_t height)
{
    return width > 0 && height > 0 && width <= SELVAN_MAX_SIDE && height <= SELVAN_MAX_SIDE;
}

// Whether the image data the header announces can be in the bytes left;
// asked before the image is made.
bool ImageDataFits(TFile& file, const SelvanFileHeader& h)
{
    const std::int64_t w = h.Width, ht = h.Height;
    const std::int64_t packed = w * (h.BitsPerPixel / 8);
    // Below 220 the rows lie uncompressed and padded, so the exact byte count must be left. From
    // 220 a compressed block follows, unpacking to rows without padding for 220 and 221 (10 x 4 at
    // 24 bits makes 30 * 4 = 120 bytes) and to padded rows from 222 until the tiled versions.
    if (h.Number < 220) return platform::PaddedRowBytes(h.Width, h.BitsPerPixel) * ht <= inputbounds::BytesLeft(file);
    if (h.Number < 222) return inputbounds::CompressedBlockFits(file, std::uint64_t(packed * ht), h.Mode);
    if (h.Number < SELVAN_TILED_VERSION) {
        const std::int64_t line = platform::PaddedRowBytes(h.Width, h.BitsPerPixel);
        return inputbounds::CompressedBlockFits(file, std::uint64_t(line * ht), h.Mode);
    }
    return inputbounds::TiledBlockFits(file, h.Width, h.Height, h.Mode);
}

// Image data of versions 210 to 299 and 300 on.
std::uint32_t ReadImageData(TFile& file, const SelvanFileHeader& h, TPixelSink& sink)
{
    const std::int64_t w = h.Width, ht = h.Height;
    const int bpp = h.BitsPerPixel;
    const int bytesPerPixel = bpp / 8;
    const std::int64_t packed = w * bytesPerPixel;
    if (h.Number < 220) {
        const std::int64_t stride = platform::PaddedRowBytes(w, bpp);
        const std::int64_t total = stride * ht;
        if (total > file.Size() - file.Position()) return kFail;
        if (total > kMaxBufferBytes) return MemoryFailure();
        std::unique_ptr<std::uint8_t[]> buffer(new (std::nothrow) std::uint8_t[std::size_t(total)]());
        if (!buffer) return MemoryFailure();
        if (!ReadExact(file, buffer.get(), total)) return kFail;
        // The stride steps over the row padding, while only the packed bytes of each row are
        // wanted.
        if (!sink.PutRows(buffer.get(), stride, std::int32_t(packed), false)) return MemoryFailure();
        return SELVAN_OK;
    }
    if (h.Number < 222) {
        const std::int64_t total = packed * ht;
        if (total > kMaxBufferBytes) return MemoryFailure();
        // The size is clamped so that the 32-bit cast cannot wrap; a total that needed clamping is
        // refused by the next line, before anything is read into the smaller block.
        platform::TSvMemory<std::uint8_t> memory(std::int32_t(std::min<std::int64_t>(total, INT32_MAX)));
        if (total > INT32_MAX || !memory.IsAllocated() || !memory.Lock()) return MemoryFailure();
        if (!memory.ReadCompressed(file, h.Mode, ReadCompressedBlock)) return kFail;
        if (!sink.PutRows(memory.At(0), packed, std::int32_t(packed), false)) return MemoryFailure();
        return SELVAN_OK;
    }
    if (h.Number < SELVAN_TILED_VERSION) return sink.ReadSingleBitmapBlock(file, h.Mode) ? SELVAN_OK : kFail;
    return sink.ReadTiledBlock(file, h.Mode) ? SELVAN_OK : kFail;
}

} // namespace

// With a null sink the pass over a current layout ends after the tag and the image data stays
// unread; with a null tag the tag is skipped. topDown matters only to the older layout, which
// ReadLegacy handles.
std::uint32_t ReadContainer(TFile& file, TPalette& palette, SelvanFileHeader& header, TSelvanBitmap* tag,
                            bool topDown, std::int8_t kind, TPixelSink* sink, bool rejectNegativeSize)
{
    std::uint8_t head[SELVAN_HEADER_SIZE];
    if (!ReadExact(file, head, SELVAN_HEADER_SIZE)) return kFail;
    SelvanFileHeader h = SelvanFileHeader::FromBytes(head);
    // Anything without the signature, the method or the lowest version number is taken for the
    // older layout. That one is read from offset 0, because the header bytes have already been
    // consumed.
    if (h.Selvan != SELVAN_SIGNATURE || h.Method != SELVAN_METHOD || h.Number < SELVAN_FIRST_VERSION) {
        if (!file.Seek(0)) return kFail;
        return ReadLegacy(file, palette, header, topDown, sink);
    }
    if (h.Number > GetCurrentFileVersion(kind)) return ERR_NEWER_VERSION;

    TPalette pal(palette);
    std::uint16_t used = 0;
    if (!file.ReadU16(used)) return kFail;
    pal.SetUseColor(used);
    if (!pal.LoadFromHandle(file, h.Number >= GetPaletteLayoutVersion(kind) ? 2 : 1)) return kFail;

    std::uint16_t tagDepth = 0;
    if (!file.ReadU16(tagDepth)) return kFail;
    TSelvanBitmap newTag;
    if (tag) {
        if (!ReadTagIntoBitmap(file, newTag, tagDepth, pal)) return kFail;
        // These versions store the tag bottom row first, as the tag reader knows.
        if (h.Number < 222 && !newTag.FlipVertical()) return kFail;
    } else {
        // A seek runs past the end without complaint: the tag must be there.
        const std::int64_t skip = tagDepth == 8 ? 8000 : 24000;
        // 8000 is 80 x 100 pixels of one byte and 24000 the same at three bytes. Every depth but 8
        // counts as 24, as in ReadTagRows, so both branches leave the file at the same place.
        const std::int64_t at = file.Position();
        if (at < 0 || file.Size() - at < skip || !file.Seek(skip, platform::TSeekOrigin::Current)) return kFail;
    }
    // Matters when there is no sink, as ValidSize below would refuse such sizes anyway.
    if (rejectNegativeSize && (h.Width < 0 || h.Height < 0)) return kFail;

    if (sink) {
        if (!ValidSize(h.Width, h.Height) || (h.BitsPerPixel != 8 && h.BitsPerPixel != 24)) return kFail;
        const std::int64_t bytes = platform::PaddedRowBytes(h.Width, h.BitsPerPixel) * h.Height;
        // Versions before the tiled ones pass through one whole buffer even for a tiled target, so
        // the limit holds for them too; only a tiled block going into a sink without a single
        // buffer may exceed it.
        if ((h.Number < SELVAN_TILED_VERSION || sink->SingleBuffer()) && bytes > kMaxBufferBytes)
            return MemoryFailure();
        if (!ImageDataFits(file, h)) return kFail;
        const auto quads = PaletteQuads(pal);
        if (!sink->Create(h.Width, h.Height, h.BitsPerPixel, h.BitsPerPixel == 8 ? quads.data() : nullptr))
            return MemoryFailure();
        const std::uint32_t status = ReadImageData(file, h, *sink);
        if (status != SELVAN_OK) return status;
        if (!sink->Commit()) return MemoryFailure();
    }
    // No failure return follows, so header, palette and tag change together.
    header = h;
    palette = pal;
    if (tag) SwapSelvanBitmaps(*tag, newTag);
    return SELVAN_OK;
}

} // namespace selvanfile

// Reads into a single bitmap. A null image makes no sink, so the call then serves to fetch the
// header and palette; the tag is not delivered in either case.
std::uint32_t LoadFromSelvanFile(TFile& file, TPalette& palette, SelvanFileHeader& header, bool topDown,
                                 std::int8_t kind, TSelvanBitmap* image)
{
    LOG_SCOPE("");
    std::unique_ptr<selvanfile::TPixelSink> sink;
    if (image) sink = selvanfile::MakeSelvanSink(*image);
    return selvanfile::ReadContainer(file, palette, header, nullptr, topDown, kind, sink.get(), false);
}

// ---- tag readers ----

namespace {

bool ReadTagRows(TFile& file, std::uint16_t depth, std::vector<std::uint8_t>& rows, int& rowBytes)
{
    rowBytes = depth == 8 ? TAG_WIDTH : TAG_WIDTH * 3;
    rows.assign(std::size_t(rowBytes) * TAG_HEIGHT, 0);
    return selvanfile::ReadExact(file, rows.data(), std::int64_t(rows.size()));
}

} // namespace

bool ReadTBitmapTag(TFile& file, QImage& picture, std::uint16_t depth, const TPalette& palette)
{
    LOG_SCOPE("");
    // The temporary colour array lives until the end of this statement, which is enough because
    // NewTagPicture copies the colours. Making the picture before reading means a failed
    // allocation leaves the file position alone.
    QImage image = selvanfile::NewTagPicture(depth, selvanfile::PaletteQuads(palette).data());
    if (image.isNull()) {
        WriteExceptionLog(ERR_MEMORY, __FILE__, "ReadTBitmapTag", __LINE__);
        return false;
    }
    std::vector<std::uint8_t> rows;
    int rowBytes = 0;
    if (!ReadTagRows(file, depth, rows, rowBytes)) {
        WriteExceptionLog(ERR_FILE_READ, __FILE__, "ReadTBitmapTag", __LINE__);
        return false;
    }
    selvanfile::FillTagPicture(image, rows.data(), rowBytes);
    picture = std::move(image);
    return true;
}

// Reads before it builds, so a memory failure comes back with the file already past the tag. The
// target changes only through the swap in MakeTagBitmap.
bool ReadTagIntoBitmap(TFile& file, TSelvanBitmap& target, std::uint16_t depth, const TPalette& palette)
{
    LOG_SCOPE("");
    std::vector<std::uint8_t> rows;
    int rowBytes = 0;
    if (!ReadTagRows(file, depth, rows, rowBytes)) {
        WriteExceptionLog(ERR_FILE_READ, __FILE__, "ReadTBitmapTag", __LINE__);
        return false;
    }
    if (!selvanfile::MakeTagBitmap(target, depth, selvanfile::PaletteQuads(palette).data(), rows.data(), rowBytes)) {
        WriteExceptionLog(ERR_MEMORY, __FILE__, "ReadTBitmapTag", __LINE__);
        return false;
    }
    return true;
}
