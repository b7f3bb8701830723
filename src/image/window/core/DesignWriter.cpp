#include "image/window/core/DesignWriter.h"

#include "colour/core/Palette.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "foundation/core/TexVersion.h"
#include "image/SelvanBitmap.h"
#include "image/SelvanFile.h"
#include "image/SelvanFileHeader.h"
#include "image/ThumbnailTag.h"
#include "image/UnionBitmap.h"
#include "platform/AtomicSave.h"
#include "platform/File.h"

SelvanFileHeader DesignHeader(const TCanvasInfor& canvas, const TUnionBitmap& image, std::int8_t kind,
                              std::uint8_t saveOption) {
    SelvanFileHeader header;
    header.Number = GetCurrentFileVersion(kind);
    header.CanvasType = std::uint8_t(canvas.SizeType);
    header.Orientation = canvas.Orientation;
    header.Resolution = canvas.DPI;
    header.Width = image.Width;
    header.Height = image.Height;
    header.BitsPerPixel = std::uint16_t(image.BitsPerPixel);
    header.Mode = saveOption;
    return header;
}

namespace {

// The container with the whole image (never a part of it under a full-size
// header), the layer marker and layers, and the vector section.
std::uint32_t WriteContainer(TDesignSource& design, platform::TFile& file, std::int8_t kind, std::uint8_t option) {
    TUnionBitmap* current = design.CurrentBitmap();
    if (!current || !current->IsCreated()) return ERR_MEMORY;
    std::unique_ptr<TUnionBitmap> composite;
    const bool layered = design.LayerCount() > 1;
    if (layered) {
        composite = design.Composition();
        if (!composite) return ERR_MEMORY;
    }
    TUnionBitmap& image = layered ? *composite : *current;
    const SelvanFileHeader header = DesignHeader(design.DesignCanvas(), *current, kind, option);
    const TSelvanRect whole{0, 0, current->Width, current->Height};
    TSelvanBitmap tag;
    MakeSelvanTag(image, tag, whole);
    design.DrawVectorsToTag(tag, whole);
    if (!SaveToSelvanFile(file, design.DesignPalette(), header, tag, &image)) return ERR_FILE_WRITE;
    const std::uint8_t marker = layered ? 1 : 0;
    if (!file.Write(&marker, 1)) return ERR_FILE_WRITE;
    if (layered && !design.SaveLayers(file, header.Number)) return ERR_FILE_WRITE;
    if (!design.SaveVectors(file)) return ERR_FILE_WRITE;
    return 0;
}

std::uint32_t Write3D(TDesignSource& design, platform::TFile& file, std::uint8_t option) {
    TUnionBitmap* current = design.CurrentBitmap();
    if (!current || !current->IsCreated()) return ERR_MEMORY;
    SelvanFileHeader header = DesignHeader(design.DesignCanvas(), *current, 2, option);
    header.BitsPerPixel = 24;
    TSelvanBitmap tag;
    return design.Save3DFile(file, header, tag);
}

} // namespace

std::uint32_t WriteDesignFile(TDesignSource& design, const QString& path, int fileKind, std::uint8_t saveOption,
                              QString* errorText) {
    LOG_SCOPE("");
    platform::TAtomicSave save(path);
    if (!save.IsOpen()) {
        WRITE_EXCEPTION_LOG(ERR_FILE_OPEN);
        if (errorText) *errorText = save.ErrorText();
        return ERR_FILE_OPEN;
    }
    std::uint32_t code = fileKind == 26 ? Write3D(design, save.File(), saveOption)
                                        : WriteContainer(design, save.File(), std::int8_t(fileKind), saveOption);
    if (code == 0 && !save.Commit()) code = ERR_FILE_WRITE;
    if (code != 0) {
        save.Discard();
        WRITE_EXCEPTION_LOG(code);
        if (errorText) *errorText = save.ErrorText();
    }
    return code;
}
