#pragma once
// Shared pieces of the container readers: the target an image is read into
// (built aside and committed only on success) and the common read of header,
// palette, tag and image data.
#include "foundation/core/ErrorLog.h"
#include "image/SelvanFile.h"
#include "platform/PixelTypes.h"

#include <QImage>
#include <array>
#include <cstdint>
#include <memory>

namespace platform { class TFile; }

namespace selvanfile {

// A new image built beside the caller's and swapped in by Commit.
class TPixelSink {
public:
    virtual ~TPixelSink() = default;
    virtual bool Create(std::int32_t width, std::int32_t height, int bits, const platform::RGBQUAD* palette) = 0;
    // Rows of rowBytes bytes, stride apart in the buffer; row i of the buffer
    // goes to image row i, or to row height - 1 - i when bottomUp is set.
    virtual bool PutRows(const std::uint8_t* buffer, std::int64_t stride, std::int32_t rowBytes, bool bottomUp) = 0;
    // H rows of padded bytes per line in one compressed block.
    virtual bool ReadSingleBitmapBlock(platform::TFile& file, std::uint8_t mode) = 0;
    // The tiled image block.
    virtual bool ReadTiledBlock(platform::TFile& file, std::uint8_t mode) = 0;
    virtual bool Commit() = 0;
    // The whole image lives in one buffer (bounded in size by the readers).
    virtual bool SingleBuffer() const = 0;
};

std::unique_ptr<TPixelSink> MakeSelvanSink(TSelvanBitmap& target);
std::unique_ptr<TPixelSink> MakeUnionSink(TUnionBitmap& target, TProgressSink* progress);

// The whole read; tag may be null. Fills palette, header and tag (and the
// sink's image) only when everything succeeded.
std::uint32_t ReadContainer(platform::TFile& file, TPalette& palette, SelvanFileHeader& header, TSelvanBitmap* tag,
                            bool topDown, std::int8_t kind, TPixelSink* sink, bool rejectNegativeSize);

// Legacy layout, from offset 0 (the first 32 bytes already read are in head).
std::uint32_t ReadLegacy(platform::TFile& file, TPalette& palette, SelvanFileHeader& header, bool topDown,
                         TPixelSink* sink);

std::array<platform::RGBQUAD, 256> PaletteQuads(const TPalette& palette);

// An empty tag picture: indexed with the table for depth 8, else
// blue-green-red; null when it cannot be made.
QImage NewTagPicture(int depth, const platform::RGBQUAD* table);
// Copies TAG_HEIGHT rows of rowBytes, top row first, into a tag picture.
void FillTagPicture(QImage& picture, const std::uint8_t* rows, int rowBytes);
// Makes a tag bitmap (8-bit with the table, else 24-bit) from its rows and
// swaps it into target; false when it cannot be made.
bool MakeTagBitmap(TSelvanBitmap& target, int depth, const platform::RGBQUAD* table, const std::uint8_t* rows,
                   int rowBytes);

// Swaps the pixel memory and description of two closed bitmaps.
void SwapSelvanBitmaps(TSelvanBitmap& a, TSelvanBitmap& b);

// Bound of the images that are held in one buffer.
constexpr std::int64_t kMaxBufferBytes = std::int64_t(1) << 30;

// A read failure, and a memory failure logged at the reader's line.
constexpr std::uint32_t kFail = ERR_FILE_READ;
std::uint32_t MemoryFailure(const char* file = __builtin_FILE(), int line = __builtin_LINE());

// Reads exactly size bytes; false on a short read.
bool ReadExact(platform::TFile& file, void* buffer, std::int64_t size);

} // namespace selvanfile
