// Containers written before version 210: a 4-byte head, an 8-bit tag, the
// used-colour count, a palette and image description by method letter and
// version, then LZW-coded or raw 8-bit rows. Read only, never written.
#include "image/SelvanFileInternal.h"

#include "colour/core/Palette.h"
#include "foundation/core/ErrorLog.h"
#include "image/InputBounds.h"
#include "image/LzwDecoder.h"
#include "platform/File.h"
#include "platform/PixelTypes.h"

#include <algorithm>
#include <memory>
#include <new>
#include <vector>

using platform::TFile;
using platform::TSeekOrigin;

namespace selvanfile {

namespace {

constexpr int kOldRecords = 225;
constexpr int kOldRecordBytes = 8;
constexpr std::uint16_t kOtherLetterResolution = 160;
constexpr std::uint16_t kLastPaletteEntry = 255;

struct TLegacyDescription {
    std::uint8_t letter = 0;
    std::uint16_t version = 0;
    std::uint32_t flags = 0;
    bool oldPalette = false;   // 225 records with pixel values one lower
    std::int32_t width = 0;
    std::int32_t height = 0;
};

bool ReadOldRecords(TFile& file, TPalette& palette)
{
    std::vector<std::uint8_t> records(std::size_t(kOldRecords) * kOldRecordBytes);
    if (!ReadExact(file, records.data(), std::int64_t(records.size()))) return false;
    palette.LoadOldRecords(records.data(), kOldRecords);
    return true;
}

bool ReadI16(TFile& file, std::int32_t& v)
{
    std::int16_t s = 0;
    if (!file.ReadI16(s)) return false;
    v = s;
    return true;
}

// Palette and image description; fills the canvas part of the header.
bool ReadDescription(TFile& file, TPalette& palette, TLegacyDescription& d, SelvanFileHeader& h)
{
    h.CanvasType = 5;
    h.Orientation = 0;
    if (d.letter == SELVAN_METHOD) {
        if (d.version < 200) {
            d.oldPalette = true;
            std::uint16_t resolution = 0;
            if (!ReadOldRecords(file, palette) || !file.ReadU32(d.flags) || !file.ReadU16(resolution) ||
                !ReadI16(file, d.width) || !ReadI16(file, d.height))
                return false;
            h.Resolution = resolution;
        } else {
            if (!palette.LoadFromHandle(file, 0) || !file.ReadU32(d.flags)) return false;
            if (d.version == 200) {
                std::uint16_t resolution = 0;
                if (!file.ReadU16(resolution) || !file.ReadI32(d.width) || !file.ReadI32(d.height)) return false;
                h.Resolution = resolution;
            } else {
                std::uint8_t canvas[12];
                if (!ReadExact(file, canvas, sizeof canvas)) return false;
                h.CanvasType = canvas[0];
                h.Orientation = canvas[1];
                h.Resolution = platform::GetLE16(&canvas[2]);
                d.width = std::int32_t(platform::GetLE32(&canvas[4]));
                d.height = std::int32_t(platform::GetLE32(&canvas[8]));
            }
        }
    } else {
        d.oldPalette = true;
        if (!ReadOldRecords(file, palette) || !ReadI16(file, d.width) || !ReadI16(file, d.height)) return false;
        d.flags = d.letter == 'C' ? 1 : 0;
        h.Resolution = kOtherLetterResolution;
    }
    h.Width = d.width;
    h.Height = d.height;
    h.BitsPerPixel = 8;
    h.Mode = (d.flags & 0x0F) ? 1 : 0;
    h.Reserved.fill(0);
    return true;
}

} // namespace

std::uint32_t ReadLegacy(TFile& file, TPalette& palette, SelvanFileHeader& header, bool topDown, TPixelSink* sink)
{
    std::uint8_t head[4];
    if (!ReadExact(file, head, 4)) return kFail;
    if (!file.Seek(8000, TSeekOrigin::Current)) return kFail;

    SelvanFileHeader h;
    h.Selvan = head[0];
    h.Method = head[1];
    h.Number = platform::GetLE16(&head[2]);

    TPalette pal(palette);
    std::uint16_t used = 0;
    if (!file.ReadU16(used)) return kFail;
    // The count is taken as stored only up to the palette's last entry.
    pal.SetUseColor(std::min<std::uint16_t>(used, kLastPaletteEntry));

    TLegacyDescription d;
    d.letter = head[1];
    d.version = h.Number;
    if (!ReadDescription(file, pal, d, h)) return kFail;
    if (d.oldPalette) pal.SetUseColor(std::uint16_t(pal.GetUseColor() + 1));

    if (sink) {
        if (d.width <= 0 || d.height <= 0 || d.width > SELVAN_MAX_SIDE || d.height > SELVAN_MAX_SIDE) return kFail;
        const std::int64_t stride = (d.flags & 0x10) ? platform::PaddedRowBytes(d.width, 8) : d.width;
        const std::int64_t total = stride * d.height;
        if (total > kMaxBufferBytes) return MemoryFailure();
        const bool compressed = (d.flags & 0x0F) != 0;
        const bool lengthWord = compressed && d.letter == SELVAN_METHOD && d.version > 100;
        const std::int64_t start = file.Position();
        if (start < 0) return kFail;
        std::uint32_t length = 0;
        if (lengthWord) {
            // The stated length must lie inside the file: a seek past its end would not fail.
            if (!file.ReadU32(length) || length > std::uint32_t(INT32_MAX) ||
                start + 4 + std::int64_t(length) > file.Size())
                return kFail;
        }
        // Only what the bytes in the file can hold is allocated for.
        const std::uint64_t coded = lengthWord ? length : std::uint64_t(inputbounds::BytesLeft(file));
        const std::uint64_t most =
            compressed ? inputbounds::MaxDecoded(coded, inputbounds::kLzwMaxExpansion) : coded;
        if (std::uint64_t(total) > most) return kFail;
        TLzwResult measured;
        if (compressed) {
            // A first pass counts what the stream yields, so a stream that
            // cannot fill the image fails before its buffer exists.
            measured = MeasureLzw(file, std::size_t(total), lengthWord ? std::int64_t(length) : -1);
            if (!measured.ok || measured.outputBytes != total) return kFail;
            if (!file.Seek(lengthWord ? start + 4 : start)) return kFail;
        }

        // Not cleared: every way on below writes all `total` bytes or fails.
        std::unique_ptr<std::uint8_t[]> buffer(new (std::nothrow) std::uint8_t[std::size_t(total)]);
        if (!buffer) return MemoryFailure();
        if (lengthWord) {
            const std::int32_t produced = LZWdecoder_1(file, buffer.get(), std::size_t(total), std::int32_t(length));
            if (produced != total) return kFail;
            if (!file.Seek(start + 4 + std::int64_t(length))) return kFail;
        } else if (compressed) {
            const std::int32_t consumed = LZWdecoder(file, buffer.get(), std::size_t(total));
            // The stream measured above: taking as many bytes, it wrote them all.
            if (consumed < 0 || consumed != measured.inputBytes) return kFail;
            if (!file.Seek(start + consumed)) return kFail;
        } else if (!ReadExact(file, buffer.get(), total)) {
            return kFail;
        }
        if (d.oldPalette) {
            std::uint8_t* p = buffer.get();
            for (std::int64_t i = 0; i < total; ++i) p[i] = std::uint8_t(p[i] + 1);
        }
        // The image is made once its pixels are in.
        const auto quads = PaletteQuads(pal);
        if (!sink->Create(d.width, d.height, 8, quads.data())) return MemoryFailure();
        if (!sink->PutRows(buffer.get(), stride, d.width, !topDown)) return MemoryFailure();
        if (!sink->Commit()) return MemoryFailure();
    }
    header = h;
    palette = pal;
    return SELVAN_OK;
}

} // namespace selvanfile
