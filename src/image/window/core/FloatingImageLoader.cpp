/*
 * Loads a design or picture file into the caller's bitmap, palette and canvas record and fits it
 * to the open document's resolution and colour depth. LoadFloatingImage sends kinds 1 to 5 to
 * LoadDesign, which checks the header before the real load, and reads other kinds as ordinary
 * pictures. The result is 0 or an error code, and the target may already be partly filled when a
 * later step fails.
 */
#include "image/window/core/FloatingImageLoader.h"

#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "image/SelvanFile.h"
#include "image/SelvanFileHeader.h"
#include "image/UnionBitmap.h"
#include "image/window/core/PictureRemap.h"
#include "platform/File.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

std::uint32_t Fail(std::uint32_t code, int line) {
    WriteExceptionLog(code, __FILE__, "TMainImageForm::LoadToSelectImage", line);
    return code;
}

// The signature, version and resolution come first: nothing else of a file
// that fails them is read.
std::uint32_t CheckHeader(platform::TFile& file, int kind) {
    std::uint8_t bytes[SELVAN_HEADER_SIZE];
    if (!file.Read(bytes, sizeof bytes)) return ERR_FILE_READ;
    const SelvanFileHeader h = SelvanFileHeader::FromBytes(bytes);
    if (h.Selvan != SELVAN_SIGNATURE || h.Method != SELVAN_METHOD) return ERR_FILE_READ;
    if (h.Number > GetCurrentFileVersion(std::int8_t(kind))) return ERR_NEWER_VERSION;
    if (h.Resolution == 0) return ERR_FILE_READ;
    // The load that follows reads the header again, so the file must be back at its start.
    return file.Seek(0) ? 0 : ERR_FILE_READ;
}

// A side scaled to another resolution; one beyond the integer range keeps
// the range's end, which no design reaches, so the merge refuses it.
std::int32_t ScaledSide(std::int32_t side, double ratio) {
    // Clamping comes before the cast because converting a double outside the integer range is
    // undefined. A side of 1000 with ratio 300 / 200 gives 1500.
    const double scaled = std::trunc(double(side) * ratio);
    return std::int32_t(std::clamp(scaled, double(INT32_MIN), double(INT32_MAX)));
}

void CopyRecord(const SelvanFileHeader& h, TCanvasInfor& record) {
    const auto bytes = h.ToBytes();
    // The canvas record is laid over the header bytes from offset 4, so its layout must match them
    // and it must stay copyable as raw bytes.
    std::memcpy(&record, bytes.data() + 4, sizeof record);
}

bool ToDepth(TUnionBitmap& bitmap, int bits) {
    return bitmap.BitsPerPixel == bits || bitmap.ChangeBitsPerPixel(std::uint16_t(bits), 2, nullptr, 256);
}

std::uint32_t LoadDesign(const QString& fileName, int kind, TFloatingTarget& t) {
    const bool design = kind == 1 || kind == 2;
    if (!design && !QFileInfo::exists(fileName)) return Fail(ERR_FILE_MISSING, __LINE__);
    platform::TFile file(fileName, platform::TFileMode::Read);
    if (!file.IsOpen()) return Fail(ERR_MEMORY, __LINE__);
    if (const std::uint32_t code = CheckHeader(file, kind)) return Fail(code, __LINE__);
    SelvanFileHeader header;
    if (const std::uint32_t code =
            LoadFromSelvanFile(file, *t.palette, header, nullptr, design, std::int8_t(kind), t.bitmap))
        return code;
    CopyRecord(header, *t.record);
    // A legacy design brings its resolution in its own fields: 0 there too is damage.
    if (design && t.record->DPI == 0) return Fail(ERR_FILE_READ, __LINE__);
    // Only the record is scaled, which keeps the physical size at the document's resolution; the
    // bitmap's pixels are untouched here.
    if (design && t.documentDpi > 0) {
        const double r = double(t.documentDpi) / double(t.record->DPI);
        t.record->Height = ScaledSide(t.record->Height, r);
        t.record->Width = ScaledSide(t.record->Width, r);
        t.record->DPI = std::uint16_t(t.documentDpi);
    }
    if (t.documentBits == 24 && !ToDepth(*t.bitmap, 24)) return Fail(ERR_MEMORY, __LINE__);
    if (design && header.Number >= 240) {
        // The order of the reads matters: a non-zero first byte means that layers come next, so
        // the byte after it is not the vector marker and reading stops. When mergeVectors is
        // called the file stands just behind the non-zero vector marker.
        std::uint8_t layers = 0, vectors = 0;
        // A file that ends here simply has no vectors.
        if (file.ReadU8(layers) && layers == 0 && file.ReadU8(vectors) && vectors != 0 && t.mergeVectors)
            t.mergeVectors(file);
    }
    return 0;
}

} // namespace

std::uint32_t LoadFloatingImage(const QString& fileName, int kind, TFloatingTarget& t) {
    LOG_SCOPE("");
    if (!t.bitmap || !t.palette || !t.record) return ERR_MEMORY;
    if (kind >= 1 && kind <= 5) return LoadDesign(fileName, kind, t);
    if (!t.bitmap->LoadFromFile(fileName)) return Fail(ERR_FILE_READ, __LINE__);
    // The record holds the resolution in 16 bits; clamping keeps a negative or larger value from
    // wrapping round.
    t.record->DPI = std::uint16_t(std::clamp<std::int32_t>(t.bitmap->Resolution, 0, 65535));
    SetCanvasSizeType(*t.record, cstUser, t.bitmap->Width, t.bitmap->Height);
    // For an 8-bit document only an 8-bit picture is remapped; one of another depth stays as
    // loaded. For other documents the picture is brought to the document's depth.
    if (t.documentBits == 8) {
        if (t.bitmap->BitsPerPixel == 8 && !RemapPictureToPalette(*t.bitmap, *t.palette))
            return Fail(ERR_MEMORY, __LINE__);
    } else if (!ToDepth(*t.bitmap, t.documentBits)) {
        return Fail(ERR_MEMORY, __LINE__);
    }
    return 0;
}
