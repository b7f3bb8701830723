#include "image/window/core/DesignReader.h"

#include "colour/core/Palette.h"
#include "controls/core/ImageViewState.h"
#include "controls/core/LayerStack.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "image/SelvanFile.h"
#include "image/UnionBitmap.h"
#include "platform/File.h"
#include "platform/PixelTypes.h"

#include <QFileInfo>

#include <algorithm>
#include <array>

namespace {

constexpr std::uint32_t kWrongHeader = 0x40000101;

std::uint32_t Fail(std::uint32_t code, int line) {
    WriteExceptionLog(code, __FILE__, "ReadDesignFile", line);
    return code;
}

// A layer block of another depth than the document's: read into a scratch
// stack bounded by the image's size, then dropped.
bool ConsumeLayers(platform::TFile& file, int version, TUnionBitmap& image) {
    TImageViewState view;
    TLayerStack scratch(view);
    scratch.CurrentBitmap = &image;  // only its size bounds the layers read
    const bool ok = scratch.LoadFromLayerFile(file, version, nullptr);
    if (scratch.CurrentBitmap == &image) scratch.CurrentBitmap = nullptr;
    return ok;
}

// What the design's images will hold once read: the drawn tiles of the
// image and of its layers; the whole canvas when the file is of a form
// without tiles or cannot be weighed so (its read then tells what is wrong).
std::int64_t DrawnBytesOfDesign(platform::TFile& file, int kind, const SelvanFileHeader& h) {
    const std::int64_t whole = platform::PaddedRowBytes(h.Width, h.BitsPerPixel) * h.Height;
    const bool topDown = kind == 1 || kind == 2;
    if (h.Number < SELVAN_TILED_VERSION) return whole;
    // Tiles cut rows into pieces each padded: an image drawn all over
    // weighs as a new canvas does.
    std::int64_t bytes = std::min(DrawnBytesOfSelvanImage(file, topDown, std::int8_t(kind)), whole);
    std::uint8_t flag = 0;
    if (bytes >= 0 && topDown && h.Number >= kLayerFlagVersion && file.ReadU8(flag) && flag != 0) {
        const std::int64_t layers = TLayerStack::DrawnBytesOfLayerFile(file, h.Number, h.Width, h.Height);
        bytes = layers < 0 ? -1 : bytes + layers;
    }
    return bytes < 0 ? whole : bytes;
}

} // namespace

std::uint32_t CheckDesignHeader(const SelvanFileHeader& h, int kind) {
    if (h.Selvan != SELVAN_SIGNATURE || h.Method != SELVAN_METHOD) return kWrongHeader;
    if (h.Number > GetCurrentFileVersion(std::int8_t(kind))) return ERR_NEWER_VERSION;
    if (h.Width <= 0 || h.Height <= 0 || h.Width > SELVAN_MAX_SIDE || h.Height > SELVAN_MAX_SIDE) return kWrongHeader;
    if (h.BitsPerPixel != 8 && h.BitsPerPixel != 24) return kWrongHeader;
    return 0;
}

std::uint32_t ReadDesignHandle(platform::TFile& file, int kind, TDesignTarget& t, TDesignRead& result) {
    LOG_SCOPE("");
    if (!t.bitmap || !t.palette) return Fail(ERR_MEMORY, __LINE__);
    std::uint8_t bytes[SELVAN_HEADER_SIZE];
    if (!file.Read(bytes, sizeof bytes) || !file.Seek(0)) return Fail(kWrongHeader, __LINE__);
    if (const std::uint32_t code = CheckDesignHeader(SelvanFileHeader::FromBytes(bytes), kind)) {
        if (code != ERR_NEWER_VERSION) WriteExceptionLog(code, __FILE__, "ReadDesignFile", __LINE__);
        return code;
    }
    if (t.canvasAgreed) {
        const SelvanFileHeader h = SelvanFileHeader::FromBytes(bytes);
        const std::int64_t drawn = DrawnBytesOfDesign(file, kind, h);
        if (!file.Seek(0)) return Fail(kWrongHeader, __LINE__);
        if (!t.canvasAgreed(h, drawn)) return CANVAS_DECLINED;
    }
    const bool topDown = kind == 1 || kind == 2;
    SelvanFileHeader header;
    if (const std::uint32_t code =
            LoadFromSelvanFile(file, *t.palette, header, nullptr, topDown, std::int8_t(kind), t.bitmap, t.progress))
        return code;
    result.header = header;
    result.layersRead = false;
    // Weave, knit and pile files end with the image.
    if (!topDown) return 0;
    if (header.Number >= kLayerFlagVersion) {
        std::uint8_t flag = 0;
        if (!file.ReadU8(flag)) return Fail(ERR_FILE_READ, __LINE__);
        if (flag != 0) {
            const bool sameDepth = t.layers && t.bitmap->BitsPerPixel == t.wantedBits;
            if (sameDepth) {
                std::array<platform::RGBQUAD, 256> table{};
                if (t.wantedBits == 8) t.palette->GetRGBQuads(table.data(), 256);
                if (!t.layers->LoadFromLayerFile(file, header.Number, t.wantedBits == 8 ? table.data() : nullptr))
                    return Fail(ERR_FILE_READ, __LINE__);
                result.layersRead = true;
            } else if (!ConsumeLayers(file, header.Number, *t.bitmap)) {
                return Fail(ERR_FILE_READ, __LINE__);
            }
        }
    }
    if (header.Number >= kVectorFlagVersion) {
        std::uint8_t flag = 0;
        if (!file.ReadU8(flag)) return Fail(ERR_FILE_READ, __LINE__);
        result.hadVectors = flag != 0;
        if (flag != 0 && t.readVectors && !t.readVectors(file)) return Fail(ERR_FILE_READ, __LINE__);
    }
    return 0;
}

std::uint32_t ReadDesignFile(const QString& path, int kind, TDesignTarget& t, TDesignRead& result) {
    platform::TFile file(path, platform::TFileMode::Read);
    // A design named on the command line, handed over or in the recent
    // files may be gone: that is said, not a lack of memory.
    if (!file.IsOpen()) return Fail(QFileInfo::exists(path) ? ERR_MEMORY : ERR_FILE_MISSING, __LINE__);
    return ReadDesignHandle(file, kind, t, result);
}
