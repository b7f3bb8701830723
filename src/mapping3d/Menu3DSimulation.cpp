// The 3D tool's mapping runs: every group's fabric through its grids onto
// the whole picture, or onto one copy of the sheet. The picture is read into
// planes here; the fabric smoothing and the mapping run off the interface
// thread in bands on the shared workers, with the status bar's progress and
// Cancel; the result goes into the current layer as one undo step.
#include "mapping3d/Menu3DForm.h"
#include "mapping3d/MappingJob.h"

#include "controls/SvLayerImage.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "image/SvBitmap.h"
#include "image/TileLayout.h"
#include "image/UndoHistory.h"
#include "image/UnionBitmap.h"
#include "image/layers/LayerServices.h"
#include "image/window/MainImageForm.h"
#include "mapping3d/core/FabricList.h"
#include "mapping3d/core/FabricMapping.h"
#include "mapping3d/core/HlsForm.h"

#include <QGuiApplication>
#include <algorithm>
#include <cstring>

namespace {

constexpr int kJobSteps = 100;

// The picture copy as the mapping reads it: HLS rows from the stored ones
// (which may hold red and blue exchanged).
bool SourcePlane(TUnionBitmap& image, TPixelPlane3D& plane) {
    plane.Make(image.Width, image.Height);
    std::vector<std::uint8_t> row(std::size_t(image.Width) * 3);
    for (int y = 0; y < image.Height; ++y) {
        if (!ReadBgrRow3D(image, y, row)) return false;
        RowToHls(row.data(), plane.Row(y), image.Width);
    }
    return true;
}

void MaskPlane(TUnionBitmap* mask, TMaskPlane3D& plane) {
    if (!mask || mask->BitsPerPixel != 1) return;
    plane.Width = mask->Width;
    plane.Height = mask->Height;
    plane.Stride = (mask->Width + 7) / 8;
    plane.Bytes.assign(std::size_t(plane.Stride * plane.Height), 0);
    for (int y = 0; y < mask->Height; ++y)
        if (const std::uint8_t* row = mask->GetScanLine(y))
            std::memcpy(plane.Bytes.data() + y * plane.Stride, row, std::size_t(plane.Stride));
}

} // namespace

bool TMenu3DForm::RunMapping(TUnionBitmap& picture, TUnionBitmap* pictureMask,
                             std::array<TGridData, kMaxGrids3D>& workingGrids, bool useFittingPoints,
                             TPixelPlane3D& mapped, TPixelPlane3D& source, TMaskPlane3D& mask) {
    LOG_SCOPE("");
    TData3D& data = *Data();
    auto fail = [](std::uint32_t code) {
        WRITE_EXCEPTION_LOG(code);
        ShowErrorMessage(code);
        return false;
    };
    // The tiled images are read here, on the interface thread that owns them.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const bool read = SourcePlane(picture, source);
    QGuiApplication::restoreOverrideCursor();
    if (!read) return fail(ERR_MEMORY);
    MaskPlane(pictureMask, mask);
    // The run works on its own copies of the grids.
    std::array<TGridData, kMaxGrids3D> grids;
    for (int i = 0; i < data.GridCount; ++i)
        if (!grids[std::size_t(i)].Copy(workingGrids[std::size_t(i)], false)) return fail(ERR_MEMORY);
    TMapSettings3D settings;
    settings.UseFittingPoints = useFittingPoints;
    // The full view's display mode chooses the pixels of a cell; the background is compared in the HLS form.
    settings.Display = TMapDisplay3D(FloatingDisplayMode());
    const COLORREF background = window_->BackgroundOf(24);
    const std::uint8_t backgroundBgr[3] = {std::uint8_t(background >> 16), std::uint8_t(background >> 8),
                                           std::uint8_t(background)};
    RowToHls(backgroundBgr, settings.BackgroundHls, 1);
    const bool effectOn = !(data.Groups[0].Effect & 0x80);
    std::array<TPixelPlane3D, kFabricGroups3D> fabricPlanes;
    TMapResult3D result = TMapResult3D::Done;
    TPixelPlane3D target;
    const TJobEnd end = RunMappingJob(kJobSteps, [&](TMappingJob& job) {
        // Each group's fabric once a run, smoothed when the effect is on.
        std::array<const TPixelPlane3D*, kFabricGroups3D> fabrics{};
        for (int g = 0; g < kFabricGroups3D && !job.Cancel; ++g)
            if (const TSvBitmap* bitmap = data.Groups[std::size_t(g)].FabricBitmap; bitmap && data.Groups[std::size_t(g)].Fabric > 0) {
                FabricForRun(*bitmap, effectOn ? data.Groups[std::size_t(g)].Effect & 0x7F : 0, fabricPlanes[std::size_t(g)]);
                fabrics[std::size_t(g)] = &fabricPlanes[std::size_t(g)];
            }
        target = source;
        settings.Progress = [&job](std::int64_t done, std::int64_t total) {
            job.Done = total > 0 ? int(done * kJobSteps / total) : kJobSteps;
            return !job.Cancel;
        };
        result = job.Cancel ? TMapResult3D::Cancelled : MapFabrics(data, grids, fabrics, source, mask, target, settings);
    });
    if (end == TJobEnd::Failed) return fail(ERR_MEMORY);
    if (end == TJobEnd::Cancelled || result == TMapResult3D::Cancelled) return false;
    if (result != TMapResult3D::Done) return fail(result == TMapResult3D::NoActiveGroup ? 0x40000601u : ERR_MEMORY);
    mapped = std::move(target);
    return true;
}

bool TMenu3DForm::PutMapped(const TPixelPlane3D& mapped, QPoint at, const TPixelPlane3D* blendWith,
                            const TMaskPlane3D* mask) {
    TUnionBitmap* layer = window_->Bitmap();
    // Copies that pass the layer's edges are clipped.
    const TTileRect rect{at.x(), at.y(), std::min(layer->Width, at.x() + mapped.Width),
                         std::min(layer->Height, at.y() + mapped.Height)};
    if (rect.right <= rect.left || rect.bottom <= rect.top) return true;
    if (!window_->UndoSave(UNDO_LAYER, rect)) {
        WRITE_EXCEPTION_LOG(ERR_MEMORY);
        ShowErrorMessage(ERR_MEMORY);
        return false;
    }
    const int width = rect.right - rect.left;
    std::vector<std::uint8_t> rows(std::size_t(width) * 3 * std::size_t(rect.bottom - rect.top));
    std::vector<std::uint8_t> picture(blendWith ? std::size_t(width) * 3 : 0);
    const COLORREF background = window_->BackgroundOf(24);
    const std::uint8_t backgroundBgr[3] = {std::uint8_t(background >> 16), std::uint8_t(background >> 8),
                                           std::uint8_t(background)};
    for (int y = rect.top; y < rect.bottom; ++y) {
        std::uint8_t* row = rows.data() + std::size_t(y - rect.top) * width * 3;
        RowFromHls(mapped.Row(y - at.y()), row, width);
        if (blendWith && mask) {
            RowFromHls(blendWith->Row(y - at.y()), picture.data(), width);
            OverlapBlendRow(picture.data(), row, width, *mask, y - at.y(), backgroundBgr, OverlapLevel());
        }
    }
    if (!layer->WriteRowSegment(rows.data(), width * 3, rect)) {
        if (window_->Undo) window_->Undo->Undo(true);
        WRITE_EXCEPTION_LOG(ERR_MEMORY);
        ShowErrorMessage(ERR_MEMORY);
        return false;
    }
    window_->EditDone(false);
    window_->NotifyImageChanged();
    window_->SetModified(true);
    window_->iMainImage->Repaint();
    return true;
}

bool TMenu3DForm::MappingReady() const {
    TData3D* data = Data();
    TUnionBitmap* layer = window_ ? window_->Bitmap() : nullptr;
    if (!data || !data->BaseImage || !layer) return false;
    if (layer->BitsPerPixel != 24 || layer->Width != data->BaseImage->Width || layer->Height != data->BaseImage->Height) {
        ShowErrorMessage(ERR_MEMORY);
        return false;
    }
    return true;
}

void TMenu3DForm::t_3d_simulation() {
    LOG_SCOPE("");
    if (!MappingReady()) return;
    TData3D* data = Data();
    TPixelPlane3D mapped, picture;
    TMaskPlane3D mask;
    if (!RunMapping(*data->BaseImage, window_->iMainImage->Mask.get(), data->Grids, data->FittingPointsOn, mapped,
                    picture, mask))
        return;
    // Only the whole-picture run is mixed with the picture in the Overlap display.
    const bool overlap = FloatingDisplayMode() == mdOverlap;
    PutMapped(mapped, QPoint(0, 0), overlap ? &picture : nullptr, overlap ? &mask : nullptr);
}
