// The N3D block of .n3d files: palette, thumbnail tag, document record,
// layers and control-point sets.
#include "mapping3d/n3d/core/N3D.h"

#include "colour/core/Palette.h"
#include "controls/core/LayerStack.h"
#include "foundation/core/ErrorLog.h"
#include "image/InputBounds.h"
#include "image/SelvanFile.h"
#include "image/ThumbnailTag.h"
#include "mapping3d/n3d/core/N3DImages.h"
#include "platform/File.h"

namespace {

// Results of their own, returned without a log entry: the first when a signed header has a number
// above the current one, the second when no thumbnail could be made for saving.
constexpr std::uint32_t kNewerVersion = 0xc0000017;
constexpr std::uint32_t kNoTag = 0x40000010;

// Logs and hands back the code in one step, so a failed read is a single return; `line` tells
// which read it was.
std::uint32_t ReadFailed(int line) {
    WriteExceptionLog(ERR_FILE_READ, __FILE__, "TN3D::LoadFromFile", line);
    return ERR_FILE_READ;
}

std::uint32_t WriteFailed(int line) {
    WriteExceptionLog(ERR_FILE_WRITE, __FILE__, "TN3D::SaveToFile", line);
    return ERR_FILE_WRITE;
}

} // namespace

// Writes the header part with palette and thumbnail, then level and colours, the layers, the
// number of sets and the sets, the order LoadFromFile reads them in.
std::uint32_t TN3D::SaveToFile(platform::TFile& file, const TPalette& palette, const SelvanFileHeader& header) {
    // Paint still lying in the colour-mask layer has to reach the selected set before that set is
    // written.
    BringInSelectedSet();
    TSelvanBitmap tag;
    {
        // The block releases the composed picture as soon as the thumbnail is made.
        std::unique_ptr<TUnionBitmap> composed = LayerImage->Composition();
        if (!composed) return kNoTag;
        MakeSelvanTag(*composed, tag, TSelvanRect{0, 0, Width, Height});
    }
    if (!tag.IsAllocated()) return kNoTag;
    if (!SaveToSelvanFile(file, palette, header, tag, nullptr)) return WriteFailed(__LINE__);
    if (!file.WriteI32(kLevel) || !file.WriteU32(GridColor) || !file.WriteU32(FocusColor)) return WriteFailed(__LINE__);
    if (!LayerImage->SaveToLayerFile(file, header.Number)) return WriteFailed(__LINE__);
    if (!file.WriteI32(std::int32_t(Sets.size()))) return WriteFailed(__LINE__);
    for (const auto& set : Sets) {
        // The earlier state is put back before the result is tested, so a failed write does not
        // leave an inactive set activated.
        const std::uint8_t was = set->Active;
        set->ActivatePattern();
        const bool ok = set->SaveToFile(file, header);
        if (!was) set->DeactivatePattern();
        if (!ok) return WriteFailed(__LINE__);
    }
    return 0;
}

// Stops at the first failed read and does not roll back: palette, colours, size or layers taken up
// to then stay in place.
std::uint32_t TN3D::LoadFromFile(platform::TFile& file, TPalette& palette, SelvanFileHeader& header) {
    std::uint8_t bytes[SELVAN_HEADER_SIZE];
    if (!file.Read(bytes, sizeof bytes)) return ReadFailed(__LINE__);
    header = SelvanFileHeader::FromBytes(bytes);
    const bool signed_ = header.Selvan == SELVAN_SIGNATURE && header.Method == SELVAN_METHOD;
    if (signed_ && header.Number > SELVAN_CURRENT_VERSION) return kNewerVersion;
    std::uint16_t useColors = 0, tagDepth = 0;
    if (!file.ReadU16(useColors)) return ReadFailed(__LINE__);
    palette.SetUseColor(useColors);
    if (!palette.LoadFromHandle(file, header.Number <= 301 ? 1 : 2)) return ReadFailed(__LINE__);
    if (!file.ReadU16(tagDepth)) return ReadFailed(__LINE__);
    // The thumbnail is passed over without decoding: 8000 bytes at depth 8, otherwise three times
    // that. Its length is checked against the rest of the file before the seek.
    const std::int64_t tagBytes = tagDepth == 8 ? 8000 : 24000;
    if (tagBytes > inputbounds::BytesLeft(file) || !file.Seek(tagBytes, platform::TSeekOrigin::Current))
        return ReadFailed(__LINE__);
    std::int32_t level = 0;
    if (!file.ReadI32(level)) return ReadFailed(__LINE__);
    // The grid colour is stored from level 3 on and the focus colour from level 4; older files
    // leave the present values.
    if (level >= 3 && !file.ReadU32(GridColor)) return ReadFailed(__LINE__);
    if (level >= 4 && !file.ReadU32(FocusColor)) return ReadFailed(__LINE__);
    // The document takes the stored size only when the file can hold a
    // picture of it (a compressed picture, each layer at least that).
    const std::int64_t pixels = TSelvanBitmap::PixelBytes(header.Width, header.Height, 24);
    if (header.Width <= 0 || header.Height <= 0 || header.Width > SELVAN_MAX_SIDE || header.Height > SELVAN_MAX_SIDE ||
        pixels <= 0 ||
        std::uint64_t(pixels) > inputbounds::MaxDecoded(std::uint64_t(inputbounds::BytesLeft(file)),
                                                        inputbounds::kZlibMaxExpansion))
        return ReadFailed(__LINE__);
    // Layers and existing sets take the stored size, without stretching, before the layers are
    // read.
    Resize(header.Width, header.Height, false);
    if (!LayerImage->LoadFromLayerFile(file, header.Number, nullptr)) return ReadFailed(__LINE__);
    // The layers the document works on by number are there whatever the file held.
    while (LayerImage->LayerCount() <= kColorMaskLayer)
        if (!LayerImage->AddLayer(LayerImage->LayerCount() == kDisplayLayer ? QStringLiteral("display")
                                                                            : QStringLiteral("colormask"),
                                  Width, Height, 24, 0x00FFFFFF, nullptr))
            return ReadFailed(__LINE__);
    // A level 0 file has no list of sets, and the document keeps those it has.
    if (level >= 1) {
        Sets.clear();
        std::int32_t count = 0;
        // Counts at least four bytes for a set, so 40 bytes left allow at most 10; a damaged count
        // is refused before the loop starts.
        if (!file.ReadI32(count) || count < 0 || std::int64_t(count) > inputbounds::BytesLeft(file) / 4)
            return ReadFailed(__LINE__);
        for (std::int32_t k = 0; k < count; ++k) {
            auto set = std::make_unique<T3CP>();
            const bool ok = set->ReadFromFile(file, header);
            // Each set is put away after reading, whether or not it succeeded, so a long list does
            // not stay active as a whole.
            set->DeactivatePattern();
            Sets.push_back(std::move(set));
            if (!ok) return ReadFailed(__LINE__);
        }
    }
    // The document now has the current form, whatever level was stored; SaveToFile writes kLevel
    // too.
    Level = kLevel;
    LayerImage->SetIndex(kColorMaskLayer);
    if (!Sets.empty()) {
        T3CP& first = *Sets.front();
        // Activated before its images are copied into the colour-mask layer, which then carries
        // the maps of the first set.
        first.ActivatePattern();
        TUnionBitmap* mask = nullptr;
        if (TUnionBitmap* colors = LayerImage->GetLayerBitmap(kColorMaskLayer, &mask)) {
            n3dimages::Copy(*colors, first.ColorImage);
            if (mask) n3dimages::Copy(*mask, first.MaskImage);
        }
    }
    // Ends with the picture alone visible, the same view SetAMI gives for the base.
    ShowLayers(true, false, false, 0);
    return 0;
}
