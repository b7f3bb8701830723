/*
 * Writes a design into an atomic save that is committed only when the whole write returned 0 and
 * is discarded otherwise. For file kind 26 the design writes its own 3D data from a header
 * prepared here; other kinds get a container in fixed order: image, one marker byte, the layers if
 * marked, then the vectors. A selection limits image, layers and vectors to its bounding box.
 * Failures travel up as codes and are logged by the outermost function.
 */
#include "image/window/core/DesignWriter.h"

#include "colour/core/Palette.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "foundation/core/ProgressSink.h"
#include "foundation/core/TexVersion.h"
#include "image/SelvanBitmap.h"
#include "image/SelvanFile.h"
#include "image/SelvanFileHeader.h"
#include "image/ThumbnailTag.h"
#include "image/UnionBitmap.h"
#include "image/WholeRead.h"
#include "platform/AtomicSave.h"
#include "platform/File.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

// Size and depth come from the bitmap, while paper type, orientation and resolution come from the
// canvas record.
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

// Copies the part of area that lies on the image. With a region given, pixels outside it become
// entry 1 or its colour, or the copy becomes a plain mask of 0 inside and 255 outside; without a
// region maskPicture has no effect. Null means an empty overlap, a depth other than 8 or 24, or a
// failed step.
std::unique_ptr<TUnionBitmap> CopyDesignArea(TUnionBitmap& image, const QRect& area, const QRegion* inside,
                                             const TPalette& palette, bool maskPicture) {
    const int bits = image.BitsPerPixel, bytes = bits / 8;
    const QRect r = area & QRect(0, 0, image.Width, image.Height);
    if (r.isEmpty() || (bits != 8 && bits != 24)) return nullptr;
    platform::RGBQUAD colours[256] = {};
    if (bits == 8) image.GetColors(0, 256, colours);
    auto copy = std::make_unique<TUnionBitmap>();
    if (!copy->Create(r.width(), r.height(), bits, bits == 8 ? colours : nullptr)) return nullptr;
    const std::uint32_t entry1 = palette.GetColor(1);
    // Bits 16 to 23 of the colour go into the first byte of a pixel, the low bits into the last.
    const std::uint8_t fill24[3] = {std::uint8_t(entry1 >> 16), std::uint8_t(entry1 >> 8), std::uint8_t(entry1)};
    if (!image.BeginScanLine()) return nullptr;
    if (!copy->BeginScanLine()) {
        // The image's access is already open and must be closed before leaving.
        image.EndScanLine();
        return nullptr;
    }
    std::vector<std::uint8_t> in(std::size_t(r.width()));
    bool ok = true;
    for (int y = 0; y < r.height() && ok; ++y) {
        const std::uint8_t* from = image.GetScanLine(r.top() + y);
        std::uint8_t* to = copy->GetScanLine(y);
        if (!from || !to) {
            ok = false;
            break;
        }
        std::memcpy(to, from + std::size_t(r.left()) * bytes, std::size_t(r.width()) * bytes);
        if (inside) {
            std::fill(in.begin(), in.end(), 0);
            const QRect line(r.left(), r.top() + y, r.width(), 1);
            for (const QRect& part : *inside) {
                const QRect hit = part & line;
                // Flags count from the copy's left edge: with r.left() = 10, a hit at 14 of width
                // 3 sets flags 4 to 6.
                if (!hit.isEmpty()) std::fill_n(in.begin() + (hit.left() - r.left()), hit.width(), 1);
            }
            for (int x = 0; x < r.width(); ++x) {
                std::uint8_t* p = to + std::size_t(x) * bytes;
                if (maskPicture) {
                    std::memset(p, in[std::size_t(x)] ? 0 : 255, std::size_t(bytes));
                } else if (!in[std::size_t(x)]) {
                    if (bits == 8) *p = 1;
                    else std::memcpy(p, fill24, 3);
                }
            }
        }
        copy->SetScanLine(y);
    }
    copy->EndScanLine();
    image.EndScanLine();
    return ok ? std::move(copy) : nullptr;
}

namespace {

// The container of the image or of the saved area, the layer marker and
// layers, and the vector section.
std::uint32_t WriteContainer(TDesignSource& design, platform::TFile& file, std::int8_t kind, std::uint8_t option,
                             const TDesignSaveOptions& o) {
    TUnionBitmap* current = design.CurrentBitmap();
    if (!current || !current->IsCreated()) return ERR_MEMORY;
    const bool libraryItem = o.workAreaItem || o.currentLayerOnly;
    const bool layered = design.LayerCount() > 1;
    // Owns the merged picture until the function ends, since image may point to it.
    std::unique_ptr<TUnionBitmap> composite;
    if (layered && !o.currentLayerOnly) {
        composite = design.Composition();
        if (!composite) return ERR_MEMORY;
    }
    TUnionBitmap* image = composite ? composite.get() : current;
    SelvanFileHeader header = DesignHeader(design.DesignCanvas(), *current, kind, option);
    if (o.version) header.Number = o.version;
    std::optional<TSelvanRect> area;
    std::unique_ptr<TUnionBitmap> cut;
    const QRect bounds = o.selection ? o.selection->boundingRect() & QRect(0, 0, current->Width, current->Height)
                                     : QRect();
    // A selection wholly off the canvas leaves bounds empty, and the whole image is saved.
    if (!bounds.isEmpty()) {
        cut = CopyDesignArea(*image, bounds, o.selection, design.DesignPalette(), o.workAreaItem);
        if (!cut) return ERR_MEMORY;
        image = cut.get();
        // QRect::right() is the last column inside, while the rectangle here ends one past it:
        // left 10 and width 5 give right() 14, stored as 15.
        area = TSelvanRect{bounds.left(), bounds.top(), bounds.right() + 1, bounds.bottom() + 1};
        header.CanvasType = cstUser;
        header.Width = bounds.width();
        header.Height = bounds.height();
    }
    // Measured after the cut, so it starts at 0, 0 of the picture being saved, while area keeps
    // design coordinates.
    const TSelvanRect whole{0, 0, image->Width, image->Height};
    TSelvanBitmap tag;
    MakeSelvanTag(*image, tag, whole);
    if (!libraryItem) design.DrawVectorsToTag(tag, area ? *area : whole);
    if (!SaveToSelvanFile(file, design.DesignPalette(), header, tag, image, nullptr, o.progress)) return ERR_FILE_WRITE;
    // The byte is written even when 0, because a reader takes it as the flag before the vector
    // section.
    const std::uint8_t marker = design.KeepsLayerBlock() && !libraryItem ? 1 : 0;
    if (!file.Write(&marker, 1)) return ERR_FILE_WRITE;
    if (marker && !(area ? design.SaveLayersIn(file, header.Number, *area) : design.SaveLayers(file, header.Number)))
        return ERR_FILE_WRITE;
    if (!libraryItem && !design.SaveVectors(file, header.Number, area ? &*area : nullptr)) return ERR_FILE_WRITE;
    return 0;
}
std::uint32_t Write3D(TDesignSource& design, platform::TFile& file, std::uint8_t option, std::uint16_t version) {
    TUnionBitmap* current = design.CurrentBitmap();
    if (!current || !current->IsCreated()) return ERR_MEMORY;
    SelvanFileHeader header = DesignHeader(design.DesignCanvas(), *current, 2, option);
    header.BitsPerPixel = 24;
    if (version) header.Number = version;
    // Passed on as constructed; this path draws nothing into it.
    TSelvanBitmap tag;
    return design.Save3DFile(file, header, tag);
}

} // namespace

std::uint32_t WriteDesignFile(TDesignSource& design, const QString& path, int fileKind, std::uint8_t saveOption,
                              QString* errorText, const TDesignSaveOptions& options) {
    LOG_SCOPE("");
    // Constructed before the first pixel is read; FailureOr looks at the outcome only after the
    // writer, being its argument, has finished.
    const TWholeRead read;
    platform::TAtomicSave save(path);
    if (!save.IsOpen()) {
        WRITE_EXCEPTION_LOG(ERR_FILE_OPEN);
        if (errorText) *errorText = save.ErrorText();
        return ERR_FILE_OPEN;
    }
    // The old file stays when any pixel written could not be read.
    std::uint32_t code = read.FailureOr(
        fileKind == 26 ? Write3D(design, save.File(), saveOption, options.version)
                       : WriteContainer(design, save.File(), std::int8_t(fileKind), saveOption, options));
    // A save the user cancelled (or an end asked from outside) is no failure.
    if (code != 0 && options.progress && options.progress->Cancelled()) code = SAVE_NOT_WRITTEN;
    // A failed commit turns into a write error and takes the same discard and log path below.
    if (code == 0 && !save.Commit()) code = ERR_FILE_WRITE;
    // This result discards the file without a log entry or error text.
    if (code == SAVE_NOT_WRITTEN) {
        save.Discard();
    } else if (code != 0) {
        save.Discard();
        WRITE_EXCEPTION_LOG(code);
        if (errorText) *errorText = save.ErrorText();
    }
    return code;
}
