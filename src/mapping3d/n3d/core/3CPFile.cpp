// The set block of .n3d and .3d files.
#include "mapping3d/n3d/core/3CP.h"

#include "image/InputBounds.h"
#include "mapping3d/n3d/core/N3DImages.h"
#include "platform/File.h"
#include "platform/TextCodec.h"

#include <QByteArray>

namespace {

// Versions of the container: up to 301 names are 8-bit text and palettes
// layout 1; below 300 the mask and work images are plain pixel blocks.
constexpr int kWideNameVersion = 302;
constexpr int kTiledImageVersion = 300;
constexpr int kNewestVersion = 303;

bool WriteName(platform::TFile& file, const QString& name) {
    const std::int32_t n = std::int32_t(name.size());
    if (!file.WriteI32(n)) return false;
    for (const QChar c : name)
        if (!file.WriteU16(c.unicode())) return false;
    return file.WriteU16(0);
}

bool ReadName(platform::TFile& file, int version, QString& name) {
    std::int32_t n = 0;
    if (!file.ReadI32(n) || n < 0) return false;
    const int unit = version >= kWideNameVersion ? 2 : 1;
    if ((std::int64_t(n) + 1) * unit > inputbounds::BytesLeft(file)) return false;
    QByteArray bytes(qsizetype(n + 1) * unit, '\0');
    if (!file.Read(bytes.data(), std::size_t(bytes.size()))) return false;
    if (unit == 2) {
        name = QString(reinterpret_cast<const QChar*>(bytes.constData()), n);
        // Stored little-endian; QChar is host order.
        for (qsizetype k = 0; k < n; ++k)
            name[k] = QChar(std::uint16_t(std::uint8_t(bytes[2 * k]) | (std::uint8_t(bytes[2 * k + 1]) << 8)));
    } else {
        name = platform::DecodeLegacy(bytes.constData(), n);
    }
    return true;
}

// Whether the bytes left can hold a `bits`-bit image of that size coded
// in `mode`: checked before anything is sized to a file's claim.
bool ImageFits(platform::TFile& file, std::int32_t width, std::int32_t height, int bits, std::uint8_t mode) {
    const std::int64_t bytes = TSelvanBitmap::PixelBytes(width, height, bits);
    return bytes > 0 && inputbounds::CompressedBlockFits(file, std::uint64_t(bytes), mode);
}

// A mask or work image: a tiled image block, or a plain pixel block in older files.
bool ReadSetImage(platform::TFile& file, TUnionBitmap& image, int version, std::uint8_t mode) {
    if (version >= kTiledImageVersion) {
        if (!inputbounds::TiledBlockFits(file, image.Width, image.Height, mode)) return false;
        return image.LoadFromHandle(file, mode, nullptr);
    }
    if (!ImageFits(file, image.Width, image.Height, image.BitsPerPixel, mode)) return false;
    TSelvanBitmap plain;
    if (!plain.Create(image.Width, image.Height, image.BitsPerPixel, nullptr) || !plain.LoadFromHandle(file, mode))
        return false;
    return n3dimages::Copy(image, plain);
}

} // namespace

bool T3CP::SaveToFile(platform::TFile& file, const SelvanFileHeader& header) {
    const std::uint8_t mode = header.Mode;
    if (!file.WriteI32(kLevel) || !file.WriteU8(Excluded) || !file.WriteI32(Density) || !WriteName(file, Name))
        return false;
    if (!ColorImage.SaveToHandle(file, mode) || !MaskImage.SaveToHandle(file, mode, false, nullptr) ||
        !WorkImage.SaveToHandle(file, mode, false, nullptr))
        return false;
    if (!SaveData3D2File(file) || !file.WriteI32(std::int32_t(Groups.size()))) return false;
    for (const auto& group : Groups)
        if (!group->SaveToFile(file)) return false;
    return true;
}

bool T3CP::ReadFromFile(platform::TFile& file, const SelvanFileHeader& header) {
    const bool signed_ = header.Selvan == SELVAN_SIGNATURE && header.Method == SELVAN_METHOD;
    if (signed_ && header.Number > kNewestVersion) return false;
    const int version = header.Number;
    const std::uint8_t mode = header.Mode;
    // The images are sized to the header: only a size the bytes left can hold.
    const std::int64_t pixels = TSelvanBitmap::PixelBytes(header.Width, header.Height, 24);
    if (pixels <= 0 || std::uint64_t(pixels) > inputbounds::MaxDecoded(std::uint64_t(inputbounds::BytesLeft(file)),
                                                                        inputbounds::kZlibMaxExpansion))
        return false;
    Create(header.Width, header.Height);
    if (Width != header.Width || Height != header.Height) return false;
    std::int32_t level = 0;
    if (!file.ReadI32(level)) return false;
    if (level >= 1) {
        ImagesChanged();
        if (!file.ReadU8(Excluded) || !file.ReadI32(Density) || !ReadName(file, version, Name)) return false;
        if (!ImageFits(file, Width, Height, 24, mode) || !ColorImage.LoadFromHandle(file, mode)) return false;
        if (!ReadSetImage(file, MaskImage, version, mode) || !ReadSetImage(file, WorkImage, version, mode))
            return false;
        if (!ReadData3D2File(file)) return false;
    }
    if (level >= 2) {
        std::int32_t count = 0;
        if (!file.ReadI32(count) || count < 0 || std::int64_t(count) > inputbounds::BytesLeft(file) / 4) return false;
        Groups.clear();
        for (std::int32_t k = 0; k < count; ++k) {
            auto group = std::make_unique<PatternGroup>();
            if (!group->ReadFromFile(file)) return false;
            Groups.push_back(std::move(group));
        }
    }
    Level = kLevel;
    return true;
}
