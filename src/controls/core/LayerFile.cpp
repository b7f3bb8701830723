// The layer block of design files: a count, the current index and one record
// per layer (name, visibility, mask flag, size, depth, image block and, after
// the first record, a mask block). Names are 8-bit text in the legacy code
// page below version 302 and UTF-16LE from 302; bitmaps are whole-bitmap
// blocks below version 300 and tiled blocks from 300.
//
// The reader builds the new stack aside and swaps it in only when the whole
// block was valid, so a damaged file leaves the open design as it was.
#include "controls/core/LayerStack.h"

#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "image/ImageBlockSolid.h"
#include "platform/File.h"
#include "platform/TextCodec.h"

#include <QByteArray>
#include <optional>

namespace {

constexpr int kTiledVersion = 300;
constexpr int kUnicodeVersion = 302;
constexpr std::uint8_t kBlockMode = 2;
// The background a layer's image is read with: its blank tiles show it.
constexpr COLORREF kReadImageBack = 0xFFFFFF;

bool Fail()
{
    WRITE_EXCEPTION_LOG(ERR_FILE_READ);
    return false;
}

bool WriteName(platform::TFile& file, const QString& name, int version)
{
    if (version < kUnicodeVersion) {
        const QByteArray bytes = platform::EncodeLegacy(name);
        return file.WriteU32(std::uint32_t(bytes.size())) && (bytes.isEmpty() || file.Write(bytes.data(), bytes.size()));
    }
    QByteArray utf16;
    utf16.reserve(name.size() * 2);
    for (QChar c : name) {
        utf16.append(char(c.unicode() & 0xFF));
        utf16.append(char(c.unicode() >> 8));
    }
    return file.WriteU32(std::uint32_t(name.size())) && (utf16.isEmpty() || file.Write(utf16.data(), utf16.size()));
}

bool ReadName(platform::TFile& file, int version, QString& name)
{
    std::uint32_t n = 0;
    if (!file.ReadU32(n) || n > TSvLayer::kMaxNameLength) return false;
    const std::size_t bytes = version < kUnicodeVersion ? n : std::size_t(n) * 2;
    QByteArray raw(qsizetype(bytes), '\0');
    if (bytes && !file.Read(raw.data(), bytes)) return false;
    if (version < kUnicodeVersion) {
        name = platform::DecodeLegacy(raw);
    } else {
        name.resize(qsizetype(n));
        for (std::uint32_t i = 0; i < n; ++i)
            name[qsizetype(i)] = QChar(char16_t(std::uint8_t(raw[2 * i]) | (std::uint8_t(raw[2 * i + 1]) << 8)));
    }
    return true;
}

// One bitmap block: whole-bitmap below version 300, tiled from 300. Blank
// tiles that do not read as `readerBack` (the background their reader gives
// them, by default the bitmap's own) are written as drawn.
bool WriteBitmapBlock(platform::TFile& file, TUnionBitmap& bitmap, int version, const TRect* rect,
                      std::optional<COLORREF> readerBack = {})
{
    const bool whole = version < kTiledVersion;
    if (rect) return bitmap.SaveRectToHandle(file, kBlockMode, *rect, whole, readerBack);
    return bitmap.SaveToHandle(file, kBlockMode, whole, nullptr, readerBack);
}

bool ReadOldBlock(platform::TFile& file, TUnionBitmap& bitmap, const RGBQUAD* colors)
{
    TSelvanBitmap temp;
    const bool indexed = bitmap.BitsPerPixel == 8;
    if (!temp.Create(bitmap.Width, bitmap.Height, bitmap.BitsPerPixel, indexed ? colors : nullptr)) return false;
    return temp.LoadFromHandle(file, kBlockMode) && bitmap.LoadFromSelvanBitmap(temp, platform::SRCCOPY);
}

} // namespace

bool TSvLayer::SaveToHandle(platform::TFile& file, bool keepInMemory, int version)
{
    return SaveRecord(file, keepInMemory, version, nullptr, LayerMask != nullptr);
}

bool TSvLayer::SaveRectToHandle(platform::TFile& file, bool keepInMemory, const TRect& rect, int version)
{
    return SaveRecord(file, keepInMemory, version, &rect, LayerMask != nullptr);
}

bool TSvLayer::SaveRecord(platform::TFile& file, bool keepInMemory, int version, const TRect* rect,
                          bool withMaskBlock)
{
    LOG_SCOPE("");
    if (!Image || !Image->IsCreated()) return false;
    const std::int32_t w = rect ? rect->Width() : Image->Width;
    const std::int32_t h = rect ? rect->Height() : Image->Height;
    if (w <= 0 || h <= 0) return false;
    if (!WriteName(file, Name, version) || !file.WriteU8(Visible ? 1 : 0) || !file.WriteU8(HasMask ? 1 : 0) ||
        !file.WriteU32(std::uint32_t(w)) || !file.WriteU32(std::uint32_t(h)) ||
        !file.WriteU8(std::uint8_t(Image->BitsPerPixel)))
        return false;
    // A reader gives the blank tiles of a layer's image its own background:
    // those of another colour (a new layer of a 256-colour design is of its
    // second entry) are written as drawn, and stay blank here.
    if (!WriteBitmapBlock(file, *Image, version, rect, kReadImageBack)) return false;
    if (withMaskBlock) {
        if (LayerMask && LayerMask->IsCreated()) {
            if (!WriteBitmapBlock(file, *LayerMask, version, rect)) return false;
        } else {
            // A later record always carries a mask: an opaque one for a layer without.
            const bool indexed = Image->BitsPerPixel == 8;
            RGBQUAD colors[256] = {};
            if (indexed) Image->GetColors(0, 256, colors);
            TUnionBitmap opaque;
            opaque.SetBackColor(0);
            if (!opaque.Create(w, h, indexed ? 8 : 1, indexed ? colors : nullptr)) return false;
            opaque.FillRect(0, 0, 0, w, h);
            if (!WriteBitmapBlock(file, opaque, version, nullptr)) return false;
        }
    }
    if (!keepInMemory) UnloadTiles();
    return true;
}

bool TSvLayer::SaveBitmapToHandle(platform::TFile& file, bool wholeBitmap)
{
    if (!Image || !Image->IsCreated()) return false;
    const int version = wholeBitmap ? kTiledVersion - 1 : kTiledVersion;
    return file.WriteU32(std::uint32_t(Image->Width)) && file.WriteU32(std::uint32_t(Image->Height)) &&
           file.WriteU8(std::uint8_t(Image->BitsPerPixel)) && WriteBitmapBlock(file, *Image, version, nullptr) &&
           (!LayerMask || WriteBitmapBlock(file, *LayerMask, version, nullptr));
}

bool TSvLayer::LoadFromHandle(platform::TFile& file, int version, const RGBQUAD* colors)
{
    return LoadFromHandle(file, version, colors, TLimits{});
}

bool TSvLayer::LoadFromHandle(platform::TFile& file, int version, const RGBQUAD* colors, const TLimits& limits)
{
    LOG_SCOPE("");
    if (!ReadName(file, version, Name)) return Fail();
    if (TempFileName.isEmpty()) TempFileName = MakeLayerTempName();
    std::uint8_t visible = 0, hasMask = 0;
    if (!file.ReadU8(visible) || !file.ReadU8(hasMask)) return Fail();
    Visible = visible != 0;
    HasMask = hasMask != 0;
    return ReadBitmaps(file, version, colors, limits) || Fail();
}

bool TSvLayer::ReadBitmaps(platform::TFile& file, int version, const RGBQUAD* colors, const TLimits& limits)
{
    std::uint32_t w = 0, h = 0;
    std::uint8_t bits = 0;
    if (!file.ReadU32(w) || !file.ReadU32(h) || !file.ReadU8(bits)) return false;
    // Sizes are checked against what the design can hold before anything is made.
    if (w == 0 || h == 0 || w > std::uint32_t(limits.maxWidth) || h > std::uint32_t(limits.maxHeight)) return false;
    if (bits != 8 && bits != 24) return false;
    const bool indexed = bits == 8;
    Image->SetBackColor(kReadImageBack);
    if (!Image->Create(std::int32_t(w), std::int32_t(h), indexed ? 8 : 24, indexed ? colors : nullptr)) return false;
    if (LayerMask) {
        LayerMask->SetBackColor(TransparentMaskValue(bits));
        if (!LayerMask->Create(std::int32_t(w), std::int32_t(h), indexed ? 8 : 1, indexed ? colors : nullptr))
            return false;
    }
    return version >= kTiledVersion ? LoadBitmapFromHandle(file, colors) : LoadOldBitmapFromHandle(file, colors);
}

bool TSvLayer::LoadBitmapFromHandle(platform::TFile& file, const RGBQUAD* colors)
{
    // The bitmap class refuses a block cut to another tile grid.
    if (!Image->LoadFromHandle(file, kBlockMode, nullptr)) return false;
    return !LayerMask || LayerMask->LoadFromHandle(file, kBlockMode, nullptr);
}

bool TSvLayer::LoadOldBitmapFromHandle(platform::TFile& file, const RGBQUAD* colors)
{
    if (!ReadOldBlock(file, *Image, colors)) return false;
    return !LayerMask || ReadOldBlock(file, *LayerMask, colors);
}

bool TLayerStack::SaveToLayerFile(platform::TFile& file, int version)
{
    LOG_SCOPE("");
    if (!file.WriteU32(std::uint32_t(LayerCount())) || !file.WriteI32(LayerIndex)) return false;
    for (int i = 0; i < LayerCount(); ++i)
        if (!Layers[std::size_t(i)]->SaveRecord(file, i == LayerIndex, version, nullptr, i > 0)) return false;
    return true;
}

bool TLayerStack::SaveToLayerFile(platform::TFile& file, const TRect& rect, int version)
{
    LOG_SCOPE("");
    if (rect.Width() <= 0 || rect.Height() <= 0) return false;
    if (!file.WriteU32(std::uint32_t(LayerCount())) || !file.WriteI32(LayerIndex)) return false;
    for (int i = 0; i < LayerCount(); ++i)
        if (!Layers[std::size_t(i)]->SaveRecord(file, i == LayerIndex, version, &rect, i > 0)) return false;
    return true;
}

bool TLayerStack::KeepsLayerBlock() const
{
    return LayerCount() > 1 || (LayerCount() == 1 && Layers.front()->Name != QLatin1String(kBottomLayerName));
}

bool TLayerStack::LoadFromLayerFile(platform::TFile& file, int version, const RGBQUAD* colors)
{
    LOG_SCOPE("");
    std::array<RGBQUAD, 256> table = ColorTable;
    if (colors) std::copy_n(colors, 256, table.begin());
    std::uint32_t count = 0;
    std::int32_t current = 0;
    if (!file.ReadU32(count) || !file.ReadI32(current)) return Fail();
    if (count < 1 || count > std::uint32_t(kMaxLayers) || current < 0 || current >= std::int32_t(count)) return Fail();
    TSvLayer::TLimits limits;
    if (CurrentBitmap && CurrentBitmap->IsCreated()) {
        limits.maxWidth = CurrentBitmap->Width;
        limits.maxHeight = CurrentBitmap->Height;
    }
    std::vector<std::unique_ptr<TSvLayer>> fresh;
    for (std::uint32_t i = 0; i < count; ++i) {
        auto layer = std::make_unique<TSvLayer>(i > 0);
        if (!layer->LoadFromHandle(file, version, table.data(), limits)) return false;
        fresh.push_back(std::move(layer));
    }
    // The whole block read: the new stack replaces the old one.
    DeleteBefore();
    DeleteAfter();
    ColorTable = table;
    Layers.swap(fresh);
    fresh.clear();
    for (int i = 0; i < LayerCount(); ++i) {
        TSvLayer& layer = *Layers[std::size_t(i)];
        layer.PaintLayerStretched(ColorTable.data(), true, TRect{});
        layer.SetSerial(LayerSerial++);
        if (i != current) layer.Unload();
    }
    LayerIndex = current;
    ChangeBitmap(Layers[std::size_t(current)].get());
    MakeBeforeBitmap();
    if (BackGroundUse) InitBackGround();
    LayersChanged = true;
    return true;
}

namespace {

// One layer record passed over: its image's drawn bytes and its mask's.
std::int64_t DrawnBytesOfRecord(platform::TFile& file, int version, bool withMask, std::int32_t maxWidth,
                                std::int32_t maxHeight) {
    QString name;
    std::uint8_t visible = 0, hasMask = 0, bits = 0;
    std::uint32_t w = 0, h = 0;
    if (!ReadName(file, version, name) || !file.ReadU8(visible) || !file.ReadU8(hasMask) || !file.ReadU32(w) ||
        !file.ReadU32(h) || !file.ReadU8(bits))
        return -1;
    if (w == 0 || h == 0 || w > std::uint32_t(maxWidth) || h > std::uint32_t(maxHeight) || (bits != 8 && bits != 24))
        return -1;
    const std::int64_t image =
        imageblock::DrawnBytesOfBlock(file, kBlockMode, std::int32_t(w), std::int32_t(h), bits);
    if (image < 0 || !withMask) return image;
    const std::int64_t mask =
        imageblock::DrawnBytesOfBlock(file, kBlockMode, std::int32_t(w), std::int32_t(h), bits == 8 ? 8 : 1);
    return mask < 0 ? -1 : image + mask;
}

} // namespace

std::int64_t TLayerStack::DrawnBytesOfLayerFile(platform::TFile& file, int version, std::int32_t maxWidth,
                                                std::int32_t maxHeight)
{
    LOG_SCOPE("");
    if (version < kTiledVersion) return -1;
    std::uint32_t count = 0;
    std::int32_t current = 0;
    if (!file.ReadU32(count) || !file.ReadI32(current)) return -1;
    if (count < 1 || count > std::uint32_t(kMaxLayers)) return -1;
    std::int64_t bytes = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::int64_t record = DrawnBytesOfRecord(file, version, i > 0, maxWidth, maxHeight);
        if (record < 0) return -1;
        bytes += record;
    }
    return bytes;
}
